#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;

class TestTextArgument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheTextOrNone_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("read");
        QTest::newRow("absent") << false << QString() << QString();
        QTest::newRow("empty") << true << QString() << QString();
        QTest::newRow("text") << true << QStringLiteral("B-17") << QStringLiteral("B-17");
    }

    void readsTheTextOrNone() {
        QFETCH(bool, present);
        QFETCH(QString, given);
        QFETCH(QString, read);
        RouteArguments arguments;
        arguments.set(QStringLiteral("other"), QStringLiteral("not this one"));
        if (present)
            arguments.set(QStringLiteral("businessId"), given);
        QCOMPARE(textArgument(arguments, QStringLiteral("businessId")), read);
    }

    // A value the route table put there as another type is a fault of the table, not an empty id.
    void refusesAValueOfAnotherType() {
        RouteArguments arguments;
        arguments.set(QStringLiteral("businessId"), 17);
        QVERIFY_THROWS_EXCEPTION(toolkit::router::RouteArgumentError,
                                 textArgument(arguments, QStringLiteral("businessId")));
    }
};

KAVSAR_TEST_MAIN(TestTextArgument)
#include "test_text_argument.moc"
