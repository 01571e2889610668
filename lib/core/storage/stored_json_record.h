#pragma once

// A settings record kept as JSON text under one key of the preferences store. Only the
// records' own .cpp files include this header.

#include "core/storage/persistent_storage.h"
#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace kavsar {

// The record stored under `key`, or its defaults when nothing is stored there or what is
// stored cannot be read, which `unreadable` is told (with the reader's words) first.
template <typename Record, typename Unreadable>
QCoro::Task<Record> loadStoredRecord(const PersistentStorage& storage, QString key, Unreadable unreadable) {
    try {
        QCoro::Task<std::optional<QString>> reading = storage.read(std::move(key));
        const std::optional<QString> text = co_await std::move(reading);
        if (text)
            co_return Record::fromJson(toolkit::json::parse(text->toUtf8()));
    } catch (const std::exception& error) {
        unreadable(error.what());
    }
    co_return Record{};
}

// Stores `record` under `key` as its JSON text.
template <typename Record>
QCoro::Task<void> saveStoredRecord(const PersistentStorage& storage, QString key, Record record) {
    const QString text = QString::fromUtf8(toolkit::json::toBytes(record.toJson()));
    QCoro::Task<void> writing = storage.write(std::move(key), text);
    co_await std::move(writing);
}

}  // namespace kavsar
