#include "features/balance_report/tabs/balance_tab_values.h"

#include "features/balance_report/models/balance_formats.h"
#include "features/balance_report/models/keyword_lookup.h"
#include "features/balance_report/models/total_report_balance_dto.h"
#include "kit/style/material_colors.h"
#include "kit/style/shown_units.h"
#include "toolkit/numbers/number_reader.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace kavsar::balance_report {

namespace {

QString tabJoin(std::initializer_list<QString> parts) {
    QString joined;
    for (const QString& part : parts)
        joined += part;
    return joined;
}

// The supplier's debt and credit in dollars and the four totals in both currencies, listed
// alike by the current and the debt tabs but for the dollar credit's colour.
QList<MetricData> supplierDollarMetrics(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& s,
                                        const QColor& dollarCreditColour) {
    return {
        {QStringLiteral("Taʼminotchi dollar qarzi"), balanceDollar(money, s.supplierDebtDollar),
         QStringLiteral("attach_money"), MaterialColors::redAccent},
        {QStringLiteral("Taʼminotchi dollar haqi"), balanceDollar(money, s.supplierCreditDollar),
         QStringLiteral("attach_money"), dollarCreditColour},
        {QStringLiteral("Taʼminotchi qarzi (jami so‘m ekv.)"), balanceSom(tr, money, s.supplierDebtTotalSomEquivalent),
         QStringLiteral("account_balance_wallet"), MaterialColors::red},
        {QStringLiteral("Taʼminotchi qarzi (jami dollar ekv.)"),
         balanceDollar(money, s.supplierDebtTotalDollarEquivalent), QStringLiteral("account_balance"),
         MaterialColors::redAccent},
        {QStringLiteral("Taʼminotchi haqi (jami so‘m ekv.)"), balanceSom(tr, money, s.supplierCreditTotalSomEquivalent),
         QStringLiteral("wallet"), MaterialColors::teal},
        {QStringLiteral("Taʼminotchi haqi (jami dollar ekv.)"),
         balanceDollar(money, s.supplierCreditTotalDollarEquivalent), QStringLiteral("attach_money"),
         MaterialColors::green},
    };
}

// The customers' debt and credit as totals in dollars, listed alike by both tabs.
QList<MetricData> customerDollarMetrics(const AppNumberFormatter& money, const TotalReportBalanceDto& s) {
    return {
        {QStringLiteral("Mijoz qarzi (jami dollar ekv.)"), balanceDollar(money, s.customerDebtTotalDollarEquivalent),
         QStringLiteral("person_remove"), MaterialColors::deepOrange},
        {QStringLiteral("Mijoz haqi (jami dollar ekv.)"), balanceDollar(money, s.customerCreditTotalDollarEquivalent),
         QStringLiteral("person_add"), MaterialColors::cyan},
    };
}

}  // namespace

QColor branchPaletteColour(qsizetype index) {
    static const std::array<QColor, 18> palette{
        MaterialColors::red,    MaterialColors::pink,    MaterialColors::purple,     MaterialColors::deepPurple,
        MaterialColors::indigo, MaterialColors::blue,    MaterialColors::lightBlue,  MaterialColors::cyan,
        MaterialColors::teal,   MaterialColors::green,   MaterialColors::lightGreen, MaterialColors::lime,
        MaterialColors::yellow, MaterialColors::amber,   MaterialColors::orange,     MaterialColors::deepOrange,
        MaterialColors::brown,  MaterialColors::blueGrey};
    return palette[std::size_t(std::max<qsizetype>(index, 0) % 18)];
}

QString balanceQuantity(const Tr& tr, double value) {
    return ShownUnits::quantity(tr, balanceNumber(value));
}

