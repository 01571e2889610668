#include "features/statistics/widgets/date_range_selector.h"

#include "core/translation/tr.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

namespace kavsar::statistics {

namespace {

const QDate kFirstSelectableDay(2020, 1, 1);

DateTimeRange wholeDays(QDate first, QDate last) {
    return {first.startOfDay(), last.startOfDay()};
}

}  // namespace

DateTimeRange defaultRange(const QDateTime& now) {
    return {now.addSecs(-144 * 3600), now};
}

QList<RangePreset> rangePresets(const QDateTime& now) {
    const QDate today = now.date();
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate lastMonthStart = monthStart.addMonths(-1);
    return {
        {QStringLiteral("range.1_week"), defaultRange(now)},
        {QStringLiteral("range.this_month"), wholeDays(monthStart, monthStart.addMonths(1).addDays(-1))},
        {QStringLiteral("range.last_month"), wholeDays(lastMonthStart, monthStart.addDays(-1))},
        {QStringLiteral("range.this_year"), wholeDays(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31))},
        {QStringLiteral("range.last_year"), wholeDays(QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31))},
        {QStringLiteral("range.custom"), std::nullopt},
    };
}

QString presetKeyOf(const QDateTime& now, const DateTimeRange& shown) {
    // By calendar date: the week is worked out again at every build, a moment after the range
    // shown was, and would never equal it to the microsecond.
    for (const RangePreset& preset : rangePresets(now)) {
        if (preset.range && preset.range->start.date() == shown.start.date() &&
            preset.range->end.date() == shown.end.date())
            return preset.key;
    }
    return QStringLiteral("range.custom");
}

DateRangeSelector::DateRangeSelector(const Tr& tr, DateTimeRange shown, std::function<void(DateTimeRange)> changed,
                                     Clock clock, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_shown(std::move(shown)),
      m_changed(std::move(changed)),
      m_clock(std::move(clock)),
      m_box(new QComboBox(this)),
      m_band(new QLabel(this)) {
    setObjectName(QStringLiteral("dateRangeSelector"));
    const QDateTime now = m_clock();
    m_presets = rangePresets(now);
    const QString selected = presetKeyOf(now, m_shown);
    auto* column = flushColumn(this, 12);
    m_box->setObjectName(QStringLiteral("dateRangePreset"));
    for (const RangePreset& preset : m_presets) {
        m_box->addItem(m_tr.text(preset.key), preset.key);
        if (preset.key == selected)
            m_box->setCurrentIndex(m_box->count() - 1);
    }
    column->addWidget(m_box);
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("dateRangeBandFrame"));
    fillBackground(*band, QColor(0xF5, 0xF5, 0xF5));
    auto* bandRow = flushRow(band, 0);
    auto* edge = new QWidget(band);
    edge->setFixedWidth(4);
    fillBackground(*edge, QColor(0x21, 0x96, 0xF3));
    bandRow->addWidget(edge);
    m_band->setParent(band);
    bandRow->addWidget(m_band, 1);
    m_band->setObjectName(QStringLiteral("dateRangeBand"));
    m_band->setTextFormat(Qt::PlainText);
    setTextColour(*m_band, QColor(0x21, 0x96, 0xF3));
    m_band->setText(m_shown.start.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" → ") +
                    m_shown.end.date().toString(QStringLiteral("yyyy-MM-dd")));
    setPixelFont(*m_band, 12, QFont::Bold);
    m_band->setContentsMargins(12, 8, 12, 8);
    column->addWidget(band);
    connect(m_box, &QComboBox::activated, this, &DateRangeSelector::choose);
}

QString DateRangeSelector::selectedKey() const {
    return m_box->currentData().toString();
}

std::pair<QDate, QDate> DateRangeSelector::customInitial() const {
    const QDateTime now = m_clock();
    if (m_shown.end > now)
        return {m_shown.start.date(), now.date()};
    return {m_shown.start.date(), m_shown.end.date()};
}

void DateRangeSelector::choose(int index) {
    if (index < 0 || index >= m_presets.size())
        return;
    if (const std::optional<DateTimeRange>& range = m_presets[index].range) {
        m_changed(*range);
        return;
    }
    pickCustom();
}

QCoro::Task<void> DateRangeSelector::pickCustom() {
    QPointer<DateRangeSelector> self(this);
    const QString shownKey = presetKeyOf(m_clock(), m_shown);
    const std::pair<QDate, QDate> initial = customInitial();
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking =
        pickDateRange(this, kFirstSelectableDay, m_clock().date(), initial, QStringLiteral("yyyy-MM-dd"));
    const std::optional<std::pair<QDate, QDate>> picked = co_await picking;
    if (!self)
        co_return;
    if (!picked) {
        // A cancelled picker changes nothing: the entry of the shown range is shown again.
        m_box->setCurrentIndex(m_box->findData(shownKey));
        co_return;
    }
    m_changed(wholeDays(picked->first, picked->second));
}

}  // namespace kavsar::statistics
