#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/reports/deleted_items/deleted_products_report_screen.h"
#include "features/reports/models/report_values.h"
#include "features/reports/products/date_filter_widget.h"
#include "features/reports/products/product_sales_bar.h"
#include "features/reports/supplier_debt/haridlar_xisoboti.h"
#include "features/reports/supplier_debt/modern_analytics_card.h"
#include "features/reports/supplier_debt/purchase_analytics_service.h"
#include "features/reports/warehouse/warehouse_figures.h"
#include "features/reports/widgets/report_widgets.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPointer>
#include <QSettings>
#include <QTest>

#include <limits>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::reports;

namespace {

// One field "v" parsed from JSON text, or none for "-" (the key absent).
boost::json::object valuesRow(const QByteArray& value) {
    if (value == "-")
        return {};
    return toolkit::json::parse(QByteArray("{\"v\":") + value + '}').as_object();
}

// JSON written with ' for " so that the tables read easily.
QByteArray valuesJson(const char* text) {
    return QByteArray(text).replace('\'', '"');
}

}  // namespace

class TestReportValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRowReadersTakeNumbersAndNumberTexts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<QString>("asText");
        QTest::newRow("number") << QByteArray("500") << 500.0 << qint64(500) << QStringLiteral("500");
        QTest::newRow("comma text") << QByteArray("\" 1200,5 \"") << 1200.5 << qint64(1201) << QStringLiteral("1200,5");
        QTest::newRow("blank inside") << QByteArray("\"1 200,5\"") << 0.0 << qint64(0) << QStringLiteral("1 200,5");
        QTest::newRow("word") << QByteArray("\"abc\"") << 0.0 << qint64(0) << QStringLiteral("abc");
        QTest::newRow("nan text") << QByteArray("\"NaN\"") << 0.0 << qint64(0) << QStringLiteral("NaN");
        QTest::newRow("infinite text") << QByteArray("\"inf\"") << 0.0 << qint64(0) << QStringLiteral("inf");
        QTest::newRow("half below zero") << QByteArray("-2.5") << -2.5 << qint64(-3) << QStringLiteral("-2.5");
        QTest::newRow("missing") << QByteArray("-") << 0.0 << qint64(0) << QStringLiteral("N/A");
        QTest::newRow("null") << QByteArray("null") << 0.0 << qint64(0) << QStringLiteral("N/A");
        QTest::newRow("empty text") << QByteArray("\"  \"") << 0.0 << qint64(0) << QStringLiteral("N/A");
        QTest::newRow("NULL text") << QByteArray("\"NULL\"") << 0.0 << qint64(0) << QStringLiteral("N/A");
        QTest::newRow("a list") << QByteArray("[1]") << 0.0 << qint64(0) << QStringLiteral("[1]");
    }
    void theRowReadersTakeNumbersAndNumberTexts() {
        QFETCH(QByteArray, json);
        QFETCH(double, asDouble);
        QFETCH(qint64, asInt);
        QFETCH(QString, asText);
        const boost::json::object row = valuesRow(json);
        QCOMPARE(reportDouble(field(row, "v")), asDouble);
        QCOMPARE(reportInt(field(row, "v")), asInt);
        QCOMPARE(reportText(field(row, "v")), asText);
    }

    // Only real numbers count where the Part says so: a number sent as text is 0.
    void finiteNumbersOnly_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("expected");
        QTest::newRow("number") << QByteArray("12.9") << 12.9;
        QTest::newRow("text") << QByteArray("\"12\"") << 0.0;
        QTest::newRow("missing") << QByteArray("-") << 0.0;
        QTest::newRow("huge") << QByteArray("1e400") << 0.0;
    }
    void finiteNumbersOnly() {
        QFETCH(QByteArray, json);
        QFETCH(double, expected);
        const boost::json::object row = valuesRow(json);
        QCOMPARE(finiteNumber(field(row, "v")), expected);
    }

    // The short figure takes its unit words from the language and its decimal mark from the
    // chosen number format; a format without decimals rounds to whole units.
    void moneyAndShortFigures_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("language");
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("compact");
        QTest::newRow("thousands uz") << 200000.0 << "uz" << NumberFormatOption::spaceDot2
                                      << QStringLiteral("200\u00A0000,00") << QStringLiteral("200 ming");
        QTest::newRow("millions ru, dot comma") << 1250000.0 << "ru" << NumberFormatOption::dotComma2
                                                << QStringLiteral("1\u00A0250\u00A0000,00")
                                                << QStringLiteral("1,3 млн");
        QTest::newRow("millions ru, space dot") << 1250000.0 << "ru" << NumberFormatOption::spaceDot2
                                                << QStringLiteral("1\u00A0250\u00A0000,00")
                                                << QStringLiteral("1.3 млн");
        QTest::newRow("millions uz, comma dot") << 2700000.0 << "uz" << NumberFormatOption::commaDot2
                                                << QStringLiteral("2\u00A0700\u00A0000,00")
                                                << QStringLiteral("2.7 mln");
        QTest::newRow("millions ru, no decimals") << 1250000.0 << "ru" << NumberFormatOption::space0
                                                  << QStringLiteral("1\u00A0250\u00A0000,00")
                                                  << QStringLiteral("1 млн");
        QTest::newRow("small en") << 64.0 << "en" << NumberFormatOption::commaDot2 << QStringLiteral("64,00")
                                  << QStringLiteral("64");
        QTest::newRow("fraction en") << 16.25 << "en" << NumberFormatOption::commaDot2 << QStringLiteral("16,25")
                                     << QStringLiteral("16.3");
        QTest::newRow("fraction en, dot comma") << 16.25 << "en" << NumberFormatOption::dotComma2
                                                << QStringLiteral("16,25") << QStringLiteral("16,3");
        QTest::newRow("fraction, no decimals") << 16.25 << "uz" << NumberFormatOption::space0
                                               << QStringLiteral("16,25") << QStringLiteral("16");
        QTest::newRow("negative en") << -200000.0 << "en" << NumberFormatOption::spaceDot2
                                     << QStringLiteral("-200\u00A0000,00") << QStringLiteral("-200K");
        QTest::newRow("next unit") << 999960.0 << "en" << NumberFormatOption::spaceDot2
                                   << QStringLiteral("999\u00A0960,00") << QStringLiteral("1M");
        QTest::newRow("next unit, no decimals") << 999600.0 << "en" << NumberFormatOption::space0
                                                << QStringLiteral("999\u00A0600,00") << QStringLiteral("1M");
        QTest::newRow("below the next unit, no decimals") << 999400.0 << "en" << NumberFormatOption::space0
                                                          << QStringLiteral("999\u00A0400,00")
                                                          << QStringLiteral("999K");
        QTest::newRow("zero") << 0.0 << "uz" << NumberFormatOption::dotComma2 << QStringLiteral("0,00")
                              << QStringLiteral("0");
    }
    void moneyAndShortFigures() {
        QFETCH(double, value);
        QFETCH(QString, language);
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, money);
        QFETCH(QString, compact);
        QCOMPARE(uzMoney(value), money);
        QCOMPARE(compactNumber(value, language, configOf(option)), compact);
    }

    void presetsGiveTheirPeriods_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        const QDateTime march(QDate(2026, 3, 15), QTime(14, 30));
        const QDateTime january(QDate(2026, 1, 10), QTime(9, 0));
        const QDateTime tomorrow = march.addDays(1);
        QTest::newRow("today") << "Bugun" << march << march << tomorrow;
        QTest::newRow("yesterday") << "Kechagi" << march << march.addDays(-1) << march;
        QTest::newRow("week") << "Bir hafta" << march << march.addDays(-6) << tomorrow;
        QTest::newRow("this month") << "Bu oy" << march << QDateTime(QDate(2026, 3, 1), QTime(0, 0)) << tomorrow;
        QTest::newRow("last month") << "O'tgan oy" << march << QDateTime(QDate(2026, 2, 1), QTime(0, 0))
                                    << QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        QTest::newRow("last month in January") << "O'tgan oy" << january << QDateTime(QDate(2025, 12, 1), QTime(0, 0))
                                               << QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        QTest::newRow("one month") << "Bir oy" << march << march.addDays(-30) << tomorrow;
        QTest::newRow("this year") << "Bu yil" << march << QDateTime(QDate(2026, 1, 1), QTime(0, 0)) << tomorrow;
        QTest::newRow("one year") << "Bir yil" << march << march.addDays(-365) << tomorrow;
    }
    void presetsGiveTheirPeriods() {
        QFETCH(QString, value);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        const std::optional<DateRange> range = presetRange(value, now);
        QVERIFY(range);
        QCOMPARE(range->first, start);
        QCOMPARE(range->second, end);
    }

    // "Sana" asks for everything up to tomorrow, in one call per choice.
    void theDatePresetWithoutAPeriodAsksForEverything() {
        QVERIFY(!presetRange(QStringLiteral("Sana"), QDateTime::currentDateTime()));
        QVERIFY(!presetRange(QStringLiteral("Custom"), QDateTime::currentDateTime()));
        const QDateTime now(QDate(2026, 3, 15), QTime(8, 0));
        QSettings preferences(QString(), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QList<DateRange> calls;
        DateFilterWidget filter(
            tr,
            [&calls](QDateTime start, QDateTime end) {
                calls.append({start, end});
            },
            [now] { return now; });
        filter.choose(QStringLiteral("Bugun"));
        filter.choose(QStringLiteral("Sana"));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0], (DateRange{now, now.addDays(1)}));
        QCOMPARE(calls[1], (DateRange{QDateTime(QDate(1970, 1, 1), QTime(0, 0)), now.addDays(1)}));
        QCOMPARE(filter.selectedValue(), QStringLiteral("Sana"));
        QCOMPARE(filter.count(), 10);
    }

    // "Custom" asks for the days: a cancel keeps the period in force, the days chosen run to
    // the morning after the last one.
    void theCustomPresetAsksForTheDays() {
        const QDateTime now(QDate(2026, 3, 15), QTime(8, 0));
        QSettings preferences(QString(), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QList<DateRange> calls;
        DateFilterWidget filter(
            tr,
            [&calls](QDateTime start, QDateTime end) {
                calls.append({start, end});
            },
            [now] { return now; });
        filter.show();
        filter.choose(QStringLiteral("Bugun"));
        filter.choose(QStringLiteral("Custom"));
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = filter.findChild<QDialog*>(QStringLiteral("dateRangePicker"))));
        // Today's preset ends tomorrow; the picker offers days up to today only.
        QCOMPARE(picker->findChild<QDateEdit*>(QStringLiteral("lastDate"))->date(), now.date());
        const QPointer<QDialog> cancelled(picker);
        picker->reject();
        QTRY_COMPARE(calls.size(), 2);
        QCOMPARE(calls[1], calls[0]);
        QTRY_VERIFY(!cancelled);

        filter.choose(QStringLiteral("Custom"));
        QTRY_VERIFY((picker = filter.findChild<QDialog*>(QStringLiteral("dateRangePicker"))));
        picker->findChild<QDateEdit*>(QStringLiteral("firstDate"))->setDate(QDate(2026, 3, 2));
        picker->findChild<QDateEdit*>(QStringLiteral("lastDate"))->setDate(QDate(2026, 3, 9));
        picker->accept();
        QTRY_COMPARE(calls.size(), 3);
        QCOMPARE(calls[2],
                 (DateRange{QDateTime(QDate(2026, 3, 2), QTime(0, 0)), QDateTime(QDate(2026, 3, 10), QTime(0, 0))}));
        QCOMPARE(filter.selectedValue(), QStringLiteral("Custom"));
    }

    void barsAreSharesOfTheTopProduct_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("top");
        QTest::addColumn<double>("share");
        QTest::newRow("top") << qint64(1201) << qint64(1201) << 1.0;
        QTest::newRow("part") << qint64(500) << qint64(1000) << 0.5;
        QTest::newRow("top is zero") << qint64(500) << qint64(0) << 0.0;
        QTest::newRow("above top") << qint64(2000) << qint64(1000) << 1.0;
        QTest::newRow("negative") << qint64(-5) << qint64(1000) << 0.0;
    }
    void barsAreSharesOfTheTopProduct() {
        QFETCH(qint64, value);
        QFETCH(qint64, top);
        QFETCH(double, share);
        QCOMPARE(barFraction(value, top), share);
    }

    void warehouseFigures_data() {
        QTest::addColumn<double>("buy");
        QTest::addColumn<double>("sale");
        QTest::addColumn<bool>("dollars");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("gauge");
        QTest::addColumn<QString>("buyText");
        QTest::addColumn<QString>("profitText");
        QTest::newRow("som") << 800000.0 << 1000000.0 << false << "20.0%" << 0.2 << "800K UZS"
                             << "200K UZS";
        QTest::newRow("dollars") << 800000.0 << 1000000.0 << true << "20.0%" << 0.2 << "$64"
                                 << "$16";
        QTest::newRow("loss") << 1250.0 << 1000.0 << false << "-25.0%" << 0.0 << "1.3K UZS"
                              << "-250 UZS";
        QTest::newRow("nothing for sale") << 500.0 << 0.0 << false << "0%" << 0.0 << "500 UZS"
                                          << "-500 UZS";
        // A total past a double's range (read as such, or two branches' sums added) is no
        // figure: neither "0 UZS" nor "nan%".
        const double past = std::numeric_limits<double>::infinity();
        QTest::newRow("sale past a double") << 500.0 << past << false << "—" << 0.0 << "500 UZS"
                                            << "—";
        QTest::newRow("both past a double") << past << past << true << "—" << 0.0 << "—"
                                            << "—";
    }
    void warehouseFigures() {
        QFETCH(double, buy);
        QFETCH(double, sale);
        QFETCH(bool, dollars);
        QFETCH(QString, percent);
        QFETCH(double, gauge);
        QFETCH(QString, buyText);
        QFETCH(QString, profitText);
        WarehouseFigures figures{buy, sale, dollars, 12500.0};
        QCOMPARE(figures.profitPercentText(), percent);
        QCOMPARE(figures.gaugeFill(), gauge);
        QSettings preferences(QString(), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("en_US"));
        const NumFormatConfig format = configOf(NumberFormatOption::spaceDot2);
        QCOMPARE(figures.formatCurrency(figures.inCurrency(buy), tr, format), buyText);
        QCOMPARE(figures.formatCurrency(figures.displayProfit(), tr, format), profitText);
        // In the Uzbek interface the som is written as the page has it.
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        if (figures.shown())
            QCOMPARE(figures.formatCurrency(figures.displayProfit(), tr, format).endsWith(QStringLiteral(" so'm")), !dollars);
    }

    void deletedEntriesAsTheCardShowsThem_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("deletedBy");
        QTest::addColumn<QString>("price");  // as the server sent it, ungrouped
        QTest::addColumn<QString>("total");
        QTest::newRow("whole")
            << valuesJson(
                   "{'deletedAt':[2024,5,3,14,7,9],'productName':'Non','barcode':'478',"
                   "'quantity':2.5,'price':4200.0,'totalSum':13800,'userFirstName':'Ali','userLastName':'Valiyev'}")
            << "03.05.2024 14:07"
            << "Non"
            << "Shtrix kod: 478"
            << "Miqdor: 2.5 ta"
            << "O'chirdi: Ali Valiyev"
            << "4200.0"
            << "13800";
        QTest::newRow("five parts") << (valuesJson("{'deletedAt':[2024,5,3,14,7]}")) << "Sana noma'lum"
                                    << "Nomsiz"
                                    << "Shtrix kod: -"
                                    << "Miqdor: 0 ta"
                                    << "O'chirdi:  "
                                    << "0"
                                    << "0";
        QTest::newRow("iso text")
            << (valuesJson("{'deletedAt':'2024-05-03T14:07:09','quantity':'3','price':'1250000.5','totalSum':'x'}"))
            << "03.05.2024 14:07"
            << "Nomsiz"
            << "Shtrix kod: -"
            << "Miqdor: 3 ta"
            << "O'chirdi:  "
            << "1250000.5"
            << "x";
        QTest::newRow("unreadable text") << (valuesJson("{'deletedAt':'yesterday'}")) << "Sana noma'lum"
                                         << "Nomsiz"
                                         << "Shtrix kod: -"
                                         << "Miqdor: 0 ta"
                                         << "O'chirdi:  "
                                         << "0"
                                         << "0";
        QTest::newRow("impossible day") << (valuesJson("{'deletedAt':[2024,2,31,10,0,0]}")) << "Sana noma'lum"
                                        << "Nomsiz"
                                        << "Shtrix kod: -"
                                        << "Miqdor: 0 ta"
                                        << "O'chirdi:  "
                                        << "0"
                                        << "0";
    }
    void deletedEntriesAsTheCardShowsThem() {
        QFETCH(QByteArray, json);
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QString, barcode);
        QFETCH(QString, quantity);
        QFETCH(QString, deletedBy);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QSettings preferences(QString(), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        const DeletedItemTexts texts = deletedItemTexts(toolkit::json::parse(json).as_object(), tr);
        QCOMPARE(texts.date, date);
        QCOMPARE(texts.name, name);
        QCOMPARE(texts.barcode, barcode);
        QCOMPARE(texts.quantity, quantity);
        QCOMPARE(texts.deletedBy, deletedBy);
        QVERIFY2(texts.price.endsWith(QStringLiteral(": ") + price + QStringLiteral(" so'm")), qPrintable(texts.price));
        QVERIFY2(texts.total.endsWith(QStringLiteral(": ") + total + QStringLiteral(" so'm")), qPrintable(texts.total));
    }

    void analyticsAnswersReadWholeOrFail_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        const QByteArray supplier =
            valuesJson("{'supplierId':'s1','supplierName':'Olma','debtSum':5,'purchaseCount':2,'totalPurchaseSum':9}");
        QTest::newRow("whole")
            << ((valuesJson("{'totalSum':10,'debtSum':4,'paidSum':6,'purchaseCount':3,'topDebtSuppliers':[")) +
                supplier + "]}")
            << true;
        QTest::newRow("no suppliers key")
            << (valuesJson("{'totalSum':10,'debtSum':4,'paidSum':6,'purchaseCount':3}")) << false;
        QTest::newRow("count as text")
            << (valuesJson("{'totalSum':10,'debtSum':4,'paidSum':6,'purchaseCount':'3','topDebtSuppliers':[]}"))
            << false;
        QTest::newRow("supplier without id") << (valuesJson("{'totalSum':10,'debtSum':4,'paidSum':6,'purchaseCount':3,'"
                                                            "topDebtSuppliers':[{'supplierName':'x'}]}"))
                                             << false;
    }
    void analyticsAnswersReadWholeOrFail() {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        const boost::json::value value = toolkit::json::parse(json);
        bool read = true;
        try {
            const reports::PurchaseAnalyticsResponseDto dto = reports::PurchaseAnalyticsResponseDto::fromJson(value);
            QCOMPARE(dto.topDebtSuppliers.size(), qsizetype(1));
            QCOMPARE(dto.topDebtSuppliers.first().supplierName, QStringLiteral("Olma"));
            QCOMPARE(dto.paidSum, 6.0);
        } catch (const std::exception&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    void analyticsRingsAreSharesOfTheTotal_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("debt");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("paidRing");
        QTest::addColumn<double>("debtRing");
        QTest::addColumn<double>("countRing");
        QTest::newRow("parts") << 200.0 << 150.0 << 50.0 << qint64(3) << 0.75 << 0.25 << 1.0;
        QTest::newRow("no total") << 0.0 << 150.0 << 50.0 << qint64(0) << 0.0 << 0.0 << 0.0;
        QTest::newRow("overpaid") << 100.0 << 150.0 << -50.0 << qint64(1) << 1.0 << 0.0 << 1.0;
    }
    void analyticsRingsAreSharesOfTheTotal() {
        QFETCH(double, total);
        QFETCH(double, paid);
        QFETCH(double, debt);
        QFETCH(qint64, count);
        QFETCH(double, paidRing);
        QFETCH(double, debtRing);
        QFETCH(double, countRing);
        reports::PurchaseAnalyticsResponseDto result;
        result.totalSum = total;
        result.paidSum = paid;
        result.debtSum = debt;
        result.purchaseCount = count;
        const reports::AnalyticsRings rings = reports::analyticsRings(result);
        QCOMPARE(rings.total, 1.0);
        QCOMPARE(rings.paid, paidRing);
        QCOMPARE(rings.debt, debtRing);
        QCOMPARE(rings.count, countRing);
    }

    void periodLabelsAndTheRequestBody() {
        QCOMPARE(timeFilterLabelKey(QStringLiteral("THREE_MONTHS")), QStringLiteral("filterPurchase.3_months"));
        QCOMPARE(timeFilterLabelKey(QStringLiteral("ALL")), QStringLiteral("filterPurchase.all"));
        QCOMPARE(timeFilterLabelKey(QStringLiteral("DECADE")), QStringLiteral("filterPurchase.all"));
        const QByteArray allBranches = valuesJson("{'businessId':'b1','timeFilter':'ALL'}");
        const QByteArray oneBranch = valuesJson("{'businessId':'b1','branchId':'br','timeFilter':'WEEK'}");
        const reports::PurchaseAnalyticsDto all{QStringLiteral("b1"), std::nullopt, QStringLiteral("ALL")};
        QCOMPARE(toolkit::json::toBytes(boost::json::value(all.toJson())), allBranches);
        const reports::PurchaseAnalyticsDto one{QStringLiteral("b1"), QStringLiteral("br"), QStringLiteral("WEEK")};
        QCOMPARE(toolkit::json::toBytes(boost::json::value(one.toJson())), oneBranch);
        QCOMPARE(SupplierCard::appearsAfter(4), std::chrono::milliseconds(600));
    }

    // A box of two branches, after an "all branches" item (no data) or not, showing its last
    // item before the choice. A value no item carries keeps what is shown; for a branch choice,
    // no branch is the first item even where no item stands for all of them.
    void choicesShowTheItemOfTheirValue_data() {
        QTest::addColumn<bool>("withAll");
        QTest::addColumn<bool>("branch");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("a branch") << true << true << QStringLiteral("b1") << 1;
        QTest::newRow("no branch is all of them") << true << true << QString() << 0;
        QTest::newRow("no branch, no item for all") << false << true << QString() << 0;
        QTest::newRow("a branch no longer offered") << true << true << QStringLiteral("gone") << 2;
        QTest::newRow("a period") << false << false << QStringLiteral("b2") << 1;
        QTest::newRow("no period") << false << false << QString() << 1;
        QTest::newRow("a period not offered") << true << false << QStringLiteral("gone") << 2;
    }
    void choicesShowTheItemOfTheirValue() {
        QFETCH(bool, withAll);
        QFETCH(bool, branch);
        QFETCH(QString, value);
        QFETCH(int, shown);
        QComboBox box;
        if (withAll)
            box.addItem(QStringLiteral("Barchasi"), QString());
        box.addItem(QStringLiteral("Birinchi"), QStringLiteral("b1"));
        box.addItem(QStringLiteral("Ikkinchi"), QStringLiteral("b2"));
        box.setCurrentIndex(box.count() - 1);
        if (branch)
            showBranchChoice(box, value);
        else
            showChoice(box, value);
        QCOMPARE(box.currentIndex(), shown);
    }
};

KAVSAR_TEST_MAIN(TestReportValues)
#include "test_report_values.moc"
