#include "../purchase_fixture.h"
#include "features/purchases/list/bloc/fetch_purchases_bloc.h"
#include "features/purchases/list/models/fetch_purchases_datasource.h"
#include "features/purchases/list/models/payment_purchase_model.h"
#include "features/purchases/list/view/fetch_purchases_page.h"
#include "features/purchases/list/view/purchase_card_table.h"
#include "features/purchases/list/view/purchased_products_report_page.h"
#include "features/purchases/list/widgets/purchase_filter_bar.h"
#include "features/settings/scales/scale_session_manager.h"
#include "kit/style/error_and_retry.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::purchases::fetch_purchases_event;
using namespace kavsar::testing;

namespace {

const QByteArray kUsersOfBusiness =
    R"({"success":true,"object":[{"id":"u-1","username":"owner"},{"id":"u-2","username":"ali"}]})";
const QByteArray kUsersOfB2 = R"({"success":true,"object":[{"id":"u-3","username":"vali"}]})";

QCoro::Task<bool> editorAnswer(bool saved) {
    co_return saved;
}

// A page of the server's purchases `first` .. `first + count - 1` of `total`.
QByteArray purchasePage(int first, int count, int total, const QString& prefix = QStringLiteral("p")) {
    boost::json::array list;
    for (int i = first; i < first + count; ++i) {
        list.push_back({{"id", toolkit::json::toJsonString(QStringLiteral("%1-%2").arg(prefix).arg(i))},
                        {"supplier", {{"id", "s-1"}, {"name", "Olmazor ulgurji"}}},
                        {"branch", {{"id", "b-1"}, {"name", "Markaz"}}},
                        {"date", 1767225600000LL},
                        {"totalSum", 1000.0 * i},
                        {"paidSum", 0.0},
                        {"debtSum", 1000.0 * i}});
    }
    boost::json::object object{
        {"totalItem", total}, {"totalPage", (total + 19) / 20}, {"list", list}, {"currentPage", 0}};
    return toolkit::json::toBytes(boost::json::object{{"success", true}, {"object", object}});
}

}  // namespace

class TestFetchPurchases : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        FakeHttpServer& server = m_fixture->server();
        server.on("GET", QStringLiteral("/api/user/get-by-business/biz-1"), FakeResponse::json(200, kUsersOfBusiness));
        server.on("GET", QStringLiteral("/api/user/get-by-branchId/b-2"), FakeResponse::json(200, kUsersOfB2));
        m_scales = std::make_unique<kavsar::settings::ScaleSessionManager>(*m_fixture->shell.client);
    }
    void cleanup() {
        m_filterBar.reset();
        m_page.reset();
        m_grid.reset();
        m_bloc.reset();
        m_scales.reset();
        m_fixture.reset();
    }

    void branchChangeDropsTheChosenUser();
    void failedListsAreEmpty();
    void deletionsInARowEachReportSuccess();
    void refusedDeletionIsAFailure();
    void gridReadsPagesUntilTheTotal();
    void gridShowsAPurchaseOnce();
    void gridShowsOnlyTheNewestFilter();
    void gridWithoutBranchesSaysSo();
    void gridFirstPageFailureOffersRetry_data();
    void gridFirstPageFailureOffersRetry();
    void gridShowsItsSpinners();
    void gridReadsOnNearTheEnd_data();
    void gridReadsOnNearTheEnd();
    void gridSortsTheLoadedRows();
    void gridColumnsFillItsWidth();
    void gridFilterRowNarrowsTheRows();
    void gridEditOpensInTheFrame_data();
    void gridEditOpensInTheFrame();
    void gridRowsAndFooter();
    void gridRetriesAFailedFurtherPage();
    void sumsFollowTheChosenFormat_data();
    void sumsFollowTheChosenFormat();
    void gridButtonsFollowTheRights_data();
    void gridButtonsFollowTheRights();
    void historyEntriesRead_data();
    void historyEntriesRead();
    void historyPageKeepsItsQueryAndTheApiPath();
    void filterChoicesAreClearedOneByOne_data();
    void filterChoicesAreClearedOneByOne();
    void dateFilterShowsItsDayOrAsksForOne();
    void addNeedsItsRight_data();
    void addNeedsItsRight();
    void pdfOfTheFilteredList_data();
    void pdfOfTheFilteredList();
    void cardSourceReadsByRightAndFilter_data();
    void cardSourceReadsByRightAndFilter();
    void cardSourceNamesItsFailures_data();
    void cardSourceNamesItsFailures();
    void narrowWindowShowsCards_data();
    void narrowWindowShowsCards();
    void cardPagesRestartOnAFilter();
    void cardDeletionAsksFirst();
    void filterPanelOpensAndCloses();
    void reportOpensInTheWorkspaceFrame();
    void filtersFollowTheLanguage();

