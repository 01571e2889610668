#include "features/stock_pages/widgets/icon_choice_box.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/field_frame.h"
#include "kit/widgets/inset_layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace kavsar::stock_pages {

QComboBox* iconChoiceBox(QWidget* parent, const QString& icon, const QString& comboName, int spacing) {
    auto* box = new FieldFrame(QStringLiteral("outlined"), parent);
    box->setFixedHeight(48);
    auto* row = insetRow(box, {12, 0, 8, 0}, spacing);
    auto* picture = new QLabel(box);
    AppStyle::setIcon(*picture, icon, AppColors::blue, 22);
    row->addWidget(picture);
    auto* combo = new QComboBox(box);
    combo->setObjectName(comboName);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(combo, 1);
    return combo;
}

}  // namespace kavsar::stock_pages
