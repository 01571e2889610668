#pragma once

#include <QCoroTask>

class QDialog;

namespace kavsar {

// Opens `dialog` window-modal, to be deleted once closed, and resumes when it has closed:
// true when it was accepted (false too when it went away with its window).
QCoro::Task<bool> acceptedWhenClosed(QDialog* dialog);

}  // namespace kavsar
