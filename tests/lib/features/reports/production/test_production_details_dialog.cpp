#include "production_fixture.h"

#include "features/reports/production/view/production_details_dialog.h"
#include "features/reports/production/widgets/cost_usage_pie_chart.h"
#include "features/reports/production/widgets/material_usage_card.h"
#include "features/reports/production/widgets/production_details_list.h"
#include "support/main/test_main.h"
#include "toolkit/charts/chart_legend.h"
#include "toolkit/charts/gauges.h"
#include "toolkit/charts/line_chart.h"
#include "toolkit/charts/ring_chart.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

// Plain figures, so texts can be read without the grouping of the report's formatter.
QString plainMoney(double value) {
    return QString::number(value, 'f', 2);
}

// A mark of its own, so the axes that take the page's short form can be told apart.
QString axisMoney(double value) {
    return QStringLiteral("~") + QString::number(value);
}

ProductionSummaryDto summaryOf(const QList<ProductionRun>& runs, const boost::json::array& materials,
                               const boost::json::array& costs) {
    boost::json::object json = productionSummaryJson(QStringLiteral("Non"), runs);
    json["materialUsages"] = materials;
    json["costUsages"] = costs;
    return ProductionSummaryDto::fromJson(json);
}

QList<ProductionRun> unitPriceRuns() {
    // Unit prices 100, 90 (a fall of 10 %), then a run of no valid pieces, then 125.
    return {{QStringLiteral("r1"), 800, 200, 10, 10, 0, QStringLiteral("2026-03-05 08:00:00")},
            {QStringLiteral("r2"), 800, 100, 11, 10, 1, QStringLiteral("2026-03-06 08:00:00")},
            {QStringLiteral("r3"), 100, 0, 2, 0, 2, QStringLiteral("kecha")},
            {QStringLiteral("r4"), 1000, 250, 10, 10, 0, QStringLiteral("2026-03-08 08:00:00")}};
}

boost::json::array materialsOf(std::initializer_list<std::pair<double, double>> quantitiesAndShares) {
    boost::json::array materials;
    int i = 0;
    for (const auto& [quantity, share] : quantitiesAndShares) {
        materials.push_back(boost::json::object{{"name", "m" + std::to_string(++i)},
                                                {"quantity", quantity},
                                                {"totalPrice", quantity * 10},
                                                {"percentage", share}});
    }
    return materials;
}

boost::json::array costsOf(std::initializer_list<double> totals) {
    boost::json::array costs;
    int i = 0;
    for (const double total : totals)
        costs.push_back(boost::json::object{{"name", "c" + std::to_string(++i)}, {"total", total}, {"percent", 99.0}});
    return costs;
}

}  // namespace

class TestProductionDetailsDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ProductionFixture>(); }
    void cleanup() {
        delete m_dialog.data();
        m_fixture.reset();
    }

    void runChartsPlotEachSeriesInOrder() {
        open(summaryOf(unitPriceRuns(), materialsOf({{1, 50}}), costsOf({1})));
        ProductionDetailsList* list = m_dialog->runs();
        toolkit::charts::LineChart* prices = list->chart(0);
        QCOMPARE(prices->positionCount(), 4);
        QCOMPARE(prices->series().size(), 3);
        QCOMPARE(prices->series()[0].values, (QList<double>{800, 800, 100, 1000}));
        QCOMPARE(prices->series()[2].values, (QList<double>{1000, 900, 100, 1250}));
        // The largest total price times 1.2.
        QCOMPARE(prices->valueScale().max, 1500.0);
        QCOMPARE(prices->valueScale().min, 0.0);
        toolkit::charts::LineChart* unit = list->chart(2);
        QCOMPARE(unit->series()[0].values, (QList<double>{100, 90, 0, 125}));
        QCOMPARE(unit->valueScale().max, 150.0);
        // Tooltips: label, value by the report's formatter, and the unit price's change.
        QCOMPARE(tooltipTexts(unit, 1),
                 QStringList{m_fixture->shell.tr->text(QStringLiteral("production_reports.price_label")) +
                             ": 90.00 (-10.0%)"});
        QVERIFY(tooltipTexts(unit, 0).value(0).endsWith(QStringLiteral(": 100.00 (+0.0%)")));
        // After a run of no valid pieces (unit price 0) there is no change to tell.
        QVERIFY(tooltipTexts(unit, 2).value(0).endsWith(QStringLiteral(": 0.00 (-100.0%)")));
        QVERIFY(tooltipTexts(unit, 3).value(0).endsWith(QStringLiteral(": 125.00 (+0.0%)")));
        QCOMPARE(unit->tooltipAt(1).value(0).color, QColor::fromRgba(0xFF00BCD4));
        const QStringList quantities = tooltipTexts(list->chart(1), 1);
        QCOMPARE(quantities.size(), 3);
        QVERIFY(quantities[2].endsWith(QStringLiteral(": 1.00")));
        // The legend: each series' total over the runs.
        const QList<toolkit::charts::LegendEntry> legend = list->legend(0)->entries();
        QCOMPARE(legend.size(), 3);
        QVERIFY(legend[0].text.endsWith(QStringLiteral(" = 2700.00")));
        QVERIFY(legend[2].text.endsWith(QStringLiteral(" = 3250.00")));
        QCOMPARE(legend[1].color, QColor::fromRgba(0xFF9C27B0));
    }

    void bottomLabelsNameTheRunsDay() {
        open(summaryOf(unitPriceRuns(), {}, {}));
        toolkit::charts::LineChart* chart = m_dialog->runs()->chart(0);
        QCOMPARE(chart->positionLabel(0), QStringLiteral("05.03"));
        QCOMPARE(chart->positionLabel(1), QStringLiteral("06.03"));
        // A run whose time does not read has no label.
        QCOMPARE(chart->positionLabel(2), QString());
        QCOMPARE(chart->positionLabel(4), QString());
    }

    void chartsScrollSidewaysWithManyRuns_data() {
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("width");
        QTest::newRow("one run: as wide as the window") << 1 << 0;
        QTest::newRow("twenty runs: sixty each") << 20 << 1200;
    }
    void chartsScrollSidewaysWithManyRuns() {
        QFETCH(int, runs);
        QFETCH(int, width);
        m_fixture->window.resize(800, 700);
        QList<ProductionRun> many;
        for (int i = 0; i < runs; ++i)
            many.append({QStringLiteral("r%1").arg(i), 100.0 + i, 10, 5, 5, 0});
        open(summaryOf(many, {}, {}));
        toolkit::charts::LineChart* chart = m_dialog->runs()->chart(1);
        auto* scroll = m_dialog->findChild<QScrollArea*>(QStringLiteral("productionRunChartScroll_1"));
        QTRY_VERIFY(chart->width() > 0);
        if (width > 0) {
            QCOMPARE(chart->width(), width);
            QVERIFY(chart->width() > scroll->viewport()->width());
        } else {
            QCOMPARE(chart->width(), scroll->viewport()->width());
        }
        QCOMPARE(chart->height(), ProductionDetailsList::kChartHeight);
    }

    void noRunsStillHaveAnAxis() {
        open(summaryOf({}, {}, {}));
        for (int i = 0; i < 3; ++i) {
            toolkit::charts::LineChart* chart = m_dialog->runs()->chart(i);
            QCOMPARE(chart->positionCount(), 0);
            QVERIFY(chart->valueScale().max > chart->valueScale().min);
            QVERIFY(chart->valueScale().step > 0);
        }
        QVERIFY(m_dialog->runs()->legend(0)->entries()[0].text.endsWith(QStringLiteral(" = 0.00")));
    }

    // The dialog lies exactly over its window, wherever the window is: no edge of it shows.
    void coversItsWindowExactly() {
        m_fixture->window.move(40, 30);
        QTRY_COMPARE(m_fixture->window.pos(), QPoint(40, 30));
        open(summaryOf({}, {}, {}));
        QTRY_COMPARE(m_dialog->geometry(), m_fixture->window.geometry());
    }

    void materialBarsAgainstTheLargest() {
        open(summaryOf({}, materialsOf({{2, 4.99}, {8, 30}, {4, 120}}), costsOf({1})));
        MaterialUsageAnalysisCard* card = m_dialog->materials();
        QVERIFY(card->isVisible());
        QCOMPARE(card->largestQuantity(), 8.0);
        const QList<double> fills{0.25, 1.0, 0.5};
        const QList<QColor> colours{QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFF4CAF50),
                                    QColor::fromRgba(0xFF4CAF50)};
        const QStringList shares{QStringLiteral("5.0%"), QStringLiteral("30.0%"), QStringLiteral("120.0%")};
        for (int i = 0; i < 3; ++i) {
            QWidget* material = card->findChild<QWidget*>(QStringLiteral("materialCard_%1").arg(i));
            QCOMPARE(material->findChild<toolkit::charts::FillBar*>(QStringLiteral("materialQuantityBar"))->fraction(),
                     fills[i]);
            QCOMPARE(material->findChild<toolkit::charts::FillBar*>(QStringLiteral("materialAmountBar"))->fraction(),
                     fills[i]);
            auto* gauge = material->findChild<toolkit::charts::CircularGauge*>(QStringLiteral("materialShare"));
            QCOMPARE(gauge->color(), colours[i]);
            QCOMPARE(gauge->text(), shares[i]);
        }
        // A share above 100 fills the gauge and no more.
        QCOMPARE(card->findChild<QWidget*>(QStringLiteral("materialCard_2"))
                     ->findChild<toolkit::charts::CircularGauge*>()
                     ->fraction(),
                 1.0);
        const QString amount = card->findChild<QWidget*>(QStringLiteral("materialCard_1"))
                                   ->findChild<QLabel*>(QStringLiteral("materialAmount"))
                                   ->text();
        QVERIFY2(amount.contains(QStringLiteral("80.00")) && amount.endsWith(QStringLiteral(" so'm")),
                 qPrintable(amount));
    }

    void materialsOfNothing() {
        open(summaryOf({}, materialsOf({{0, 10}, {0, 20}}), {}));
        for (toolkit::charts::FillBar* bar : m_dialog->materials()->findChildren<toolkit::charts::FillBar*>())
            QCOMPARE(bar->fraction(), 0.0);
        delete m_dialog.data();
        open(summaryOf({}, {}, {}));
        QVERIFY(!m_dialog->materials()->isVisible());
        QVERIFY(!m_dialog->materials()->findChild<QLabel*>(QStringLiteral("materialUsageHeading")));
    }

    void costRing() {
        open(summaryOf({}, {}, costsOf({50, 30, 20})));
        CostUsagePieChart* costs = m_dialog->costs();
        const QList<toolkit::charts::RingSection> sections = costs->ring()->sections();
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections[1].radius, 95.0);
        QCOMPARE(sections[2].color, QColor::fromRgba(0xFF4CAF50));
        QCOMPARE(sections[0].lines,
                 (QStringList{QStringLiteral("c1"), QStringLiteral("50.00"), QStringLiteral("50.0%")}));
        QCOMPARE(costs->ring()->centreTitle(), QStringLiteral("100.00"));
        QCOMPARE(costs->legend()->entries()[1].text, QStringLiteral("c2: 30.00 (30.0%)"));
        delete m_dialog.data();
        // No items: the card, its heading and the centre's total of 0, and nothing else.
        open(summaryOf({}, {}, {}));
        QVERIFY(m_dialog->costs()->isVisible());
        QVERIFY(m_dialog->costs()->ring()->sections().isEmpty());
        QVERIFY(m_dialog->costs()->legend()->entries().isEmpty());
        QCOMPARE(m_dialog->costs()->ring()->centreTitle(), QStringLiteral("0.00"));
    }

    // The price and unit-price charts write their value axes by the page's short form of money;
    // the quantities chart keeps the plain short form of its figures.
    void moneyAxesTakeThePagesShortForm() {
        open(summaryOf(unitPriceRuns(), materialsOf({{1, 50}}), costsOf({1})));
        QCOMPARE(m_dialog->runs()->chart(0)->valueLabel(1500), QStringLiteral("~1500"));
        QCOMPARE(m_dialog->runs()->chart(1)->valueLabel(1500), QStringLiteral("1.5K"));
        QCOMPARE(m_dialog->runs()->chart(2)->valueLabel(1500), QStringLiteral("~1500"));
    }

    void followsTheLanguage() {
        open(summaryOf(unitPriceRuns(), materialsOf({{1, 50}}), costsOf({1})));
        Tr& tr = *m_fixture->shell.tr;
        const QString before = m_dialog->runs()->legend(0)->entries()[0].text;
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        const QString after = m_dialog->runs()->legend(0)->entries()[0].text;
        QVERIFY(before != after);
        QVERIFY(after.startsWith(tr.text(QStringLiteral("production_reports.raw_material"))));
        QCOMPARE(m_dialog->costs()->ring()->centreSubtitle(),
                 tr.text(QStringLiteral("production_reports.total_cost_label")));
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    }

private:
    void open(const ProductionSummaryDto& summary) {
        m_dialog =
            ProductionDetailsDialog::show(&m_fixture->window, summary, &plainMoney, &axisMoney, *m_fixture->shell.tr);
        QTRY_VERIFY(m_dialog->isVisible());
    }

    static QStringList tooltipTexts(toolkit::charts::LineChart* chart, int position) {
        QStringList texts;
        for (const toolkit::charts::TooltipLine& line : chart->tooltipAt(position))
            texts.append(line.text);
        return texts;
    }

    std::unique_ptr<ProductionFixture> m_fixture;
    QPointer<ProductionDetailsDialog> m_dialog;
};

KAVSAR_TEST_MAIN(TestProductionDetailsDialog)
#include "test_production_details_dialog.moc"
