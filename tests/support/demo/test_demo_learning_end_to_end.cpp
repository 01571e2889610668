// The program against the demo server, driven through its real pages offscreen: the owner adds
// a lesson with a video link and a test question to it, opens the adaptation plan and the
// recruiting bot settings; the seller opens their lessons, plays one on the demo's embed page
// until the end, the progress reaches the server, takes the test and reads the AI's analysis.

#include "demo_learning.h"
#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/learning/adaptation/adaptation_tasks_page.h"
#include "features/learning/lessons/hr_lms_page.h"
#include "features/learning/lessons/lesson_card.h"
#include "features/learning/lessons/lesson_edit_dialog.h"
#include "features/learning/lessons/lesson_list_tab.h"
#include "features/learning/player/employee_lesson_list.h"
#include "features/learning/player/employee_lesson_player.h"
#include "features/learning/player/test_result_page.h"
#include "features/learning/player/test_taking_page.h"
#include "features/learning/tests/test_edit_dialog.h"
#include "features/recruiting/bot_settings/hr_recruiting_settings_page.h"
#include "features/staff/home/hr_manager_home.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

namespace {

const QString kNewLessonName = QStringLiteral("Qaytarilgan tovar");
const QString kNewLessonLink = QStringLiteral("https://youtu.be/kavsarYangi");

template <typename T>
T* shownLearningPage(App& app) {
    for (T* page : app.findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

}  // namespace

class TestDemoLearningEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsALessonWithATestAndOpensThePlanAndTheBot() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        staff::HrManagerHome* home = openHrHome();
        QVERIFY(home);

        clickTile(*home, QStringLiteral("hr_manager.lms"));
        learning::HrLmsPage* lms = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((lms = shownLearningPage<learning::HrLmsPage>(app())), 10000);
        learning::LessonListTab* lessons = lms->lessonsTab();
        QTRY_COMPARE_WITH_TIMEOUT(lessons->lessons().size(), 2, 10000);
        QTest::mouseClick(lessons->findChild<QPushButton*>(QStringLiteral("lessonListAdd")), Qt::LeftButton);
        learning::LessonEditDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = testing::findShown<learning::LessonEditDialog>()), 10000);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("lessonName")), kNewLessonName);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("lessonLink")), kNewLessonLink);
        QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(QStringLiteral("lessonDescription")),
                         QStringLiteral("Qaytarilgan tovarni qabul qilish tartibi"));
        auto* role = dialog->findChild<QComboBox*>(QStringLiteral("lessonRole"));
        QTRY_VERIFY_WITH_TIMEOUT(role->count() > 0 && role->isVisible(), 10000);
        const int trader = role->findData(sellerRoleId());
        QVERIFY(trader >= 0);
        testing::activateIndex(role, trader);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("lessonSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(lessons->lessons().size(), 3, 10000);

        learning::LessonCard* added = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((added = cardOf(*lessons, kNewLessonName)), 10000);
        QVERIFY(added->isVideoLink());
        QTest::mouseClick(added->findChild<QToolButton*>(QStringLiteral("lessonCardTest")), Qt::LeftButton);
        learning::TestEditDialog* question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = testing::findShown<learning::TestEditDialog>()), 10000);
        QTest::keyClicks(question->findChild<QPlainTextEdit*>(QStringLiteral("testQuestion")),
                         QStringLiteral("Qaytarilgan tovar qayerga yoziladi?"));
        QTest::keyClicks(question->findChild<QLineEdit*>(QStringLiteral("testAnswer1")), QStringLiteral("Kassaga"));
        QTest::keyClicks(question->findChild<QLineEdit*>(QStringLiteral("testAnswer2")),
                         QStringLiteral("Qaytarish bo'limiga"));
        testing::activateIndex(question->findChild<QComboBox*>(QStringLiteral("testCorrect")), 1);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("testSave")), Qt::LeftButton);
        const QString lessonId = added->lesson().id;
        QTRY_COMPARE_WITH_TIMEOUT(questionsOf(lessonId), 1, 10000);

        goBack();
        clickTile(*home, QStringLiteral("hr_manager.adaptation_tasks"));
        learning::AdaptationTasksPage* plan = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((plan = shownLearningPage<learning::AdaptationTasksPage>(app())), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(plan->tasks().size(), 3, 10000);
        QVERIFY(!plan->positions().isEmpty());

        goBack();
        clickTile(*home, QStringLiteral("hr_manager.recruiting_settings"));
        recruiting::HrRecruitingSettingsPage* bot = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bot = shownLearningPage<recruiting::HrRecruitingSettingsPage>(app())), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(bot->cameras().size(), 1, 10000);
        auto* address = bot->findChild<QLabel*>(QStringLiteral("botCameraAddress"));
        QTRY_COMPARE_WITH_TIMEOUT(address->text(), QStringLiteral("/api/hikvision/event?token=demo-webhook-token"),
                                  10000);

        app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
    }

    void sellerWatchesALessonAndTakesItsTest() {
        QVERIFY(m_program.signIn(QStringLiteral("trader"), QStringLiteral("trader123")));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation() != QStringLiteral("/login"), 10000);
        staff::HrManagerHome* home = openHrHome();
        QVERIFY(home);
        clickTile(*home, QStringLiteral("hr_manager.my_lessons"));
        learning::EmployeeLessonList* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = shownLearningPage<learning::EmployeeLessonList>(app())), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(list->lessons().size(), 3, 10000);
        learning::LessonUserGet lesson;
        for (const learning::LessonUserGet& record : list->lessons()) {
            if (record.lessonName == kNewLessonName)
                lesson = record;
        }
        QVERIFY(!lesson.lessonId.isEmpty());
        list->open(lesson);

        learning::EmployeeLessonPlayer* player = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((player = shownLearningPage<learning::EmployeeLessonPlayer>(app())), 10000);
        QVERIFY(player->player());
        QTRY_VERIFY_WITH_TIMEOUT(player->player()->isReady(), 20000);
        // The demo's video runs 40 s at eight times the speed.
        QTRY_VERIFY_WITH_TIMEOUT(player->watch().completed(), 30000);
        auto* start = player->findChild<QPushButton*>(QStringLiteral("lessonPlayerStartTest"));
        QTRY_VERIFY_WITH_TIMEOUT(start->isVisible(), 5000);
        const QString userId = sellerUserId();
        QTRY_VERIFY_WITH_TIMEOUT(completedSaveOf(lesson.lessonId, userId), 10000);

        QTest::mouseClick(start, Qt::LeftButton);
        learning::TestTakingPage* test = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((test = shownLearningPage<learning::TestTakingPage>(app())), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(test->questions().size(), 1, 10000);
        QRadioButton* right = test->findChild<QRadioButton*>(QStringLiteral("testTakingAnswer2"));
        QVERIFY(right);
        QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(4, right->height() / 2));
        QTest::mouseClick(test->findChild<QPushButton*>(QStringLiteral("testTakingSend")), Qt::LeftButton);
        learning::TestResultPage* result = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((result = shownLearningPage<learning::TestResultPage>(app())), 10000);
        QCOMPARE(result->findChild<QLabel*>(QStringLiteral("testResultCorrect"))->text(),
                 QStringLiteral("1 / 1 to'g'ri"));
        QCOMPARE(result->findChild<QLabel*>(QStringLiteral("testResultVerdict"))->text(),
                 QStringLiteral("A'lo natija! 🚀"));
        QVERIFY(result->findChild<QLabel*>(QStringLiteral("testResultAnalysis"))->text().startsWith(QStringLiteral("Xodim")));
        QVERIFY(result->findChild<QWidget*>(QStringLiteral("testResultSkills")));
        QCOMPARE(m_program.server().learning().results.size(), 1);

        QTest::mouseClick(result->findChild<QPushButton*>(QStringLiteral("testResultFinish")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shownLearningPage<learning::EmployeeLessonPlayer>(app()), 10000);
        app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
    }

