// A day at the demo shop through the program's real pages offscreen: the owner sells at the
// counter in the ways a day brings (cash with a discount, a discount, dollars with change, a
// split payment, a debt, meat weighed on the scale), takes a repayment of the sale on credit, refunds a return of a
// discounted line from the till, sees a new dollar rate reach an open counter, receives a
// purchase paid in part from the till, pays part of a dollar debt to a supplier in som, sends
// goods to the other branch, writes goods off, counts the shelf, books an expense, pays the seller
// an advance from the till and makes a sales plan. Then every figure the pages show is held against the day's books worked out by
// hand below, and each figure that several screens show is read from each of them (home, the
// cash desk, the sales history, the statistics, the warehouse and balance reports, the branch
// balances, the customer and supplier pages).

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/balance_report/branch_balances/branch_overall_balance_page.h"
#include "features/balance_report/page/total_report_balance_page.h"
#include "features/catalogue/list/view/product_screen.h"
#include "features/catalogue/list/widgets/product_grid.h"
#include "features/catalogue/list/widgets/product_grid_model.h"
#include "features/counter/view/dialogs/customer_drop_down.h"
#include "features/counter/view/dialogs/many_payments_dialog.h"
#include "features/counter/view/trade_window_page.h"
#include "features/customers/list/view/fetch_customers_page.h"
#include "features/customers/repayment/customer_repayment_dialog.h"
#include "features/expenses/edit_outlays/edit_outlay_dialog.h"
#include "features/expenses/fetch_outlays/fetch_outlays_page.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/edit_purchase_page.h"
#include "features/purchases/editor/view/purchase_header_pickers.h"
#include "features/purchases/editor/view/purchase_totals.h"
#include "features/purchases/list/view/fetch_purchases_page.h"
#include "features/reports/customers/customer_report_screen.h"
#include "features/reports/dashboard/grid_dashboard.h"
#include "features/reports/planning/plan_fact/branch_and_sales_details_page.h"
#include "features/reports/planning/view/planning_screen.h"
#include "features/reports/planning/widgets/plan_cards.h"
#include "features/reports/planning/wizard/sales_plan_chat_screen.h"
#include "features/reports/supplier_debt/haridlar_xisoboti.h"
#include "features/reports/warehouse/branch_report_screen.h"
#include "features/sales/history/view/fetch_trades_page.h"
#include "features/sales/history/view/sold_products_report_page.h"
#include "features/sales/history/widgets/return_product_dialog.h"
#include "features/sales/history/widgets/trade_cards_view.h"
#include "features/sales/receipts/dialog/trade_info_dialog.h"
#include "features/salaries/payment/salary_dialog.h"
#include "features/settings/currency/currency_service.h"
#include "features/reports/supplier_debt/purchase_analytics_service.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/list/staff_screen.h"
#include "features/statistics/pages/statistics_screens.h"
#include "features/stock_counts/new_reviziya_screen.h"
#include "features/stock_counts/reviziya_screen.h"
#include "features/suppliers/view/supplier_repayment_dialog.h"
#include "features/suppliers/view/suppliers_page.h"
#include "features/transfers/view/new_exchange_screen.h"
#include "features/transfers/view/transfer_list_page.h"
#include "features/usage_health/widgets/usage_cards.h"
#include "features/write_offs/new_waste_screen.h"
#include "features/write_offs/waste_screen.h"
#include "shell/cash_desk/view/balance_history_page.h"
#include "shell/home/home_screen.h"
#include "shell/home/widgets/animated_pie_chart.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <array>
#include <cmath>
#include <optional>
#include <tuple>

using namespace kavsar;
using kavsar::testing::activateIndex;
using kavsar::testing::findShown;
using kavsar::testing::runTask;

