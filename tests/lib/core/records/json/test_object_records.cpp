#include "core/records/json/object_records.h"
#include "support/main/test_main.h"

#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;

namespace {

// The "id" of an object, as the records of the test.
QString idOf(const boost::json::value& value) {
    return toolkit::json::Reader(value).text("id");
}

}  // namespace

class TestObjectRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void objectsBecomeRecordsInOrder_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("objects") << R"([{"id": "a"}, {"id": "b"}])" << QStringList{"a", "b"};
        QTest::newRow("others passed over")
            << R"([1, {"id": "a"}, "x", null, [{"id": "no"}], {"id": "b"}])" << QStringList{"a", "b"};
        QTest::newRow("empty list") << "[]" << QStringList{};
        QTest::newRow("no list") << R"({"id": "a"})" << QStringList{};
        QTest::newRow("null") << "null" << QStringList{};
    }
    void objectsBecomeRecordsInOrder() {
        QFETCH(QString, json);
        QFETCH(QStringList, ids);
        const boost::json::value list = boost::json::parse(json.toStdString());
        QCOMPARE(recordsOfObjects(&list, idOf), ids);
    }

    void missingListGivesNone() { QVERIFY(recordsOfObjects(nullptr, idOf).isEmpty()); }
};

KAVSAR_TEST_MAIN(TestObjectRecords)
#include "test_object_records.moc"
