// The customer detail against the fake server: what a load keeps when a part of it fails,
// the reload after a payment, the toggle of the trades tab, and the header's actions.

#include "../customer_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "features/customers/detail/bloc/customer_detail_bloc.h"
#include "features/customers/detail/view/customer_detail_page.h"
#include "kit/widgets/app_dialog.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTabBar>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::customers::detail;
using namespace kavsar::testing;

namespace {

FakeResponse infoOf(const char* id, double debt) {
    return okObject(
        boost::json::object{{"customerDto", boost::json::object{{"id", id}, {"name", "Ali"}, {"debt", debt}}},
                            {"totalTradeSum", 500000.0},
                            {"totalTradeCount", 3}});
}

FakeResponse oneSale() {
    return okObject(boost::json::array{boost::json::object{{"createAt", 1700000000000LL},
                                                           {"trade", true},
                                                           {"invoice", "A-1"},
                                                           {"totalSumma", 30000.0},
                                                           {"currentDebt", 10000.0}}});
}

FakeResponse onePayment() {
    return okObject(boost::json::array{boost::json::object{
        {"customerDebtRepaymentDto",
         boost::json::object{{"createAt", 1700000000000LL}, {"paidSum", 10000.0}, {"payMethodName", "Naqd"}}},
        {"debtSum", 0.0}}});
}

}  // namespace

class TestCustomerDetail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void aFailedListLeavesItEmpty() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-info/c1"), infoOf("c1", 20000));
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-trade-info/c1"),
                              FakeResponse::json(500, QByteArray("{}")));
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-prevented-info/c1"), onePayment());
        CustomerDetailBloc bloc(m_fixture.customers());
        bloc.add(customers::detail::DataLoaded{QStringLiteral("c1")});
        QTRY_COMPARE(bloc.state().status, CustomerDetailStatus::success);
        QVERIFY(bloc.state().customerTradeInfoList.isEmpty());
        QCOMPARE(bloc.state().customerPreventedInfoList.size(), 1);
        QCOMPARE(bloc.state().customerInfoModel.customerDto.debt, 20000.0);
    }

    void aFailedRecordKeepsWhatWasShown() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-info/c1"), infoOf("c1", 20000));
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-trade-info/c1"), oneSale());
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-prevented-info/c1"), onePayment());
        CustomerDetailBloc bloc(m_fixture.customers());
        bloc.add(customers::detail::DataLoaded{QStringLiteral("c1")});
        QTRY_COMPARE(bloc.state().status, CustomerDetailStatus::success);
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-info/c1"),
                              FakeResponse::json(500, QByteArray("{\"message\":\"Not Found\"}")));
        m_fixture.server().clearRequests();
        bloc.add(RefreshCustomer{QStringLiteral("c1")});
        QTRY_COMPARE(bloc.state().status, CustomerDetailStatus::failure);
        QCOMPARE(bloc.state().errorText, QStringLiteral("Xatolik yuz berdi: Not Found"));
        QCOMPARE(bloc.state().customerTradeInfoList.size(), 1);
        QCOMPARE(bloc.state().customerInfoModel.customerDto.debt, 20000.0);
        // A reload whose record failed asks for nothing else.
        QCOMPARE(m_fixture.server().requestCount(), 1);
    }

    void theToggleSurvivesALoad() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-info/c1"),
                              infoOf("c1", 0).withDelay(std::chrono::milliseconds(200)));
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-trade-info/c1"), oneSale());
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-prevented-info/c1"), onePayment());
        CustomerDetailBloc bloc(m_fixture.customers());
        bloc.add(customers::detail::DataLoaded{QStringLiteral("c1")});
        bloc.add(PaidToggled{false});
        QVERIFY(!bloc.state().paidToggle);
        QVERIFY(bloc.state().unPaidToggle);
        QTRY_COMPARE(bloc.state().status, CustomerDetailStatus::success);
        QVERIFY(!bloc.state().paidToggle);
        QCOMPARE(toText(bloc.state().status), QStringLiteral("CustomerDetailStatus.success"));
    }

    void headerActionsBeforeTheFirstLoadUseThePagesId() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-info/c5"),
                              FakeResponse::json(500, QByteArray("{}")));
        auto* page = new CustomerDetailPage(m_fixture.services(), QStringLiteral("c5"), m_fixture.window());
        page->show();
        QTRY_COMPARE(page->bloc().state().status, CustomerDetailStatus::failure);
        QCOMPARE(page->actionCustomerId(), QStringLiteral("c5"));
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customer/c5"),
            okObject(boost::json::object{{"id", "c5"}, {"name", "Ali"}, {"branches", boost::json::array()}}));
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("detailLinkButton")), Qt::LeftButton);
        AppDialog* link = nullptr;
        QTRY_VERIFY((link = page->findChild<AppDialog*>(QStringLiteral("generatedLinkDialog"))));
        QCOMPARE(link->title(), QStringLiteral("Yaratilgan link"));
        QCOMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/customer/c5")).size(), 1);
    }

    // The balance in the header and a repayment among the trades' payments, in each number format, and
    // again after a change of format on the open page.
    void amountsFollowTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("paid");
        QTest::newRow("space, point") << NumberFormatOption::spaceDot2 << "Balans: 20 000.00" << "10 000.00";
        QTest::newRow("point, comma") << NumberFormatOption::dotComma2 << "Balans: 20.000,00" << "10.000,00";
        QTest::newRow("comma, point") << NumberFormatOption::commaDot2 << "Balans: 20,000.00" << "10,000.00";
        QTest::newRow("no fraction") << NumberFormatOption::space0 << "Balans: 20 000" << "10 000";
    }

    void amountsFollowTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, balance);
        QFETCH(QString, paid);
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-info/c1"), infoOf("c1", 20000));
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-trade-info/c1"), oneSale());
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-prevented-info/c1"), onePayment());
        const auto restore = qScopeGuard(
            [this] { runTask(m_fixture.formats().setOption(NumberFormatOption::spaceDot2)); });
        auto* page = new CustomerDetailPage(m_fixture.services(), QStringLiteral("c1"), m_fixture.window());
        page->show();
        QTRY_COMPARE(page->bloc().state().status, CustomerDetailStatus::success);
        const auto shows = [page](const QString& text, const QString& within) {
            for (const QLabel* label : page->findChildren<QLabel*>()) {
                const QWidget* row = within.isEmpty() ? page : label->parentWidget();
                if (label->text() == text && row && (within.isEmpty() || row->objectName() == within))
                    return true;
            }
            return false;
        };
        runTask(m_fixture.formats().setOption(option));
        QVERIFY(shows(balance, QString()));
        page->findChild<QTabBar*>(QStringLiteral("customerDetailTabs"))->setCurrentIndex(1);
        page->bloc().add(PaidToggled{false});
        QTRY_VERIFY(shows(paid, QStringLiteral("paymentEventRow")));
    }

private:
    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestCustomerDetail)
#include "test_customer_detail.moc"