QList<MetricData> currentMetricData(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& s) {
    QList<MetricData> metrics{
        {QStringLiteral("Jami tovar miqdori"), balanceNumber(s.productQuantity), QStringLiteral("inventory_2"),
         MaterialColors::blue},
        {QStringLiteral("Jami tovar summasi"), balanceSom(tr, money, s.productSum), QStringLiteral("payments"),
         MaterialColors::indigo},
        {QStringLiteral("Dollardagi qiymat"), balanceDollar(money, s.productDollarSum), QStringLiteral("attach_money"),
         MaterialColors::green},
        {QStringLiteral("O‘rtacha buy price"), balanceSom(tr, money, s.productAverageBuyPrice),
         QStringLiteral("price_check"), MaterialColors::orange},
        {QStringLiteral("Dollar kursi"), balanceSom(tr, money, s.dollarRate), QStringLiteral("currency_exchange"),
         MaterialColors::blueGrey},
        {QStringLiteral("Mahsulot umumiy qiymati (so‘m ekv.)"), balanceSom(tr, money, s.productTotalSomEquivalent),
         QStringLiteral("inventory"), MaterialColors::indigo},
        {QStringLiteral("Mahsulot umumiy qiymati (dollar ekv.)"), balanceDollar(money, s.productTotalDollarEquivalent),
         QStringLiteral("attach_money"), MaterialColors::green},
        {QStringLiteral("Taʼminotchilar soni"), balanceInteger(double(s.supplierCount)),
         QStringLiteral("local_shipping"), MaterialColors::deepPurple},
        {QStringLiteral("Taʼminotchi qarzdorligi"), balanceSom(tr, money, s.supplierDebtSum),
         QStringLiteral("trending_down"), MaterialColors::red},
        {QStringLiteral("Taʼminotchi haqdorligi"), balanceSom(tr, money, s.supplierCreditSum),
         QStringLiteral("trending_up"), MaterialColors::teal},
    };
    metrics += supplierDollarMetrics(tr, money, s, MaterialColors::green);
    metrics += {
        {QStringLiteral("Mijozlar soni"), balanceInteger(double(s.customerCount)), QStringLiteral("people_alt"),
         MaterialColors::deepOrange},
        {QStringLiteral("Mijoz qarzdorligi"), balanceSom(tr, money, s.customerDebtSum), QStringLiteral("person_remove"),
         MaterialColors::orange},
        {QStringLiteral("Mijoz haqdorligi"), balanceSom(tr, money, s.customerCreditSum), QStringLiteral("person_add"),
         MaterialColors::cyan},
    };
    metrics += customerDollarMetrics(money, s);
    metrics += {
        {QStringLiteral("Hodimlar soni"), balanceInteger(double(s.employeeCount)), QStringLiteral("groups"),
         MaterialColors::purple},
        {QStringLiteral("Oylik fondi"), balanceSom(tr, money, s.monthlySalarySum),
         QStringLiteral("account_balance_wallet"), MaterialColors::pink},
    };
    return metrics;
}

QList<MetricData> debtMetricData(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& s) {
    QList<MetricData> metrics{
        {QStringLiteral("Taʼminotchi qarzi"), balanceSom(tr, money, s.supplierDebtSum), QStringLiteral("trending_down"),
         MaterialColors::red},
        {QStringLiteral("Taʼminotchi haqi"), balanceSom(tr, money, s.supplierCreditSum), QStringLiteral("trending_up"),
         MaterialColors::green},
    };
    metrics += supplierDollarMetrics(tr, money, s, MaterialColors::teal);
    metrics += {
        {QStringLiteral("Mijoz qarzi"), balanceSom(tr, money, s.customerDebtSum), QStringLiteral("person_remove"),
         MaterialColors::deepOrange},
        {QStringLiteral("Mijoz haqi"), balanceSom(tr, money, s.customerCreditSum), QStringLiteral("person_add"),
         MaterialColors::cyan},
    };
    metrics += customerDollarMetrics(money, s);
    return metrics;
}

