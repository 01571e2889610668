#pragma once

// The main menu's free business assessment: the user picks a business category, and the card
// page asks that category's questions.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>
#include <QVariantList>

#include <QCoroTask>

#include <functional>

namespace kavsar::audit {

// Where the card page opens, and the questions it is handed (the route's extra value).
using OpenQuestionPage = std::function<void(const QString& location, QVariantList questions)>;

// Reads the categories, asks for one over `context`'s window, reads its questions and hands
// them to `open`. No category, no question or a failure is told in a short notice.
QCoro::Task<void> startQuestionFlow(QWidget* context, ApiClient& client, const Tr& tr, OpenQuestionPage open);

}  // namespace kavsar::audit
