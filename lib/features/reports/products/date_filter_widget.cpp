#include "features/reports/products/date_filter_widget.h"

#include "core/translation/tr.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/translated_text.h"

#include <QCoroTask>
#include <QPointer>
#include <QSignalBlocker>

namespace kavsar::reports {

namespace {

struct DatePreset {
    const char* value;
    const char* key;
};

constexpr DatePreset kDatePresets[] = {
    {"Sana", "date"},        {"Bugun", "today"},          {"Kechagi", "yesterday"}, {"Bir hafta", "one_week"},
    {"Bu oy", "this_month"}, {"O'tgan oy", "last_month"}, {"Bir oy", "one_month"},  {"Bu yil", "this_year"},
    {"Bir yil", "one_year"}, {"Custom", "custom"},
};

constexpr qint64 kDaySeconds = 24 * 60 * 60;

QDateTime midnight(QDate day) {
    return QDateTime(day, QTime(0, 0));
}

}  // namespace

std::optional<DateRange> presetRange(const QString& value, const QDateTime& now) {
    const QDate today = now.date();
    const QDateTime tomorrow = now.addSecs(kDaySeconds);
    const QDate monthStart(today.year(), today.month(), 1);
    if (value == u"Bugun")
        return DateRange{now, tomorrow};
    if (value == u"Kechagi")
        return DateRange{now.addSecs(-kDaySeconds), now};
    if (value == u"Bir hafta")
        return DateRange{now.addSecs(-6 * kDaySeconds), tomorrow};
    if (value == u"Bu oy")
        return DateRange{midnight(monthStart), tomorrow};
    if (value == u"O'tgan oy")
        return DateRange{midnight(monthStart.addMonths(-1)), midnight(monthStart)};
    if (value == u"Bir oy")
        return DateRange{now.addSecs(-30 * kDaySeconds), tomorrow};
    if (value == u"Bu yil")
        return DateRange{midnight(QDate(today.year(), 1, 1)), tomorrow};
    if (value == u"Bir yil")
        return DateRange{now.addSecs(-365 * kDaySeconds), tomorrow};
    return std::nullopt;
}

DateRange openRange(const QDateTime& now) {
    return {midnight(QDate(1970, 1, 1)), now.addSecs(kDaySeconds)};
}

DateFilterWidget::DateFilterWidget(const Tr& tr, std::function<void(QDateTime, QDateTime)> onDateRangeSelected,
                                   Clock now, QWidget* parent)
    : QComboBox(parent), m_tr(tr), m_callback(std::move(onDateRangeSelected)), m_now(std::move(now)) {
    setObjectName(QStringLiteral("reportDateFilter"));
    for (const DatePreset& preset : kDatePresets)
        addItem(QString(), QString::fromUtf8(preset.value));
    followLanguage(*this, m_tr, [this] {
        for (int i = 0; i < count(); ++i)
            setItemText(i, m_tr.text(QString::fromUtf8(kDatePresets[i].key)));
    });
    connect(this, &QComboBox::activated, this, [this](int index) { choose(itemData(index).toString()); });
}

void DateFilterWidget::choose(const QString& value) {
    m_selected = value;
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(std::max(0, findData(value)));
    }
    if (value == u"Custom") {
        askForDays();
        return;
    }
    if (const std::optional<DateRange> range = presetRange(value, m_now())) {
        m_start = range->first;
        m_end = range->second;
    } else {
        m_start.reset();
        m_end.reset();
    }
    report();
}

void DateFilterWidget::askForDays() {
    QPointer<DateFilterWidget> self(this);
    const QDate today = m_now().date();
    const std::pair<QDate, QDate> proposed{m_start ? m_start->date() : today, m_end ? m_end->date() : today};
    // The proposal may end tomorrow after a preset; the picker keeps it within its days.
    const std::pair<QDate, QDate> initial{std::min(proposed.first, today), std::min(proposed.second, today)};
    [](QPointer<DateFilterWidget> widget, QDate last, std::pair<QDate, QDate> start) -> QCoro::Task<void> {
        QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking =
            pickDateRange(widget, QDate(2020, 1, 1), last, start);
        const std::optional<std::pair<QDate, QDate>> days = co_await picking;
        if (!widget)
            co_return;
        if (days) {
            widget->m_start = midnight(days->first);
            widget->m_end = midnight(days->second.addDays(1));
        }
        widget->report();
    }(self, today, initial);
}

void DateFilterWidget::report() {
    if (!m_callback)
        return;
    if (m_start && m_end) {
        m_callback(*m_start, *m_end);
        return;
    }
    const DateRange open = openRange(m_now());
    m_callback(open.first, open.second);
}

}  // namespace kavsar::reports
