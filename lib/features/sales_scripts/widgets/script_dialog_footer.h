#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/widget_fwd.h"

class QDialog;

namespace kavsar::sales_scripts {

// A script dialog's closing row: "Bekor qilish" named `cancelName`, which closes the dialog,
// and the primary button `primary` with the white `icon` before its text. Returns the primary
// button, whose click is the caller's.
QPushButton* addScriptDialogFooter(QBoxLayout& column, QDialog& dialog, const Tr& tr, const QString& cancelName,
                                   const FooterButton& primary, const QString& icon);

}  // namespace kavsar::sales_scripts
