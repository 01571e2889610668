#include "kit/widgets/choice_field.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavsar {

ChoiceFieldBase::ChoiceFieldBase(const QString& label, const QString& placeholder, QWidget* parent)
    : QWidget(parent), m_combo(new QComboBox(this)) {
    auto* layout = flushColumn(this);
    layout->setSpacing(4);
    if (!label.isEmpty()) {
        m_title = plainLabel(label, this);
        layout->addWidget(m_title);
    }
    m_combo->setPlaceholderText(placeholder);
    m_combo->setMinimumHeight(36);
    layout->addWidget(m_combo);
    connect(m_combo, &QComboBox::activated, this, [this](int index) { chosen(index); });
}

void ChoiceFieldBase::setTexts(const QString& label, const QString& placeholder) {
    if (m_title)
        m_title->setText(label);
    m_combo->setPlaceholderText(placeholder);
}

}  // namespace kavsar
