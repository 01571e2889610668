#pragma once

#include "kit/widgets/widget_fwd.h"

#include <exception>
#include <functional>

namespace kavsar {

class Tr;

// A page's failed read shown where `content` stands in its parent's box layout: each outcome
// of a read lets the failure shown before go; a failure hides `content` and puts the kit's
// failure view (loadFailureView) with its retry right after it, with its stretch, until the
// next success shows `content` again. Gives the view shown now, none after a success.
QWidget* showLoadFailureInPlace(QWidget& content, QWidget* shown, const Tr& tr, std::exception_ptr error,
                                std::function<void()> retry);

}  // namespace kavsar
