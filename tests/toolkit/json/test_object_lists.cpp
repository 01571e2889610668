#include "support/main/test_main.h"
#include "toolkit/json/json.h"
#include "toolkit/json/object_lists.h"

#include <QTest>

using namespace toolkit::json;

class TestObjectLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsTheObjectsInOrder_data() {
        // The list under "v"; the texts are each found object's "n".
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("missing") << QByteArray("{}") << QStringList{};
        QTest::newRow("null") << QByteArray(R"({"v":null})") << QStringList{};
        QTest::newRow("an object, not a list") << QByteArray(R"({"v":{"n":"a"}})") << QStringList{};
        QTest::newRow("objects in order") << QByteArray(R"({"v":[{"n":"b"},{"n":"a"}]})") << QStringList{"b", "a"};
        QTest::newRow("others passed over")
            << QByteArray(R"({"v":[1,{"n":"a"},null,"x",[{"n":"z"}],{"n":"c"}]})") << QStringList{"a", "c"};
    }

    void keepsTheObjectsInOrder() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, found);
        const boost::json::value document = parse(json);
        QStringList names;
        for (const boost::json::object& object : objectsUnder(document.as_object(), "v"))
            names.append(Reader(object).text("n"));
        QCOMPARE(names, found);
        QCOMPARE(objectsIn(document.as_object().if_contains("v")).size(), found.size());
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestObjectLists)
#include "test_object_lists.moc"
