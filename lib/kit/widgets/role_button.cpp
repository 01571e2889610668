#include "kit/widgets/role_button.h"

#include "kit/widgets/translated_text.h"

#include <QPushButton>

namespace kavsar {

QPushButton* roleButton(const QString& text, QWidget* parent, const QString& objectName, ButtonRole role) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("role", role == ButtonRole::danger ? QStringLiteral("danger") : QStringLiteral("primary"));
    return button;
}

QPushButton* roleButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& textKey,
                        ButtonRole role) {
    QPushButton* button = roleButton(QString(), parent, objectName, role);
    bindText(*button, tr, textKey);
    return button;
}

}  // namespace kavsar
