#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

class QDialog;

namespace kavsar {

// One button of a dialog's closing row: its text and its object name.
struct DialogButton {
    QString text;
    QString objectName;
};

// Ends `column` with the row that closes a dialog's form: at its right `cancel`, which rejects
// `dialog`, then `confirm` on the primary colour, which the caller connects. Both belong to
// `dialog`; the confirm button is answered.
QPushButton* addCancelAndConfirm(QDialog& dialog, QBoxLayout& column, const DialogButton& cancel,
                                 const DialogButton& confirm);

}  // namespace kavsar
