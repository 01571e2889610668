#include "features/suppliers/view/tinted_icon_button.h"

#include "kit/widgets/icon_button.h"

#include <QColor>
#include <QPushButton>

namespace kavsar::suppliers {

QPushButton* tintedIconButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                              const QString& toolTip, const char* wash) {
    auto* button = iconButton(parent, objectName, toolTip, icon, color, 20);
    button->setFixedSize(40, 40);
    button->setProperty("supplierWash", QString::fromLatin1(wash));
    return button;
}

}  // namespace kavsar::suppliers
