#pragma once

#include <QList>
#include <QString>

class QRawFont;

namespace kavsar {

// Where icons come from, by name: a drawing of our own (":/icons/<name>.svg") when there is
// one, else the glyph of that name in the Material icon font compiled into the resources.
// Names may carry the "_outlined", "_rounded" and "_sharp" endings the menus use; the font
// has one style, so they draw its glyph of the plain name.
struct AppIcons {
    // The font's code point for `name` (after the endings and aliases above), 0 when the font
    // has no such glyph.
    static char32_t codepoint(const QString& name);
    // True when `name` draws: a drawing of our own or a glyph of the font.
    static bool exists(const QString& name);
    // The compiled-in drawing of our own for `name` (":/icons/<name>.svg"), empty when none.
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
