#include "../purchase_fixture.h"
#include "features/purchases/list/bloc/fetch_purchases_bloc.h"
#include "features/purchases/list/view/purchased_products_report_page.h"
#include "features/settings/scales/scale_session_manager.h"
#include "kit/style/app_style.h"
#include "kit/widgets/sub_line_delegate.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::purchases::fetch_purchases_event;
using namespace kavsar::testing;

namespace {

const QString kReportPath = QStringLiteral("/api/purchase-report/purchased-products");

QByteArray reportAnswer(int rows, int total) {
    boost::json::array list;
    for (int i = 0; i < rows; ++i) {
        list.push_back({{"invoiceNumber", "INV-1"},
                        {"branchName", "Markaz"},
                        {"supplierName", "Olmazor ulgurji"},
                        {"productName", "Un"},
                        {"barcode", "4780001"},
                        {"quantity", 5},
                        {"measurementName", "kg"},
                        {"buyPrice", 80},
                        {"salePrice", 100},
                        {"date", 1767225600000LL},
                        {"purchaseId", "p-1"}});
    }
    return toolkit::json::toBytes(
        boost::json::object{{"success", true}, {"object", {{"list", list}, {"totalElements", total}}}});
}

}  // namespace

class TestPurchasedProductsReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        m_fixture->server().on("GET", QStringLiteral("/api/user/get-by-business/biz-1"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":"u-1"}]})")));
        m_fixture->server().on("GET", kReportPath, FakeResponse::json(200, reportAnswer(20, 45)));
        m_scales = std::make_unique<kavsar::settings::ScaleSessionManager>(*m_fixture->shell.client);
    }
    void cleanup() {
        m_page.reset();
        m_bloc.reset();
        m_scales.reset();
        m_fixture.reset();
    }

    void datesShowAsDays_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");
        QTest::newRow("epoch milliseconds") << QByteArray("1767225600000") << QStringLiteral("01.01.2026");
        QTest::newRow("the same in text") << QByteArray("\"1767225600000\"") << QStringLiteral("01.01.2026");
        QTest::newRow("ISO date-time") << QByteArray("\"2026-01-02T10:15:00Z\"") << QStringLiteral("02.01.2026");
        QTest::newRow("ISO date") << QByteArray("\"2026-01-03\"") << QStringLiteral("03.01.2026");
        QTest::newRow("no date") << QByteArray("\"abc\"") << QStringLiteral("abc");
        QTest::newRow("null") << QByteArray("null") << QStringLiteral("-");
    }
    void datesShowAsDays() {
        QFETCH(QByteArray, json);
        const boost::json::value value = boost::json::parse(json.toStdString());
        QTEST(purchasedProductDate(&value), "shown");
        QCOMPARE(purchasedProductDate(nullptr), QStringLiteral("-"));
    }

    void pricesAndMargin_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("prices");
        QTest::addColumn<QString>("margin");
        QTest::newRow("so'm") << QByteArray(R"({"buyPrice":80,"salePrice":100})")
                              << QStringLiteral("Olish: 80\nSotish: 100") << QStringLiteral("25.0%");
        QTest::newRow("no buy price") << QByteArray(R"({"buyPrice":0,"salePrice":100})")
                                      << QStringLiteral("Olish: 0\nSotish: 100") << QStringLiteral("0%");
        QTest::newRow("dollar buy price")
            << QByteArray(R"({"buyPrice":25000,"salePrice":30000,"buyPriceDollar":2,"buyPriceDollarCheck":true})")
            << QStringLiteral("Olish: $2\nSotish: 30000") << QStringLiteral("20.0%");
        QTest::newRow("prices as text") << QByteArray(R"({"buyPrice":"80","salePrice":"100"})")
                                        << QStringLiteral("Olish: 80\nSotish: 100") << QStringLiteral("25.0%");
        QTest::newRow("unreadable") << QByteArray(R"({"buyPrice":"nan","salePrice":"x"})")
                                    << QStringLiteral("Olish: nan\nSotish: x") << QStringLiteral("0%");
    }
    void pricesAndMargin() {
        QFETCH(QByteArray, row);
        const boost::json::object object = boost::json::parse(row.toStdString()).as_object();
        QTEST(purchasedProductPrices(object, *m_fixture->shell.tr), "prices");
        QTEST(purchasedProductMargin(object), "margin");
    }

    void firstPageAndTheNext() {
        PurchasedProductsReportPage& page = open();
        QCOMPARE(page.table()->rowCount(), 20);
        QCOMPARE(page.table()->item(0, 6)->text(), QStringLiteral("01.01.2026"));
        std::optional<RecordedRequest> sent = m_fixture->lastRequest("GET", kReportPath);
        QCOMPARE(sent->queryItems,
                 (QList<std::pair<QString, QString>>{{QStringLiteral("businessId"), QStringLiteral("biz-1")},
                                                     {QStringLiteral("page"), QStringLiteral("0")},
                                                     {QStringLiteral("size"), QStringLiteral("20")}}));
        page.findChild<QPushButton*>(QStringLiteral("purchasedProductsNext"))->click();
        QTRY_COMPARE(page.page(), 1);
        QCOMPARE(m_fixture->lastRequest("GET", kReportPath)->queryValue(QStringLiteral("page")), QStringLiteral("1"));
    }

    // The product's barcode stands small under its name; the prices stand one under the other
    // with the markup beside them in its green box, drawn so under the application style sheet.
    void aRowShowsItsProductAndPrices() {
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        PurchasedProductsReportPage& page = open();
        QTableWidgetItem* product = page.table()->item(0, 3);
        QCOMPARE(product->text(), QStringLiteral("Un"));
        QCOMPARE(product->data(SubLineDelegate::SubLineRole).toString(), QStringLiteral("4780001"));
        QWidget* prices = page.table()->cellWidget(0, 5);
        QVERIFY(prices);
        QCOMPARE(prices->findChild<QLabel*>(QStringLiteral("purchasedProductsBuy"))->text(),
                 QStringLiteral("Olish: 80"));
        QCOMPARE(prices->findChild<QLabel*>(QStringLiteral("purchasedProductsSale"))->text(),
                 QStringLiteral("Sotish: 100"));
        auto* badge = prices->findChild<QLabel*>(QStringLiteral("purchasedProductsMargin"));
        QCOMPARE(badge->text(), QStringLiteral("25.0%"));
        QTRY_VERIFY(badge->isVisible() && badge->width() > 12);
        const QImage drawn = badge->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        // The border at the top edge's middle, the light green box just inside it.
        QCOMPARE(drawn.pixelColor(QPoint(badge->width() / 2, 0) * ratio).name(), QStringLiteral("#66bb6a"));
        QCOMPARE(drawn.pixelColor(QPoint(badge->width() / 2, 1) * ratio + QPoint(0, 1)).name(),
                 QStringLiteral("#e8f5e9"));
        // The heading is light blue, near the top left corner of the quantity column.
        QHeaderView* header = page.table()->horizontalHeader();
        const QImage heading = header->grab().toImage();
        const QPoint probe(header->sectionViewportPosition(4) + 3, 3);
        QCOMPARE(heading.pixelColor(probe * heading.devicePixelRatio()).name(), QStringLiteral("#e3f2fd"));
    }

    // The columns share a wide table by their sizes; a narrow one keeps its least width and
    // scrolls sideways.
    void columnsShareTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("wide") << 1400 << false;
        QTest::newRow("narrow") << 700 << true;
    }
    void columnsShareTheWidth() {
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        PurchasedProductsReportPage& page = open();
        page.resize(width, 800);
        QTableWidget* table = page.table();
        QHeaderView* header = table->horizontalHeader();
        QTRY_COMPARE(header->length() >= 990, true);
        QTRY_COMPARE(table->horizontalScrollBar()->maximum() > 0, scrolls);
        // Product and prices are twice as wide as the invoice, the supplier in between.
        QVERIFY(qAbs(header->sectionSize(3) - 2 * header->sectionSize(0)) <= 2);
        QVERIFY(qAbs(header->sectionSize(5) - 2 * header->sectionSize(0)) <= 2);
        QVERIFY(header->sectionSize(2) > header->sectionSize(0) && header->sectionSize(2) < header->sectionSize(3));
        // A title too long for its column ends in an ellipsis and is whole in its tooltip.
        const QString invoice = QString::fromUtf8("Счёт-фактура");
        QTableWidgetItem* title = table->horizontalHeaderItem(0);
        QCOMPARE(title->toolTip(), invoice);
        if (scrolls)
            QVERIFY(title->text().endsWith(QChar(0x2026)));
        else
            QCOMPARE(title->text(), invoice);
    }

    void searchWaitsForThePause() {
        PurchasedProductsReportPage& page = open();
        const int before = m_fixture->count("GET", kReportPath);
        auto* search = page.findChild<QLineEdit*>(QStringLiteral("purchasedProductsSearch"));
        QTest::keyClicks(search, QStringLiteral("un"));
        QTest::keyClicks(search, QStringLiteral("123"));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->count("GET", kReportPath), before + 1, 3000);
        QCOMPARE(m_fixture->lastRequest("GET", kReportPath)->queryValue(QStringLiteral("search")),
                 QStringLiteral("un123"));
        QTest::qWait(700);
        QCOMPARE(m_fixture->count("GET", kReportPath), before + 1);
        // The clear button sends the empty search at once.
        page.findChild<QPushButton*>(QStringLiteral("purchasedProductsClear"))->click();
        QTRY_COMPARE(m_fixture->count("GET", kReportPath), before + 2);
        const RecordedRequest cleared = *m_fixture->lastRequest("GET", kReportPath);
        QVERIFY(cleared.target.contains("&search=") || cleared.target.endsWith("search="));
        QCOMPARE(cleared.queryValue(QStringLiteral("search")), QString());
    }

    void followsTheListsBranchButNotItsUser() {
        PurchasedProductsReportPage& page = open();
        const int before = m_fixture->count("GET", kReportPath);
        m_bloc->add(UserChanged{m_bloc->state().users.value(0)});
        QTRY_VERIFY(m_bloc->state().user);
        QTest::qWait(100);
        QCOMPARE(m_fixture->count("GET", kReportPath), before);
        m_bloc->add(fetch_purchases_event::BranchChanged{m_bloc->state().branches.at(1)});
        QTRY_COMPARE(m_fixture->count("GET", kReportPath), before + 1);
        QCOMPARE(m_fixture->lastRequest("GET", kReportPath)->queryValue(QStringLiteral("branchId")),
                 QStringLiteral("b-2"));
        QTRY_VERIFY(!page.isLoading());
    }

    // Nothing found and a failed page each show their text in the table's place; the next
    // page that loads brings the table back.
    void emptyAndFailedPages() {
        m_fixture->server().on("GET", kReportPath, FakeResponse::json(200, reportAnswer(0, 0)));
        PurchasedProductsReportPage& page = open();
        auto* message = page.findChild<QLabel*>(QStringLiteral("purchasedProductsMessage"));
        QCOMPARE(page.table()->rowCount(), 0);
        QVERIFY(message->isVisible());
        QVERIFY(!page.table()->isVisible());
        QCOMPARE(message->text(), m_fixture->shell.tr->text(QStringLiteral("Mahsulotlar topilmadi")));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("purchasedProductsNext"))->isEnabled());
        m_fixture->server().on("GET", kReportPath, FakeResponse::json(500, QByteArray("{}")));
        auto* search = page.findChild<QLineEdit*>(QStringLiteral("purchasedProductsSearch"));
        QTest::keyClicks(search, QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->count("GET", kReportPath) == 2 && !page.isLoading(), 3000);
        QCOMPARE(page.table()->rowCount(), 0);
        QVERIFY(message->isVisible());
        QVERIFY(!message->text().isEmpty());
        QVERIFY(message->text() != m_fixture->shell.tr->text(QStringLiteral("Mahsulotlar topilmadi")));
        m_fixture->server().on("GET", kReportPath, FakeResponse::json(200, reportAnswer(2, 2)));
        QTest::keyClicks(search, QStringLiteral("y"));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->count("GET", kReportPath) == 3 && !page.isLoading(), 3000);
        QCOMPARE(page.table()->rowCount(), 2);
        QVERIFY(page.table()->isVisible());
        QVERIFY(!message->isVisible());
        QVERIFY(page.table()->item(0, 0)->font().bold());
    }

private:
    PurchasedProductsReportPage& open() {
        PurchaseServices services{
            *m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
            *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
        m_bloc = std::make_unique<FetchPurchasesBloc>(*m_fixture->purchases, *m_fixture->users);
        m_bloc->add(fetch_purchases_event::DataLoaded{});
        [&] { QTRY_COMPARE(m_bloc->state().branches.size(), 2); }();
        m_page = std::make_unique<PurchasedProductsReportPage>(services, m_bloc.get());
        m_page->resize(1200, 800);
        m_page->show();
        [&] { QTRY_VERIFY(m_fixture->count("GET", kReportPath) == 1 && !m_page->isLoading()); }();
        return *m_page;
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<kavsar::settings::ScaleSessionManager> m_scales;
    std::unique_ptr<FetchPurchasesBloc> m_bloc;
    std::unique_ptr<PurchasedProductsReportPage> m_page;
};

KAVSAR_TEST_MAIN(TestPurchasedProductsReport)
#include "test_purchased_products_report.moc"
