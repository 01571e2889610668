#include "kit/widgets/worded_back_button.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QPushButton>

namespace kavsar {

QPushButton* wordedBackButton(QWidget* parent, const QString& objectName, const Tr& tr) {
    auto* back = new QPushButton(parent);
    back->setObjectName(objectName);
    back->setFlat(true);
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), AppColors::blue, 20);
    bindText(*back, tr, QStringLiteral("common.back"));
    return back;
}

}  // namespace kavsar
