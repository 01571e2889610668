#include "features/referral/widgets/icon_badge.h"

#include <QLabel>

namespace kavsar::referral {

QLabel* iconBadge(const QPixmap& picture, int side, QWidget* parent, const QString& name) {
    auto* badge = new QLabel(parent);
    badge->setObjectName(name);
    badge->setFixedSize(side, side);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(picture);
    return badge;
}

}  // namespace kavsar::referral
