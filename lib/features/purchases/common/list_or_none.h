#pragma once

// Only the purchase state containers' own .cpp files include this header.

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/unknown_exceptions.h"

#include <QCoroTask>
#include <QList>

#include <utility>

namespace kavsar::purchases {

// A list the purchase pages can do without (the suppliers, a branch's users): a read that fails
// with one of the error model's failures gives the empty list; any other failure (an answer
// that does not read) passes on to the handler, which tells it.
template <typename T>
QCoro::Task<QList<T>> listOrNone(QCoro::Task<QList<T>> load) {
    try {
        QList<T> list = co_await std::move(load);
        co_return list;
    } catch (const NetworkExceptions&) {
    } catch (const NoInternetConnection&) {
    } catch (const UnknownExceptions&) {
    }
    co_return QList<T>{};
}

}  // namespace kavsar::purchases
