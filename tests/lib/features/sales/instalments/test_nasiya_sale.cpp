// What the instalment sales page derives from an order and its sale's totals: the spread of
// the payments over the schedule, the due filters, the reminder texts and the payment rules.

#include "core/records/payment/payment_status_model.h"
#include "core/translation/tr.h"
#include "features/sales/instalments/nasiya_sale.h"
#include "support/main/test_main.h"
#include "core/formats/number_format.h"
#include "toolkit/json/json.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::sales;

namespace {

// Wednesday.
const QDate kToday(2026, 3, 11);

kavsar::NasiyaScheduleItem item(int number, std::optional<QDate> due, double amount) {
    kavsar::NasiyaScheduleItem scheduled;
    scheduled.installmentNumber = number;
    if (due)
        scheduled.dueDate = QDateTime(*due, QTime(0, 0));
    scheduled.amount = amount;
    return scheduled;
}

// An order of 1,000,000 with a down payment of 100,000 and three instalments of 300,000
// due a month apart from `firstDue`.
NasiyaSale saleOf(double paid, QDate firstDue, double total = 1000000) {
    NasiyaSale sale;
    sale.waiting.tradeId = QStringLiteral("t-1");
    sale.waiting.customerToliqism = QStringLiteral("Aziza");
    sale.waiting.customerFamilya = QStringLiteral("Karimova");
    sale.waiting.nasiyaDownPaymentAmount = 100000;
    sale.waiting.nasiyaTermMonths = 3;
    for (int i = 0; i < 3; ++i)
        sale.waiting.nasiyaPaymentSchedule << item(i + 1, firstDue.addMonths(i), 300000);
    sale.total = total;
    sale.paid = paid;
    sale.phone = QStringLiteral("+998 (90) 123-45-67");
    return sale;
}

PayMethodModel method(const char* id, const char* type) {
    PayMethodModel model;
    model.id = QString::fromUtf8(id);
    model.type = QString::fromUtf8(type);
    return model;
}

}  // namespace

class TestNasiyaSale : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;

