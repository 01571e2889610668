// The program against the demo server, driven through its real pages offscreen: the owner
// signs in, adds a cost type to the second branch and finds it in that branch's list; then
// makes a recipe of biscuits, runs a production from it and finds the run in the production
// list with its costs; edits the recipe's figures, and finds runs and recipes again in tabs of
// the production worker's home; moves a production request and sends a new one.

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/repositories/trade_repository.h"

#include "features/manufacturing/cost_correction/cost_correction_page.h"
#include "features/manufacturing/dashboard/production_dashboard_page.h"
#include "features/manufacturing/edit_content/edit_content_page.h"
#include "features/manufacturing/edit_content/edit_content_page_new.h"
#include "features/manufacturing/edit_cost_type/edit_cost_type_dialog.h"
#include "features/manufacturing/edit_production/edit_production_page.h"
#include "features/manufacturing/fetch_content/fetch_content_page.h"
#include "features/manufacturing/fetch_cost_type/fetch_cost_type_page.h"
#include "features/manufacturing/fetch_production/fetch_production_page.h"
#include "features/manufacturing/requests/create_request_dialog.h"
#include "features/manufacturing/requests/production_requests_page.h"
#include "features/manufacturing/requests/workflow_settings_page.h"
#include "kit/widgets/async_paged_table.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace kavsar;
using kavsar::testing::activateIndex;

namespace {

// A sum as the default number format writes it ("72 000.00"), from the English locale's form.
QString spaceDotSum(double amount) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(amount, 'f', 2).replace(u',', u' ');
}

// The stock of `product` in `branchId` as the program reads it: the branch's product search
// by its code.
std::optional<double> runShelfAmount(demo::DemoProgram& program, const QString& branchId,
                                     const ProductForTradeModel& product) {
    for (const ProductForTradeModel& found :
         kavsar::testing::runTask(searchProductByBarcode(program.app().apiClient(), branchId, product.barcode))) {
        if (found.productId == product.productId)
            return found.amount;
    }
    return std::nullopt;
}

}  // namespace

class TestDemoManufactureEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsACostType() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/cost-types"));
        kavsar::manufacturing::FetchCostTypePage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::manufacturing::FetchCostTypePage*>()),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->table().total(), 5, 10000);

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("costTypesAdd")), Qt::LeftButton);
        kavsar::manufacturing::EditCostTypeDialog* editor = nullptr;
        QTRY_VERIFY((editor = m_program.app().findChild<kavsar::manufacturing::EditCostTypeDialog*>()));
        QComboBox* branches = editor->findChild<QWidget*>(QStringLiteral("costTypeBranch"))->findChild<QComboBox*>();
        QTRY_COMPARE(branches->count(), 2);
        branches->setCurrentIndex(1);
        Q_EMIT branches->activated(1);
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("costTypeName")), QStringLiteral("Ijara"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("costTypeSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<kavsar::manufacturing::EditCostTypeDialog*>(), 10000);

        QComboBox* listed = page->findChild<QWidget*>(QStringLiteral("costTypesBranch"))->findChild<QComboBox*>();
        listed->setCurrentIndex(1);
        Q_EMIT listed->activated(1);
        QTRY_COMPARE_WITH_TIMEOUT(page->table().total(), 6, 10000);
        bool found = false;
        for (int row = 0; row < page->table().shownRows(); ++row) {
            auto* name = qobject_cast<QLabel*>(page->table().cellAt(row, 1));
            found = found || (name && name->text() == u"Ijara");
        }
        QVERIFY(found);
    }

    void ownerMakesARecipeAndRunsIt() {
        const QList<ProductForTradeModel>& shelf =
            m_program.server().catalogue().products.value(m_program.server().catalogue().branches.first().id);
        auto productNamed = [&shelf](const QString& name) {
            for (const ProductForTradeModel& product : shelf) {
                if (product.name == name)
                    return product;
            }
            return ProductForTradeModel{};
        };
        const ProductForTradeModel flourProduct = productNamed(QStringLiteral("Un Premium"));
        const ProductForTradeModel sugarProduct = productNamed(QStringLiteral("Shakar Premium"));
        const ProductForTradeModel biscuits = productNamed(QStringLiteral("Pechenye Premium"));
        const double flour = flourProduct.buyPrice;
        const double sugar = sugarProduct.buyPrice;
        QVERIFY(flour > 0 && sugar > 0 && !biscuits.productId.isEmpty());

        // The recipe: 10 biscuits from 3 of flour and 1 of sugar, gas 5 000 per batch.
        m_program.router().go(QStringLiteral("/content"));
        kavsar::manufacturing::FetchContentPage* recipes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((recipes = m_program.app().findChild<kavsar::manufacturing::FetchContentPage*>()),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(recipes->table().total(), 1, 10000);
        QTest::mouseClick(recipes->findChild<QPushButton*>(QStringLiteral("contentsAdd")), Qt::LeftButton);
        kavsar::manufacturing::SelectContentDialog* pick = nullptr;
        QTRY_VERIFY((pick = m_program.app().findChild<kavsar::manufacturing::SelectContentDialog*>()));
        QTRY_VERIFY_WITH_TIMEOUT(pick->bloc().state().branch.has_value(), 10000);
        // The product section starts folded.
        QTest::mouseClick(pick->findChild<QToolButton*>(QStringLiteral("selectContentProductHeader")), Qt::LeftButton);
        QTest::keyClicks(pick->findChild<QLineEdit*>(QStringLiteral("selectContentSearch")),
                         QStringLiteral("Pechenye Premium"));
        auto* found = pick->findChild<QListWidget*>(QStringLiteral("selectContentResults"));
        QTRY_VERIFY_WITH_TIMEOUT(!found->findItems(QStringLiteral("Pechenye Premium"), Qt::MatchExactly).isEmpty(),
                                 10000);
        Q_EMIT found->itemClicked(found->findItems(QStringLiteral("Pechenye Premium"), Qt::MatchExactly).first());
        auto* next = pick->findChild<QPushButton*>(QStringLiteral("selectContentSave"));
        QTRY_VERIFY(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);

        kavsar::manufacturing::EditContentPage* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = m_program.app().findChild<kavsar::manufacturing::EditContentPage*>()),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(editor->bloc().state().status, kavsar::manufacturing::EditContentStatus::success,
                                  10000);
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("editContentSearch"));
        auto* results = editor->findChild<QListWidget*>(QStringLiteral("editContentResults"));
        for (const QString& material : {QStringLiteral("Un Premium"), QStringLiteral("Shakar Premium")}) {
            search->clear();
            QTest::keyClicks(search, material);
            QTRY_VERIFY_WITH_TIMEOUT(results->isVisible() && !results->findItems(material, Qt::MatchExactly).isEmpty(),
                                     10000);
            Q_EMIT results->itemClicked(results->findItems(material, Qt::MatchExactly).first());
        }
        QTRY_COMPARE(editor->bloc().state().contentUploadModel.contentProductDtoList.size(), 2);
        auto* flourAmount = editor->findChild<QLineEdit*>(QStringLiteral("recipeLineAmount_0"));
        QTRY_VERIFY(flourAmount);
        flourAmount->selectAll();
        QTest::keyClicks(flourAmount, QStringLiteral("3"));
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("editContentQuantity")), QStringLiteral("10"));
        auto* gas = editor->findChild<QComboBox*>(QStringLiteral("recipeCostType_0"));
        QTRY_VERIFY(gas && gas->count() == 5);
        activateIndex(gas, 0);
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("recipeCostSum_0")), QStringLiteral("5000"));
        QTRY_COMPARE(editor->bloc().state().totalSum(), 3 * flour + sugar + 5000);
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("editContentSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<kavsar::manufacturing::EditContentPage*>(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(recipes->table().total(), 2, 10000);

        // The run: 20 biscuits from that recipe, in the day shift.
        m_program.router().go(QStringLiteral("/production"));
        kavsar::manufacturing::FetchProductionPage* runs = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((runs = m_program.app().findChild<kavsar::manufacturing::FetchProductionPage*>()),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!runs->grid().isLoading() && runs->grid().runs().size() == 1, 10000);
        QTest::mouseClick(runs->findChild<QPushButton*>(QStringLiteral("productionsAdd")), Qt::LeftButton);
        kavsar::manufacturing::EditProductionPage* run = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((run = m_program.app().findChild<kavsar::manufacturing::EditProductionPage*>()),
                                 10000);
        auto* recipe = run->findChild<QComboBox*>(QStringLiteral("productionContent"));
        QTRY_COMPARE_WITH_TIMEOUT(recipe->count(), 2, 10000);
        activateIndex(recipe, recipe->findText(QStringLiteral("Pechenye Premium")));
        QTRY_COMPARE_WITH_TIMEOUT(run->bloc().state().productionUploadModel.contentProductDtoList.size(), 2, 10000);
        auto* quantity = run->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        QTRY_COMPARE(quantity->text(), QStringLiteral("10"));
        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("20"));
        QTRY_COMPARE(run->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_0"))->text(), QStringLiteral("6"));
        QTest::keyClicks(run->findChild<QPlainTextEdit*>(QStringLiteral("productionDescription")),
                         QStringLiteral("Sinov partiyasi"));
        activateIndex(run->findChild<QComboBox*>(QStringLiteral("productionShift")), 0);
        const double contentPrice = 2 * (3 * flour + sugar);
        QTRY_COMPARE(run->bloc().state().getAllTotalSum(), contentPrice + 5000);
        const QString branchId = run->bloc().state().branch->id;
        const std::optional<double> biscuitsBefore = runShelfAmount(m_program, branchId, biscuits);
        const std::optional<double> flourBefore = runShelfAmount(m_program, branchId, flourProduct);
        const std::optional<double> sugarBefore = runShelfAmount(m_program, branchId, sugarProduct);
        QVERIFY(biscuitsBefore && flourBefore && sugarBefore);
        auto* send = run->findChild<QPushButton*>(QStringLiteral("productionSave"));
        QTRY_VERIFY(send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<kavsar::manufacturing::EditProductionPage*>(), 10000);
        // Made: 20 biscuits onto the shelf, 6 of flour and 2 of sugar off it.
        QCOMPARE(runShelfAmount(m_program, branchId, biscuits).value_or(-1.0), *biscuitsBefore + 20);
        QCOMPARE(runShelfAmount(m_program, branchId, flourProduct).value_or(-1.0), *flourBefore - 6);
        QCOMPARE(runShelfAmount(m_program, branchId, sugarProduct).value_or(-1.0), *sugarBefore - 2);

        QTRY_VERIFY_WITH_TIMEOUT(!runs->grid().isLoading() && runs->grid().runs().size() == 2, 10000);
        QTableWidget* table = runs->grid().table();
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Pechenye Premium"));
        QCOMPARE(table->item(0, 4)->text(), QStringLiteral("20.0 dona"));
        QCOMPARE(table->item(0, 7)->text(), spaceDotSum(contentPrice));
        QCOMPARE(table->item(0, 8)->text(), spaceDotSum(contentPrice + 5000));
        QCOMPARE(table->item(0, 10)->text(), QStringLiteral("Sinov partiyasi"));
    }

    // A salary sum added to the recipe's figures is in its total; its lines keep theirs.
    void ownerEditsTheRecipesFigures() {
        const double flour = priceOf(QStringLiteral("Un Premium"));
        const double sugar = priceOf(QStringLiteral("Shakar Premium"));
        m_program.router().go(QStringLiteral("/content"));
        kavsar::manufacturing::FetchContentPage* recipes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((recipes = m_program.app().findChild<kavsar::manufacturing::FetchContentPage*>()),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(recipes->table().total(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!recipes->table().isLoading(), 10000);
        const int row = biscuitRow(*recipes);
        QVERIFY(row >= 0);
        openFigures(*recipes, row);
        kavsar::manufacturing::EditContentPageNew* figures = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((figures = m_program.app().findChild<kavsar::manufacturing::EditContentPageNew*>()),
                                 10000);
        QCOMPARE(figures->findChild<QLineEdit*>(QStringLiteral("editContentNewCostSum_0"))->text(),
                 QStringLiteral("5000.0"));
        auto* salary = figures->findChild<QLineEdit*>(QStringLiteral("editContentNewSalary"));
        salary->selectAll();
        QTest::keyClicks(salary, QStringLiteral("1000"));
        QTest::mouseClick(figures->findChild<QPushButton*>(QStringLiteral("editContentNewSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<kavsar::manufacturing::EditContentPageNew*>(), 10000);

        const QString total = spaceDotSum(3 * flour + sugar + 5000 + 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!recipes->table().isLoading() && biscuitRow(*recipes) >= 0 &&
                                     qobject_cast<QLabel*>(recipes->table().cellAt(biscuitRow(*recipes), 4))->text() ==
                                         total,
                                 10000);
        openFigures(*recipes, biscuitRow(*recipes));
        QTRY_VERIFY_WITH_TIMEOUT((figures = m_program.app().findChild<kavsar::manufacturing::EditContentPageNew*>()),
                                 10000);
        auto* lines = figures->findChild<QTableWidget*>(QStringLiteral("editContentNewLines"));
        QCOMPARE(lines->item(0, 4)->text(),
                 QString::number(qint64(std::round(3 * flour))) + QStringLiteral(" so‘m"));
        QTest::mouseClick(figures->findChild<QPushButton*>(QStringLiteral("editContentNewBack")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<kavsar::manufacturing::EditContentPageNew*>(), 10000);
    }

    // A day's electricity cost more than planned: the runs of the period carry the difference.
    void ownerCorrectsThePeriodsCosts() {
        m_program.router().go(QStringLiteral("/production-cost-corrections"));
        kavsar::manufacturing::ProductionCostCorrectionPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (page = m_program.app().findChild<kavsar::manufacturing::ProductionCostCorrectionPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && !page->preview().categories.isEmpty(), 10000);
        const kavsar::manufacturing::CostCategory category = page->preview().categories.first();
        const double before = totalCost(*page);
        auto* actual = page->findChild<QLineEdit*>(QStringLiteral("costActual_") + category.id);
        QVERIFY(actual);
        actual->selectAll();
        QTest::keyClicks(actual, QString::number(category.plannedAmount + 10000, 'f', 0));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("costCorrectionSave")), Qt::LeftButton);
        QDialog* confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = page->findChild<QDialog*>(QStringLiteral("costChangesDialog"))), 10000);
        QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("costChangesAccept")), Qt::LeftButton);
        // The preview asked again shows the corrected costs, the whole difference spread.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(totalCost(*page) - (before + 10000)) < 0.01, 10000);
    }

    // A new status whose rights go to a position, saved and found again after a reload.
    void ownerSetsUpTheRequestWorkflow() {
        m_program.router().go(QStringLiteral("/production-request-workflow-settings"));
        kavsar::manufacturing::ProductionRequestWorkflowSettingsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (page = m_program.app().findChild<kavsar::manufacturing::ProductionRequestWorkflowSettingsPage*>()) &&
                !page->loading() && page->statuses().size() == 1,
            10000);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("workflowAddStatus")), Qt::LeftButton);
        QDialog* named = nullptr;
        QTRY_VERIFY((named = page->findChild<QDialog*>(QStringLiteral("workflowStatusDialog"))));
        QTest::keyClicks(named->findChild<QLineEdit*>(QStringLiteral("workflowStatusName")), QStringLiteral("Tayyor"));
        QTest::mouseClick(named->findChild<QPushButton*>(QStringLiteral("workflowStatusAdd")), Qt::LeftButton);
        QTRY_COMPARE(page->statuses().size(), qsizetype(2));
        QPushButton* header = nullptr;
        QTRY_VERIFY((header = visibleButtons(page, QStringLiteral("workflowStatusHeader")).value(1)));
        QTest::mouseClick(header, Qt::LeftButton);
        QTRY_COMPARE(visibleButtons(page, QStringLiteral("workflowGrant")).size(), qsizetype(1));
        QTest::mouseClick(visibleButtons(page, QStringLiteral("workflowGrant")).first(), Qt::LeftButton);
        QDialog* rights = nullptr;
        QTRY_VERIFY((rights = page->findChild<QDialog*>(QStringLiteral("workflowRightsDialog"))));
        QTest::mouseClick(rights->findChild<QPushButton*>(QStringLiteral("workflowRightsSave")), Qt::LeftButton);
        QTRY_COMPARE(page->statuses()[1].audiences.size(), qsizetype(1));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("workflowSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QPushButton*>(QStringLiteral("workflowSave"))->isEnabled(), 10000);

        m_program.router().go(QStringLiteral("/production"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !m_program.app().findChild<kavsar::manufacturing::ProductionRequestWorkflowSettingsPage*>(), 10000);
        m_program.router().go(QStringLiteral("/production-request-workflow-settings"));
        QTRY_VERIFY_WITH_TIMEOUT(
            (page = m_program.app().findChild<kavsar::manufacturing::ProductionRequestWorkflowSettingsPage*>()) &&
                !page->loading() && page->statuses().size() == 2,
            10000);
        QCOMPARE(page->statuses()[1].name, QStringLiteral("Tayyor"));
        QCOMPARE(page->statuses()[1].audiences.size(), qsizetype(1));
    }

    // The worker's home: the runs and the recipes each in a tab, the runs' tab found again as
    // it was left.
    void theProductionHomeHoldsRunsAndRecipes() {
        m_program.router().go(QStringLiteral("/production-dashboard?username=Sardor"));
        kavsar::manufacturing::ProductionDashboardPage* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = m_program.app().findChild<kavsar::manufacturing::ProductionDashboardPage*>()),
                                 10000);
        QCOMPARE(home->username(), QStringLiteral("Sardor"));
        QWidget* runsCard = home->findChild<QWidget*>(QStringLiteral("productionCard_0"));
        QTRY_VERIFY(runsCard->isVisible());
        QTest::mouseClick(runsCard, Qt::LeftButton, {}, runsCard->rect().center());
        kavsar::manufacturing::FetchProductionPage* runs = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((runs = home->findChild<kavsar::manufacturing::FetchProductionPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!runs->grid().isLoading() && runs->grid().runs().size() == 2, 10000);
        QCOMPARE(runs->grid().table()->item(0, 2)->text(), QStringLiteral("Pechenye Premium"));

        home->showHome();
        QWidget* recipesCard = home->findChild<QWidget*>(QStringLiteral("productionCard_4"));
        QTRY_VERIFY(recipesCard->isVisible());
        QTest::mouseClick(recipesCard, Qt::LeftButton, {}, recipesCard->rect().center());
        kavsar::manufacturing::FetchContentPage* recipes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((recipes = home->findChild<kavsar::manufacturing::FetchContentPage*>()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(recipes->table().total(), 2, 10000);
        QCOMPARE(home->tabTitles(), (QStringList{QStringLiteral("Ishlab chiqarish"), QStringLiteral("Tarkiblar")}));

        home->showHome();
        QTest::mouseClick(runsCard, Qt::LeftButton, {}, runsCard->rect().center());
        QCOMPARE(home->activeIndex(), 0);
        QCOMPARE(home->findChild<kavsar::manufacturing::FetchProductionPage*>(), runs);
        QTRY_VERIFY(runs->isVisible());
    }

    // The demo's request for bread moves into the status added above; a new request for
    // flour arrives in the start status.
    void theRequestsBoardMovesAndTakesRequests() {
        m_program.router().go(QStringLiteral("/production-requests"));
        kavsar::manufacturing::ProductionRequestsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::manufacturing::ProductionRequestsPage*>()) &&
                                     !page->loading() && page->statuses().size() == 2,
                                 10000);
        const QString start = page->statuses()[0].id;
        const QString ready = page->statuses()[1].id;
        QTRY_COMPARE_WITH_TIMEOUT(page->requestsOf(start).size(), qsizetype(1), 10000);
        QWidget* card = nullptr;
        QTRY_VERIFY((card = page->findChild<QWidget*>(QStringLiteral("requestCard_request-1"))));
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("requestMove_") + ready), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->requestsOf(ready).size(), qsizetype(1), 10000);
        QVERIFY(page->requestsOf(start).isEmpty());

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("requestsCreate")), Qt::LeftButton);
        kavsar::manufacturing::CreateRequestDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page->findChild<kavsar::manufacturing::CreateRequestDialog*>()));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("createRequestSearch")), QStringLiteral("Un Premium"));
        auto* found = dialog->findChild<QListWidget*>(QStringLiteral("createRequestResults"));
        QTRY_VERIFY_WITH_TIMEOUT(found->count() > 0, 10000);
        Q_EMIT found->itemClicked(found->item(0));
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("createRequestQuantity_0"));
        QTRY_VERIFY(quantity);
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("25"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("createRequestSend")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<kavsar::manufacturing::CreateRequestDialog*>(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->requestsOf(start).size(), qsizetype(1), 10000);
        QVERIFY(page->requestsOf(start).first().productName.startsWith(QStringLiteral("Un Premium")));
        QCOMPARE(page->requestsOf(start).first().quantity, 25.0);
    }

