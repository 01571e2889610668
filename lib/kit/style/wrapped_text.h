#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {

// A server or user text shown as typed, wrapped at words, with `style` as its style sheet when
// one is given.
QLabel* wrappedText(const QString& text, QWidget* parent, const QString& style = {});

}  // namespace kavsar
