#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/cash_desk/widgets/balance_widget.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>
#include "kit/widgets/app_dialog.h"

#include <optional>

namespace kavsar {
class Tr;
}

namespace kavsar {

// Picks a period between `first` and `last` (both days included); starts on the current
// period. A click on a day after the start ends the range, any other click starts anew.
class PeriodPickerDialog : public AppDialog {
    Q_OBJECT

public:
    PeriodPickerDialog(const Tr& tr, QDate start, QDate end, QDate first, QDate last, QWidget* parent = nullptr);

    QDate start() const { return m_start; }
    QDate end() const { return m_end; }
    void setRange(QDate start, QDate end);
    QCalendarWidget* calendar() const { return m_calendar; }

private:
    void pick(QDate day);
    void highlight();

    QCalendarWidget* m_calendar;
    QDate m_start;
    QDate m_end;
    bool m_pickingEnd = false;
};

// The home page's period tile and branch drop-down, side by side. It holds no state of
// its own: the page hands it the period, the options and the choice.
class FilterBar : public QWidget {
    Q_OBJECT

public:
    explicit FilterBar(const Tr& tr, QWidget* parent = nullptr);

    void setInputs(QDateTime start, QDateTime end, const QList<BranchOption>& branches,
                   const std::optional<QString>& selectedBranch);
    // Opens the period picker with the earliest day 1 January 2020 and the latest `now`
    // plus 24 hours; a confirmed range is emitted, a cancelled one changes nothing.
    void openPeriodPicker(QDateTime now);
    PeriodPickerDialog* periodPicker() const { return m_picker; }
    QComboBox* branchDropdown() const { return m_branches; }

Q_SIGNALS:
    void periodClicked();
    void periodChosen(const QDateTime& start, const QDateTime& end);
    void branchChosen(const QString& branchId);

private:
    const Tr& m_tr;
    QPushButton* m_period;
    QComboBox* m_branches;
    QDateTime m_start;
    QDateTime m_end;
    QPointer<PeriodPickerDialog> m_picker;
    bool m_updating = false;
};

}  // namespace kavsar
