#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

class Tr;

// The looks the application's style gives a button by its "role" property: the screen's main
// action, and an action that removes or closes.
enum class ButtonRole { primary, danger };

// A button showing `text`, named `objectName`, in the look of `role`.
QPushButton* roleButton(const QString& text, QWidget* parent, const QString& objectName, ButtonRole role);
// The same, showing the translation of `textKey` and following a language change.
QPushButton* roleButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& textKey,
                        ButtonRole role);

}  // namespace kavsar
