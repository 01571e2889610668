#pragma once

// The one button of a dialog that only shows something: at the right end of `column`, it
// closes `dialog` as accepted. It belongs to `dialog`.

#include "kit/widgets/dialog_buttons.h"

namespace kavsar {

QPushButton* addClosingButton(QDialog& dialog, QBoxLayout& column, const DialogButton& button);
// The same, its text the translation of `button.textKey`, following the interface language.
QPushButton* addClosingButton(QDialog& dialog, QBoxLayout& column, const Tr& tr, const FooterButton& button);

}  // namespace kavsar
