#include "features/staff/widgets/round_add_button.h"

#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::staff {

QPushButton* addRoundAddButton(QVBoxLayout& column, const Tr& tr, const QString& objectName, const QString& toolTipKey,
                               QWidget* page) {
    QPushButton* add = roleButton(QStringLiteral("+"), page, objectName, ButtonRole::primary);
    add->setFixedSize(56, 56);
    add->setProperty("roundAdd", true);
    bindToolTip(*add, tr, toolTipKey);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(16, 0, 16, 16);
    foot->addStretch(1);
    foot->addWidget(add);
    column.addLayout(foot);
    return add;
}

}  // namespace kavsar::staff
