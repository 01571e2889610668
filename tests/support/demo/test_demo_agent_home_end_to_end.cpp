// The program against the demo server, driven through its real pages offscreen: the sales agent
// lands on its home with the day's figures the demo worked out from its own records and its pay
// on the salary tab; the warehouse keeper lands on its workspace, opens each section and comes
// back without a raw text or a dead end; the owner opens the staff pages from the management
// menu.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/orders/agent/agent_dashboard_page.h"
#include "features/orders/agent/agent_texts.h"
#include "features/orders/agent/asosiy_section.h"
#include "features/orders/agent/oylik_section.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "features/staff/dismissal/dismissed_staff_page.h"
#include "features/staff/list/staff_screen.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/management/view/menu_category_card.h"
#include "shell/root/app.h"
#include "shell/router/placeholder_page.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

namespace {

template <typename T>
T* agentHomeShown(QWidget& root) {
    for (T* page : root.findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

QStringList agentHomeTexts(const QWidget& root, const char* name) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>(QString::fromLatin1(name))) {
        if (label->isVisibleTo(&root))
            texts << label->text();
    }
    return texts;
}

// Texts that are translation keys shown as they are: "hr_manager.view", "sales_window".
QStringList rawKeysShown(const QWidget& root) {
    static const QRegularExpression key(QStringLiteral("^[a-z][a-z0-9]*([._][a-z0-9]+)+$"));
    QStringList found;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&root) && key.match(label->text()).hasMatch())
            found << label->text();
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&root) && key.match(button->text()).hasMatch())
            found << button->text();
    }
    return found;
}

QWidget* agentHomeMenuRow(const QWidget& root, const QString& rowName, const QString& title) {
    for (QWidget* row : root.findChildren<QWidget*>(rowName)) {
        const auto* label = row->findChild<QLabel*>(QStringLiteral("rowTitle"));
        if (row->isVisible() && label && label->text() == title)
            return row;
    }
    return nullptr;
}

SubMenuPanel* agentHomeOpenPanel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* panel = qobject_cast<SubMenuPanel*>(widget); panel && panel->isVisible())
            return panel;
    }
    return nullptr;
}

}  // namespace

class TestDemoAgentHomeEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void agentSeesTheDaysFiguresAndItsPay() {
        signInAs(QStringLiteral("agent"));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation().startsWith(QStringLiteral("/agent-dashboard")), 10000);
        orders::AgentDashboardPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = agentHomeShown<orders::AgentDashboardPage>(m_program.app())), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        auto* main = page->findChild<orders::AsosiySection*>();
        QTRY_VERIFY_WITH_TIMEOUT(main->permissionsRead(), 10000);

        // What the demo holds of this agent.
        const demo::DemoAccount agent = account(QStringLiteral("agent"));
        qint64 sales = 0;
        double sold = 0.0;
        for (const TradeInfoModel& sale : m_program.server().trades()) {
            if (sale.trade.trader.id == agent.user.id) {
                ++sales;
                sold += sale.trade.totalSum;
            }
        }
        QCOMPARE(agentHomeTexts(*page, "agentGreeting"),
                 QStringList{QStringLiteral("👋 Salom, ") + agent.user.firstName});
        QCOMPARE(agentHomeTexts(*page, "agentTradeCount"), QStringList{QString::number(sales) + QStringLiteral(" ta")});
        QCOMPARE(agentHomeTexts(*page, "agentTotalSum"),
                 QStringList{orders::fixedTwoDecimals(sold) + QStringLiteral(" so'm")});
        // The branch's workflow statuses, each with the agent's orders in it.
        const QStringList statuses = agentHomeTexts(*page, "agentStatusName");
        QVERIFY2(statuses.size() >= 2, qPrintable(statuses.join(u',')));
        QCOMPARE(agentHomeTexts(*page, "agentStatusCount").size(), statuses.size());
        QCOMPARE(rawKeysShown(*page), QStringList());

        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("agentTabSalary")), Qt::LeftButton);
        orders::OylikSection* salary = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((salary = agentHomeShown<orders::OylikSection>(*page)) && !salary->loading(), 10000);
        const QList<orders::SalaryAgreementWidget*> agreements = salary->findChildren<orders::SalaryAgreementWidget*>();
        QCOMPARE(agreements.size(), 2);
        QCOMPARE(agentHomeTexts(*agreements[0], "salaryKindLabel"), QStringList{QStringLiteral("Oylik")});
        QCOMPARE(agentHomeTexts(*agreements[0], "salaryPrice"), QStringList{QStringLiteral("3000000.0 so'm")});
        QCOMPARE(agentHomeTexts(*agreements[1], "salaryKindLabel"), QStringList{QStringLiteral("Bonus")});
        QCOMPARE(agentHomeTexts(*agreements[1], "salaryPrice"), QStringList{QStringLiteral("2.0%")});
        const QStringList rows = agentHomeTexts(*salary, "salaryRowValue");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1], QStringLiteral("1000000.0 so'm"));
        const QStringList payDate = agentHomeTexts(*salary, "endDateValue");
        QCOMPARE(payDate.size(), 1);
        QVERIFY2(
            payDate.first().startsWith(QStringLiteral("10.")) && payDate.first().endsWith(QStringLiteral("kun qoldi)")),
            qPrintable(payDate.first()));
        QCOMPARE(rawKeysShown(*salary), QStringList());

        // The rules of the position open over the home and give way back to it.
        QTest::mouseClick(salary->findChild<QAbstractButton*>(QStringLiteral("oylikRulesButton")), Qt::LeftButton);
        QTRY_VERIFY(page->rulesPage() && page->rulesPage()->isVisible());
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("agentRulesBack")), Qt::LeftButton);
        QTRY_VERIFY(!page->rulesPage() && salary->isVisible());

        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("agentTabMain")), Qt::LeftButton);
        QTRY_VERIFY(main->isVisible());
    }

    void warehouseKeeperOpensEachSectionAndComesBack() {
        signInAs(QStringLiteral("warehouse"));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation().startsWith(QStringLiteral("/warehouse-dashboard")), 10000);
        purchases::RoravuzuDashboardScreen* workspace = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((workspace = agentHomeShown<purchases::RoravuzuDashboardScreen>(m_program.app())),
                                 10000);
        QTRY_VERIFY(workspace->menuShown());
        QCOMPARE(rawKeysShown(*workspace), QStringList());
        for (int section = 0; section < purchases::RoravuzuDashboardScreen::kSectionCount; ++section) {
            QWidget* card = nullptr;
            QTRY_VERIFY((card = workspace->findChild<QWidget*>(QStringLiteral("warehouseCard%1").arg(section))) &&
                        card->isVisible());
            QTest::mouseClick(card, Qt::LeftButton);
            QTRY_VERIFY(!workspace->menuShown());
            QCOMPARE(workspace->tabTitle(workspace->selected()), workspace->sectionTitle(section));
            QWidget* shown = workspace->tabPage(workspace->selected());
            QVERIFY(shown);
            QTRY_VERIFY(shown->isVisible());
            // Let the section read what it shows before its texts are looked at.
            QTest::qWait(300);
            QVERIFY2(!agentHomeShown<PlaceholderPage>(*shown), qPrintable(workspace->sectionTitle(section)));
            QCOMPARE(rawKeysShown(*workspace), QStringList());
            QTest::mouseClick(workspace->findChild<QToolButton*>(QStringLiteral("roleHomeButton")), Qt::LeftButton);
            QTRY_VERIFY(workspace->menuShown());
        }
        QCOMPARE(workspace->tabCount(), purchases::RoravuzuDashboardScreen::kSectionCount);
    }

    void managementMenuOpensTheStaffPages() {
        signInAs(QStringLiteral("owner"));
        const Tr& tr = m_program.app().tr();
        for (const auto& [entry, route] :
             {std::pair{"Amaldagi hodimlar", "/staff-list"}, std::pair{"Ishdan bo'shaganlar", "/dismissed-staff"}}) {
            router().go(QStringLiteral("/managment-home"));
            QWidget* hr = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((hr = agentHomeMenuRow(m_program.app(), QStringLiteral("menuCardRow"),
                                                            tr.text(QStringLiteral("Hr bo'limi")))),
                                     10000);
            QTest::mouseClick(hr, Qt::LeftButton, {}, QPoint(5, hr->height() / 2));
            SubMenuPanel* panel = nullptr;
            QTRY_VERIFY((panel = agentHomeOpenPanel()));
            QWidget* staffGroup =
                agentHomeMenuRow(*panel, QStringLiteral("subMenuRow"), tr.text(QStringLiteral("Kadrlar bo'limi")));
            QVERIFY(staffGroup);
            QTest::mouseClick(staffGroup, Qt::LeftButton, {}, QPoint(5, staffGroup->height() / 2));
            QWidget* row = nullptr;
            QTRY_VERIFY((panel = agentHomeOpenPanel()) && (row = agentHomeMenuRow(*panel, QStringLiteral("subMenuRow"),
                                                                                  tr.text(QString::fromUtf8(entry)))));
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, row->height() / 2));
            QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QString::fromUtf8(route), 10000);
            if (route == std::string_view("/staff-list"))
                QTRY_VERIFY_WITH_TIMEOUT(agentHomeShown<staff::StaffScreen>(m_program.app()), 10000);
            else
                QTRY_VERIFY_WITH_TIMEOUT(agentHomeShown<staff::DismissedStaffPage>(m_program.app()), 10000);
            QVERIFY(!agentHomeShown<PlaceholderPage>(m_program.app()));
            // Back goes to the menu the page was opened from.
            QVERIFY(router().pop());
            QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/managment-home"), 10000);
        }
    }

private:
    toolkit::router::Router& router() { return m_program.router(); }

    demo::DemoAccount account(const QString& login) {
        for (const demo::DemoAccount& known : m_program.server().catalogue().accounts) {
            if (known.login == login)
                return known;
        }
        return {};
    }

    void signInAs(const QString& login) {
        if (router().currentLocation() != u"/login") {
            m_program.app().authenticationBloc().add(LoggedOut{});
            QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
        }
        QVERIFY(m_program.signIn(login, login + QStringLiteral("123")));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation() != u"/login", 10000);
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoAgentHomeEndToEnd)
#include "test_demo_agent_home_end_to_end.moc"
