#pragma once

#include <QString>

class QWidget;

namespace kavsar::chat {

// The text block of a bubble: the message's text as plain text (with the colour emoji font
// among its fallbacks), white on own bubbles.
QWidget* makeMessageText(const QString& text, bool own, QWidget* parent);

}  // namespace kavsar::chat
