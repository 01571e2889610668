#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "features/self_assessment/common/assessment_outcome.h"
#include "kit/widgets/notice_bar.h"

#include <QCoroSignal>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QTest>

#include <memory>
#include <optional>

using namespace kavsar;
using namespace kavsar::self_assessment;

namespace {

Q_LOGGING_CATEGORY(lcOutcomeTest, "kavsar.tests.assessment_outcome")

}  // namespace

// A save or a run the page waited for: its result applied and told green, its failure told
// red and nothing applied, and nothing at all for a page gone by the answer.
class TestAssessmentOutcome : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void answered();

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void anAnswerIsAppliedAndTold_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("taken") << false << m_fixture->tr->text(QStringLiteral("hr_manager.vision_saved"))
                               << NoticeBar::kGreen;
        QTest::newRow("failed") << true << QStringLiteral("Exception: Band") << NoticeBar::kRed;
    }
    void anAnswerIsAppliedAndTold() {
        QFETCH(bool, fails);
        QFETCH(QString, told);
        QFETCH(QColor, colour);
        QWidget window;
        auto* page = new QWidget(&window);
        window.resize(400, 300);
        window.show();
        std::optional<int> applied;
        testing::runTask(announceOutcome(
            page, *m_fixture->tr, work(fails), [&applied](int value) { applied = value; },
            QStringLiteral("hr_manager.vision_saved"), &lcOutcomeTest, "outcome under test:"));

        QCOMPARE(applied, fails ? std::nullopt : std::optional<int>(7));
        auto* bar = window.findChild<QFrame*>(QStringLiteral("assessmentNotice"));
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("assessmentNoticeText"))->text(), told);
        QVERIFY2(bar->styleSheet().contains(colour.name()), qPrintable(bar->styleSheet()));
    }

    void aPageGoneByTheAnswerGetsNothing() {
        QWidget window;
        auto* page = new QWidget(&window);
        window.show();
        bool applied = false;
        QCoro::Task<void> waiting = announceOutcome(
            page, *m_fixture->tr, later(), [&applied](int) { applied = true; },
            QStringLiteral("hr_manager.vision_saved"), &lcOutcomeTest, "outcome under test:");
        delete page;
        Q_EMIT answered();
        testing::runTask(std::move(waiting));
        QVERIFY(!applied);
        QVERIFY(!window.findChild<QFrame*>(QStringLiteral("assessmentNotice")));
    }

private:
    static QCoro::Task<int> work(bool fails) {
        if (fails)
            throw PlainException(QStringLiteral("Band"));
        co_return 7;
    }

    QCoro::Task<int> later() {
        auto signalled = qCoro(this, &TestAssessmentOutcome::answered);
        co_await signalled;
        co_return 7;
    }

    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestAssessmentOutcome)
#include "test_assessment_outcome.moc"
