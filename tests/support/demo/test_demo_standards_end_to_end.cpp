// The program against the demo server, driven through its real pages offscreen: the owner
// adds a standard for the seller's role with two scored rules, gives the seller a score under
// one of them, and finds it in the score history and on the seller's details.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/list/staff_screen.h"
#include "features/standards/panel/staff_score_widget.h"
#include "features/standards/scores/hr_user_score_history_page.h"
#include "features/standards/scores/hr_user_score_page.h"
#include "features/standards/standards/hr_standards_page.h"
#include "features/standards/standards/standard_detail_page.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::standards;
using kavsar::testing::findShown;

namespace {

template <typename T>
T* shownStandardsPage(App& app) {
    for (T* page : app.findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

QString traderRoleId(demo::DemoProgram& program) {
    for (const demo::DemoAccount& account : program.server().catalogue().accounts) {
        if (account.login == u"trader")
            return account.user.role.id;
    }
    return {};
}

}  // namespace

class TestDemoStandardsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsAStandardWithTwoRulesAndScoresTheSeller() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);

        // A standard for the seller's role.
        openTile(QStringLiteral("hr_manager.standards"));
        HrStandardsPage* standards = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((standards = shownStandardsPage<HrStandardsPage>(m_program.app())) &&
                                     !standards->isLoading() && !standards->standards().isEmpty(),
                                 10000);
        const qsizetype before = standards->standards().size();
        QTest::mouseClick(standards->findChild<QPushButton*>(QStringLiteral("hrStandardsAdd")), Qt::LeftButton);
        QDialog* form = nullptr;
        QTRY_VERIFY((form = findShown<QDialog>(QStringLiteral("standardFormDialog"))));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("standardFormName")),
                         QStringLiteral("  Vitrina tartibi "));
        QTest::keyClicks(form->findChild<QPlainTextEdit*>(QStringLiteral("standardFormDescription")),
                         QStringLiteral("Peshtaxta va narx yorliqlari"));
        const QString role = traderRoleId(m_program);
        QPushButton* chip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QPushButton* button : form->findChildren<QPushButton*>(QStringLiteral("standardFormRole"))) {
                    if (button->property("roleId").toString() == role)
                        chip = button;
                }
                return chip != nullptr;
            }(),
            10000);
        QTest::mouseClick(chip, Qt::LeftButton);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("standardFormSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(standards->standards().size(), before + 1, 10000);
        QTRY_VERIFY(!standards->isLoading());
        const Standard created = standards->standards().last();
        QCOMPARE(created.name, QStringLiteral("Vitrina tartibi"));
        QCOMPARE(created.roleIds, QStringList{role});

        // Its two scored rules, added in the standard's own page.
        QWidget* card = nullptr;
        for (QWidget* shown : standards->findChildren<QWidget*>(QStringLiteral("hrStandardCard"))) {
            if (shown->isVisible())
                card = shown;
        }
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 8));
        StandardDetailPage* detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((detail = shownStandardsPage<StandardDetailPage>(m_program.app())), 10000);
        QCOMPARE(detail->standard().id, created.id);
        addRule(detail, QStringLiteral("Narx yorlig‘i har bir mahsulotda"), QStringLiteral("7"));
        addRule(detail, QStringLiteral("Peshtaxta toza"), QStringLiteral("4"));
        QCOMPARE(detail->standard().rules.size(), qsizetype(2));
        QTRY_VERIFY_WITH_TIMEOUT(!standards->isLoading(), 10000);

        // The seller scored under the first rule.
        openTile(QStringLiteral("hr_manager.user_scores"));
        HrUserScorePage* award = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((award = shownStandardsPage<HrUserScorePage>(m_program.app())), 10000);
        auto* picker = award->findChild<QComboBox*>(QStringLiteral("hrUserScoreStandard"));
        QTRY_COMPARE_WITH_TIMEOUT(picker->count(), int(before + 1), 10000);
        QTest::keyClicks(award->findChild<QLineEdit*>(QStringLiteral("hrUserScoreSearch")), QStringLiteral("trad"));
        QTRY_VERIFY_WITH_TIMEOUT(!award->results().isEmpty(), 10000);
        QPushButton* result = nullptr;
        QTRY_VERIFY((result = findShown<QPushButton>(QStringLiteral("hrUserScoreResult"))));
        QTest::mouseClick(result, Qt::LeftButton);
        picker->setCurrentIndex(picker->count() - 1);
        auto* rules = award->findChild<QComboBox*>(QStringLiteral("hrUserScoreRule"));
        QTRY_COMPARE_WITH_TIMEOUT(rules->count(), 2, 10000);
        rules->setCurrentIndex(0);
        QCOMPARE(award->signedScore(), qint64(7));
        QTest::keyClicks(award->findChild<QPlainTextEdit*>(QStringLiteral("hrUserScoreComment")),
                         QStringLiteral("Yorliqlar joyida"));
        QPointer<HrUserScorePage> awarded(award);
        QTest::mouseClick(award->findChild<QPushButton*>(QStringLiteral("hrUserScoreSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!awarded || !awarded->isVisible(), 10000);

        // The score in the history, newest first.
        openTile(QStringLiteral("hr_manager.user_scores_history"));
        HrUserScoreHistoryPage* history = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((history = shownStandardsPage<HrUserScoreHistoryPage>(m_program.app())) &&
                                     !history->isLoading() && !history->items().isEmpty(),
                                 10000);
        const UserStandardScoreItem newest = history->items().first();
        QCOMPARE(newest.standardName, QStringLiteral("Vitrina tartibi"));
        QCOMPARE(newest.ruleName, QStringLiteral("Narx yorlig‘i har bir mahsulotda"));
        QCOMPARE(newest.userFullName, QStringLiteral("Trader Demo"));
        QCOMPARE(newest.score, qint64(7));
        QCOMPARE(newest.comment, std::optional<QString>(QStringLiteral("Yorliqlar joyida")));

        // And on the seller's details, in the panel of the last 30 days.
        openTile(QStringLiteral("hr_manager.staff_list"));
        staff::StaffScreen* staffList = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((staffList = shownStandardsPage<staff::StaffScreen>(m_program.app())) &&
                                     !staffList->entries().isEmpty(),
                                 10000);
        QAction* view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QLabel* name : staffList->findChildren<QLabel*>(QStringLiteral("staffName"))) {
                    if (name->isVisible() && name->text() == u"Trader Demo")
                        view = name->parentWidget()->findChild<QAction*>(QStringLiteral("staffView"));
                }
                return view != nullptr;
            }(),
            10000);
        view->trigger();
        StaffScoreWidget* panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownStandardsPage<StaffScoreWidget>(m_program.app())) &&
                                     !panel->isLoading() && panel->statistics(),
                                 10000);
        QVERIFY(!panel->statistics()->history.isEmpty());
        QCOMPARE(panel->statistics()->history.first().ruleName, QStringLiteral("Narx yorlig‘i har bir mahsulotda"));
        QCOMPARE(panel->statistics()->totalPlus, qint64(12));
    }

