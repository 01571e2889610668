#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/reports/dashboard/grid_dashboard.h"
#include "kit/widgets/page_title.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <set>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

class TestReportsDashboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_built.clear();
        m_titledReports = false;
    }
    void cleanup() {
        m_dashboard.reset();
        m_fixture.reset();
    }

    // The pages this build lacks are left out; the others keep the table's order.
    void tilesWithoutAPageAreLeftOut() {
        GridDashboard& dashboard =
            open({"StaffScreen", "BranchReportScreen", "DeletedProductsReportScreen", "MaxsulotlarXisobotiScreen"});
        QStringList keys;
        for (const GridItem& item : dashboard.shownTiles())
            keys.append(item.key);
        QCOMPARE(keys, (QStringList{"products", "warehouse", "employees", "deleted_sales"}));
        QVERIFY(!dashboard.findChild<QAbstractButton*>(QStringLiteral("reportTile_sales_bi")));
        QStringList allKeys;
        for (const GridItem& item : reportTiles())
            allKeys.append(item.key);
        QCOMPARE(allKeys.size(), 16);
        QCOMPARE(allKeys.first(), QStringLiteral("products"));
        QCOMPARE(allKeys.last(), QStringLiteral("branch_overall_balance"));
    }

    void theGridFollowsTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("height");
        QTest::newRow("719") << 719 << 1 << 156;
        QTest::newRow("720") << 720 << 2 << 174;
        QTest::newRow("1179") << 1179 << 2 << 174;
        QTest::newRow("1180") << 1180 << 3 << 174;
    }
    void theGridFollowsTheWidth() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, height);
        QCOMPARE(gridColumns(width), columns);
        QCOMPARE(tileHeight(columns), height);
        GridDashboard& dashboard = open(everyPage());
        fitHeader(dashboard, width);
        QTRY_COMPARE(dashboard.columns(), columns);
        auto* tile = dashboard.findChild<QAbstractButton*>(QStringLiteral("reportTile_products"));
        QTRY_COMPARE(tile->height(), height);
    }

    // Past its widest the column stands in the middle of the page.
    void aWidePageCentresTheColumn() {
        GridDashboard& dashboard = open(everyPage());
        dashboard.resize(1700, 700);
        QWidget* header = dashboard.findChild<QWidget*>(QStringLiteral("reportsHeader"));
        QTRY_COMPARE(header->width(), 1240);
        const int left = header->mapTo(&dashboard, QPoint(0, 0)).x();
        const int right = dashboard.width() - (left + header->width());
        // The scroll bar, when there is one, takes its width off the right side only.
        QVERIFY2(right >= left && right - left <= 20, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        QCOMPARE(dashboard.columns(), 3);
    }

    void theBadgeNeedsRoom_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("badge");
        QTest::newRow("619") << 619 << false;
        QTest::newRow("620") << 620 << true;
    }
    void theBadgeNeedsRoom() {
        QFETCH(int, width);
        QFETCH(bool, badge);
        GridDashboard& dashboard = open(everyPage());
        fitHeader(dashboard, width);
        QCOMPARE(dashboard.findChild<QLabel*>(QStringLiteral("reportsHeaderBadge"))->isVisible(), badge);
    }

    // The assistant's tile has its own Uzbek texts; in ru and en they, like the others, follow the language.
    void tileTextsFollowTheLanguage() {
        Tr& tr = *m_fixture->tr;
        const GridItem& chat = reportTiles().at(4);
        const GridItem& products = reportTiles().at(0);
        QCOMPARE(chat.key, QStringLiteral("ai_chat"));
        const QString chatDescription = QStringLiteral("Sales BI bo‘yicha istalgan savolingizga javob oling");
        QStringList productTitles;
        QStringList chatDescriptions;
        for (const QString& language : {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")}) {
            QVERIFY(tr.setLanguage(language));
            if (language == u"uz") {
                QCOMPARE(chat.title(tr), QStringLiteral("AI Chat"));
                QCOMPARE(chat.description(tr), chatDescription);
            }
            chatDescriptions.append(chat.description(tr));
            productTitles.append(products.title(tr));
            QVERIFY(!products.description(tr).startsWith(QStringLiteral("reports_dashboard.")));
        }
        QCOMPARE(std::set<QString>(productTitles.begin(), productTitles.end()).size(), size_t(3));
        QCOMPARE(std::set<QString>(chatDescriptions.begin(), chatDescriptions.end()).size(), size_t(3));
        GridDashboard& dashboard = open(everyPage());
        auto* tile = dashboard.findChild<QAbstractButton*>(QStringLiteral("reportTile_products"));
        QCOMPARE(tile->text(), products.title(tr));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(tile->text(), products.title(tr));
    }

    // A tile opens its page over the grid; the way back shows the grid again.
    void aTileOpensItsPageWithAWayBack() {
        GridDashboard& dashboard = open(everyPage());
        QTest::mouseClick(dashboard.findChild<QAbstractButton*>(QStringLiteral("reportTile_warehouse")),
                          Qt::LeftButton);
        QCOMPARE(m_built, (QStringList{"BranchReportScreen|"}));
        QWidget* opened = dashboard.openedPage();
        QVERIFY(opened && opened->isVisible());
        QVERIFY(opened->findChild<QWidget*>(QStringLiteral("openedReport")));
        QTest::mouseClick(opened->findChild<QAbstractButton*>(QStringLiteral("reportPageBack")), Qt::LeftButton);
        QVERIFY(!dashboard.openedPage());
        QTRY_VERIFY(dashboard.findChild<QAbstractButton*>(QStringLiteral("reportTile_warehouse"))->isVisible());
    }

    // A report with a title of its own takes the way back beside it, on no row of its own; one
    // without gets the row above it. Either way the way back shows the grid again.
    void theWayBackStandsBesideTheReportsTitle_data() {
        QTest::addColumn<bool>("titled");
        QTest::newRow("own title") << true;
        QTest::newRow("no title") << false;
    }
    void theWayBackStandsBesideTheReportsTitle() {
        QFETCH(bool, titled);
        m_titledReports = titled;
        GridDashboard& dashboard = open(everyPage());
        QTest::mouseClick(dashboard.findChild<QAbstractButton*>(QStringLiteral("reportTile_products")),
                          Qt::LeftButton);
        QWidget* opened = dashboard.openedPage();
        QVERIFY(opened);
        auto* back = opened->findChild<QAbstractButton*>(QStringLiteral("reportPageBack"));
        QVERIFY(back);
        QTRY_VERIFY(back->isVisible());
        auto* report = opened->findChild<QWidget*>(QStringLiteral("openedReport"));
        const int arrowMiddle = back->mapTo(opened, back->rect().center()).y();
        const int reportTop = report->mapTo(opened, QPoint()).y();
        if (titled) {
            // Inside the report, level with its title.
            auto* title = report->findChild<QLabel*>(QStringLiteral("openedReportTitle"));
            const QRect named(title->mapTo(opened, QPoint()), title->size());
            QVERIFY(report->isAncestorOf(back));
            QVERIFY(arrowMiddle >= named.top() && arrowMiddle <= named.bottom());
        } else {
            QVERIFY(arrowMiddle < reportTop);
        }
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!dashboard.openedPage());
    }

    // The employee list needs the business: without one the tile opens nothing.
    void employeesNeedTheBusiness_data() {
        QTest::addColumn<QString>("businessId");
        QTest::addColumn<QStringList>("built");
        QTest::newRow("stored") << QStringLiteral("biz-9") << QStringList{"StaffScreen|biz-9"};
        QTest::newRow("none") << QString() << QStringList{};
    }
    void employeesNeedTheBusiness() {
        QFETCH(QString, businessId);
        QFETCH(QStringList, built);
        m_fixture->setSession(businessId, QStringLiteral("u-1"), {});
        GridDashboard& dashboard = open(everyPage());
        QTest::mouseClick(dashboard.findChild<QAbstractButton*>(QStringLiteral("reportTile_employees")),
                          Qt::LeftButton);
        QTest::qWait(200);
        QCOMPARE(m_built, built);
        QCOMPARE(dashboard.openedPage() != nullptr, !built.isEmpty());
    }

