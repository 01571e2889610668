// The program against the demo server, driven through its real pages offscreen: the owner
// signs in and opens the production report, finds yesterday's bread with its pieces and
// costs, makes another run of it and sees the report's figures move, then opens the bread's
// details with a chart point per run, its materials and its cost items.

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/repositories/manufacture_repository.h"
#include "core/repositories/user_repository.h"
#include "features/reports/production/view/production_details_dialog.h"
#include "features/reports/production/view/production_reports_page.h"
#include "features/reports/production/widgets/cost_usage_pie_chart.h"
#include "features/reports/production/widgets/material_usage_card.h"
#include "features/reports/production/widgets/production_details_list.h"
#include "shell/root/app.h"
#include "toolkit/charts/line_chart.h"
#include "toolkit/charts/ring_chart.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using kavsar::testing::runTask;

namespace {

// The text of the card's label named `name` on the card of a product whose name starts with
// `product`; empty when there is no such card.
QString reportCardText(QWidget* page, const QString& product, const QString& name) {
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("productionSummaryCard"))) {
        auto* title = card->findChild<QLabel*>(QStringLiteral("productionCardName"));
        if (title && title->text().startsWith(QStringLiteral("📦 ") + product))
            return card->findChild<QLabel*>(name)->text();
    }
    return QString();
}

}  // namespace

class TestDemoProductionReportEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerReadsTheProductionReport() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/pr-report"));
        QTRY_VERIFY_WITH_TIMEOUT((m_page = m_program.app().findChild<reports::ProductionReports*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->loading() && m_page->answer(), 10000);
        QTRY_COMPARE(reportCardText(m_page, QStringLiteral("Non"), QStringLiteral("productionTotalQuantityValue")),
                     QStringLiteral("50.0 dona"));
        QCOMPARE(reportCardText(m_page, QStringLiteral("Non"), QStringLiteral("productionInvalidValue")),
                 QStringLiteral("2.0 dona"));
    }

    void aNewRunMovesTheFigures() {
        QVERIFY(m_page);
        App& app = m_program.app();
        const QList<BranchModel> branches = runTask(app.userRepository().getUserBranches());
        QVERIFY(!branches.isEmpty());
        const QString branchId = branches.first().id;
        const ProductionModelPageable listed =
            runTask(app.manufactureRepository().fetchProductionsByBranch(branchId, 0, std::nullopt, 10));
        QVERIFY(!listed.getAllProduction.isEmpty());
        const SingleProductionModelNew bread =
            runTask(app.manufactureRepository().getProductionById(listed.getAllProduction.first().id));
        ProductionUploadModel run;
        run.branchId = branchId;
        run.productId = bread.production.productId;
        for (const ContentProductModelNew& line : bread.contentProductList) {
            ContentProductDtoList used;
            used.productId = line.product.id;
            used.quantity = line.quantity * 0.6;
            used.totalPrice = line.totalPrice * 0.6;
            run.contentProductDtoList.append(used);
            run.contentPrice += used.totalPrice;
        }
        for (const CostGetDto& cost : bread.costGetDtoList)
            run.costDtoList.append(CostDtoList{cost.costTypeId, cost.sum * 0.6, std::nullopt});
        run.cost = 9000;
        run.totalPrice = run.contentPrice + run.cost;
        run.totalQuantity = 30;
        run.invalid = 1;
        run.selectedSmen = QStringLiteral("DEN");
        run.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QVERIFY(runTask(app.manufactureRepository().uploadProduction(run)));

        // Choosing the first branch asks again; the bread now has both runs.
        auto* branchFilter = m_page->findChild<QComboBox*>(QStringLiteral("productionBranchFilter"));
        kavsar::testing::activateIndex(branchFilter, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->loading() && m_page->selectedBranch() == branchId, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            reportCardText(m_page, QStringLiteral("Non"), QStringLiteral("productionTotalQuantityValue")),
            QStringLiteral("80.0 dona"), 10000);
        QCOMPARE(reportCardText(m_page, QStringLiteral("Non"), QStringLiteral("productionValidValue")),
                 QStringLiteral("77.0 dona"));
    }

    void detailsShowTheRunsCharts() {
        QVERIFY(m_page);
        QPushButton* view = nullptr;
        for (QWidget* card : m_page->findChildren<QWidget*>(QStringLiteral("productionSummaryCard"))) {
            if (card->findChild<QLabel*>(QStringLiteral("productionCardName"))->text().startsWith(QStringLiteral("📦 Non")))
                view = card->findChild<QPushButton*>(QStringLiteral("productionViewDetails"));
        }
        QVERIFY(view);
        QTest::mouseClick(view, Qt::LeftButton);
        reports::ProductionDetailsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = kavsar::testing::findShown<reports::ProductionDetailsDialog>()));
        QVERIFY(dialog->title().contains(QStringLiteral("Non")));
        toolkit::charts::LineChart* quantities = dialog->runs()->chart(1);
        QCOMPARE(quantities->positionCount(), 2);
        // Yesterday's run first, today's after it, each labelled with its day.
        QCOMPARE(quantities->series()[0].values, (QList<double>{50, 30}));
        QCOMPARE(quantities->positionLabel(1), QDate::currentDate().toString(QStringLiteral("dd.MM")));
        QVERIFY(!quantities->tooltipAt(0).isEmpty());
        QVERIFY(dialog->materials()->isVisible());
        QVERIFY(!dialog->materials()->findChildren<QLabel*>(QStringLiteral("materialName")).isEmpty());
        QVERIFY(!dialog->costs()->ring()->sections().isEmpty());
        dialog->reject();
        QTRY_VERIFY(!kavsar::testing::findShown<reports::ProductionDetailsDialog>());
    }

private:
    demo::DemoProgram m_program;
    QPointer<reports::ProductionReports> m_page;
};

KAVSAR_TEST_MAIN(TestDemoProductionReportEndToEnd)
#include "test_demo_production_report_end_to_end.moc"
