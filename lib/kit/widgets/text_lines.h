#pragma once

#include <QStringList>

class QFont;

namespace kavsar {

// `text` broken into at most `maxLines` lines of `width` in `font` (between words, and inside a
// word too long for a line), each without its outer spaces. When more text follows the last of
// them, that line holds the rest, its spaces folded, cut with an ellipsis where it does not fit.
QStringList elidedLines(const QString& text, const QFont& font, double width, int maxLines);

}  // namespace kavsar
