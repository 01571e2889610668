// The program against the demo server through its real pages: the owner opens the settings
// hub, rearranges a widget panel's cards and a role dashboard's items by dragging them, saves
// both, signs out and in again and finds them as saved.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/role_dashboards/editor/role_dashboard_settings_page.h"
#include "features/role_dashboards/panels/widget_panel.h"
#include "features/role_dashboards/panels/widget_panel_builder_page.h"
#include "features/role_dashboards/panels/zone_frame.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::role_dashboards;
using namespace kavsar::testing;

namespace {

// The demo panel's slots once its sales card has moved from the first small slot to the full row.
const char* const kRearrangedSlots = R"({"super_small_2":"warehouse_sale_value","medium_1":"products_top_selling",)"
                                     R"("medium_2":"expense_categories","full_1":"sales_summary"})";

}  // namespace

class TestDemoDashboardEditorEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerRearrangesPanelAndDashboardAndFindsThemAgain() {
        signIn();
        WidgetPanelBuilderPage* builder = openBuilder();
        QVERIFY(builder);
        ZoneFrame* saved = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((saved = findShown<ZoneFrame>(QStringLiteral("widgetPanelSavedTile"))), 10000);
        QTest::mouseClick(saved, Qt::LeftButton);
        QCOMPARE(builder->currentId(), std::optional<QString>(QStringLiteral("widget_panel_1735700000000")));
        // The sales card leaves the first small slot and is dropped across the full row.
        auto* first = builder->findChild<ZoneFrame*>(QStringLiteral("widgetSlot_super_small_1"));
        QCOMPARE(first->property("look").toString(), QStringLiteral("filled"));
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(first->property("look").toString(), QStringLiteral("empty"));
        drag(builder->findChild<QWidget*>(QStringLiteral("widgetTile_sales_summary")),
             builder->findChild<QWidget*>(QStringLiteral("widgetSlot_full_1")));
        QTRY_COMPARE(builder->findChild<ZoneFrame*>(QStringLiteral("widgetSlot_full_1"))->property("look").toString(),
                     QStringLiteral("filled"));
        QTest::mouseClick(builder->findChild<QPushButton*>(QStringLiteral("widgetPanelSaveButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(storedSlots(), std::string(kRearrangedSlots), 10000);

        // The role dashboard: a page onto the cards, another onto the menu, the panel under it.
        QTest::mouseClick(findShown<QToolButton>(QStringLiteral("settingsBack")), Qt::LeftButton);
        RoleDashboardSettingsPage* editor = openEditor();
        QVERIFY(editor);
        const QString role = editor->selectedRoleId().value_or(QString());
        QVERIFY(!role.isEmpty());
        drag(catalogueTile(editor, QStringLiteral("products")),
             editor->findChild<QWidget*>(QStringLiteral("roleDashboardZone")));
        QTRY_VERIFY(hasItem(*editor, QStringLiteral("products")));
        drag(catalogueTile(editor, QStringLiteral("trades")),
             editor->findChild<QWidget*>(QStringLiteral("roleDashboardMenuZone")));
        QTRY_VERIFY(menuRow(editor, QStringLiteral("trades")));
        const QString panelKey = QStringLiteral("widget_panel_widget_panel_1735700000000");
        ZoneFrame* tradesRow = nullptr;
        QTRY_VERIFY((tradesRow = menuRow(editor, QStringLiteral("trades"))));
        drag(catalogueTile(editor, panelKey), tradesRow);
        QTRY_COMPARE(objectElements(editor->model().menu().last().if_contains("children")).size(), 1);
        QTest::mouseClick(editor->findChild<QToolButton*>(QStringLiteral("roleDashboardSave")), Qt::LeftButton);
        QLabel* notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = findShown<QLabel>(QStringLiteral("roleDashboardNoticeText"))), 10000);
        QCOMPARE(notice->text(), QStringLiteral("Dashboard saqlandi"));
        const qsizetype items = editor->model().items().size();

        // Signed in again, both read back as they were saved.
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/login"), 10000);
        signIn();
        editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->selectedRoleId(), std::optional<QString>(role));
        QCOMPARE(editor->model().items().size(), items);
        QVERIFY(hasItem(*editor, QStringLiteral("products")));
        ZoneFrame* trades = nullptr;
        QTRY_VERIFY((trades = menuRow(editor, QStringLiteral("trades"))));
        QVERIFY(trades->findChild<QWidget*>(QStringLiteral("roleDashboardSubmenuRow")));
        QTest::mouseClick(findShown<QToolButton>(QStringLiteral("settingsBack")), Qt::LeftButton);
        builder = openBuilder();
        QVERIFY(builder);
        QTRY_VERIFY_WITH_TIMEOUT((saved = findShown<ZoneFrame>(QStringLiteral("widgetPanelSavedTile"))), 10000);
        QTest::mouseClick(saved, Qt::LeftButton);
        QCOMPARE(builder->findChild<ZoneFrame*>(QStringLiteral("widgetSlot_full_1"))->property("look").toString(),
                 QStringLiteral("filled"));
        QCOMPARE(
            builder->findChild<ZoneFrame*>(QStringLiteral("widgetSlot_super_small_1"))->property("look").toString(),
            QStringLiteral("empty"));
    }

