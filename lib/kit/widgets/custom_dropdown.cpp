#include "kit/widgets/custom_dropdown.h"

#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavsar {

CustomDropdownBase::CustomDropdownBase(const QString& label, const QString& prefixIcon, QWidget* parent)
    : QWidget(parent) {
    auto* layout = flushColumn(this);
    layout->setSpacing(0);
    if (!label.isEmpty()) {
        QLabel* title = plainLabel(QString(), this, QStringLiteral("customDropdownLabel"));
        title->setText(label);
        layout->addWidget(title);
        layout->addSpacing(6);
    }
    layout->addSpacing(6);

    auto* box = new FieldFrame(QStringLiteral("outlined"), this);
    box->setObjectName(QStringLiteral("customDropdownBox"));
    box->setFixedHeight(48);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(8);
    if (!prefixIcon.isEmpty())
        row->addWidget(iconGlyph(box, prefixIcon, AppColors::blue, 22));
    m_combo = new QComboBox(box);
    m_combo->setObjectName(QStringLiteral("customDropdownCombo"));
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_combo);
    layout->addWidget(box);
    connect(m_combo, &QComboBox::activated, this, [this](int index) { entryChosen(index); });
}

}  // namespace kavsar