private:
    // Sizes the page so that its column (the header's width, the grid's too) is `width` wide.
    static void fitHeader(GridDashboard& dashboard, int width) {
        QWidget* header = dashboard.findChild<QWidget*>(QStringLiteral("reportsHeader"));
        dashboard.resize(width + 32, 700);
        QTest::qWait(20);
        dashboard.resize(dashboard.width() + width - header->width(), 700);
        QTRY_COMPARE(header->width(), width);
    }
    static QStringList everyPage() {
        QStringList pages;
        for (const GridItem& item : reportTiles())
            pages.append(item.page);
        return pages;
    }
    GridDashboard& open(const QStringList& registered) {
        ReportPages pages{[registered](const QString& page) { return registered.contains(page); },
                          [this](const QString& page, const QString& businessId) {
                              m_built.append(page + u'|' + businessId);
                              auto content = std::make_unique<QWidget>();
                              content->setObjectName(QStringLiteral("openedReport"));
                              if (m_titledReports) {
                                  auto* column = new QVBoxLayout(content.get());
                                  auto* title = new QLabel(QStringLiteral("Mahsulotlar"), content.get());
                                  title->setObjectName(QStringLiteral("openedReportTitle"));
                                  markPageTitle(*title, Qt::black);
                                  column->addWidget(title);
                                  column->addStretch(1);
                              }
                              return content;
                          }};
        m_dashboard = std::make_unique<GridDashboard>(*m_fixture->tr, *m_fixture->userStorage, std::move(pages));
        m_dashboard->resize(1300, 800);
        m_dashboard->show();
        return *m_dashboard;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<GridDashboard> m_dashboard;
    QStringList m_built;
    bool m_titledReports = false;
};

KAVSAR_TEST_MAIN(TestReportsDashboard)
#include "test_reports_dashboard.moc"
