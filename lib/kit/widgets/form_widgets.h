#pragma once

#include <QString>

class QBoxLayout;
class QLayout;
class QLineEdit;
class QScrollArea;
class QWidget;

namespace kavsar {

// A centred busy ring, for the bodies that show nothing else while they load.
QWidget* progressRing(QWidget* parent, const QString& objectName);

// Empties a layout that is rebuilt: its widgets are hidden and deleted later, since one of
// them may be the sender of the signal being handled.
void clearLayout(QLayout* layout);

// A label above a one-line text field, added to `layout`; the field is returned.
QLineEdit* addLabelledField(QBoxLayout* layout, QWidget* parent, const QString& label, const QString& placeholder,
                            const QString& objectName);

// Where a dialog reports its results: the window it was opened over (it outlives the
// dialog), or the dialog itself when it has none.
QWidget* toastContextOf(QWidget* dialog);

// Shows `shown` alone in the middle of a scroll area (a message or a ring in place of a list).
void showCentred(QScrollArea& area, QWidget* shown);

}  // namespace kavsar
