#pragma once
// The single-byte code pages Czech text was written in, beside Windows-1250: ISO-8859-2 (the old
// web and mail), CP852 (DOS Latin 2), Kamenický (KEYBCS2, older DOS files), and the two Western
// pages that Czech text is often misread as (Windows-1252, Latin-1).
#include "catalogue/code_page.hpp"

namespace orvenka {

// Kamenický is in neither ICU nor the system's iconv, so it is a table of the program's own.
const CodePage &kamenicky();

// The four pages the table can show, in the order the menu offers them.
enum class TablePage { Windows1250, Iso88592, Cp852, Kamenicky };

// The pages that ICU's converters define, read from them when the value is made. Make one and keep
// it for as long as the pages are needed; reading costs a converter per page. Every page comes from
// one object, so pages are told apart by identity.
class CodePages {
public:
    // Throws std::runtime_error when ICU lacks one of the converters.
    CodePages();
    CodePages(const CodePages &) = delete;
    CodePages &operator=(const CodePages &) = delete;

    const CodePage &page(TablePage page) const;

    const CodePage &windows1250() const { return orvenka::windows1250(); }
    const CodePage &iso88592() const { return iso88592_; }
    const CodePage &cp852() const { return cp852_; }
    const CodePage &kamenicky() const { return orvenka::kamenicky(); }
    const CodePage &windows1252() const { return windows1252_; }
    const CodePage &latin1() const { return latin1_; }
    // Mac Central European (ICU's x-mac-centraleurroman), for whole files only.
    const CodePage &macCentralEurope() const { return macCentralEurope_; }

private:
    CodePage iso88592_;
    CodePage cp852_;
    CodePage windows1252_;
    CodePage latin1_;
    CodePage macCentralEurope_;
};

} // namespace orvenka