QList<MetricData> periodMetricData(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& s) {
    const QString dot = QStringLiteral(" · ");
    // "3 ta · ", "12.50 dona · " in the interface language; a count names what it counts where
    // the language has no counting word of its own.
    const auto ta = [&tr, &dot](qint64 count, const char* what) {
        return balanceCount(tr, count, QStringLiteral("balance_report.count_") + QLatin1String(what)) + dot;
    };
    const auto dona = [&tr, &dot](const QString& quantity) { return ShownUnits::quantity(tr, quantity) + dot; };
    return {
        {QStringLiteral("Xarajatlar"),
         tabJoin({ta(s.periodOutlayCount, "outlays"), balanceSom(tr, money, s.periodOutlaySum), dot,
                  balanceDollar(money, s.periodOutlayDollarSum)}),
         QStringLiteral("receipt_long"), MaterialColors::red},
        {QStringLiteral("Savdo"),
         tabJoin({ta(s.periodTradeCount, "sales"), dona(balanceNumber(s.periodTradeQuantity)),
                  balanceSom(tr, money, s.periodTradeSum), dot, balanceDollar(money, s.periodTradeDollarSum)}),
         QStringLiteral("shopping_cart"), MaterialColors::blue},
        {QStringLiteral("Savdo foydasi"), balanceSom(tr, money, s.periodTradeProfit), QStringLiteral("auto_graph"),
         MaterialColors::green},
        {QStringLiteral("O‘rtacha chek"), balanceSom(tr, money, s.periodAverageCheck), QStringLiteral("receipt"),
         MaterialColors::indigo},
        {QStringLiteral("Qaytarilgan savdo"),
         tabJoin(
             {dona(balanceNumber(s.periodReturnedProductQuantity)), balanceSom(tr, money, s.periodReturnedProductSum)}),
         QStringLiteral("assignment_return"), MaterialColors::orange},
        {QStringLiteral("Qaytarilgan xarid"),
         tabJoin({dona(balanceNumber(s.periodPurchaseReturnedQuantity)),
                  balanceSom(tr, money, s.periodPurchaseReturnedSum)}),
         QStringLiteral("keyboard_return"), MaterialColors::deepOrange},
        {QStringLiteral("Berilgan maosh"), balanceSom(tr, money, s.periodSalaryPaidSum), QStringLiteral("payments"),
         MaterialColors::purple},
        {QStringLiteral("Filiallararo transfer"),
         tabJoin({ta(s.periodBranchTransferCount, "transfers"), balanceSom(tr, money, s.periodBranchTransferSum), dot,
                  balanceDollar(money, s.periodBranchTransferDollarSum)}),
         QStringLiteral("swap_horiz"), MaterialColors::cyan},
        {QStringLiteral("Filiallararo mahsulot o‘tkazmasi"),
         tabJoin({ta(s.periodExchangeProductCount, "moves"), dona(balanceNumber(s.periodExchangeProductQuantity)),
                  balanceSom(tr, money, s.periodExchangeProductSum)}),
         QStringLiteral("inventory_2"), MaterialColors::deepPurple},
        {QStringLiteral("Reviziya / kamomad"),
         tabJoin({ta(s.periodLossRevisionCount, "revisions"), dona(balanceNumber(s.periodLossQuantity)),
                  balanceSom(tr, money, s.periodLossSum)}),
         QStringLiteral("warning_amber"), MaterialColors::amber800},
        {QStringLiteral("Ishlab chiqarish"),
         tabJoin({dona(balanceNumber(s.periodProductionQuantity)), balanceSom(tr, money, s.periodProductionSum)}),
         QStringLiteral("factory"), MaterialColors::teal},
    };
}

