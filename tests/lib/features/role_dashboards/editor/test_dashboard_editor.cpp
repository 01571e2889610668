#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/role_dashboards/catalogue/dashboard_page_catalog.h"
#include "features/role_dashboards/editor/color_area.h"
#include "features/role_dashboards/editor/dashboard_editor_model.h"
#include "features/role_dashboards/editor/dashboard_item_dialog.h"
#include "features/role_dashboards/editor/role_dashboard_settings_page.h"
#include "features/role_dashboards/panels/zone_frame.h"
#include "kit/widgets/card_drag.h"
#include "toolkit/json/json.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::role_dashboards;
using namespace kavsar::testing;

namespace {

DashboardPageSource editorTestSource(Tr* tr) {
    DashboardPageSource source;
    source.tr = tr;
    source.hasPage = [](const QString&) { return true; };
    source.build = [](const QString& page, const RouteArguments&) { return std::make_unique<QLabel>(page); };
    return source;
}

DashboardObject editorObject(const char* json) {
    return toolkit::json::parse(std::string_view(json)).as_object();
}

DashboardObjects editorObjects(const char* json) {
    const boost::json::value list = toolkit::json::parse(std::string_view(json));
    return objectElements(&list);
}

std::string editorText(const DashboardObjects& objects) {
    boost::json::array list;
    for (const DashboardObject& object : objects)
        list.push_back(object);
    return toolkit::json::toText(list);
}

const char* const kEditorRoles = R"({"object":[{"id":"r1","name":"Sotuvchi"},{"id":"r2","name":"Agent"}]})";
const char* const kEditorConfig =
    R"({"object":{"items":[{"pageKey":"products"},{"pageKey":"gone","title":"Eski"}],)"
    R"("menu":[{"pageKey":"customers","children":[{"pageKey":"outlays","title":"Chiqim"}]},{"title":"bez kalit"}]}})";

const char* const kEditorCompletedMenu =
    R"([{"pageKey":"gone","title":"gone","icon":null,"color":null,"children":[],"x":1},)"
    R"({"pageKey":"customers","title":"Xaridorlar","icon":"groups_2_outlined","color":null,)"
    R"("children":[{"pageKey":"outlays"},{"pageKey":"a","children":[{"pageKey":"b"}]}]}])";

const char* const kEditorAddedItem =
    R"([{"pageKey":"products","title":"Mahsulotlar","description":"Mahsulotlar ro‘yxati va )"
    "ombor qoldig‘i\",\"icon\":\"inventory_2_outlined\",\"color\":\"#16A34A\"}]";

const char* const kEditorMenuWithChildren =
    R"([{"pageKey":"products","title":"Mahsulotlar","icon":"inventory_2_outlined",)"
    "\"color\":\"#16A34A\",\"children\":[{\"pageKey\":\"outlays\",\"title\":\"Xarajatlar\","
    R"("icon":"payments_outlined","color":null,"children":[]},{"pageKey":"trades",)"
    R"("title":"Savdolar","icon":"receipt_long_outlined","color":null,"children":[]}]}])";

const char* const kEditorSavedBody =
    R"({"items":[{"pageKey":"products","title":"Mahsulotlar","description":"Mahsulotlar ro‘yxati )"
    R"(va ombor qoldig‘i","icon":"inventory_2_outlined"},{"pageKey":"gone","title":"Eski"},)"
    R"({"pageKey":"widget_panel_p9","title":"Kunlik","description":"","icon":"dashboard_customize_rounded",)"
    "\"color\":\"#EA580C\"}],\"menu\":[{\"pageKey\":\"customers\",\"title\":\"Mijozlar\",\"icon\":\"people_outline\","
    R"("color":null,"children":[{"pageKey":"outlays","title":"Chiqim"}]}],"sourceLanguage":"uz"})";

}  // namespace

class TestDashboardEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        m_window.reset();
        m_fixture.reset();
    }

    void storedItemsAreCompletedFromTheCatalogue_data() {
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QByteArray>("completed");
        QTest::newRow("only a key")
            << QByteArray(R"([{"pageKey":"products"}])")
            << QByteArray(R"([{"pageKey":"products","title":"Mahsulotlar","description":)"
                          R"("Mahsulotlar ro‘yxati va ombor qoldig‘i","icon":"inventory_2_outlined"}])");
        QTest::newRow("null and blank texts")
            << QByteArray(
                   "[{\"pageKey\":\"outlays\",\"title\":\" null \",\"description\":\"   "
                   "\",\"icon\":\"x\",\"color\":\"#123456\"}]")
            << QByteArray(
                   "[{\"pageKey\":\"outlays\",\"title\":\"Xarajatlar\",\"description\":\"Xarajatlarni ko‘rish va "
                   "boshqarish\",\"icon\":\"x\",\"color\":\"#123456\"}]");
        QTest::newRow("unknown key kept") << QByteArray(R"([{"pageKey":"gone","title":" "},1,"x"])")
                                          << QByteArray(R"([{"pageKey":"gone","title":" "}])");
    }
    void storedItemsAreCompletedFromTheCatalogue() {
        QFETCH(QByteArray, items);
        QFETCH(QByteArray, completed);
        DashboardEditorModel model = editorTestModel();
        QCOMPARE(QByteArray::fromStdString(editorText(model.normalizeItems(editorObjects(items.constData())))),
                 completed);
    }

    void storedMenuEntriesAreCompletedAndKeyless0nesDropped() {
        DashboardEditorModel model = editorTestModel();
        model.setConfiguration(editorObject(
            "{\"items\":[{\"pageKey\":\"customers\",\"title\":\"Xaridorlar\",\"icon\":\"groups_2_outlined\",\"color\":"
            "\"#00FF00\"}],"
            R"("menu":[{"title":"no key"},{"pageKey":"gone","x":1},)"
            R"({"pageKey":"customers","color":null,"children":[{"pageKey":"outlays"},5,{"pageKey":"a","children":[{"pageKey":"b"}]}]}]})"));
        QCOMPARE(editorText(model.menu()), std::string(kEditorCompletedMenu));
    }

    void dropsFollowTheMenuRules() {
        DashboardEditorModel model = editorTestModel();
        QVERIFY(model.add(QStringLiteral("products")));
        QVERIFY(!model.add(QStringLiteral("products")));
        QVERIFY(!model.add(QStringLiteral("nothing")));
        QCOMPARE(editorText(model.items()), std::string(kEditorAddedItem));

        QVERIFY(model.addMenu(QStringLiteral("products")));
        QVERIFY(!model.addMenu(QStringLiteral("products")));
        QVERIFY(model.addMenu(QStringLiteral("customers")));
        // Its own row, a page already anywhere in the menu, and an unknown page change nothing.
        QVERIFY(!model.addSubmenu(0, QStringLiteral("products")));
        QVERIFY(!model.addSubmenu(0, QStringLiteral("customers")));
        QVERIFY(!model.addSubmenu(0, QStringLiteral("nothing")));
        QVERIFY(model.addSubmenu(0, QStringLiteral("outlays")));
        QVERIFY(model.addSubmenu(0, QStringLiteral("trades")));
        QVERIFY(!model.addMenu(QStringLiteral("outlays")));
        QVERIFY(!model.addSubmenu(1, QStringLiteral("trades")));
        QCOMPARE(editorText({model.menu().at(0)}), std::string(kEditorMenuWithChildren));

        QVERIFY(model.removeSubmenu(0, 0));
        QCOMPARE(objectElements(model.menu().at(0).if_contains("children")).size(), 1);
        QCOMPARE(fieldText(objectElements(model.menu().at(0).if_contains("children")).at(0), "pageKey"),
                 QStringLiteral("trades"));
        QVERIFY(model.remove(QStringLiteral("products")));
        QCOMPARE(model.menu().size(), 2);
        QVERIFY(model.removeMenu(0));
        QVERIFY(!model.menuContains(QStringLiteral("trades")));
    }

    void searchesMatchAsTyped_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("panels");
        QTest::newRow("spaces only") << QStringLiteral("   ")
                                     << QStringList{QStringLiteral("widget_panel_a"), QStringLiteral("widget_panel_b")};
        QTest::newRow("any case") << QStringLiteral("KASSA")
                                  << QStringList{QStringLiteral("widget_panel_a"), QStringLiteral("widget_panel_b")};
        QTest::newRow("leading space") << QStringLiteral(" kassa") << QStringList{QStringLiteral("widget_panel_b")};
        QTest::newRow("description") << QStringLiteral("tungi") << QStringList{QStringLiteral("widget_panel_a")};
        QTest::newRow("none") << QStringLiteral("qqqzzz") << QStringList();
    }
    void searchesMatchAsTyped() {
        QFETCH(QString, query);
        QFETCH(QStringList, panels);
        DashboardEditorModel model = editorTestModel();
        model.appendPanels({editorObject(R"({"id":"a","name":"Kassa","description":"Tungi smena"})"),
                            editorObject(R"({"id":"b","name":"Katta kassa"})")});
        QStringList listed;
        for (int index : model.search(query)) {
            if (model.catalog().at(index).pageKey.startsWith(QLatin1String("widget_panel_")))
                listed.append(model.catalog().at(index).pageKey);
        }
        QCOMPARE(listed, panels);
        QCOMPARE(model.search(QStringLiteral("  ")).size(), model.catalog().size());
    }

    void itemColoursReadAsTheDialogOpensThem_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<uint>("color");
        QTest::newRow("with hash") << QByteArray("{\"color\":\"#1e88e5\"}") << 0xFF1E88E5u;
        QTest::newRow("without hash") << QByteArray(R"({"color":"1E88E5"})") << 0xFF1E88E5u;
        QTest::newRow("spaces") << QByteArray("{\"color\":\"# 1E88E5 \"}") << 0xFF1E88E5u;
        QTest::newRow("own alpha") << QByteArray("{\"color\":\"#801E88E5\"}") << 0x801E88E5u;
        QTest::newRow("not hexadecimal") << QByteArray(R"({"color":"orange"})") << 0xFF000001u;
        QTest::newRow("null") << QByteArray(R"({"color":null})") << 0xFF000001u;
        QTest::newRow("absent") << QByteArray("{}") << 0xFF000001u;
    }
    void itemColoursReadAsTheDialogOpensThem() {
        QFETCH(QByteArray, item);
        QFETCH(uint, color);
        QCOMPARE(uint(editedItemColor(editorObject(item.constData()), 0xFF000001u)), color);
    }

    void anEditRewritesTheItemAndDropsItsTranslations_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QByteArray>("edited");
        QTest::newRow("untouched")
            << QByteArray(
                   "{\"pageKey\":\"products\",\"title\":\"Tovarlar\",\"x\":1,\"color\":\"1e88e5\","
                   "\"translations\":{\"ru\":{}},\"translationSourceLanguage\":\"uz\",\"videoUrl\":\"keep\"}")
            << QStringLiteral("Tovarlar") << QString()
            << QByteArray(
                   "{\"pageKey\":\"products\",\"title\":\"Tovarlar\",\"x\":1,\"color\":\"#1E88E5\","
                   "\"videoUrl\":\"keep\",\"description\":\"Mahsulotlar ro‘yxati va ombor qoldig‘i\","
                   "\"icon\":\"inventory_2_outlined\"}");
        QTest::newRow("emptied title")
            << QByteArray("{\"pageKey\":\"products\",\"title\":\"Tovarlar\"}") << QString() << QString()
            << QByteArray(
                   "{\"pageKey\":\"products\",\"title\":\"Mahsulotlar\",\"description\":\"Mahsulotlar "
                   "ro‘yxati va ombor qoldig‘i\",\"icon\":\"inventory_2_outlined\",\"color\":\"#1E88E5\"}");
        QTest::newRow("video link")
            << QByteArray("{\"pageKey\":\"video_tutorial\"}") << QStringLiteral("Dars")
            << QStringLiteral("https://youtu.be/abc")
            << QByteArray(
                   "{\"pageKey\":\"video_tutorial\",\"title\":\"Dars\",\"description\":\"Rol uchun "
                   "YouTube video darslik\",\"icon\":\"inventory_2_outlined\",\"color\":\"#1E88E5\","
                   "\"videoUrl\":\"https://youtu.be/abc\"}");
    }
    void anEditRewritesTheItemAndDropsItsTranslations() {
        QFETCH(QByteArray, item);
        QFETCH(QString, title);
        QFETCH(QString, video);
        QFETCH(QByteArray, edited);
        DashboardEditorModel model = editorTestModel();
        boost::json::object configuration;
        configuration["items"] = boost::json::array{editorObject(item.constData())};
        model.setConfiguration(configuration);
        DashboardItemEdit edit{title, QStringLiteral("inventory_2_outlined"), 0x331E88E5u, std::nullopt};
        if (!video.isNull())
            edit.videoUrl = video;
        QVERIFY(model.applyItemEdit(0, edit));
        QCOMPARE(QByteArray::fromStdString(toolkit::json::toText(model.items().at(0))), edited);
    }

    void panelsArePagesOfTheCatalogue() {
        DashboardEditorModel model = editorTestModel();
        const int before = model.catalog().size();
        model.appendPanels({editorObject(R"({"id":"widget_panel_5","name":"Kunlik","description":"D"})"),
                            editorObject(R"({"slots":{}})")});
        QCOMPARE(model.catalog().size(), before + 2);
        QCOMPARE(model.catalog().at(before).pageKey, QStringLiteral("widget_panel_widget_panel_5"));
        QCOMPARE(model.catalog().at(before).title, QStringLiteral("Kunlik"));
        QCOMPARE(model.catalog().at(before + 1).pageKey, QStringLiteral("widget_panel_42"));
        QCOMPARE(model.catalog().at(before + 1).title, QStringLiteral("Widgetli panel"));
        QCOMPARE(model.catalog().at(before + 1).color, QRgb(0xFFEA580C));
        QCOMPARE(model.catalog().at(model.search(QStringLiteral("kunlik")).first()).pageKey,
                 QStringLiteral("widget_panel_widget_panel_5"));
    }

    void thePageSavesTheRoleAsLoadedAndEdited() {
        showPage();
        QTRY_VERIFY(body()->isVisible());
        QCOMPARE(m_page->selectedRoleId(), std::optional<QString>(QStringLiteral("r1")));
        auto* roles = m_page->findChild<QComboBox*>(QStringLiteral("roleDashboardRole"));
        QCOMPARE(roles->count(), 2);
        QCOMPARE(roles->itemText(1), QStringLiteral("Agent"));
        // The unknown item keeps a blank cell and the panel from the server is a page.
        QCOMPARE(m_page->findChildren<QWidget*>(QStringLiteral("roleDashboardBlankCard")).size(), 1);
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("catalogueTile_widget_panel_p9")));

        dragTile(QStringLiteral("widget_panel_p9"), m_page->findChild<QWidget*>(QStringLiteral("roleDashboardZone")),
                 QStringLiteral("roleDashboardZone"));
        QTRY_COMPARE(m_page->model().items().size(), 3);
        clickSave();
        QTRY_COMPARE(sentSaves().size(), 1);
        QCOMPARE(sentSaves().at(0).body, QByteArray(kEditorSavedBody));
        QTRY_COMPARE(noticeText(), QStringLiteral("Dashboard saqlandi"));
    }

    void aRefusedSaveSaysSoAndKeepsTheEdits() {
        showPage(403);
        QTRY_VERIFY(body()->isVisible());
        clickSave();
        QTRY_COMPARE(noticeText(), QStringLiteral("Dashboard saqlanmadi: Exception: Dashboard saqlanmadi"));
        QCOMPARE(m_page->model().items().size(), 2);
    }

    void aFailedReadCannotBeSavedOver_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray(R"({"message":"x"})"));
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat yo‘q"})"));
        QTest::newRow("refused without a body") << FakeResponse::empty(401);
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
    }
    void aFailedReadCannotBeSavedOver() {
        QFETCH(FakeResponse, answer);
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        routes(200);
        m_fixture->server.on("GET", QStringLiteral("/api/role/r1/dashboard"), answer);
        openPage();
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("roleDashboardFailure")));
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("roleDashboardFailure"))->isVisible());
        QVERIFY(!body()->isVisible());
        m_fixture->server.on("GET", QStringLiteral("/api/role/r1/dashboard"),
                             FakeResponse::json(200, QByteArray(kEditorConfig)));
        m_page->findChild<QWidget*>(QStringLiteral("roleDashboardFailure"))->findChild<QPushButton*>()->click();
        QTRY_VERIFY(body()->isVisible());
        QCOMPARE(m_page->model().items().size(), 2);
        QCOMPARE(sentSaves().size(), 0);
    }

    // A role without a stored dashboard (404) opens empty and may be saved: there is nothing
    // to save over.
    void aRoleWithoutADashboardOpensEmpty() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        routes(200);
        m_fixture->server.on("GET", QStringLiteral("/api/role/r1/dashboard"),
                             FakeResponse::json(404, QByteArray(R"({"success":false,"message":"Not found"})")));
        openPage();
        QTRY_VERIFY(body()->isVisible());
        QVERIFY(m_page->model().items().isEmpty());
        clickSave();
        QTRY_COMPARE(sentSaves().size(), 1);
    }

    void dropZonesLightUpAndTakePagesIntoTheMenu() {
        showPage();
        QTRY_VERIFY(body()->isVisible());
        auto* menuZone = m_page->findChild<ZoneFrame*>(QStringLiteral("roleDashboardMenuZone"));
        ZoneFrame* customersRow = nullptr;
        QTRY_VERIFY((customersRow = menuRow(QStringLiteral("customers"))));

        // Held over the free part of the menu the zone lights up; let go there it is a new entry.
        QWidget* tile = m_page->findChild<QWidget*>(QStringLiteral("catalogueTile_trades"));
        const QPoint from = tile->mapToGlobal(tile->rect().center());
        const QPoint free = menuZone->mapToGlobal(QPoint(menuZone->width() / 2, menuZone->height() - 4));
        sendMouse(tile, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(tile, QEvent::MouseMove, from + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(tile, QEvent::MouseMove, free, Qt::NoButton, Qt::LeftButton);
        QVERIFY(menuZone->property("held").toBool());
        sendMouse(tile, QEvent::MouseButtonRelease, free, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(m_page->model().menu().size(), 2);
        QVERIFY(!menuZone->property("held").toBool());

        // Onto a row (or one of its children) it becomes a child of that row.
        QTRY_VERIFY((customersRow = menuRow(QStringLiteral("customers"))));
        dragTile(QStringLiteral("products"), customersRow, QStringLiteral("roleDashboardMenuRow"));
        QTRY_COMPARE(objectElements(m_page->model().menu().at(0).if_contains("children")).size(), 2);
        QCOMPARE(fieldText(objectElements(m_page->model().menu().at(0).if_contains("children")).at(1), "title"),
                 QStringLiteral("Mahsulotlar"));
        QTRY_VERIFY((customersRow = menuRow(QStringLiteral("customers"))));
        QCOMPARE(customersRow->findChild<QLabel*>(QStringLiteral("roleDashboardMenuSubtitle"))->text(),
                 QStringLiteral("2 ta submenu"));

        // A tap on a catalogue entry adds it to the dashboard.
        QWidget* outlays = m_page->findChild<QWidget*>(QStringLiteral("catalogueTile_outlays"));
        QTest::mouseClick(outlays, Qt::LeftButton);
        QTRY_COMPARE(m_page->model().items().size(), 3);
    }

    void theItemDialogEditsOnlyWhenConfirmed() {
        showPage();
        QTRY_VERIFY(body()->isVisible());
        const std::string before = toolkit::json::toText(m_page->model().items().at(0));
        // Cancelled after an icon was picked: nothing changes.
        auto* edit = m_page->findChild<QToolButton*>(QStringLiteral("roleDashboardCardEdit"));
        edit->click();
        DashboardItemDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<DashboardItemDialog>(QStringLiteral("dashboardItemDialog"))));
        QCOMPARE(dialog->title(), QStringLiteral("Mahsulotlar ko‘rinishini sozlash"));
        QVERIFY(!dialog->findChild<QLineEdit*>(QStringLiteral("dashboardItemVideoUrl")));
        QTest::mouseClick(dialog->findChild<ZoneFrame*>(QStringLiteral("dashboardItemIconRow")), Qt::LeftButton);
        AppDialog* picker = nullptr;
        QTRY_VERIFY((picker = findShown<AppDialog>(QStringLiteral("dashboardIconPicker"))));
        auto* cell = picker->findChild<ZoneFrame*>(QStringLiteral("iconCell_school_outlined"));
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton);
        QTRY_COMPARE(dialog->iconName(), QStringLiteral("school_outlined"));
        dialog->findChild<QPushButton*>(QStringLiteral("dashboardItemCancel"))->click();
        QTRY_VERIFY(!findShown<DashboardItemDialog>(QStringLiteral("dashboardItemDialog")));
        QCOMPARE(toolkit::json::toText(m_page->model().items().at(0)), before);

        // The colour dialog cancelled after the picker moved keeps the colour shown before.
        edit = m_page->findChild<QToolButton*>(QStringLiteral("roleDashboardCardEdit"));
        edit->click();
        QTRY_VERIFY((dialog = findShown<DashboardItemDialog>(QStringLiteral("dashboardItemDialog"))));
        QCOMPARE(dialog->color(), QRgb(0xFF16A34A));
        QTest::mouseClick(dialog->findChild<ZoneFrame*>(QStringLiteral("dashboardItemColorRow")), Qt::LeftButton);
        AppDialog* colors = nullptr;
        QTRY_VERIFY((colors = findShown<AppDialog>(QStringLiteral("dashboardColorDialog"))));
        auto* area = colors->findChild<ColorArea*>();
        area->setHue(200);
        area->pickAt(QPoint(150, 20));
        QVERIFY(area->color().rgb() != 0xFF16A34A);
        QCOMPARE(colors->findChild<ZoneFrame*>(QStringLiteral("dashboardColorStrip"))->fill(), area->color());
        colors->findChild<QPushButton*>(QStringLiteral("dashboardColorCancel"))->click();
        QTRY_VERIFY(!findShown<AppDialog>(QStringLiteral("dashboardColorDialog")));
        QCOMPARE(dialog->color(), QRgb(0xFF16A34A));

        // Chosen and confirmed: the new title, icon and colour, the translations dropped.
        QTest::mouseClick(dialog->findChild<ZoneFrame*>(QStringLiteral("dashboardItemColorRow")), Qt::LeftButton);
        QTRY_VERIFY((colors = findShown<AppDialog>(QStringLiteral("dashboardColorDialog"))));
        area = colors->findChild<ColorArea*>();
        area->setHue(0);
        area->pickAt(QPoint(299, 0));
        colors->findChild<QPushButton*>(QStringLiteral("dashboardColorChoose"))->click();
        QTRY_COMPARE(dialog->color(), QRgb(0xFFFF0000));
        dialog->findChild<QLineEdit*>(QStringLiteral("dashboardItemTitle"))->setText(QStringLiteral("  Tovarlar  "));
        dialog->findChild<QPushButton*>(QStringLiteral("dashboardItemSave"))->click();
        QTRY_COMPARE(fieldText(m_page->model().items().at(0), "title"), QStringLiteral("Tovarlar"));
        QCOMPARE(fieldText(m_page->model().items().at(0), "color"), QStringLiteral("#FF0000"));
        // The card is drawn anew with the edited title.
        QTRY_COMPARE(shownText(QStringLiteral("roleDashboardCardTitle")), QStringLiteral("Tovarlar"));
    }

    // A catalogue title reads in the interface's language in the box; left as shown, the item keeps
    // the source title, which every reader then sees in their own language.
    void theItemDialogShowsTheCatalogueTitleTranslated() {
        showPage();
        QTRY_VERIFY(body()->isVisible());
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        const QString translated = m_fixture->tr->text(QStringLiteral("Mahsulotlar"));
        QVERIFY(translated != QStringLiteral("Mahsulotlar"));
        m_page->findChild<QToolButton*>(QStringLiteral("roleDashboardCardEdit"))->click();
        DashboardItemDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<DashboardItemDialog>(QStringLiteral("dashboardItemDialog"))));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("dashboardItemTitle"))->text(), translated);
        dialog->findChild<QPushButton*>(QStringLiteral("dashboardItemSave"))->click();
        QTRY_VERIFY(!findShown<DashboardItemDialog>(QStringLiteral("dashboardItemDialog")));
        QCOMPARE(fieldText(m_page->model().items().at(0), "title"), QStringLiteral("Mahsulotlar"));
    }

    void cardsShowTheirTranslationInTheInterfaceLanguage() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        routes(200);
        m_fixture->server.on(
            "GET", QStringLiteral("/api/role/r1/dashboard"),
            FakeResponse::json(200, QByteArray(R"({"object":{"items":[{"pageKey":"products","title":"Tovar",)"
                                               R"("description":"Asl","translations":{"ru":{"title":"Товары",)"
                                               R"("description":""}}},)"
                                               R"({"pageKey":"trade_window","title":"Savdo oynasi",)"
                                               R"("description":"Mahsulotlarni sotish va buyurtma olish"}]}})")));
        m_fixture->tr->setLanguage(QStringLiteral("ru"));
        openPage();
        QTRY_VERIFY(body()->isVisible());
        const auto texts = [this](const QString& name) {
            QStringList shown;
            for (const QLabel* label : m_page->findChildren<QLabel*>(name))
                shown.append(label->text());
            return shown;
        };
        // A stored copy of the catalogue's own texts shows in the language as the catalogue does.
        QCOMPARE(texts(QStringLiteral("roleDashboardCardTitle")),
                 (QStringList{QStringLiteral("Товары"), QStringLiteral("Окно продаж")}));
        const QStringList descriptions = texts(QStringLiteral("roleDashboardCardDescription"));
        QCOMPARE(descriptions.size(), 2);
        QCOMPARE(descriptions.at(0), QStringLiteral("Asl"));
        // Cut into lines to the card's width.
        QVERIFY2(descriptions.at(1).simplified().startsWith(QStringLiteral("Продажа товаров")),
                 qPrintable(descriptions.at(1)));
    }

