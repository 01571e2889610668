#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>

#include <chrono>

namespace kavsar::seller_dashboard {

// A coloured bar with one line of text over the top of the context's window, for 3 s
// unless told otherwise; a new bar replaces the one shown. Text is plain text.
void showNoticeBar(QWidget* context, const QString& message, const QColor& colour,
                   std::chrono::milliseconds duration = std::chrono::milliseconds(3000));

inline const QColor kNoticeRed = QColor(0xD3, 0x2F, 0x2F);
inline const QColor kNoticeGreen = QColor(0x38, 0x8E, 0x3C);

}  // namespace kavsar::seller_dashboard
