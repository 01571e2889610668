#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

enum class LabelWrap { None, Words };

// A label for server and user texts: shown as typed, since a QLabel otherwise guesses rich
// text and would load what the markup names.
QLabel* plainLabel(const QString& text, QWidget* parent, const QString& objectName, LabelWrap wrap = LabelWrap::None);
QLabel* plainLabel(const QString& text, QWidget* parent, LabelWrap wrap = LabelWrap::None);

}  // namespace kavsar
