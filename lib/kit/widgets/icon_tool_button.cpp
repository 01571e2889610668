#include "kit/widgets/icon_tool_button.h"

#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QIcon>
#include <QToolButton>

namespace kavsar {

namespace {

QToolButton* flatToolButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& toolTipKey) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    bindToolTip(*button, tr, toolTipKey);
    return button;
}

}  // namespace

QToolButton* iconToolButton(QWidget* parent, const QString& objectName, const QIcon& icon, const Tr& tr,
                            const QString& toolTipKey) {
    QToolButton* button = flatToolButton(parent, objectName, tr, toolTipKey);
    button->setIcon(icon);
    return button;
}

QToolButton* iconToolButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                            int size, const Tr& tr, const QString& toolTipKey) {
    QToolButton* button = tippedToolButton(parent, objectName, icon, color, size, tr, toolTipKey);
    button->setAutoRaise(true);
    return button;
}

QToolButton* tippedToolButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                              int size, const Tr& tr, const QString& toolTipKey) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    AppStyle::setIcon(*button, icon, color, size);
    bindToolTip(*button, tr, toolTipKey);
    return button;
}

}  // namespace kavsar
