#include "features/leads/page/lid_snack_bar.h"

#include "kit/widgets/edge_notice.h"

#include <QWidget>

namespace kavsar::leads {

void showLidSnackBar(QWidget* host, const QString& message, bool isError) {
    if (!host)
        return;
    const EdgeNoticeLook look{QStringLiteral("lidSnackBar"),
                              "kind",
                              isError ? QStringLiteral("error") : QStringLiteral("success"),
                              Qt::BottomEdge,
                              16,
                              120};
    showEdgeNotice(*host, message, look, std::chrono::milliseconds(4000));
}

}  // namespace kavsar::leads
