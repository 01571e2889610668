#include "kit/widgets/flat_icon_button.h"

#include "kit/widgets/icon_button.h"

#include <QPushButton>

namespace kavsar {

QPushButton* flatIconButton(QWidget* parent, const QString& objectName, const QString& toolTip, const QString& icon,
                            const QColor& color, int size) {
    QPushButton* button = iconButton(parent, objectName, toolTip, icon, color, size);
    button->setFlat(true);
    return button;
}

}  // namespace kavsar
