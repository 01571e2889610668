// A record's body leaves out the fields its editor keeps for itself, and keeps the listed order;
// a record read in text form takes any value where text belongs and keeps the plain rules
// elsewhere, or a rule of its own for one type.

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

struct TextFormProbe {
    QString name = QStringLiteral("Non");
    std::optional<QString> note;
    qint64 count = 3;
    QStringList tags;
};
BOOST_DESCRIBE_STRUCT(TextFormProbe, (), (name, note, count, tags))

}  // namespace kept_fields_test

Q_DECLARE_METATYPE(QList<std::string_view>)

class TestRecordKeptFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodyLeavesOutKeptFields_data();
    void bodyLeavesOutKeptFields();
    void textFormTakesAnyValueWhereTextBelongs_data();
    void textFormTakesAnyValueWhereTextBelongs();
    void textFormWithARuleForOneType_data();
    void textFormWithARuleForOneType();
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

void TestRecordKeptFields::textFormTakesAnyValueWhereTextBelongs_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");  // "-" for none
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("failingKey");  // empty when the read succeeds
    QTest::newRow("missing keeps the defaults")
        << QByteArray("{}") << QStringLiteral("Non") << QStringLiteral("-") << qint64(3) << QStringList() << QString();
    QTest::newRow("null keeps the defaults")
        << QByteArray(R"({"name":null,"note":null,"count":null,"tags":null})") << QStringLiteral("Non")
        << QStringLiteral("-") << qint64(3) << QStringList() << QString();
    QTest::newRow("text as sent") << QByteArray(R"({"name":"Kassa","note":"","count":7,"tags":["a"]})")
                                  << QStringLiteral("Kassa") << QString() << qint64(7)
                                  << QStringList{QStringLiteral("a")} << QString();
    QTest::newRow("numbers as their digits") << QByteArray(R"({"name":12,"note":2.5})") << QStringLiteral("12")
                                             << QStringLiteral("2.5") << qint64(3) << QStringList() << QString();
    QTest::newRow("a boolean as its word") << QByteArray(R"({"name":true,"note":false})") << QStringLiteral("true")
                                           << QStringLiteral("false") << qint64(3) << QStringList() << QString();
    QTest::newRow("a list or object as its JSON")
        << QByteArray(R"({"name":[1,"b"],"note":{"k":1}})") << QStringLiteral(R"([1,"b"])")
        << QStringLiteral(R"({"k":1})") << qint64(3) << QStringList() << QString();
    QTest::newRow("a whole number keeps its whole part")
        << QByteArray(R"({"count":7.9})") << QStringLiteral("Non") << QStringLiteral("-") << qint64(7) << QStringList()
        << QString();
    QTest::newRow("a number beyond a double has no text") << QByteArray(R"({"name":1e400})") << QString() << QString()
                                                          << qint64(0) << QStringList() << QStringLiteral("name");
    QTest::newRow("a number sent as text is no number") << QByteArray(R"({"count":"7"})") << QString() << QString()
                                                        << qint64(0) << QStringList() << QStringLiteral("count");
    QTest::newRow("list elements stay strict") << QByteArray(R"({"tags":[1]})") << QString() << QString() << qint64(0)
                                               << QStringList() << QStringLiteral("tags[0]");
}

void TestRecordKeptFields::textFormTakesAnyValueWhereTextBelongs() {
    QFETCH(const QByteArray, answer);
    QFETCH(const QString, name);
    QFETCH(const QString, note);
    QFETCH(const qint64, count);
    QFETCH(const QStringList, tags);
    QFETCH(const QString, failingKey);
    const boost::json::value value = records_test::json(answer.toStdString());
    using kept_fields_test::TextFormProbe;
    if (!failingKey.isEmpty()) {
        try {
            kavsar::readInTextForm<TextFormProbe>(value, "probe");
            QFAIL("the read did not fail");
        } catch (const toolkit::json::JsonTypeError& error) {
            QCOMPARE(QString::fromStdString(error.key()), failingKey);
        }
        return;
    }
    const TextFormProbe probe = kavsar::readInTextForm<TextFormProbe>(value, "probe");
    QCOMPARE(probe.name, name);
    QCOMPARE(probe.note.value_or(QStringLiteral("-")), note);
    QCOMPARE(probe.note.has_value(), note != QLatin1String("-"));
    QCOMPARE(probe.count, count);
    QCOMPARE(probe.tags, tags);
}

void TestRecordKeptFields::textFormWithARuleForOneType_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");  // "-" for none
    QTest::addColumn<qint64>("count");
    QTest::newRow("the rule is handed the default")
        << QByteArray("{}") << QStringLiteral("Non") << QStringLiteral("-") << qint64(3);
    QTest::newRow("the rule reads digits in text, texts any value")
        << QByteArray(R"({"name":12,"note":2.5,"count":" 7 "})") << QStringLiteral("12") << QStringLiteral("2.5")
        << qint64(7);
    QTest::newRow("what the rule refuses keeps the default")
        << QByteArray(R"({"count":7.5,"note":null})") << QStringLiteral("Non") << QStringLiteral("-") << qint64(3);
}

// The text-form probe with its count read by a rule of its own: a whole number, also as text.
void TestRecordKeptFields::textFormWithARuleForOneType() {
    QFETCH(const QByteArray, answer);
    QFETCH(const QString, name);
    QFETCH(const QString, note);
    QFETCH(const qint64, count);
    const boost::json::value value = records_test::json(answer.toStdString());
    const toolkit::json::Reader reader(value, "probe");
    kept_fields_test::TextFormProbe probe;
    kavsar::readFieldsInTextFormWith<qint64>(reader, probe, [&reader](std::string_view key, qint64 field) {
        return kavsar::integerFromText(reader, key, field);
    });
    QCOMPARE(probe.name, name);
    QCOMPARE(probe.note.value_or(QStringLiteral("-")), note);
    QCOMPARE(probe.count, count);
}

KAVSAR_TEST_GUILESS_MAIN(TestRecordKeptFields)
#include "test_record_kept_fields.moc"
