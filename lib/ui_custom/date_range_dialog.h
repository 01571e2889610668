#pragma once

// Choosing a period of whole days between two limits.

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <optional>
#include <utility>

class QWidget;

namespace kavsar {

// Opens a dialog with a first and a last day (written as `displayFormat`, calendar pop-ups)
// between `earliest` and `latest`, starting at `initial`. Answers the days chosen, in order,
// or none when the dialog was closed without choosing. Named "dateRangePicker", its fields
// "firstDate" and "lastDate".
QCoro::Task<std::optional<std::pair<QDate, QDate>>> pickDateRange(QWidget* context, QDate earliest, QDate latest,
                                                                  std::pair<QDate, QDate> initial,
                                                                  QString displayFormat = QStringLiteral("dd.MM.yyyy"));

}  // namespace kavsar