private Q_SLOTS:
    void initTestCase() {
        m_settings =
            std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz"));
    }

    void paymentsCoverTheEarliestInstalmentsFirst_data() {
        QTest::addColumn<double>("paid");
        QTest::addColumn<QList<double>>("covered");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("only the down payment")
            << 100000.0 << QList<double>{0, 0, 0} << QStringList{"Kutilmoqda", "Kutilmoqda", "Kutilmoqda"};
        QTest::newRow("below the down payment")
            << 50000.0 << QList<double>{0, 0, 0} << QStringList{"Kutilmoqda", "Kutilmoqda", "Kutilmoqda"};
        QTest::newRow("one and a half") << 550000.0 << QList<double>{300000, 150000, 0}
                                        << QStringList{"To‘langan", "Qisman to‘langan", "Kutilmoqda"};
        QTest::newRow("a cent short counts as paid")
            << 399999.995 << QList<double>{299999.995, 0, 0} << QStringList{"To‘langan", "Kutilmoqda", "Kutilmoqda"};
        QTest::newRow("everything") << 1200000.0 << QList<double>{300000, 300000, 300000}
                                    << QStringList{"To‘langan", "To‘langan", "To‘langan"};
    }
    void paymentsCoverTheEarliestInstalmentsFirst() {
        QFETCH(double, paid);
        QFETCH(QList<double>, covered);
        QFETCH(QStringList, labels);
        const NasiyaSale sale = saleOf(paid, kToday.addDays(5));
        const QList<NasiyaInstallment> installments = sale.installments(kToday);
        QCOMPARE(installments.size(), qsizetype(3));
        for (qsizetype i = 0; i < 3; ++i) {
            QCOMPARE(installments[i].paid, covered[i]);
            QCOMPARE(installments[i].statusLabel(*m_tr, kToday), labels[i]);
        }
    }

    void overdueAndDueTodayLabels() {
        NasiyaSale sale = saleOf(250000, kToday.addMonths(-1));
        // The first instalment is partly paid and a month late, the second due today.
        QCOMPARE(sale.installments(kToday)[0].statusLabel(*m_tr, kToday),
                 QStringLiteral("Muddati o‘tgan · qisman to‘langan"));
        QCOMPARE(sale.installments(kToday)[1].statusLabel(*m_tr, kToday), QStringLiteral("Bugun to‘lanadi"));
        QVERIFY(sale.hasOverdue(kToday));
        QVERIFY(sale.hasDueToday(kToday));
        sale.paid = 100000;
        QCOMPARE(sale.installments(kToday)[0].statusLabel(*m_tr, kToday), QStringLiteral("Muddati o‘tgan"));
        QCOMPARE(sale.nextInstallment(kToday)->number, qint64(1));
    }

    void anInstalmentWithoutDueDateFallsDueToday() {
        NasiyaSale sale = saleOf(100000, kToday);
        sale.waiting.nasiyaPaymentSchedule = {item(1, std::nullopt, 300000)};
        QCOMPARE(sale.installments(kToday)[0].dueDate, kToday);
        QCOMPARE(sale.installments(kToday)[0].statusLabel(*m_tr, kToday), QStringLiteral("Bugun to‘lanadi"));
        for (NasiyaDueFilter filter : {NasiyaDueFilter::today, NasiyaDueFilter::threeDays, NasiyaDueFilter::thisWeek})
            QVERIFY(nasiyaMatchesFilter(sale, filter, kToday));
        QVERIFY(!nasiyaMatchesFilter(sale, NasiyaDueFilter::overdue, kToday));
    }

    void anAcceptedOfferWithoutScheduleHasNoInstalments() {
        NasiyaSale sale = saleOf(100000, kToday);
        sale.waiting.nasiyaPaymentSchedule.clear();
        sale.waiting.nasiyaOfferAccepted = true;
        QVERIFY(sale.waiting.isNasiya());
        QVERIFY(!sale.nextInstallment(kToday));
        QVERIFY(sale.remainingDebt() > 0);
        QVERIFY(nasiyaMatchesFilter(sale, NasiyaDueFilter::all, kToday));
        for (NasiyaDueFilter filter :
             {NasiyaDueFilter::today, NasiyaDueFilter::threeDays, NasiyaDueFilter::thisWeek, NasiyaDueFilter::overdue})
            QVERIFY(!nasiyaMatchesFilter(sale, filter, kToday));
    }

    void dueFilterBounds_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("shown");
        const QDate sunday(2026, 3, 15);
        const QDate monday(2026, 3, 9);
        QTest::newRow("three days: the third day")
            << kToday << kToday.addDays(3) << int(NasiyaDueFilter::threeDays) << true;
        QTest::newRow("three days: the fourth day")
            << kToday << kToday.addDays(4) << int(NasiyaDueFilter::threeDays) << false;
        QTest::newRow("three days: yesterday")
            << kToday << kToday.addDays(-1) << int(NasiyaDueFilter::threeDays) << false;
        QTest::newRow("week on a Sunday: its Monday") << sunday << monday << int(NasiyaDueFilter::thisWeek) << true;
        QTest::newRow("week on a Sunday: the next Monday")
            << sunday << sunday.addDays(1) << int(NasiyaDueFilter::thisWeek) << false;
        QTest::newRow("week on a Monday: its Sunday")
            << monday << monday.addDays(6) << int(NasiyaDueFilter::thisWeek) << true;
        QTest::newRow("week on a Monday: the Sunday before")
            << monday << monday.addDays(-1) << int(NasiyaDueFilter::thisWeek) << false;
        QTest::newRow("today: tomorrow") << kToday << kToday.addDays(1) << int(NasiyaDueFilter::today) << false;
    }
    void dueFilterBounds() {
        QFETCH(QDate, today);
        QFETCH(QDate, due);
        QFETCH(int, filter);
        QFETCH(bool, shown);
        NasiyaSale sale = saleOf(100000, due);
        sale.waiting.nasiyaPaymentSchedule = {item(1, due, 300000)};
        QCOMPARE(nasiyaMatchesFilter(sale, NasiyaDueFilter(filter), today), shown);
    }

    void totalsFromTheSaleOrTheOrder_data() {
        QTest::addColumn<double>("nasiyaTotal");
        QTest::addColumn<bool>("withSnapshot");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::newRow("the plan's total wins") << 900000.0 << true << 900000.0 << 400000.0;
        QTest::newRow("the sale's totals") << 0.0 << true << 1100000.0 << 400000.0;
        QTest::newRow("the sale could not be read") << 0.0 << false << 800000.0 << 150000.0;
    }
    void totalsFromTheSaleOrTheOrder() {
        QFETCH(double, nasiyaTotal);
        QFETCH(bool, withSnapshot);
        QFETCH(double, total);
        QFETCH(double, paid);
        kavsar::Waiting order;
        order.customerId = QStringLiteral("c-1");
        order.nasiyaTotal = nasiyaTotal;
        order.productsTotal = 800000;
        order.totalSum = 820000;
        order.advancePayment = 150000;
        std::optional<NasiyaTradeSnapshot> snapshot;
        if (withSnapshot)
            snapshot = NasiyaTradeSnapshot{1100000, 400000};
        const NasiyaSale sale =
            buildNasiyaSale(order, snapshot, {{QStringLiteral("c-1"), QStringLiteral("+998901112233")}});
        QCOMPARE(sale.total, total);
        QCOMPARE(sale.paid, paid);
        QCOMPARE(sale.phone, QStringLiteral("+998901112233"));
        QCOMPARE(sale.downPayment(), 150000.0);
        order.productsTotal = 0;
        order.nasiyaTotal = 0;
        QCOMPARE(buildNasiyaSale(order, std::nullopt, {}).total, 820000.0);
        QCOMPARE(buildNasiyaSale(order, std::nullopt, {}).phone, QString());
    }

    void figuresAsShown_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("money");
        QTest::newRow("half rounds up") << 1250000.5 << QStringLiteral("1,250,001 so‘m");
        QTest::newRow("999.5") << 999.5 << QStringLiteral("1,000 so‘m");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0 so‘m");
        QTest::newRow("negative half away from zero") << -2.5 << QStringLiteral("-3 so‘m");
    }
    void figuresAsShown() {
        QFETCH(double, value);
        QFETCH(QString, money);
        QCOMPARE(nasiyaMoney(value), money);
    }

    // The shown sums are whole so‘m grouped as the chosen number format groups them.
    void figuresInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("money");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << 1250000.5 << QStringLiteral("1 250 001 so‘m");
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << 1250000.5 << QStringLiteral("1.250.001 so‘m");
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << 999.5 << QStringLiteral("1,000 so‘m");
        QTest::newRow("no decimals") << NumberFormatOption::space0 << -2.5 << QStringLiteral("-3 so‘m");
        QTest::newRow("rounds to nothing") << NumberFormatOption::dotComma2 << -0.4 << QStringLiteral("0 so‘m");
    }
    void figuresInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(double, value);
        QFETCH(QString, money);
        QSettings preferences(QString(), QSettings::IniFormat);
        const Tr tr(preferences, QStringLiteral("uz_UZ"));
        QCOMPARE(nasiyaMoney(tr, AppNumberFormatter(configOf(option)), value), money);
    }

    void progressAndNames() {
        NasiyaSale sale = saleOf(125000, kToday);
        QCOMPARE(nasiyaPercent(sale.progress()), QStringLiteral("13%"));
        sale.paid = 2000000;
        QCOMPARE(sale.progress(), 1.0);
        QCOMPARE(nasiyaMoney(sale.remainingDebt()), QStringLiteral("0 so‘m"));
        sale.total = 0;
        QCOMPARE(sale.progress(), 0.0);
        QCOMPARE(sale.customerName(), QStringLiteral("Aziza Karimova"));
        QCOMPARE(sale.initials(), QStringLiteral("AK"));
        sale.waiting.customerToliqism = QStringLiteral("   ");
        sale.waiting.customerFamilya.clear();
        sale.waiting.customerName = QStringLiteral("  bobur   ali vali ");
        QCOMPARE(sale.customerName(), QStringLiteral("  bobur   ali vali "));
        QCOMPARE(sale.initials(), QStringLiteral("BA"));
        sale.waiting.customerName.clear();
        QCOMPARE(sale.initials(), QStringLiteral("?"));
    }

    void searchIgnoresCaseAndBlanks_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");
        QTest::newRow("empty") << QStringLiteral("   ") << true;
        QTest::newRow("capitals and blanks") << QStringLiteral("  KARIMOVA ") << true;
        QTest::newRow("phone digits as stored") << QStringLiteral("123-45") << true;
        QTest::newRow("someone else") << QStringLiteral("Bobur") << false;
    }
    void searchIgnoresCaseAndBlanks() {
        QFETCH(QString, query);
        QFETCH(bool, found);
        QCOMPARE(nasiyaMatchesSearch(saleOf(100000, kToday), query), found);
    }

    void overviewCountsEachSaleOnce() {
        const QList<NasiyaSale> sales{saleOf(100000, kToday.addMonths(-2)), saleOf(400000, kToday.addMonths(-1)),
                                      saleOf(1000000, kToday.addDays(10))};
        const NasiyaOverview overview = nasiyaOverview(sales, kToday);
        QCOMPARE(overview.remainingDebt, 1500000.0);
        // The second sale's payments cover its first instalment, so only the first is late.
        QCOMPARE(overview.overdue, 1);
        // The first sale's third instalment and the second's second fall due today.
        QCOMPARE(overview.dueToday, 2);
    }

    void phoneNumbersKeepDigitsAndPlus() {
        QCOMPARE(normalizePhone(QStringLiteral("+998 (90) 123-45-67")), QStringLiteral("+998901234567"));
        QCOMPARE(normalizePhone(QStringLiteral("tel. 90+12 ab")), QStringLiteral("90+12"));
        QCOMPARE(normalizePhone(QStringLiteral("yo'q")), QString());
    }

    void defaultReminder_data() {
        QTest::addColumn<double>("paid");
        QTest::addColumn<int>("daysToFirst");
        QTest::addColumn<int>("expected");
        QTest::newRow("overdue") << 100000.0 << -3 << int(NasiyaSmsTemplate::overdue);
        QTest::newRow("in two days") << 100000.0 << 2 << int(NasiyaSmsTemplate::dueSoon);
        QTest::newRow("in ten days") << 100000.0 << 10 << int(NasiyaSmsTemplate::paid);
        QTest::newRow("all paid") << 1000000.0 << -40 << int(NasiyaSmsTemplate::paid);
    }
    void defaultReminder() {
        QFETCH(double, paid);
        QFETCH(int, daysToFirst);
        QFETCH(int, expected);
        QCOMPARE(int(defaultSmsTemplate(saleOf(paid, kToday.addDays(daysToFirst)), kToday)), expected);
    }

    void reminderTexts_data() {
        QTest::addColumn<double>("paid");
        QTest::addColumn<int>("daysToFirst");
        QTest::addColumn<int>("smsTemplate");
        QTest::addColumn<QString>("text");
        QTest::newRow("paid") << 250000.0 << 5 << int(NasiyaSmsTemplate::paid)
                              << QStringLiteral(
                                     "Assalomu alaykum, Aziza Karimova. Nasiya bo‘yicha to‘lovingiz qabul "
                                     "qilindi. Jami to‘langan: 250,000 so‘m. Qolgan qarzingiz: 750,000 so‘m.");
        QTest::newRow("due soon") << 250000.0 << 10 << int(NasiyaSmsTemplate::dueSoon)
                                  << QStringLiteral(
                                         "Assalomu alaykum, Aziza Karimova. 21.03.2026 sanasidagi 150,000 "
                                         "so‘m miqdoridagi to‘lovingizga 3 kun qoldi. Iltimos, to‘lovni o‘z "
                                         "vaqtida amalga oshiring. Qolgan qarzingiz: 750,000 so‘m.");
        QTest::newRow("overdue without overdue names the next")
            << 400000.0 << 5 << int(NasiyaSmsTemplate::overdue)
            << QStringLiteral(
                   "Assalomu alaykum, Aziza Karimova. 16.04.2026 sanasidagi 300,000 so‘m miqdoridagi "
                   "to‘lovingiz muddati o‘tgan. Iltimos, to‘lovni amalga oshiring. Qolgan qarzingiz: 600,000 "
                   "so‘m.");
        QTest::newRow("overdue with nothing unpaid")
            << 1000000.0 << 5 << int(NasiyaSmsTemplate::overdue)
            << QStringLiteral(
                   "Assalomu alaykum, Aziza Karimova. Sizda 0 so‘m nasiya qarzi qoldi. Iltimos, to‘lovni "
                   "amalga oshiring.");
        QTest::newRow("due soon with nothing unpaid")
            << 1000000.0 << 5 << int(NasiyaSmsTemplate::dueSoon)
            << QStringLiteral(
                   "Assalomu alaykum, Aziza Karimova. Sizda 0 so‘m nasiya qarzi qoldi. To‘lovingizni o‘z "
                   "vaqtida amalga oshirishingizni so‘raymiz.");
    }
    void reminderTexts() {
        QFETCH(double, paid);
        QFETCH(int, daysToFirst);
        QFETCH(int, smsTemplate);
        QFETCH(QString, text);
        QCOMPARE(buildSmsMessage(saleOf(paid, kToday.addDays(daysToFirst)), NasiyaSmsTemplate(smsTemplate), kToday),
                 text);
    }

    void reminderReachesTheSmsApplicationUnchanged() {
        const QString text = QStringLiteral("Assalomu alaykum, O‘g‘il (a*b)! ~_.-");
        const QString uri = nasiyaSmsUri(QStringLiteral("+998901234567"), text);
        QCOMPARE(uri, QStringLiteral(
                          "sms:+998901234567?body=Assalomu%20alaykum%2C%20O%E2%80%98g%E2%80%98il%20(a*b)!%20~_.-"));
        const QString body = uri.mid(uri.indexOf(QStringLiteral("?body=")) + 6);
        QCOMPARE(QUrl::fromPercentEncoding(body.toLatin1()), text);
    }

    void typedAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        QTest::newRow("decimal comma and blanks") << QStringLiteral("1 250 000,5") << 1250000.5;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("not a number") << QStringLiteral("nan") << 0.0;
        QTest::newRow("plain") << QStringLiteral("150000") << 150000.0;
    }
    void typedAmounts() {
        QFETCH(QString, text);
        QFETCH(double, amount);
        QCOMPARE(nasiyaPaymentAmount(text), amount);
    }

    void payMethodLabels_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("naqd") << QStringLiteral("NAQD") << QStringLiteral("Naqd");
        QTest::newRow("card") << QStringLiteral("plastikKarta") << QStringLiteral("Plastik karta");
        QTest::newRow("card with space") << QStringLiteral("Plastik karta") << QStringLiteral("Plastik karta");
        QTest::newRow("bank with blanks") << QStringLiteral("  Bank Orqali ") << QStringLiteral("Bank orqali");
        QTest::newRow("unknown kept") << QStringLiteral(" Click ") << QStringLiteral(" Click ");
    }
    void payMethodLabels() {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QCOMPARE(paymentMethodLabel(*m_tr, type), label);
    }

    void firstRowPayMethod() {
        const QList<PayMethodModel> withCash{method("m1", "plastikKarta"), method("m2", "Naqd"), method("m3", "naqd")};
        QCOMPARE(defaultNasiyaPayMethod(withCash)->id, QStringLiteral("m2"));
        const QList<PayMethodModel> withoutCash{method("m1", "plastikKarta"), method("m4", "bankOrqali")};
        QCOMPARE(defaultNasiyaPayMethod(withoutCash)->id, QStringLiteral("m1"));
        QVERIFY(!defaultNasiyaPayMethod({}));
    }

    void paymentBody_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("whole") << 150000.0
                               << QByteArray(R"({"paymentMethodId":"m2","paidSum":150000.0,"paidSumDollar":0.0,)"
                                             R"("isDollar":false,"type":"Naqd"})");
        QTest::newRow("fraction rounded to cents")
            << 99.996
            << QByteArray(R"({"paymentMethodId":"m2","paidSum":100.0,)"
                          R"("paidSumDollar":0.0,"isDollar":false,"type":"Naqd"})");
        QTest::newRow("half") << 1250000.5
                              << QByteArray(R"({"paymentMethodId":"m2","paidSum":1250000.5,)"
                                            R"("paidSumDollar":0.0,"isDollar":false,"type":"Naqd"})");
    }
    void paymentBody() {
        QFETCH(double, amount);
        QFETCH(QByteArray, body);
        QCOMPARE(toolkit::json::toBytes(boost::json::value(nasiyaPaymentBody(method("m2", "Naqd"), amount))), body);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestNasiyaSale)
#include "test_nasiya_sale.moc"