private:
    FetchPurchasesBloc& loadedBloc() {
        m_bloc = std::make_unique<FetchPurchasesBloc>(*m_fixture->purchases, *m_fixture->users);
        m_bloc->add(fetch_purchases_event::DataLoaded{});
        [&] { QTRY_COMPARE(m_bloc->state().suppliers.size(), 2); }();
        return *m_bloc;
    }
    PurchaseFilterBar& filterBar(FetchPurchasesBloc& bloc) {
        m_filterBar = std::make_unique<PurchaseFilterBar>(bloc, *m_fixture->shell.tr,
                                                          PurchaseFilterBar::Options{QStringLiteral("purchases")});
        QObject::connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, m_filterBar.get(),
                         [this, &bloc] { m_filterBar->render(bloc.state()); });
        m_filterBar->resize(1000, 80);
        m_filterBar->show();
        return *m_filterBar;
    }
    FetchPurchasesPage& page(int width = 1200, const PurchaseServices* given = nullptr) {
        PurchaseServices services =
            given ? *given
                  : PurchaseServices{
                        *m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
                        *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
        m_page = std::make_unique<FetchPurchasesPage>(services, OpenPurchaseEditor{});
        m_page->resize(width, 700);
        m_page->show();
        [&] { QTRY_COMPARE(m_page->bloc().state().suppliers.size(), 2); }();
        return *m_page;
    }
    QStringList toastTexts() const {
        QStringList texts;
        for (QFrame* toast : m_page->findChildren<QFrame*>(QStringLiteral("appToast"))) {
            if (auto* message = toast->findChild<QLabel*>(QStringLiteral("appToastMessage")))
                texts.append(message->text());
        }
        return texts;
    }
    PurchaseGrid& grid() {
        PurchaseServices services{
            *m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
            *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
        m_grid = std::make_unique<PurchaseGrid>(services);
        m_grid->resize(800, 300);
        m_grid->show();
        return *m_grid;
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<kavsar::settings::ScaleSessionManager> m_scales;
    std::unique_ptr<FetchPurchasesBloc> m_bloc;
    std::unique_ptr<PurchaseGrid> m_grid;
    std::unique_ptr<PurchaseFilterBar> m_filterBar;
    std::unique_ptr<FetchPurchasesPage> m_page;
};

void TestFetchPurchases::branchChangeDropsTheChosenUser() {
    FetchPurchasesBloc& bloc = loadedBloc();
    QCOMPARE(bloc.state().branches.size(), 2);
    QCOMPARE(bloc.state().users.size(), 2);
    bloc.add(UserChanged{bloc.state().users.at(1)});
    QTRY_VERIFY(bloc.state().user);
    bloc.add(fetch_purchases_event::BranchChanged{bloc.state().branches.at(1)});
    QTRY_COMPARE(bloc.state().users.size(), 1);
    QCOMPARE(bloc.state().users.first().id, QStringLiteral("u-3"));
    QVERIFY(!bloc.state().user);
    // Clearing the branch offers the whole business's users again.
    bloc.add(fetch_purchases_event::BranchChanged{std::nullopt});
    QTRY_COMPARE(bloc.state().users.size(), 2);
    QVERIFY(!bloc.state().branch);
    bloc.add(fetch_purchases_event::DateChanged{QStringLiteral("2026-01-01")});
    bloc.add(fetch_purchases_event::DateChanged{std::nullopt});
    QTRY_VERIFY(!bloc.state().date);
}

void TestFetchPurchases::failedListsAreEmpty() {
    m_fixture->server().on("GET", QStringLiteral("/api/user/get-by-business/biz-1"),
                           FakeResponse::json(500, QByteArray("{}")));
    FetchPurchasesBloc& bloc = loadedBloc();
    QVERIFY(bloc.state().users.isEmpty());
    QCOMPARE(bloc.state().branches.size(), 2);
}

void TestFetchPurchases::deletionsInARowEachReportSuccess() {
    m_fixture->server().on("DELETE", QStringLiteral("/api/purchase/p-1"),
                           FakeResponse::json(200, QByteArray(R"({"success":true})")));
    FetchPurchasesBloc& bloc = loadedBloc();
    QList<FetchPurchasesStatus> seen;
    connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, this, [&] { seen.append(bloc.state().status); });
    bloc.add(DeletePurchase{QStringLiteral("p-1")});
    QTRY_COMPARE(bloc.state().status, FetchPurchasesStatus::success);
    bloc.add(DeletePurchase{QStringLiteral("p-1")});
    QTRY_COMPARE(seen.size(), 3);
    QCOMPARE(seen, (QList<FetchPurchasesStatus>{FetchPurchasesStatus::success, FetchPurchasesStatus::initial,
                                                FetchPurchasesStatus::success}));
}

void TestFetchPurchases::refusedDeletionIsAFailure() {
    m_fixture->server().on("DELETE", QStringLiteral("/api/purchase/p-1"),
                           FakeResponse::json(403, QByteArray(R"({"success":false})")));
    FetchPurchasesBloc& bloc = loadedBloc();
    bloc.add(DeletePurchase{QStringLiteral("p-1")});
    QTRY_COMPARE(bloc.state().status, FetchPurchasesStatus::failure);
    QVERIFY(!bloc.state().errorText.isEmpty());
}

void TestFetchPurchases::gridReadsPagesUntilTheTotal() {
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"), [](const RecordedRequest& r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        return FakeResponse::json(200, purchasePage(page * 20, page < 2 ? 20 : 5, 45));
    });
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 20);
    QCOMPARE(view.total(), 45);
    QVERIFY(view.hasMore());
    const RecordedRequest first = *m_fixture->lastRequest("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"));
    QCOMPARE(first.target, QByteArray("/api/purchase/get-by-branch/b-1?page=0&size=20"));
    for (int loaded : {40, 45}) {
        view.table()->verticalScrollBar()->setValue(view.table()->verticalScrollBar()->maximum());
        QTRY_COMPARE(view.purchases().size(), loaded);
    }
    QVERIFY(!view.hasMore());
    QCOMPARE(view.table()->rowCount(), 45);
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/b-1")), 3);
}

void TestFetchPurchases::gridShowsAPurchaseOnce() {
    // The second page overlaps the first (a purchase was added meanwhile) and brings only
    // one new purchase.
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"), [](const RecordedRequest& r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        return FakeResponse::json(200, page == 0 ? purchasePage(0, 20, 21) : purchasePage(1, 20, 21));
    });
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 20);
    view.table()->verticalScrollBar()->setValue(view.table()->verticalScrollBar()->maximum());
    QTRY_COMPARE(view.purchases().size(), 21);
    QSet<QString> ids;
    for (const PurchaseModel& p : view.purchases())
        ids.insert(p.id);
    QCOMPARE(ids.size(), 21);
    QCOMPARE(view.table()->rowCount(), 21);
}

void TestFetchPurchases::gridShowsOnlyTheNewestFilter() {
    using namespace std::chrono_literals;
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           FakeResponse::json(200, purchasePage(0, 3, 3, QStringLiteral("old"))).withDelay(400ms));
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-2"),
                           FakeResponse::json(200, purchasePage(0, 2, 2, QStringLiteral("new"))));
    PurchaseGrid& view = grid();
    PurchaseGrid::Filter filter;
    filter.branchId = QStringLiteral("b-2");
    filter.supplierId = QStringLiteral("s-1");
    view.setFilter(filter);
    QTRY_COMPARE(view.purchases().size(), 2);
    QTest::qWait(600);  // the first branch's late answer arrives and is dropped
    QCOMPARE(view.purchases().size(), 2);
    QCOMPARE(view.purchases().first().id, QStringLiteral("new-0"));
    QCOMPARE(m_fixture->lastRequest("GET", QStringLiteral("/api/purchase/get-by-branch/b-2"))->target,
             QByteArray("/api/purchase/get-by-branch/b-2?supplierId=s-1&page=0&size=20"));
}

void TestFetchPurchases::gridWithoutBranchesSaysSo() {
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
    PurchaseGrid& view = grid();
    auto* error = view.findChild<QWidget*>(QStringLiteral("purchasesGridError"));
    QTRY_VERIFY(error->isVisible());
    const auto* failure = error->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
    QVERIFY(failure);
    QCOMPARE(failure->message(),
             QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Foydalanuvchiga hech qanday filial biriktirilmagan"));
    QVERIFY(!view.table()->isVisible());
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/")), 0);
}

// A failed first page says in words that the read failed, in place of the grid, never with the
// body it came with; the retry reads the first page again with the same filter.
void TestFetchPurchases::gridFirstPageFailureOffersRetry_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    const QString failed = QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ");
    QTest::newRow("500") << 500 << QByteArray(R"({"success":false})") << failed + "500";
    QTest::newRow("500 with a page of purchases") << 500 << purchasePage(1, 3, 3) << failed + "500";
    QTest::newRow("403 with a page of purchases") << 403 << purchasePage(1, 3, 3) << failed + "403";
}

