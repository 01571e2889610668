#include "shell/home/filter_bar.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kTileHeight = 50;

}  // namespace

PeriodPickerDialog::PeriodPickerDialog(const Tr& tr, QDate start, QDate end, QDate first, QDate last, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("periodPicker"));
    setModal(true);
    setTitle(tr.text(QStringLiteral("select_date_label")));
    QVBoxLayout* layout = content();
    m_calendar = new QCalendarWidget(this);
    m_calendar->setMinimumDate(first);
    m_calendar->setMaximumDate(last);
    m_calendar->setSelectedDate(start);
    layout->addWidget(m_calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_calendar, &QCalendarWidget::clicked, this, &PeriodPickerDialog::pick);
    setRange(start, end);
}

void PeriodPickerDialog::setRange(QDate start, QDate end) {
    m_start = std::clamp(start, m_calendar->minimumDate(), m_calendar->maximumDate());
    m_end = std::clamp(end, m_start, m_calendar->maximumDate());
    m_pickingEnd = false;
    highlight();
}

void PeriodPickerDialog::pick(QDate day) {
    if (m_pickingEnd && day >= m_start) {
        m_end = day;
        m_pickingEnd = false;
    } else {
        m_start = day;
        m_end = day;
        m_pickingEnd = true;
    }
    highlight();
}

void PeriodPickerDialog::highlight() {
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat inRange;
    inRange.setBackground(QColor::fromRgba(0xFFD6E4FF));
    for (QDate day = m_start; day.isValid() && day <= m_end; day = day.addDays(1))
        m_calendar->setDateTextFormat(day, inRange);
}

FilterBar::FilterBar(const Tr& tr, QWidget* parent) : QWidget(parent), m_tr(tr) {
    setObjectName(QStringLiteral("filterBar"));
    auto* row = flushRow(this, 12);

    m_period = new QPushButton(m_tr.text(QStringLiteral("select_date_label")), this);
    m_period->setObjectName(QStringLiteral("periodTile"));
    m_period->setIcon(AppStyle::icon(QStringLiteral("calendar_month"), AppColors::blue, 20));
    m_period->setFixedHeight(kTileHeight);
    connect(m_period, &QPushButton::clicked, this, &FilterBar::periodClicked);
    row->addWidget(m_period, 1);

    auto* branchTile = new QFrame(this);
    branchTile->setObjectName(QStringLiteral("branchTile"));
    branchTile->setFixedHeight(kTileHeight);
    auto* branchRow = new QHBoxLayout(branchTile);
    branchRow->setContentsMargins(12, 0, 8, 0);
    auto* shop = new QLabel(branchTile);
    shop->setPixmap(AppStyle::icon(QStringLiteral("store"), AppColors::blue, 20).pixmap(20, 20));
    branchRow->addWidget(shop);
    m_branches = new QComboBox(branchTile);
    m_branches->setObjectName(QStringLiteral("branchDropdown"));
    m_branches->setPlaceholderText(m_tr.text(QStringLiteral("all_branches_hint")));
    m_branches->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(m_branches, &QComboBox::activated, this, [this](int index) {
        if (!m_updating && index >= 0)
            Q_EMIT branchChosen(m_branches->itemData(index).toString());
    });
    branchRow->addWidget(m_branches, 1);
    row->addWidget(branchTile, 1);
}

void FilterBar::setInputs(QDateTime start, QDateTime end, const QList<BranchOption>& branches,
                          const std::optional<QString>& selectedBranch) {
    m_start = std::move(start);
    m_end = std::move(end);
    m_updating = true;
    m_branches->clear();
    for (const BranchOption& branch : branches)
        m_branches->addItem(branch.label, branch.value);
    m_branches->setCurrentIndex(selectedBranch ? m_branches->findData(*selectedBranch) : -1);
    m_updating = false;
}

void FilterBar::openPeriodPicker(QDateTime now) {
    const QDate first(2020, 1, 1);
    const QDate last = now.addSecs(24 * 3600).date();
    if (m_picker)
        m_picker->close();
    m_picker = new PeriodPickerDialog(m_tr, m_start.date(), m_end.date(), first, last, window());
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    PeriodPickerDialog* picker = m_picker;
    connect(picker, &QDialog::accepted, this,
            [this, picker] { Q_EMIT periodChosen(picker->start().startOfDay(), picker->end().startOfDay()); });
    picker->open();
}

}  // namespace kavsar
