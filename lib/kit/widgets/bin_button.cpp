#include "kit/widgets/bin_button.h"

#include "kit/style/app_style.h"

#include <QPushButton>

namespace kavsar {

QPushButton* binButton(QWidget* parent, const QString& objectName, const QString& toolTip) {
    auto* bin = new QPushButton(parent);
    bin->setObjectName(objectName);
    bin->setToolTip(toolTip);
    bin->setFlat(true);
    AppStyle::setIcon(*bin, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 18);
    return bin;
}

}  // namespace kavsar