QList<InfoData> reportInfoData(const TotalReportBalanceDto& s) {
    return {
        {QStringLiteral("Biznes nomi"), s.businessName, QStringLiteral("business"), MaterialColors::blue},
        {QStringLiteral("Yaratgan foydalanuvchi"), s.createdByUsername, QStringLiteral("person"),
         MaterialColors::deepPurple},
        {QStringLiteral("Yaratilgan vaqt"), balanceDate(s.createdAt), QStringLiteral("event"), MaterialColors::teal},
        {QStringLiteral("Davr boshlanishi"), balanceDate(s.periodStart), QStringLiteral("date_range"),
         MaterialColors::orange},
        {QStringLiteral("Davr tugashi"), balanceDate(s.periodEnd), QStringLiteral("event_available"),
         MaterialColors::green},
        {QStringLiteral("Birinchi snapshot"), s.firstSnapshot ? QStringLiteral("Ha") : QStringLiteral("Yo‘q"),
         QStringLiteral("flag"), MaterialColors::indigo},
    };
}

bool isHiddenBreakdownKey(const QString& key) {
    const QString lower = key.toLower();
    return lower == u"businessid" || lower == u"branchname" || lower.endsWith(u"branchid");
}

QString prettyKey(const QString& key) {
    static const QRegularExpression camel(QStringLiteral("([a-z])([A-Z])"));
    QString text = key;
    text.replace(camel, QStringLiteral("\\1 \\2"));
    text.replace(u'_', u' ');
    if (!text.isEmpty() && text[0] >= u'a' && text[0] <= u'z')
        text[0] = text[0].toUpper();
    static const std::array<std::pair<const char16_t*, const char16_t*>, 25> replacements{{
        {u"Dollar Rate", u"Dollar kursi"},
        {u"Product Total Som Equivalent", u"Mahsulot umumiy qiymati (so‘m ekv.)"},
        {u"Product Total Dollar Equivalent", u"Mahsulot umumiy qiymati (dollar ekv.)"},
        {u"Supplier Count", u"Taʼminotchilar soni"},
        {u"Supplier Debt Sum", u"Taʼminotchi qarzdorligi"},
        {u"Supplier Credit Sum", u"Taʼminotchi haqdorligi"},
        {u"Supplier Debt Total Som Equivalent", u"Taʼminotchi qarzi (jami so‘m ekv.)"},
        {u"Supplier Debt Total Dollar Equivalent", u"Taʼminotchi qarzi (jami dollar ekv.)"},
        {u"Supplier Credit Total Som Equivalent", u"Taʼminotchi haqi (jami so‘m ekv.)"},
        {u"Supplier Credit Total Dollar Equivalent", u"Taʼminotchi haqi (jami dollar ekv.)"},
        {u"Customer Count", u"Mijozlar soni"},
        {u"Customer Debt Sum", u"Mijoz qarzdorligi"},
        {u"Customer Credit Sum", u"Mijoz haqdorligi"},
        {u"Customer Debt Total Dollar Equivalent", u"Mijoz qarzi (jami dollar ekv.)"},
        {u"Customer Credit Total Dollar Equivalent", u"Mijoz haqi (jami dollar ekv.)"},
        {u"Employee Count", u"Hodimlar soni"},
        {u"Monthly Salary Sum", u"Oylik fondi"},
        {u"Period Exchange Product Count", u"Filiallararo mahsulot o‘tkazmasi soni"},
        {u"Period Exchange Product Quantity", u"Filiallararo mahsulot miqdori"},
        {u"Period Exchange Product Sum", u"Filiallararo mahsulot summasi"},
        {u"Payment Method Name", u"To‘lov usuli"},
        {u"Supplier", u"Taʼminotchi"},
        {u"Customer", u"Mijoz"},
        {u"Employee", u"Hodim"},
        {u"Branch", u"Filial"},
    }};
    for (const auto& [from, to] : replacements)
        text.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    return text;
}

