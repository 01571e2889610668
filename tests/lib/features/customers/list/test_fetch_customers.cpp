// The customer list against the fake server: the pages it asks for under each filter, the
// search records, the list state's loads and deletions, and the page with its cards.

#include "../customer_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/customers/list/bloc/fetch_customers_bloc.h"
#include "features/customers/list/view/fetch_customers_page.h"
#include "features/customers/list/widgets/customer_card.h"
#include "features/customers/list/widgets/customer_filters.h"
#include "features/customers/service/customer_data_source.h"
#include "kit/widgets/app_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

boost::json::object customerRecord(int index) {
    const std::string id = "c" + std::to_string(index);
    return boost::json::object{{"id", id},
                               {"name", "Mijoz " + std::to_string(index)},
                               {"phoneNumber", "+99890000000" + std::to_string(index % 10)},
                               {"debt", 1000.0 * index},
                               {"dollarDebt", 0.0},
                               {"customerGroupName", "VIP"},
                               {"customerGroupPercent", 5.0}};
}

// A page of `count` customers starting at `first`.
FakeResponse customerPage(int first, int count) {
    boost::json::array data;
    for (int i = 0; i < count; ++i)
        data.push_back(customerRecord(first + i));
    return okObject(boost::json::object{{"totalItems", 100}, {"data", data}, {"totalPages", 10}, {"currentPage", 0}});
}

const QString kPageable = QStringLiteral("/api/customer/get-all-pageable/biz1");

}  // namespace

