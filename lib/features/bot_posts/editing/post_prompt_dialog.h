#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar::bot_posts {

// At most this many characters of a post's own AI prompt.
inline constexpr int kPostPromptLimit = 320;

// Lets the user write a post's AI prompt. The saved text, trimmed (possibly empty), or none
// when cancelled; the dialog sends nothing, the posts page stores it.
QCoro::Task<std::optional<QString>> showEditPostPromptDialog(QWidget* context, QString initialPrompt, const Tr& tr);

}  // namespace kavsar::bot_posts