void TestFetchPurchases::gridFirstPageFailureOffersRetry() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    bool failing = true;
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-2"),
                           [&failing, status, body](const RecordedRequest&) {
                               return failing ? FakeResponse::json(status, body)
                                              : FakeResponse::json(200, purchasePage(1, 3, 3));
                           });
    PurchaseGrid& view = grid();
    PurchaseGrid::Filter filter;
    filter.branchId = QStringLiteral("b-2");
    filter.supplierId = QStringLiteral("s-1");
    view.setFilter(filter);
    auto* error = view.findChild<QWidget*>(QStringLiteral("purchasesGridError"));
    QTRY_VERIFY(error->isVisible());
    auto* failure = error->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
    QVERIFY(failure);
    QTEST(failure->message(), "shown");
    QVERIFY(!view.table()->isVisible());
    QVERIFY(view.purchases().isEmpty());
    auto* retry = failure->findChild<QPushButton*>();
    QCOMPARE(retry->text(), QStringLiteral("Qayta urinish"));
    failing = false;
    retry->click();
    QTRY_COMPARE(view.purchases().size(), 3);
    QVERIFY(view.table()->isVisible());
    QVERIFY(!error->isVisible());
    QCOMPARE(m_fixture->lastRequest("GET", QStringLiteral("/api/purchase/get-by-branch/b-2"))->target,
             QByteArray("/api/purchase/get-by-branch/b-2?supplierId=s-1&page=0&size=20"));
}

// A centred spinner stands for the grid while the first page is read; a further page keeps the
// rows and shows a small spinner in the footer.
void TestFetchPurchases::gridShowsItsSpinners() {
    using namespace std::chrono_literals;
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"), [](const RecordedRequest& r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        return FakeResponse::json(200, purchasePage(page * 20, 20, 40)).withDelay(300ms);
    });
    PurchaseGrid& view = grid();
    auto* loading = view.findChild<QWidget*>(QStringLiteral("purchasesGridLoading"));
    auto* spinner = view.findChild<QWidget*>(QStringLiteral("purchasesGridMoreSpinner"));
    auto* status = view.findChild<QLabel*>(QStringLiteral("purchasesGridStatus"));
    QVERIFY(loading->isVisible());
    QVERIFY(!view.table()->isVisible());
    QTRY_COMPARE(view.purchases().size(), 20);
    QVERIFY(!loading->isVisible());
    QVERIFY(!spinner->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Pastga scroll qiling"));
    view.table()->verticalScrollBar()->setValue(view.table()->verticalScrollBar()->maximum());
    QVERIFY(view.loadingMore());
    QVERIFY(spinner->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Yuklanmoqda..."));
    QVERIFY(view.table()->isVisible());
    QTRY_COMPARE(view.purchases().size(), 40);
    QVERIFY(!spinner->isVisible());
    QCOMPARE(status->text(), QStringLiteral("Barcha xaridlar yuklandi"));
    // The footer follows a language change at once.
    Tr& tr = *m_fixture->shell.tr;
    const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    QCOMPARE(status->text(), QString::fromUtf8("Все закупки загружены"));
}

void TestFetchPurchases::gridReadsOnNearTheEnd_data() {
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("reads");
    QTest::newRow("251 left") << PurchaseGrid::kLoadMoreDistance + 1 << false;
    QTest::newRow("250 left") << PurchaseGrid::kLoadMoreDistance << true;
    QTest::newRow("at the end") << 0 << true;
}

void TestFetchPurchases::gridReadsOnNearTheEnd() {
    QFETCH(int, remaining);
    QFETCH(bool, reads);
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"), [](const RecordedRequest& r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        return FakeResponse::json(200, purchasePage(page * 20, 20, 60));
    });
    PurchaseGrid& view = grid();
    view.resize(800, 400);
    QTRY_COMPARE(view.purchases().size(), 20);
    QScrollBar* bar = view.table()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > PurchaseGrid::kLoadMoreDistance + 1);
    bar->setValue(bar->maximum() - remaining);
    QTest::qWait(50);
    QTRY_COMPARE(view.purchases().size(), reads ? 40 : 20);
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/b-1")), reads ? 2 : 1);
}

namespace {

// The numbers of the "#" column from the top row down.
QList<int> shownIndexes(const QTableWidget& table) {
    QList<int> numbers;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!table.isRowHidden(row))
            numbers.append(table.item(row, PurchaseGrid::kIndexColumn)->text().mid(1).toInt());
    }
    return numbers;
}

void clickTitle(QTableWidget& table, int column) {
    QHeaderView* header = table.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->viewport()->height() / 2));
}

}  // namespace

// The amounts sort as numbers (10 000 after 9 000), rows read later take the order chosen, and
// the "#" title leaves the order as it is.
void TestFetchPurchases::gridSortsTheLoadedRows() {
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"), [](const RecordedRequest& r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        return FakeResponse::json(200, purchasePage(page * 20 + 1, 20, 40));
    });
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 20);
    QTableWidget& table = *view.table();
    QList<int> ascending;
    for (int n = 1; n <= 20; ++n)
        ascending.append(n);
    QList<int> descending(ascending.rbegin(), ascending.rend());
    clickTitle(table, 5);
    QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), 5);
    const bool down = table.horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
    QCOMPARE(shownIndexes(table), down ? descending : ascending);
    clickTitle(table, 5);
    QCOMPARE(shownIndexes(table), down ? ascending : descending);
    clickTitle(table, PurchaseGrid::kIndexColumn);
    QCOMPARE(shownIndexes(table), down ? ascending : descending);
    QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), 5);

    table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
    QTRY_COMPARE(view.purchases().size(), 40);
    QList<int> all;
    for (int n = 1; n <= 40; ++n)
        all.append(n);
    QCOMPARE(shownIndexes(table), down ? all : QList<int>(all.rbegin(), all.rend()));
    // The actions of a row stay with it.
    const int top = table.item(0, PurchaseGrid::kIndexColumn)->text().mid(1).toInt();
    QPushButton* view0 =
        table.cellWidget(0, PurchaseGrid::kActionsColumn)->findChild<QPushButton*>(QStringLiteral("purchaseView"));
    QSignalSpy asked(&view, &PurchaseGrid::viewRequested);
    view0->click();
    QCOMPARE(asked.value(0).value(0).toString(), view.purchases().at(top - 1).id);
}

// A grid twice as wide as its columns doubles each; a narrow one keeps them and scrolls sideways.
void TestFetchPurchases::gridColumnsFillItsWidth() {
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           FakeResponse::json(200, purchasePage(1, 2, 2)));
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 2);
    QTableWidget& table = *view.table();
    QCOMPARE(table.columnWidth(1), 120);
    QVERIFY(table.horizontalScrollBar()->maximum() > 0);
    int natural = 0;
    for (int width : PurchaseGrid::kColumnWidths)
        natural += width;
    view.resize(2 * natural + (view.width() - table.viewport()->width()), 300);
    QTRY_COMPARE(table.viewport()->width(), 2 * natural);
    QTRY_COMPARE(table.columnWidth(1), 240);
    QCOMPARE(table.columnWidth(3), 360);
    QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
}

