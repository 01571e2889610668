#include "core/repositories/logged_failure.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "support/http/run_task.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using kavsar::testing::LogRecorder;
using kavsar::testing::runTask;

namespace {

enum class Ends { Answered, Refused, Unreachable };

QCoro::Task<int> ending(Ends how) {
    switch (how) {
    case Ends::Answered:
        break;
    case Ends::Refused:
        throw PlainException(QStringLiteral("Nom band"));
    case Ends::Unreachable:
        throw NetworkExceptions(QStringLiteral("Connection Timeout"), std::nullopt);
    }
    co_return 7;
}

// What reached the caller: the value, or the failure's own type and text.
QString outcomeOf(Ends how) {
    try {
        return QString::number(runTask(withFailureLogged(ending(how), QStringLiteral("rooms not read"))));
    } catch (const PlainException& plain) {
        return QStringLiteral("PlainException: ") + plain.message();
    } catch (const NetworkExceptions& network) {
        return QStringLiteral("NetworkExceptions: ") + network.message();
    }
}

}  // namespace

Q_DECLARE_METATYPE(Ends)

class TestLoggedFailure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void passesOn_data() {
        QTest::addColumn<Ends>("how");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("logged");
        QTest::newRow("answered") << Ends::Answered << QStringLiteral("7") << QString();
        QTest::newRow("refused") << Ends::Refused << QStringLiteral("PlainException: Nom band")
                                 << QStringLiteral("rooms not read | Exception: Nom band");
        QTest::newRow("unreachable") << Ends::Unreachable << QStringLiteral("NetworkExceptions: Connection Timeout")
                                     << QStringLiteral("rooms not read | ");
    }

    void passesOn() {
        QFETCH(Ends, how);
        QFETCH(QString, outcome);
        QFETCH(QString, logged);
        LogRecorder log;
        QCOMPARE(outcomeOf(how), outcome);
        const QStringList lines = LogRecorder::lines().filter(QStringLiteral("rooms not read"));
        if (logged.isEmpty()) {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
        } else {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().startsWith(logged), qPrintable(lines.first()));
        }
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestLoggedFailure)
#include "test_logged_failure.moc"
