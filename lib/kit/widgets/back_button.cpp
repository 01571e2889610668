#include "kit/widgets/back_button.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QPushButton>

namespace kavsar {

QPushButton* backButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& toolTipKey) {
    auto* back = new QPushButton(parent);
    back->setObjectName(objectName);
    bindToolTip(*back, tr, toolTipKey);
    back->setFlat(true);
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), AppColors::text, 22);
    return back;
}

}  // namespace kavsar