// The filter row keeps the loaded rows that hold its texts, rows read later included; the
// actions column has no filter.
void TestFetchPurchases::gridFilterRowNarrowsTheRows() {
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"), [](const RecordedRequest& r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        return FakeResponse::json(200, purchasePage(page * 20 + 1, 20, 40));
    });
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 20);
    QVERIFY(!view.columnFilter(PurchaseGrid::kActionsColumn));
    QLineEdit* index = view.columnFilter(PurchaseGrid::kIndexColumn);
    QVERIFY(index->isVisible());
    QTest::keyClicks(index, QStringLiteral("#1"));
    QCOMPARE(shownIndexes(*view.table()), (QList<int>{1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    QTest::keyClicks(view.columnFilter(3), QStringLiteral("olmazor"));
    QCOMPARE(shownIndexes(*view.table()).size(), 11);
    QTest::keyClicks(view.columnFilter(4), QStringLiteral("Chilonzor"));
    QVERIFY(shownIndexes(*view.table()).isEmpty());
    view.columnFilter(4)->clear();
    view.resetAndReload();
    QTRY_COMPARE(view.purchases().size(), 20);
    view.table()->verticalScrollBar()->setValue(view.table()->verticalScrollBar()->maximum());
    QTRY_COMPARE(view.purchases().size(), 40);
    QCOMPARE(shownIndexes(*view.table()).size(), 11);
    index->clear();
    QCOMPARE(shownIndexes(*view.table()).size(), 40);
}

void TestFetchPurchases::gridRowsAndFooter() {
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           FakeResponse::json(200, purchasePage(0, 2, 2)));
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 2);
    QTableWidget* table = view.table();
    QStringList titles;
    for (int column = 0; column < table->columnCount(); ++column)
        titles.append(table->horizontalHeaderItem(column)->text());
    QCOMPARE(titles, (QStringList{QStringLiteral("#"), QStringLiteral("Faktura"), QStringLiteral("Xarid qildi"),
                                  QStringLiteral("Ta’minotchi"), QStringLiteral("Filial"), QStringLiteral("Jami"),
                                  QStringLiteral("Qarz"), QStringLiteral("To‘langan"), QStringLiteral("Sana"),
                                  QStringLiteral("Amallar")}));
    // Numbered from the rows shown, not from the server's ids; a purchase without a seller shows a dash.
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("#2"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("—"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("Olmazor ulgurji"));
    QCOMPARE(table->item(1, 8)->text(), QStringLiteral("01.01.2026"));
    QVERIFY(table->item(1, 6)->font().bold());
    // Only money still owed is painted red.
    const QColor red(0xC6, 0x28, 0x28);
    QCOMPARE(table->item(1, 6)->foreground().color(), red);
    QVERIFY(table->item(0, 6)->foreground().color() != red);
    QCOMPARE(view.findChild<QLabel*>(QStringLiteral("purchasesGridCount"))->text(), QStringLiteral("2 / 2 ta xarid"));
    QVERIFY(view.findChild<QLabel*>(QStringLiteral("purchasesGridCount"))->font().bold());
    QCOMPARE(view.findChild<QLabel*>(QStringLiteral("purchasesGridStatus"))->text(),
             QStringLiteral("Barcha xaridlar yuklandi"));
    Tr& tr = *m_fixture->shell.tr;
    const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    QCOMPARE(view.findChild<QLabel*>(QStringLiteral("purchasesGridCount"))->text(),
             QString::fromUtf8("Закупки: 2 / 2"));
}

void TestFetchPurchases::sumsFollowTheChosenFormat_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("paid");
    QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "1 234 567.50 So'm" << "0.25 So'm";
    QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "1.234.567,50 So'm" << "0,25 So'm";
    QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "1,234,567.50 So'm" << "0.25 So'm";
    QTest::newRow("no decimals") << NumberFormatOption::space0 << "1 234 568 So'm" << "0 So'm";
}

// The grid's and the narrow cards' sums are written in the chosen format, the open ones anew
// when it changes.
void TestFetchPurchases::sumsFollowTheChosenFormat() {
    QFETCH(NumberFormatOption, option);
    QFETCH(QString, total);
    QFETCH(QString, paid);
    const QByteArray answer =
        R"({"success":true,"object":{"totalItem":1,"totalPage":1,"currentPage":0,"list":[{"id":"p-1",)"
        R"("supplier":{"id":"s-1","name":"Olmazor ulgurji"},"branch":{"id":"b-1","name":"Markaz"},)"
        R"("date":1767225600000,"totalSum":1234567.5,"paidSum":0.25,"debtSum":1234567.25}]}})";
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"), FakeResponse::json(200, answer));
    NumberFormatStore& formats = *m_fixture->formats;
    const auto restore = qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 1);
    runTask(formats.setOption(option));
    QCOMPARE(view.table()->item(0, PurchaseGrid::kTotalColumn)->text(), total);
    QCOMPARE(view.table()->item(0, PurchaseGrid::kPaidColumn)->text(), paid);

    FetchPurchasesPage& list = page(600);
    QTRY_COMPARE(list.cardTable() ? list.cardTable()->findChildren<QWidget*>(QStringLiteral("purchaseCard")).size() : 0,
                 1);
    const QString cardTotal = QStringLiteral(": ") + total.chopped(5);
    QVERIFY2(list.cardTable()->findChild<QLabel*>(QStringLiteral("purchaseCardTotal"))->text().endsWith(cardTotal),
             qPrintable(list.cardTable()->findChild<QLabel*>(QStringLiteral("purchaseCardTotal"))->text()));
    runTask(formats.setOption(NumberFormatOption::dotComma2));
    // The cards are made anew; the old ones go once the events are handled.
    QTRY_COMPARE(list.cardTable()->findChildren<QLabel*>(QStringLiteral("purchaseCardTotal")).size(), 1);
    QVERIFY(list.cardTable()->findChild<QLabel*>(QStringLiteral("purchaseCardTotal"))->text().endsWith(
        QStringLiteral(": 1.234.567,50")));
}

void TestFetchPurchases::gridRetriesAFailedFurtherPage() {
    auto failures = std::make_shared<int>(1);
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           [failures](const RecordedRequest& r) {
                               const int page = r.queryValue(QStringLiteral("page")).toInt();
                               if (page == 1 && (*failures)-- > 0)
                                   return FakeResponse::json(500, QByteArray(R"({"success":false})"));
                               return FakeResponse::json(200, purchasePage(page * 20, 20, 40));
                           });
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 20);
    QScrollBar* bar = view.table()->verticalScrollBar();
    bar->setValue(bar->maximum());
    const auto toasts = [&view] {
        QStringList texts;
        for (QLabel* label : view.findChildren<QLabel*>(QStringLiteral("appToastMessage")))
            texts.append(label->text());
        return texts;
    };
    QTRY_COMPARE(toasts().size(), 1);
    QVERIFY(toasts().first().startsWith(QStringLiteral("Keyingi xaridlarni yuklashda xatolik: ")));
    QCOMPARE(view.purchases().size(), 20);
    QVERIFY(view.hasMore());
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(view.purchases().size(), 40);
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/b-1")), 3);
}

