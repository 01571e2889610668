#include "kit/widgets/when_saved.h"

#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QObject>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <chrono>
#include <functional>
#include <memory>

using namespace kavsar;
using kavsar::testing::runTask;

namespace {

// An editor that closes only after the event loop ran, as a dialog does, telling whether it saved;
// `beforeClosing` runs just before it closes.
QCoro::Task<bool> editor(bool saves, std::function<void()> beforeClosing) {
    QTimer later;
    later.setSingleShot(true);
    later.start(std::chrono::milliseconds(1));
    co_await later;
    beforeClosing();
    co_return saves;
}

}  // namespace

class TestWhenSaved : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAgainOnlyAfterASave_data() {
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("pageLeftMeanwhile");
        QTest::addColumn<int>("reads");
        QTest::newRow("saved") << true << false << 1;
        QTest::newRow("closed without saving") << false << false << 0;
        QTest::newRow("saved after the page was left") << true << true << 0;
    }

    void readsAgainOnlyAfterASave() {
        QFETCH(bool, saves);
        QFETCH(bool, pageLeftMeanwhile);
        QFETCH(int, reads);
        auto page = std::make_unique<QObject>();
        int done = 0;
        QCoro::Task<void> waiting = whenSaved(page.get(),
                                              editor(saves,
                                                     [&page, pageLeftMeanwhile] {
                                                         if (pageLeftMeanwhile)
                                                             page.reset();
                                                     }),
                                              [&done] { ++done; });
        // The page reads nothing while its editor is open.
        QCOMPARE(done, 0);
        runTask(std::move(waiting));
        QCOMPARE(done, reads);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestWhenSaved)
#include "test_when_saved.moc"