private:
    double priceOf(const QString& name) {
        const QList<ProductForTradeModel>& shelf =
            m_program.server().catalogue().products.value(m_program.server().catalogue().branches.first().id);
        for (const ProductForTradeModel& product : shelf) {
            if (product.name == name)
                return product.buyPrice;
        }
        return -1.0;
    }

    static int biscuitRow(kavsar::manufacturing::FetchContentPage& recipes) {
        for (int row = 0; row < recipes.table().shownRows(); ++row) {
            auto* name = qobject_cast<QLabel*>(recipes.table().cellAt(row, 1));
            if (name && name->text() == u"Pechenye Premium")
                return row;
        }
        return -1;
    }

    static void openFigures(kavsar::manufacturing::FetchContentPage& recipes, int row) {
        QPushButton* open = nullptr;
        for (QPushButton* button : recipes.table().cellAt(row, 7)->findChildren<QPushButton*>()) {
            if (button->objectName().startsWith(QStringLiteral("contentFigures_")))
                open = button;
        }
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
    }

    static QList<QPushButton*> visibleButtons(QWidget* root, const QString& name) {
        QList<QPushButton*> found;
        for (QPushButton* button : root->findChildren<QPushButton*>(name)) {
            if (button->isVisible())
                found.append(button);
        }
        return found;
    }

    static double totalCost(const kavsar::manufacturing::ProductionCostCorrectionPage& page) {
        double sum = 0;
        for (const kavsar::manufacturing::CostOutput& output : page.preview().outputs)
            sum += output.currentCost;
        return sum;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoManufactureEndToEnd)
#include "test_demo_manufacture_end_to_end.moc"
