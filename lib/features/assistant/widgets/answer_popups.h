#pragma once

#include "core/page_fwd.h"
#include "features/assistant/answers/custom_ai_response_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

namespace kavsar::assistant {

// The three lists of the plus button's menu: quick questions ("faq" answers), actions
// ("dialog" answers whose question begins with a Latin or Cyrillic capital) and pages
// ("navigate" answers).
enum class AnswerPopup { Faq, DialogActions, Screens };

// At most this many entries are listed.
inline constexpr int kAnswerPopupEntries = 10;

// The answers a popup lists, in list order, the first kAnswerPopupEntries.
CustomAIResponses answerPopupEntries(AnswerPopup popup, const CustomAIResponses& responses);

// Shows the popup over `anchor`'s window, 200 units above the anchor. A tap on a row closes it,
// puts the row's question into `controller` and calls `onSelected` with it; a tap anywhere
// else closes it and goes on to what lies below. Nothing is shown without an anchor.
QFrame* showAnswerPopup(AnswerPopup popup, QWidget* anchor, QLineEdit* controller, const CustomAIResponses& responses,
                        std::function<void(const QString& question)> onSelected);

}  // namespace kavsar::assistant
