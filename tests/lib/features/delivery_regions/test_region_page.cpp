#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/http/fake_address_search.h"
#include "support/main/test_main.h"

#include "features/delivery_regions/models/boundary_text.h"
#include "features/delivery_regions/models/region.h"
#include "features/delivery_regions/view/region_page.h"
#include "features/delivery_regions/view/sub_region_page.h"
#include "features/delivery_regions/view/sub_region_view_page.h"
#include "kit/map/map_view.h"
#include "kit/style/app_icons.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::delivery_regions;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const char* const kRegionsPath = "/api/regions/dto/with-subregions/biz-1";

boost::json::value regionsAnswer() {
    return boost::json::parse(R"json([
        {"id": "r1", "name": "Markaz", "branchId": "b-1",
         "subRegions": [{"id": "s1", "name": "Chilonzor", "boundary": null}]},
        {"id": "r2", "name": "Shimol", "subRegions": []},
        {"id": "r1", "name": "Markaz yangi", "branchId": "b-1",
         "subRegions": [{"id": "s1", "name": "Chilonzor", "boundary": "POLYGON ((69.2 41.3, 69.25 41.31, 69.27 41.28, 69.2 41.3))"},
                        {"id": "s2", "name": "Olmazor", "boundary": null}]}
    ])json");
}

}  // namespace

class TestRegionPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QString::fromLatin1(kRegionsPath), FakeResponse::json(200, regionsAnswer()));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 760);
        m_window->show();
    }
    void cleanup() {
        m_page.reset();
        m_window.reset();
        m_fixture.reset();
    }

    void loadsOneRowPerIdInFirstPlaceWithTheLastContent() {
        RegionPage& page = openPage();
        const QList<Region> regions = page.regions();
        QCOMPARE(regions.size(), 2);
        QCOMPARE(regions[0].id, QStringLiteral("r1"));
        QCOMPARE(regions[0].name, QStringLiteral("Markaz yangi"));
        QCOMPARE(regions[0].subRegions.size(), 2);
        QCOMPARE(regions[1].name, QStringLiteral("Shimol"));
        const RecordedRequest load = sent("GET", kRegionsPath).first();
        QCOMPARE(load.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(page.findChildren<QFrame*>(QStringLiteral("regionRow")).size(), 2);
    }

    void withoutATokenNothingIsSent() {
        m_fixture->signOut();
        openPage(false);
        QTRY_COMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("error.token_missing")));
        QCOMPARE(sent("GET", kRegionsPath).size(), 0);
    }

    void addingCountsOnly201() {
        RegionPage& page = openPage();
        m_fixture->server.on("POST", QStringLiteral("/api/regions/regions"), FakeResponse::json(200, QByteArray("{}")));
        clickIn(page, "addRegionButton");
        // A name of blanks only is sent as typed.
        answerName(QStringLiteral("  "));
        QTRY_COMPARE(sent("POST", "/api/regions/regions").size(), 1);
        QCOMPARE(bodyOf(sent("POST", "/api/regions/regions").first()),
                 QByteArray(R"json({"name":"  ","businessId":"biz-1"})json"));
        // Refused: the form stays with the typed name and says so.
        QDialog* dialog = testing::findShown<QDialog>(QStringLiteral("regionNameDialog"));
        QVERIFY(dialog);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("regionNameSave"));
        QTRY_VERIFY(save->isEnabled());
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("formError"))
                    ->text()
                    .startsWith(m_fixture->tr->text(QStringLiteral("region.add_failed"))));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("regionNameField"))->text(), QStringLiteral("  "));
        QCOMPARE(sent("GET", kRegionsPath).size(), 1);

        m_fixture->server.on("POST", QStringLiteral("/api/regions/regions"), FakeResponse::json(201, QByteArray("{}")));
        dialog->findChild<QLineEdit*>(QStringLiteral("regionNameField"))->setText(QStringLiteral("Janub"));
        save->click();
        QTRY_COMPARE(sent("GET", kRegionsPath).size(), 2);
        QVERIFY(!testing::findShown<QDialog>(QStringLiteral("regionNameDialog")));
        QCOMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("region.added")));
    }

    void anEmptyNameOrCancelSendsNothing() {
        RegionPage& page = openPage();
        clickIn(page, "addRegionButton");
        answerName(QString());
        clickIn(page, "addRegionButton");
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = testing::findShown<QDialog>(QStringLiteral("regionNameDialog"))));
        dialog->findChild<QLineEdit*>(QStringLiteral("regionNameField"))->setText(QStringLiteral("Janub"));
        dialog->findChild<QPushButton*>(QStringLiteral("regionNameCancel"))->click();
        QTest::qWait(100);
        QCOMPARE(sent("POST", "/api/regions/regions").size(), 0);
    }

    void renamingSendsTheRegionsBranch_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("with a branch") << 0 << "/api/regions/regions/r1"
                                       << QByteArray(
                                              R"json({"name":"Markaz 2","businessId":"biz-1","branchId":"b-1"})json");
        QTest::newRow("without one") << 1 << "/api/regions/regions/r2"
                                     << QByteArray(
                                            R"json({"name":"Markaz 2","businessId":"biz-1","branchId":null})json");
    }
    void renamingSendsTheRegionsBranch() {
        QFETCH(int, row);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        RegionPage& page = openPage();
        m_fixture->server.on("PUT", path, FakeResponse::json(200, QByteArray("{}")));
        regionRow(page, row)->findChild<QPushButton*>(QStringLiteral("regionEdit"))->click();
        answerName(QStringLiteral("Markaz 2"));
        QTRY_COMPARE(sent("PUT", path).size(), 1);
        QCOMPARE(bodyOf(sent("PUT", path).first()), body);
        QCOMPARE(sent("PUT", path).first().header("Authorization"), QByteArray("Bearer tok-1"));
        QTRY_COMPARE(sent("GET", kRegionsPath).size(), 2);
    }

    void refusedChangesShowTheirNoticeAndDoNotReload_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("failure");
        // How the notice ends: after the change's own phrase, the status (also of a success
        // that is not the change's), the server's words or a plain word.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("delete 401") << QByteArray("DELETE") << "/api/regions/r1" << 401 << "regionDelete"
                                    << "region.delete_failed"
                                    << ": 401" << QByteArray("{}") << QByteArray("application/json");
        QTest::newRow("delete 404") << QByteArray("DELETE") << "/api/regions/r1" << 404 << "regionDelete"
                                    << "region.delete_failed"
                                    << ": 404" << QByteArray("{}") << QByteArray("application/json");
        QTest::newRow("delete 204") << QByteArray("DELETE") << "/api/regions/r1" << 204 << "regionDelete"
                                    << "region.delete_failed"
                                    << ": 204" << QByteArray("{}") << QByteArray("application/json");
        QTest::newRow("sub-region delete 500")
            << QByteArray("DELETE") << "/api/sub-regions/s1" << 500 << "subRegionDelete"
            << "region.subregion_delete_failed"
            << ": 500" << QByteArray("{}") << QByteArray("application/json");
        // Never the body: a stack trace is told by the status, a proxy's page is no change.
        QTest::newRow("delete 403 with a stack trace")
            << QByteArray("DELETE") << "/api/regions/r1" << 403 << "regionDelete"
            << "region.delete_failed"
            << ": 403"
            << QByteArray(R"j({"error":"Forbidden","trace":"java.lang.SecurityException\n\tat x(X.java:1)"})j")
            << QByteArray("application/json");
        QTest::newRow("delete answered by a proxy's page")
            << QByteArray("DELETE") << "/api/regions/r1" << 200 << "regionDelete"
            << "region.delete_failed"
            << ": Server bilan aloqa yo‘q" << QByteArray("<html><body>502 Bad Gateway</body></html>")
            << QByteArray("text/html");
    }
    void refusedChangesShowTheirNoticeAndDoNotReload() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, button);
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        RegionPage& page = openPage();
        m_fixture->server.on(method, path, FakeResponse::text(status, body, contentType));
        regionRow(page, 0)->findChild<QToolButton*>(QStringLiteral("regionExpand"))->click();
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("subRegionRow")));
        page.findChild<QPushButton*>(button)->click();
        confirm(true);
        QTRY_COMPARE(sent(method, path).size(), 1);
        QTRY_COMPARE(noticeText(), m_fixture->tr->text(failure) + reason);
        QCOMPARE(sent("GET", kRegionsPath).size(), 1);
    }

    void deletingAsksFirst() {
        RegionPage& page = openPage();
        m_fixture->server.on("DELETE", QStringLiteral("/api/regions/r2"), FakeResponse::json(200, QByteArray("{}")));
        regionRow(page, 1)->findChild<QPushButton*>(QStringLiteral("regionDelete"))->click();
        confirm(false);
        QTest::qWait(100);
        QCOMPARE(sent("DELETE", "/api/regions/r2").size(), 0);
        regionRow(page, 1)->findChild<QPushButton*>(QStringLiteral("regionDelete"))->click();
        confirm(true);
        QTRY_COMPARE(sent("GET", kRegionsPath).size(), 2);
        QCOMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("region.deleted")));
    }

    void editorSavesTheTappedOutlineAsText() {
        m_fixture->server.on("POST", QStringLiteral("/api/sub-regions/region/r1"),
                             FakeResponse::json(201, QByteArray("{}")));
        SubRegionPage& editor = openEditor();
        for (const GeoPoint point : {GeoPoint{41.3, 69.2}, GeoPoint{41.31, 69.25}, GeoPoint{41.28, 69.27}})
            editor.addPoint(point);
        QCOMPARE(editor.map().markers().size(), 3);
        QCOMPARE(editor.map().polygons().size(), 1);
        QCOMPARE(editor.map().polygons().first().id, QStringLiteral("polygon"));
        editor.findChild<QLineEdit*>(QStringLiteral("subRegionSearchField"))->setText(QStringLiteral("Yakkasaroy"));
        editor.findChild<QPushButton*>(QStringLiteral("saveSubRegionButton"))->click();
        QTRY_COMPARE(sent("POST", "/api/sub-regions/region/r1").size(), 1);
        const RecordedRequest save = sent("POST", "/api/sub-regions/region/r1").first();
        QCOMPARE(
            bodyOf(save),
            QByteArray(
                R"json({"name":"Yakkasaroy","boundary":"POLYGON ((69.2 41.3, 69.25 41.31, 69.27 41.28, 69.2 41.3))"})json"));
        QCOMPARE(save.header("Authorization"), QByteArray("Bearer tok-1"));
        // Closed as saved: the list is loaded again, and the notice is the page's.
        QTRY_VERIFY(!m_editor);
        QTRY_COMPARE(sent("GET", kRegionsPath).size(), 2);
        QCOMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("region.subregion_saved")));
    }

    void tapsOnTheMapBecomeCorners() {
        SubRegionPage& editor = openEditor();
        MapView& map = editor.map();
        const QList<QPoint> taps{{200, 200}, {320, 210}, {260, 320}};
        for (const QPoint tap : taps)
            QTest::mouseClick(&map, Qt::LeftButton, {}, tap);
        QCOMPARE(editor.points().size(), 3);
        for (qsizetype i = 0; i < taps.size(); ++i)
            QVERIFY((map.positionOf(editor.points()[i]) - QPointF(taps[i])).manhattanLength() < 1);
        QVERIFY(!map.marker());  // the single marker of the pickers stays off
        editor.findChild<QPushButton*>(QStringLiteral("clearPolygonButton"))->click();
        QVERIFY(editor.points().isEmpty());
        QVERIFY(map.markers().isEmpty());
        QVERIFY(map.polygons().isEmpty());
    }

    void editorRefusesWhatIsNoSubRegion_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("points");
        QTest::newRow("two points") << "Yakkasaroy" << 2;
        QTest::newRow("no name") << "" << 3;
    }
    void editorRefusesWhatIsNoSubRegion() {
        QFETCH(QString, name);
        QFETCH(int, points);
        SubRegionPage& editor = openEditor();
        for (int i = 0; i < points; ++i)
            editor.addPoint({41.3 + i * 0.01, 69.2 + (i % 2) * 0.01});
        editor.findChild<QLineEdit*>(QStringLiteral("subRegionSearchField"))->setText(name);
        editor.findChild<QPushButton*>(QStringLiteral("saveSubRegionButton"))->click();
        QTRY_COMPARE(noticeText(&editor), m_fixture->tr->text(QStringLiteral("region.subregion_fill_warning")));
        QTest::qWait(50);
        QCOMPARE(sent("POST", "/api/sub-regions/region/r1").size(), 0);
    }

    void aFailedSaveKeepsTheOutline_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");
        QTest::newRow("202") << 202 << "region.subregion_save_failed";
        QTest::newRow("400") << 400 << "region.subregion_save_error";
        QTest::newRow("500") << 500 << "region.subregion_save_error";
    }
    void aFailedSaveKeepsTheOutline() {
        QFETCH(int, status);
        QFETCH(QString, failure);
        m_fixture->server.on("POST", QStringLiteral("/api/sub-regions/region/r1"),
                             FakeResponse::json(status, QByteArray("{}")));
        SubRegionPage& editor = openEditor();
        for (const GeoPoint point : {GeoPoint{41.3, 69.2}, GeoPoint{41.31, 69.25}, GeoPoint{41.28, 69.27}})
            editor.addPoint(point);
        editor.findChild<QLineEdit*>(QStringLiteral("subRegionSearchField"))->setText(QStringLiteral("Yakkasaroy"));
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("saveSubRegionButton"));
        save->click();
        QTRY_COMPARE(noticeText(&editor), m_fixture->tr->text(failure));
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.points().size(), 3);
        QVERIFY(save->isEnabled());
    }

    void aChosenPlaceGivesItsNameAndOutline() {
        serveAddressSearch(m_fixture->server, tashkentPlaces());
        m_fixture->server.on("POST", QStringLiteral("/api/sub-regions/region/r1"),
                             FakeResponse::json(200, QByteArray("{}")));
        SubRegionPage& editor = openEditor();
        auto* field = editor.findChild<QLineEdit*>(QStringLiteral("subRegionSearchField"));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("yunus"));
        auto* results = editor.findChild<QListWidget*>(QStringLiteral("subRegionResults"));
        QTRY_VERIFY(results->isVisible());
        QCOMPARE(results->count(), 1);
        QCOMPARE(sent("GET", "/search").size(), 1);
        results->itemClicked(results->item(0));
        QCOMPARE(field->text(), QStringLiteral("Yunusobod tumani, Toshkent, O‘zbekiston"));
        QVERIFY(!results->isVisible());
        QCOMPARE(editor.points().size(), 5);
        QCOMPARE(editor.map().polygons().first().id, QStringLiteral("searched_polygon"));
        editor.findChild<QPushButton*>(QStringLiteral("saveSubRegionButton"))->click();
        QTRY_COMPARE(sent("POST", "/api/sub-regions/region/r1").size(), 1);
        const boost::json::value body = sent("POST", "/api/sub-regions/region/r1").first().json();
        const std::optional<QList<GeoPoint>> boundary =
            parseBoundary(toolkit::json::toQString(body.at("boundary").as_string()));
        QVERIFY(boundary);
        // The ring the service closed is closed once more.
        QCOMPARE(boundary->size(), 6);
        QCOMPARE(boundary->at(4), boundary->first());
        QCOMPARE(boundary->at(5), boundary->first());
        QCOMPARE(sent("GET", "/search").size(), 1);  // the chosen name asked nothing
    }

    void viewerShowsTheStoredBoundary_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("notice");
        QTest::newRow("readable")
            << QByteArray(
                   R"json({"object":{"id":"s1","name":"Chilonzor","boundary":"POLYGON ((69.2 41.3, 69.25 41.31, 69.27 41.28, 69.2 41.3))"}})json")
            << 4 << "";
        QTest::newRow("without the blank after POLYGON")
            << QByteArray(
                   R"json({"object":{"id":"s1","name":"Chilonzor","boundary":"POLYGON((69.2 41.3, 69.25 41.31))"}})json")
            << 0 << "Failed to parse polygon boundary";
    }
    void viewerShowsTheStoredBoundary() {
        QFETCH(QByteArray, answer);
        QFETCH(int, points);
        QFETCH(QString, notice);
        m_fixture->server.on("GET", QStringLiteral("/api/sub-regions/s1"), FakeResponse::json(200, answer));
        RegionPage& page = openPage();
        regionRow(page, 0)->findChild<QToolButton*>(QStringLiteral("regionExpand"))->click();
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("subRegionRow")));
        page.findChild<QPushButton*>(QStringLiteral("subRegionView"))->click();
        SubRegionViewPage* viewer = nullptr;
        QTRY_VERIFY((viewer = testing::findShown<SubRegionViewPage>(QStringLiteral("subRegionViewPage"))));
        auto* name = viewer->findChild<QLineEdit*>(QStringLiteral("subRegionNameField"));
        QTRY_COMPARE(name->text(), QStringLiteral("Chilonzor"));
        QCOMPARE(viewer->points().size(), points);
        if (points > 0) {
            QCOMPARE(viewer->points().last(), viewer->points().first());
            QCOMPARE(viewer->map().polygons().first().id, QStringLiteral("polygon_s1"));
            QCOMPARE(viewer->map().markers().first().info, QStringLiteral("Chilonzor"));
            QCOMPARE(viewer->map().center(), (GeoPoint{41.3, 69.2}));
        } else {
            QTRY_COMPARE(noticeText(viewer), notice);
        }
        viewer->close();
    }

    void theIconsItDrawsExist_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("add") << QStringLiteral("add");
        QTest::newRow("edit") << QStringLiteral("edit");
        QTest::newRow("delete") << QStringLiteral("delete");
        QTest::newRow("visibility") << QStringLiteral("visibility");
        QTest::newRow("clear") << QStringLiteral("clear");
    }
    void theIconsItDrawsExist() {
        QFETCH(QString, name);
        QVERIFY(AppIcons::exists(name));
    }