QString formatBreakdownValue(const Tr& tr, const AppNumberFormatter& money, const QString& key,
                             const boost::json::value* value) {
    if (!value || value->is_null())
        return kBalanceDash;
    if (value->is_bool())
        return value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value->is_string()) {
        const QString text = QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
        if (text.trimmed().isEmpty())
            return kBalanceDash;
        if (!toolkit::numbers::read(text))
            return text;
    }
    const double x = balance_values::decimal(value->is_number() || value->is_string() ? value : nullptr);
    const QString lower = key.toLower();
    if (lower.contains(u"dollar"))
        return balanceDollar(money, x);
    if (lower.contains(u"count") || lower == u"number")
        return balanceInteger(x);
    if (lower.contains(u"quantity"))
        return balanceQuantity(tr, x);
    for (const char16_t* word : {u"sum", u"price", u"salary", u"profit", u"amount", u"equivalent", u"rate"}) {
        if (lower.contains(QStringView(word)))
            return balanceSom(tr, money, x);
    }
    return balanceNumber(x);
}

QColor breakdownColour(const QString& key) {
    return byKeyword(key,
                     {{u"debt", MaterialColors::red},
                      {u"credit", MaterialColors::teal},
                      {u"dollar", MaterialColors::green},
                      {u"profit", MaterialColors::indigo},
                      {u"quantity", MaterialColors::orange}},
                     kBalanceAccent);
}

QString breakdownIcon(const QString& key) {
    return byKeyword(key,
                     {{u"count", QStringLiteral("tag")},
                      {u"quantity", QStringLiteral("inventory_2")},
                      {u"dollar", QStringLiteral("attach_money")},
                      {u"debt", QStringLiteral("trending_down")},
                      {u"credit", QStringLiteral("trending_up")},
                      {u"salary", QStringLiteral("payments")},
                      {u"profit", QStringLiteral("auto_graph")},
                      {u"price", QStringLiteral("account_balance_wallet")},
                      {u"sum", QStringLiteral("account_balance_wallet")}},
                     QStringLiteral("insights"));
}

int metricGridColumns(int width) {
    if (width >= 1050)
        return 4;
    return width >= 700 ? 3 : 2;
}

int comparisonGridColumns(int width) {
    if (width >= 1050)
        return 3;
    return width >= 680 ? 2 : 1;
}

int twoColumnCount(int width) {
    return width >= 720 ? 2 : 1;
}

QString formFigure(const Tr& tr, const AppNumberFormatter& money, FigureForm form, double value) {
    switch (form) {
    case FigureForm::Som:
        return balanceSom(tr, money, value);
    case FigureForm::Dollar:
        return balanceDollar(money, value);
    case FigureForm::Integer:
        return balanceInteger(value);
    case FigureForm::Quantity:
        return balanceQuantity(tr, value);
    }
    return balanceNumber(value);
}