private:
    App& app() { return m_program.app(); }
    toolkit::router::Router& router() { return m_program.router(); }

    staff::HrManagerHome* openHrHome() {
        router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (home = shownLearningPage<staff::HrManagerHome>(app())) && !home->loading(); }, 10000);
        return shown ? home : nullptr;
    }

    void clickTile(staff::HrManagerHome& home, const QString& key) {
        const QString title = app().tr().text(key);
        for (MenuGridCard* card : home.grid()->cards()) {
            if (card->entry().title == title) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no tile ") + key));
    }

    void goBack() {
        for (QToolButton* back : app().findChildren<QToolButton*>(QStringLiteral("staffPageBack"))) {
            if (back->isVisible()) {
                QTest::mouseClick(back, Qt::LeftButton);
                return;
            }
        }
        QFAIL("no way back");
    }

    static learning::LessonCard* cardOf(learning::LessonListTab& tab, const QString& name) {
        for (learning::LessonCard* card : tab.cards()) {
            if (card->lesson().name == name)
                return card;
        }
        return nullptr;
    }

    QString sellerRoleId() {
        for (const demo::DemoAccount& account : m_program.server().catalogue().accounts) {
            if (account.login == u"trader")
                return account.user.role.id;
        }
        return {};
    }

    QString sellerUserId() {
        for (const demo::DemoAccount& account : m_program.server().catalogue().accounts) {
            if (account.login == u"trader")
                return account.user.id;
        }
        return {};
    }

    int questionsOf(const QString& lessonId) {
        int count = 0;
        for (const boost::json::object& item : m_program.server().learning().questions) {
            const boost::json::value* id = item.if_contains("lessonId");
            count += id && id->is_string() && QString::fromUtf8(id->get_string().data(),
                                                                 qsizetype(id->get_string().size())) == lessonId
                         ? 1
                         : 0;
        }
        return count;
    }

    bool completedSaveOf(const QString& lessonId, const QString& userId) {
        for (const demo::DemoLearning::ProgressSave& save : m_program.server().learning().saves) {
            if (save.lessonId == lessonId && save.userId == userId && save.completed && save.second >= 35)
                return true;
        }
        return false;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoLearningEndToEnd)
#include "test_demo_learning_end_to_end.moc"
