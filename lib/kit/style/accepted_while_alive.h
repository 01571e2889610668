#pragma once

#include <QCoroTask>

class QDialog;
class QObject;

namespace kavsar {

// Shows `dialog` (deleted once closed) and awaits its end: true only when it was accepted and
// both `owner` and the dialog are still there, so what the dialog holds can be read at once.
QCoro::Task<bool> acceptedWhileAlive(QDialog* dialog, QObject* owner);

}  // namespace kavsar
