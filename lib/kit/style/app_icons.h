#pragma once

#include <QList>
#include <QString>

class QRawFont;

namespace kavsar {

// Where icons come from, by name: a drawing of our own (":/icons/<name>.svg") when there is
// one, then the outlined or rounded form copied from the Material icon package
// (":/icons/material/<name>.svg", scripts/material-icons), else the glyph of that name in the
// Material icon font compiled into the resources. The font has one style, so a name with an
// "_outlined", "_rounded" or "_sharp" ending that has no copied form draws its plain glyph.
struct AppIcons {
    // The font's code point for `name` (after the endings and aliases above), 0 when the font
    // has no such glyph.
    static char32_t codepoint(const QString& name);
    // True when `name` draws: a drawing of our own or a glyph of the font.
    static bool exists(const QString& name);
    // The compiled-in drawing for `name` (ours, else the icon package's), empty when none.
    static QString drawingPath(const QString& name);
    // The icon font, read straight from its data (invalid when it could not be loaded). It is
    // not added to the font database: adding a font there makes Qt enumerate every font of
    // the system again, tens of milliseconds before the first window could be drawn.
    static const QRawFont& glyphFont();

    // The glyphs of the desktop control set's icon font that screens name by code point
    // (0xE783, the error glyph, ...), each drawn as the Material icon of the same meaning.
    static QString controlGlyphName(char32_t glyph);
    static QList<char32_t> controlGlyphs();
};

}  // namespace kavsar
