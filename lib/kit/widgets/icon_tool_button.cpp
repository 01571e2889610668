#include "kit/widgets/icon_tool_button.h"

#include "kit/widgets/translated_text.h"

#include <QIcon>
#include <QToolButton>

namespace kavsar {

QToolButton* iconToolButton(QWidget* parent, const QString& objectName, const QIcon& icon, const Tr& tr,
                            const QString& toolTipKey) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(icon);
    bindToolTip(*button, tr, toolTipKey);
    return button;
}

}  // namespace kavsar
