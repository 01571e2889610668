#include "kit/widgets/back_button.h"

#include "kit/style/app_colors.h"
#include "kit/widgets/icon_button.h"

#include <QPushButton>

namespace kavsar {

QPushButton* backButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& toolTipKey) {
    QPushButton* back =
        iconButton(parent, objectName, tr, toolTipKey, QStringLiteral("arrow_back"), AppColors::text, 22);
    back->setFlat(true);
    return back;
}

}  // namespace kavsar
