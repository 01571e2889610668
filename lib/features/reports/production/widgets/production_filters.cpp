#include "features/reports/production/widgets/production_filters.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace kavsar::reports {

ProductionBranchFilter::ProductionBranchFilter(const Tr& tr, QWidget* parent) : QFrame(parent), m_tr(tr) {
    setObjectName(QStringLiteral("productionBranchBox"));
    auto* row = insetRow(this, 12, 4);
    QLabel* home = iconGlyph(this, QStringLiteral("home"), AppColors::mutedText, 20);
    row->addWidget(home);
    m_box = new QComboBox(this);
    m_box->setObjectName(QStringLiteral("productionBranchFilter"));
    // Long branch names are cut with an ellipsis rather than widening the page.
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_box->setMinimumContentsLength(8);
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_box->itemData(index);
        Q_EMIT branchChosen(value.isValid() ? std::optional(value.toString()) : std::nullopt);
    });
    row->addWidget(m_box, 1);
}

void ProductionBranchFilter::setBranches(const std::optional<QString>& selected, const QList<BranchOption>& options) {
    const QSignalBlocker quiet(m_box);
    m_box->clear();
    m_box->addItem(m_tr.text(QStringLiteral("all")));
    for (const BranchOption& option : options)
        m_box->addItem(option.label, option.value);
    const int index = selected ? m_box->findData(*selected) : 0;
    m_box->setCurrentIndex(std::max(index, 0));
}

DateButton::DateButton(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName + QStringLiteral("Box"));
    setProperty("dateBox", true);
    auto* layout = flushRow(this);
    m_button = new QPushButton(this);
    m_button->setObjectName(objectName);
    m_button->setProperty("dateButton", true);
    m_button->setFlat(true);
    connect(m_button, &QPushButton::clicked, this, &DateButton::tapped);
    layout->addWidget(m_button);
}

void DateButton::setText(const QString& text) {
    m_button->setText(text);
}

ProductionDateFilter::ProductionDateFilter(const Tr& tr, QWidget* parent) : QWidget(parent), m_tr(tr) {
    setObjectName(QStringLiteral("productionDateFilter"));
    auto* row = flushRow(this, 12);
    m_start = new DateButton(QStringLiteral("productionStartDate"), this);
    m_end = new DateButton(QStringLiteral("productionEndDate"), this);
    connect(m_start, &DateButton::tapped, this, &ProductionDateFilter::startTapped);
    connect(m_end, &DateButton::tapped, this, &ProductionDateFilter::endTapped);
    row->addWidget(m_start, 1);
    row->addWidget(m_end, 1);
}

void ProductionDateFilter::setDates(const std::optional<QDate>& start, const std::optional<QDate>& end) {
    const QString format = QStringLiteral("yyyy-MM-dd");
    m_start->setText(start ? start->toString(format) : m_tr.text(QStringLiteral("production_reports.start_date")));
    m_end->setText(end ? end->toString(format) : m_tr.text(QStringLiteral("production_reports.end_date")));
}

}  // namespace kavsar::reports