QList<ComparisonData> comparisonData(const TotalReportBalanceDto& p, const TotalReportBalanceDto& c) {
    using F = FigureForm;
    const auto figure = [&p, &c](const char16_t* title, auto field, F form, const char* icon, const QColor& colour) {
        return ComparisonData{
            QString::fromUtf16(title), double(p.*field), double(c.*field), form, QString::fromLatin1(icon), colour};
    };
    using D = TotalReportBalanceDto;
    return {
        ComparisonData{QStringLiteral("Jami mahsulot qiymati"), p.stockValue(), c.stockValue(), F::Som,
                       QStringLiteral("inventory_2"), MaterialColors::indigo},
        figure(u"Jami mahsulot miqdori", &D::productQuantity, F::Quantity, "category", MaterialColors::orange),
        figure(u"Jami mahsulot dollar qiymati", &D::productDollarSum, F::Dollar, "attach_money", MaterialColors::green),
        figure(u"O‘rtacha xarid narxi", &D::productAverageBuyPrice, F::Som, "price_check", MaterialColors::orange),
        figure(u"Dollar kursi", &D::dollarRate, F::Som, "currency_exchange", MaterialColors::blueGrey),
        figure(u"Taʼminotchi qarzdorligi", &D::supplierDebtSum, F::Som, "local_shipping", MaterialColors::red),
        figure(u"Taʼminotchi haqdorligi", &D::supplierCreditSum, F::Som, "account_balance_wallet",
               MaterialColors::teal),
        figure(u"Taʼminotchi dollar qarzi", &D::supplierDebtDollar, F::Dollar, "attach_money",
               MaterialColors::redAccent),
        figure(u"Taʼminotchi dollar haqi", &D::supplierCreditDollar, F::Dollar, "attach_money", MaterialColors::green),
        figure(u"Taʼminotchi qarzi jami so‘m ekvivalenti", &D::supplierDebtTotalSomEquivalent, F::Som,
               "account_balance_wallet", MaterialColors::red),
        figure(u"Taʼminotchi qarzi jami dollar ekvivalenti", &D::supplierDebtTotalDollarEquivalent, F::Dollar,
               "account_balance", MaterialColors::redAccent),
        figure(u"Taʼminotchi haqi jami so‘m ekvivalenti", &D::supplierCreditTotalSomEquivalent, F::Som, "wallet",
               MaterialColors::teal),
        figure(u"Taʼminotchi haqi jami dollar ekvivalenti", &D::supplierCreditTotalDollarEquivalent, F::Dollar,
               "attach_money", MaterialColors::green),
        figure(u"Mijoz qarzdorligi", &D::customerDebtSum, F::Som, "person_remove", MaterialColors::deepOrange),
        figure(u"Mijoz haqdorligi", &D::customerCreditSum, F::Som, "person_add", MaterialColors::cyan),
        figure(u"Mijoz qarzi dollar ekvivalenti", &D::customerDebtTotalDollarEquivalent, F::Dollar, "person_remove",
               MaterialColors::deepOrange),
        figure(u"Mijoz haqi dollar ekvivalenti", &D::customerCreditTotalDollarEquivalent, F::Dollar, "person_add",
               MaterialColors::cyan),
        figure(u"Hodimlar soni", &D::employeeCount, F::Integer, "groups", MaterialColors::purple),
        figure(u"Oylik fondi", &D::monthlySalarySum, F::Som, "payments", MaterialColors::pink),
        figure(u"Xarajatlar", &D::periodOutlaySum, F::Som, "receipt_long", MaterialColors::redAccent),
        figure(u"Xarajatlar soni", &D::periodOutlayCount, F::Integer, "format_list_numbered", MaterialColors::red),
        figure(u"Xarajatlar dollar summasi", &D::periodOutlayDollarSum, F::Dollar, "attach_money",
               MaterialColors::redAccent),
        figure(u"Savdo summasi", &D::periodTradeSum, F::Som, "shopping_cart", MaterialColors::blue),
        figure(u"Savdo miqdori", &D::periodTradeQuantity, F::Quantity, "shopping_basket", MaterialColors::blue),
        figure(u"Savdo dollar summasi", &D::periodTradeDollarSum, F::Dollar, "attach_money", MaterialColors::green),
        figure(u"Savdo foydasi", &D::periodTradeProfit, F::Som, "auto_graph", MaterialColors::green),
        figure(u"Savdolar soni", &D::periodTradeCount, F::Integer, "receipt", MaterialColors::blueGrey),
        figure(u"O‘rtacha chek", &D::periodAverageCheck, F::Som, "price_check", MaterialColors::indigo),
        figure(u"Qaytarilgan xarid", &D::periodPurchaseReturnedSum, F::Som, "keyboard_return",
               MaterialColors::deepOrange),
        figure(u"Qaytarilgan xarid miqdori", &D::periodPurchaseReturnedQuantity, F::Quantity, "inventory",
               MaterialColors::deepOrange),
        figure(u"Qaytarilgan mahsulot", &D::periodReturnedProductSum, F::Som, "assignment_return",
               MaterialColors::orange),
        figure(u"Qaytarilgan mahsulot miqdori", &D::periodReturnedProductQuantity, F::Quantity, "inventory_2",
               MaterialColors::orange),
        figure(u"Berilgan maosh", &D::periodSalaryPaidSum, F::Som, "payments", MaterialColors::purple),
        figure(u"Filiallararo pul o‘tkazmasi", &D::periodBranchTransferSum, F::Som, "swap_horiz", MaterialColors::cyan),
        figure(u"Pul o‘tkazmalari soni", &D::periodBranchTransferCount, F::Integer, "format_list_numbered",
               MaterialColors::cyan),
        figure(u"Pul o‘tkazmasi dollar summasi", &D::periodBranchTransferDollarSum, F::Dollar, "attach_money",
               MaterialColors::green),
        figure(u"Filiallararo mahsulot o‘tkazmasi", &D::periodExchangeProductSum, F::Som, "inventory",
               MaterialColors::deepPurple),
        figure(u"Mahsulot o‘tkazmasi soni", &D::periodExchangeProductCount, F::Integer, "format_list_numbered",
               MaterialColors::deepPurple),
        figure(u"Mahsulot o‘tkazmasi miqdori", &D::periodExchangeProductQuantity, F::Quantity, "inventory_2",
               MaterialColors::deepPurple),
        figure(u"Reviziya / kamomad", &D::periodLossSum, F::Som, "warning_amber", MaterialColors::amber800),
        figure(u"Reviziya / kamomad soni", &D::periodLossRevisionCount, F::Integer, "format_list_numbered",
               MaterialColors::amber800),
        figure(u"Kamomad miqdori", &D::periodLossQuantity, F::Quantity, "inventory_2", MaterialColors::amber800),
        figure(u"Ishlab chiqarish", &D::periodProductionSum, F::Som, "factory", MaterialColors::teal),
        figure(u"Ishlab chiqarish miqdori", &D::periodProductionQuantity, F::Quantity, "inventory_2",
               MaterialColors::teal),
    };
}

