#pragma once

#include <QColor>
#include <QString>

namespace kavsar {

struct ColorExtension {
    // "#" and six lower-case hex digits of red, green and blue; the alpha is dropped.
    static QString hex(const QColor& color);
};

struct StringColorExtention {
    // Six or seven characters ("337aff", "#337aff") get an opaque alpha; the first "#" is then
    // dropped and the rest read as ARGB hex, so "80ff0000" is a half-transparent red and
    // "#fff" the transparent 0x00000FFF. Throws FormatException for text that is not 1 to 8
    // hex digits.
    static QColor fromStringToColor(const QString& text);
};

}  // namespace kavsar
