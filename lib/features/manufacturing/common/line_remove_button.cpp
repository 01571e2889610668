#include "features/manufacturing/common/line_remove_button.h"

#include <QPushButton>

namespace kavsar::manufacturing {

QPushButton* lineRemoveButton(const QString& tip, QObject& owner, std::function<void()> remove, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("×"), parent);
    button->setToolTip(tip);
    QObject::connect(button, &QPushButton::clicked, &owner, [&owner, remove = std::move(remove)] {
        QMetaObject::invokeMethod(&owner, remove, Qt::QueuedConnection);
    });
    return button;
}

}  // namespace kavsar::manufacturing
