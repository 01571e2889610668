// The program against the demo server, driven through its real pages offscreen: the owner
// opens the sales analytics page, which the demo serves and which reads the week's figures
// with the token it is handed in the real web view; from its app bar the owner asks the AI
// chat about low stock, confirms the purchase order it proposes and the demo makes it; the
// planning entry shows the introduction of a shop without a plan, whose slides lead to the
// wizard.

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "features/reports/analytics/view/dured_uz_ai_chat_screen.h"
#include "features/reports/analytics/view/dured_uz_screen.h"
#include "features/reports/planning/view/planning_screen.h"
#include "shell/root/app.h"
#include "shell/root/app_view.h"
#include "shell/router/app_router.h"
#include "toolkit/router/router.h"

#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::reports;

class TestDemoReportsAnalyticsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerReadsTheAnalyticsAndHasTheAiOrderStock() {
        // The reports dashboard opens the page by its name.
        std::unique_ptr<QWidget> opened =
            m_program.app().view()->appRouter().embeddedPage(QStringLiteral("DuredUzScreen"));
        auto* page = qobject_cast<DuredUzScreen*>(opened.get());
        QVERIFY(page);
        page->resize(1100, 760);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 30000);
        QVERIFY2(!page->errorText(), qPrintable(page->errorText().value_or(QString())));
        // The page read its figures from the demo with the token it was handed.
        QTRY_COMPARE_WITH_TIMEOUT(runTaskValue(*page, QStringLiteral("window.DuredUZ.loaded")), 4, 15000);
        const QString label = runText(*page, QStringLiteral("document.getElementById('label').textContent"));
        QCOMPARE(label, QStringLiteral("velqoraERP · LIVE"));

        page->findChild<QToolButton*>(QStringLiteral("duredUzAiChat"))->click();
        DuredUzAiChatScreen* chat = nullptr;
        QTRY_VERIFY((chat = page->findChild<DuredUzAiChatScreen*>()));
        QTRY_VERIFY_WITH_TIMEOUT(chat->restored(), 10000);
        QPushButton* stockQuestion = nullptr;
        for (QPushButton* chip : chat->findChildren<QPushButton*>(QStringLiteral("aiChatExample"))) {
            if (chip->text().contains(QStringLiteral("qoldiq")))
                stockQuestion = chip;
        }
        QVERIFY(stockQuestion);
        stockQuestion->click();
        QTRY_COMPARE_WITH_TIMEOUT(chat->messages().size(), 2, 10000);
        QVERIFY(chat->messages()[1].text.contains(QStringLiteral("Minimal qoldiqdagi")));
        // The answer's lines of stock became its chart rows.
        QVERIFY(chat->messages()[1].richData.has_value());
        QVERIFY(chat->messages()[1].richData->contains("chartRows"));
        QVERIFY(chat->pendingConfirmationId().has_value());
        const QString proposal = *chat->pendingConfirmationId();

        auto* confirm = chat->findChild<QPushButton*>(QStringLiteral("aiChatConfirm"));
        QTRY_VERIFY(confirm->isVisible() && confirm->isEnabled());
        confirm->click();
        QTRY_COMPARE_WITH_TIMEOUT(chat->messages().size(), 3, 10000);
        QVERIFY(chat->messages()[2].text.startsWith(QStringLiteral("✅ Xarid buyurtmasi tuzildi")));
        QCOMPARE(m_program.server().performedAiActions(), QStringList{proposal});
        QVERIFY(!chat->pendingConfirmationId());

        // Reopened, the chat shows the same conversation from the server.
        opened.reset();
        std::unique_ptr<QWidget> again =
            m_program.app().view()->appRouter().embeddedPage(QStringLiteral("DuredUzAiChatScreen"));
        auto* reopened = qobject_cast<DuredUzAiChatScreen*>(again.get());
        QVERIFY(reopened);
        reopened->show();
        QTRY_COMPARE_WITH_TIMEOUT(reopened->messages().size(), 3, 10000);
        QVERIFY(reopened->messages()[0].fromUser);
    }

    void planningStartsWithTheIntroduction() {
        m_program.router().go(QStringLiteral("/analytics"));
        PlanningScreen* intro = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((intro = m_program.app().findChild<PlanningScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!intro->loading(), 10000);
        for (int slide = 0; slide < 2; ++slide)
            intro->findChildren<QPushButton*>(QStringLiteral("planningNext")).value(slide)->click();
        QCOMPARE(intro->slide(), 2);
        intro->findChild<QPushButton*>(QStringLiteral("planningStart"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/planning-add"), 5000);
        QVERIFY(m_program.router().pop());
        QTRY_COMPARE(m_program.router().currentLocation(), QStringLiteral("/analytics"));
        QTRY_VERIFY((intro = m_program.app().findChild<PlanningScreen*>()));
        QCOMPARE(intro->slide(), 2);
    }

private:
    int runTaskValue(DuredUzScreen& page, const QString& script) {
        return testing::runTask(page.host().runScript(script)).toInt();
    }
    QString runText(DuredUzScreen& page, const QString& script) {
        return testing::runTask(page.host().runScript(script)).toString();
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoReportsAnalyticsEndToEnd)
#include "test_demo_reports_analytics_end_to_end.moc"
