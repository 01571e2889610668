#include "features/catalogue/list/bloc/fetch_products_bloc.h"
#include "features/catalogue/list/bloc/products_data_source.h"
#include "features/catalogue/list/view/fetch_products_view.h"
#include "features/catalogue/list/view/product_list_reload_hook.h"
#include "features/catalogue/list/view/product_screen.h"
#include "features/catalogue/list/widgets/product_grid.h"
#include "features/catalogue/list/widgets/product_grid_header.h"
#include "features/catalogue/list/widgets/product_grid_model.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "kit/widgets/app_dialog.h"
#include "lib/features/catalogue/catalogue_fixture.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

Q_DECLARE_METATYPE(kavsar::catalogue::ProductGridInputs)

using namespace kavsar;
using namespace kavsar::catalogue;
using namespace kavsar::testing;

namespace {

boost::json::object listedProduct(int serial, double amount = 5) {
    const std::string id = "p-" + std::to_string(serial);
    return {{"productId", id},
            {"productName", "Mahsulot " + std::to_string(serial)},
            {"amount", amount},
            {"measurementId", "dona"},
            {"barcode", "478" + std::to_string(1000 + serial)},
            {"category", "Ichimliklar"},
            {"brandName", "Nestle"},
            {"buyPrice", 1000.0},
            {"salePrice", 1500.0},
            {"grossPrice", 1200.0},
            {"salePriceDollar", 0.12},
            {"isGlobal", serial % 2 == 0},
            {"minQuantity", 1.0}};
}

// A catalogue of `total` products served page by page; `repeat` makes every page after the
// first start with the last product of the page before.
Handler pagedCatalogue(int total, bool repeat = false) {
    return [total, repeat](const RecordedRequest& request) {
        const int size = std::max(1, request.queryValue(QStringLiteral("size")).toInt());
        const int page = request.queryValue(QStringLiteral("page")).toInt();
        boost::json::array products;
        int first = page * size + 1;
        if (repeat && page > 0)
            --first;
        for (int serial = first; serial < first + size && serial <= total; ++serial)
            products.push_back(listedProduct(serial));
        return okAnswer(boost::json::object{{"totalItems", total},
                                            {"totalPages", (total + size - 1) / size},
                                            {"currentPage", page},
                                            {"product_list", std::move(products)}});
    };
}

QString footer(ProductGrid& grid) {
    return grid.findChild<QLabel*>(QStringLiteral("gridCount"))->text() + u'|' +
           grid.findChild<QLabel*>(QStringLiteral("gridMore"))->text();
}

}  // namespace

