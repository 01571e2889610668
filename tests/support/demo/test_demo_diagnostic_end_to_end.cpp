// The program against the demo server, driven through its real pages offscreen: the owner
// reads the shop's mission and values and its saved vision from the HR home, then runs the
// business diagnostic of the sales area to its result, and the dashboard marks it done.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/self_assessment/diagnostic/business_diagnostic_page.h"
#include "features/self_assessment/diagnostic/diagnostic_dashboard_page.h"
#include "features/self_assessment/mission/hr_mission_values_page.h"
#include "features/self_assessment/vision/business_vision_page.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/widgets/page_stack.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

using namespace kavsar;

namespace {

template <typename T>
T* shownAssessmentPage(QObject& root) {
    for (T* widget : root.findChildren<T*>()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

}  // namespace

class TestDemoDiagnosticEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerRunsTheBusinessDiagnosticToItsResult() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownAssessmentPage<staff::HrManagerHome>(m_program.app())) && !home->loading(),
                                 10000);
        const Tr& tr = m_program.app().tr();

        // The mission and values as the shop saved them, the mission with its video.
        clickTile(*home, tr.text(QStringLiteral("hr_manager.mission_values")));
        self_assessment::HrMissionValuesPage* mission = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (mission = shownAssessmentPage<self_assessment::HrMissionValuesPage>(m_program.app())) &&
                !mission->loading(),
            10000);
        QVERIFY(mission->record().has_value());
        QVERIFY(!mission->editing());
        QVERIFY(mission->record()->missionVideoUrl.has_value());
        home->stack()->close(home->stack()->top());

        // The saved vision, with its key figures.
        clickTile(*home, tr.text(QStringLiteral("hr_manager.business_vision")));
        self_assessment::BusinessVisionPage* vision = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (vision = shownAssessmentPage<self_assessment::BusinessVisionPage>(m_program.app())) && !vision->loading(),
            10000);
        QVERIFY(vision->vision().has_value());
        QCOMPARE(vision->findChildren<QLabel*>(QStringLiteral("visionNumberChip")).size(), 3);
        home->stack()->close(home->stack()->top());

        // The diagnostic: the sales area, not yet done, answered question by question.
        clickTile(*home, tr.text(QStringLiteral("hr_manager.business_diagnostic")));
        self_assessment::DiagnosticDashboardPage* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dashboard = shownAssessmentPage<self_assessment::DiagnosticDashboardPage>(m_program.app())) &&
                !dashboard->loading() && !dashboard->sections().isEmpty(),
            10000);
        QVERIFY(dashboard->isDone(QStringLiteral("LEADERSHIP")));
        QVERIFY(!dashboard->isDone(QStringLiteral("SALES")));
        QWidget* salesCard = nullptr;
        for (QWidget* card : dashboard->findChildren<QWidget*>(QStringLiteral("diagnosticAreaCard"))) {
            if (card->property("areaCode").toString() == u"SALES")
                salesCard = card;
        }
        QVERIFY(salesCard);
        QTest::mouseClick(salesCard, Qt::LeftButton);
        self_assessment::BusinessDiagnosticPage* area = dashboard->areaPage();
        QVERIFY(area);
        QVERIFY(!area->result());
        const int questions = static_cast<int>(area->section().questions.size());
        QVERIFY(questions >= 2);
        for (int i = 0; i < questions; ++i) {
            QLineEdit* input = area->chat()->input();
            QTRY_VERIFY(input->isEnabled());
            QTest::keyClicks(input, QStringLiteral("Javob %1").arg(i + 1));
            QTest::keyClick(input, Qt::Key_Return);
        }
        QCOMPARE(area->answers().size(), questions);
        QTRY_VERIFY_WITH_TIMEOUT(area->result().has_value(), 10000);
        QTRY_VERIFY(area->findChild<QLabel*>(QStringLiteral("diagnosticCard0Text")));
        QVERIFY(!area->findChild<QLabel*>(QStringLiteral("diagnosticCard0Text"))->text().isEmpty());
        QCOMPARE(area->findChildren<QProgressBar*>(QStringLiteral("improvementBar")).size(), 2);

        // Back on the dashboard the area is read again as done.
        // One bar over the area, the stack's: its back leads to the dashboard.
        QVERIFY(!dashboard->findChild<QWidget*>(QStringLiteral("diagnosticAreaBack")));
        QWidget* frame = area;
        while (frame && frame->objectName() != u"staffPageFrame")
            frame = frame->parentWidget();
        QVERIFY(frame);
        QCOMPARE(frame->findChildren<QWidget*>(QStringLiteral("staffPageBack")).size(), 1);
        QTest::mouseClick(frame->findChild<QWidget*>(QStringLiteral("staffPageBack")), Qt::LeftButton);
        QTRY_COMPARE(home->stack()->top()->findChild<self_assessment::DiagnosticDashboardPage*>(), dashboard);
        QTRY_VERIFY_WITH_TIMEOUT(!dashboard->loading() && dashboard->isDone(QStringLiteral("SALES")), 10000);
        home->stack()->close(home->stack()->top());
    }

private:
    void clickTile(staff::HrManagerHome& home, const QString& title) {
        for (MenuGridCard* card : home.grid()->cards()) {
            if (card->entry().title == title) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no tile ") + title));
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoDiagnosticEndToEnd)
#include "test_demo_diagnostic_end_to_end.moc"
