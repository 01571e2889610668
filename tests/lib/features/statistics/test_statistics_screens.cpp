#include "kit/style/material_colors.h"
#include "statistics_test_types.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/statistics/pages/statistics_screens.h"
#include "features/statistics/widgets/date_range_selector.h"
#include "features/statistics/widgets/figure_bar_line.h"
#include "features/statistics/widgets/outlay_profit_charts.h"
#include "features/statistics/widgets/sales_charts.h"
#include "features/statistics/widgets/statistics_figures.h"
#include "toolkit/charts/chart_legend.h"
#include "toolkit/charts/gauges.h"
#include "toolkit/charts/line_chart.h"
#include "toolkit/charts/radar_chart.h"
#include "toolkit/charts/ring_chart.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

#include <boost/json.hpp>

#include <cmath>
#include <ctime>
#include <optional>

using namespace kavsar;
using namespace kavsar::statistics;
using namespace kavsar::testing;

namespace {

const QDateTime kScreensNow(QDate(2026, 3, 31), QTime(10, 15));

QList<SalesReportDto> screensPoints(const QList<double>& totals, int firstDay = 1) {
    QList<SalesReportDto> points;
    QDate day(2026, 3, firstDay);
    for (const double total : totals) {
        points.append({day.toString(QStringLiteral("yyyy-MM-dd")), 1, total, total});
        day = day.addDays(1);
    }
    return points;
}

QList<DailyProfitExpenseDto> screensDays(int count, double net = 100.0, double expense = 50.0) {
    QList<DailyProfitExpenseDto> days;
    for (int i = 0; i < count; ++i)
        days.append({QDate(2026, 3, 1).addDays(i).startOfDay(), net + expense, expense, net});
    return days;
}

QList<OutlayCategoryReportDto> screensCategories(std::initializer_list<std::pair<const char*, double>> rows) {
    QList<OutlayCategoryReportDto> list;
    for (const auto& [name, amount] : rows)
        list.append({QString::fromUtf8(name), amount});
    return list;
}

boost::json::object screensSalesAnswer(double total, qint64 count) {
    boost::json::array points;
    points.push_back(boost::json::object{
        {"label", "2026-03-30"}, {"tradeCount", count}, {"totalSum", total}, {"averageCheck", total / double(count)}});
    return boost::json::object{{"currentPeriod", points},
                               {"previousPeriod", boost::json::array{}},
                               {"totalSumCurr", total},
                               {"tradeCountCurr", count},
                               {"percentChangeSum", 12.5}};
}

std::optional<QString> screensBranchOf(const RecordedRequest& request) {
    if (!request.rawQuery.contains("branchId="))
        return std::nullopt;
    return request.queryValue(QStringLiteral("branchId"));
}

}  // namespace

class TestStatisticsScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Local midnights are checked in a zone with summer time (it begins on 29 March 2026).
    void initTestCase() {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b2"), QStringLiteral("Chilonzor"))});
        m_format = std::make_unique<NumberFormatStore>(m_fixture->preferences());
    }
    void cleanup() {
        m_screen.reset();
        m_format.reset();
        m_fixture.reset();
    }

    // In a zone with summer time the presets still run from one local midnight to another, and
    // a shown range is matched to them by its calendar dates.
    void presetsByCalendarDate_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        const QDateTime march31(QDate(2026, 3, 31), QTime(10, 15));
        const QDateTime january(QDate(2026, 1, 10), QTime(0, 30));
        QTest::newRow("this month on the 31st")
            << march31 << "range.this_month" << QDate(2026, 3, 1) << QDate(2026, 3, 31);
        QTest::newRow("last month across the summer-time change")
            << QDateTime(QDate(2026, 4, 2), QTime(1, 0)) << "range.last_month" << QDate(2026, 3, 1)
            << QDate(2026, 3, 31);
        QTest::newRow("last month in January")
            << january << "range.last_month" << QDate(2025, 12, 1) << QDate(2025, 12, 31);
        QTest::newRow("this year ends in the future")
            << march31 << "range.this_year" << QDate(2026, 1, 1) << QDate(2026, 12, 31);
        QTest::newRow("last year") << january << "range.last_year" << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        QTest::newRow("a week over the summer-time change")
            << march31 << "range.1_week" << QDate(2026, 3, 25) << QDate(2026, 3, 31);
    }
    void presetsByCalendarDate() {
        QFETCH(QDateTime, now);
        QFETCH(QString, key);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QList<RangePreset> presets = rangePresets(now);
        QCOMPARE(presets.size(), 6);
        QCOMPARE(presets.last().key, QStringLiteral("range.custom"));
        QVERIFY(!presets.last().range);
        const auto preset =
            std::find_if(presets.begin(), presets.end(), [&](const RangePreset& p) { return p.key == key; });
        QVERIFY(preset != presets.end() && preset->range);
        QCOMPARE(preset->range->start.date(), first);
        QCOMPARE(preset->range->end.date(), last);
        if (key != u"range.1_week") {
            QCOMPARE(preset->range->start.time(), QTime(0, 0));
            QCOMPARE(preset->range->end.time(), QTime(0, 0));
        }
        QCOMPARE(presetKeyOf(now, *preset->range), key);
        // Shown a moment later the week still reads as a week; a day off it is a range of its own.
        const DateTimeRange later{preset->range->start.addSecs(1), preset->range->end.addSecs(1)};
        if (later.end.date() == preset->range->end.date() && later.start.date() == preset->range->start.date())
            QCOMPARE(presetKeyOf(now, later), key);
        const DateTimeRange moved{preset->range->start.addDays(1), preset->range->end};
        QCOMPARE(presetKeyOf(now, moved), QStringLiteral("range.custom"));
    }

    void customPickerStartsAtMostAtNow() {
        const DateRangeSelector selector(
            *m_fixture->tr, rangePresets(kScreensNow)[3].range.value(), [](DateTimeRange) {},
            [] { return kScreensNow; });
        QCOMPARE(selector.selectedKey(), QStringLiteral("range.this_year"));
        QCOMPARE(selector.customInitial(), std::pair(QDate(2026, 1, 1), QDate(2026, 3, 31)));
    }

    void chartArithmetic() {
        QCOMPARE(seriesTop(screensPoints({0, 100, 250}), screensPoints({300})), 360.0);
        QCOMPARE(seriesTop(screensPoints({1001}), {}), 1202.0);
        QCOMPARE(seriesTop({}, {}), 0.0);
        const double scale = salesMoneyScale(1000000, 800000, 50000, 40000);
        QCOMPARE(scale, 1200000.0);
        QVERIFY(qAbs(barFraction(1000000, scale) - 0.833) < 0.001);
        QVERIFY(qAbs(barFraction(50000, scale) - 0.0417) < 0.001);
        QCOMPARE(barFraction(-12.34, 200), 12.34 / 200);
        QCOMPARE(barFraction(250, 200), 1.0);
        QCOMPARE(barFraction(10, 0), 0.0);
        QCOMPARE(signedPercent(-12.34), QStringLiteral("-12.3%"));
        QCOMPARE(signedPercent(0), QStringLiteral("+0.0%"));
        QCOMPARE(signedPercent(250), QStringLiteral("+250.0%"));
        QCOMPARE(plainPercent(-10), QStringLiteral("-10.0%"));
        QCOMPARE(statisticsMoney(*m_fixture->tr, m_format->formatter(), 1500000), QStringLiteral("1 500 000 so'm"));
        QCOMPARE(pointLabel(QStringLiteral("2025-03-07")), QStringLiteral("03-07"));
        QCOMPARE(outlayTotalSum(m_format->formatter(), 1500000), QStringLiteral("1 500 000.00"));
        QCOMPARE(outlayTotalSum(AppNumberFormatter(configOf(NumberFormatOption::dotComma2)), 9178000.5),
                 QStringLiteral("9.178.000,50"));
        QCOMPARE(outlayTotalSum(AppNumberFormatter(configOf(NumberFormatOption::commaDot2)), 9178000.5),
                 QStringLiteral("9,178,000.50"));
        QCOMPARE(outlayTotalSum(AppNumberFormatter(configOf(NumberFormatOption::space0)), 9178000.5),
                 QStringLiteral("9 178 001"));
        QCOMPARE(formattedPercent(m_format->formatter(), 12.345), QStringLiteral("12.3%"));
        QCOMPARE(formattedPercent(m_format->formatter(), -5), QStringLiteral("-5.0%"));
    }

    void compareRows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("previous");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("good");
        // Nothing before: no base, so no percentage; a profit from nothing is still good.
        QTest::newRow("from nothing") << int(RowKind::profit) << 250.0 << 0.0 << "—" << true;
        QTest::newRow("expense from nothing") << int(RowKind::expense) << 250.0 << 0.0 << "—" << false;
        QTest::newRow("nothing both times") << int(RowKind::net) << 0.0 << 0.0 << "0.0%" << true;
        QTest::newRow("expense rises") << int(RowKind::expense) << 120.0 << 100.0 << "20.0%" << false;
        QTest::newRow("expense falls") << int(RowKind::expense) << 100.0 << 120.0 << "-16.7%" << true;
        QTest::newRow("profit rises") << int(RowKind::profit) << 120.0 << 100.0 << "20.0%" << true;
        QTest::newRow("net turns to a loss") << int(RowKind::net) << -40000.0 << 20000.0 << "-300.0%" << false;
    }
    void compareRows() {
        QFETCH(int, kind);
        QFETCH(double, current);
        QFETCH(double, previous);
        QFETCH(QString, change);
        QFETCH(bool, good);
        const CompareRowData row{QStringLiteral("x"), current, previous, RowKind(kind)};
        QCOMPARE(changeText(row.previous, row.current, formattedPercent(m_format->formatter(), row.changePercent())),
                 change);
        QCOMPARE(row.isGoodChange(), good);
    }

    // The drawn bars of a loss: a loss is drawn by its size in red, its text signed; the arrows
    // tell the direction and the colours the judgement.
    void profitBarsShowALoss() {
        ProfitTotals totals;
        totals.totalExpenseCurrent = 120;
        totals.totalExpensePrevious = 100;
        totals.netProfitCurrent = -40000;
        totals.netProfitPrevious = 20000;
        const ProfitExpenseBarChart bars(*m_fixture->tr, m_format->formatter(), totals);
        auto* current = bars.findChild<toolkit::charts::FillBar*>(QStringLiteral("profitRow_netCurrentFill"));
        auto* previous = bars.findChild<toolkit::charts::FillBar*>(QStringLiteral("profitRow_netPreviousFill"));
        QVERIFY(current && previous);
        QCOMPARE(current->fraction(), 1.0);
        QCOMPARE(current->color(), MaterialColors::red);
        QCOMPARE(previous->fraction(), 0.5);
        QCOMPARE(previous->color(), MaterialColors::orange);
        QCOMPARE(bars.findChild<QLabel*>(QStringLiteral("profitRow_netCurrentValue"))->text(),
                 QStringLiteral("-40 000"));
        QCOMPARE(bars.findChild<QWidget*>(QStringLiteral("profitRow_expenseBadge"))->property("good").toBool(), false);
        QCOMPARE(bars.findChild<QWidget*>(QStringLiteral("profitRow_expenseBadge"))->property("rising").toBool(), true);
        QCOMPARE(bars.findChild<QWidget*>(QStringLiteral("profitRow_netBadge"))->property("rising").toBool(), false);
        QCOMPARE(bars.findChild<QWidget*>(QStringLiteral("profitOverallBadge"))->property("good").toBool(), true);
        QCOMPARE(bars.findChild<toolkit::charts::FillBar*>(QStringLiteral("profitRow_profitCurrentFill"))->fraction(),
                 0.0);
    }

    // The server's net of 2 333 012.50 - 9 253 000 is -6 919 987.50, which alone would show as
    // -6 919 988 under a profit shown as 2 333 013: the net row is the difference of the rows
    // as shown, 2 333 013 - 9 253 000 = -6 919 987.
    void theNetRowIsTheDifferenceOfTheRowsShown() {
        ProfitVsExpenseReportDto report;
        report.totalProfitCurrent = 2333012.5;
        report.totalExpenseCurrent = 9253000;
        report.netProfitCurrent = -6919987.5;
        report.totalProfitPrevious = 1000.4;
        report.totalExpensePrevious = 0.5;
        report.netProfitPrevious = 999.9;
        const ProfitExpenseBarChart bars(*m_fixture->tr, m_format->formatter(), ProfitTotals::of(report));
        const auto shown = [&](const char* name) { return bars.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
        QCOMPARE(shown("profitRow_profitCurrentValue"), QStringLiteral("2 333 013"));
        QCOMPARE(shown("profitRow_expenseCurrentValue"), QStringLiteral("9 253 000"));
        QCOMPARE(shown("profitRow_netCurrentValue"), QStringLiteral("-6 919 987"));
        QCOMPARE(shown("profitRow_profitPreviousValue"), QStringLiteral("1 000"));
        QCOMPARE(shown("profitRow_expensePreviousValue"), QStringLiteral("1"));
        QCOMPARE(shown("profitRow_netPreviousValue"), QStringLiteral("999"));
    }

    void profitValueRanges() {
        QList<DailyProfitExpenseDto> days = screensDays(2);
        days[0].netProfit = -500;
        days[1].totalExpense = 1000;
        QCOMPARE(profitValueRange(days, {}), std::pair(-600.0, 1200.0));
        QCOMPARE(profitValueRange({}, {}), std::pair(0.0, 10.0));
        // All above zero: the range still starts at 0, so every point lies inside it.
        QCOMPARE(profitValueRange(screensDays(1, 100, 50), {}), std::pair(0.0, 120.0));
    }

    // Five current points over three previous: values at every current position, the previous
    // one only where it has a point; the sales labels pair the dates, the purchase ones don't.
    // The bar rows' captions are shown whole in every language.
    void barCaptionsAreWhole() {
        ProfitTotals totals;
        totals.netProfitCurrent = 100;
        SalesComparisonDto report;
        for (const QString& language : {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")}) {
            QVERIFY(m_fixture->tr->setLanguage(language));
            const ProfitExpenseBarChart profit(*m_fixture->tr, m_format->formatter(), totals);
            const StatisticsHorizontalBarChart sales(*m_fixture->tr, m_format->formatter(), SalesFigures::of(report));
            for (const QWidget* chart : {static_cast<const QWidget*>(&profit), static_cast<const QWidget*>(&sales)}) {
                for (const QLabel* label : chart->findChildren<QLabel*>())
                    QVERIFY2(!label->text().endsWith(QChar(0x2026)), qPrintable(language + u' ' + label->text()));
            }
        }
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

    // Whatever its title, every line's bar starts after the same title column.
    void barLinesCutTheirTitleToOneColumn_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QStringLiteral("Joriy davr") << false;
        QTest::newRow("longer than the column") << QString(80, u'W') << true;
    }
    void barLinesCutTheirTitleToOneColumn() {
        QFETCH(QString, label);
        QFETCH(bool, cut);
        QWidget line;
        line.setObjectName(QStringLiteral("line"));
        QHBoxLayout* row = figureBarLine(line, QMargins(0, 0, 0, 6), label, 0.25, MaterialColors::blue, 20);
        QCOMPARE(row->contentsMargins(), QMargins(0, 0, 0, 6));
        line.resize(600, 40);
        row->activate();
        const QList<QLabel*> titles = line.findChildren<QLabel*>();
        QCOMPARE(titles.size(), 1);
        const QLabel& title = *titles.first();
        QCOMPARE(title.width(), kRowTitleWidth);
        QCOMPARE(title.text() != label, cut);
        QCOMPARE(title.text().endsWith(QChar(0x2026)), cut);
        QVERIFY(title.fontMetrics().horizontalAdvance(title.text()) <= kRowTitleWidth);
        auto* bar = line.findChild<toolkit::charts::FillBar*>(QStringLiteral("lineFill"));
        QVERIFY(bar);
        QCOMPARE(bar->x(), kRowTitleWidth + row->spacing());
        QCOMPARE(bar->height(), 20);
        QCOMPARE(bar->fraction(), 0.25);
    }

    void lineChartsByPosition() {
        const QList<SalesReportDto> current = screensPoints({1500000, 2, 3, 4, 5});
        const QList<SalesReportDto> previous = screensPoints({6, 7, 8}, 20);
        const DatewiseStatisticsLineChart sales(*m_fixture->tr, m_format->formatter(), current, previous);
        const DatewisePurchaseLineChart purchases(*m_fixture->tr, m_format->formatter(), current, previous);
        QCOMPARE(sales.chart().positionCount(), 5);
        QCOMPARE(sales.chart().tooltipAt(0).size(), 2);
        QCOMPARE(sales.chart().tooltipAt(0)[0].text, QStringLiteral("1 500 000 so'm"));
        QCOMPARE(sales.chart().tooltipAt(2).size(), 2);
        QCOMPARE(sales.chart().tooltipAt(3).size(), 1);
        QCOMPARE(purchases.chart().tooltipAt(0)[0].text, QStringLiteral("1 500 000"));
        QCOMPARE(sales.chart().positionLabelLinesAt(2).size(), 2);
        QCOMPARE(sales.chart().positionLabelLinesAt(2)[1].text, QStringLiteral("03-22"));
        QVERIFY(sales.chart().positionLabelLinesAt(3).isEmpty());
        QCOMPARE(purchases.chart().positionLabel(4), QStringLiteral("03-05"));
        QCOMPARE(sales.chart().valueScale().max, 1800000.0);

        const DatewiseStatisticsLineChart empty(*m_fixture->tr, m_format->formatter(), {}, {});
        QCOMPARE(empty.chart().positionCount(), 0);
        QVERIFY(empty.chart().tooltipAt(0).isEmpty());
        QCOMPARE(empty.chart().sizeHint().width(), 50);
        const DatewiseStatisticsLineChart wide(*m_fixture->tr, m_format->formatter(),
                                               screensPoints(QList<double>(40, 1.0)), {});
        QCOMPARE(wide.chart().sizeHint().width(), 2000);
    }

    // The purchase chart's tooltips are whole so‘m grouped as the chosen format groups.
    void purchaseTooltipsInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("text");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "1 500 000";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "1.500.000";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "1,500,000";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "1 500 001";
    }
    void purchaseTooltipsInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, text);
        const double amount = option == NumberFormatOption::space0 ? 1500000.5 : 1500000.4;
        const AppNumberFormatter format(configOf(option));
        const DatewisePurchaseLineChart purchases(*m_fixture->tr, format, screensPoints({amount}), {});
        QCOMPARE(purchases.chart().tooltipAt(0)[0].text, text);
    }

    void profitLineKeepsToTheCurrentDays() {
        const ProfitExpenseLineChart chart(*m_fixture->tr, m_format->formatter(), screensDays(10), screensDays(7));
        QCOMPARE(chart.chart().positionCount(), 10);
        QCOMPARE(chart.chart().series()[1].values.size(), 7);
        QCOMPARE(chart.chart().tooltipAt(6).size(), 3);
        QCOMPARE(chart.chart().tooltipAt(7).size(), 2);
        QCOMPARE(chart.chart().positionLabelLinesAt(6)[0].text, QStringLiteral("03-07"));
        QVERIFY(chart.chart().positionLabelLinesAt(7).isEmpty());
    }

    // The points' sums are whole so'm in the chosen number format, a loss with its minus.
    void profitLineSumsAreInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QStringList>("lines");  // this period's net, the last one's, the expenses
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2
                                   << QStringList{"-1 159 850", "250 000", "9 178 000"};
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2
                                   << QStringList{"-1.159.850", "250.000", "9.178.000"};
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2
                                   << QStringList{"-1,159,850", "250,000", "9,178,000"};
        QTest::newRow("no decimals") << NumberFormatOption::space0 << QStringList{"-1 159 850", "250 000", "9 178 000"};
    }
    void profitLineSumsAreInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QStringList, lines);
        const ProfitExpenseLineChart chart(*m_fixture->tr, AppNumberFormatter(configOf(option)),
                                           screensDays(1, -1159850.4, 9178000), screensDays(1, 250000));
        QStringList shown;
        for (const toolkit::charts::TooltipLine& line : chart.chart().tooltipAt(0))
            shown << line.text;
        QCOMPARE(shown, lines);
    }

    void rings() {
        const TradeCountSummaryDonutRow row(*m_fixture->tr, 50, 250, -10);
        QCOMPARE(row.findChild<toolkit::charts::CircularGauge*>(QStringLiteral("countRingCurrent"))->fraction(), 0.25);
        QCOMPARE(row.findChild<toolkit::charts::CircularGauge*>(QStringLiteral("countRingPrevious"))->fraction(), 1.0);
        auto* change = row.findChild<toolkit::charts::CircularGauge*>(QStringLiteral("countRingChange"));
        QCOMPARE(change->fraction(), 0.0);
        QCOMPARE(change->text(), QStringLiteral("-10.0%"));
        QCOMPARE(change->color(), MaterialColors::red);
        // No sales before: the server's "100%" is no change to tell.
        const TradeCountSummaryDonutRow fromNothing(*m_fixture->tr, 5, 0, 100);
        auto* none = fromNothing.findChild<toolkit::charts::CircularGauge*>(QStringLiteral("countRingChange"));
        QCOMPARE(none->text(), QStringLiteral("—"));
        QCOMPARE(none->fraction(), 0.0);
    }

    void pieAndRadar() {
        QCOMPARE(pieShares(screensCategories({{"A", 1}, {"B", 3}})), (QStringList{"25.0%", "75.0%"}));
        QCOMPARE(pieShares(screensCategories({{"A", 0}, {"B", 0}})), (QStringList{"0.0%", "0.0%"}));
        QCOMPARE(pieColor(18), pieColor(0));
        QCOMPARE(pieColor(0), QColor(0xF44336));
        const OutlayPieChart none({}, QStringLiteral("t"));
        QVERIFY(none.pie().sections().isEmpty());
        QVERIFY(none.legend().entries().isEmpty());
        // Every slice is named in the legend by its colour; a slice too thin for its share leaves
        // the share to the legend.
        const OutlayPieChart shares(screensCategories({{"Ijara", 689}, {"Svet", 13}, {"Soliq", 298}}),
                                    QStringLiteral("t"));
        QCOMPARE(shares.pie().sections()[0].lines, QStringList{QStringLiteral("68.9%")});
        QVERIFY(shares.pie().sections()[1].lines.isEmpty());
        QCOMPARE(shares.legend().entries(),
                 (QList<toolkit::charts::LegendEntry>{{pieColor(0), QStringLiteral("Ijara · 68.9%")},
                                                      {pieColor(1), QStringLiteral("Svet · 1.3%")},
                                                      {pieColor(2), QStringLiteral("Soliq · 29.8%")}}));
        const QList<OutlayCategoryReportDto> current = screensCategories({{"Ijara", 100}, {"Soliq", 5}, {"Ijara", 40}});
        const QList<OutlayCategoryReportDto> previous = screensCategories({{"Svet", 7}, {"ijara", 1}});
        QCOMPARE(radarNames(current, previous), (QStringList{"Ijara", "Soliq", "Svet", "ijara"}));
        const OutlayRadarChart radar(*m_fixture->tr, current, previous);
        QCOMPARE(radar.radar().dataSets()[0].values, (QList<double>{40, 5, 0, 0}));
        QCOMPARE(radar.radar().dataSets()[1].values, (QList<double>{0, 0, 7, 1}));
        // An axis names what the category took over both periods together.
        QCOMPARE(radar.radar().axes()[0], QStringLiteral("Ijara\n40 so‘m"));
        QCOMPARE(radar.radar().axes()[2], QStringLiteral("Svet\n7 so‘m"));
        QVERIFY(radar.radar().axes()[2].endsWith(QStringLiteral(" so‘m")));
    }

    // Figures per branch and range: each request carries its branch and dates, the screen
    // shows that answer's figures and keeps the range it used.
    void salesFiguresPerBranch_data() {
        QTest::addColumn<std::optional<QString>>("branch");
        QTest::addColumn<double>("total");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("all branches") << std::optional<QString>() << 900.0
                                      << QByteArray("businessId=biz-1&startDate=2026-03-25&endDate=2026-03-31");
        QTest::newRow("one branch") << std::optional<QString>(QStringLiteral("b2")) << 200.0
                                    << QByteArray(
                                           "businessId=biz-1&branchId=b2&startDate=2026-03-25&endDate=2026-03-31");
    }
    void salesFiguresPerBranch() {
        QFETCH(std::optional<QString>, branch);
        QFETCH(double, total);
        QFETCH(QByteArray, query);
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"), [](const RecordedRequest& request) {
            const std::optional<QString> asked = screensBranchOf(request);
            return FakeResponse::json(200, screensSalesAnswer(!asked ? 900 : *asked == u"b1" ? 700 : 200, 3));
        });
        auto* screen = showTrade();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->report().totalSumCurr == 900.0, 5000);
        QCOMPARE(screen->selectedRange(), defaultRange(kScreensNow));
        auto* band = screen->findChild<QLabel*>(QStringLiteral("dateRangeBand"));
        QCOMPARE(band->text(), QStringLiteral("2026-03-25 → 2026-03-31"));
        if (branch) {
            auto* box = screen->findChild<QComboBox*>(QStringLiteral("branchSelectorCombo"));
            QCOMPARE(box->count(), 3);
            box->setCurrentIndex(2);
            Q_EMIT box->activated(2);
            QVERIFY(screen->loading());
            QTRY_VERIFY_WITH_TIMEOUT(!screen->loading(), 5000);
        }
        QCOMPARE(screen->report().totalSumCurr, total);
        QCOMPARE(screen->selectedBranch(), branch);
        QCOMPARE(m_fixture->server.requests().last().rawQuery, query);
        const auto* bar = screen->findChild<QLabel*>(QStringLiteral("statisticsBar_sum_currentValue"));
        QCOMPARE(bar->text(), statisticsMoney(*m_fixture->tr, m_format->formatter(), total));
    }

    // The sales and the purchase screens are one screen over two reports: each asks for its
    // own report and shows its own title and its own daily chart.
    void eachSalesScreenShowsItsOwnReport_data() {
        QTest::addColumn<bool>("purchases");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("titleKey");
        QTest::newRow("sales") << false << QStringLiteral("TradeStatisticsScreen")
                               << QStringLiteral("Savdolar hisoboti");
        QTest::newRow("purchases") << true << QStringLiteral("PurchaseStatisticsScreen")
                                   << QStringLiteral("Xaridlar hisoboti");
    }
    void eachSalesScreenShowsItsOwnReport() {
        QFETCH(bool, purchases);
        QFETCH(QString, objectName);
        QFETCH(QString, titleKey);
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"),
                             FakeResponse::json(200, screensSalesAnswer(900, 3)));
        m_fixture->server.on("GET", QStringLiteral("/api/purchase-report"),
                             FakeResponse::json(200, screensSalesAnswer(5, 1)));
        const StatisticsScreen::Clock clock = [] { return kScreensNow; };
        if (purchases)
            m_screen = std::make_unique<PurchaseStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage,
                                                                  *m_fixture->tr, *m_format, clock);
        else
            m_screen = std::make_unique<TradeStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage,
                                                               *m_fixture->tr, *m_format, clock);
        m_screen->show();
        auto* screen = static_cast<SalesComparisonScreen*>(m_screen.get());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->report().totalSumCurr != 0.0, 5000);
        QCOMPARE(screen->report().totalSumCurr, purchases ? 5.0 : 900.0);
        QCOMPARE(screen->objectName(), objectName);
        QCOMPARE(screen->findChild<QLabel*>(objectName + QStringLiteral("Title"))->text(),
                 m_fixture->tr->text(titleKey));
        QCOMPARE(screen->findChildren<DatewiseStatisticsLineChart*>().size(), qsizetype(1));
        QCOMPARE(screen->findChild<DatewisePurchaseLineChart*>() != nullptr, purchases);
    }

    void chosenRangeGoesOutAsDates() {
        m_fixture->server.on("GET", QStringLiteral("/api/purchase-report"),
                             FakeResponse::json(200, screensSalesAnswer(5, 1)));
        m_screen = std::make_unique<PurchaseStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage,
                                                              *m_fixture->tr, *m_format, [] { return kScreensNow; });
        m_screen->show();
        auto* screen = static_cast<PurchaseStatisticsScreen*>(m_screen.get());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->report().totalSumCurr == 5.0, 5000);
        auto* preset = screen->findChild<QComboBox*>(QStringLiteral("dateRangePreset"));
        QCOMPARE(preset->currentData().toString(), QStringLiteral("range.1_week"));
        const int lastMonth = preset->findData(QStringLiteral("range.last_month"));
        preset->setCurrentIndex(lastMonth);
        Q_EMIT preset->activated(lastMonth);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && m_fixture->server.requests().size() == 2, 5000);
        QCOMPARE(m_fixture->server.requests().last().rawQuery,
                 QByteArray("businessId=biz-1&startDate=2026-02-01&endDate=2026-02-28"));
        QCOMPARE(screen->findChild<QComboBox*>(QStringLiteral("dateRangePreset"))->currentData().toString(),
                 QStringLiteral("range.last_month"));
    }

    // A failed load keeps the figures and brings the controls back to their branch and range.
    void failedLoadReturnsTheControls() {
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"), [](const RecordedRequest& request) {
            if (screensBranchOf(request) == QStringLiteral("b2"))
                return FakeResponse::json(500, QByteArray("{}"));
            return FakeResponse::json(200, screensSalesAnswer(screensBranchOf(request) ? 700 : 900, 3));
        });
        auto* screen = showTrade();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->report().totalSumCurr == 900.0, 5000);
        screen->chooseBranch(QStringLiteral("b1"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->report().totalSumCurr == 700.0, 5000);
        const DateTimeRange lastMonth = rangePresets(kScreensNow)[2].range.value();
        screen->chooseRange(lastMonth);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && m_fixture->server.requests().size() == 3, 5000);
        screen->chooseBranch(QStringLiteral("b2"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && m_fixture->server.requests().size() == 4, 5000);
        QCOMPARE(screen->report().totalSumCurr, 700.0);
        QCOMPARE(screen->selectedBranch(), std::optional<QString>(QStringLiteral("b1")));
        QCOMPARE(screen->selectedRange(), std::optional<DateTimeRange>(lastMonth));
        QCOMPARE(screen->findChild<QComboBox*>(QStringLiteral("branchSelectorCombo"))->currentText(),
                 QStringLiteral("Markaz"));
        QCOMPARE(screen->findChild<QComboBox*>(QStringLiteral("dateRangePreset"))->currentData().toString(),
                 QStringLiteral("range.last_month"));
    }

    // Only a success's body is a report: a refusal or a fault whose body reads like one, a
    // proxy's page and an error carrying a stack trace leave the figures at nothing.
    void anErrorAnswerIsNoReport_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        const QByteArray json = "application/json";
        const QByteArray sales = toolkit::json::toBytes(screensSalesAnswer(900, 3));
        const QByteArray outlay = toolkit::json::toBytes(boost::json::object{
            {"totalCurrent", 900.0},
            {"changePercent", 5.0},
            {"currentByCategory",
             boost::json::array{boost::json::object{{"categoryName", "Ijara"}, {"totalSumUzs", 900.0}}}},
            {"previousByCategory", boost::json::array{}}});
        const QByteArray html = "<html><body><h1>502 Bad Gateway</h1></body></html>";
        const QByteArray trace = R"({"timestamp":"2026-03-31T10:15:00","status":400,"error":"Bad Request",)"
                                 R"j("trace":"java.lang.IllegalStateException\n\tat uz.Report.run(Report.java:42)"})j";
        const QList<std::pair<QString, QByteArray>> screens{
            {QStringLiteral("trade"), sales}, {QStringLiteral("purchase"), sales}, {QStringLiteral("outlay"), outlay}};
        for (const auto& [screen, report] : screens) {
            const QByteArray name = screen.toUtf8();
            QTest::newRow(name + ": 403 with the real answer's body") << screen << 403 << report << json;
            QTest::newRow(name + ": 404 with the real answer's body") << screen << 404 << report << json;
            QTest::newRow(name + ": 500 with the real answer's body") << screen << 500 << report << json;
            QTest::newRow(name + ": a proxy's page with 200") << screen << 200 << html << QByteArray("text/html");
            QTest::newRow(name + ": a stack trace") << screen << 400 << trace << json;
        }
    }
    void anErrorAnswerIsNoReport() {
        QFETCH(QString, screen);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        const QString path = screen == u"trade"      ? QStringLiteral("/api/sales-report")
                             : screen == u"purchase" ? QStringLiteral("/api/purchase-report")
                                                     : QStringLiteral("/api/outlay/report");
        m_fixture->server.on("GET", path, FakeResponse::text(status, body, contentType));
        const StatisticsScreen::Clock clock = [] { return kScreensNow; };
        StatisticsScreen* shown = nullptr;
        if (screen == u"trade")
            shown = showTrade();
        else if (screen == u"purchase")
            m_screen = std::make_unique<PurchaseStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage,
                                                                  *m_fixture->tr, *m_format, clock);
        else
            m_screen = std::make_unique<OutlayStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage,
                                                                *m_fixture->tr, *m_format, clock);
        if (!shown) {
            shown = static_cast<StatisticsScreen*>(m_screen.get());
            shown->show();
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->server.requests().size() == 1 && !shown->loading(), 5000);
        if (auto* trade = qobject_cast<TradeStatisticsScreen*>(shown))
            QCOMPARE(trade->report(), SalesComparisonDto());
        if (auto* purchase = qobject_cast<PurchaseStatisticsScreen*>(shown))
            QCOMPARE(purchase->report(), SalesComparisonDto());
        if (auto* outlay = qobject_cast<OutlayStatisticsScreen*>(shown)) {
            QCOMPARE(outlay->totalCurrent(), 0.0);
            QVERIFY(outlay->currentByCategory().isEmpty());
        }
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            QVERIFY2(!label->text().contains(u"900"), qPrintable(label->text()));
            QVERIFY2(!label->text().contains(u"java"), qPrintable(label->text()));
        }
    }

    // A slow answer for an earlier choice never replaces the later one's figures.
    void newestAnswerWins() {
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"), [](const RecordedRequest& request) {
            const std::optional<QString> asked = screensBranchOf(request);
            if (asked == QStringLiteral("b1"))
                return FakeResponse::json(200, screensSalesAnswer(700, 3)).withDelay(std::chrono::milliseconds(600));
            return FakeResponse::json(200, screensSalesAnswer(asked ? 200 : 900, 3));
        });
        auto* screen = showTrade();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading(), 5000);
        screen->chooseBranch(QStringLiteral("b1"));
        screen->chooseBranch(QStringLiteral("b2"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->report().totalSumCurr == 200.0, 5000);
        QTest::qWait(800);
        QCOMPARE(screen->report().totalSumCurr, 200.0);
        QCOMPARE(screen->selectedBranch(), std::optional<QString>(QStringLiteral("b2")));
    }

    // The range picker's calendar takes the screen's locale, which follows the language.
    void localeFollowsTheLanguage() {
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"),
                             FakeResponse::json(200, screensSalesAnswer(1, 1)));
        auto* screen = showTrade();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading(), 5000);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(screen->locale().language(), QLocale::Russian);
        QCOMPARE(screen->findChild<QComboBox*>(QStringLiteral("dateRangePreset"))->itemText(0),
                 m_fixture->tr->text(QStringLiteral("range.1_week")));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(screen->locale().language(), QLocale::Uzbek);
        QCOMPARE(screen->locale().monthName(3),
                 QLocale(QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan).monthName(3));
    }

    void outlayRadarNeedsThreeNames_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("radar");
        QTest::newRow("two names") << QByteArray(
                                          "{\"totalCurrent\":1500000,\"changePercent\":-2.25,"
                                          "\"currentByCategory\":[{\"categoryName\":\"A\",\"totalSumUzs\":1},"
                                          "{\"categoryName\":\"B\",\"totalSumUzs\":2}],"
                                          "\"previousByCategory\":[{\"categoryName\":\"A\",\"totalSumUzs\":1}]}")
                                   << false;
        QTest::newRow("a third name differing in case")
            << QByteArray(
                   "{\"totalCurrent\":1500000,\"changePercent\":-2.25,"
                   "\"currentByCategory\":[{\"categoryName\":\"A\",\"totalSumUzs\":1},"
                   "{\"categoryName\":\"B\",\"totalSumUzs\":2}],"
                   "\"previousByCategory\":[{\"categoryName\":\"a\",\"totalSumUzs\":1}]}")
            << true;
    }
    void outlayRadarNeedsThreeNames() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, radar);
        m_fixture->server.on("GET", QStringLiteral("/api/outlay/report"), FakeResponse::json(200, answer));
        m_screen = std::make_unique<OutlayStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage, *m_fixture->tr,
                                                            *m_format, [] { return kScreensNow; });
        m_screen->show();
        auto* screen = static_cast<OutlayStatisticsScreen*>(m_screen.get());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->totalCurrent() == 1500000.0, 5000);
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("outlayRadar")) != nullptr, radar);
        QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("outlayNotEnoughData")) != nullptr, !radar);
        QVERIFY(screen->findChild<QLabel*>(QStringLiteral("outlayTotal"))->text().contains(u"1 500 000.00"));
        QVERIFY(screen->findChild<QLabel*>(QStringLiteral("outlayTotal"))->text().contains(u"-2.3%"));
    }

    // The change on the total line reads as a rise or a fall.
    void outlayTotalSaysUpOrDown_data() {
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a rise") << 81.44 << "(oldingi davrga nisbatan +81.4%)";
        QTest::newRow("a fall") << -12.0 << "(oldingi davrga nisbatan -12.0%)";
        QTest::newRow("no change") << 0.0 << "(oldingi davrga nisbatan 0.0%)";
        QTest::newRow("a rise too small to show") << 0.04 << "(oldingi davrga nisbatan 0.0%)";
    }
    void outlayTotalSaysUpOrDown() {
        QFETCH(double, change);
        QFETCH(QString, shown);
        m_fixture->server.on("GET", QStringLiteral("/api/outlay/report"),
                             FakeResponse::json(200, QByteArray("{\"totalCurrent\":1500000,\"changePercent\":") +
                                                         QByteArray::number(change) +
                                                         QByteArray(",\"currentByCategory\":[],"
                                                                    "\"previousByCategory\":[]}")));
        m_screen = std::make_unique<OutlayStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage, *m_fixture->tr,
                                                            *m_format, [] { return kScreensNow; });
        m_screen->show();
        auto* screen = static_cast<OutlayStatisticsScreen*>(m_screen.get());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->totalCurrent() == 1500000.0, 5000);
        QVERIFY2(screen->findChild<QLabel*>(QStringLiteral("outlayTotal"))->text().endsWith(shown),
                 qPrintable(screen->findChild<QLabel*>(QStringLiteral("outlayTotal"))->text()));
    }

    // The figures end where their last chart ends: scrolled to the bottom, no empty tail.
    void outlayFiguresHaveNoEmptyTail() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/outlay/report"),
            FakeResponse::json(200, QByteArray("{\"totalCurrent\":1500000,\"changePercent\":1,"
                                               "\"currentByCategory\":[{\"categoryName\":\"A\",\"totalSumUzs\":1},"
                                               "{\"categoryName\":\"B\",\"totalSumUzs\":2},"
                                               "{\"categoryName\":\"C\",\"totalSumUzs\":3}],"
                                               "\"previousByCategory\":[]}")));
        m_screen = std::make_unique<OutlayStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage, *m_fixture->tr,
                                                            *m_format, [] { return kScreensNow; });
        m_screen->resize(1280, 720);
        m_screen->show();
        auto* screen = static_cast<OutlayStatisticsScreen*>(m_screen.get());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->loading() && screen->findChild<QWidget*>(QStringLiteral("outlayRadar")),
                                 5000);
        QApplication::processEvents();
        auto* area = screen->findChild<QWidget*>(QStringLiteral("OutlayStatisticsScreenFigures"));
        auto* radar = screen->findChild<QWidget*>(QStringLiteral("outlayRadar"));
        QVERIFY(area && radar);
        const int radarBottom = radar->mapTo(area, QPoint(0, radar->height())).y();
        QVERIFY2(
            area->height() - radarBottom <= 40,
            qPrintable(
                QStringLiteral("the figures are %1 high, the radar ends at %2").arg(area->height()).arg(radarBottom)));
    }

private:
    TradeStatisticsScreen* showTrade() {
        m_screen = std::make_unique<TradeStatisticsScreen>(*m_fixture->client, *m_fixture->userStorage, *m_fixture->tr,
                                                           *m_format, [] { return kScreensNow; });
        m_screen->resize(900, 700);
        m_screen->show();
        return static_cast<TradeStatisticsScreen*>(m_screen.get());
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_format;
    std::unique_ptr<QWidget> m_screen;
};

KAVSAR_TEST_MAIN(TestStatisticsScreens)
#include "test_statistics_screens.moc"
