#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

class QDialog;

namespace kavsar {

class Tr;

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

// A closing row's button whose text is the translation of `textKey`.
struct FooterButton {
    QString objectName;
    QString textKey;
};

// The same row with both texts following the interface language.
QPushButton* addCancelPrimaryRow(QBoxLayout* layout, QDialog* dialog, const Tr& tr, const FooterButton& cancel,
                                 const FooterButton& primary);

}  // namespace kavsar
