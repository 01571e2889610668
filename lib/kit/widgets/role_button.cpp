#include "kit/widgets/role_button.h"

#include "kit/widgets/translated_button.h"

#include <QPushButton>

namespace kavsar {

namespace {

QString roleName(ButtonRole role) {
    return role == ButtonRole::danger ? QStringLiteral("danger") : QStringLiteral("primary");
}

}  // namespace

QPushButton* roleButton(const QString& text, QWidget* parent, const QString& objectName, ButtonRole role) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("role", roleName(role));
    return button;
}

QPushButton* roleButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& textKey,
                        ButtonRole role) {
    return translatedButton(tr, textKey, parent, objectName, roleName(role));
}

}  // namespace kavsar
