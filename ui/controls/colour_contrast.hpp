#pragma once
// How well one colour reads on another, by the relative luminance of sRGB colours and the contrast
// ratio that accessibility guidelines use (1 : 1 for equal colours up to 21 : 1 for black on white).
#include <QColor>

#include <algorithm>
#include <cmath>

namespace orvenka {

// The least ratio at which text reads for most people, and at which a picture's strokes do.
constexpr double kTextContrast = 4.5;
constexpr double kGraphicsContrast = 3.0;

inline double relativeLuminance(const QColor &colour)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

inline double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `designed` where it reads on `face` at `least`, else `fallback`.
inline QColor readableOn(const QColor &designed, const QColor &face, const QColor &fallback, double least)
{
    return contrastRatio(designed, face) >= least ? designed : fallback;
}

} // namespace orvenka
