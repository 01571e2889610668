#pragma once

#include <QColor>
#include <QString>

namespace kavsar::tasks {

// The blue a status or task gets when its colour is missing or cannot be read.
inline constexpr QRgb kDefaultStatusColor = 0xFF2196F3;

// A stored colour text read as the server's other clients read it: the first "#" stands for
// "0xff", and the result is an integer (hexadecimal after "0x") whose low 32 bits are ARGB.
// So "#2196F3" is opaque 0xFF2196F3 and "#80FF0000" half-transparent red. Empty or
// unreadable text gives `fallback`.
QColor parseStatusColor(const QString& text, QColor fallback = QColor::fromRgba(kDefaultStatusColor));

// "#" and the upper-case two-digit red, green and blue of `color`; its opacity is dropped.
QString statusColorText(const QColor& color);

}  // namespace kavsar::tasks
