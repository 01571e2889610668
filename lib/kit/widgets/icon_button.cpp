#include "kit/widgets/icon_button.h"

#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QPushButton>

namespace kavsar {

QPushButton* iconButton(QWidget* parent, const QString& objectName, const QString& toolTip, const QString& icon,
                        const QColor& color, int size) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    AppStyle::setIcon(*button, icon, color, size);
    return button;
}

QPushButton* iconButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& toolTipKey,
                        const QString& icon, const QColor& color, int size) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    bindToolTip(*button, tr, toolTipKey);
    AppStyle::setIcon(*button, icon, color, size);
    return button;
}

}  // namespace kavsar