class TestProductList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QStandardPaths::setTestModeEnabled(true);
    }
    void init() {
        QVERIFY(m_fixture.start());
        ProductGrid::persistedHiddenColumns().clear();
    }
    void cleanup() {
        m_grid.reset();
        m_fixture.stop();
    }

    void firstPageQuery_data() {
        QTest::addColumn<ProductGridInputs>("inputs");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("no filters") << ProductGridInputs{}
                                    << QByteArray("/api/product/get-by-business-pageable/biz-1?search=&size=20&page=0");
        ProductGridInputs all;
        all.branchId = QStringLiteral("b 1");
        all.brandId = QStringLiteral("br-1");
        all.categoryId = QStringLiteral("c-1");
        all.search = QStringLiteral("non+");
        QTest::newRow("every filter")
            << all
            << QByteArray(
                   "/api/product/get-by-business-pageable/biz-1?branch_id=b%201&brand_id=br-1&categoryId=c-1"
                   "&search=non%2B&size=20&page=0");
    }
    void firstPageQuery() {
        QFETCH(ProductGridInputs, inputs);
        QFETCH(QByteArray, target);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(3));
        openGrid(inputs);
        QVERIFY(QTest::qWaitFor([&] { return !m_grid->isLoading(); }));
        QCOMPARE(m_fixture.server().requests().first().target, target);
    }

    // A first page that fails shows the server's reason or the status, never a failure's type
    // or a reader's text.
    // Stock and minimum amounts are read as counts: a whole amount has no fraction, a weight
    // keeps the digits it has, and a large stock is never written in exponent form.
    void gridAmountsAreCounts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 84.0 << "84";
        QTest::newRow("weight") << 47.5 << "47.5";
        QTest::newRow("three decimals") << 0.125 << "0.125";
        QTest::newRow("none left") << 0.0 << "0";
        QTest::newRow("below zero") << -3.0 << "-3";
        QTest::newRow("a million") << 2400000.0 << "2400000";
    }

    void gridAmountsAreCounts() {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        ProductGridModel model(nullptr, m_fixture.formats());
        ProductModel product;
        product.amount = amount;
        product.minQuantity = amount;
        product.measurementId = QStringLiteral("dona");
        QCOMPARE(model.cellText(product, 0, QStringLiteral("amount")), shown + QStringLiteral(" dona"));
        QCOMPARE(model.cellText(product, 0, QStringLiteral("min")), shown);
    }

    // The prices are money: in the chosen number format, told to the view anew when it changes.
    void gridPricesFollowTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QStringList>("shown");  // buy, sale, wholesale, dollar
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2
                                   << QStringList{"1 200 000.50", "1 500 000.00", "999.99", "117.19 $"};
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2
                                   << QStringList{"1.200.000,50", "1.500.000,00", "999,99", "117,19 $"};
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2
                                   << QStringList{"1,200,000.50", "1,500,000.00", "999.99", "117.19 $"};
        QTest::newRow("no decimals") << NumberFormatOption::space0
                                     << QStringList{"1 200 001", "1 500 000", "1 000", "117 $"};
    }

    void gridPricesFollowTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QStringList, shown);
        NumberFormatStore& formats = m_fixture.formats();
        const auto restore = qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        ProductGridModel model(nullptr, formats);
        ProductModel product;
        product.buyPrice = 1200000.5;
        product.salePrice = 1500000;
        product.grossPrice = 999.99;
        product.salePriceDollar = 117.19;
        model.setColumns({{QStringLiteral("sale"), QStringLiteral("product_grid.sale"), 120}});
        model.setProducts({product});
        QSignalSpy told(&model, &QAbstractItemModel::dataChanged);
        runTask(formats.setOption(option));
        QCOMPARE(told.count(), 1);
        QStringList cells;
        for (const char* field : {"buy", "sale", "wholesale", "dollar"})
            cells << model.cellText(product, 0, QLatin1String(field));
        QCOMPARE(cells, shown);
    }

    void failedFirstPageSaysWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("shown");
        QTest::newRow("answer that is no object")
            << 200 << QByteArray("ok") << QByteArray("text/plain") << QStringLiteral("Xatolik yuz berdi");
        QTest::newRow("server error with a message")
            << 500 << QByteArray("{\"success\":false,\"message\":\"Baza band\"}") << QByteArray("application/json")
            << QStringLiteral("Xatolik yuz berdi: Baza band");
        QTest::newRow("proxy page") << 502 << QByteArray("<html><body>Bad Gateway</body></html>")
                                    << QByteArray("text/html") << QStringLiteral("Xatolik yuz berdi: server o‘z vaqtida javob bermadi, qayta urinib ko‘ring");
    }
    void failedFirstPageSaysWhy() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, shown);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"),
                                 FakeResponse::text(status, body, contentType));
        openGrid({});
        QVERIFY(QTest::qWaitFor([&] { return !m_grid->isLoading(); }));
        auto* error = m_grid->findChild<QLabel*>(QStringLiteral("gridError"));
        QVERIFY(error);
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->text(), shown);
    }

    void pagesAreAppendedUntilAllAreLoaded() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(135));
        openGrid({});
        QTRY_COMPARE(footer(*m_grid), QStringLiteral("Products: 20 / 135|Scroll down for more"));
        QCOMPARE(m_grid->model().data(m_grid->model().index(19, 1)).toString(), QStringLiteral("#20"));
        for (int page = 1; page < 7; ++page) {
            QScrollBar* bar = m_grid->table().verticalScrollBar();
            QTRY_VERIFY(bar->maximum() > 0 || !m_grid->hasMore());
            bar->setValue(bar->maximum());
            QTRY_COMPARE(m_grid->page(), page);
        }
        QTRY_COMPARE(footer(*m_grid), QStringLiteral("Products: 135 / 135|All products loaded"));
        QCOMPARE(m_grid->model().data(m_grid->model().index(134, 1)).toString(), QStringLiteral("#135"));
        QCOMPARE(m_fixture.server().requestCount(), qsizetype(7));
        QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("6"));
    }

    void repeatedProductsAreAddedOnce() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(45, true));
        openGrid({});
        QTRY_COMPARE(m_grid->model().products().size(), qsizetype(20));
        m_grid->table().verticalScrollBar()->setValue(m_grid->table().verticalScrollBar()->maximum());
        QTRY_COMPARE(m_grid->page(), 1);
        // The second page repeats product 20: 19 new ones join.
        QCOMPARE(m_grid->model().products().size(), qsizetype(39));
        QTRY_COMPARE(footer(*m_grid).section(u'|', 0, 0), QStringLiteral("Products: 39 / 45"));
    }

    void emptyPageEndsLoading() {
        int asked = 0;
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/"), [&asked](const RecordedRequest& request) {
                ++asked;
                return asked == 1
                           ? pagedCatalogue(100)(request)
                           : okAnswer(boost::json::object{{"totalItems", 100}, {"product_list", boost::json::array()}});
            });
        openGrid({});
        QTRY_COMPARE(m_grid->model().products().size(), qsizetype(20));
        m_grid->table().verticalScrollBar()->setValue(m_grid->table().verticalScrollBar()->maximum());
        QTRY_VERIFY(!m_grid->hasMore());
        QCOMPARE(footer(*m_grid), QStringLiteral("Products: 20 / 100|All products loaded"));
    }

    void sortingReloadsFromTheFirstPage() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(30));
        openGrid({});
        QTRY_VERIFY(!m_grid->isLoading());
        m_fixture.server().clearRequests();
        ProductGridHeader& header = m_grid->header();
        const int sale = m_grid->model().columnOf(QStringLiteral("sale"));
        header.sectionClicked(sale);
        header.sectionClicked(sale);
        // Two clicks in a row collapse into one reload, sorted descending.
        QVERIFY(m_fixture.server().waitForRequests(1));
        QTest::qWait(ProductGrid::kChangeDelayMs + 100);
        QCOMPARE(m_fixture.server().requestCount(), qsizetype(1));
        const RecordedRequest sorted = m_fixture.server().lastRequest();
        QCOMPARE(sorted.queryValue(QStringLiteral("sortField")), QStringLiteral("sale"));
        QCOMPARE(sorted.queryValue(QStringLiteral("sortDirection")), QStringLiteral("desc"));
        QCOMPARE(sorted.queryValue(QStringLiteral("page")), QStringLiteral("0"));

        header.sectionClicked(sale);
        QVERIFY(m_fixture.server().waitForRequests(2));
        QVERIFY(!m_fixture.server().lastRequest().target.contains("sort"));
    }

    void filterCellSendsColumnFilters() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(30));
        openGrid({});
        QTRY_VERIFY(!m_grid->isLoading());
        m_fixture.server().clearRequests();
        QLineEdit* cell = m_grid->header().filterCell(QStringLiteral("name"));
        QVERIFY(cell);
        QTest::keyClicks(cell, QStringLiteral("non"));
        QVERIFY(m_fixture.server().waitForRequests(1));
        QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("columnFilters")),
                 QStringLiteral("{\"name\":[{\"Contains\":\"non\"}]}"));
        // A filter from the dialog joins the cell's.
        m_fixture.server().clearRequests();
        m_grid->header().addFilter(QStringLiteral("sale"), QStringLiteral("Greater than"), QStringLiteral("1000"));
        QVERIFY(m_fixture.server().waitForRequests(1));
        QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("columnFilters")),
                 QStringLiteral("{\"name\":[{\"Contains\":\"non\"}],\"sale\":[{\"Greater than\":\"1000\"}]}"));

        // A failed page keeps the query for the retry; a new search drops it.
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), refusedAnswer(400, "Xato"));
        m_grid->resetAndReload();
        QTRY_VERIFY(m_grid->findChild<QPushButton*>(QStringLiteral("gridRetry"))->isVisible());
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(30));
        m_fixture.server().clearRequests();
        QTest::mouseClick(m_grid->findChild<QPushButton*>(QStringLiteral("gridRetry")), Qt::LeftButton);
        QVERIFY(m_fixture.server().waitForRequests(1));
        QVERIFY(m_fixture.server().lastRequest().target.contains("columnFilters"));
        ProductGridInputs searched;
        searched.search = QStringLiteral("sut");
        m_fixture.server().clearRequests();
        m_grid->setInputs(searched);
        QVERIFY(m_fixture.server().waitForRequests(1));
        QVERIFY(!m_fixture.server().lastRequest().target.contains("columnFilters"));
        QCOMPARE(cell->text(), QString());
    }

    // The header's menu opens the filter in the application's dialog frame, worded in the
    // interface language; what is applied there goes with the next page request by the
    // server's own filter name.
    void theFilterDialogAddsAColumnFilter() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(30));
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("ru")));
        openGrid({});
        QTRY_VERIFY(!m_grid->isLoading());
        ProductGridHeader& header = m_grid->header();
        const int sale = m_grid->model().columnOf(QStringLiteral("sale"));
        Q_EMIT header.customContextMenuRequested(QPoint(header.sectionViewportPosition(sale) + 4, 4));
        QMenu* menu = header.findChild<QMenu*>(QStringLiteral("gridColumnMenu"));
        QVERIFY(menu);
        QAction* setFilter = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == QString::fromUtf8("Задать фильтр"))
                setFilter = action;
        }
        QVERIFY(setFilter);
        setFilter->trigger();
        menu->close();
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_grid->window()->findChild<AppDialog*>(QStringLiteral("gridFilterDialog"))));
        QCOMPARE(dialog->title(), QString::fromUtf8("Задать фильтр"));
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("gridFilterType"));
        type->setCurrentText(QString::fromUtf8("Больше"));
        QCOMPARE(type->currentData().toString(), QStringLiteral("Greater than"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("gridFilterValue")), QStringLiteral("1000"));
        m_fixture.server().clearRequests();
        const QPointer<AppDialog> shown(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("gridFilterApply")), Qt::LeftButton);
        QVERIFY(m_fixture.server().waitForRequests(1));
        QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("columnFilters")),
                 QStringLiteral("{\"sale\":[{\"Greater than\":\"1000\"}]}"));
        QTRY_VERIFY(!shown);
    }

    void hiddenColumnsOutliveTheGrid() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(5));
        openGrid({});
        QTRY_VERIFY(!m_grid->isLoading());
        m_grid->header().setFieldHidden(QStringLiteral("brand"), true);
        ProductGridInputs branch;
        branch.branchId = QStringLiteral("b-1");
        m_grid->setInputs(branch);
        openGrid(branch);
        QVERIFY(m_grid->header().isSectionHidden(m_grid->model().columnOf(QStringLiteral("brand"))));
    }

    void costPriceColumnNeedsThePermission() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(5));
        openGrid({});
        QCOMPARE(m_grid->model().columnOf(QStringLiteral("buy")), -1);
        ProductGridInputs allowed;
        allowed.permissions = QStringList{QStringLiteral("TANNARX")};
        m_grid->setInputs(allowed);
        QVERIFY(m_grid->model().columnOf(QStringLiteral("buy")) > 0);
        QTRY_COMPARE(m_grid->model().products().size(), qsizetype(5));
        QCOMPARE(m_grid->model()
                     .data(m_grid->model().index(0, m_grid->model().columnOf(QStringLiteral("stock"))))
                     .toString(),
                 QStringLiteral("In stock"));
    }

    // The stock column and the footer follow a language change with the rows kept.
    void gridFollowsTheLanguage() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(45));
        openGrid({});
        QTRY_COMPARE(m_grid->model().products().size(), qsizetype(20));
        const QModelIndex stock = m_grid->model().index(0, m_grid->model().columnOf(QStringLiteral("stock")));
        QCOMPARE(stock.data().toString(), QStringLiteral("In stock"));
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("ru")));
        QCOMPARE(stock.data().toString(), QString::fromUtf8("В наличии"));
        QCOMPARE(footer(*m_grid), QString::fromUtf8("Товары: 20 / 45|Прокрутите вниз"));
        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("en")));
        QCOMPARE(footer(*m_grid), QStringLiteral("Products: 20 / 45|Scroll down for more"));
    }

    void filteredExportGoesToDocuments() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(5));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/catalogdownload/filtered/"),
                                 FakeResponse::text(200, "xlsx-bytes", "application/octet-stream"));
        ProductGridInputs branch;
        branch.branchId = QStringLiteral("../b/1");
        branch.search = QStringLiteral("a b");
        openGrid(branch);
        QTRY_VERIFY(!m_grid->isLoading());
        const QString path = exportFilePath(QStringLiteral("catalog_filtered_"), *branch.branchId);
        QVERIFY2(path.endsWith(QStringLiteral("/catalog_filtered____b_1.xlsx")), qPrintable(path));
        QFile::remove(path);
        QTest::mouseClick(m_grid->findChild<QPushButton*>(QStringLiteral("gridExcel")), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("xlsx-bytes"));
        QCOMPARE(m_fixture.server().lastRequest().target,
                 QByteArray("/api/catalogdownload/filtered/..%2Fb%2F1?search=a%20b"));
    }

    void listStateLoadsPickersAndClearsFilters() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/category/"), refusedAnswer(500, "Xato"));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/brand/"),
                                 okAnswer(boost::json::array{boost::json::object{{"id", "br-1"}, {"name", "Nestle"}}}));
        BranchModel branch;
        branch.id = QStringLiteral("b-1");
        branch.name = QStringLiteral("Markaziy");
        runTask(m_fixture.storage().setBranches({branch}));
        FetchProductsBloc bloc(m_fixture.products(), m_fixture.users());
        bloc.add(ProductsDataLoaded{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == FetchProductsStatus::success; }));
        QVERIFY(bloc.state().categories.isEmpty());
        QCOMPARE(bloc.state().brands.size(), qsizetype(1));
        QCOMPARE(bloc.state().branches.size(), qsizetype(1));
        bloc.add(BranchChanged{branch});
        QVERIFY(bloc.state().branch);
        bloc.add(BranchChanged{});
        QVERIFY(!bloc.state().branch);
    }

    void cardTableRowsAskForTheirPage() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(100));
        ProductsDataSource source(m_fixture.products(), m_fixture.client());
        source.branchChanged(QStringLiteral("b-1"));
        source.branchChanged(std::nullopt);
        const ProductsPage page = runTask(source.getRows(40, 20));
        QCOMPARE(m_fixture.server().lastRequest().target,
                 QByteArray("/api/product/get-by-business-pageable/biz-1?search=&size=20&page=2"));
        QCOMPARE(page.total, qint64(100));
        QCOMPARE(page.rows.first().productId, QStringLiteral("p-41"));
        QVERIFY(!page.showCostPrice);
    }

    void wideAndNarrowLayouts_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("grid");
        QTest::newRow("900 shows the grid") << 900 << true;
        QTest::newRow("899 shows the cards") << 899 << false;
    }
    void wideAndNarrowLayouts() {
        QFETCH(int, width);
        QFETCH(bool, grid);
        serveListPage();
        FetchProductsPage page(m_fixture.context(), {});
        page.resize(width, 700);
        page.show();
        QTRY_VERIFY(page.view().grid() || page.view().cardTable());
        QCOMPARE(page.view().grid() != nullptr, grid);
        QCOMPARE(page.view().cardTable() != nullptr, !grid);
    }

    void filterPanelCountsAndClosesAfterAChoice() {
        serveListPage();
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/brand/"),
                                 okAnswer(boost::json::array{boost::json::object{{"id", "br-1"}, {"name", "Nestle"}}}));
        FetchProductsPage page(m_fixture.context(), {});
        page.resize(1200, 700);
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.brands.size() == 1; }));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("filterButton")), Qt::LeftButton);
        auto* panel = page.findChild<QWidget*>(QStringLiteral("filterPanel"));
        QVERIFY(panel->isVisible());
        auto* brands = page.findChild<QComboBox*>(QStringLiteral("brandPicker"));
        brands->setCurrentIndex(0);
        brands->activated(0);
        QVERIFY(!panel->isVisible());
        auto* badge = page.findChild<QLabel*>(QStringLiteral("filterBadge"));
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("1"));
        // The grid got the brand at once.
        QTRY_VERIFY(m_fixture.server().lastRequest().target.contains("brand_id=br-1"));
        QTest::mouseClick(page.findChild<QWidget*>(QStringLiteral("brandClear")), Qt::LeftButton);
        QVERIFY(!badge->isVisible());
    }

    void filterPanelFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("placeholders");
        QTest::addColumn<QString>("clear");
        QTest::newRow("uz") << QStringLiteral("uz") << QStringList{"Filial", "Firma", "Kategoriya"}
                            << QStringList{"Filialni tanlang", "Firma tanlang", "Kategoriya tanlang"}
                            << QStringLiteral("Tozalash");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringList{"Филиал", "Бренд", "Категория"}
                            << QStringList{"Выберите филиал", "Выберите бренд", "Выберите категорию"}
                            << QStringLiteral("Очистить");
        QTest::newRow("en") << QStringLiteral("en") << QStringList{"Branch", "Brand", "Category"}
                            << QStringList{"Choose a branch", "Choose a brand", "Choose a category"}
                            << QStringLiteral("Clear");
    }
    void filterPanelFollowsTheLanguage() {
        QFETCH(QString, language);
        serveListPage();
        // Made in another language than the one chosen while it is open.
        QVERIFY(m_fixture.tr().setLanguage(language == u"uz" ? QStringLiteral("ru") : QStringLiteral("uz")));
        FetchProductsPage page(m_fixture.context(), {});
        QVERIFY(m_fixture.tr().setLanguage(language));
        auto* panel = page.findChild<QWidget*>(QStringLiteral("filterPanel"));
        QStringList captions;
        for (const QLabel* caption : panel->findChildren<QLabel*>())
            captions.append(caption->text());
        QTEST(captions, "captions");
        QStringList placeholders;
        for (const char* name : {"branchPicker", "brandPicker", "categoryPicker"})
            placeholders.append(panel->findChild<QComboBox*>(QLatin1String(name))->placeholderText());
        QTEST(placeholders, "placeholders");
        for (const char* name : {"branchClear", "brandClear", "categoryClear"})
            QTEST(panel->findChild<QToolButton*>(QLatin1String(name))->toolTip(), "clear");
    }

    // The warehouse workspace's product forms reload the list through the slot after a save.
    void reloadHookHoldsTheListMadeLast() {
        serveListPage();
        auto first = std::make_unique<FetchProductsPage>(m_fixture.context(), ProductListActions{});
        first->resize(1200, 700);
        first->show();
        QTRY_VERIFY(first->view().grid() && !first->view().grid()->isLoading());
        m_fixture.server().clearRequests();
        QVERIFY(kavsar::catalogue::product_list_reload_hook::run());
        QTRY_VERIFY(m_fixture.server().requestCount() > 0);
        QVERIFY(m_fixture.server().lastRequest().target.contains("page=0"));

        // A list made later keeps the slot when the earlier one goes.
        auto second = std::make_unique<FetchProductsPage>(m_fixture.context(), ProductListActions{});
        first.reset();
        QVERIFY(kavsar::catalogue::product_list_reload_hook::run());
        second.reset();
        QVERIFY(!kavsar::catalogue::product_list_reload_hook::run());
    }

    void catalogueDownloadWantsABranch() {
        serveListPage();
        FetchProductsPage page(m_fixture.context(), {});
        page.resize(1200, 700);
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchProductsStatus::success; }));
        QTRY_VERIFY(page.view().grid() && !page.view().grid()->isLoading());
        m_fixture.server().clearRequests();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("downloadCatalog")), Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(m_fixture.server().requestCount(), qsizetype(0));
        QVERIFY(page.window()->findChild<QWidget*>(QStringLiteral("catalogueNotice")));
    }

    void catalogueThatIsNotWholeIsNotSaved_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty body") << 200 << QByteArray();
        QTest::newRow("refused") << 404 << QByteArray("{}");
        QTest::newRow("server error") << 500 << QByteArray("oops");
    }
    // Only a spreadsheet is saved and offered; an empty or refused answer is a failure bar.
    void catalogueThatIsNotWholeIsNotSaved() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        serveListPage();
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/catalogdownload/"),
                                 FakeResponse::text(status, body, "application/octet-stream"));
        FetchProductsPage page(m_fixture.context(), {});
        page.resize(1200, 700);
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchProductsStatus::success; }));
        BranchModel chosen;
        chosen.id = QStringLiteral("b-1");
        chosen.name = QStringLiteral("Markaz");
        page.bloc().add(BranchChanged{chosen});
        QTRY_VERIFY(page.bloc().state().branch);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("downloadCatalog")), Qt::LeftButton);
        QTRY_VERIFY(page.window()->findChild<QPushButton*>(QStringLiteral("catalogueNoticeClose")));
        QVERIFY(!page.window()->findChild<QPushButton*>(QStringLiteral("catalogueNoticeShare")));
    }

    // The saved catalogue's bar offers it to the user: a copy goes where they choose.
    void downloadedCatalogueCanBeShared() {
        serveListPage();
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/catalogdownload/"),
                                 FakeResponse::text(200, "xlsx-bytes", "application/octet-stream"));
        FetchProductsPage page(m_fixture.context(), {});
        page.resize(1200, 700);
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchProductsStatus::success; }));
        BranchModel chosen;
        chosen.id = QStringLiteral("b-1");
        chosen.name = QStringLiteral("Markaz");
        page.bloc().add(BranchChanged{chosen});
        QTRY_VERIFY(page.bloc().state().branch);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("downloadCatalog")), Qt::LeftButton);
        QPushButton* share = nullptr;
        QTRY_VERIFY((share = page.window()->findChild<QPushButton*>(QStringLiteral("catalogueNoticeShare"))));
        QVERIFY(page.window()->findChild<QPushButton*>(QStringLiteral("catalogueNoticeClose")));
        QTest::mouseClick(share, Qt::LeftButton);
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY((chooser = page.window()->findChild<QFileDialog*>(QStringLiteral("shareFileDialog"))));
        const QString copy = m_copies.filePath(QStringLiteral("katalog.xlsx"));
        chooser->selectFile(copy);
        static_cast<QDialog*>(chooser)->accept();
        QTRY_VERIFY(QFile::exists(copy));
        QFile saved(copy);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("xlsx-bytes"));
    }

    void aFailedShareIsTitledInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("savedTitle");
        QTest::newRow("uz") << QStringLiteral("uz") << QStringLiteral("Xatolik") << QStringLiteral("Tayyor");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Ошибка") << QStringLiteral("Готово");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Error") << QStringLiteral("Done");
    }
    // The saved catalogue is gone before it is shared: the copy cannot be made and a red bar says so.
    // Both bars are titled in the interface language.
    void aFailedShareIsTitledInTheInterfaceLanguage() {
        QFETCH(QString, language);
        const auto restore = qScopeGuard([this] { m_fixture.tr().setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture.tr().setLanguage(language));
        serveListPage();
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/catalogdownload/"),
                                 FakeResponse::text(200, "xlsx-bytes", "application/octet-stream"));
        FetchProductsPage page(m_fixture.context(), {});
        page.resize(1200, 700);
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchProductsStatus::success; }));
        BranchModel chosen;
        chosen.id = QStringLiteral("b-1");
        chosen.name = QStringLiteral("Markaz");
        page.bloc().add(BranchChanged{chosen});
        QTRY_VERIFY(page.bloc().state().branch);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("downloadCatalog")), Qt::LeftButton);
        QPushButton* share = nullptr;
        QTRY_VERIFY((share = page.window()->findChild<QPushButton*>(QStringLiteral("catalogueNoticeShare"))));
        QTEST(page.window()->findChild<QLabel*>(QStringLiteral("catalogueNoticeTitle"))->text(), "savedTitle");
        const QString saved = exportFilePath(QStringLiteral("catalog_branch_"), QStringLiteral("b-1"));
        QVERIFY(QFile::remove(saved));
        QTest::mouseClick(share, Qt::LeftButton);
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY((chooser = page.window()->findChild<QFileDialog*>(QStringLiteral("shareFileDialog"))));
        // A name no other test chose: an existing file would be asked about first.
        const QString copy = m_copies.filePath(QStringLiteral("unshared-") + language + QStringLiteral(".xlsx"));
        chooser->selectFile(copy);
        static_cast<QDialog*>(chooser)->accept();
        QLabel* heading = nullptr;
        QTRY_VERIFY((heading = page.window()->findChild<QLabel*>(QStringLiteral("catalogueNoticeTitle"))) &&
                    !page.window()->findChild<QPushButton*>(QStringLiteral("catalogueNoticeShare")));
        QTEST(heading->text(), "title");
        QVERIFY(!QFile::exists(copy));
    }

    void productScreenTabsFollowPermissions_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("addControls");
        QTest::newRow("no catalogue permissions")
            << QStringList{} << 0 << QStringList{QStringLiteral("all")} << QStringLiteral("all") << false;
        const QStringList some{QStringLiteral("VIEW_BRAND"), QStringLiteral("VIEW_MEASUREMENT")};
        const QStringList threeTabs{QStringLiteral("all"), QStringLiteral("brand"), QStringLiteral("measurement")};
        QTest::newRow("tab 2 of three") << some << 2 << threeTabs << QStringLiteral("measurement") << false;
        QTest::newRow("tab 3 is out of range") << some << 3 << threeTabs << QStringLiteral("all") << false;
        QTest::newRow("adding") << QStringList{QStringLiteral("ADD_PRODUCT")} << 0 << QStringList{QStringLiteral("all")}
                                << QStringLiteral("all") << true;
    }
    void productScreenTabsFollowPermissions() {
        QFETCH(QStringList, codes);
        QFETCH(int, tab);
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(bool, addControls);
        m_fixture.setPermissions(codes);
        serveListPage();
        ProductScreen screen(m_fixture.context(), {}, tab);
        screen.resize(1200, 700);
        screen.show();
        QTRY_VERIFY(screen.currentTab() >= 0);
        QCOMPARE(screen.tabKeys(), keys);
        QCOMPARE(screen.tabKeys().value(screen.currentTab()), shown);
        QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("productAddMenu"))->isVisible(), addControls);
    }

    // A product added from the screen's menu, plainly or with its online fields, reads the list
    // again; a dialog closed without saving leaves it as it is.
    void theListIsReadAgainOnlyAfterASave_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("saved");
        QTest::newRow("added") << 0 << true;
        QTest::newRow("adding cancelled") << 0 << false;
        QTest::newRow("added online") << 3 << true;
        QTest::newRow("online adding cancelled") << 3 << false;
    }
    void theListIsReadAgainOnlyAfterASave() {
        QFETCH(int, entry);
        QFETCH(bool, saved);
        m_fixture.setPermissions({QStringLiteral("ADD_PRODUCT")});
        serveListPage();
        int opened = 0;
        const auto opening = [&opened, saved]() -> QCoro::Task<bool> {
            ++opened;
            co_return saved;
        };
        ProductListActions actions;
        actions.addProduct = opening;
        actions.addOnlineProduct = opening;
        ProductScreen screen(m_fixture.context(), actions, 0);
        screen.resize(800, 700);
        screen.show();
        QTRY_VERIFY(screen.findChild<QLabel*>(QStringLiteral("stockBadge")));
        const auto listReads = [this] {
            qsizetype count = 0;
            for (const RecordedRequest& request : m_fixture.server().requests())
                count += request.method == "GET" && request.path.startsWith(QStringLiteral("/api/product/")) ? 1 : 0;
            return count;
        };
        QTRY_VERIFY(listReads() > 0);
        QTest::qWait(50);
        const qsizetype before = listReads();
        screen.findChild<QPushButton*>(QStringLiteral("productAddMenu"))->menu()->actions().at(entry)->trigger();
        QCOMPARE(opened, 1);
        if (saved) {
            QTRY_VERIFY(listReads() > before);
        } else {
            QTest::qWait(100);
            QCOMPARE(listReads(), before);
        }
    }

    // A language chosen while the product screen is shown renames its tabs, its add menu, the
    // list's controls and the cards already shown, without reading the products again.
    void productScreenFollowsTheLanguage() {
        m_fixture.setPermissions({QStringLiteral("ADD_PRODUCT"), QStringLiteral("VIEW_BRAND")});
        serveListPage();
        ProductScreen screen(m_fixture.context(), {}, 0);
        screen.resize(800, 700);
        screen.show();
        QTRY_VERIFY(screen.currentTab() >= 0);
        auto* tabs = screen.findChild<QTabBar*>(QStringLiteral("productTabs"));
        auto* addMenu = screen.findChild<QPushButton*>(QStringLiteral("productAddMenu"));
        QTRY_VERIFY(screen.findChild<QLabel*>(QStringLiteral("stockBadge")));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Brands"));
        QCOMPARE(addMenu->text(), QString::fromUtf8("Add  ▾"));
        QCOMPARE(addMenu->menu()->actions().at(1)->text(), QStringLiteral("Import from Excel"));
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("stockBadge"))->text(), QStringLiteral("In stock"));
        const qsizetype reads = m_fixture.server().requests().size();

        QVERIFY(m_fixture.tr().setLanguage(QStringLiteral("ru")));
        QCOMPARE(tabs->tabText(0), QString::fromUtf8("Все товары"));
        QCOMPARE(tabs->tabText(1), QString::fromUtf8("Бренды"));
        QCOMPARE(addMenu->text(), QString::fromUtf8("Добавить  ▾"));
        QCOMPARE(addMenu->menu()->actions().at(1)->text(), QString::fromUtf8("Импорт из Excel"));
        QCOMPARE(screen.findChild<QLineEdit*>(QStringLiteral("productSearch"))->placeholderText(),
                 QString::fromUtf8("Поиск"));
        QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("downloadCatalog"))->text(),
                 QString::fromUtf8("Скачать каталог"));
        QStringList badges;
        QStringList amounts;
        for (const QLabel* label : screen.findChildren<QLabel*>()) {
            if (label->objectName() == QStringLiteral("stockBadge") && label->isVisibleTo(&screen))
                badges << label->text();
            if (label->objectName() == QStringLiteral("cardAmount") && label->isVisibleTo(&screen))
                amounts << label->text();
        }
        QCOMPARE(badges, (QStringList(3, QString::fromUtf8("В наличии"))));
        QCOMPARE(amounts.first(), QString::fromUtf8("Количество: 5.0 dona"));
        QCOMPARE(m_fixture.server().requests().size(), reads);
    }

private:
    // The reference lists answer empty; the products come three in all.
    void serveListPage() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/"), okAnswer(boost::json::array()));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/product/"), pagedCatalogue(3));
    }

    void openGrid(ProductGridInputs inputs) {
        m_grid.reset();
        m_grid = std::make_unique<ProductGrid>(m_fixture.client(), m_fixture.products(), m_fixture.tr(),
                                               m_fixture.formats(), std::move(inputs), nullptr);
        m_grid->resize(1200, 600);
        m_grid->show();
    }

    CatalogueFixture m_fixture;
    QTemporaryDir m_copies;
    std::unique_ptr<ProductGrid> m_grid;
};

KAVSAR_TEST_MAIN(TestProductList)
#include "test_product_list.moc"
