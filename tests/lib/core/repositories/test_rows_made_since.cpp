#include "core/repositories/rows_made_since.h"

#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;

namespace {

constexpr qint64 kSentAt = 1'700'000'000'000;

// The rows of "invoices" in `record` made since kSentAt whose "amount" is 5, or the error's key.
QString countedIn(const char* record) {
    const boost::json::value parsed = boost::json::parse(record);
    try {
        const toolkit::json::Reader details(parsed);
        return QString::number(countRowsMadeSince(details, "invoices", kSentAt, [](const toolkit::json::Reader& row) {
            return row.decimal("amount", 0.0) == 5.0;
        }));
    } catch (const toolkit::json::JsonTypeError& error) {
        return QStringLiteral("JsonTypeError at ") + QString::fromStdString(error.key());
    }
}

}  // namespace

class TestRowsMadeSince : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void counts_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("counted");
        QTest::newRow("no list") << QByteArray("{\"other\":[]}") << QStringLiteral("0");
        QTest::newRow("null list") << QByteArray("{\"invoices\":null}") << QStringLiteral("0");
        QTest::newRow("not a list") << QByteArray("{\"invoices\":{\"amount\":5}}")
                                    << QStringLiteral("JsonTypeError at invoices");
        QTest::newRow("a row that is no object")
            << QByteArray("{\"invoices\":[{\"amount\":5},7]}") << QStringLiteral("JsonTypeError at ");
        QTest::newRow("made at the sending and after")
            << QByteArray(
                   "{\"invoices\":[{\"amount\":5,\"createdAt\":1700000000000},"
                   "{\"amount\":5,\"createdAt\":1700000000001}]}")
            << QStringLiteral("2");
        QTest::newRow("made before the sending")
            << QByteArray("{\"invoices\":[{\"amount\":5,\"createdAt\":1699999999999}]}") << QStringLiteral("0");
        QTest::newRow("a time that may be it") << QByteArray(
                                                      "{\"invoices\":[{\"amount\":5},{\"amount\":5,\"createdAt\":null},"
                                                      "{\"amount\":5,\"createdAt\":\"2023-01-01\"}]}")
                                               << QStringLiteral("3");
        QTest::newRow("another write") << QByteArray("{\"invoices\":[{\"amount\":6,\"createdAt\":1700000000001}]}")
                                       << QStringLiteral("0");
    }

    void counts() {
        QFETCH(QByteArray, record);
        QFETCH(QString, counted);
        QCOMPARE(countedIn(record.constData()), counted);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestRowsMadeSince)
#include "test_rows_made_since.moc"
