#pragma once

// What a list page does once an editor it opened over itself has closed.

#include <QCoroTask>
#include <QPointer>

#include <functional>

class QObject;

namespace kavsar {

// Waits for `editing`, which tells whether the editor saved; once it saved, and only while
// `page` lives, runs `then` (the page reads its list again). An editor closed without saving
// changes nothing.
QCoro::Task<void> whenSaved(QPointer<QObject> page, QCoro::Task<bool> editing, std::function<void()> then);

}  // namespace kavsar
