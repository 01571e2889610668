#include "kit/widgets/role_button.h"

#include <QPushButton>

namespace kavsar {

QPushButton* roleButton(const QString& text, QWidget* parent, const QString& objectName, ButtonRole role) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("role", role == ButtonRole::danger ? QStringLiteral("danger") : QStringLiteral("primary"));
    return button;
}

}  // namespace kavsar
