#pragma once

#include <QFontMetrics>
#include <QString>

namespace kavsar::org_structure {

// `text` broken at spaces into at most two lines of `width`, each elided when it is longer.
QString twoLineText(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace kavsar::org_structure
