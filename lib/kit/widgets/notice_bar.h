#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>

#include <chrono>

namespace kavsar {

// A coloured bar across the top or the bottom of the context's window with an optional bold
// title over the message (both plain text), for `duration`; a new bar of the same name
// replaces the one shown. It belongs to the window, so it outlives the page or dialog that
// showed it. Named `name` ("noticeBar" unless given), its texts `name` + "Title" and
// `name` + "Text". The bar is returned for a caller that adds a row of its own under the text
// (and then fits the bar to it); none without a window. With `icon`, that icon stands in white
// before the message.
struct NoticeBar {
    enum class Edge { Top, Bottom };
    static inline const QColor kGreen = QColor::fromRgba(0xFF388E3C);
    static inline const QColor kOrange = QColor::fromRgba(0xFFF57C00);
    static inline const QColor kRed = QColor::fromRgba(0xFFD32F2F);

    static QFrame* show(QWidget* context, const QString& title, const QString& message, const QColor& background,
                        Edge edge, std::chrono::milliseconds duration,
                        const QString& name = QStringLiteral("noticeBar"), const QString& icon = {});
};

}  // namespace kavsar