namespace {

// The goods of the day as the demo catalogue prices them (som a piece) and stocks them.
struct DayGoods {
    const char* productId;
    double salePrice;
    double buyPrice;
    double firstBranchStock;
    double secondBranchStock;
};
constexpr DayGoods kDaySut{"p-0013", 12600, 10100, 21, 34};
constexpr DayGoods kDayNon{"p-0001", 4200, 3400, 27, 40};
constexpr DayGoods kDayNonPremium{"p-0002", 4400, 3500, 34, 47};
constexpr DayGoods kDayQatiq{"p-0025", 10500, 8400, 105, 28};
constexpr DayGoods kDayChoy{"p-0049", 26300, 21000, 93, 106};
constexpr DayGoods kDayQahva{"p-0061", 68300, 54600, 87, 100};
// Weighed goods, sold by the kilogram from a scale's label: Go'sht at 99 800 som a kg.
constexpr DayGoods kDayGosht{"p-0169", 99800, 79800, 59, 59};
constexpr double kDayRate = 12650;  // som a dollar, the shop's rate of the day
constexpr DayGoods kDayGoods[] = {kDaySut, kDayNon, kDayNonPremium, kDayQatiq, kDayChoy, kDayQahva, kDayGosht};
// The price of a product sold in dollars, and the rate the settings set for a while.
constexpr double kDayDollarPriced = 11;
constexpr double kDayNewRate = 13000;

// What each sale comes to in the books (som), in the order they are made.
struct DaySale {
    double total;
    double paid;
    double debt;
    double profit;
};
// 1. Cash, 10 % off: 2 × Sut + 1 × Non = 2 × 12 600 + 4 200 = 29 400, less 2 940 = 26 460;
//    profit 2 × (12 600 − 10 100) + (4 200 − 3 400) − 2 940 = 2 860. Later one Sut comes back,
//    refunded from the till at its share after the discount, 12 600 − 1 260 = 11 340: the sale
//    keeps 26 460 − 11 340 = 15 120, and its profit loses the piece's 2 500 less the 1 260 of
//    discount that came back with it: 2 860 − 2 500 + 1 260 = 1 620.
constexpr double kDayCashDiscountPercent = 10;
constexpr double kDayCashSaleDue = 26460;
constexpr double kDaySutRefund = 11340;
constexpr DaySale kDayCashSale{15120, 15120, 0, 1620};
// 2. Cash, 350 som off: Qahva 68 300 − 350 = 67 950; profit 68 300 − 54 600 − 350 = 13 350.
constexpr double kDayDiscount = 350;
constexpr DaySale kDayDiscountSale{67950, 67950, 0, 13350};
// 3. Dollars: one Choy is 26 300 / 12 650 = $2.0790 → $2.08; paid with a $5 note, $2.92 change
//    given. In som at the rate: 2.08 × 12 650 = 26 312; profit 26 312 − 21 000 = 5 312.
constexpr double kDayDollarDue = 2.08;
constexpr double kDayDollarNote = 5;
constexpr double kDayDollarChange = 2.92;
constexpr DaySale kDayDollarSale{26312, 26312, 0, 5312};
// 4. Split: 1 × Choy + 2 × Non = 26 300 + 8 400 = 34 700, 20 000 cash and 14 700 by card;
//    profit 5 300 + 2 × 800 = 6 900.
constexpr double kDaySplitCash = 20000;
constexpr double kDaySplitCard = 14700;
constexpr DaySale kDaySplitSale{34700, 34700, 0, 6900};
// 5. On credit to a customer: 3 × Qatiq = 31 500, 10 000 paid, 21 500 owed; profit
//    3 × (10 500 − 8 400) = 6 300. The customer's later repayment of 15 000 clears that much of
//    the sale's debt, their only open one: paid 10 000 + 15 000 = 25 000, owed 6 500.
constexpr double kDayDebtPaid = 10000;
constexpr DaySale kDayDebtSale{31500, 25000, 6500, 6300};
// 6. Weighed, in cash: a label of 2.500 kg Go'sht, 2.5 × 99 800 = 249 500; profit
//    2.5 × (99 800 − 79 800) = 50 000.
constexpr int kDayWeighedGrams = 2500;
constexpr double kDayWeighedKg = 2.5;
constexpr DaySale kDayWeighedSale{249500, 249500, 0, 50000};
const DaySale kDaySaleBooks[] = {kDayCashSale,  kDayDiscountSale, kDayDollarSale,
                                 kDaySplitSale, kDayDebtSale,     kDayWeighedSale};
constexpr int kDaySaleCount = int(std::size(kDaySaleBooks));

constexpr double kDayRepayment = 15000;
// Bobur Aliyev owes nothing in the morning: 21 500 − 15 000.
constexpr double kDayCustomerDebt = 6500;
// 30 × Non Premium at its buy price 3 500 = 105 000, 50 000 paid: the shop owes its supplier
// 55 000 more than the 2 400 000 of the morning.
constexpr double kDayPurchased = 30;
constexpr double kDayPurchasePaid = 50000;
constexpr double kDaySupplierDebt = 2400000 + 105000 - 50000;
// The partner supplier is owed $120.50 in the morning; $0.20 of it is paid in som at the rate,
// 0.20 × 12 650 = 2 530 som out of the till, leaving $120.30.
constexpr double kDaySupplierDollarsRepaid = 0.20;
constexpr double kDaySupplierRepaidSom = 2530;
constexpr double kDaySupplierDollarDebt = 120.30;
constexpr double kDayTransferred = 2;
constexpr double kDayWrittenOff = 2;
constexpr double kDayExpense = 75000;
// The evening's count finds 3 Choy fewer than the books hold: a loss of 3 × 21 000 = 63 000.
constexpr double kDayChoyCounted = 88;
constexpr double kDayChoyMissing = 3;
constexpr double kDayLossSum = 63000;
// The demo's own expense of the morning, booked before the desks' ledger began: electricity,
// 350 000 som at the first branch.
constexpr double kDayEarlierExpense = 350000;

// The seller's advance, paid from the first branch's cash desk in the afternoon.
constexpr double kDayAdvance = 200000;

// The day's figures: sales 15 120 + 67 950 + 26 312 + 34 700 + 31 500 + 249 500 = 425 082;
// profit 1 620 + 13 350 + 5 312 + 6 900 + 6 300 + 50 000 = 83 482; expenses 350 000 + 75 000 =
// 425 000 (a salary is no expense); net 83 482 − 425 000 = −341 518.
constexpr double kDaySales = 425082;
constexpr double kDayProfit = 83482;
constexpr double kDayExpenses = kDayEarlierExpense + kDayExpense;
constexpr double kDayNet = -341518;
// The first branch's desks. Cash in som: 26 460 + 67 950 + 20 000 + 10 000 + 249 500 (the
// weighed sale) + 15 000 (the repayment) − 11 340 (the refund) − 50 000 (paid for the purchase)
// − 2 530 (paid to the supplier) − 75 000 (the expense) − 200 000 (the advance) = 50 040. Cash
// in dollars: 5 − 2.92 = 2.08. The card: 14 700. The dollar pay method saw nothing.
constexpr double kDayCashSom = 50040;
constexpr double kDayCashDollar = kDayDollarNote - kDayDollarChange;
constexpr double kDayCardSom = 14700;

// Stock at the first branch by evening; the second branch's Qahva is still on its way.
// Sut 21 − 2 + 1; Non 27 − 1 − 2; Non Premium 34 + 30; Qatiq 105 − 3 − 2; Choy 93 − 1 − 1 − 3;
// Qahva 87 − 1 − 2; Go'sht 59 − 2.5.
constexpr double kDaySutLeft = 20;
constexpr double kDayNonLeft = 24;
constexpr double kDayNonPremiumLeft = 64;
constexpr double kDayQatiqLeft = 100;
constexpr double kDayChoyLeft = kDayChoyCounted;
constexpr double kDayQahvaLeft = 84;
constexpr double kDayGoshtLeft = 56.5;
// What the day did to the first branch's shelves at buy prices: Sut −1 × 10 100, Non −3 × 3 400,
// Non Premium +30 × 3 500, Qatiq −5 × 8 400, Choy −5 × 21 000, Qahva −3 × 54 600, Go'sht
// −2.5 × 79 800: −10 100 − 10 200 + 105 000 − 42 000 − 105 000 − 163 800 − 199 500 = −425 600. The second branch's shelves are as
// in the morning (its Qahva is still on the way).
constexpr double kDayStockValueChange = -425600;

// The balance report's first snapshot counts the last 30 days: the day, and what the demo shop
// did in the days before it. Its sales are the day's and those of the days before as the sales
// and profit statistics show them for the same 30 days. The day's sales: 6, of 3 + 1 + 1 + 3 + 3
// = 11 pieces less the Sut that came back = 10, and 2.5 kg; the dollar sale's own $2.08. Returned: 1 piece,
// the 11 340 the first sale lost.
constexpr double kDayTradeCount = kDaySaleCount;
constexpr double kDayPiecesKept = 10 + kDayWeighedKg;
constexpr double kDayRefundedPieces = 1;
constexpr double kDayReturnedSum = kDaySutRefund;
// Goods sent between branches: the demo's two transfers from the second branch (one waiting
// since the start, one accepted three days ago) of 5 Non at 3 400 (17 000 each), and the day's
// 2 Qahva at their buying price 54 600 (109 200): 3 transfers, 12 pieces, 143 200.
constexpr double kDayGoodsTransfers = 3;
constexpr double kDayGoodsTransferred = 12;
constexpr double kDayGoodsTransferSum = 143200;
// Yesterday's bread run: 50 made, 2 spoilt, 48 kept; 10 kg Un at 7 600 + 1 kg Shakar at
// 11 800 + 15 000 gas = 102 800.
constexpr double kDayProduced = 48;
constexpr double kDayProductionSum = 102800;
// The staff: five employees with 3 000 000 a month each, 15 000 000; the agent's advance of
// 1 000 000 this morning and the seller's 200 000 are the period's salary paid.
constexpr double kDaySalaryFund = 15000000;
constexpr double kDaySalaryPaid = 1000000 + kDayAdvance;
// Expenses of the 30 days: the demo's own, from the morning's 350 000 back to eight days ago:
// 350 000 + $500 + 120 000 + 85 000 + 210 000 + $400 in general expenses, the dollars at
// 12 650 (6 325 000 and 5 060 000), and four kitchen and building ones of 243 000, 60 000,
// 1 335 000 and 450 000; with the day's 75 000: 11 expenses, 14 313 000, of which $900.
constexpr double kDayPeriodExpenseCount = 11;
constexpr double kDayPeriodExpenses = 14313000;
constexpr double kDayPeriodExpenseDollars = 900;
// The money flow of the 30 days: the sales as the sales statistics count them over the same
// days (the day's 175 582 among them), already net of the 11 340 that came back, which the flow
// shows beside them and does not take off again; nothing went back to a supplier; less the
// 14 313 000 of expenses and the 1 200 000 of salary: net = sales − 15 513 000.
constexpr double kDayPeriodOutgo = kDayPeriodExpenses + kDaySalaryPaid;
// The demo's earlier days book three pieces a sale.
constexpr double kDayEarlierPiecesASale = 3;
// Yesterday's expenses: the $500 shop rent, booked at 12 650 (6 325 000), and the 243 000 of the
// kitchen: 6 568 000, also while the rate is 13 000 (at which the rent would be 6 500 000).
constexpr double kDayYesterdaysExpenses = 500 * kDayRate + 243000;
// The suppliers report owes what the supplier pages owe: Olmazor 2 455 000 and Sharq's $120.30
// at 12 650, 1 521 795, together 3 976 795, whichever branch is chosen (Toshkent qadoqlash owes
// the shop and is not listed). Its demo purchases of the days before were paid in full, so what
// was paid less what was bought is the day's: at the first branch 50 000 paid with the purchase
// and 2 530 to the partner, less the 105 000 bought, −52 470; at the second branch 0.
constexpr double kDayPartnerDebtInSom = kDaySupplierDollarDebt * kDayRate;
constexpr double kDaySuppliersOwed = kDaySupplierDebt + kDayPartnerDebtInSom;
constexpr double kDayFirstBranchPaidLessBought = kDayPurchasePaid + kDaySupplierRepaidSom - 105000;
// The customers report per branch: the demo's customers alternate between the branches, the
// even ones at the first. The first: cust-2 (Bobur Aliyev, 6 500), cust-4, cust-6 (900 000),
// cust-8, cust-10: 5 customers owing 906 500. The second: cust-1, cust-3 (450 000), cust-5,
// cust-7, cust-9 (1 350 000): 5 owing 1 800 000.
constexpr double kDayFirstBranchCustomersDebt = 900000 + kDayCustomerDebt;
constexpr double kDaySecondBranchCustomersDebt = 450000 + 1350000;
constexpr double kDayCustomersABranch = 5;
// Customers' debts: cust-3, cust-6 and cust-9 owe 150 000 × 3, × 6 and × 9 from before
// (2 700 000), Bobur Aliyev 6 500. Suppliers: the shop owes Olmazor 2 455 000 and is owed
// 150 000 by Toshkent qadoqlash; in dollars it owes Sharq $120.30.
constexpr double kDayAllCustomersDebt = 2700000 + kDayCustomerDebt;
constexpr double kDaySupplierCredit = 150000;

// A number as a page shows it, read back from its text: the last number in the text, its
// group separators (spaces of any kind, or the other mark where both appear) dropped.
struct DayShownNumber {
    double value = 0;
    int decimals = 0;
};

std::optional<DayShownNumber> dayReadShown(const QString& text) {
    static const QRegularExpression number(QStringLiteral("([-\u2212]?)(\\d[\\d .,\u00a0\u202f]*)"));
    QRegularExpressionMatchIterator matches = number.globalMatch(text);
    QRegularExpressionMatch last;
    while (matches.hasNext())
        last = matches.next();
    if (!last.hasMatch())
        return std::nullopt;
    QString digits = last.captured(2);
    digits.remove(QRegularExpression(QStringLiteral("[ \u00a0\u202f]")));
    while (!digits.isEmpty() && !digits.back().isDigit())
        digits.chop(1);
    const qsizetype comma = digits.lastIndexOf(u',');
    const qsizetype point = digits.lastIndexOf(u'.');
    if (comma >= 0 && point >= 0) {
        digits.remove(comma > point ? u'.' : u',');
    } else if (const qsizetype at = std::max(comma, point); at >= 0) {
        // A mark that repeats, or stands alone before three digits, groups thousands.
        const QChar mark = digits.at(at);
        if (digits.count(mark) > 1 || digits.size() - at - 1 == 3)
            digits.remove(mark);
    }
    const qsizetype decimal = std::max(digits.lastIndexOf(u','), digits.lastIndexOf(u'.'));
    DayShownNumber shown;
    shown.decimals = decimal < 0 ? 0 : int(digits.size() - decimal - 1);
    digits.replace(u',', u'.');
    bool read = false;
    shown.value = digits.toDouble(&read);
    if (!read)
        return std::nullopt;
    if (!last.captured(1).isEmpty())
        shown.value = -shown.value;
    return shown;
}

// The differences between what the pages show and the day's books, gathered so that one run
// lists them all.
class DayBooksCheck {
public:
    void expect(const QString& where, const QString& shownText, double expected) {
        const std::optional<DayShownNumber> shown = dayReadShown(shownText);
        // Shown to fewer decimals than the books keep: equal once rounded as the page rounds.
        const double tolerance = shown ? 0.5 * std::pow(10.0, -shown->decimals) + 1e-6 : 0;
        if (shown && std::abs(shown->value - expected) <= tolerance)
            return;
        m_differences << QStringLiteral("%1: shows \"%2\", the books say %3")
                             .arg(where, shownText, QString::number(expected, 'f', 2));
    }
    // A figure written short ("52,3 mln so'm", "$4,1K"): read in its unit.
    void expectShort(const QString& where, const QLabel* label, double expected) {
        if (!label) {
            m_differences << where + QStringLiteral(": not shown");
            return;
        }
        static const std::pair<const char*, double> units[] = {{" trln", 1e12}, {" mlrd", 1e9}, {" mln", 1e6},
                                                               {" ming", 1e3},  {"T", 1e12},    {"B", 1e9},
                                                               {"M", 1e6},      {"K", 1e3}};
        double unit = 1;
        for (const auto& [suffix, size] : units) {
            if (label->text().contains(QString::fromUtf8(suffix))) {
                unit = size;
                break;
            }
        }
        expect(where, label->text(), expected / unit);
    }
    void expectWidget(const QString& where, const QLabel* label, double expected) {
        if (!label) {
            m_differences << where + QStringLiteral(": not shown");
            return;
        }
        expect(where, label->text(), expected);
    }
    void expectText(const QString& where, const QString& shownText, const QString& expected) {
        if (shownText != expected)
            m_differences << QStringLiteral("%1: shows \"%2\", the books say \"%3\"").arg(where, shownText, expected);
    }
    bool clean() const { return m_differences.isEmpty(); }
    QByteArray report() const { return m_differences.join(QStringLiteral("\n  ")).prepend(u'\n').toUtf8(); }

private:
    QStringList m_differences;
};

QComboBox* dayComboOf(QWidget* parent, const QString& name) {
    QWidget* field = parent->findChild<QWidget*>(name);
    if (auto* box = qobject_cast<QComboBox*>(field))
        return box;
    return field ? field->findChild<QComboBox*>() : nullptr;
}

bool dayChooseText(QComboBox* combo, const QString& text) {
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0)
        return false;
    activateIndex(combo, index);
    return true;
}

bool dayChooseData(QComboBox* combo, const QString& data) {
    const int index = combo ? combo->findData(data) : -1;
    if (index < 0)
        return false;
    activateIndex(combo, index);
    return true;
}

void dayScan(QLineEdit* search, const QString& code) {
    search->setFocus();
    QTest::keyClicks(search, code);
    QTest::keyClick(search, Qt::Key_Return);
}

void dayRetype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

}  // namespace

