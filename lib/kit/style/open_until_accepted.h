#pragma once

#include <QCoroTask>

class QDialog;
class QObject;

namespace kavsar {

// Shows `dialog` without a nested event loop and awaits its end: true only when it was
// accepted (a dialog destroyed first counts as rejected). Whoever made it decides whether it
// is deleted on close.
QCoro::Task<bool> openUntilAccepted(QDialog* dialog);
// The same for a dialog made for this one showing: it is deleted once closed (false too when
// it went away with its window).
QCoro::Task<bool> acceptedWhenClosed(QDialog* dialog);
// The same, true only when `owner` and the dialog are still there too, so what the dialog holds
// can be read at once.
QCoro::Task<bool> acceptedWhileAlive(QDialog* dialog, QObject* owner);

}  // namespace kavsar