private:
    void addRule(StandardDetailPage* detail, const QString& name, const QString& score) {
        const qsizetype before = detail->standard().rules.size();
        QPushButton* add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((add = qobject_cast<QPushButton*>(testing::shownChild(detail, "standardDetailAddRule"))),
                                 10000);
        QTest::mouseClick(add, Qt::LeftButton);
        QDialog* form = nullptr;
        QTRY_VERIFY((form = findShown<QDialog>(QStringLiteral("ruleFormDialog"))));
        // Typed as a paste: the names carry letters beyond what key clicks can spell.
        form->findChild<QLineEdit*>(QStringLiteral("ruleFormName"))->insert(name);
        auto* points = form->findChild<QLineEdit*>(QStringLiteral("ruleFormScore"));
        points->selectAll();
        QTest::keyClicks(points, score);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("ruleFormSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(detail->standard().rules.size(), before + 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->isLoading(), 10000);
        QCOMPARE(detail->standard().rules.last().score, score.toLongLong());
    }

    void openTile(const QString& key) {
        m_program.router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownStandardsPage<staff::HrManagerHome>(m_program.app())) && !home->loading(),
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

KAVSAR_TEST_MAIN(TestDemoStandardsEndToEnd)
#include "test_demo_standards_end_to_end.moc"
