#pragma once

#include "core/page_fwd.h"

class QWidget;

namespace kavsar::expenses {

// Tells once that a typed amount is no number ("expense.amount_not_a_number"), when the text
// turns unreadable; `wasRefused` keeps whether the text before already was.
void tellAmountRefusal(QWidget* dialog, const Tr& tr, bool refused, bool& wasRefused);

}  // namespace kavsar::expenses
