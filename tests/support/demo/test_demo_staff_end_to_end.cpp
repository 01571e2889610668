// The program against the demo server, driven through its real pages offscreen: the owner
// makes a role with a few permissions and an employee with that role, the new employee signs
// in and sees only the menus those permissions open, and the warehouse keeper goes through
// the sections of the homes and back.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "features/staff/form/add_staff_screen.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/home/roravuzu_screen.h"
#include "features/staff/list/staff_screen.h"
#include "features/staff/roles/add_role_page.h"
#include "features/staff/roles/role_screen.h"
#include "features/staff/widgets/hr_form_fields.h"
#include "kit/widgets/custom_dropdown.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/home/home_screen.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/menus/service/menu_service.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

namespace {

const QString kNewRoleName = QStringLiteral("Mijozlar bilan ishlovchi");
const QStringList kNewRoleCodes{QStringLiteral("VIEW_CUSTOMER"), QStringLiteral("ADD_CUSTOMER")};

template <typename T>
T* shownPage(App& app) {
    for (T* page : app.findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

}  // namespace

class TestDemoStaffEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerMakesARoleAndAnEmployeeWhoSeesOnlyItsMenus() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        QStringList ownerMenus;
        QTRY_VERIFY_WITH_TIMEOUT(!(ownerMenus = homeMenuTitles()).isEmpty(), 10000);

        router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownPage<staff::HrManagerHome>(m_program.app())) && !home->loading(), 10000);
        QVERIFY(home->businessId().has_value());

        // The role: a name and two switches.
        clickTile(*home, m_program.app().tr().text(QStringLiteral("hr_manager.roles")));
        staff::RoleScreen* roles = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((roles = shownPage<staff::RoleScreen>(m_program.app())) && !roles->loading(), 10000);
        QVERIFY(!roles->roles().isEmpty());
        QTest::mouseClick(roles->findChild<QPushButton*>(QStringLiteral("addRoleButton")), Qt::LeftButton);
        staff::AddRolePage* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownPage<staff::AddRolePage>(m_program.app())) && !editor->loading(),
                                 10000);
        QTest::keyClicks(editor->findChild<staff::CustomTextField*>(QStringLiteral("roleNameField"))->field(),
                         kNewRoleName);
        for (const QString& code : kNewRoleCodes) {
            QAbstractButton* toggle = editor->switchOf(code);
            QVERIFY2(toggle, qPrintable(code));
            toggle->click();
        }
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveRoleButton")), Qt::LeftButton);

        // After the save the editor gives way to the staff list.
        staff::StaffScreen* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = shownPage<staff::StaffScreen>(m_program.app())) && !list->loading(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!list->entries().isEmpty(), 10000);
        const qsizetype before = list->entries().size();

        // The employee with that role, in the first branch.
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("addStaffButton")), Qt::LeftButton);
        staff::AddStaffScreen* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shownPage<staff::AddStaffScreen>(m_program.app())) && !form->busy(), 10000);
        const auto type = [form](const char* name, const QString& text) {
            QTest::keyClicks(form->findChild<staff::CustomTextField*>(QString::fromLatin1(name))->field(), text);
        };
        type("staffFirstName", QStringLiteral("Dilnoza"));
        type("staffLastName", QStringLiteral("Karimova"));
        type("staffUsername", QStringLiteral("dilnoza"));
        type("staffPassword", QStringLiteral("dilnoza123"));
        QTRY_VERIFY(form->usernameAvailable());
        auto* role = form->findChild<CustomDropdownBase*>(QStringLiteral("staffRoleChoice"));
        QVERIFY(role);
        const int index = role->comboBox()->findText(kNewRoleName);
        QVERIFY(index >= 0);
        testing::activateIndex(role->comboBox(), index);
        for (staff::CustomCheckboxTile* tile : form->findChildren<staff::CustomCheckboxTile*>()) {
            if (tile->property("branchId").toString() == m_program.server().catalogue().branches.first().id)
                tile->checkBox()->click();
        }
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("submitStaffButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(list->entries().size(), before + 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 10000);

        // The new employee signs in and sees what the role opens, less than the owner.
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
        QVERIFY(m_program.signIn(QStringLiteral("dilnoza"), QStringLiteral("dilnoza123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        const Tr& tr = m_program.app().tr();
        const QStringList expected = titlesOf(translateMenuTitles(MenuServices::buildMenuCategories(kNewRoleCodes),
                                                                  [&tr](const QString& key) { return tr.text(key); }));
        QVERIFY(!expected.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(homeMenuTitles(), expected, 10000);
        QVERIFY(ownerMenus.size() > expected.size());
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
    }

    void warehouseKeeperGoesThroughTheSectionsAndBack() {
        QVERIFY(m_program.signIn(QStringLiteral("warehouse"), QStringLiteral("warehouse123")));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation().startsWith(QStringLiteral("/warehouse-dashboard")), 10000);
        purchases::RoravuzuDashboardScreen* workspace = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((workspace = shownPage<purchases::RoravuzuDashboardScreen>(m_program.app())), 10000);
        for (int section = 0; section < purchases::RoravuzuDashboardScreen::kSectionCount; ++section) {
            QWidget* card = nullptr;
            QTRY_VERIFY((card = workspace->findChild<QWidget*>(QStringLiteral("warehouseCard%1").arg(section))) &&
                        card->isVisible());
            QTest::mouseClick(card, Qt::LeftButton);
            QTRY_VERIFY(!workspace->menuShown());
            QCOMPARE(workspace->tabTitle(workspace->selected()), workspace->sectionTitle(section));
            QTest::mouseClick(workspace->findChild<QToolButton*>(QStringLiteral("roleHomeButton")), Qt::LeftButton);
            QTRY_VERIFY(workspace->menuShown());
        }

        // The warehouse keeper's home with the bottom bar keeps each page as it was left.
        router().go(QStringLiteral("/warehouse"));
        staff::RoravuzuScreen* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownPage<staff::RoravuzuScreen>(m_program.app())), 10000);
        QList<QWidget*> pages;
        for (int item = 0; item < 3; ++item)
            pages << home->page(item);
        for (int item : {1, 2, 0, 1}) {
            QTest::mouseClick(home->findChild<QToolButton*>(QStringLiteral("warehouseNav%1").arg(item)),
                              Qt::LeftButton);
            QCOMPARE(home->selectedIndex(), item);
            QTRY_VERIFY(home->page(item)->isVisible());
            QCOMPARE(home->page(item), pages[item]);
        }
        router().go(QStringLiteral("/warehouse-dashboard"));
        QTRY_VERIFY_WITH_TIMEOUT(shownPage<purchases::RoravuzuDashboardScreen>(m_program.app()), 10000);
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
    }

private:
    toolkit::router::Router& router() { return m_program.router(); }

    static QStringList titlesOf(const QList<MenuCategory>& menu) {
        QStringList titles;
        for (const MenuCategory& entry : menu)
            titles << entry.title;
        return titles;
    }

    // The titles of the home's menu as drawn.
    QStringList homeMenuTitles() {
        HomeScreen* home = shownPage<HomeScreen>(m_program.app());
        return home ? titlesOf(home->menuEntries()) : QStringList();
    }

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

KAVSAR_TEST_MAIN(TestDemoStaffEndToEnd)
#include "test_demo_staff_end_to_end.moc"
