#pragma once

// Shared steps of the catalogue record tests: records are looked up by name so that one
// data table can hold rows of several record types.

#include "toolkit/json/json.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTest>

#include <functional>
#include <optional>

namespace catalogue_testing {

// Reads the record from `input` and writes it back as compact JSON text.
using ReadWrite = std::function<QByteArray(const boost::json::value&)>;

template <typename T>
QByteArray readWrite(const boost::json::value& input) {
    return toolkit::json::toBytes(T::fromJson(input).toJson());
}

inline boost::json::value json(const QByteArray& text) {
    return toolkit::json::parse(text);
}

// `text` with the first `from` replaced by `to`; `from` must occur.
inline QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = text.indexOf(from);
    if (at < 0)
        qFatal("fixture text lacks %s", from.constData());
    return text.replace(at, from.size(), to);
}

template <typename T>
QByteArray written(const T& record) {
    return toolkit::json::toBytes(record.toJson());
}

// The type error a read throws, or none when it reads.
inline std::optional<toolkit::json::JsonTypeError> typeError(const ReadWrite& read, const QByteArray& input) {
    try {
        read(json(input));
    } catch (const toolkit::json::JsonTypeError& error) {
        return error;
    }
    return std::nullopt;
}

// Rows: record, input, written back.
inline void addRoundTripColumns() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
}

// Rows: record, input, key path of the offending value, the kind found there.
inline void addMismatchColumns() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("found");
}

inline void checkRoundTrip(const QHash<QString, ReadWrite>& readers) {
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QVERIFY2(readers.contains(record), qPrintable(record));
    QCOMPARE(readers.value(record)(json(input)), expected);
}

inline void checkMismatch(const QHash<QString, ReadWrite>& readers) {
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(QString, key);
    QFETCH(QString, found);
    QVERIFY2(readers.contains(record), qPrintable(record));
    const std::optional<toolkit::json::JsonTypeError> error = typeError(readers.value(record), input);
    QVERIFY2(error, "the read did not fail");
    QCOMPARE(QString::fromStdString(error->key()), key);
    QCOMPARE(QString::fromStdString(error->found()), found);
}

}  // namespace catalogue_testing
