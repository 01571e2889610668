#pragma once

#include "kit/widgets/widget_fwd.h"

#include <exception>
#include <functional>

namespace kavsar {

class Tr;

// The place of a page's failed read among the pages of its stack: each outcome of a read lets
// the failure shown before go, and a new failure adds the kit's failure view (loadFailureView)
// with its retry as the stack's last page. Gives the view shown now, none after a success.
QWidget* replaceLoadFailure(QWidget* shown, QStackedWidget& stack, const Tr& tr, std::exception_ptr error,
                            std::function<void()> retry);

}  // namespace kavsar
