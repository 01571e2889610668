#pragma once

// Runs a coroutine to its end in a nested event loop (tests only) and hands back its
// result or rethrows its failure. (QCoro::waitFor of this QCoro version never returns
// when the coroutine throws.)

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace kavsar::testing {

namespace detail {

// Everything the driving coroutine touches. It lives on the heap and the coroutine holds a
// share of it: after a time-out runTask returns while the task may still resume later, and
// it must then find its task, its result and its loop alive, not a dead stack frame.
template <typename T>
struct RunState {
    explicit RunState(QCoro::Task<T> t) : task(std::move(t)) {}

    QCoro::Task<T> task;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
};

template <typename T>
QCoro::Task<void> drive(std::shared_ptr<RunState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await state->task;
            state->result.emplace(true);
        } else {
            state->result.emplace(co_await state->task);
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    state->loop.quit();
}

}  // namespace detail

template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 20000) {
    auto state = std::make_shared<detail::RunState<T>>(std::move(task));
    // A driver that is still waiting when its Task object goes keeps running on its own and
    // frees itself at its end; its share keeps the state alive until then.
    QCoro::Task<void> driver = detail::drive(state);
    if (!state->done) {
        QTimer::singleShot(timeoutMs, &state->loop, &QEventLoop::quit);
        state->loop.exec();
    }
    if (!state->done)
        throw std::runtime_error("the task did not finish in time");
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->result);
}

}  // namespace kavsar::testing
