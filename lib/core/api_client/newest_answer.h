#pragma once

// The answer of a page's read that may be overtaken: a reload, a search, a branch change or a
// save's reload starts another read before the last one answered, and only the newest may show.

#include "core/api_client/load_guards.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace kavsar {

// What a read brought that is still wanted when it came: the value read, or the failure it
// ended in (a read that failed is told, never shown as an empty list).
template <typename T>
class LoadAnswer {
public:
    explicit LoadAnswer(T value) : m_value(std::move(value)) {}
    explicit LoadAnswer(std::exception_ptr failure) : m_failure(std::move(failure)) {}

    bool failed() const { return m_failure != nullptr; }
    // Null for a read that brought its value.
    std::exception_ptr failure() const { return m_failure; }
    // Only when !failed().
    T& value() { return *m_value; }

private:
    std::optional<T> m_value;
    std::exception_ptr m_failure;
};

// Awaits `reading` as the newest read of `loads`, a member of `owner`: none when `owner` went
// away meanwhile or a newer read of `loads` started (or they were superseded), as its answer
// would land on a page that is gone or overwrite a newer one; else what it read or how it failed.
template <typename T>
QCoro::Task<std::optional<LoadAnswer<T>>> newestAnswer(QObject* owner, LatestLoad& loads, QCoro::Task<T> reading) {
    const QPointer<QObject> self(owner);
    const LatestLoad::Ticket ticket = loads.start();
    std::optional<LoadAnswer<T>> answer;
    try {
        T value = co_await reading;
        answer.emplace(std::move(value));
    } catch (...) {
        answer.emplace(std::current_exception());
    }
    if (!self || !loads.isNewest(ticket))
        answer.reset();
    co_return answer;
}

}  // namespace kavsar