void TestFetchPurchases::gridButtonsFollowTheRights_data() {
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    QTest::newRow("none") << QStringList{} << false << false;
    QTest::newRow("edit") << QStringList{QStringLiteral("EDIT_PURCHASE")} << true << false;
    QTest::newRow("delete") << QStringList{QStringLiteral("DELETE_PURCHASE")} << false << true;
}

// The rights are read after the first rows may already be shown.
void TestFetchPurchases::gridButtonsFollowTheRights() {
    QFETCH(QStringList, rights);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           FakeResponse::json(200, purchasePage(0, 1, 1)));
    PurchaseGrid& view = grid();
    QTRY_COMPARE(view.purchases().size(), 1);
    view.setPermissions(rights);
    QWidget* actions = view.table()->cellWidget(0, 9);
    QVERIFY(actions->findChild<QPushButton*>(QStringLiteral("purchaseView"))->isVisible());
    QCOMPARE(actions->findChild<QPushButton*>(QStringLiteral("purchaseEdit"))->isVisible(), edit);
    QCOMPARE(actions->findChild<QPushButton*>(QStringLiteral("purchaseDelete"))->isVisible(), remove);
}

void TestFetchPurchases::gridEditOpensInTheFrame_data() {
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << true;
    QTest::newRow("closed without saving") << false;
}

// Outside the workspace too, a row of the grid is changed in the workspace's frame, and the grid
// reads its first page again however the editor closed.
void TestFetchPurchases::gridEditOpensInTheFrame() {
    QFETCH(bool, saved);
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           FakeResponse::json(200, purchasePage(1, 2, 2)));
    PurchaseServices services{*m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
                              *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
    QList<std::pair<bool, QString>> opened;
    OpenPurchaseEditor opener = [&opened, saved](QWidget*, bool inWorkspace, std::optional<QString> id) {
        opened.append({inWorkspace, id.value_or(QString())});
        return editorAnswer(saved);
    };
    m_page = std::make_unique<FetchPurchasesPage>(services, opener, false);
    m_page->resize(1200, 700);
    m_page->show();
    QTRY_COMPARE(m_page->grid().purchases().size(), 2);
    QWidget* actions = m_page->grid().table()->cellWidget(1, PurchaseGrid::kActionsColumn);
    auto* edit = actions->findChild<QPushButton*>(QStringLiteral("purchaseEdit"));
    QTRY_VERIFY(edit->isVisible());
    const int reads = m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"));
    edit->click();
    QCOMPARE(opened, (QList<std::pair<bool, QString>>{{true, QStringLiteral("p-2")}}));
    QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/b-1")), reads + 1);
    QTRY_COMPARE(m_page->grid().purchases().size(), 2);
}

void TestFetchPurchases::historyEntriesRead_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("hasPhoto");

    const QByteArray base = R"({"isDollar":false,"paidSum":100.0,"paidSumDollar":0.0,"oldDebt":0.0,"newDebt":50.0,)"
                            R"("paymentMethodType":"Naqd","createdAt":1767225600000,)";
    const QByteArray purchase =
        R"("purchase":{"id":"p-1","invoice":"","totalSum":150.0,"paidSum":100.0,)"
        R"("debtSum":50.0,"deliveryPrice":0.0,"description":"","payStatus":"QISMAN_TOLANGAN"},)";
    QTest::newRow("a purchase with a unit and a photo")
        << base + purchase +
               R"("products":[{"id":"x","name":"Un","barcode":"1","photo":{"id":"ph-1"},"measurement":{"name":"kg"},)"
               R"("purchasedQuantity":2.0,"buyPrice":75.0}]})"
        << true << QStringLiteral("kg") << true;
    QTest::newRow("no unit, a photo given as text")
        << base + purchase +
               R"("products":[{"productId":"x","name":"Un","barcode":"1","photo":"ph-1","purchasedQuantity":2.0,"buyPrice":75.0}]})"
        << true << QStringLiteral("Noma'lum") << false;
    QTest::newRow("a payment without a purchase, products null")
        << base + R"("purchase":null,"products":null})" << true << QString() << false;
    QTest::newRow("paidSum missing") << QByteArray(R"({"isDollar":false,"paidSumDollar":0.0,"oldDebt":0.0,)"
                                                   R"("newDebt":0.0,"paymentMethodType":"Naqd","createdAt":1})")
                                     << false << QString() << false;
    QTest::newRow("a supplier id of the wrong kind")
        << base + R"("purchase":{"id":"p-1","invoice":"","totalSum":1.0,"paidSum":1.0,"debtSum":0.0,)"
                  R"("deliveryPrice":0.0,"description":"","payStatus":"TOLANGAN","supplierId":5}})"
        << false << QString() << false;
}

void TestFetchPurchases::historyEntriesRead() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, reads);
    QFETCH(QString, unit);
    QFETCH(bool, hasPhoto);
    const boost::json::value json = toolkit::json::parse(entry);
    if (!reads) {
        QVERIFY_THROWS_EXCEPTION(std::exception, PaymentPurchaseModel::fromJson(json));
        return;
    }
    const PaymentPurchaseModel model = PaymentPurchaseModel::fromJson(json);
    QCOMPARE(model.paidSum, 100.0);
    QCOMPARE(model.newDebt, 50.0);
    if (model.purchase) {
        QVERIFY(!model.purchase->isEdited);
        QVERIFY(model.purchase->editHistory.isEmpty());
    }
    if (unit.isEmpty()) {
        QVERIFY(model.products.isEmpty());
        return;
    }
    QCOMPARE(model.products.size(), 1);
    QCOMPARE(model.products.first().measurement, unit);
    QCOMPARE(model.products.first().photoId.has_value(), hasPhoto);
    QCOMPARE(model.products.first().productId, QStringLiteral("x"));
}

void TestFetchPurchases::historyPageKeepsItsQueryAndTheApiPath() {
    // Routes match the path as sent, encoding kept.
    m_fixture->server().on("GET", QStringLiteral("/api/supplier/history/s%201"),
                           FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"paymentPurchases":[]}})")));
    const QList<PaymentPurchaseModel> page =
        runTask(fetchSupplierHistory(*m_fixture->shell.client, QStringLiteral("s 1"), 2, 5));
    QVERIFY(page.isEmpty());
    const std::optional<RecordedRequest> sent =
        m_fixture->lastRequest("GET", QStringLiteral("/api/supplier/history/s 1"));
    QVERIFY(sent);
    QCOMPARE(sent->requestLine, QByteArray("GET /api/supplier/history/s%201?page=2&size=5 HTTP/1.1"));
}

void TestFetchPurchases::filterChoicesAreClearedOneByOne_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("branch") << QStringLiteral("Branch");
    QTest::newRow("supplier") << QStringLiteral("Supplier");
    QTest::newRow("user") << QStringLiteral("User");
}

