// A record's body leaves out the fields its editor keeps for itself, and keeps the listed order.

#include "core/records/json/fields_except.h"
#include "record_test_support.h"
#include "support/main/test_main.h"

#include <boost/describe/class.hpp>

#include <QTest>

namespace kept_fields_test {

struct KeptFieldsProbe {
    QString name = QStringLiteral("Non");
    QString shownName = QStringLiteral("Non, dona");
    double amount = 2.5;
    bool delete_ = true;
    bool working = false;
};
BOOST_DESCRIBE_STRUCT(KeptFieldsProbe, (), (name, shownName, amount, delete_, working))

}  // namespace kept_fields_test

Q_DECLARE_METATYPE(QList<std::string_view>)

class TestRecordKeptFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodyLeavesOutKeptFields_data();
    void bodyLeavesOutKeptFields();
};

void TestRecordKeptFields::bodyLeavesOutKeptFields_data() {
    QTest::addColumn<QList<std::string_view>>("kept");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("none kept") << QList<std::string_view>{}
                               << QByteArray(R"({"name":"Non","shownName":"Non, dona","amount":2.5,"delete":true,)"
                                             R"("working":false})");
    QTest::newRow("one in the middle") << QList<std::string_view>{"shownName"}
                                       << QByteArray(R"({"name":"Non","amount":2.5,"delete":true,"working":false})");
    QTest::newRow("first and last") << QList<std::string_view>{"working", "name"}
                                    << QByteArray(R"({"shownName":"Non, dona","amount":2.5,"delete":true})");
    // A field clear of a keyword is kept by its key, as it is written.
    QTest::newRow("by its key") << QList<std::string_view>{"delete"}
                                << QByteArray(R"({"name":"Non","shownName":"Non, dona","amount":2.5,)"
                                              R"("working":false})");
    QTest::newRow("not by its member name")
        << QList<std::string_view>{"delete_"}
        << QByteArray(R"({"name":"Non","shownName":"Non, dona","amount":2.5,"delete":true,"working":false})");
    QTest::newRow("all kept") << QList<std::string_view>{"name", "shownName", "amount", "delete", "working"}
                              << QByteArray("{}");
}

void TestRecordKeptFields::bodyLeavesOutKeptFields() {
    QFETCH(const QList<std::string_view>, kept);
    QFETCH(const QByteArray, body);
    const kept_fields_test::KeptFieldsProbe probe;
    const boost::json::object written = kavsar::writeDescribedExcept(probe, kept);
    QCOMPARE(records_test::text(written), body);
}

KAVSAR_TEST_GUILESS_MAIN(TestRecordKeptFields)
#include "test_record_kept_fields.moc"
