// The program against the demo server, driven through its real pages offscreen: the owner
// signs in, opens the customers, adds a customer through the form, finds them with the
// search, books a repayment from the customer's card and sees the balance on the detail page.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/counter/view/dialogs/customer_drop_down.h"
#include "features/counter/view/dialogs/many_payments_dialog.h"
#include "features/customers/add_customer/view/add_customer_dialog.h"
#include "features/customers/ai_crm/ai_crm_dashboard_page.h"
#include "features/customers/list/view/fetch_customers_page.h"
#include "features/customers/map/customer_maps_page.h"
#include "features/customers/repayment/customer_repayment_dialog.h"
#include "features/customers/service/customer_services.h"
#include "kit/map/map_view.h"
#include "kit/widgets/app_dialog.h"
#include "shell/root/app.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cmath>

using namespace kavsar;

namespace {

template <typename T>
T* findAnywhere(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* found = top->findChild<T*>(name); found && found->isVisible())
            return found;
        if (top->objectName() == name)
            if (auto* self = qobject_cast<T*>(top))
                return self;
    }
    return nullptr;
}

}  // namespace

class TestDemoCustomersEndToEnd : public QObject {
    Q_OBJECT

private:
    // The shown one of the program's widgets of that type (and name): pages left behind by
    // the router and closed details may still exist.
    template <typename T>
    T* shown(const QString& name = QString()) {
        for (T* candidate : m_program.app().findChildren<T*>(name)) {
            if (candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsACustomerAndBooksARepayment() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/c"));
        kavsar::customers::FetchCustomersPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::customers::FetchCustomersPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->shownRows().size() >= 10, 10000);
        QPushButton* add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (add = page->findChild<QPushButton*>(QStringLiteral("addNewClientButton"))) && add->isVisible(), 10000);

        QTest::mouseClick(add, Qt::LeftButton);
        kavsar::customers::CustomerDialog* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (form = findAnywhere<kavsar::customers::CustomerDialog>(QStringLiteral("customerDialog"))), 10000);
        auto* branches = form->findChild<QListWidget*>(QStringLiteral("customerBranches"));
        QTRY_COMPARE_WITH_TIMEOUT(branches->count(), 2, 10000);
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("customerNameField")),
                         QStringLiteral("Sevara Hamidova"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("phoneField")), QStringLiteral("977001122"));
        branches->item(0)->setCheckState(Qt::Checked);
        auto* save = form->findChild<QPushButton*>(QStringLiteral("saveCustomer"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);

        const auto added = [this]() -> const CustomerTradeModel* {
            for (const CustomerTradeModel& customer : m_program.server().catalogue().customers) {
                if (customer.name == u"Sevara Hamidova")
                    return &customer;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(added(), 10000);
        const QString id = added()->id;
        QCOMPARE(added()->phoneNumber, QStringLiteral("+998977001122"));

        auto* search = page->findChild<QLineEdit*>(QStringLiteral("customerSearchField"));
        QTest::keyClicks(search, QStringLiteral("Sevara"));
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = page->findChild<QWidget*>(QStringLiteral("customerCard_") + id)), 10000);
        QTRY_COMPARE(page->shownRows().size(), 1);
        card = page->findChild<QWidget*>(QStringLiteral("customerCard_") + id);
        QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("customerActionsButton")), Qt::LeftButton);
        QToolButton* addFunds = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((addFunds = findAnywhere<QToolButton>(QStringLiteral("customerAction_addFunds"))),
                                 10000);
        QTest::mouseClick(addFunds, Qt::LeftButton);

        kavsar::customers::CustomerRepaymentDialog* repayment = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((repayment = findAnywhere<kavsar::customers::CustomerRepaymentDialog>(
                                      QStringLiteral("customerRepaymentDialog"))),
                                 10000);
        auto* branch = repayment->findChild<QComboBox*>(QStringLiteral("repaymentBranch"));
        QTRY_COMPARE_WITH_TIMEOUT(branch->count(), 3, 10000);
        branch->setCurrentIndex(1);
        auto* methods = repayment->findChild<QComboBox*>(QStringLiteral("repaymentPayMethod_0"));
        QTRY_VERIFY_WITH_TIMEOUT(methods->count() > 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(repayment->bloc().state().exchangeRate, m_program.server().catalogue().dollarRate,
                                  10000);
        auto* amount = repayment->findChild<QLineEdit*>(QStringLiteral("repaymentAmount_0"));
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("75000"));
        methods->setCurrentIndex(1);
        Q_EMIT methods->activated(1);
        QTest::mouseClick(repayment->findChild<QPushButton*>(QStringLiteral("saveRepayment")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(added()->debt, -75000.0, 10000);

        // The list reloads after the repayment; the customer's detail shows the new balance.
        search->clear();
        QTest::keyClicks(search, QStringLiteral("Sevara"));
        QTRY_VERIFY_WITH_TIMEOUT((card = page->findChild<QWidget*>(QStringLiteral("customerCard_") + id)), 10000);
        QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("customerActionsButton")), Qt::LeftButton);
        QToolButton* view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((view = findAnywhere<QToolButton>(QStringLiteral("customerAction_view"))), 10000);
        QTest::mouseClick(view, Qt::LeftButton);
        QLabel* balance = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((balance = m_program.app().findChild<QLabel*>(QStringLiteral("detailBalance"))) &&
                                     balance->text().contains(QStringLiteral("75")),
                                 10000);
        QVERIFY2(balance->text().startsWith(QStringLiteral("Balans: -")), qPrintable(balance->text()));

        // The header card's details on demand: the customer as added.
        auto* details = m_program.app().findChild<QPushButton*>(QStringLiteral("personalInfoToggle"));
        QVERIFY(details);
        QTest::mouseClick(details, Qt::LeftButton);
        QCOMPARE(m_program.app().findChild<QLabel*>(QStringLiteral("personPhone"))->text(),
                 QStringLiteral("+998977001122"));

        // The trades tab: the repayment drawn as a payment receipt.
        auto* tabs = m_program.app().findChild<QTabBar*>(QStringLiteral("customerDetailTabs"));
        QVERIFY(tabs);
        tabs->setCurrentIndex(1);
        QLabel* paymentTitle = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((paymentTitle = m_program.app().findChild<QLabel*>(QStringLiteral("saleCardTitle"))),
                                 10000);
        QCOMPARE(paymentTitle->text(),
                 kavsar::customers::trWith(m_program.app().tr(), QStringLiteral("debt_cleared"),
                                           m_program.app().numberFormatStore().formatter().format(75000.0, 0)));

        // The balance tab: the month's sales calendar and the products recommended today.
        tabs->setCurrentIndex(2);
        QWidget* calendar = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (calendar = m_program.app().findChild<QWidget*>(QStringLiteral("customerAllTradesCalendar"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(calendar->findChild<QLabel*>(QStringLiteral("monthTradesEmpty")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(calendar->findChildren<QWidget*>(QStringLiteral("suggestedProduct")).size(),
                                  qsizetype(4), 10000);
    }

    // A customer buys at the counter and pays half: the rest is their debt, on the server and
    // in their detail.
    void aCreditSaleAtTheCounterIsTheCustomersDebt() {
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QString branch = shop.branches.first().id;
        const auto buyerIt = std::find_if(
            shop.customers.begin(), shop.customers.end(),
            [&](const CustomerTradeModel& c) { return c.customerGroupPercent == 0 && c.name.contains(u' '); });
        QVERIFY(buyerIt != shop.customers.end());
        const QString buyerId = buyerIt->id;
        const QString buyerName = buyerIt->name;
        const double debtBefore = buyerIt->debt;
        const auto buyer = [&]() -> const CustomerTradeModel& {
            return *std::find_if(shop.customers.begin(), shop.customers.end(),
                                 [&](const CustomerTradeModel& c) { return c.id == buyerId; });
        };
        const QList<ProductForTradeModel> shelf = shop.products.value(branch);
        const auto piece = std::find_if(shelf.begin(), shelf.end(), [](const ProductForTradeModel& p) {
            return p.measurementName == u"dona" && p.amount > 5;
        });
        QVERIFY(piece != shelf.end());
        const QString barcode = piece->barcode;
        const double price = piece->salePrice;

        m_program.router().go(QStringLiteral("/trade-window"));
        kavsar::counter::CustomerDropDown* customers = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((customers = m_program.app().findChild<kavsar::counter::CustomerDropDown*>()), 10000);
        QLineEdit* search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = m_program.app().findChild<QLineEdit*>(QStringLiteral("productSearchField"))),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_program.app().findChild<QPushButton*>(QStringLiteral("quickPay_pm-cash")), 10000);
        search->setFocus();
        QTest::keyClicks(search, barcode);
        QTest::keyClick(search, Qt::Key_Return);

        auto* customerField = customers->findChild<QLineEdit*>(QStringLiteral("customerSearchField"));
        QTest::keyClicks(customerField, buyerName.section(u' ', 0, 0));
        auto* results = customers->findChild<QListWidget*>(QStringLiteral("customerResults"));
        const auto buyerRow = [&]() -> QListWidgetItem* {
            for (int row = 0; row < results->count(); ++row) {
                if (results->item(row)->text().contains(buyerName))
                    return results->item(row);
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(buyerRow(), 10000);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(buyerRow()).center());
        QTRY_COMPARE_WITH_TIMEOUT(customerField->text(), buyerName, 10000);

        QPushButton* various = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (various = m_program.app().findChild<QPushButton*>(QStringLiteral("variousPaymentButton"))) &&
                various->isEnabled(),
            10000);
        QTest::mouseClick(various, Qt::LeftButton);
        kavsar::counter::ManyPaymentsDialog* payments = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (payments = findAnywhere<kavsar::counter::ManyPaymentsDialog>(QStringLiteral("manyPaymentsDialog"))),
            10000);
        QTRY_COMPARE_WITH_TIMEOUT(payments->rows().size(), qsizetype(1), 10000);
        const double paid = std::floor(price / 2);
        QLineEdit* amount = payments->rows().first()->amountBox();
        amount->selectAll();
        QTest::keyClicks(amount, QString::number(paid, 'f', 0));
        const qsizetype sales = m_program.server().trades().size();
        QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsSell")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), sales + 1, 10000);
        const double owed = price - paid;
        QTRY_COMPARE_WITH_TIMEOUT(buyer().debt, debtBefore + owed, 10000);

        // The customer's detail shows the debt the sale left.
        m_program.router().go(QStringLiteral("/c"));
        kavsar::customers::FetchCustomersPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = shown<kavsar::customers::FetchCustomersPage>()), 10000);
        QTest::keyClicks(list->findChild<QLineEdit*>(QStringLiteral("customerSearchField")), buyerName);
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = list->findChild<QWidget*>(QStringLiteral("customerCard_") + buyerId)), 10000);
        QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("customerActionsButton")), Qt::LeftButton);
        QToolButton* view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((view = findAnywhere<QToolButton>(QStringLiteral("customerAction_view"))), 10000);
        QTest::mouseClick(view, Qt::LeftButton);
        const QString debtText = m_program.app().numberFormatStore().formatter().format(std::abs(debtBefore + owed), 0);
        const auto shownBalance = [this] {
            const QLabel* balance = shown<QLabel>(QStringLiteral("detailBalance"));
            return balance ? balance->text() : QString();
        };
        // Digits only: the detail groups with its own kind of space.
        const auto digits = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9,.-]"))); };
        QTRY_VERIFY2_WITH_TIMEOUT(digits(shownBalance()).contains(digits(debtText)),
                                  qPrintable(shownBalance() + QStringLiteral(" / ") + debtText), 10000);
    }

    void crmMapLeadsToACustomer() {
        // Signed in by the test before.
        m_program.router().go(QStringLiteral("/ai-crm-dashboard"));
        kavsar::customers::AiCrmDashboardPage* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dashboard = m_program.app().findChild<kavsar::customers::AiCrmDashboardPage*>()),
                                 10000);
        QWidget* mapCard = dashboard->findChild<QWidget*>(QStringLiteral("crmCard_customer_map"));
        QVERIFY(mapCard);
        QTest::mouseClick(mapCard, Qt::LeftButton, {}, mapCard->rect().center());
        kavsar::customers::CustomerMapsPage* map = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((map = m_program.app().findChild<kavsar::customers::CustomerMapsPage*>()), 10000);
        QVERIFY(map->map().pins().size() >= 10);
        const kavsar::MapView::Pin first = map->map().pins().first();
        map->showDetails(first.id);
        AppDialog* details = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((details = findAnywhere<AppDialog>(QStringLiteral("customerMapDetails"))), 10000);
        QVERIFY(details->findChild<QLabel*>(QStringLiteral("customerMapPhone"))
                    ->text()
                    .startsWith(QStringLiteral("Telefon: +99890")));
        details->findChild<QPushButton*>(QStringLiteral("customerMapView"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_program.router().currentLocation().contains(first.id), 10000);
        QLabel* name = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (name = m_program.app().findChild<QLabel*>(QStringLiteral("detailName"))) && !name->text().isEmpty(),
            10000);
    }

    void counterOpensTheCustomerForm() {
        // Signed in by the tests before.
        m_program.router().go(QStringLiteral("/trade-window"));
        QToolButton* add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((add = findAnywhere<QToolButton>(QStringLiteral("addCustomerButton"))), 10000);
        QTest::mouseClick(add, Qt::LeftButton);
        kavsar::customers::CustomerDialog* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (form = findAnywhere<kavsar::customers::CustomerDialog>(QStringLiteral("customerDialog"))), 10000);
        form->reject();
        QTRY_VERIFY(!findAnywhere<kavsar::customers::CustomerDialog>(QStringLiteral("customerDialog")));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoCustomersEndToEnd)
#include "test_demo_customers_end_to_end.moc"
