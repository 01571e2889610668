#pragma once

// A list a page can do without (a picker's choices, a side panel's rows): a read of it that
// fails, whatever the failure, gives the empty list instead of failing the page.

#include <QCoroTask>
#include <QList>

#include <exception>
#include <utility>

namespace kavsar {

template <typename T>
QCoro::Task<QList<T>> emptyOnFailure(QCoro::Task<QList<T>> reading) {
    try {
        QList<T> list = co_await std::move(reading);
        co_return list;
    } catch (...) {
        co_return QList<T>{};
    }
}

// The same, for a page that tells the failure beside the empty list: what the read failed with
// is put in `failure`, which outlives the read; a read that brought its list leaves it as it was.
template <typename T>
QCoro::Task<QList<T>> emptyOnFailure(QCoro::Task<QList<T>> reading, std::exception_ptr& failure) {
    try {
        QList<T> list = co_await std::move(reading);
        co_return list;
    } catch (...) {
        failure = std::current_exception();
        co_return QList<T>{};
    }
}

}  // namespace kavsar
