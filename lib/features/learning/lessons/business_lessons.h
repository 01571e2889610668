#pragma once

// The business's lessons as the lesson and test tabs read them.

#include "features/learning/service/learning_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace kavsar {
class ApiClient;
class Tr;
}  // namespace kavsar

namespace kavsar::learning {

// None when they could not be read: the red bar on `page` then says `failedPhrase` (a
// translation key) and why, unless the page has gone meanwhile.
QCoro::Task<std::optional<QList<LessonGet>>> readBusinessLessons(QWidget* page, const Tr& tr, ApiClient& client,
                                                                 QString businessId, QString failedPhrase);

}  // namespace kavsar::learning