// A choice shows its red clear button, which clears that choice alone.
void TestFetchPurchases::filterChoicesAreClearedOneByOne() {
    QFETCH(QString, control);
    FetchPurchasesBloc& bloc = loadedBloc();
    PurchaseFilterBar& bar = filterBar(bloc);
    const auto chosen = [&] {
        const FetchPurchasesState& state = bloc.state();
        return control == QStringLiteral("Branch")     ? state.branch.has_value()
               : control == QStringLiteral("Supplier") ? state.supplier.has_value()
                                                       : state.user.has_value();
    };
    auto* clear = bar.findChild<QToolButton*>(QStringLiteral("purchases") + control + QStringLiteral("Clear"));
    QVERIFY(clear && clear->isHidden());
    bloc.add(fetch_purchases_event::DateChanged{QStringLiteral("2026-01-01")});
    auto* combo = bar.findChild<QWidget*>(QStringLiteral("purchases") + control)->findChild<QComboBox*>();
    QTRY_VERIFY(combo->count() > 0);
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    QTRY_VERIFY(chosen());
    QTRY_VERIFY(clear->isVisible());
    // The button stands at the field's end, inside it, where the drop-down's arrow was.
    QVERIFY(combo->rect().contains(clear->geometry()));
    QVERIFY(clear->geometry().left() > combo->width() / 2);
    QVERIFY(combo->property("chosen").toBool());
    clear->click();
    QTRY_VERIFY(!chosen());
    QVERIFY(!combo->property("chosen").toBool());
    QTRY_VERIFY(clear->isHidden());
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(bloc.state().date, std::optional<QString>(QStringLiteral("2026-01-01")));
}

void TestFetchPurchases::dateFilterShowsItsDayOrAsksForOne() {
    FetchPurchasesBloc& bloc = loadedBloc();
    PurchaseFilterBar& bar = filterBar(bloc);
    auto* field = bar.findChild<QWidget*>(QStringLiteral("purchasesDate"))->findChild<QLineEdit*>();
    auto* clear = bar.findChild<QToolButton*>(QStringLiteral("purchasesDateClear"));
    QVERIFY(field->text().isEmpty());
    QCOMPARE(field->placeholderText(), m_fixture->shell.tr->text(QStringLiteral("select_date")));
    QVERIFY(clear->isHidden());

    // Without a date the calendar opens on today; a dismissed calendar changes nothing.
    QTest::mouseClick(field, Qt::LeftButton);
    QDialog* picker = nullptr;
    QTRY_VERIFY((picker = bar.window()->findChild<QDialog*>(QStringLiteral("outlayDatePickerDialog"))));
    auto* calendar = picker->findChild<QCalendarWidget*>();
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    picker->reject();
    QTRY_VERIFY(!bar.window()->findChild<QDialog*>(QStringLiteral("outlayDatePickerDialog")));
    QTest::qWait(20);
    QVERIFY(!bloc.state().date);

    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY((picker = bar.window()->findChild<QDialog*>(QStringLiteral("outlayDatePickerDialog"))));
    picker->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2026, 3, 7));
    picker->accept();
    QTRY_COMPARE(bloc.state().date, std::optional<QString>(QStringLiteral("2026-03-07")));
    QTRY_COMPARE(field->text(), QStringLiteral("07.03.2026"));
    QVERIFY(clear->isVisible());
    clear->click();
    QTRY_VERIFY(!bloc.state().date);
    QTRY_VERIFY(field->text().isEmpty());
}

void TestFetchPurchases::addNeedsItsRight_data() {
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("offered");
    QTest::newRow("may add") << QStringList{QStringLiteral("ADD_PURCHASE")} << true;
    QTest::newRow("may only edit") << QStringList{QStringLiteral("EDIT_PURCHASE")} << false;
}

void TestFetchPurchases::addNeedsItsRight() {
    QFETCH(QStringList, rights);
    QFETCH(bool, offered);
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), rights,
                                {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
    FetchPurchasesPage& list = page();
    auto* add = list.findChild<QPushButton*>(QStringLiteral("purchasesAdd"));
    QTRY_COMPARE(add->isVisible(), offered);
    QTest::qWait(20);
    QCOMPARE(add->isVisible(), offered);
}

void TestFetchPurchases::pdfOfTheFilteredList_data() {
    QTest::addColumn<bool>("storedBranch");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no branch anywhere") << false << false << QByteArray() << "PDF xatosi: Filial topilmadi";
    QTest::newRow("the first stored branch")
        << true << false << QByteArray("/api/purchase/pdf?branchId=b-1") << "PDF xatosi: PDF bo'sh qaytdi";
    QTest::newRow("the chosen filters") << true << true
                                        << QByteArray("/api/purchase/pdf?branchId=b-1&supplierId=s-2&date=2026-01-01")
                                        << "PDF xatosi: PDF bo'sh qaytdi";
}

// What the PDF asks for follows the filters; an empty answer or no branch is an error.
void TestFetchPurchases::pdfOfTheFilteredList() {
    QFETCH(bool, storedBranch);
    QFETCH(bool, filtered);
    QFETCH(QByteArray, target);
    QFETCH(QString, toast);
    QList<BranchModel> branches;
    if (storedBranch)
        branches.append(branch(QStringLiteral("b-1"), QStringLiteral("Markaz")));
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_PURCHASE")},
                                branches);
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/pdf"), FakeResponse::empty(200));
    FetchPurchasesPage& list = page();
    if (filtered) {
        list.bloc().add(fetch_purchases_event::SupplierChanged{list.bloc().state().suppliers.at(1)});
        list.bloc().add(fetch_purchases_event::DateChanged{QStringLiteral("2026-01-01")});
        QTRY_VERIFY(list.bloc().state().date && list.bloc().state().supplier);
    }
    list.findChild<QPushButton*>(QStringLiteral("purchasesPdf"))->click();
    QTRY_COMPARE(toastTexts(), QStringList{toast});
    const std::optional<RecordedRequest> asked = m_fixture->lastRequest("GET", QStringLiteral("/api/purchase/pdf"));
    QCOMPARE(asked ? asked->target : QByteArray(), target);
    QVERIFY(!list.findChild<QWidget*>(QStringLiteral("purchasesPdfSaveDialog")));
}

void TestFetchPurchases::cardSourceReadsByRightAndFilter_data() {
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("storedBranch");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QByteArray>("target");
    const QString admin = QStringLiteral("VIEW_PURCHASE_ADMIN");
    QTest::newRow("admin without a branch sees the business")
        << QStringList{admin} << true << false << QByteArray("/api/purchase/get-by-business/biz-1?page=1&size=15");
    QTest::newRow("others see their first branch")
        << QStringList{} << true << false << QByteArray("/api/purchase/get-by-branch/b-1?page=1&size=15");
    QTest::newRow("others without branches see the business")
        << QStringList{} << false << false << QByteArray("/api/purchase/get-by-business/biz-1?page=1&size=15");
    QTest::newRow("a chosen branch and filters")
        << QStringList{admin} << true << true
        << QByteArray("/api/purchase/get-by-branch/b-2?date=2026-01-01&supplierId=s-2&userId=u-3&page=1&size=15");
}

