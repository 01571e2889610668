#include "shell/profile/widgets/flush_notice.h"

#include "kit/style/shown_messages.h"
#include "kit/widgets/edge_notice.h"

#include <QWidget>

namespace kavsar {

void FlushNotice::show(QWidget* context, const QString& message, bool error) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return;
    const EdgeNoticeLook look{QStringLiteral("flushNotice"), "error", error, Qt::TopEdge, 12, 0};
    showEdgeNotice(*window, message, look, kDisplayTime);
    ShownMessages::report(message);
}

}  // namespace kavsar