private:
    RegionPage& openPage(bool waitForLoad = true) {
        m_page = std::make_unique<RegionPage>(*m_fixture->client, *m_fixture->tr,
                                              RegionSites{m_fixture->server.url(QStringLiteral("/tiles/")),
                                                          m_fixture->server.url(), QStringLiteral("kavsar-test/1.0")},
                                              m_window.get());
        m_page->resize(m_window->size());
        m_page->show();
        if (waitForLoad)
            [&] { QTRY_COMPARE(m_page->regions().size(), 2); }();
        return *m_page;
    }

    SubRegionPage& openEditor() {
        RegionPage& page = openPage();
        regionRow(page, 0)->findChild<QToolButton*>(QStringLiteral("regionExpand"))->click();
        QPushButton* add = nullptr;
        [&] { QTRY_VERIFY((add = page.findChild<QPushButton*>(QStringLiteral("addSubRegion")))); }();
        add->click();
        [&] { QTRY_VERIFY((m_editor = testing::findShown<SubRegionPage>(QStringLiteral("subRegionPage")))); }();
        m_editor->resize(900, 720);
        return *m_editor;
    }

    QFrame* regionRow(RegionPage& page, int row) {
        const QList<QFrame*> rows = page.findChildren<QFrame*>(QStringLiteral("regionRow"));
        for (QFrame* frame : rows) {
            if (frame->property("regionId").toString() == page.regions().at(row).id)
                return frame;
        }
        return nullptr;
    }

    void clickIn(QWidget& parent, const char* name) {
        parent.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    void answerName(const QString& name) {
        QDialog* dialog = nullptr;
        [&] { QTRY_VERIFY((dialog = testing::findShown<QDialog>(QStringLiteral("regionNameDialog")))); }();
        dialog->findChild<QLineEdit*>(QStringLiteral("regionNameField"))->setText(name);
        dialog->findChild<QPushButton*>(QStringLiteral("regionNameSave"))->click();
    }

    void confirm(bool yes) {
        QDialog* dialog = nullptr;
        [&] { QTRY_VERIFY((dialog = testing::findShown<QDialog>(QStringLiteral("confirmDialog")))); }();
        dialog
            ->findChild<QPushButton*>(yes ? QStringLiteral("confirmDialogAccept")
                                          : QStringLiteral("confirmDialogCancel"))
            ->click();
    }

    QString noticeText(QWidget* context = nullptr) const {
        QWidget* window = context ? context->window() : m_window.get();
        auto* bar = window->findChild<QFrame*>(QStringLiteral("noticeBar"), Qt::FindDirectChildrenOnly);
        auto* text = bar ? bar->findChild<QLabel*>(QStringLiteral("noticeBarText")) : nullptr;
        return text ? text->text() : QString();
    }

    QList<RecordedRequest> sent(const QByteArray& method, const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    static QByteArray bodyOf(const RecordedRequest& request) { return toolkit::json::toBytes(request.json()); }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<RegionPage> m_page;
    QPointer<SubRegionPage> m_editor;
};

KAVSAR_TEST_MAIN(TestRegionPage)
#include "test_region_page.moc"
