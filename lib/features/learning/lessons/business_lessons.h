#pragma once

// The business's lessons as the lesson and test tabs read them.

#include "core/page_fwd.h"
#include "features/learning/service/learning_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar::learning {

// None when they could not be read: the red bar on `page` then says `failedPhrase` (a
// translation key) and why, unless the page has gone meanwhile.
QCoro::Task<std::optional<QList<LessonGet>>> readBusinessLessons(QWidget* page, const Tr& tr, ApiClient& client,
                                                                 QString businessId, QString failedPhrase);

}  // namespace kavsar::learning