// Rows 29.. of 15 a page are page 1; filters that are none are not sent.
void TestFetchPurchases::cardSourceReadsByRightAndFilter() {
    QFETCH(QStringList, rights);
    QFETCH(bool, storedBranch);
    QFETCH(bool, filtered);
    QFETCH(QByteArray, target);
    QList<BranchModel> branches;
    if (storedBranch)
        branches.append(branch(QStringLiteral("b-1"), QStringLiteral("Markaz")));
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), rights, branches);
    FakeHttpServer& server = m_fixture->server();
    server.on("GET", QStringLiteral("/api/purchase/get-by-business/biz-1"),
              FakeResponse::json(200, purchasePage(1, 2, 40)));
    server.on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
              FakeResponse::json(200, purchasePage(1, 2, 40)));
    server.on("GET", QStringLiteral("/api/purchase/get-by-branch/b-2"),
              FakeResponse::json(200, purchasePage(1, 2, 40)));
    FetchPurchaseDataSource source(*m_fixture->shell.client, *m_fixture->purchases, rights);
    if (filtered)
        source.setFilters(
            {QStringLiteral("b-2"), QStringLiteral("s-2"), QStringLiteral("u-3"), QStringLiteral("2026-01-01")});
    const PurchaseCardRows rows = runTask(source.getRows(29, 15));
    QCOMPARE(rows.total, 40);
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(rows.rows.first().id, QStringLiteral("p-1"));
    const QList<RecordedRequest> asked = server.requests();
    QByteArrayList lists;
    for (const RecordedRequest& request : asked) {
        if (request.path.startsWith(QStringLiteral("/api/purchase/get-by-")))
            lists.append(request.target);
    }
    QCOMPARE(lists, QByteArrayList{target});
}

void TestFetchPurchases::cardSourceNamesItsFailures_data() {
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("message");
    QTest::newRow("server error") << false << QStringLiteral("Internetda xatolik: Server Error");
    QTest::newRow("broken connection") << true << QStringLiteral("Internetda xatolik: ");
}

// The table's error view shows the named failure, and its button reads again.
void TestFetchPurchases::cardSourceNamesItsFailures() {
    QFETCH(bool, dropped);
    QFETCH(QString, message);
    bool failing = true;
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           [&failing, dropped](const RecordedRequest&) {
                               if (!failing)
                                   return FakeResponse::json(200, purchasePage(1, 1, 1));
                               return dropped ? FakeResponse::drop() : FakeResponse::empty(500);
                           });
    FetchPurchasesPage& list = page(600);
    QLabel* failure = nullptr;
    QTRY_VERIFY(list.cardTable());
    QTRY_VERIFY((failure = list.cardTable()->findChild<QLabel*>(QStringLiteral("purchaseCardsFailure"))) &&
                failure->isVisible());
    QVERIFY2(failure->text().startsWith(message), qPrintable(failure->text()));
    if (!dropped)
        QCOMPARE(failure->text(), message);
    failing = false;
    list.cardTable()->findChild<QPushButton*>(QStringLiteral("purchaseCardsRetry"))->click();
    QTRY_COMPARE(list.cardTable()->findChildren<QWidget*>(QStringLiteral("purchaseCard")).size(), 1);
}

void TestFetchPurchases::narrowWindowShowsCards_data() {
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("view only") << QStringList{QStringLiteral("VIEW_PURCHASE")}
                               << QStringList{QStringLiteral("purchaseCardView")};
    QTest::newRow("edit, view, delete") << QStringList{QStringLiteral("EDIT_PURCHASE"),
                                                       QStringLiteral("DELETE_PURCHASE")}
                                        << QStringList{QStringLiteral("purchaseCardEdit"),
                                                       QStringLiteral("purchaseCardView"),
                                                       QStringLiteral("purchaseCardDelete")};
}

// Below 900 the purchases are cards with the actions the user's rights allow, in that order;
// widening the window puts the grid in their place with the same filters.
void TestFetchPurchases::narrowWindowShowsCards() {
    QFETCH(QStringList, rights);
    QFETCH(QStringList, actions);
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), rights,
                                {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           FakeResponse::json(200, purchasePage(1, 2, 2)));
    FetchPurchasesPage& list = page(899);
    QTRY_VERIFY(list.cardTable());
    QTRY_COMPARE(list.cardTable()->findChildren<QWidget*>(QStringLiteral("purchaseCard")).size(), 2);
    QVERIFY(list.cardTable()->isVisible());
    QVERIFY(!list.grid().isVisible());
    QWidget* second = list.cardTable()->findChildren<QWidget*>(QStringLiteral("purchaseCard")).at(1);
    QVERIFY(second->findChild<QLabel*>(QStringLiteral("purchaseCardIndex"))->text().endsWith(QStringLiteral("  #2")));
    QCOMPARE(second->findChild<QLabel*>(QStringLiteral("purchaseCardDate"))->text(), QStringLiteral("01.01.2026"));
    QVERIFY(second->findChild<QLabel*>(QStringLiteral("purchaseCardBuyer"))->text().endsWith(QStringLiteral(": —")));
    QVERIFY(
        second->findChild<QLabel*>(QStringLiteral("purchaseCardDescription"))->text().endsWith(QStringLiteral(": —")));
    QCOMPARE(second->height(), PurchaseCardTable::kRowHeight);
    QStringList shown;
    QList<QPushButton*> buttons = second->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    for (const QPushButton* button : buttons)
        shown.append(button->objectName());
    QCOMPARE(shown, actions);

    list.bloc().add(fetch_purchases_event::SupplierChanged{list.bloc().state().suppliers.at(1)});
    QTRY_VERIFY(list.bloc().state().supplier);
    list.resize(900, 700);
    QTRY_VERIFY(list.grid().isVisible());
    QVERIFY(!list.cardTable()->isVisible());
    QTRY_COMPARE(m_fixture->lastRequest("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"))
                     ->queryValue(QStringLiteral("supplierId")),
                 QStringLiteral("s-2"));
    QCOMPARE(list.cardTable()->source().filters().supplierId, std::optional<QString>(QStringLiteral("s-2")));
}

