#pragma once

#include "kit/widgets/widget_fwd.h"

#include <exception>
#include <functional>

namespace kavsar {

class Tr;

// A page's read that failed, in the one shape every page shows it: the kit's error box in place
// of the data, the failure worded in the user's language (the phrase, then what the server
// said, else its status, else a plain word) and "Qayta urinish" running the page's reload. The
// words follow a language change. Named "loadFailure".
QWidget* loadFailureView(const Tr& tr, std::exception_ptr error, std::function<void()> retry, QWidget* parent);

}  // namespace kavsar
