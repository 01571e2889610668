#include "features/labels/widgets/show_snack_bar.h"

#include "kit/style/shown_messages.h"
#include "kit/widgets/edge_notice.h"

#include <QWidget>

namespace kavsar::labels {

bool isFailureNotice(const QString& message) {
    return message.contains(QStringLiteral("❌")) || message.contains(QStringLiteral("⚠️"));
}

void showSnackBar(QWidget* context, const QString& message, std::chrono::milliseconds duration) {
    if (!context)
        return;
    const EdgeNoticeLook look{
        QStringLiteral("labelSnackBar"), "failure", isFailureNotice(message), Qt::TopEdge, 12, 100};
    showEdgeNotice(*context->window(), message, look, duration);
    ShownMessages::report(message);
}

}  // namespace kavsar::labels
