#include "features/suppliers/view/tinted_icon_button.h"

#include "kit/widgets/icon_button.h"

#include <QColor>
#include <QPushButton>

namespace kavsar::suppliers {

QPushButton* tintedIconButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                              const QString& toolTip, int washAlpha, int radius) {
    auto* button = iconButton(parent, objectName, toolTip, icon, color, 20);
    button->setFixedSize(40, 40);
    QColor wash = color;
    wash.setAlpha(washAlpha);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: %2px; }")
                              .arg(wash.name(QColor::HexArgb))
                              .arg(radius));
    return button;
}

}  // namespace kavsar::suppliers