class TestFetchCustomers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void pageQueriesCarryTheFilters_data() {
        QTest::addColumn<std::optional<QString>>("branch");
        QTest::addColumn<std::optional<QString>>("group");
        QTest::addColumn<std::optional<QString>>("balance");
        QTest::addColumn<QByteArray>("query");
        const std::optional<QString> none;
        QTest::newRow("no filter") << none << none << none
                                   << QByteArray("page=0&size=10&isName=false&isDebt=false&balanceFilter=");
        QTest::newRow("branch") << std::optional<QString>(QStringLiteral("b1")) << none << none
                                << QByteArray("page=0&size=10&isName=false&isDebt=false&branchId=b1&balanceFilter=");
        QTest::newRow("group") << none << std::optional<QString>(QStringLiteral("g1")) << none
                               << QByteArray("page=0&size=10&isName=false&isDebt=false&balanceFilter=&groupId=g1");
        QTest::newRow("balance") << none << none << std::optional<QString>(QStringLiteral("qarzdor"))
                                 << QByteArray("page=0&size=10&isName=false&isDebt=false&balanceFilter=qarzdor");
        QTest::newRow("all three") << std::optional<QString>(QStringLiteral("b2"))
                                   << std::optional<QString>(QStringLiteral("g 2"))
                                   << std::optional<QString>(QStringLiteral("haqdor"))
                                   << QByteArray(
                                          "page=0&size=10&isName=false&isDebt=false&branchId=b2&"
                                          "balanceFilter=haqdor&groupId=g%202");
    }
    void pageQueriesCarryTheFilters() {
        QFETCH(std::optional<QString>, branch);
        QFETCH(std::optional<QString>, group);
        QFETCH(std::optional<QString>, balance);
        QFETCH(QByteArray, query);
        m_fixture.server().on("GET", kPageable, customerPage(1, 3));
        CustomerDataSourceAsync source(m_fixture.client(), m_fixture.customers());
        source.branchChanged(branch);
        source.customerGroupChanged(group);
        source.filterCustomerDebt(balance);
        const QList<Customer> rows = runTask(source.getCustomers());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.first().name, QStringLiteral("Mijoz 1"));
        QCOMPARE(rows.first().debt, 1000.0);
        QCOMPARE(m_fixture.server().lastRequest().rawQuery, query);
    }

    void furtherPagesFollowTheFirstAndRestartWithAFilter() {
        m_fixture.server().on("GET", kPageable, [](const RecordedRequest& request) {
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            return customerPage(page * 10, 10);
        });
        CustomerDataSourceAsync source(m_fixture.client(), m_fixture.customers());
        runTask(source.getCustomers());
        for (int i = 0; i < 3; ++i)
            runTask(source.fetchMoreCustomers());
        QCOMPARE(source.customers().size(), 40);
        QCOMPARE(source.currentPage(), 3);

        source.branchChanged(QStringLiteral("b1"));
        runTask(source.refreshDatasource());
        QCOMPARE(source.customers().size(), 10);
        m_fixture.server().clearRequests();
        runTask(source.fetchMoreCustomers());
        QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("branchId")), QStringLiteral("b1"));
    }

    void anEmptyPageIsAskedForAgain() {
        m_fixture.server().on("GET", kPageable, [](const RecordedRequest& request) {
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            return customerPage(page * 10, page == 0 ? 10 : 0);
        });
        CustomerDataSourceAsync source(m_fixture.client(), m_fixture.customers());
        runTask(source.getCustomers());
        QVERIFY(source.hasMore());
        runTask(source.fetchMoreCustomers());
        QCOMPARE(source.customers().size(), 10);
        QCOMPARE(source.currentPage(), 0);
        QVERIFY(!source.hasMore());
        runTask(source.fetchMoreCustomers());
        QCOMPARE(m_fixture.server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("1"));
    }

    void anOlderFirstPageNeverOverwritesANewerOne() {
        using namespace std::chrono_literals;
        m_fixture.server().on("GET", kPageable, [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")).isEmpty())
                return customerPage(100, 10).withDelay(400ms);
            return customerPage(1, 2);
        });
        CustomerDataSourceAsync source(m_fixture.client(), m_fixture.customers());
        auto older = source.getCustomers();
        source.branchChanged(QStringLiteral("b1"));
        const QList<Customer> newer = runTask(source.getCustomers());
        QCOMPARE(newer.size(), 2);
        runTask(std::move(older));
        QCOMPARE(source.customers().size(), 2);
        QCOMPARE(source.customers().first().id, QStringLiteral("c1"));
    }

    void offlineTheFirstPageFailsWithoutARequest() {
        ApiClient offline(m_fixture.storage(), RepositoryFixtureSettings::offline(m_fixture));
        CustomerRepository customers(offline);
        CustomerDataSourceAsync source(offline, customers);
        const QString failure = outcome([&] {
            runTask(source.getCustomers());
            return QStringLiteral("rows");
        });
        QCOMPARE(failure, QStringLiteral("PlainException(Exception: Internetga ulanish yo'q)"));
        QCOMPARE(m_fixture.requestsTo("GET", kPageable).size(), 0);
    }

    void searchRecordsRead_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("group");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("debt");
        QTest::addColumn<QString>("name");
        QTest::newRow("no group") << QByteArray(R"({"id":"c1","name":"Ali","debt":10.5})") << QStringLiteral("No Group")
                                  << 0.0 << 10.5 << QStringLiteral("Ali");
        QTest::newRow("whole debt") << QByteArray(
                                           R"({"id":"c1","debt":1500,"customerGroup":{"name":"VIP","percent":7}})")
                                    << QStringLiteral("VIP") << 7.0 << 1500.0 << QStringLiteral("N/A");
        QTest::newRow("null name") << QByteArray(R"({"id":"c1","name":null,"customerGroup":{"percent":3.5}})")
                                   << QStringLiteral("No Group") << 3.5 << 0.0 << QStringLiteral("N/A");
    }
    void searchRecordsRead() {
        QFETCH(QByteArray, record);
        QFETCH(QString, group);
        QFETCH(double, percent);
        QFETCH(double, debt);
        QFETCH(QString, name);
        const CustomerModel found = CustomerModel::fromJson(toolkit::json::parse(record));
        QCOMPARE(found.customerGroupName, group);
        QCOMPARE(found.customerGroupPercent, percent);
        QCOMPARE(found.debt, debt);
        QCOMPARE(found.name, name);
        QCOMPARE(found.telegram, QStringLiteral("N/A"));
    }

    void searchAsksTheServerAndReadsItsCustomers() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customer/search"),
            FakeResponse::json(200, QByteArray(R"({"object":{"customers":[{"id":"c9","name":"Vali"}]}})")));
        CustomerService search(m_fixture.client());
        const QList<CustomerModel> found = runTask(search.searchCustomers(QStringLiteral("va li")));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().id, QStringLiteral("c9"));
        const RecordedRequest request = m_fixture.server().lastRequest();
        QCOMPARE(request.rawQuery, QByteArray("businessId=biz1&query=va%20li&page=0&size=10"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));

        m_fixture.server().on("GET", QStringLiteral("/api/customer/search"),
                              FakeResponse::json(200, QByteArray(R"({"object":{}})")));
        QVERIFY(runTask(search.searchCustomers(QStringLiteral("x"))).isEmpty());

        m_fixture.server().on("GET", QStringLiteral("/api/customer/search"),
                              FakeResponse::json(404, QByteArray("{\"message\":\"topilmadi\"}")));
        const QString failure = outcome([&] {
            runTask(search.searchCustomers(QStringLiteral("x")));
            return QStringLiteral("found");
        });
        QVERIFY2(failure.startsWith(QStringLiteral("PlainException(Exception: Failed to search customers: ")),
                 qPrintable(failure));

        // A proxy's page sent with 200 is no answer that nobody was found.
        m_fixture.server().on("GET", QStringLiteral("/api/customer/search"),
                              FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
        const QString proxied = outcome([&] {
            runTask(search.searchCustomers(QStringLiteral("x")));
            return QStringLiteral("found");
        });
        QVERIFY2(proxied.startsWith(QStringLiteral("PlainException(Exception: Failed to search customers: ")),
                 qPrintable(proxied));
    }

    void listStateLoadsBranchesAndGroups() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customerGroup/get/biz1"),
            okObject(boost::json::array{boost::json::object{{"id", "g1"}, {"name", "VIP"}, {"percent", 5}}}));
        FetchCustomersBloc bloc(m_fixture.customers(), m_fixture.users());
        bloc.add(BranchChanged{customerBranch("b2", "Bozor")});
        bloc.add(customers::DataLoaded{});
        QTRY_COMPARE(bloc.state().status, FetchCustomersStatus::success);
        QCOMPARE(bloc.state().branches.size(), 2);
        QCOMPARE(bloc.state().customerGroupModels.size(), 1);
        // The choice made while the load ran survives it.
        QCOMPARE(bloc.state().branch->id, QStringLiteral("b2"));
        bloc.add(BranchChanged{std::nullopt});
        QVERIFY(!bloc.state().branch.has_value());
        QCOMPARE(bloc.state().status, FetchCustomersStatus::success);
    }

    // A drop-down's row chooses its branch, group or balance, a row past its entries chooses
    // none, and the cross clears the choice.
    void aFilterRowChoosesItsEntry_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("branch") << int(FilterDropDown::Kind::branch) << 2 << QStringLiteral("b2");
        QTest::newRow("branch past the entries") << int(FilterDropDown::Kind::branch) << 3 << QString();
        QTest::newRow("group") << int(FilterDropDown::Kind::group) << 1 << QStringLiteral("g1");
        QTest::newRow("group past the entries") << int(FilterDropDown::Kind::group) << 2 << QString();
        QTest::newRow("first balance") << int(FilterDropDown::Kind::balance) << 1 << QStringLiteral("qarzdor");
        QTest::newRow("last balance") << int(FilterDropDown::Kind::balance) << 3 << QStringLiteral("haqdor");
        QTest::newRow("balance past the entries") << int(FilterDropDown::Kind::balance) << 4 << QString();
    }
    void aFilterRowChoosesItsEntry() {
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(QString, chosen);
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customerGroup/get/biz1"),
            okObject(boost::json::array{boost::json::object{{"id", "g1"}, {"name", "VIP"}, {"percent", 5}}}));
        FetchCustomersBloc bloc(m_fixture.customers(), m_fixture.users());
        bloc.add(customers::DataLoaded{});
        QTRY_COMPARE(bloc.state().status, FetchCustomersStatus::success);
        int changes = 0;
        FilterDropDown filter(FilterDropDown::Kind(kind), bloc, m_fixture.services().tr, [&changes] { ++changes; });
        const auto chosenNow = [&bloc]() -> QString {
            const FetchCustomersState& state = bloc.state();
            if (state.branch)
                return state.branch->id;
            if (state.customerGroupModel)
                return state.customerGroupModel->id.value_or(QString());
            return state.customerDebt ? nameOf(*state.customerDebt) : QString();
        };
        Q_EMIT filter.comboBox()->activated(row);
        QCOMPARE(chosenNow(), chosen);
        QCOMPARE(changes, 1);
        if (chosen.isEmpty())
            return;
        QCOMPARE(filter.comboBox()->currentIndex(), row);
        filter.clearButton()->click();
        QCOMPARE(chosenNow(), QString());
        QCOMPARE(filter.comboBox()->currentIndex(), 0);
    }

    void aFailedGroupReadReplacesNeitherList() {
        m_fixture.server().on("GET", QStringLiteral("/api/customerGroup/get/biz1"), FakeResponse::drop());
        FetchCustomersBloc bloc(m_fixture.customers(), m_fixture.users());
        bloc.add(customers::DataLoaded{});
        QTRY_COMPARE(bloc.state().status, FetchCustomersStatus::failure);
        // A lost connection has no reason to add; the client's own name for it is for the log.
        QCOMPARE(bloc.state().errorText, QStringLiteral("Xatolik yuz berdi"));
        QVERIFY(bloc.state().branches.isEmpty());
    }

    void deletionFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("textStart");
        QTest::newRow("server error") << 500 << QStringLiteral("Xatolik yuz berdi: Server Error");
        QTest::newRow("refused") << 404 << QStringLiteral("Malumot mavjud emas");
    }
    void deletionFailures() {
        QFETCH(int, status);
        QFETCH(QString, textStart);
        m_fixture.server().on("DELETE", QStringLiteral("/api/customer/c1"),
                              FakeResponse::json(status, QByteArray(R"({"message":"Server Error"})")));
        FetchCustomersBloc bloc(m_fixture.customers(), m_fixture.users());
        QList<FetchCustomersStatus> seen;
        connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, this, [&] { seen << bloc.state().status; });
        bloc.add(DeleteCustomer{QStringLiteral("c1")});
        QTRY_COMPARE(bloc.state().status, FetchCustomersStatus::failure);
        QVERIFY2(bloc.state().errorText.startsWith(textStart), qPrintable(bloc.state().errorText));
        bloc.add(DeleteCustomer{QStringLiteral("c1")});
        QTRY_COMPARE(seen.size(), 4);
        QCOMPARE(seen, (QList<FetchCustomersStatus>{FetchCustomersStatus::loading, FetchCustomersStatus::failure,
                                                    FetchCustomersStatus::loading, FetchCustomersStatus::failure}));
    }

    void aDeletionIsAskedAndAwaitedInTheSharedFrame_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("confirmed") << true << 200 << true;
        QTest::newRow("refused by the server") << true << 500 << false;
        QTest::newRow("cancelled") << false << 200 << false;
    }
    // The question and the wait come in the frame every dialog shares; the wait cannot be
    // closed while the deletion is out, and the answer is what the server said.
    void aDeletionIsAskedAndAwaitedInTheSharedFrame() {
        QFETCH(bool, confirm);
        QFETCH(int, status);
        QFETCH(bool, deleted);
        const QByteArray answer = status == 200 ? QByteArray(R"({"success":true,"object":true})")
                                                : QByteArray(R"({"message":"Server Error"})");
        m_fixture.server().on("DELETE", QStringLiteral("/api/customer/c1"),
                              FakeResponse::json(status, answer).withDelay(std::chrono::milliseconds(1000)));
        FetchCustomersBloc bloc(m_fixture.customers(), m_fixture.users());
        std::optional<bool> result;
        auto asking = [](QWidget* over, FetchCustomersBloc& state, Tr& tr,
                         std::optional<bool>& out) -> QCoro::Task<void> {
            QCoro::Task<bool> asked = deleteCustomer(over, state, tr, QStringLiteral("c1"));
            out = co_await asked;
        };
        QCoro::Task<void> running = asking(m_fixture.window(), bloc, m_fixture.services().tr, result);
        AppDialog* question = nullptr;
        QTRY_VERIFY((question = m_fixture.window()->findChild<AppDialog*>(QStringLiteral("deleteCustomerAlert"))));
        QCOMPARE(question->title(), m_fixture.services().tr.text(QStringLiteral("delete_customer")));
        if (!confirm) {
            QTest::keyClick(question, Qt::Key_Escape);
            QTRY_COMPARE(result, std::optional<bool>(false));
            QCOMPARE(m_fixture.server().requests().size(), 0);
            return;
        }
        question->findChild<QPushButton*>(QStringLiteral("confirmDeleteButton"))->click();
        AppDialog* wait = nullptr;
        QTRY_VERIFY((wait = m_fixture.window()->findChild<AppDialog*>(QStringLiteral("deleteCustomerProgress"))));
        QVERIFY(!wait->isClosable());
        QTest::keyClick(wait, Qt::Key_Escape);
        QVERIFY(wait->isVisible());
        QVERIFY(!result.has_value());
        QTRY_COMPARE(result, std::optional<bool>(deleted));
        QTRY_VERIFY(!m_fixture.window()->findChild<AppDialog*>(QStringLiteral("deleteCustomerProgress")));
    }

    // The order link's branch is chosen in the frame every dialog shares; a branch without a
    // name is shown by its id.
    void theOrderBranchIsChosenInTheSharedFrame() {
        std::optional<std::optional<QString>> chosen;
        auto asking = [](QWidget* over, const Tr& tr, std::optional<std::optional<QString>>& out) -> QCoro::Task<void> {
            const QMap<QString, QString> names{{QStringLiteral("b1"), QStringLiteral("Markaz")}};
            QCoro::Task<std::optional<QString>> asked =
                showBranchSelectionDialogFromStringList(over, tr, {QStringLiteral("b1"), QStringLiteral("b2")}, names);
            out = co_await asked;
        };
        QCoro::Task<void> running = asking(m_fixture.window(), m_fixture.services().tr, chosen);
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<AppDialog*>(QStringLiteral("orderBranchDialog"))));
        QCOMPARE(dialog->title(), QStringLiteral("Filialni tanlang"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("orderBranch_b1"))->text(), QStringLiteral("Markaz"));
        auto* unnamed = dialog->findChild<QPushButton*>(QStringLiteral("orderBranch_b2"));
        QCOMPARE(unnamed->text(), QStringLiteral("Filial ID: b2"));
        unnamed->click();
        QTRY_VERIFY(chosen.has_value());
        QCOMPARE(*chosen, std::optional<QString>(QStringLiteral("b2")));
    }

    void cardActionsFollowThePermissions_data() {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("none") << QStringList() << QStringLiteral("N/A")
                              << QStringList{QStringLiteral("orderLink"), QStringLiteral("view"),
                                             QStringLiteral("location")};
        QTest::newRow("edit and delete, with a phone")
            << QStringList{QStringLiteral("EDIT_CUSTOMER"), QStringLiteral("DELETE_CUSTOMER")}
            << QStringLiteral("+998901112233")
            << QStringList{QStringLiteral("phone"),    QStringLiteral("orderLink"), QStringLiteral("addFunds"),
                           QStringLiteral("edit"),     QStringLiteral("delete"),    QStringLiteral("view"),
                           QStringLiteral("location"), QStringLiteral("return")};
    }
    void cardActionsFollowThePermissions() {
        QFETCH(QStringList, permissions);
        QFETCH(QString, phone);
        QFETCH(QStringList, visible);
        Customer row{QStringLiteral("c1"), QStringLiteral("Ali"), phone, QString(), 0, 0, 0, QString(), 0, 0};
        CustomerCard card(row, permissions, {}, m_fixture.services());
        QStringList shown;
        for (const CustomerAction& action : card.actions()) {
            if (action.visible)
                shown << action.key;
        }
        QCOMPARE(shown, visible);
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("customerDollarDebt"))->text(), QStringLiteral("($ 0.00)"));
        // Ali is in no group.
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("customerGroup"))->text(), QString::fromUtf8("Guruh: —"));
    }

    // The dollar debt beside the balance is money in the chosen number format, written anew when it changes.
    void cardDebtsFollowTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("dollars");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "($ 1 234.50)";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "($ 1.234,50)";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "($ 1,234.50)";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "($ 1 235)";
    }
    void cardDebtsFollowTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, dollars);
        Customer row{QStringLiteral("c1"), QStringLiteral("Ali"), QString(), QString(), 0, 1234.5, 0, QString(), 0, 0};
        CustomerCard card(row, {}, {}, m_fixture.services());
        const auto restore =
            qScopeGuard([this] { runTask(m_fixture.formats().setOption(NumberFormatOption::spaceDot2)); });
        runTask(m_fixture.formats().setOption(option));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("customerDollarDebt"))->text(), dollars);
    }

    void orderLinkAndGeoAddress() {
        QCOMPARE(generateCustomerOrderUrl(QStringLiteral("c1"), QStringLiteral("b2")),
                 QStringLiteral("https://127.0.0.1:9/order?customerId=c1&branchId=b2"));
        QCOMPARE(geoUri(0, 0), QStringLiteral("geo:0.0,0.0"));
        QCOMPARE(geoUri(41.311, 69.28), QStringLiteral("geo:41.311,69.28"));
    }

    void pageShowsCardsFiltersAndSearch() {
        m_fixture.server().on("GET", QStringLiteral("/api/customerGroup/get/biz1"), okObject(boost::json::array()));
        m_fixture.server().on("GET", kPageable, [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == u"b1")
                return customerPage(50, 1);
            return customerPage(1, 3);
        });
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customer/search"),
            FakeResponse::json(200, QByteArray(R"({"object":{"customers":[{"id":"s1","name":"Topildi"}]}})")));
        auto* page = new FetchCustomersPage(m_fixture.services(), m_fixture.window());
        page->resize(1100, 700);
        page->show();
        QTRY_COMPARE(page->shownRows().size(), 3);
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("customerCard_c1")));
        QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("addNewClientButton"))->isVisible());

        auto* search = page->findChild<QLineEdit*>(QStringLiteral("customerSearchField"));
        QTest::keyClicks(search, QStringLiteral("Top"));
        QTRY_COMPARE(page->shownRows().size(), 1);
        QCOMPARE(page->shownRows().first().id, QStringLiteral("s1"));
        search->clear();
        QTRY_COMPARE(page->shownRows().size(), 3);

        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("filterToggle")), Qt::LeftButton);
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("filterPanelButton")), Qt::LeftButton);
        auto* branches = page->findChild<QComboBox*>(QStringLiteral("branchFilter"));
        QTRY_COMPARE(branches->count(), 3);
        branches->setCurrentIndex(1);
        Q_EMIT branches->activated(1);
        QTRY_COMPARE(page->shownRows().size(), 1);
        QCOMPARE(page->shownRows().first().id, QStringLiteral("c50"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("filterBadge"))->text(), QStringLiteral("1"));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("filterPanel"))->isVisible());
    }

    // An unread list is no "Mijoz topilmadi": the failure is told in the user's words, and its
    // retry shows the customers.
    void aFailedLoadIsToldNotShownAsNoCustomers_data() { addFailedLoadRows(); }
    void aFailedLoadIsToldNotShownAsNoCustomers() {
        QFETCH(FakeResponse, failure);
        m_fixture.server().on("GET", QStringLiteral("/api/customerGroup/get/biz1"), okObject(boost::json::array()));
        m_fixture.server().on("GET", kPageable, customerPage(1, 3));
        failRequestsTo(m_fixture.server(), {kPageable}, failure);
        auto* page = new FetchCustomersPage(m_fixture.services(), m_fixture.window());
        page->resize(1100, 700);
        page->show();
        QTRY_VERIFY(shownLoadFailure(page));
        const QString told = shownLoadFailure(page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("customersNotFound"))->isVisible());

        failRequestsTo(m_fixture.server(), {}, failure);
        QVERIFY(retryShownLoad(page));
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("customerCard_c1")));
        QTRY_VERIFY(!shownLoadFailure(page));
        QCOMPARE(page->shownRows().size(), 3);
    }

    // A language chosen while the list is shown renames its captions, cards and filters at
    // once; the filter keeps its choice.
    void pageFollowsTheLanguage() {
        m_fixture.server().on("GET", QStringLiteral("/api/customerGroup/get/biz1"), okObject(boost::json::array()));
        m_fixture.server().on("GET", kPageable, customerPage(1, 2));
        auto* page = new FetchCustomersPage(m_fixture.services(), m_fixture.window());
        page->resize(1100, 700);
        page->show();
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("customerCard_c1")));
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("filterToggle")), Qt::LeftButton);
        auto* branches = page->findChild<QComboBox*>(QStringLiteral("branchFilter"));
        QTRY_COMPARE(branches->count(), 3);
        branches->setCurrentIndex(2);
        Q_EMIT branches->activated(2);
        QTRY_COMPARE(m_fixture.requestsTo("GET", kPageable).last().queryValue(QStringLiteral("branchId")),
                     QStringLiteral("b2"));
        // The branch's answer draws the cards anew: look for the card until it is there again.
        QWidget* card = nullptr;
        QTRY_VERIFY((card = page->findChild<QWidget*>(QStringLiteral("customerCard_c1"))));
        auto* add = page->findChild<QPushButton*>(QStringLiteral("addNewClientButton"));
        auto* search = page->findChild<QLineEdit*>(QStringLiteral("customerSearchField"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("customerGroup"))->text(), QStringLiteral("Guruh: VIP"));
        QCOMPARE(add->text(), QString::fromUtf8("Yangi mijoz qo‘shish"));
        QVERIFY(!add->icon().isNull());
        QCOMPARE(search->placeholderText(), QStringLiteral("Mijozni qidirish"));
        QCOMPARE(branches->itemText(0), QStringLiteral("Hammasi"));

        QVERIFY(m_fixture.setLanguage(QStringLiteral("ru")));
        card = page->findChild<QWidget*>(QStringLiteral("customerCard_c1"));
        QVERIFY(card);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("customerGroup"))->text(), QString::fromUtf8("Группа: VIP"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("customerDiscount"))->text(),
                 QString::fromUtf8("Скидка: 5.0%"));
        QVERIFY(card->findChild<QLabel*>(QStringLiteral("customerBalance"))
                    ->text()
                    .startsWith(QString::fromUtf8("Баланс: ")));
        QCOMPARE(add->text(), QString::fromUtf8("Добавить клиента"));
        QCOMPARE(search->placeholderText(), QString::fromUtf8("Поиск клиента"));
        QCOMPARE(branches->itemText(0), QString::fromUtf8("Все"));
        QCOMPARE(branches->currentText(), QStringLiteral("Bozor"));
        QCOMPARE(page->findChild<QToolButton*>(QStringLiteral("branchFilterClear"))->toolTip(),
                 QString::fromUtf8("Очистить"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("customersNotFound"))->text(),
                 QString::fromUtf8("Клиенты не найдены"));
    }

private:
    struct RepositoryFixtureSettings {
        static ApiClientSettings offline(CustomerFixture& fixture) {
            ApiClientSettings settings;
            settings.http = {fixture.server().url(QStringLiteral("/api/")), std::chrono::seconds(2),
                             std::chrono::seconds(2)};
            settings.checker = std::make_shared<ReachabilityChecker>(
                QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), closedPort()}}, std::chrono::seconds(2));
            return settings;
        }
    };

    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestFetchCustomers)
#include "test_fetch_customers.moc"