class TestDemoDayAtTheShop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        // The shelves' worth at buy prices in the morning, as the demo stocks them.
        for (const BranchModel& branch : m_program.server().catalogue().branches) {
            for (const ProductForTradeModel& goods : m_program.server().catalogue().products.value(branch.id))
                m_morningStockValue += std::max(0.0, goods.amount) * goods.buyPrice;
        }
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        // Wide: the sales history's cards show all their tiles, the transfers their board.
        m_program.app().window()->resize(1400, 900);
        // The hand table stands on these prices and stocks.
        QCOMPARE(m_program.server().catalogue().dollarRate, kDayRate);
        for (const DayGoods& goods : {kDaySut, kDayNon, kDayNonPremium, kDayQatiq, kDayChoy, kDayQahva}) {
            const ProductForTradeModel* first = product(goods, 0);
            const ProductForTradeModel* second = product(goods, 1);
            QVERIFY2(first && second, goods.productId);
            QCOMPARE(first->salePrice, goods.salePrice);
            QCOMPARE(first->buyPrice, goods.buyPrice);
            QCOMPARE(first->amount, goods.firstBranchStock);
            QCOMPARE(second->amount, goods.secondBranchStock);
            QCOMPARE(first->measurementName, QStringLiteral("dona"));
        }
        const ProductForTradeModel* weighed = product(kDayGosht, 0);
        QVERIFY(weighed);
        QCOMPARE(weighed->salePrice, kDayGosht.salePrice);
        QCOMPARE(weighed->buyPrice, kDayGosht.buyPrice);
        QCOMPARE(weighed->amount, kDayGosht.firstBranchStock);
        QCOMPARE(weighed->measurementName, QStringLiteral("kg"));
        // One more product of the first branch, none of the day's, priced at $11: 139 150 som at
        // 12 650. It is only put into the cart the rate step gives up.
        for (ProductForTradeModel& goods : m_program.server().catalogue().products[firstBranch()]) {
            const QByteArray id = goods.productId.toLatin1();
            const bool theDays = std::any_of(std::begin(kDayGoods), std::end(kDayGoods),
                                             [&id](const DayGoods& day) { return id == day.productId; });
            if (theDays || goods.barcode.isEmpty() || goods.measurementName != u"dona" || goods.amount < 1)
                continue;
            goods.saleDollar = true;
            goods.salePriceDollar = kDayDollarPriced;
            goods.salePrice = kDayDollarPriced * kDayRate;
            m_dollarGoodsId = id;
            break;
        }
        QVERIFY(!m_dollarGoodsId.isEmpty());
    }

    void theCounterSellsTheDaysSales() {
        // 1. Cash, 10 % off.
        openCounter();
        addToCart({{kDaySut, 2}, {kDayNon, 1}});
        QTest::mouseClick(counterButton(QStringLiteral("discountButton")), Qt::LeftButton);
        QDialog* percent = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((percent = findShown<QDialog>(QStringLiteral("discountDialog"))), 10000);
        QTest::mouseClick(percent->findChild<QPushButton*>(QStringLiteral("discountPercentMode")), Qt::LeftButton);
        QTest::keyClicks(percent->findChild<QLineEdit*>(QStringLiteral("discountValue")),
                         QString::number(kDayCashDiscountPercent, 'f', 0));
        QTest::mouseClick(percent->findChild<QPushButton*>(QStringLiteral("discountConfirm")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().amountDue(), kDayCashSaleDue, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(quickCash() && quickCash()->isEnabled(), 10000);
        QTest::mouseClick(quickCash(), Qt::LeftButton);
        QVERIFY(saleBooked(1));

        // 2. Cash, with 350 som off as a sum.
        addToCart({{kDayQahva, 1}});
        QTest::mouseClick(counterButton(QStringLiteral("discountButton")), Qt::LeftButton);
        QDialog* discount = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((discount = findShown<QDialog>(QStringLiteral("discountDialog"))), 10000);
        QTest::mouseClick(discount->findChild<QPushButton*>(QStringLiteral("discountSumMode")), Qt::LeftButton);
        QTest::keyClicks(discount->findChild<QLineEdit*>(QStringLiteral("discountValue")),
                         QString::number(kDayDiscount, 'f', 0));
        QTest::mouseClick(discount->findChild<QPushButton*>(QStringLiteral("discountConfirm")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_counter->bloc().state().tradeUploadModel.discountPercent > 0, 10000);
        QCOMPARE(m_counter->bloc().state().amountDue(), kDayQahva.salePrice - kDayDiscount);
        QTRY_VERIFY_WITH_TIMEOUT(quickCash() && quickCash()->isEnabled(), 10000);
        QTest::mouseClick(quickCash(), Qt::LeftButton);
        QVERIFY(saleBooked(2));

        // 3. In dollars, a note larger than the sale, the change handed back.
        toggleCurrency();
        QTRY_VERIFY_WITH_TIMEOUT(m_counter->bloc().state().tradeUploadModel.dollarTrade, 10000);
        addToCart({{kDayChoy, 1}});
        QCOMPARE(m_counter->bloc().state().amountDue(), kDayDollarDue);
        counter::ManyPaymentsDialog* payments = openPayments();
        QVERIFY(payments);
        dayRetype(payments->rows().first()->amountBox(), QString::number(kDayDollarNote, 'f', 0));
        payments->findChild<QCheckBox*>(QStringLiteral("paymentsChangeGiven"))->setChecked(true);
        QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsSell")), Qt::LeftButton);
        QVERIFY(saleBooked(3));
        if (m_counter->bloc().state().tradeUploadModel.dollarTrade)
            toggleCurrency();
        QTRY_VERIFY_WITH_TIMEOUT(!m_counter->bloc().state().tradeUploadModel.dollarTrade, 10000);

        // 4. Part in cash, the rest by card.
        addToCart({{kDayChoy, 1}, {kDayNon, 2}});
        payments = openPayments();
        QVERIFY(payments);
        dayRetype(payments->rows().first()->amountBox(), QString::number(kDaySplitCash, 'f', 0));
        QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsAdd")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(payments->rows().size(), qsizetype(2), 10000);
        QVERIFY(dayChooseData(payments->rows().at(1)->findChild<QComboBox*>(QStringLiteral("paymentMethod")),
                              QStringLiteral("pm-card")));
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().manyPayments.size(), qsizetype(2), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().manyPayments.at(1).paymentMethodId,
                                  QStringLiteral("pm-card"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().manyPayments.at(1).paidSum, kDaySplitCard, 10000);
        QCOMPARE(m_counter->bloc().state().manyPayments.at(0).paidSum, kDaySplitCash);
        QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsSell")), Qt::LeftButton);
        QVERIFY(saleBooked(4));

        // 5. To a customer, part paid, the rest on credit.
        addToCart({{kDayQatiq, 3}});
        auto* customers = m_counter->findChild<counter::CustomerDropDown*>();
        QVERIFY(customers);
        auto* customerField = customers->findChild<QLineEdit*>(QStringLiteral("customerSearchField"));
        QTest::keyClicks(customerField, QStringLiteral("Bobur"));
        auto* results = customers->findChild<QListWidget*>(QStringLiteral("customerResults"));
        const auto buyerRow = [&]() -> QListWidgetItem* {
            for (int row = 0; row < results->count(); ++row) {
                if (results->item(row)->text().contains(buyerName()))
                    return results->item(row);
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(buyerRow(), 10000);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(buyerRow()).center());
        QTRY_COMPARE_WITH_TIMEOUT(customerField->text(), buyerName(), 10000);
        payments = openPayments();
        QVERIFY(payments);
        dayRetype(payments->rows().first()->amountBox(), QString::number(kDayDebtPaid, 'f', 0));
        QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsSell")), Qt::LeftButton);
        QVERIFY(saleBooked(5));

        // 6. Weighed on the scale: its label carries the product's code and the weight.
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        dayScan(m_counter->findChild<QLineEdit*>(QStringLiteral("productSearchField")),
                shop.scalePrefix + product(kDayGosht, 0)->barcode +
                    QStringLiteral("%1").arg(kDayWeighedGrams, 5, 10, QLatin1Char('0')) + QLatin1Char('0'));
        QTRY_VERIFY2_WITH_TIMEOUT(cartHolds(kDayGosht, kDayWeighedKg), qPrintable(cartText()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().amountDue(), kDayWeighedSale.total, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(quickCash() && quickCash()->isEnabled(), 10000);
        QTest::mouseClick(quickCash(), Qt::LeftButton);
        QVERIFY(saleBooked(6));
    }

    void theCustomerRepaysPartOfTheDebt() {
        customers::FetchCustomersPage* list = openCustomer();
        QVERIFY(list);
        QWidget* card = list->findChild<QWidget*>(QStringLiteral("customerCard_") + kDayBuyerId);
        QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("customerActionsButton")), Qt::LeftButton);
        QToolButton* addFunds = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((addFunds = findShown<QToolButton>(QStringLiteral("customerAction_addFunds"))), 10000);
        QTest::mouseClick(addFunds, Qt::LeftButton);
        QPointer<customers::CustomerRepaymentDialog> repayment;
        QTRY_VERIFY_WITH_TIMEOUT(
            (repayment = findShown<customers::CustomerRepaymentDialog>(QStringLiteral("customerRepaymentDialog"))),
            10000);
        auto* branch = repayment->findChild<QComboBox*>(QStringLiteral("repaymentBranch"));
        QTRY_VERIFY_WITH_TIMEOUT(branch->findData(firstBranch()) >= 0, 10000);
        QVERIFY(dayChooseData(branch, firstBranch()));
        auto* methods = repayment->findChild<QComboBox*>(QStringLiteral("repaymentPayMethod_0"));
        QTRY_VERIFY_WITH_TIMEOUT(methods->findData(QStringLiteral("pm-cash")) >= 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(repayment->bloc().state().exchangeRate, kDayRate, 10000);
        dayRetype(repayment->findChild<QLineEdit*>(QStringLiteral("repaymentAmount_0")),
                  QString::number(kDayRepayment, 'f', 0));
        QVERIFY(dayChooseData(methods, QStringLiteral("pm-cash")));
        QTest::mouseClick(repayment->findChild<QPushButton*>(QStringLiteral("saveRepayment")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!repayment || !repayment->isVisible(), 10000);
    }

    // After the repayment the owner starts a dollar sale of a coffee at the counter and, the
    // counter open, sets the rate to 13 000 in the settings; once the counter has followed, the
    // day's 12 650 is set back and the sale given up. The coffee of 68 300 som is due $5.40 at
    // 12 650 (68 300 / 12 650 = 5.399), $5.25 at 13 000 (68 300 / 13 000 = 5.254), and $5.40
    // again. The rest of the day is at 12 650.
    //
    // With it the cart holds a product priced at $11, 139 150 som at 12 650 and 143 000 at
    // 13 000 (11 × 13 000). The cart is $5.40 + $11 = $16.40 at 12 650, $5.25 + $11 = $16.25
    // at 13 000, and a payment row switched to so'm asks 16.25 × 13 000 = 211 250, not the
    // stale 16.40 × 13 000 = 213 200.
    void aNewRateReachesAnOpenCounter() {
        openCounter();
        toggleCurrency();
        QTRY_VERIFY_WITH_TIMEOUT(m_counter->bloc().state().tradeUploadModel.dollarTrade, 10000);
        const ProductForTradeModel* dollarPriced = nullptr;
        for (const ProductForTradeModel& goods : m_program.server().catalogue().products[firstBranch()]) {
            if (goods.productId.toLatin1() == m_dollarGoodsId)
                dollarPriced = &goods;
        }
        QVERIFY(dollarPriced);
        const DayGoods dollarGoods{m_dollarGoodsId.constData(), kDayDollarPriced * kDayRate, dollarPriced->buyPrice,
                                   dollarPriced->amount, 0};
        const auto somPriceOf = [this](const QByteArray& id) {
            for (const ProductForTradeModel& goods : m_counter->bloc().state().products) {
                if (goods.productId.toLatin1() == id)
                    return goods.salePrice;
            }
            return -1.0;
        };
        addToCart({{kDayQahva, 1}, {dollarGoods, 1}});
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().amountDue(), 5.40 + kDayDollarPriced, 10000);
        QCOMPARE(somPriceOf(m_dollarGoodsId), 139150.0);
        settings::CurrencyService rates(m_program.app().apiClient());
        const QString business = runTask(m_program.app().apiClient().businessId());
        QVERIFY(runTask(rates.updateCurrency(business, kDayNewRate)));
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().exchangeRate, kDayNewRate, 10000);
        QCOMPARE(m_counter->bloc().state().amountDue(), 5.25 + kDayDollarPriced);
        QCOMPARE(somPriceOf(m_dollarGoodsId), 143000.0);
        QCOMPARE(m_program.server().catalogue().dollarRate, kDayNewRate);
        counter::ManyPaymentsDialog* payments = openPayments();
        QVERIFY(payments);
        QWidget* row = payments->rows().first();
        auto* currency = row->findChild<QPushButton*>(QStringLiteral("paymentCurrency"));
        if (!currency->isChecked())
            currency->click();
        QTRY_VERIFY(currency->isChecked());
        currency->click();
        QTRY_COMPARE(currency->text(), QStringLiteral("UZS"));
        const std::optional<DayShownNumber> asked =
            dayReadShown(row->findChild<QLineEdit*>(QStringLiteral("paymentAmount"))->text());
        QVERIFY(asked);
        QCOMPARE(asked->value, 211250.0);
        QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsExit")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!findShown<counter::ManyPaymentsDialog>(QStringLiteral("manyPaymentsDialog")), 10000);
        QVERIFY(runTask(rates.updateCurrency(business, kDayRate)));
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().exchangeRate, kDayRate, 10000);
        QCOMPARE(m_counter->bloc().state().amountDue(), 5.40 + kDayDollarPriced);
        QCOMPARE(somPriceOf(m_dollarGoodsId), 139150.0);
        m_counter->bloc().add(counter::ClearTrade{});
        QTRY_VERIFY_WITH_TIMEOUT(m_counter->bloc().state().selectedProducts.isEmpty(), 10000);
        if (m_counter->bloc().state().tradeUploadModel.dollarTrade)
            toggleCurrency();
        QTRY_VERIFY_WITH_TIMEOUT(!m_counter->bloc().state().tradeUploadModel.dollarTrade, 10000);
        QCOMPARE(m_program.server().trades().size(), qsizetype(kDaySaleCount));
    }

    void onePieceOfTheFirstSaleIsRefundedFromTheTill() {
        const QString invoice = m_program.server().trades().first().trade.invoice.value_or(QString());
        sales::FetchTradesPage* history = openSalesHistory();
        QVERIFY(history);
        QTest::mouseClick(history->findChild<QPushButton*>(QStringLiteral("tradesReturns")), Qt::LeftButton);
        sales::SoldProductsReportPage* sold = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sold = m_program.app().findChild<sales::SoldProductsReportPage*>(
                                      QStringLiteral("SoldProductsReportPage"))),
                                 10000);
        auto* table = sold->findChild<QTableWidget*>(QStringLiteral("soldProductsTable"));
        QTest::keyClicks(sold->findChild<QLineEdit*>(QStringLiteral("soldProductsSearch")), invoice);
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 2, 10000);
        const QString sutName = product(kDaySut, 0)->name;
        int sutRow = -1;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QLabel* name = table->cellWidget(row, 1)->findChild<QLabel*>(QStringLiteral("soldProductName"));
            if (name && name->text() == sutName)
                sutRow = row;
        }
        QVERIFY(sutRow >= 0);
        QTest::mouseClick(qobject_cast<QToolButton*>(table->cellWidget(sutRow, 7)), Qt::LeftButton);
        sales::ReturnProductDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = sold->findChild<sales::ReturnProductDialog*>()), 10000);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("returnQuantityField")), QStringLiteral("1"));
        // What the till pays back is the piece's share after the sale's 10 % off.
        DayBooksCheck books;
        books.expectWidget(QStringLiteral("the return's amount"),
                           dialog->findChild<QLabel*>(QStringLiteral("returnAmount")), kDaySutRefund);
        QVERIFY2(books.clean(), books.report().constData());
        dialog->findChild<QCheckBox*>(QStringLiteral("returnToCashbox"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("returnConfirm")), Qt::LeftButton);
        // The line has one piece left to return once the server took the other back.
        QTRY_COMPARE_WITH_TIMEOUT(table->item(sutRow, 2) ? table->item(sutRow, 2)->text() : QString(),
                                  QStringLiteral("1.0"), 10000);
    }

    void aPurchaseIsReceivedAndPaidInPart() {
        m_program.router().go(QStringLiteral("/fetchPurchasesPage"));
        purchases::FetchPurchasesPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = m_program.app().findChild<purchases::FetchPurchasesPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(list->grid().total() > 0, 10000);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("purchasesAdd")), Qt::LeftButton);
        purchases::EditPurchasePage* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = m_program.app().findChild<purchases::EditPurchasePage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().branch && editor->bloc().state().exchangeStatus, 10000);
        QCOMPARE(editor->bloc().state().branch->id, firstBranch());
        auto* suppliers = editor->findChild<purchases::SupplierDropdown*>(QStringLiteral("purchaseSupplier"));
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->entries().isEmpty(), 10000);
        const QStringList entries = suppliers->entries();
        const auto named = std::find_if(entries.begin(), entries.end(),
                                        [](const QString& entry) { return entry.contains(kDaySupplierName); });
        QVERIFY(named != entries.end());
        suppliers->chooseEntry(int(named - entries.begin()));
        QTRY_VERIFY(editor->bloc().state().supplier);

        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("purchaseProductSearch"));
        auto* results = editor->findChild<QListWidget*>(QStringLiteral("purchaseProductResults"));
        QTRY_VERIFY_WITH_TIMEOUT(search->isVisible() && search->isEnabled(), 10000);
        const QString name = product(kDayNonPremium, 0)->name;
        search->setFocus();
        QTest::keyClicks(search, name);
        QTRY_VERIFY_WITH_TIMEOUT(results->count() > 0 && results->item(0)->text().startsWith(name), 10000);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
        QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.size(), 1);
        auto* table = editor->findChild<QTableWidget*>(QStringLiteral("purchaseLines"));
        dayRetype(table->cellWidget(0, 1)->findChild<QLineEdit*>(QStringLiteral("lineQuantity")),
                  QString::number(kDayPurchased, 'f', 0));
        QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.first().purchasedQuantity,
                     kDayPurchased);
        QCOMPARE(editor->bloc().state().totalSum(), kDayPurchased * kDayNonPremium.buyPrice);
        QLineEdit* paid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((paid = editor->findChild<QLineEdit*>(QStringLiteral("purchasePaymentAmount"))),
                                 10000);
        // The payment's USD box: 500 000 so'm typed and then ticked is 500 000 / 12 650 = $39.53
        // (paid 39.53 × 12 650 = 500 054.5 so'm), not $500 000; $500 000 typed by mistake is
        // 6 325 000 000 so'm against goods of 105 000 and cannot be saved. The dollar total
        // names dollars.
        const auto payment = [editor] {
            return editor->bloc().state().purchaseUploadModel.paymentPurchaseDtoList.first();
        };
        auto* dollar = editor->findChild<QCheckBox*>(QStringLiteral("purchasePaymentDollar"));
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("purchaseSave"));
        auto* summary = editor->findChild<purchases::PurchaseSummaryGrid*>(QStringLiteral("purchaseSummary"));
        auto* totals = editor->findChild<purchases::PurchaseTotalsBox*>(QStringLiteral("purchaseTotals"));
        QVERIFY(dollar && save && summary && totals);
        dayRetype(paid, QStringLiteral("500000"));
        QTRY_COMPARE(payment().paidSum, 500000.0);
        dollar->click();
        QTRY_VERIFY(payment().isDollar);
        QCOMPARE(payment().paidSum, 39.53);
        QCOMPARE(editor->bloc().state().paidSum(), 500054.5);
        QTRY_COMPARE(dayReadShown(summary->cells().value(1)).value_or(DayShownNumber{}).value, 500054.5);
        QVERIFY2(totals->lines().value(4).contains(u'$') &&
                     !totals->lines().value(4).contains(QStringLiteral("so"), Qt::CaseInsensitive),
                 qPrintable(totals->lines().value(4)));
        dayRetype(paid, QStringLiteral("500000"));
        QTRY_COMPARE(editor->bloc().state().paidSum(), 500000 * kDayRate);
        QTRY_VERIFY(!save->isEnabled());
        QVERIFY(editor->findChild<QLabel*>(QStringLiteral("purchaseProblem"))->isVisible());
        dollar->click();
        QTRY_VERIFY(!payment().isDollar);
        dayRetype(paid, QString::number(kDayPurchasePaid, 'f', 0));
        QTRY_COMPARE(editor->bloc().state().paidSum(), kDayPurchasePaid);
        // Paid in cash, the first of the shop's pay methods.
        QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.paymentPurchaseDtoList.first().paymentMethodId,
                     QStringLiteral("pm-cash"));
        // Received: "Qabul qilindi", the status a new purchase starts with.
        QCOMPARE(editor->bloc().state().exchangeStatus->status, QStringLiteral("QABUL_QILINDI"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<purchases::EditPurchasePage*>(), 15000);
    }

    // Part of the dollar debt to the partner supplier, paid in som from the till at the rate.
    void aDollarDebtIsPaidInSom() {
        suppliers::TaminotchiScreen* page = openSuppliers();
        QVERIFY(page);
        QWidget* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = supplierRow(page, kDayPartnerName)), 10000);
        QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("repaySupplier")), Qt::LeftButton);
        QPointer<suppliers::SupplierRepaymentDialog> dialog;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findShown<suppliers::SupplierRepaymentDialog>()), 10000);
        QVERIFY(dayChooseData(dialog->findChild<QComboBox*>(QStringLiteral("repaymentBranch")), firstBranch()));
        auto* methods = dialog->findChild<QComboBox*>(QStringLiteral("repaymentPayMethod"));
        QTRY_VERIFY_WITH_TIMEOUT(methods->findData(QStringLiteral("pm-cash")) >= 0, 10000);
        QVERIFY(dayChooseData(methods, QStringLiteral("pm-cash")));
        QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("repaymentDollarDebtInSom")), Qt::LeftButton);
        // The rate field shows the shop's rate once it has loaded.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->findChild<QLineEdit*>(QStringLiteral("repaymentRate"))->text(),
                                  QString::number(kDayRate, 'f', 0), 10000);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("repaymentAmount")),
                         QString::number(kDaySupplierDollarsRepaid, 'f', 1));
        auto* add = dialog->findChild<QPushButton*>(QStringLiteral("repaymentAdd"));
        QTRY_VERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), 10000);
    }

    void goodsGoToTheSecondBranch() {
        m_program.router().go(QStringLiteral("/base-to-base"));
        transfers::BarzadanBazagaScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<transfers::BarzadanBazagaScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->bloc().state().loading, 10000);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("transferAdd")), Qt::LeftButton);
        QWidget* menu = nullptr;
        QTRY_VERIFY((menu = page->window()->findChild<QWidget*>(QStringLiteral("transferCreateMenu"))));
        // Risen to its place: a click needs its press and release on the same spot.
        QTRY_COMPARE(menu->y() + menu->height(), menu->parentWidget()->height());
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("transferCreateTransfer")), Qt::LeftButton);
        QTRY_VERIFY(page->editor());
        QPointer<transfers::NewExchangeScreen> editor(page->editor());
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().loaded, 10000);
        QCOMPARE(editor->bloc().state().document.senderId, std::optional<QString>(firstBranch()));
        QCOMPARE(editor->bloc().state().document.receiverId, std::optional<QString>(secondBranch()));
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        QTest::keyClicks(search, product(kDayQahva, 0)->barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QLineEdit* quantity = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((quantity = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeQuantity_0"))),
                                 10000);
        dayRetype(quantity, QString::number(kDayTransferred, 'f', 0));
        QTRY_COMPARE(editor->bloc().state().document.lines[0].quantityText, QString::number(kDayTransferred, 'f', 0));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(editor->message(), QStringLiteral("✅ Saqlandi!"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!editor, 10000);
    }

    void goodsAreWrittenOff() {
        m_program.router().go(QStringLiteral("/waste"));
        write_offs::WasteScreen* waste = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((waste = m_program.app().findChild<write_offs::WasteScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!waste->loading(), 10000);
        const int before = waste->rowCount();
        QTest::mouseClick(waste->findChild<QPushButton*>(QStringLiteral("wasteAdd")), Qt::LeftButton);
        write_offs::NewWasteScreen* form = nullptr;
        QTRY_VERIFY((form = waste->findChild<write_offs::NewWasteScreen*>()));
        dayScan(form->findChild<QLineEdit*>(QStringLiteral("newWasteSearch")), product(kDayQatiq, 0)->barcode);
        auto* lines = form->findChild<QTableWidget*>(QStringLiteral("newWasteLines"));
        QTRY_COMPARE_WITH_TIMEOUT(lines->rowCount(), 1, 10000);
        lines->item(0, 2)->setText(QString::number(kDayWrittenOff, 'f', 0));
        form->findChild<QLineEdit*>(QStringLiteral("newWasteReason"))->setText(QStringLiteral("Qadog'i yirtilgan"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("newWasteSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!waste->findChild<write_offs::NewWasteScreen*>(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(waste->rowCount(), before + 1, 10000);
    }

    // The evening's count of the first branch: Choy is 3 short.
    void theShelfIsCounted() {
        m_program.router().go(QStringLiteral("/revision"));
        stock_counts::ReviziyaScreen* revision = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((revision = m_program.app().findChild<stock_counts::ReviziyaScreen*>()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(revision->chosenBranch(), firstBranch(), 10000);
        QTest::mouseClick(revision->findChild<QPushButton*>(QStringLiteral("reviziyaAdd")), Qt::LeftButton);
        stock_counts::NewReviziyaScreen* count = nullptr;
        QTRY_VERIFY((count = revision->findChild<stock_counts::NewReviziyaScreen*>()));
        dayScan(count->findChild<QLineEdit*>(QStringLiteral("newCountSearch")), product(kDayChoy, 0)->barcode);
        auto* lines = count->findChild<QTableWidget*>(QStringLiteral("newCountLines"));
        QTRY_COMPARE_WITH_TIMEOUT(lines->rowCount(), 1, 10000);
        lines->item(0, 2)->setText(QString::number(kDayChoyCounted, 'f', 0));
        QTest::mouseClick(count->findChild<QPushButton*>(QStringLiteral("newCountSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!revision->findChild<stock_counts::NewReviziyaScreen*>(), 10000);
    }

    void anExpenseIsPaidInCash() {
        m_program.router().go(QStringLiteral("/outlays"));
        expenses::FetchOutlaysPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<expenses::FetchOutlaysPage*>()), 10000);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("outlaysAdd")), Qt::LeftButton);
        QPointer<expenses::EditOutlayDialog> editor;
        QTRY_VERIFY_WITH_TIMEOUT((editor = m_program.app().findChild<expenses::EditOutlayDialog*>()), 10000);
        QComboBox* branches = dayComboOf(editor, QStringLiteral("editOutlayBranch"));
        QTRY_VERIFY_WITH_TIMEOUT(branches && branches->findText(firstBranchName()) >= 0, 10000);
        QVERIFY(dayChooseText(branches, firstBranchName()));
        QComboBox* categories = dayComboOf(editor, QStringLiteral("editOutlayCategory"));
        QTRY_VERIFY_WITH_TIMEOUT(categories && categories->count() > 0, 10000);
        activateIndex(categories, 0);
        QComboBox* paymethods = dayComboOf(editor, QStringLiteral("editOutlayPaymethod"));
        const QString cash = m_program.app().tr().text(QStringLiteral("payment_method.naqd"));
        QTRY_VERIFY_WITH_TIMEOUT(paymethods && paymethods->findText(cash) >= 0, 10000);
        QVERIFY(dayChooseText(paymethods, cash));
        auto* date = editor->findChild<QLineEdit*>(QStringLiteral("outlayDateField"));
        QTest::mouseClick(date, Qt::LeftButton);
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = m_program.app().findChild<QDialog*>(QStringLiteral("outlayDatePickerDialog"))));
        picker->findChild<QCalendarWidget*>()->setSelectedDate(QDate::currentDate());
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("outlayDatePickerOk")), Qt::LeftButton);
        auto* amount = editor->findChild<QLineEdit*>(QStringLiteral("editOutlayAmount"));
        amount->setFocus();
        QTest::keyClicks(amount, QString::number(kDayExpense, 'f', 0));
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("editOutlayDescription")),
                         QStringLiteral("Do'kon ijarasi"));
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("editOutlaySave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!editor, 10000);
    }

    // The seller is paid an advance from the balance: it leaves the first branch's cash desk.
    void anAdvanceIsPaidFromTheTill() {
        m_program.router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = findShown<staff::HrManagerHome>()) && !home->loading(), 10000);
        const QString staffList = m_program.app().tr().text(QStringLiteral("hr_manager.staff_list"));
        MenuGridCard* tile = nullptr;
        for (MenuGridCard* card : home->grid()->cards()) {
            if (card->entry().title == staffList)
                tile = card;
        }
        QVERIFY(tile);
        QTest::mouseClick(tile, Qt::LeftButton);
        staff::StaffScreen* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = findShown<staff::StaffScreen>()) && !list->loading() &&
                                     !list->entries().isEmpty(),
                                 10000);
        QAction* advance = nullptr;
        for (QMenu* menu : list->findChildren<QMenu*>(QStringLiteral("staffMenu"))) {
            QWidget* card = menu->parentWidget() ? menu->parentWidget()->parentWidget() : nullptr;
            for (const QLabel* label : card ? card->findChildren<QLabel*>() : QList<QLabel*>()) {
                if (label->text().startsWith(QStringLiteral("Trader")))
                    advance = menu->findChild<QAction*>(QStringLiteral("staffGiveAdvance"));
            }
        }
        QVERIFY(advance);
        advance->trigger();
        // A seller of several branches is paid at the branch chosen: the first.
        salaries::SalaryPaymentDialog* dialog = nullptr;
        QWidget* branches = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = findShown<salaries::SalaryPaymentDialog>()) ||
                                     (branches = findShown<QWidget>(QStringLiteral("staffBranchChoice"))),
                                 10000);
        if (!dialog) {
            QPushButton* first = nullptr;
            for (QPushButton* entry : branches->findChildren<QPushButton*>(QStringLiteral("staffBranchChoiceEntry"))) {
                if (entry->text() == firstBranchName())
                    first = entry;
            }
            QVERIFY(first);
            first->click();
            QTRY_VERIFY_WITH_TIMEOUT((dialog = findShown<salaries::SalaryPaymentDialog>()), 10000);
        }
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount")),
                         QString::number(kDayAdvance, 'f', 0));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentDescription")),
                         QStringLiteral("Avans"));
        auto* methods = dialog->findChild<QComboBox*>(QStringLiteral("salaryPaymentMethod"));
        const QString cash = m_program.app().tr().text(QStringLiteral("payment_method.naqd"));
        QTRY_VERIFY_WITH_TIMEOUT(methods && methods->findText(cash) >= 0, 10000);
        QVERIFY(dayChooseText(methods, cash));
        dialog->findChild<QCheckBox*>(QStringLiteral("salaryPaymentBalance"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("salaryPaymentConfirm")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!findShown<salaries::SalaryPaymentDialog>(), 10000);
    }

    // At the day's end the owner makes a sales plan: it starts today, so its fact is the day's
    // sales as the sales history books them.
    void aSalesPlanIsMade() {
        m_program.router().go(QStringLiteral("/analytics"));
        reports::PlanningScreen* intro = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((intro = m_program.app().findChild<reports::PlanningScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!intro->loading(), 10000);
        for (int slide = 0; slide < 2; ++slide)
            intro->findChildren<QPushButton*>(QStringLiteral("planningNext")).value(slide)->click();
        intro->findChild<QPushButton*>(QStringLiteral("planningStart"))->click();
        reports::SalesPlanChatScreen* wizard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((wizard = m_program.app().findChild<reports::SalesPlanChatScreen*>()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(wizard->messageTexts().size(), 1, 10000);
        QVERIFY(!wizard->expenseCategories().isEmpty());
        planPress(*wizard, QStringLiteral("planningDuration"));
        for (const char* choice : {"Kuz", "Chakana", "Do‘kon", "Shahar"})
            planPress(*wizard, QStringLiteral("planningChoice"), QString::fromUtf8(choice));
        planAnswer(*wizard, QStringLiteral("250000"));
        planAnswer(*wizard, QStringLiteral("6"));
        planPress(*wizard, QStringLiteral("planningStatsNo"));
        planPress(*wizard, QStringLiteral("planningCategory"), wizard->expenseCategories().first().id);
        planAnswer(*wizard, QStringLiteral("24000000"));
        planPress(*wizard, QStringLiteral("planningMoreNo"));
        QTRY_COMPARE(wizard->currentStep(), reports::PlanningStep::productCount);
        for (const char* answer : {"120", "8", "2", "0", "400", "700000"})
            planAnswer(*wizard, QString::fromLatin1(answer));
        QTRY_COMPARE_WITH_TIMEOUT(wizard->submission(), reports::PlanSubmission::accepted, 10000);

        reports::BranchAndSalesDetailsPage* plan = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((plan = m_program.app().findChild<reports::BranchAndSalesDetailsPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(plan->hasDetails() && !plan->loading(), 10000);
        QWidget* fact = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((fact = findShown<QWidget>(QStringLiteral("factBox"))), 10000);
        DayBooksCheck books;
        books.expectWidget(QStringLiteral("plan's sales fact"), fact->findChild<QLabel*>(QStringLiteral("planAmount")),
                           kDaySales);
        const auto* gauge = plan->findChild<reports::SalesGaugeChartCard*>();
        books.expect(QStringLiteral("plan's sales count fact"),
                     gauge ? QString::number(gauge->actualCount()) : QStringLiteral("(no gauge)"), kDayTradeCount);

        // The usage page now sets today's plan against the same sales.
        m_program.router().go(QStringLiteral("/a"));
        HomeScreen* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = findShown<HomeScreen>(QStringLiteral("homeScreen"))), 10000);
        QTest::mouseClick(home->findChild<QToolButton*>(QStringLiteral("tab_holat")), Qt::LeftButton);
        usage_health::UsageDailyKpiCard* today = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((today = findShown<usage_health::UsageDailyKpiCard>()), 10000);
        books.expectWidget(QStringLiteral("usage page's sales fact"),
                           today->findChild<QLabel*>(QStringLiteral("usageKpiFactAmount")), kDaySales);
        books.expectWidget(QStringLiteral("usage page's sales count fact"),
                           today->findChild<QLabel*>(QStringLiteral("usageKpiFactCount")), kDayTradeCount);
        QTest::mouseClick(home->findChild<QToolButton*>(QStringLiteral("tab_home_label")), Qt::LeftButton);
        QVERIFY2(books.clean(), books.report().constData());
    }

    // The sales history: each card's total, paid, debt and profit, and the page's total.
    void theSalesHistoryShowsTheBooks() {
        sales::FetchTradesPage* page = openSalesHistory();
        QVERIFY(page);
        sales::TradeCardsView& cards = page->cards();
        QTRY_COMPARE_WITH_TIMEOUT(cards.count(), kDaySaleCount, 10000);
        QVERIFY(cards.wide());
        DayBooksCheck books;
        for (int sale = 0; sale < kDaySaleCount; ++sale) {
            const int row = cardRow(cards, sale);
            const QString where = QStringLiteral("sale %1 card ").arg(sale + 1);
            if (row < 0) {
                books.expect(where, QStringLiteral("(no card)"), kDaySaleBooks[sale].total);
                continue;
            }
            const sales::TradeCardContent& card = cards.card(row);
            books.expect(where + QStringLiteral("total"), card.total, kDaySaleBooks[sale].total);
            for (const auto& [tile, expected] : {std::pair{QStringLiteral("paid"), kDaySaleBooks[sale].paid},
                                                 std::pair{QStringLiteral("debt"), kDaySaleBooks[sale].debt},
                                                 std::pair{QStringLiteral("profit"), kDaySaleBooks[sale].profit}}) {
                const auto shown = std::find_if(card.tiles.begin(), card.tiles.end(),
                                                [&](const sales::TradeCardTile& t) { return t.name == tile; });
                books.expect(where + tile, shown == card.tiles.end() ? QString() : shown->value, expected);
            }
        }
        books.expectWidget(QStringLiteral("sales history total"),
                           page->findChild<QLabel*>(QStringLiteral("tradesTotalSum")), kDaySales);
        QVERIFY2(books.clean(), books.report().constData());
    }

    // Each sale's detail: total, paid and debt, the dollar sale in its dollars.
    void eachSalesDetailShowsItsSums() {
        sales::FetchTradesPage* page = openSalesHistory();
        QVERIFY(page);
        sales::TradeCardsView& cards = page->cards();
        QTRY_COMPARE_WITH_TIMEOUT(cards.count(), kDaySaleCount, 10000);
        DayBooksCheck books;
        for (int sale = 0; sale < kDaySaleCount; ++sale) {
            const int row = cardRow(cards, sale);
            QVERIFY(row >= 0);
            QTest::mouseClick(cards.viewport(), Qt::LeftButton, {},
                              cards.actionRect(row, sales::TradeCardAction::view).center());
            QPointer<sales::TradeInfoDialog> detail;
            QTRY_VERIFY_WITH_TIMEOUT((detail = findShown<sales::TradeInfoDialog>(QStringLiteral("tradeInfoDialog"))),
                                     10000);
            QTRY_VERIFY_WITH_TIMEOUT(detail->findChild<QWidget*>(QStringLiteral("tradeInfoLoaded")), 10000);
            const bool dollars = sale == 2;
            const double rate = dollars ? kDayRate : 1.0;
            const DaySale& expected = kDaySaleBooks[sale];
            const QString where = QStringLiteral("sale %1 detail ").arg(sale + 1);
            books.expectWidget(where + QStringLiteral("total"),
                               detail->findChild<QLabel*>(QStringLiteral("tradeInfoValue_total_amount")),
                               dollars ? kDayDollarDue : expected.total / rate);
            books.expectWidget(where + QStringLiteral("paid"),
                               detail->findChild<QLabel*>(QStringLiteral("tradeInfoValue_paid_amount")),
                               dollars ? kDayDollarDue : expected.paid / rate);
            books.expectWidget(where + QStringLiteral("debt"),
                               detail->findChild<QLabel*>(QStringLiteral("tradeInfoValue_debt_amount")),
                               expected.debt / rate);
            QTest::mouseClick(detail->findChild<QPushButton*>(QStringLiteral("tradeInfoClose")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!detail || !detail->isVisible(), 10000);
        }
        QVERIFY2(books.clean(), books.report().constData());
    }

    // Home: the day's sales, profit, expenses and net, and the cash the desks hold.
    void homeShowsTheDay() {
        m_program.router().go(QStringLiteral("/a"));
        HomeScreen* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = findShown<HomeScreen>(QStringLiteral("homeScreen"))), 10000);
        AnimatedPieChart* chart = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chart = findShown<AnimatedPieChart>(QStringLiteral("animatedPieChart"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(balanceCards(home).size() >= 2, 10000);
        DayBooksCheck books;
        const QStringList legend = chart->legendTexts();
        QCOMPARE(legend.size(), 4);
        books.expect(QStringLiteral("home sales"), legend[0], kDaySales);
        books.expect(QStringLiteral("home profit"), legend[1], kDayProfit);
        books.expect(QStringLiteral("home expenses"), legend[2], kDayExpenses);
        books.expect(QStringLiteral("home net profit"), legend[3], kDayNet);
        // The second branch's desks saw nothing today: all branches' desks are the first's.
        // Each card is named by its currency's name in the interface language.
        QMap<QString, double> expected{{QString::fromUtf8("So‘m"), kDayCashSom + kDayCardSom},
                                       {QStringLiteral("Dollar"), kDayCashDollar}};
        for (QWidget* card : balanceCards(home)) {
            const QString currency = card->findChild<QLabel*>(QStringLiteral("balanceCurrency"))->text();
            books.expectWidget(QStringLiteral("home cash ") + currency,
                               card->findChild<QLabel*>(QStringLiteral("balanceAmount")), expected.take(currency));
        }
        for (const QString& missing : expected.keys())
            books.expect(QStringLiteral("home cash ") + missing, QStringLiteral("(no card)"), expected.value(missing));
        QVERIFY2(books.clean(), books.report().constData());
    }

    // The cash desk page, opened from the home screen's card: one card per pay method.
    void theCashDeskShowsEachDesk() {
        m_program.router().go(QStringLiteral("/a"));
        HomeScreen* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = findShown<HomeScreen>(QStringLiteral("homeScreen"))), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!balanceCards(home).isEmpty(), 10000);
        QTest::mouseClick(balanceCards(home).first()->findChild<QToolButton*>(QStringLiteral("balanceEditButton")),
                          Qt::LeftButton);
        QWidget* actions = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((actions = findShown<QWidget>(QStringLiteral("balanceActionDialog"))), 10000);
        QTest::mouseClick(actions->findChild<QPushButton*>(QStringLiteral("historyButton")), Qt::LeftButton);
        BalanceHistoryPage* desks = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((desks = findShown<BalanceHistoryPage>(QStringLiteral("balanceHistoryPage"))), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(desks->chosenBranchId(), std::optional<QString>(firstBranch()), 10000);
        const auto shownCards = [desks] {
            QList<QWidget*> shown;
            for (QWidget* card : desks->findChildren<QWidget*>(QStringLiteral("balanceHistoryCard"))) {
                if (card->isVisible())
                    shown << card;
            }
            return shown;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownCards().size(), qsizetype(3), 10000);
        // In the order of the shop's pay methods: cash, card, dollar.
        const std::array<std::pair<double, double>, 3> expected{
            {{kDayCashSom, kDayCashDollar}, {kDayCardSom, 0}, {0, 0}}};
        DayBooksCheck books;
        for (int desk = 0; desk < 3; ++desk) {
            QWidget* card = shownCards()[desk];
            const QString where =
                QStringLiteral("cash desk ") + card->findChild<QLabel*>(QStringLiteral("cardTitle"))->text();
            books.expectWidget(where + QStringLiteral(" som"), card->findChild<QLabel*>(QStringLiteral("cardSomTotal")),
                               expected[desk].first);
            books.expectWidget(where + QStringLiteral(" dollars"),
                               card->findChild<QLabel*>(QStringLiteral("cardDollarTotal")), expected[desk].second);
        }
        // The money paid to suppliers is in the cash desk's history, out of the som till.
        const std::pair<QString, double> paidOut[] = {{kDaySupplierName, kDayPurchasePaid},
                                                      {kDayPartnerName, kDaySupplierRepaidSom}};
        for (const auto& [supplier, amount] : paidOut) {
            QWidget* line = nullptr;
            // Not found in time leaves `line` empty, which the check below reports.
            (void)QTest::qWaitFor(
                [&] {
                    for (QWidget* row : desks->findChildren<QWidget*>(QStringLiteral("movementRow"))) {
                        if (row->findChild<QLabel*>(QStringLiteral("movementTitle"))->text().contains(supplier))
                            line = row;
                    }
                    return line != nullptr;
                },
                10000);
            const QString where = QStringLiteral("cash desk history, paid to ") + supplier;
            books.expectWidget(where, line ? line->findChild<QLabel*>(QStringLiteral("movementAmount")) : nullptr,
                               -amount);
        }
        desks->window()->close();
        QVERIFY2(books.clean(), books.report().constData());
    }

    // The branches' balances (the reports dashboard's overall balances) hold each branch's desks
    // together: the same money as the home screen's cards and the cash desk page.
    void theBranchBalancesHoldTheDesks() {
        m_program.router().go(QStringLiteral("/reports"));
        reports::GridDashboard* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dashboard = m_program.app().findChild<reports::GridDashboard*>()), 10000);
        QAbstractButton* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (tile = dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_branch_overall_balance"))) &&
                tile->isVisible(),
            10000);
        QTest::mouseClick(tile, Qt::LeftButton);
        balance_report::BranchOverallBalancePage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = dashboard->findChild<balance_report::BranchOverallBalancePage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && !page->branches().isEmpty(), 10000);
        const std::pair<QString, std::pair<double, double>> expected[] = {
            {firstBranchName(), {kDayCashSom + kDayCardSom, kDayCashDollar}},
            {m_program.server().catalogue().branches[1].name, {0, 0}}};
        DayBooksCheck books;
        for (const auto& [name, desks] : expected) {
            QWidget* card = nullptr;
            for (QWidget* each : page->findChildren<QWidget*>(QStringLiteral("branchBalanceCard"))) {
                if (each->findChild<QLabel*>(QStringLiteral("branchBalanceName"))->text() == name)
                    card = each;
            }
            books.expectWidget(QStringLiteral("branch balance som of ") + name,
                               card ? card->findChild<QLabel*>(QStringLiteral("branchBalanceSom")) : nullptr,
                               desks.first);
            books.expectWidget(QStringLiteral("branch balance dollars of ") + name,
                               card ? card->findChild<QLabel*>(QStringLiteral("branchBalanceUsd")) : nullptr,
                               desks.second);
        }
        QVERIFY2(books.clean(), books.report().constData());
    }

    void theCustomerAndTheSupplierOweWhatTheBooksSay() {
        DayBooksCheck books;
        customers::FetchCustomersPage* list = openCustomer();
        QVERIFY(list);
        QWidget* card = list->findChild<QWidget*>(QStringLiteral("customerCard_") + kDayBuyerId);
        QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("customerActionsButton")), Qt::LeftButton);
        QToolButton* view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((view = findShown<QToolButton>(QStringLiteral("customerAction_view"))), 10000);
        QTest::mouseClick(view, Qt::LeftButton);
        // The header is drawn empty first, then again with the customer as loaded.
        const auto shownName = [] {
            const QLabel* name = findShown<QLabel>(QStringLiteral("detailName"));
            return name ? name->text() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownName(), buyerName(), 10000);
        books.expectWidget(QStringLiteral("customer's debt"), findShown<QLabel>(QStringLiteral("detailBalance")),
                           kDayCustomerDebt);

        suppliers::TaminotchiScreen* page = openSuppliers();
        QVERIFY(page);
        QWidget* row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = supplierRow(page, kDaySupplierName)), 10000);
        QWidget* debt = row->findChild<QWidget*>(QStringLiteral("debtRow"));
        books.expectWidget(QStringLiteral("supplier's debt"),
                           debt ? debt->findChild<QLabel*>(QStringLiteral("debtValue")) : nullptr, kDaySupplierDebt);
        QTRY_VERIFY_WITH_TIMEOUT((row = supplierRow(page, kDayPartnerName)), 10000);
        debt = row->findChild<QWidget*>(QStringLiteral("debtDollarRow"));
        books.expectWidget(QStringLiteral("partner's dollar debt"),
                           debt ? debt->findChild<QLabel*>(QStringLiteral("debtValue")) : nullptr,
                           kDaySupplierDollarDebt);
        QVERIFY2(books.clean(), books.report().constData());
    }

    // The suppliers report owes what its own list and the supplier pages owe, and pays what the
    // day paid; the customers report counts each branch's own customers and their debts.
    void theSuppliersAndCustomersReportsAgreeWithTheirLists() {
        DayBooksCheck books;
        auto* suppliers = openReport<reports::Haridlarxisoboti>(QStringLiteral("report_supplier"));
        QVERIFY(suppliers);
        const std::pair<QString, double> branches[] = {
            {QString(), kDayFirstBranchPaidLessBought},
            {firstBranch(), kDayFirstBranchPaidLessBought},
            {secondBranch(), 0},
        };
        for (const auto& [branchId, paidLessBought] : branches) {
            const QString where = QStringLiteral("suppliers report of \"%1\" ").arg(branchId);
            suppliers->chooseBranch(branchId);
            QTRY_VERIFY_WITH_TIMEOUT(!suppliers->loading() && suppliers->result(), 10000);
            const auto tile = [&](const char* name) {
                QWidget* card = suppliers->findChild<QWidget*>(QString::fromLatin1(name));
                return card ? card->findChild<QLabel*>(QStringLiteral("analyticsValue")) : nullptr;
            };
            books.expectWidget(where + QStringLiteral("remaining debt"), tile("analyticsDebt"), kDaySuppliersOwed);
            const std::optional<DayShownNumber> paid =
                tile("analyticsPaid") ? dayReadShown(tile("analyticsPaid")->text()) : std::nullopt;
            const std::optional<DayShownNumber> bought =
                tile("analyticsTotal") ? dayReadShown(tile("analyticsTotal")->text()) : std::nullopt;
            books.expect(
                where + QStringLiteral("paid less bought"),
                paid && bought ? QString::number(paid->value - bought->value, 'f', 2) : QStringLiteral("(none)"),
                paidLessBought);
            // Its list: the day's supplier, then the partner's dollars in som.
            QStringList names;
            double listed = 0;
            for (QWidget* card : suppliers->findChildren<QWidget*>(QStringLiteral("supplierCard"))) {
                names << card->findChild<QLabel*>(QStringLiteral("supplierName"))->text();
                const std::optional<DayShownNumber> debt =
                    dayReadShown(card->findChild<QLabel*>(QStringLiteral("supplierDebt"))->text());
                listed += debt ? debt->value : 0;
            }
            books.expectText(where + QStringLiteral("list"), names.join(QStringLiteral(", ")),
                             kDaySupplierName + QStringLiteral(", ") + kDayPartnerName);
            books.expect(where + QStringLiteral("list"), QString::number(listed, 'f', 2), kDaySuppliersOwed);
        }

        auto* customers = openReport<reports::CustomerReportScreen>(QStringLiteral("clients_report"));
        QVERIFY(customers);
        const std::pair<QString, double> owed[] = {{firstBranch(), kDayFirstBranchCustomersDebt},
                                                   {secondBranch(), kDaySecondBranchCustomersDebt}};
        for (const auto& [branchId, debt] : owed) {
            const QString where = QStringLiteral("customers report of %1 ").arg(branchId);
            if (customers->chosenBranch() != branchId)
                customers->chooseBranch(branchId);
            QTRY_VERIFY_WITH_TIMEOUT(!customers->loading() && customers->chosenBranch() == branchId, 10000);
            books.expectWidget(where + QStringLiteral("count"),
                               customers->findChild<QLabel*>(QStringLiteral("customerCount")), kDayCustomersABranch);
            books.expectShort(where + QStringLiteral("debt"),
                              customers->findChild<QLabel*>(QStringLiteral("customerDebt")), debt);
        }
        QVERIFY2(books.clean(), books.report().constData());
    }

    // The product list of each branch shows what the day left on its shelves.
    void theShelvesHoldWhatTheDayLeft() {
        m_program.router().go(QStringLiteral("/products"));
        catalogue::ProductScreen* screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = findShown<catalogue::ProductScreen>()), 10000);
        catalogue::ProductGrid* grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = screen->findChild<catalogue::ProductGrid*>()) && !grid->isLoading(), 10000);
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("filterButton")), Qt::LeftButton);
        auto* branches = screen->findChild<QComboBox*>(QStringLiteral("branchPicker"));
        auto* search = screen->findChild<QLineEdit*>(QStringLiteral("productSearch"));
        DayBooksCheck books;
        const std::pair<DayGoods, double> firstBranchLeft[] = {
            {kDaySut, kDaySutLeft},     {kDayNon, kDayNonLeft},   {kDayNonPremium, kDayNonPremiumLeft},
            {kDayQatiq, kDayQatiqLeft}, {kDayChoy, kDayChoyLeft}, {kDayQahva, kDayQahvaLeft},
            {kDayGosht, kDayGoshtLeft}};
        QTRY_VERIFY_WITH_TIMEOUT(branches->findText(firstBranchName()) >= 0, 10000);
        QVERIFY(dayChooseText(branches, firstBranchName()));
        for (const auto& [goods, left] : firstBranchLeft)
            books.expect(QStringLiteral("%1 at the first branch").arg(goods.productId), shownStock(grid, search, goods),
                         left);
        // Sent, not yet accepted: the second branch's shelf has not changed.
        QVERIFY(dayChooseText(branches, m_program.server().catalogue().branches[1].name));
        books.expect(QStringLiteral("%1 at the second branch").arg(kDayQahva.productId),
                     shownStock(grid, search, kDayQahva), kDayQahva.secondBranchStock);
        QVERIFY2(books.clean(), books.report().constData());
    }

    // The statistics screens for today show the day's sales, profit, expenses and net as home
    // does, and the warehouse report the shelves' worth at buy prices in so'm and in dollars at
    // 12 650, the morning's worth changed by the day's moves, and at 13 000 while the rate is
    // that.
    void theStatisticsAndTheWarehouseAgreeWithHome() {
        const QDate today = QDate::currentDate();
        const statistics::DateTimeRange day{QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59))};
        DayBooksCheck books;

        auto* sales = openReport<statistics::TradeStatisticsScreen>(QStringLiteral("sales_report"));
        QVERIFY(sales);
        sales->chooseRange(day);
        QTRY_VERIFY_WITH_TIMEOUT(!sales->loading() && sales->report().currentPeriod.size() == 1, 10000);
        books.expectWidget(QStringLiteral("sales statistics' sum"),
                           sales->findChild<QLabel*>(QStringLiteral("statisticsBar_sum_currentValue")), kDaySales);
        books.expect(QStringLiteral("sales statistics' count"), QString::number(sales->report().tradeCountCurr),
                     kDayTradeCount);

        auto* profit = openReport<statistics::ProfitExpenseScreen>(QStringLiteral("profit_loss"));
        QVERIFY(profit);
        profit->chooseRange(day);
        QTRY_VERIFY_WITH_TIMEOUT(!profit->loading() && profit->report().currentPeriod.size() == 1, 10000);
        for (const auto& [row, expected] :
             {std::pair{QStringLiteral("profit"), kDayProfit}, std::pair{QStringLiteral("expense"), kDayExpenses},
              std::pair{QStringLiteral("net"), kDayNet}}) {
            books.expectWidget(QStringLiteral("profit statistics' ") + row,
                               profit->findChild<QLabel*>(QStringLiteral("profitRow_%1CurrentValue").arg(row)),
                               expected);
        }

        auto* outlays = openReport<statistics::OutlayStatisticsScreen>(QStringLiteral("expenses_report"));
        QVERIFY(outlays);
        outlays->chooseRange(day);
        QTRY_VERIFY_WITH_TIMEOUT(!outlays->loading() && !outlays->currentByCategory().isEmpty(), 10000);
        books.expect(QStringLiteral("expense statistics' total"), QString::number(outlays->totalCurrent(), 'f', 2),
                     kDayExpenses);

        auto* stock = openReport<reports::BranchReportScreen>(QStringLiteral("warehouse"));
        QVERIFY(stock);
        const double evening = m_morningStockValue + kDayStockValueChange;
        QLabel* buy = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((buy = stock->findChild<QLabel*>(QStringLiteral("warehouseBuyValue"))) &&
                                     !buy->text().isEmpty() &&
                                     stock->findChild<QWidget*>(QStringLiteral("currencyPill"))->isVisible(),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(dayReadShown(buy->text()) && dayReadShown(buy->text())->value > 0, 10000);
        books.expectShort(QStringLiteral("warehouse worth in so'm"), buy, evening);
        QTest::mouseClick(stock->findChild<QWidget*>(QStringLiteral("currencyPill")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(buy->text().startsWith(u'$'), 10000);
        books.expectShort(QStringLiteral("warehouse worth in dollars"), buy, evening / kDayRate);
        // A rate of 13 000 set in the settings while the report is open: the same so'm are fewer
        // dollars at once, evening / 13 000; back at 12 650, as many as before.
        settings::CurrencyService rates(m_program.app().apiClient());
        const QString business = runTask(m_program.app().apiClient().businessId());
        const QString atDayRate = buy->text();
        QVERIFY(runTask(rates.updateCurrency(business, kDayNewRate)));
        QTRY_VERIFY_WITH_TIMEOUT(buy->text() != atDayRate, 10000);
        books.expectShort(QStringLiteral("warehouse worth in dollars at 13 000"), buy, evening / kDayNewRate);
        QVERIFY(runTask(rates.updateCurrency(business, kDayRate)));
        QTRY_COMPARE_WITH_TIMEOUT(buy->text(), atDayRate, 10000);

        // Yesterday's dollar rent stays at the rate it was booked at while the rate is 13 000.
        QVERIFY(runTask(rates.updateCurrency(business, kDayNewRate)));
        auto* yesterday = openReport<statistics::OutlayStatisticsScreen>(QStringLiteral("expenses_report"));
        QVERIFY(yesterday);
        const QDate before = today.addDays(-1);
        yesterday->chooseRange({QDateTime(before, QTime(0, 0)), QDateTime(before, QTime(23, 59, 59))});
        QTRY_VERIFY_WITH_TIMEOUT(!yesterday->loading() && !yesterday->currentByCategory().isEmpty(), 10000);
        books.expect(QStringLiteral("yesterday's expenses at 13 000"),
                     QString::number(yesterday->totalCurrent(), 'f', 2), kDayYesterdaysExpenses);
        QVERIFY(runTask(rates.updateCurrency(business, kDayRate)));
        QVERIFY2(books.clean(), books.report().constData());
    }

    // The balance report summarises the screens above: each of its figures that another screen
    // shows is held against the same hand-computed number that screen was held against (the
    // sales and profit of home, the sales history and the plan; the debts of the customer and
    // supplier pages), and the period's moves against the day's steps. Its first snapshot
    // counts 30 days, so its expenses are those of the 30 days, not the day's.
    void theBalanceReportAgreesWithTheScreens() {
        // The 30 days of the first snapshot as the statistics show them: today and the 29 before.
        const QDate today = QDate::currentDate();
        const statistics::DateTimeRange month{QDateTime(today.addDays(-29), QTime(0, 0)),
                                              QDateTime(today, QTime(23, 59, 59))};
        auto* salesStatistics = openReport<statistics::TradeStatisticsScreen>(QStringLiteral("sales_report"));
        QVERIFY(salesStatistics);
        salesStatistics->chooseRange(month);
        QTRY_VERIFY_WITH_TIMEOUT(!salesStatistics->loading() && salesStatistics->report().currentPeriod.size() == 30,
                                 10000);
        const std::optional<DayShownNumber> monthSales =
            dayReadShown(salesStatistics->findChild<QLabel*>(QStringLiteral("statisticsBar_sum_currentValue"))->text());
        QVERIFY(monthSales);
        const double monthSalesCount = double(salesStatistics->report().tradeCountCurr);
        // The day's sales are among them, and the shop sold on the days before.
        QVERIFY(monthSales->value > kDaySales && monthSalesCount > kDayTradeCount);
        auto* profitStatistics = openReport<statistics::ProfitExpenseScreen>(QStringLiteral("profit_loss"));
        QVERIFY(profitStatistics);
        profitStatistics->chooseRange(month);
        QTRY_VERIFY_WITH_TIMEOUT(!profitStatistics->loading() && profitStatistics->report().currentPeriod.size() == 30,
                                 10000);
        const std::optional<DayShownNumber> monthProfit =
            dayReadShown(profitStatistics->findChild<QLabel*>(QStringLiteral("profitRow_profitCurrentValue"))->text());
        QVERIFY(monthProfit);

        auto* page = openReport<balance_report::TotalReportBalancePage>(QStringLiteral("total_report_balance"));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->state().loading, 10000);
        QPushButton* start = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (start = qobject_cast<QPushButton*>(testing::shownChild(page, QStringLiteral("balanceStartButton")))) &&
                start->isEnabled(),
            10000);
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->state().shown && !page->state().previewing, 10000);
        page->selectTab(0);
        QWidget* overview = page->currentTabBody();
        QVERIFY(overview);

        DayBooksCheck books;
        // A card's value holds its figures apart by " · "; `part` picks one.
        const auto figure = [&](const QString& title, int part, double expected) {
            const QString shownTitle = m_program.app().tr().text(title);
            bool found = false;
            for (QWidget* card : overview->findChildren<QWidget*>(QStringLiteral("balanceMetricCard"))) {
                if (card->findChild<QLabel*>(QStringLiteral("balanceMetricTitle"))->text() != shownTitle)
                    continue;
                found = true;
                const QStringList parts =
                    card->findChild<QLabel*>(QStringLiteral("balanceMetricValue"))->text().split(u'·');
                books.expect(QStringLiteral("balance report \"%1\" %2").arg(title).arg(part), parts.value(part),
                             expected);
            }
            if (!found)
                books.expect(QStringLiteral("balance report \"%1\"").arg(title), QStringLiteral("(no card)"), expected);
        };
        const QString sales = QStringLiteral("Savdo");
        figure(sales, 0, monthSalesCount);
        figure(sales, 1, kDayPiecesKept + kDayEarlierPiecesASale * (monthSalesCount - kDayTradeCount));
        figure(sales, 2, monthSales->value);
        figure(sales, 3, kDayDollarDue);
        figure(QStringLiteral("Savdo foydasi"), 0, monthProfit->value);
        figure(QStringLiteral("Xarajatlar"), 0, kDayPeriodExpenseCount);
        figure(QStringLiteral("Xarajatlar"), 1, kDayPeriodExpenses);
        figure(QStringLiteral("Xarajatlar"), 2, kDayPeriodExpenseDollars);
        const QString returned = QStringLiteral("Qaytarilgan savdo");
        figure(returned, 0, kDayRefundedPieces);
        figure(returned, 1, kDayReturnedSum);
        const QString moved = QString::fromUtf8("Filiallararo mahsulot o‘tkazmasi");
        figure(moved, 0, kDayGoodsTransfers);
        figure(moved, 1, kDayGoodsTransferred);
        figure(moved, 2, kDayGoodsTransferSum);
        const QString counted = QStringLiteral("Reviziya / kamomad");
        figure(counted, 0, 1);
        figure(counted, 1, kDayChoyMissing);
        figure(counted, 2, kDayLossSum);
        figure(QStringLiteral("Ishlab chiqarish"), 0, kDayProduced);
        figure(QStringLiteral("Ishlab chiqarish"), 1, kDayProductionSum);
        figure(QStringLiteral("Berilgan maosh"), 0, kDaySalaryPaid);
        figure(QStringLiteral("Oylik fondi"), 0, kDaySalaryFund);
        figure(QString::fromUtf8("Taʼminotchi qarzdorligi"), 0, kDaySupplierDebt);
        figure(QString::fromUtf8("Taʼminotchi haqdorligi"), 0, kDaySupplierCredit);
        figure(QString::fromUtf8("Taʼminotchi dollar qarzi"), 0, kDaySupplierDollarDebt);
        figure(QStringLiteral("Mijoz qarzdorligi"), 0, kDayAllCustomersDebt);
        // The shelves' worth, as the warehouse report shows it: the morning's less the day's
        // 226 100, in so'm and in dollars at 12 650.
        const double evening = m_morningStockValue + kDayStockValueChange;
        const std::pair<QString, double> worth[] = {
            {QString::fromUtf8("Mahsulot umumiy qiymati (so‘m ekv.)"), evening},
            {QStringLiteral("Mahsulot umumiy qiymati (dollar ekv.)"), evening / kDayRate}};
        for (const auto& [title, expected] : worth) {
            QString shown = QStringLiteral("(no card)");
            for (int tab = 0; tab < balance_report::TotalReportBalancePage::kTabCount && shown == u"(no card)"; ++tab) {
                page->selectTab(tab);
                QWidget* body = page->currentTabBody();
                for (QWidget* card :
                     body ? body->findChildren<QWidget*>(QStringLiteral("balanceMetricCard")) : QList<QWidget*>{}) {
                    if (card->findChild<QLabel*>(QStringLiteral("balanceMetricTitle"))->text() ==
                        m_program.app().tr().text(title))
                        shown = card->findChild<QLabel*>(QStringLiteral("balanceMetricValue"))->text();
                }
            }
            books.expect(QStringLiteral("balance report \"%1\"").arg(title), shown, expected);
        }
        // Its "Balans" tab reads what the cash desks hold now: the same money as the cash desk
        // page, desk by desk (the second branch's desks are empty).
        page->selectTab(4);
        const std::pair<QString, std::pair<double, double>> desks[] = {
            {QStringLiteral("Naqd"), {kDayCashSom, kDayCashDollar}},
            {QStringLiteral("Plastik karta"), {kDayCardSom, 0}},
        };
        for (const auto& [method, held] : desks) {
            QWidget* card = nullptr;
            (void)QTest::qWaitFor(
                [&] {
                    QWidget* body = page->currentTabBody();
                    for (QWidget* each : body ? body->findChildren<QWidget*>() : QList<QWidget*>{}) {
                        const auto* name = each->objectName().startsWith(QStringLiteral("balancePayMethod_"))
                                               ? each->findChild<QLabel*>(QStringLiteral("balancePayMethodName"))
                                               : nullptr;
                        if (name && name->toolTip() == method)
                            card = each;
                    }
                    return card != nullptr;
                },
                10000);
            const QString where = QStringLiteral("balance report's desk ") + method;
            books.expectWidget(where + QStringLiteral(" som"),
                               card ? card->findChild<QLabel*>(QStringLiteral("balancePayMethodSom")) : nullptr,
                               held.first);
            books.expectWidget(where + QStringLiteral(" dollars"),
                               card ? card->findChild<QLabel*>(QStringLiteral("balancePayMethodDollar")) : nullptr,
                               held.second);
        }
        // Its money flow: the month's sales, the return beside them ("•", already out of them),
        // nothing back to suppliers, the expenses and the salary, and the net with its sign.
        QWidget* chain = page->currentTabBody()->findChild<QWidget*>(QStringLiteral("balanceCashFlowChain"));
        QVERIFY(chain);
        const std::tuple<QString, double, QString> flow[] = {
            {QStringLiteral("Savdo tushumi"), monthSales->value, QStringLiteral("+")},
            {QStringLiteral("Qaytarilgan mahsulot"), kDayReturnedSum, QString::fromUtf8("•")},
            {QStringLiteral("Xarid qaytishi"), 0, QStringLiteral("+")},
            {QStringLiteral("Xarajatlar"), kDayPeriodExpenses, QStringLiteral("-")},
            {QStringLiteral("Berilgan maosh"), kDaySalaryPaid, QStringLiteral("-")},
            {QStringLiteral("Sof pul oqimi"), monthSales->value - kDayPeriodOutgo, QStringLiteral("=")},
        };
        for (int step = 0; step < int(std::size(flow)); ++step) {
            const auto& [label, amount, sign] = flow[step];
            QWidget* card = chain->findChild<QWidget*>(QStringLiteral("balanceFlowStep_%1").arg(step));
            const QString where = QStringLiteral("balance flow \"%1\"").arg(label);
            books.expectWidget(
                where, card ? card->findChild<QLabel*>(QStringLiteral("balanceFlowStepAmount")) : nullptr, amount);
            const auto* shownSign = card ? card->findChild<QLabel*>(QStringLiteral("balanceFlowStepSign")) : nullptr;
            books.expectText(where + QStringLiteral(" sign"), shownSign ? shownSign->text() : QStringLiteral("(none)"),
                             sign);
        }
        QVERIFY2(books.clean(), books.report().constData());
    }