ComparisonChange comparisonChange(const Tr& tr, const AppNumberFormatter& money, const ComparisonData& figure) {
    const double difference = figure.current - figure.previous;
    if (std::abs(difference) < 0.000001)
        return {ComparisonChange::Direction::Unchanged, QString(), MaterialColors::blueGrey, QStringLiteral("remove")};
    const bool rise = difference > 0;
    ComparisonChange change{rise ? ComparisonChange::Direction::Rise : ComparisonChange::Direction::Fall, QString(),
                            rise ? MaterialColors::green700 : MaterialColors::red700,
                            rise ? QStringLiteral("trending_up") : QStringLiteral("trending_down")};
    const QString sign = difference >= 0 ? QStringLiteral("+") : QString();
    change.text = sign + formFigure(tr, money, figure.form, difference);
    if (figure.previous == 0) {
        change.text += QStringLiteral("  (yangi)");
        return change;
    }
    const double percent = difference / std::abs(figure.previous) * 100;
    // One decimal, halves away from zero.
    const double rounded = std::round(percent * 10) / 10;
    change.text += QStringLiteral("  (") + (percent >= 0 ? QStringLiteral("+") : QString()) +
                   QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1) + QStringLiteral("%)");
    return change;
}

PaymentMethodLine paymentMethodLine(const Tr& tr, const AppNumberFormatter& money, const boost::json::object& row) {
    PaymentMethodLine line;
    const boost::json::value* dollar = row.if_contains("dollar");
    line.dollar = dollar && ((dollar->is_bool() && dollar->get_bool()) ||
                             (dollar->is_string() && dollar->get_string() == "true"));
    line.name = rowText(row, "paymentMethodName");
    line.count = balanceInteger(rowNumber(row, "count"));
    const double sum = rowNumber(row, "sum");
    line.sum = line.dollar ? balanceDollar(money, sum) : balanceSom(tr, money, sum);
    return line;
}

}  // namespace kavsar::balance_report
