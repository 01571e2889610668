#include "core/repositories/empty_on_failure.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <chrono>

using namespace kavsar;
using kavsar::testing::runTask;

namespace {

enum class ListReadEnd { Answered, Refused, Unreachable, ThrewNoException };

// A read that answers only after the event loop ran, as a request does.
QCoro::Task<QList<int>> listRead(ListReadEnd how) {
    QTimer later;
    later.setSingleShot(true);
    later.start(std::chrono::milliseconds(1));
    co_await later;
    switch (how) {
    case ListReadEnd::Answered:
        break;
    case ListReadEnd::Refused:
        throw PlainException(QStringLiteral("Ruxsat yo'q"));
    case ListReadEnd::Unreachable:
        throw NetworkExceptions(QStringLiteral("Connection Timeout"), std::nullopt);
    case ListReadEnd::ThrewNoException:
        throw 7;
    }
    co_return QList<int>{3, 1, 2};
}

// The kept failure's own type and text.
QString keptFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const PlainException& plain) {
        return QStringLiteral("PlainException: ") + plain.message();
    } catch (const NetworkExceptions& network) {
        return QStringLiteral("NetworkExceptions: ") + network.message();
    } catch (int number) {
        return QStringLiteral("int: ") + QString::number(number);
    }
}

}  // namespace

Q_DECLARE_METATYPE(ListReadEnd)

class TestEmptyOnFailure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void givesTheListOrNone_data() {
        QTest::addColumn<ListReadEnd>("how");
        QTest::addColumn<QList<int>>("list");
        QTest::addColumn<QString>("kept");
        QTest::newRow("answered") << ListReadEnd::Answered << QList<int>{3, 1, 2}
                                  << QStringLiteral("PlainException: earlier");
        QTest::newRow("refused") << ListReadEnd::Refused << QList<int>{}
                                 << QStringLiteral("PlainException: Ruxsat yo'q");
        QTest::newRow("unreachable") << ListReadEnd::Unreachable << QList<int>{}
                                     << QStringLiteral("NetworkExceptions: Connection Timeout");
        QTest::newRow("no exception type") << ListReadEnd::ThrewNoException << QList<int>{} << QStringLiteral("int: 7");
    }

    void givesTheListOrNone() {
        QFETCH(ListReadEnd, how);
        QFETCH(QList<int>, list);
        QCOMPARE(runTask(emptyOnFailure(listRead(how))), list);
    }

    // The failure is kept where the page reads it; a read that brought its list leaves what
    // was there.
    void keepsTheFailure_data() { givesTheListOrNone_data(); }

    void keepsTheFailure() {
        QFETCH(ListReadEnd, how);
        QFETCH(QList<int>, list);
        QFETCH(QString, kept);
        std::exception_ptr failure = std::make_exception_ptr(PlainException(QStringLiteral("earlier")));
        QCOMPARE(runTask(emptyOnFailure(listRead(how), failure)), list);
        QVERIFY(failure);
        QCOMPARE(keptFailureText(failure), kept);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestEmptyOnFailure)
#include "test_empty_on_failure.moc"
