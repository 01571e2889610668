#pragma once

// Two requests started together and awaited both: a page that needs two reads to show
// anything waits for the two, so none is left running past its caller, and throws the first
// failure only once both have ended.

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace kavsar {

template <typename First, typename Second>
QCoro::Task<std::pair<First, Second>> bothAnswers(QCoro::Task<First> first, QCoro::Task<Second> second) {
    std::optional<First> firstAnswer;
    std::optional<Second> secondAnswer;
    std::exception_ptr failed;
    try {
        firstAnswer = co_await first;
    } catch (...) {
        failed = std::current_exception();
    }
    try {
        secondAnswer = co_await second;
    } catch (...) {
        if (!failed)
            failed = std::current_exception();
    }
    if (failed)
        std::rethrow_exception(failed);
    std::pair<First, Second> answers{std::move(*firstAnswer), std::move(*secondAnswer)};
    co_return answers;
}

}  // namespace kavsar
