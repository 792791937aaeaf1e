/*
 * Converts channel by channel, because QRgb holds red and blue the other way round.
 */
#pragma once
// TColor (0x00BBGGRR) <-> QColor.
#include "catalogue/types.hpp"

#include <QColor>

namespace orvenka {

inline QColor toQColor(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

inline TColor toTColor(const QColor &color)
{
    // Alpha is dropped: navy (0, 0, 128) gives 0x00800000.
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace orvenka
