// A widget laid over its host by hand follows the host's size: the run sees each new size, and
// stops with its owner.
#include "kit/widgets/host_resizes.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace kavsar;

class TestHostResizes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsWithEachNewSizeOfTheHost() {
        QWidget window;
        window.resize(600, 400);
        auto* host = new QWidget(&window);
        host->resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* owner = new QLabel(host);
        QList<QSize> seen;
        runOnEachResize(*host, *owner, [&seen, host] { seen.append(host->size()); });
        host->move(10, 10);
        owner->resize(50, 50);
        host->hide();
        host->show();
        QCoreApplication::processEvents();
        QCOMPARE(seen, QList<QSize>{});
        host->resize(420, 260);
        host->resize(180, 90);
        QCOMPARE(seen, (QList<QSize>{QSize(420, 260), QSize(180, 90)}));
    }

    void stopsWithItsOwner() {
        QWidget window;
        auto* host = new QWidget(&window);
        window.show();
        auto owner = std::make_unique<QObject>();
        int runs = 0;
        runOnEachResize(*host, *owner, [&runs] { ++runs; });
        host->resize(310, 200);
        QCOMPARE(runs, 1);
        owner.reset();
        host->resize(320, 200);
        QCOMPARE(runs, 1);
    }

    void aHostGoneFirstLeavesTheOwnerWhole() {
        QWidget window;
        window.show();
        QObject owner;
        int runs = 0;
        auto* host = new QWidget(&window);
        host->show();
        runOnEachResize(*host, owner, [&runs] { ++runs; });
        host->resize(200, 100);
        delete host;
        window.resize(500, 300);
        QCOMPARE(runs, 1);
    }
};

KAVSAR_TEST_MAIN(TestHostResizes)
#include "test_host_resizes.moc"
