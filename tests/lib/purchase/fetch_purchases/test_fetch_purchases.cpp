#include "../purchase_fixture.h"
#include "purchase/fetch_purchases/bloc/fetch_purchases_bloc.h"
#include "purchase/fetch_purchases/models/payment_purchase_model.h"
#include "purchase/fetch_purchases/view/fetch_purchases_page.h"
#include "purchase/fetch_purchases/widgets/purchase_filter_bar.h"
#include "sozlamalar/scale/scale_session_manager.h"
#include "toolkit/json/json.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::purchase;
using namespace kavsar::purchase::fetch_purchases_event;
using namespace kavsar::testing;

namespace {

const QByteArray kUsersOfBusiness =
    R"({"success":true,"object":[{"id":"u-1","username":"owner"},{"id":"u-2","username":"ali"}]})";
const QByteArray kUsersOfB2 = R"({"success":true,"object":[{"id":"u-3","username":"vali"}]})";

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
        m_scales = std::make_unique<sozlamalar::ScaleSessionManager>(*m_fixture->shell.client);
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
    void filtersFollowTheLanguage();

private:
    FetchPurchasesBloc& loadedBloc() {
        m_bloc = std::make_unique<FetchPurchasesBloc>(*m_fixture->purchases, *m_fixture->users);
        m_bloc->add(DataLoaded{});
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
    FetchPurchasesPage& page() {
        PurchaseServices services{
            *m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
            *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
        m_page = std::make_unique<FetchPurchasesPage>(services, OpenPurchaseEditor{});
        m_page->resize(1200, 600);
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
    std::unique_ptr<sozlamalar::ScaleSessionManager> m_scales;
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
    bloc.add(BranchChanged{bloc.state().branches.at(1)});
    QTRY_COMPARE(bloc.state().users.size(), 1);
    QCOMPARE(bloc.state().users.first().id, QStringLiteral("u-3"));
    QVERIFY(!bloc.state().user);
    // Clearing the branch offers the whole business's users again.
    bloc.add(BranchChanged{std::nullopt});
    QTRY_COMPARE(bloc.state().users.size(), 2);
    QVERIFY(!bloc.state().branch);
    bloc.add(DateChanged{QStringLiteral("2026-01-01")});
    bloc.add(DateChanged{std::nullopt});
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
    QLabel* status = view.findChild<QLabel*>(QStringLiteral("purchasesGridStatus"));
    QTRY_COMPARE(status->text(), QStringLiteral("Exception: Foydalanuvchiga hech qanday filial biriktirilmagan"));
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/purchase/get-by-branch/")), 0);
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
    bloc.add(DateChanged{QStringLiteral("2026-01-01")});
    auto* combo = bar.findChild<QWidget*>(QStringLiteral("purchases") + control)->findChild<QComboBox*>();
    QTRY_VERIFY(combo->count() > 0);
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    QTRY_VERIFY(chosen());
    QTRY_VERIFY(clear->isVisible());
    clear->click();
    QTRY_VERIFY(!chosen());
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
    QTest::newRow("no branch anywhere") << false << false << QByteArray() << "PDF xatosi: Exception: Filial topilmadi";
    QTest::newRow("the first stored branch")
        << true << false << QByteArray("/api/purchase/pdf?branchId=b-1") << "PDF xatosi: Exception: PDF bo'sh qaytdi";
    QTest::newRow("the chosen filters") << true << true
                                        << QByteArray("/api/purchase/pdf?branchId=b-1&supplierId=s-2&date=2026-01-01")
                                        << "PDF xatosi: Exception: PDF bo'sh qaytdi";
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
        list.bloc().add(SupplierChanged{list.bloc().state().suppliers.at(1)});
        list.bloc().add(DateChanged{QStringLiteral("2026-01-01")});
        QTRY_VERIFY(list.bloc().state().date && list.bloc().state().supplier);
    }
    list.findChild<QPushButton*>(QStringLiteral("purchasesPdf"))->click();
    QTRY_COMPARE(toastTexts(), QStringList{toast});
    const std::optional<RecordedRequest> asked = m_fixture->lastRequest("GET", QStringLiteral("/api/purchase/pdf"));
    QCOMPARE(asked ? asked->target : QByteArray(), target);
    QVERIFY(!list.findChild<QWidget*>(QStringLiteral("purchasesPdfSaveDialog")));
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
    const auto captions = [&list] {
        QStringList texts;
        for (const QLabel* label : list.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&list) && !label->text().isEmpty())
                texts << label->text();
        }
        return texts;
    };
    QVERIFY(captions().contains(QStringLiteral("Taminotchilar")));
    QCOMPARE(list.findChild<QWidget*>(QStringLiteral("purchasesBranch"))->findChild<QComboBox*>()->placeholderText(),
             QStringLiteral("Filialni tanlang"));

    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    const QStringList shown = captions();
    for (const char* caption : {"Филиал", "Поставщики", "Сотрудники", "Дата"})
        QVERIFY2(shown.contains(QString::fromUtf8(caption)), caption);
    QVERIFY(!shown.contains(QStringLiteral("Taminotchilar")));
    QCOMPARE(list.findChild<QWidget*>(QStringLiteral("purchasesBranch"))->findChild<QComboBox*>()->placeholderText(),
             QString::fromUtf8("Выберите филиал"));
    QCOMPARE(suppliers->currentIndex(), 1);
}

QTEST_MAIN(TestFetchPurchases)
#include "test_fetch_purchases.moc"