private:
    DashboardEditorModel editorTestModel() {
        if (!m_fixture)
            m_fixture = std::make_unique<ShellFixture>();
        return DashboardEditorModel(dashboardPageCatalog(*m_fixture->client, m_modelSource), [] { return 42; });
    }
    void routes(int saveStatus) {
        m_fixture->server.on("GET", QStringLiteral("/api/business/biz-1/widget-panels"),
                             FakeResponse::json(200, QByteArray(R"({"object":[{"id":"p9","name":"Kunlik"}]})")));
        m_fixture->server.on("GET", QStringLiteral("/api/role/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray(kEditorRoles)));
        m_fixture->server.on("PUT", QStringLiteral("/api/role/r1/dashboard"),
                             FakeResponse::json(saveStatus, QByteArray("{}")));
    }
    void showPage(int saveStatus = 200) {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        routes(saveStatus);
        m_fixture->server.on("GET", QStringLiteral("/api/role/r1/dashboard"),
                             FakeResponse::json(200, QByteArray(kEditorConfig)));
        openPage();
    }
    void openPage() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1280, 900);
        auto* layout = new QVBoxLayout(m_window.get());
        m_page = new RoleDashboardSettingsPage(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                               editorTestSource(m_fixture->tr.get()), m_window.get());
        layout->addWidget(m_page);
        m_window->show();
    }
    QString shownText(const QString& name) const {
        auto* label = qobject_cast<QLabel*>(shownChild(m_page, name));
        return label ? label->text() : QString();
    }
    QWidget* body() const { return m_page->findChild<QWidget*>(QStringLiteral("roleDashboardBody")); }
    ZoneFrame* menuRow(const QString& pageKey) const {
        for (ZoneFrame* row : m_page->findChildren<ZoneFrame*>(QStringLiteral("roleDashboardMenuRow"))) {
            if (row->property("pageKey").toString() == pageKey && row->isVisible())
                return row;
        }
        return nullptr;
    }
    void dragTile(const QString& pageKey, QWidget* onto, const QString& heldName) {
        QWidget* tile = m_page->findChild<QWidget*>(QStringLiteral("catalogueTile_") + pageKey);
        QVERIFY(tile);
        const QPoint from = tile->mapToGlobal(tile->rect().center());
        const QPoint over = onto->mapToGlobal(QPoint(onto->width() / 2, 6));
        sendMouse(tile, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(tile, QEvent::MouseMove, from + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
        QVERIFY(m_page->drag().holding());
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("dashboardPageChip")));
        sendMouse(tile, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
        QVERIFY2(onto->property("held").toBool(), qPrintable(heldName));
        sendMouse(tile, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    }
    void clickSave() { m_page->findChild<QToolButton*>(QStringLiteral("roleDashboardSave"))->click(); }
    QList<RecordedRequest> sentSaves() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "PUT")
                found.append(request);
        }
        return found;
    }
    QString noticeText() const {
        auto* label = m_window->findChild<QLabel*>(QStringLiteral("roleDashboardNoticeText"));
        return label && label->isVisible() ? label->text() : QString();
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    RoleDashboardSettingsPage* m_page = nullptr;
    DashboardPageSource m_modelSource = editorTestSource(nullptr);
};

KAVSAR_TEST_MAIN(TestDashboardEditor)
#include "test_dashboard_editor.moc"
