#pragma once

// The period control of the statistics screens: a drop-down of preset periods (a week, this
// and last month, this and last year, a range of one's own) over a band that shows the
// period's dates.

#include "core/page_fwd.h"
#include "features/statistics/models/statistics_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::statistics {

struct RangePreset {
    QString key;                         // "range.1_week", ... "range.custom"
    std::optional<DateTimeRange> range;  // none for "range.custom"
};

// The presets at `now`, in the order offered. The week runs from 144 hours before `now` to
// `now`; the others from local midnight of their first day to local midnight of their last.
QList<RangePreset> rangePresets(const QDateTime& now);
// The week before `now`: the range the screens use until one is chosen.
DateTimeRange defaultRange(const QDateTime& now);
// The key of the first preset with the calendar dates of `shown`, else "range.custom".
QString presetKeyOf(const QDateTime& now, const DateTimeRange& shown);

class DateRangeSelector : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // Shows `shown`; a choice goes to `changed`, never into the control itself: the owner
    // makes it anew with the range it then shows.
    DateRangeSelector(const Tr& tr, DateTimeRange shown, std::function<void(DateTimeRange)> changed, Clock clock,
                      QWidget* parent = nullptr);

    QString selectedKey() const;
    // What the custom entry offers the picker first: the shown range, ended now when it ends
    // later.
    std::pair<QDate, QDate> customInitial() const;

private:
    void choose(int index);
    QCoro::Task<void> pickCustom();

    const Tr& m_tr;
    DateTimeRange m_shown;
    std::function<void(DateTimeRange)> m_changed;
    Clock m_clock;
    QList<RangePreset> m_presets;
    QComboBox* m_box;
    QLabel* m_band;
};

}  // namespace kavsar::statistics
