#pragma once

#include "core/page_fwd.h"

#include <QComboBox>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace kavsar::reports {

using DateRange = std::pair<QDateTime, QDateTime>;

// The period of one preset of the date filter ("Bugun", "O'tgan oy", ...) at the local time
// `now`; none for "Sana" and "Custom", which have no period of their own.
std::optional<DateRange> presetRange(const QString& value, const QDateTime& now);
// What the report asks for when no period is chosen: from 1 January 1970 to a day after now.
DateRange openRange(const QDateTime& now);

// The preset drop-down of the products report: ten Uzbek values with translated labels.
// Every choice calls back once with a period; "Custom" first asks for the days.
class DateFilterWidget : public QComboBox {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    DateFilterWidget(const Tr& tr, std::function<void(QDateTime, QDateTime)> onDateRangeSelected, Clock now,
                     QWidget* parent = nullptr);

    QString selectedValue() const { return m_selected; }
    // Chooses a preset by its Uzbek value as a user would.
    void choose(const QString& value);

private:
    void askForDays();
    void report();

    const Tr& m_tr;
    std::function<void(QDateTime, QDateTime)> m_callback;
    Clock m_now;
    QString m_selected = QStringLiteral("Sana");
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
};

}  // namespace kavsar::reports
