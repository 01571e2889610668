#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

class QDialog;

namespace kavsar {

class Tr;

// A footer button: its object name and the translation key of its text.
struct FooterButton {
    QString objectName;
    QString textKey;
};

// The cancel and primary buttons at the foot of a dialog, at its right, added to `layout`;
// their texts follow the interface language. Cancel rejects `dialog`; the primary button,
// drawn as the dialog's main action, is returned for its caller to connect.
QPushButton* addCancelPrimaryRow(QBoxLayout* layout, QDialog* dialog, const Tr& tr, const FooterButton& cancel,
                                 const FooterButton& primary);

}  // namespace kavsar
