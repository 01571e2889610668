#pragma once

// Choosing a day, or a period of whole days, between two limits.

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace kavsar {

// Opens a dialog with a first and a last day (written as `displayFormat`, calendar pop-ups)
// between `earliest` and `latest`, starting at `initial`. Answers the days chosen, in order,
// or none when the dialog was closed without choosing. Named "dateRangePicker", its fields
// "firstDate" and "lastDate".
QCoro::Task<std::optional<std::pair<QDate, QDate>>> pickDateRange(QWidget* context, QDate earliest, QDate latest,
                                                                  std::pair<QDate, QDate> initial,
                                                                  QString displayFormat = QStringLiteral("dd.MM.yyyy"));

// The object names a day picker's dialog, calendar and OK button carry (the last may be empty).
struct DayPickerNames {
    QString dialog;
    QString calendar;
    QString ok;
};

// Opens a modal calendar in the application's dialog frame over `context` between
// `earliest` and `latest`, on `initial`, with OK and Cancel (a double click on a day chooses
// it too). Answers the day chosen, or none
// when the dialog was cancelled or went away.
QCoro::Task<std::optional<QDate>> pickDay(QWidget* context, QDate earliest, QDate latest, QDate initial,
                                          DayPickerNames names);

}  // namespace kavsar
