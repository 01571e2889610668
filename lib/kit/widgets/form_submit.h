#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <QString>

#include <functional>
#include <optional>

namespace kavsar {

class AppDialog;

// Sends what a dialog's form holds and closes the dialog only once the server accepted it,
// so nothing typed is lost to a refusal or a lost answer. While `send` is out `button` is off
// (a second press sends nothing) and the dialog cannot be closed. `send` answers the failure's
// text for the user, or none when the form was accepted. Accepted: the dialog is accepted and
// true is answered. Failed: the dialog stays with what was typed, `button` is usable again and
// the dialog's error line ("formError", placed above its last row) shows the text; false.
// False too when the dialog is gone before the answer, or a send is already out.
QCoro::Task<bool> submitForm(AppDialog& dialog, QAbstractButton& button,
                             std::function<QCoro::Task<std::optional<QString>>()> send);

}  // namespace kavsar
