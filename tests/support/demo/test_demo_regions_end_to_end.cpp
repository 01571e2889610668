// The program against the demo server, driven through its real pages offscreen: the owner
// opens the delivery regions, draws a new sub-region by taps on the map and saves it, and
// looks a district up with the place search, whose outline becomes the next one.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/delivery_regions/models/boundary_text.h"
#include "features/delivery_regions/models/region.h"
#include "features/delivery_regions/view/region_page.h"
#include "features/delivery_regions/view/sub_region_page.h"
#include "kit/map/map_view.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::delivery_regions;

class TestDemoRegionsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerDrawsASubRegionByTaps() {
        RegionPage& page = openRegions();
        SubRegionPage& editor = openEditor(page);
        MapView& map = editor.map();
        // East and north of the map's centre, so every corner lies in 69.x° east.
        const QPoint centre = map.rect().center();
        for (const QPoint offset : {QPoint(20, -20), QPoint(160, -40), QPoint(140, -150), QPoint(30, -120)})
            QTest::mouseClick(&map, Qt::LeftButton, {}, centre + offset);
        QCOMPARE(editor.points().size(), 4);
        const QString sent = boundaryText(editor.points());
        auto* field = editor.findChild<QLineEdit*>(QStringLiteral("subRegionSearchField"));
        field->setText(QStringLiteral("Mirobod"));
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("saveSubRegionButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.findChild<SubRegionPage*>(), 10000);

        // The exact text went out: longitude first, the ring closed by the first point.
        const auto stored = m_program.server().subRegionBoundaries();
        QCOMPARE(stored.last().first, QStringLiteral("Mirobod"));
        QCOMPARE(stored.last().second, sent);
        QVERIFY(sent.startsWith(QStringLiteral("POLYGON ((69.")));
        const std::optional<QList<GeoPoint>> read = parseBoundary(sent);
        QVERIFY(read && read->size() == 5 && read->last() == read->first());
        // The list is loaded again and holds it.
        QTRY_VERIFY_WITH_TIMEOUT(page.regions().first().subRegions.size() == 3, 10000);
    }

    void ownerTakesADistrictFromThePlaceSearch() {
        RegionPage& page = openRegions();
        SubRegionPage& editor = openEditor(page);
        auto* field = editor.findChild<QLineEdit*>(QStringLiteral("subRegionSearchField"));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("Chilonzor"));
        auto* results = editor.findChild<QListWidget*>(QStringLiteral("subRegionResults"));
        QTRY_VERIFY_WITH_TIMEOUT(results->isVisible() && results->count() == 1, 10000);
        // One question for the whole word, with the program's name and without the token.
        QList<testing::RecordedRequest> searches;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (request.path == u"/search")
                searches.append(request);
        }
        QCOMPARE(searches.size(), 1);
        QCOMPARE(searches.first().queryValue(QStringLiteral("q")), QStringLiteral("Chilonzor"));
        QVERIFY(!searches.first().hasHeader("Authorization"));
        QVERIFY(!searches.first().header("User-Agent").isEmpty());

        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
        QCOMPARE(field->text(), QStringLiteral("Chilonzor tumani, Toshkent, O‘zbekiston"));
        QCOMPARE(editor.points().size(), 5);
        QCOMPARE(editor.map().polygons().first().id, QStringLiteral("searched_polygon"));
        editor.close();
    }

private:
    RegionPage& openRegions() {
        m_program.router().go(QStringLiteral("/regions"));
        RegionPage* page = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<RegionPage*>()), 10000); }();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->regions().isEmpty(), 10000); }();
        return *page;
    }

    SubRegionPage& openEditor(RegionPage& page) {
        // The row stays open from the last visit.
        QFrame* row = page.findChild<QFrame*>(QStringLiteral("regionRow"));
        if (!row->findChild<QPushButton*>(QStringLiteral("addSubRegion")))
            QTest::mouseClick(row->findChild<QToolButton*>(QStringLiteral("regionExpand")), Qt::LeftButton);
        QPushButton* add = nullptr;
        [&] { QTRY_VERIFY((add = page.findChild<QPushButton*>(QStringLiteral("addSubRegion")))); }();
        QTest::mouseClick(add, Qt::LeftButton);
        SubRegionPage* editor = nullptr;
        [&] { QTRY_VERIFY((editor = page.findChild<SubRegionPage*>())); }();
        [&] { QTRY_VERIFY(editor->isVisible()); }();
        return *editor;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoRegionsEndToEnd)
#include "test_demo_regions_end_to_end.moc"
