#pragma once

// One comparable text for what a repository operation returned, and the run of an operation
// to its summary or the text form of its failure (the fixture's describe()).

#include "core/api_client/exceptions/backend_failure.h"
#include "lib/core/repositories/b/repository_fixture.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar::testing {

inline QString summary(bool value) {
    return yesNo(value);
}
inline QString summary(double value) {
    return QString::number(value, 'g', 12);
}
inline QString summary(const boost::json::object& value) {
    return QString::fromStdString(toolkit::json::toText(value));
}
inline QString summary(const std::optional<QString>& value) {
    return value ? QStringLiteral("value:") + *value : QStringLiteral("none");
}
template <typename T>
QString summary(const QList<T>& list) {
    return QStringLiteral("list:%1").arg(list.size());
}
template <typename T>
QString summary(const T&) {
    return QStringLiteral("record");
}

// The operation run to its end: its summary, or its failure as describe() gives it; a
// TradeBackendFailure by its message.
template <typename T>
QString outcomeOf(QCoro::Task<T> task) {
    try {
        return summary(runTask(std::move(task)));
    } catch (const TradeBackendFailure& failure) {
        return QStringLiteral("TradeBackendFailure(%1)").arg(failure.message());
    } catch (...) {
        return describe(std::current_exception());
    }
}

// The same for a change that is accepted or fails.
inline QString outcomeOf(QCoro::Task<void> task) {
    try {
        runTask(std::move(task));
        return QStringLiteral("accepted");
    } catch (const TradeBackendFailure& failure) {
        return QStringLiteral("TradeBackendFailure(%1)").arg(failure.message());
    } catch (...) {
        return describe(std::current_exception());
    }
}

}  // namespace kavsar::testing