// On the third page a new supplier goes back to the first, and the numbers start at 1 again
// on every page.
void TestFetchPurchases::cardPagesRestartOnAFilter() {
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"), [](const RecordedRequest& r) {
        const int page = r.queryValue(QStringLiteral("page")).toInt();
        return FakeResponse::json(200, purchasePage(page * 15 + 1, 15, 50));
    });
    FetchPurchasesPage& list = page(600);
    QTRY_VERIFY(list.cardTable());
    PurchaseCardTable& cards = *list.cardTable();
    QTRY_COMPARE(cards.rows().size(), 15);
    QCOMPARE(cards.findChild<QLabel*>(QStringLiteral("purchaseCardsPage"))->text(), QStringLiteral("1 / 4"));
    for (int page = 1; page <= 2; ++page) {
        auto* next = cards.findChild<QPushButton*>(QStringLiteral("purchaseCardsNext"));
        QTRY_VERIFY(next->isEnabled());
        next->click();
        QTRY_COMPARE(cards.rows().value(0).id, QStringLiteral("p-%1").arg(page * 15 + 1));
    }
    QCOMPARE(cards.page(), 2);
    QTRY_COMPARE(cards.findChildren<QWidget*>(QStringLiteral("purchaseCard")).size(), 15);
    QVERIFY(cards.findChildren<QWidget*>(QStringLiteral("purchaseCard"))
                .first()
                ->findChild<QLabel*>(QStringLiteral("purchaseCardIndex"))
                ->text()
                .endsWith(QStringLiteral("  #1")));

    list.bloc().add(fetch_purchases_event::SupplierChanged{list.bloc().state().suppliers.at(1)});
    QTRY_COMPARE(cards.page(), 0);
    QTRY_COMPARE(m_fixture->lastRequest("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"))->target,
                 QByteArray("/api/purchase/get-by-branch/b-1?supplierId=s-2&page=0&size=15"));

    auto* perPage = cards.findChild<QComboBox*>(QStringLiteral("purchaseCardsPerPage"));
    QCOMPARE(perPage->count(), 3);
    perPage->setCurrentIndex(2);
    Q_EMIT perPage->activated(2);
    QTRY_COMPARE(m_fixture->lastRequest("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"))->target,
                 QByteArray("/api/purchase/get-by-branch/b-1?supplierId=s-2&page=0&size=60"));
}

// Nothing is deleted until the user confirms; then the list is read again.
void TestFetchPurchases::cardDeletionAsksFirst() {
    m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("DELETE_PURCHASE")},
                                {branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"),
                           FakeResponse::json(200, purchasePage(1, 1, 1)));
    m_fixture->server().on("DELETE", QStringLiteral("/api/purchase/p-1"),
                           FakeResponse::json(200, QByteArray(R"({"success":true})")));
    FetchPurchasesPage& list = page(600);
    QTRY_VERIFY(list.cardTable());
    QPushButton* remove = nullptr;
    QTRY_VERIFY((remove = list.cardTable()->findChild<QPushButton*>(QStringLiteral("purchaseCardDelete"))));
    const auto confirmDialog = [&list] { return list.window()->findChild<QWidget*>(QStringLiteral("confirmDialog")); };
    remove->click();
    QTRY_VERIFY(confirmDialog());
    confirmDialog()->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel"))->click();
    QTRY_VERIFY(!confirmDialog());
    QTest::qWait(20);
    QCOMPARE(m_fixture->count("DELETE", QStringLiteral("/api/purchase/p-1")), 0);

    const int reads = m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/b-1"));
    remove->click();
    QTRY_VERIFY(confirmDialog());
    confirmDialog()->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
    QTRY_COMPARE(m_fixture->count("DELETE", QStringLiteral("/api/purchase/p-1")), 1);
    QTRY_COMPARE(toastTexts(), QStringList{QStringLiteral("Muvaffaqiyatli o'chirildi")});
    QTRY_VERIFY(m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/b-1")) > reads);
}

void TestFetchPurchases::filterPanelOpensAndCloses() {
    FetchPurchasesPage& list = page();
    auto* toggle = list.findChild<QPushButton*>(QStringLiteral("purchasesFilterToggle"));
    auto* panel = list.findChild<QWidget*>(QStringLiteral("purchasesFilterPanel"));
    const Tr& tr = *m_fixture->shell.tr;
    QVERIFY(!panel->isVisible());
    QCOMPARE(toggle->text(), tr.text(QStringLiteral("Filter")));
    toggle->click();
    QVERIFY(panel->isVisible());
    QCOMPARE(toggle->text(), tr.text(QStringLiteral("close_filter")));
    QVERIFY(toggle->text() != tr.text(QStringLiteral("Filter")));
    QVERIFY(panel->findChild<QWidget*>(QStringLiteral("purchasesBranch")));
    toggle->click();
    QVERIFY(!panel->isVisible());
    QCOMPARE(toggle->text(), tr.text(QStringLiteral("Filter")));
}

// The report gets the list's own filters and, where the application frames such pages,
// opens in the frame titled as a purchase.
void TestFetchPurchases::reportOpensInTheWorkspaceFrame() {
    PurchaseServices services{*m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
                              *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
    QWidget* openedOver = nullptr;
    QString title;
    std::unique_ptr<QWidget> framed;
    services.showFramed = [&](QWidget* opener, std::unique_ptr<QWidget> shown, const QString& caption) {
        openedOver = opener;
        title = caption;
        framed = std::move(shown);
    };
    FetchPurchasesPage& list = page(1200, &services);
    list.findChild<QPushButton*>(QStringLiteral("purchasesReport"))->click();
    QCOMPARE(openedOver, &list);
    QCOMPARE(title, m_fixture->shell.tr->text(QStringLiteral("purchase.title")));
    QVERIFY(qobject_cast<PurchasedProductsReportPage*>(framed.get()));
    framed.reset();
}

// A language chosen while the list is shown renames the filters' captions and placeholders at
// once; the chosen supplier stays chosen.
void TestFetchPurchases::filtersFollowTheLanguage() {
    Tr& tr = *m_fixture->shell.tr;
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    // The language is saved with the preferences every test shares.
    const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
    FetchPurchasesPage& list = page();
    auto* supplier = list.findChild<QWidget*>(QStringLiteral("purchasesSupplier"));
    QVERIFY(supplier);
    auto* suppliers = supplier->findChild<QComboBox*>();
    suppliers->setCurrentIndex(1);
    Q_EMIT suppliers->activated(1);
    QTRY_VERIFY(list.bloc().state().supplier);
    auto* toggle = list.findChild<QPushButton*>(QStringLiteral("purchasesFilterToggle"));
    toggle->click();
    const auto captions = [&list] {
        QStringList texts;
        for (const QLabel* label : list.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&list) && !label->text().isEmpty())
                texts << label->text();
        }
        return texts;
    };
    QVERIFY(captions().contains(QStringLiteral("Ta’minotchilar")));
    QCOMPARE(list.findChild<QWidget*>(QStringLiteral("purchasesBranch"))->findChild<QComboBox*>()->placeholderText(),
             QStringLiteral("Filialni tanlang"));

    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    const QStringList shown = captions();
    for (const char* caption : {"Филиал", "Поставщики", "Сотрудники", "Дата"})
        QVERIFY2(shown.contains(QString::fromUtf8(caption)), caption);
    QVERIFY(!shown.contains(QStringLiteral("Ta’minotchilar")));
    QCOMPARE(list.findChild<QWidget*>(QStringLiteral("purchasesBranch"))->findChild<QComboBox*>()->placeholderText(),
             QString::fromUtf8("Выберите филиал"));
    QCOMPARE(suppliers->currentIndex(), 1);
    QCOMPARE(toggle->text(), tr.text(QStringLiteral("close_filter")));
    QCOMPARE(list.findChild<QPushButton*>(QStringLiteral("purchasesAdd"))->text(),
             tr.text(QStringLiteral("purchases.add")));
}

KAVSAR_TEST_MAIN(TestFetchPurchases)
#include "test_fetch_purchases.moc"
