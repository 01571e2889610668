// The AI-assistant dashboard, the frame of the assistant pages and the home card.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/repositories/user_repository.h"
#include "features/social/hub/view/ai_assistant_page_shell.h"
#include "features/social/hub/view/social_hub_cards.h"
#include "features/social/hub/widgets/assistant_frame.h"
#include "features/social/hub/widgets/hub_card.h"
#include "features/social/hub/widgets/social_sales_entry_card.h"
#include "kit/widgets/page_title.h"
#include "shell/auth/authentication_bloc.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::social;
using namespace kavsar::testing;

class TestSocialHub : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_keys.clear();
        m_session.reset();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void gridColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("679") << 679 << 1;
        QTest::newRow("680") << 680 << 2;
        QTest::newRow("1059") << 1059 << 2;
        QTest::newRow("1060") << 1060 << 3;
    }
    void gridColumns() {
        QFETCH(int, width);
        QTEST(hubGridColumns(width), "columns");
    }

    void theSocialSectionHandsKeysOnAndSwitchesToCrmInPlace() {
        showDashboard(1300);
        QCOMPARE(m_page->section(), DashboardSection::social);
        QCOMPARE(m_page->cards().size(), 18);
        QCOMPARE(m_page->cards().first()->title(), QStringLiteral("Telegram postlari"));
        QCOMPARE(m_page->columns(), 3);
        tap(QStringLiteral("ig_chats"));
        QCOMPARE(m_keys, QStringList({QStringLiteral("ig_chats")}));
        tap(QStringLiteral("crm_customers"));
        QCOMPARE(m_page->section(), DashboardSection::crm);
        QCOMPARE(m_keys.size(), 1);
        QCOMPARE(m_page->cards().size(), 9);
        QCOMPARE(m_page->cards().first()->title(),
                 m_fixture->tr->text(QStringLiteral("ai_assistant.crm.items.customers.title")));
        tap(QStringLiteral("customer_qr"));
        QCOMPARE(m_keys.last(), QStringLiteral("customer_qr"));
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("crmBackButton")), Qt::LeftButton);
        QCOMPARE(m_page->section(), DashboardSection::social);
    }

    // Under the main window's title bar the dashboard drops its own bar, section menu and
    // drawer (the window names the page and offers the sections and sign-out); on its own, in
    // the AI-assistant-only mode, it keeps them. The cards reach both sections either way.
    void theDashboardsOwnBarGivesWayToTheWindows_data() {
        QTest::addColumn<bool>("inShell");
        QTest::newRow("in the window's frame") << true;
        QTest::newRow("on its own") << false;
    }
    void theDashboardsOwnBarGivesWayToTheWindows() {
        QFETCH(bool, inShell);
        QWidget host;
        host.setProperty(kShellTitleBar, inShell);
        auto* column = new QVBoxLayout(&host);
        m_session = AssistantSession{AiAssistantAccess(m_fixture->preferences()), nullptr};
        auto* page = new SocialHubCards(*m_fixture->tr, *m_session, [this](const QString& key) { m_keys << key; });
        column->addWidget(page);
        host.resize(1300, 760);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_COMPARE(page->findChild<QWidget*>(QStringLiteral("assistantTitleBar"))->isVisible(), !inShell);
        QCOMPARE(page->frame()->sideMenuShown(), !inShell);
        page->frame()->openDrawer();
        QCOMPARE(page->frame()->drawerOpen(), !inShell);
        page->frame()->closeDrawer();
        // Without the side menu the cards take its room.
        if (inShell)
            QTRY_COMPARE(page->columns(), 3);
        auto* crm = page->findChild<HubCard*>(QStringLiteral("hubCard_crm_customers"));
        QTest::mouseClick(crm, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(page->section(), DashboardSection::crm);
    }

    void aNarrowWindowHasNoSideMenuButTheDrawer() {
        showDashboard(900);
        QVERIFY(!m_page->frame()->sideMenuShown());
        QCOMPARE(m_page->columns(), 2);
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("assistantDrawerButton")), Qt::LeftButton);
        QVERIFY(m_page->frame()->drawerOpen());
        auto* drawer = m_page->findChild<QWidget*>(QStringLiteral("assistantDrawerMenu"));
        QVERIFY(drawer->findChild<QToolButton*>(QStringLiteral("assistantLogout")));
        QTest::mouseClick(drawer->findChild<QToolButton*>(QStringLiteral("assistantMenuCrm")), Qt::LeftButton);
        QVERIFY(!m_page->frame()->drawerOpen());
        QCOMPARE(m_page->section(), DashboardSection::crm);
        m_page->resize(1000, 700);
        QTRY_VERIFY(m_page->frame()->sideMenuShown());
    }

    void theShellHighlightsItsSectionAndGoesToTheDashboards() {
        QStringList went;
        AiAssistantPageShell shell(*m_fixture->tr, {AiAssistantAccess(m_fixture->preferences()), nullptr},
                                   [&went](const QString& location) { went << location; });
        QWidget pages;
        shell.setContent(&pages);
        shell.showPage({QStringLiteral("/c"), QStringLiteral("Mijozlar"), true});
        shell.resize(1200, 700);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        auto* side = shell.findChild<QWidget*>(QStringLiteral("assistantSideMenu"));
        QCOMPARE(side->findChild<QToolButton*>(QStringLiteral("assistantMenuCrm"))->property("current").toBool(), true);
        QCOMPARE(shell.frame()->title(), QStringLiteral("Mijozlar"));
        QTest::mouseClick(side->findChild<QToolButton*>(QStringLiteral("assistantMenuSocial")), Qt::LeftButton);
        QTest::mouseClick(side->findChild<QToolButton*>(QStringLiteral("assistantMenuCrm")), Qt::LeftButton);
        QCOMPARE(went, QStringList({QStringLiteral("/socialdash"), QStringLiteral("/ai-crm-dashboard")}));
        shell.showPage({QStringLiteral("/botpost"), QString(), false});
        QCOMPARE(shell.frame()->title(), m_fixture->tr->text(QStringLiteral("ai_assistant.dashboard.title")));
    }

    void logoutLeavesTheModeBeforeSigningOut() {
        m_fixture->signIn();
        UserRepository users(*m_fixture->client, *m_fixture->userStorage);
        AuthenticationBloc bloc(users);
        QTRY_COMPARE(bloc.status(), AuthStatus::Authenticated);
        AiAssistantAccess access(m_fixture->preferences());
        runTask(access.enable());
        bool modeWhenSignedOut = true;
        connect(&bloc, &AuthenticationBloc::stateChanged, this,
                [&] { modeWhenSignedOut = runTask(access.isEnabled()); });
        m_session = {access, &bloc};
        showDashboard(1300);
        QTest::mouseClick(m_page->findChild<QWidget*>(QStringLiteral("assistantSideMenu"))
                              ->findChild<QToolButton*>(QStringLiteral("assistantLogout")),
                          Qt::LeftButton);
        QTRY_COMPARE(bloc.status(), AuthStatus::Unauthenticated);
        QVERIFY(!modeWhenSignedOut);
        bloc.close();
    }

    void aLogoutWhoseScreenIsGoneOnlyLeavesTheMode() {
        m_fixture->signIn();
        UserRepository users(*m_fixture->client, *m_fixture->userStorage);
        AuthenticationBloc bloc(users);
        QTRY_COMPARE(bloc.status(), AuthStatus::Authenticated);
        AiAssistantAccess access(m_fixture->preferences());
        runTask(access.enable());
        auto screen = std::make_unique<QWidget>();
        QCoro::Task<void> leaving = leaveAssistant(screen.get(), {access, &bloc});
        screen.reset();
        runTask(std::move(leaving));
        QVERIFY(!runTask(access.isEnabled()));
        QTest::qWait(50);
        QCOMPARE(bloc.status(), AuthStatus::Authenticated);
        bloc.close();
    }

    void theHomeCardOpensTheDashboard() {
        int opened = 0;
        SocialSalesEntryCard card(*m_fixture->tr, palettes::blue(), QStringLiteral("share"), 124,
                                  [&opened] { ++opened; });
        card.resize(360, 124);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(card.minimumHeight() >= 124);
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("socialSalesEnter")), Qt::LeftButton);
        QCOMPARE(opened, 2);
    }

private:
    void showDashboard(int width) {
        if (!m_session)
            m_session = AssistantSession{AiAssistantAccess(m_fixture->preferences()), nullptr};
        m_page =
            std::make_unique<SocialHubCards>(*m_fixture->tr, *m_session, [this](const QString& key) { m_keys << key; });
        m_page->resize(width, 760);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    void tap(const QString& key) {
        auto* card = m_page->findChild<HubCard*>(QStringLiteral("hubCard_") + key);
        QVERIFY(card && card->isVisible());
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::optional<AssistantSession> m_session;
    std::unique_ptr<SocialHubCards> m_page;
    QStringList m_keys;
};

KAVSAR_TEST_MAIN(TestSocialHub)
#include "test_social_hub.moc"
