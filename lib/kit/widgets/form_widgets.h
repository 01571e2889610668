#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

class QDialog;

namespace kavsar {

// A centred busy ring, for the bodies that show nothing else while they load.
QWidget* progressRing(QWidget* parent, const QString& objectName);

// A label above a one-line text field, added to `layout`; the field is returned.
QLineEdit* addLabelledField(QBoxLayout* layout, QWidget* parent, const QString& label, const QString& placeholder,
                            const QString& objectName);

// Where a dialog reports its results: the window it was opened over (it outlives the
// dialog), or the dialog itself when it has none.
QWidget* toastContextOf(QWidget* dialog);

// The exit and save buttons at the foot of a form dialog, at its right, added to `layout`:
// exit rejects `dialog`. Their object names are `namePrefix` with "Exit" and "Save". The save
// button is returned for its caller to connect.
QPushButton* addExitSaveButtons(QBoxLayout* layout, QDialog* dialog, const QString& exitText, const QString& saveText,
                                const QString& namePrefix);

// A form dialog's outcome, told once for each status its state comes to (`shownStatus` keeps
// the last one told): a failure by `failureText` in an error toast, a success by `successText`
// in a success toast, and the dialog then accepted.
void tellFormOutcome(QDialog* dialog, int& shownStatus, int status, bool failed, bool succeeded,
                     const QString& failureText, const QString& successText);

template <typename Status>
void tellFormOutcome(QDialog* dialog, int& shownStatus, Status status, Status failure, Status success,
                     const QString& failureText, const QString& successText) {
    tellFormOutcome(dialog, shownStatus, int(status), status == failure, status == success, failureText, successText);
}

// Shows `shown` alone in the middle of a scroll area (a message or a ring in place of a list).
void showCentred(QScrollArea& area, QWidget* shown);

}  // namespace kavsar