private:
    void signIn() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }
    QWidget* openHubCard(int number) {
        if (m_program.router().currentLocation() != u"/settings")
            m_program.router().go(QStringLiteral("/settings"));
        QWidget* card = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (card = findShown<QWidget>(QStringLiteral("settingsHubCard_%1").arg(number))); }, 10000))
            return nullptr;
        QTest::mouseClick(card, Qt::LeftButton);
        return card;
    }
    WidgetPanelBuilderPage* openBuilder() {
        if (!openHubCard(7))
            return nullptr;
        WidgetPanelBuilderPage* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                page = findShown<WidgetPanelBuilderPage>(QStringLiteral("widgetPanelBuilderPage"));
                return page && page->findChild<QWidget*>(QStringLiteral("widgetPanelBuilderBody"))->isVisible();
            },
            10000);
        return shown ? page : nullptr;
    }
    RoleDashboardSettingsPage* openEditor() {
        if (!openHubCard(3))
            return nullptr;
        RoleDashboardSettingsPage* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                page = findShown<RoleDashboardSettingsPage>(QStringLiteral("roleDashboardSettingsPage"));
                return page && page->findChild<QWidget*>(QStringLiteral("roleDashboardBody"))->isVisible();
            },
            10000);
        return shown ? page : nullptr;
    }
    static QWidget* catalogueTile(RoleDashboardSettingsPage* editor, const QString& pageKey) {
        return editor->findChild<QWidget*>(QStringLiteral("catalogueTile_") + pageKey);
    }
    static ZoneFrame* menuRow(RoleDashboardSettingsPage* editor, const QString& pageKey) {
        for (ZoneFrame* row : editor->findChildren<ZoneFrame*>(QStringLiteral("roleDashboardMenuRow"))) {
            if (row->isVisible() && row->property("pageKey").toString() == pageKey)
                return row;
        }
        return nullptr;
    }
    static bool hasItem(const RoleDashboardSettingsPage& editor, const QString& pageKey) {
        for (const DashboardObject& item : editor.model().items()) {
            if (fieldText(item, "pageKey") == pageKey)
                return true;
        }
        return false;
    }
    // Pressed on `from`, moved over `onto` and let go there, as a hand drags it.
    void drag(QWidget* from, QWidget* onto) {
        QVERIFY(from && onto);
        from->window()->activateWindow();
        const QPoint start = from->mapToGlobal(from->rect().center());
        const QPoint over = onto->mapToGlobal(QPoint(onto->width() / 2, qMin(12, onto->height() / 2)));
        sendMouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(from, QEvent::MouseMove, start + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(from, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
        sendMouse(from, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    }
    std::string storedSlots() {
        const boost::json::array panels = m_program.server().widgetPanels(m_program.server().catalogue().businessId);
        if (panels.empty() || !panels.at(0).is_object())
            return {};
        const boost::json::value* stored = panels.at(0).as_object().if_contains("slots");
        return stored ? toolkit::json::toText(*stored) : std::string();
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoDashboardEditorEndToEnd)
#include "test_demo_dashboard_editor_end_to_end.moc"
