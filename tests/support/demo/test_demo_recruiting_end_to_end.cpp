// The program against the demo server, driven through its real pages offscreen: the owner
// writes a vacancy whose questions the AI proposes, moves candidates on the applications board
// to the invitation (with the interview time and a note) and to probation (a role and a
// branch), reads a candidate's AI resume analysis and adds a stage to the funnel.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/recruiting/board/hr_recruiting_applications_page.h"
#include "features/recruiting/card/recruiting_application_card.h"
#include "features/recruiting/editor/hr_recruiting_vacancy_edit_page.h"
#include "features/recruiting/statuses/hr_recruiting_status_page.h"
#include "features/recruiting/vacancies/hr_recruiting_vacancy_list_page.h"
#include "features/staff/home/hr_manager_home.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::recruiting;
using kavsar::testing::findShown;
using kavsar::testing::sendMouse;

namespace {

template <typename T>
T* shownRecruitingPage(App& app) {
    for (T* page : app.findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

QWidget* recruitingColumn(HrRecruitingApplicationsPage* board, const QString& statusId) {
    for (QWidget* column : board->findChildren<QWidget*>(QStringLiteral("recruitingColumn"))) {
        if (column->isVisible() && column->property("statusId").toString() == statusId)
            return column;
    }
    return nullptr;
}

RecruitingApplicationCard* cardIn(QWidget* column, const QString& applicationId = {}) {
    for (auto* card : column->findChildren<RecruitingApplicationCard*>()) {
        if (card->isVisible() && (applicationId.isEmpty() || card->application().id == applicationId))
            return card;
    }
    return nullptr;
}

void dragRecruitingCard(QWidget* card, QWidget* target) {
    const QPoint from = card->mapToGlobal(card->rect().center());
    const QPoint to = target->mapToGlobal(target->visibleRegion().boundingRect().center());
    sendMouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(650);
    for (int step = 1; step <= 4; ++step)
        sendMouse(card, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    sendMouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

std::optional<RecruitingApplicationDto> applicationOf(HrRecruitingApplicationsPage* board, const QString& id) {
    for (const RecruitingApplicationDto& application : board->applications()) {
        if (application.id == id)
            return application;
    }
    return std::nullopt;
}

}  // namespace

class TestDemoRecruitingEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerRecruitsThroughTheFunnel() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);

        // A vacancy whose questions and prompt the AI writes.
        openTile(QStringLiteral("hr_manager.recruiting_vacancies"));
        HrRecruitingVacancyListPage* vacancies = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((vacancies = shownRecruitingPage<HrRecruitingVacancyListPage>(m_program.app())) &&
                                     !vacancies->vacancies().isEmpty(),
                                 10000);
        const qsizetype before = vacancies->vacancies().size();
        QTest::mouseClick(vacancies->findChild<QPushButton*>(QStringLiteral("vacancyAdd")), Qt::LeftButton);
        HrRecruitingVacancyEditPage* editor = nullptr;
        QTRY_VERIFY((editor = shownRecruitingPage<HrRecruitingVacancyEditPage>(m_program.app())));
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("vacancyRoleName")), QStringLiteral("Kassir"));
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("vacancyCount")), QStringLiteral(" 3 "));
        QTest::mouseClick(editor->findChild<QToolButton*>(QStringLiteral("vacancyAiGenerate")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(editor->collectQuestions().size(), qsizetype(4), 10000);
        QVERIFY(editor->collectQuestions().first().startsWith(QStringLiteral("Kassir")));
        QTRY_VERIFY(!editor->findChild<QPlainTextEdit*>(QStringLiteral("vacancyAiPrompt"))->toPlainText().isEmpty());
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("vacancySave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(vacancies->vacancies().size(), before + 1, 10000);
        const RecruitingVacancyDto saved = vacancies->vacancies().last();
        QCOMPARE(saved.roleName, QStringLiteral("Kassir"));
        QCOMPARE(saved.requiredCount, qint64(3));
        QCOMPARE(saved.questions.size(), qsizetype(4));

        // The board: one candidate invited to the office, another on probation.
        openTile(QStringLiteral("hr_manager.recruiting_applications"));
        HrRecruitingApplicationsPage* board = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((board = shownRecruitingPage<HrRecruitingApplicationsPage>(m_program.app())) &&
                                     !board->loading() && !board->applications().isEmpty(),
                                 10000);
        QWidget* fresh = recruitingColumn(board, QStringLiteral("st-new"));
        QWidget* invited = recruitingColumn(board, QStringLiteral("st-invited"));
        QWidget* probation = recruitingColumn(board, QStringLiteral("st-probation"));
        QVERIFY(fresh && invited && probation);
        RecruitingApplicationCard* first = cardIn(fresh);
        QVERIFY(first);
        const QString invitedId = first->application().id.value_or(QString());
        dragRecruitingCard(first, invited);
        QDialog* invite = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((invite = findShown<QDialog>(QStringLiteral("inviteDialog"))), 10000);
        QCOMPARE(applicationOf(board, invitedId)->statusId, QStringLiteral("st-new"));
        QTest::mouseClick(invite->findChild<QToolButton*>(QStringLiteral("inviteTimePick")), Qt::LeftButton);
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = findShown<QDialog>(QStringLiteral("inviteTimePicker"))));
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("inviteTimePickerSave")), Qt::LeftButton);
        QTRY_VERIFY(!invite->findChild<QLineEdit*>(QStringLiteral("inviteTime"))->text().isEmpty());
        QTest::keyClicks(invite->findChild<QPlainTextEdit*>(QStringLiteral("inviteNote")), QStringLiteral("  2-qavat  "));
        QTest::mouseClick(invite->findChild<QPushButton*>(QStringLiteral("inviteSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(applicationOf(board, invitedId)->statusId, QStringLiteral("st-invited"), 10000);
        QCOMPARE(applicationOf(board, invitedId)->inviteDescription, QStringLiteral("2-qavat"));
        QVERIFY(applicationOf(board, invitedId)->inviteDateTime.has_value());
        QTRY_VERIFY(cardIn(recruitingColumn(board, QStringLiteral("st-invited")), invitedId));

        RecruitingApplicationCard* second = nullptr;
        QTRY_VERIFY((second = cardIn(recruitingColumn(board, QStringLiteral("st-new")))));
        const QString probationId = second->application().id.value_or(QString());
        dragRecruitingCard(second, recruitingColumn(board, QStringLiteral("st-probation")));
        QDialog* trial = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((trial = findShown<QDialog>(QStringLiteral("probationDialog"))), 10000);
        // Nothing chosen: refused without a request.
        QTest::mouseClick(trial->findChild<QPushButton*>(QStringLiteral("probationSave")), Qt::LeftButton);
        QVERIFY(trial->isVisible());
        auto* role = trial->findChild<QComboBox*>(QStringLiteral("probationRole"));
        QVERIFY(role->count() > 1);
        role->setCurrentIndex(1);
        const QList<QCheckBox*> branches = trial->findChildren<QCheckBox*>(QStringLiteral("probationBranch"));
        QVERIFY(!branches.isEmpty());
        branches.first()->click();
        QTest::mouseClick(trial->findChild<QPushButton*>(QStringLiteral("probationSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(applicationOf(board, probationId)->statusId, QStringLiteral("st-probation"), 10000);
        QTRY_VERIFY(!findShown<QDialog>(QStringLiteral("probationDialog")));

        // A candidate's AI resume analysis.
        RecruitingApplicationCard* analysed = nullptr;
        QTRY_VERIFY((analysed = cardIn(recruitingColumn(board, QStringLiteral("st-new")))));
        QTest::mouseClick(analysed->findChild<QToolButton*>(QStringLiteral("cardAnalysisButton")), Qt::LeftButton);
        QDialog* analysis = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((analysis = findShown<QDialog>(QStringLiteral("aiAnalysisDialog"))), 10000);
        QVERIFY(!analysis->findChildren<QWidget*>(QStringLiteral("requirementTile")).isEmpty());
        QTest::mouseClick(analysis->findChild<QPushButton*>(QStringLiteral("aiAnalysisClose")), Qt::LeftButton);
        QTRY_VERIFY(!findShown<QDialog>(QStringLiteral("aiAnalysisDialog")));

        // A stage of the shop's own in the funnel.
        openTile(QStringLiteral("hr_manager.recruiting_statuses"));
        HrRecruitingStatusPage* statuses = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((statuses = shownRecruitingPage<HrRecruitingStatusPage>(m_program.app())) &&
                                     !statuses->statuses().isEmpty(),
                                 10000);
        const qsizetype stages = statuses->statuses().size();
        QTest::mouseClick(statuses->findChild<QPushButton*>(QStringLiteral("recruitingStatusAdd")), Qt::LeftButton);
        QDialog* stage = nullptr;
        QTRY_VERIFY((stage = findShown<QDialog>(QStringLiteral("recruitingStatusDialog"))));
        QTest::keyClicks(stage->findChild<QLineEdit*>(QStringLiteral("recruitingStatusDialogName")),
                         QStringLiteral("Ikkinchi suhbat"));
        QTest::mouseClick(stage->findChild<QPushButton*>(QStringLiteral("recruitingStatusDialogSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(statuses->statuses().size(), stages + 1, 10000);
        QCOMPARE(statuses->statuses().last().name, QStringLiteral("Ikkinchi suhbat"));
        QVERIFY(statuses->statuses().last().increase);
    }

private:
    void openTile(const QString& key) {
        m_program.router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownRecruitingPage<staff::HrManagerHome>(m_program.app())) && !home->loading(),
                                 10000);
        const QString title = m_program.app().tr().text(key);
        for (MenuGridCard* card : home->grid()->cards()) {
            if (card->entry().title == title) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no tile ") + title));
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoRecruitingEndToEnd)
#include "test_demo_recruiting_end_to_end.moc"
