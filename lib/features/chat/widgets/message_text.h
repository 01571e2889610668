#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar::chat {

// The text block of a bubble, drawn with the assistant's message mark-up (references, phone
// chips, highlights, videos, locations). Outside addresses open only when they are web
// addresses, and phone chips only as "tel:".
QWidget* makeMessageText(const Tr& tr, const QString& text, bool own, QWidget* parent);

}  // namespace kavsar::chat
