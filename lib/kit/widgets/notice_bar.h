#pragma once

#include <QColor>
#include <QString>

#include <chrono>

class QWidget;

namespace kavsar {

// A coloured bar across the top or the bottom of the context's window with an optional bold
// title over the message (both plain text), for `duration`; a new bar replaces the one shown.
// It belongs to the window, so it outlives the page or dialog that showed it. Named
// "noticeBar", its texts "noticeBarTitle" and "noticeBarText".
struct NoticeBar {
    enum class Edge { Top, Bottom };
    static inline const QColor kGreen = QColor::fromRgba(0xFF388E3C);
    static inline const QColor kOrange = QColor::fromRgba(0xFFF57C00);
    static inline const QColor kRed = QColor::fromRgba(0xFFD32F2F);

    static void show(QWidget* context, const QString& title, const QString& message, const QColor& background,
                     Edge edge, std::chrono::milliseconds duration);
};

}  // namespace kavsar
