#pragma once

// A call whose failure is written to the log where it happens (the operation's phrase and the
// failure's technical text, which never reaches a user) and then goes on to its caller as it was.

#include "core/repositories/failure_text.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <utility>

namespace kavsar {

template <typename T>
QCoro::Task<T> withFailureLogged(QCoro::Task<T> task, QString phrase) {
    try {
        T value = co_await task;
        co_return value;
    } catch (const std::exception& error) {
        logFailure(phrase, error);
        throw;
    }
}

}  // namespace kavsar
