#pragma once

// The frames pages draw their cards, boxes and rules with.

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

// A frame named `objectName` and drawn by `styleSheet`; a sheet that names the frame
// ("QFrame#name { … }") leaves the frame's children their own look.
QFrame* styledFrame(QWidget* parent, const QString& objectName, const QString& styleSheet);
// A frame named `objectName` drawn as the style's panel.
QFrame* panelFrame(QWidget* parent, const QString& objectName);
// A plain widget named `objectName` whose ground the style sheet draws: a band, a scrim, a
// page's body (a plain widget draws no ground of its own).
QWidget* sheetDrawnWidget(QWidget* parent, const QString& objectName);
// A thin line across, between the parts of a card or a menu.
QFrame* horizontalRule(QWidget* parent);

}  // namespace kavsar
