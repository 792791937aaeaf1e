#pragma once
// The settings file the program writes with its initial values, byte for byte.
#include "tests/byte_text.hpp"

namespace orvenka::testing {

inline QByteArray defaultSettingsFile()
{
    return bytes("[Hlavni]\r\n"
                 "Font = Arial\r\n"
                 "Ukazka = P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
                 "bels\xE9 \xF3"
                 "dy.\r\n"
                 "Zobrazovat spec. znaky = Ano\r\n"
                 "\r\n"
                 "[Nahled]\r\n"
                 "Styl pisma nahledu = \r\n"
                 "Velikost pisma nahledu = 24\r\n"
                 "Barva pisma nahledu = 0\r\n"
                 "Barva pozadi nahledu = 12572863\r\n"
                 "\r\n"
                 "[Seznam]\r\n"
                 "Styl pisma seznamu = \r\n"
                 "Velikost pisma seznamu = 8\r\n"
                 "Barva pisma seznamu = 0\r\n"
                 "Prvni barva pozadi = 12572863\r\n"
                 "Druha barva pozadi = 10461087\r\n"
                 "Styl pozadi = Cikcak\r\n"
                 "\r\n"
                 "[Panely]\r\n"
                 "Zapnute panely = 123456\r\n");
}

} // namespace orvenka::testing
