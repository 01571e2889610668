#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

// A frame named `objectName` and drawn by `styleSheet`; a sheet that names the frame
// ("QFrame#name { … }") leaves the frame's children their own look.
QFrame* styledFrame(QWidget* parent, const QString& objectName, const QString& styleSheet);

}  // namespace kavsar
