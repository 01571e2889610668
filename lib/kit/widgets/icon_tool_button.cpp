#include "kit/widgets/icon_tool_button.h"

#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QToolButton>

namespace kavsar {

QToolButton* iconToolButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                            int size, const Tr& tr, const QString& toolTipKey) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    AppStyle::setIcon(*button, icon, color, size);
    bindToolTip(*button, tr, toolTipKey);
    return button;
}

}  // namespace kavsar