private:
    static inline const QString kDayBuyerId = QStringLiteral("cust-2");
    static inline const QString kDaySupplierName = QStringLiteral("Olmazor ulgurji savdo");
    static inline const QString kDayPartnerName = QStringLiteral("Sharq oziq-ovqat");

    // A report of the reports dashboard by its tile, loaded.
    template <typename Screen>
    Screen* openReport(const QString& tileKey) {
        // The dashboard shows an opened report in its place: home first brings the tiles back.
        m_program.router().go(QStringLiteral("/a"));
        m_program.router().go(QStringLiteral("/reports"));
        // Looked up anew each time: the dashboard left for home may still be on its way out.
        QPointer<reports::GridDashboard> dashboard;
        QAbstractButton* tile = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    dashboard = m_program.app().findChild<reports::GridDashboard*>();
                    tile = dashboard ? dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_") + tileKey)
                                     : nullptr;
                    return tile && tile->isVisible();
                },
                10000))
            return nullptr;
        QTest::mouseClick(tile, Qt::LeftButton);
        Screen* screen = nullptr;
        if (!QTest::qWaitFor([&] { return dashboard && (screen = dashboard->findChild<Screen*>()); }, 10000))
            return nullptr;
        return screen;
    }

    QString firstBranch() { return m_program.server().catalogue().branches[0].id; }
    QString secondBranch() { return m_program.server().catalogue().branches[1].id; }
    QString firstBranchName() { return m_program.server().catalogue().branches[0].name; }

    const ProductForTradeModel* product(const DayGoods& goods, int branchIndex) {
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        for (const ProductForTradeModel& found : shop.products[shop.branches[branchIndex].id]) {
            if (found.productId == QLatin1String(goods.productId))
                return &found;
        }
        return nullptr;
    }

    QString buyerName() {
        for (const CustomerTradeModel& customer : m_program.server().catalogue().customers) {
            if (customer.id == kDayBuyerId)
                return customer.name;
        }
        return QString();
    }

    void openCounter() {
        m_program.router().go(QStringLiteral("/trade-window"));
        QTRY_VERIFY_WITH_TIMEOUT((m_counter = m_program.app().findChild<counter::TradeWindowPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_counter->findChild<QLineEdit*>(QStringLiteral("productSearchField")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(quickCash(), 10000);
        QCOMPARE(m_counter->bloc().state().branch->id, firstBranch());
    }

    QPushButton* counterButton(const QString& name) {
        // The bottom bar makes its buttons anew with every state: looked up each time.
        return m_counter ? qobject_cast<QPushButton*>(testing::shownChild(m_counter, name)) : nullptr;
    }
    QPushButton* quickCash() { return counterButton(QStringLiteral("quickPay_pm-cash")); }

    // Scans each product's code as many times as pieces are sold, and waits for the cart.
    void addToCart(const QList<std::pair<DayGoods, int>>& lines) {
        auto* search = m_counter->findChild<QLineEdit*>(QStringLiteral("productSearchField"));
        for (const auto& [goods, pieces] : lines) {
            for (int piece = 0; piece < pieces; ++piece) {
                dayScan(search, product(goods, 0)->barcode);
                QTRY_VERIFY_WITH_TIMEOUT(cartHolds(goods, piece + 1), 10000);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_counter->bloc().state().selectedProducts.size(), lines.size(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(quickCash() && quickCash()->isEnabled(), 10000);
    }

    // The cart as "product × quantity" lines, for a failure's message.
    QString cartText() {
        QStringList lines;
        for (const ProductTraderDto& line : m_counter->bloc().state().selectedProducts)
            lines << QStringLiteral("%1 × %2").arg(line.productId).arg(line.tradedQuantity);
        return lines.join(QStringLiteral(", "));
    }

    bool cartHolds(const DayGoods& goods, double quantity) {
        for (const ProductTraderDto& line : m_counter->bloc().state().selectedProducts) {
            if (line.productId == QLatin1String(goods.productId))
                return std::abs(line.tradedQuantity - quantity) < 1e-9;
        }
        return false;
    }

    // The day's `count`th sale reached the server and the counter is ready for the next.
    bool saleBooked(qsizetype count) {
        if (!QTest::qWaitFor([&] { return m_program.server().trades().size() == count; }, 10000))
            return false;
        return QTest::qWaitFor(
            [&] {
                return m_counter->bloc().state().selectedProducts.isEmpty() &&
                       m_counter->bloc().state().status != counter::TradeStatus::loading &&
                       !findShown<counter::ManyPaymentsDialog>(QStringLiteral("manyPaymentsDialog"));
            },
            10000);
    }

    // The gear's currency switch ("Dollarga o'tkazish" / "So'mga o'tkazish").
    void toggleCurrency() {
        QTest::mouseClick(m_counter->findChild<QToolButton*>(QStringLiteral("settingsButton")), Qt::LeftButton);
        QMenu* menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = findShown<QMenu>(QStringLiteral("tradeSettingsMenu"))), 10000);
        QAction* currency = menu->findChild<QAction*>(QStringLiteral("currencyAction"));
        QVERIFY(currency);
        currency->trigger();
        menu->close();
    }

    counter::ManyPaymentsDialog* openPayments() {
        QPushButton* various = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    return (various = counterButton(QStringLiteral("variousPaymentButton"))) && various->isEnabled();
                },
                10000))
            return nullptr;
        QTest::mouseClick(various, Qt::LeftButton);
        counter::ManyPaymentsDialog* payments = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    payments = findShown<counter::ManyPaymentsDialog>(QStringLiteral("manyPaymentsDialog"));
                    return payments && payments->rows().size() == 1;
                },
                10000))
            return nullptr;
        return payments;
    }

    customers::FetchCustomersPage* openCustomer() {
        m_program.router().go(QStringLiteral("/c"));
        customers::FetchCustomersPage* list = nullptr;
        if (!QTest::qWaitFor([&] { return (list = findShown<customers::FetchCustomersPage>()); }, 10000))
            return nullptr;
        auto* search = list->findChild<QLineEdit*>(QStringLiteral("customerSearchField"));
        search->clear();
        QTest::keyClicks(search, buyerName());
        const bool found = QTest::qWaitFor(
            [&] {
                QWidget* card = list->findChild<QWidget*>(QStringLiteral("customerCard_") + kDayBuyerId);
                return card && card->isVisible();
            },
            10000);
        return found ? list : nullptr;
    }

    sales::FetchTradesPage* openSalesHistory() {
        m_program.router().go(QStringLiteral("/trades"));
        sales::FetchTradesPage* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                return (page = m_program.app().findChild<sales::FetchTradesPage*>(QStringLiteral("FetchTradesPage")));
            },
            10000);
        return shown ? page : nullptr;
    }

    // The row of the day's `sale`th sale (from 0) among the cards; -1 when not listed.
    int cardRow(const sales::TradeCardsView& cards, int sale) {
        const QString id = m_program.server().trades().at(sale).trade.id;
        for (int row = 0; row < cards.count(); ++row) {
            if (cards.trade(row).id == id)
                return row;
        }
        return -1;
    }

    static QList<QWidget*> balanceCards(QWidget* home) {
        QList<QWidget*> shown;
        for (QWidget* card : home->findChildren<QWidget*>(QStringLiteral("balanceCard"))) {
            if (card->isVisible())
                shown << card;
        }
        return shown;
    }

    suppliers::TaminotchiScreen* openSuppliers() {
        m_program.router().go(QStringLiteral("/suppliers"));
        suppliers::TaminotchiScreen* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                return (page = findShown<suppliers::TaminotchiScreen>()) && !page->loading() &&
                       !page->suppliers().isEmpty();
            },
            10000);
        return shown ? page : nullptr;
    }

    QWidget* supplierRow(suppliers::TaminotchiScreen* page, const QString& name) {
        for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("supplierRow"))) {
            const auto* label = row->findChild<QLabel*>(QStringLiteral("supplierName"));
            if (label && label->text() == name && row->isVisible())
                return row;
        }
        return nullptr;
    }

    // The stock the product list shows for `goods`, found by its code.
    QString shownStock(catalogue::ProductGrid* grid, QLineEdit* search, const DayGoods& goods) {
        const QString code = product(goods, 0)->barcode;
        search->clear();
        QTest::keyClicks(search, code);
        const auto listed = [&] {
            return !grid->isLoading() && grid->model().products().size() == 1 &&
                   grid->model().products().first().productId == QLatin1String(goods.productId);
        };
        if (!QTest::qWaitFor(listed, 10000))
            return QStringLiteral("(not listed)");
        return grid->model().index(0, grid->model().columnOf(QStringLiteral("amount"))).data().toString();
    }

    void planPress(QWidget& root, const QString& name, const QString& value = {}) {
        QAbstractButton* button = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QAbstractButton* each : root.findChildren<QAbstractButton*>(name)) {
                    if (each->isVisible() && (value.isEmpty() || each->property("choice").toString() == value ||
                                              each->property("categoryId").toString() == value))
                        button = each;
                }
                return button != nullptr;
            }(),
            5000);
        button->click();
    }

    void planAnswer(reports::SalesPlanChatScreen& wizard, const QString& text) {
        QLineEdit* field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (field = wizard.findChild<QLineEdit*>(QStringLiteral("planningInput"))) && field->isVisible(), 5000);
        field->setText(text);
        planPress(wizard, QStringLiteral("planningSend"));
    }

    demo::DemoProgram m_program;
    QPointer<counter::TradeWindowPage> m_counter;
    double m_morningStockValue = 0;
    QByteArray m_dollarGoodsId;  // the product priced in dollars for the rate step
};

KAVSAR_TEST_MAIN(TestDemoDayAtTheShop)
#include "test_demo_day_at_the_shop.moc"
