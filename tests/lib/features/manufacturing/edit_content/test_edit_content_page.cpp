#include "../manufacture_answers.h"
#include "../manufacture_fixture.h"
#include "core/translation/tr.h"
#include "features/manufacturing/edit_content/edit_content_page.h"
#include "kit/widgets/custom_info_bar.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::manufacturing::edit_content_event;
using namespace kavsar::testing;

namespace {

const QByteArray kRecipes = R"({"success":true,"object":[{"id":"c-1","branch":{"id":"b-1","name":"Markaz"},)"
                            R"("product":{"id":"p-1","name":"Pechenye"},"quantity":10,"totalPrice":37500}]})";
const QByteArray kFound = R"({"success":true,"object":[{"productId":"p-non","name":"Non"}]})";

ProductForTradeModel flour() {
    ProductForTradeModel product;
    product.productId = QStringLiteral("m-1");
    product.name = QStringLiteral("Un");
    product.barcode = QStringLiteral("4780001");
    product.buyPrice = 1000;
    product.salePrice = 1200;
    return product;
}

ProductForTradeModel bread() {
    ProductForTradeModel product;
    product.productId = QStringLiteral("p-non");
    product.name = QStringLiteral("Non");
    return product;
}

}  // namespace

class TestEditContentPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        m_fixture->server().on("GET", QStringLiteral("/api/cost-type/get-by-branch/b-1"),
                               FakeResponse::json(200, kBranchCostTypes));
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch/b-1"), FakeResponse::json(200, kRecipes));
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch/b-2"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
        m_fixture->server().on("GET", QStringLiteral("/api/product/search/b-1"), FakeResponse::json(200, kFound));
        m_fixture->server().on("POST", QStringLiteral("/api/content"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
    }
    void cleanup() {
        delete m_editor.data();
        delete m_pick.data();
        m_fixture.reset();
    }

    // Under 600 wide the lines are cards; their amount takes decimals, "2,5" going out as 2.5.
    void aNarrowEditorShowsCardsThatTakeDecimals() {
        EditContentPage& editor = openEditor();
        editor.bloc().add(ProductSelected{flour()});
        QTRY_VERIFY(editor.findChild<QLineEdit*>(QStringLiteral("recipeLineAmount_0")));
        editor.resize(480, 700);
        QTRY_VERIFY(editor.isNarrow());
        QVERIFY(editor.findChild<QTableWidget*>(QStringLiteral("editContentLines"))->isHidden());
        QLineEdit* amount = nullptr;
        QTRY_VERIFY((amount = editor.findChild<QLineEdit*>(QStringLiteral("recipeCardAmount_0"))));
        QTRY_VERIFY(amount->isVisible());
        QCOMPARE(amount->text(), QStringLiteral("1.00"));
        amount->selectAll();
        amount->del();
        QTest::keyClicks(amount, QStringLiteral("2,5"));
        QTRY_COMPARE(editor.bloc().state().contentUploadModel.contentProductDtoList[0].quantity, 2.5);
        // The field typed into stays, and the price follows.
        QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("recipeCardAmount_0")), amount);
        QTRY_COMPARE(editor.findChild<QLabel*>(QStringLiteral("recipeCardPrice_0"))->text(),
                     m_fixture->shell.tr->text(QStringLiteral("product_card.price"))
                         .replace(QStringLiteral("{price}"), QStringLiteral("2 500.00")));

        // Wide again: the table is back with the same line.
        editor.resize(900, 700);
        QTRY_VERIFY(!editor.isNarrow());
        QTRY_VERIFY(editor.findChild<QTableWidget*>(QStringLiteral("editContentLines"))->isVisible());
        QCOMPARE(editor.findChild<QTableWidget*>(QStringLiteral("editContentLines"))->rowCount(), 1);

        editor.bloc().add(CostTypeChanged{0, editor.bloc().state().costTypes[0]});
        editor.bloc().add(CostTypePriceChanged{0, 500});
        editor.bloc().add(QuantityChanged{4});
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("editContentSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->count("POST", QStringLiteral("/api/content")), 1);
        const boost::json::value body = m_fixture->server().lastRequest().json();
        QCOMPARE(body.at("contentProductDtoList").at(0).at("quantity").as_double(), 2.5);
    }

    // The editor stands in the application's dialog frame, titled by its product; while the
    // recipe is being saved neither Escape nor its close takes it away, and the server's yes
    // closes it as saved.
    void theEditorStaysWhileTheSaveIsOut() {
        m_fixture->server().on("POST", QStringLiteral("/api/content"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})"))
                                   .withDelay(std::chrono::milliseconds(500)));
        EditContentPage& editor = openEditor();
        QCOMPARE(editor.title(), QStringLiteral("Mahsulot Non"));
        editor.bloc().add(ProductSelected{flour()});
        QTRY_VERIFY(editor.findChild<QLineEdit*>(QStringLiteral("recipeLineAmount_0")));
        editor.bloc().add(CostTypeChanged{0, editor.bloc().state().costTypes[0]});
        editor.bloc().add(CostTypePriceChanged{0, 500});
        editor.bloc().add(QuantityChanged{4});
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("editContentSave"));
        QTRY_VERIFY(save->isEnabled());
        QSignalSpy accepted(&editor, &QDialog::accepted);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(editor.bloc().state().status, EditContentStatus::submitLoading);
        QVERIFY(!editor.findChild<QToolButton*>(QStringLiteral("appDialogClose"))->isVisible());
        QTest::keyClick(&editor, Qt::Key_Escape);
        editor.close();
        QVERIFY(editor.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 3000);
        QVERIFY(!editor.isVisible());
    }

    void whileTheRecipeLoadsOnlyTheRingShows() {
        m_fixture->server().on("GET", QStringLiteral("/api/cost-type/get-by-branch/b-1"),
                               FakeResponse::json(200, kBranchCostTypes).withDelay(std::chrono::milliseconds(300)));
        EditContentPage& editor = openEditor(false);
        QTRY_COMPARE(editor.bloc().state().status, EditContentStatus::loading);
        QVERIFY(editor.findChild<QWidget*>(QStringLiteral("editContentLoading"))->isVisible());
        QVERIFY(!editor.findChild<QLineEdit*>(QStringLiteral("editContentSearch"))->isVisible());
        QTRY_COMPARE(editor.bloc().state().status, EditContentStatus::success);
        QVERIFY(!editor.findChild<QWidget*>(QStringLiteral("editContentLoading"))->isVisible());
        QVERIFY(editor.findChild<QLineEdit*>(QStringLiteral("editContentSearch"))->isVisible());
    }

    // Both sections start folded; the next step waits for a product; a product chosen folds its
    // section and names it in the header; a recipe to copy is optional and named the same way.
    void thePickDialogsFoldingSections() {
        m_pick = new SelectContentDialog(m_fixture->services(), &m_fixture->window);
        m_pick->show();
        QTRY_VERIFY(m_pick->bloc().state().branch.has_value());
        auto* productHeader = m_pick->findChild<QToolButton*>(QStringLiteral("selectContentProductHeader"));
        auto* recipeHeader = m_pick->findChild<QToolButton*>(QStringLiteral("selectContentRecipeHeader"));
        auto* productBody = m_pick->findChild<QWidget*>(QStringLiteral("selectContentProductBody"));
        auto* recipeBody = m_pick->findChild<QWidget*>(QStringLiteral("selectContentRecipeBody"));
        QVERIFY(productBody->isHidden());
        QVERIFY(recipeBody->isHidden());
        QCOMPARE(productHeader->text(), m_fixture->shell.tr->text(QStringLiteral("edit_content.select_product")));
        QCOMPARE(recipeHeader->text(), m_fixture->shell.tr->text(QStringLiteral("edit_content.select_content")));
        auto* next = m_pick->findChild<QPushButton*>(QStringLiteral("selectContentSave"));
        QVERIFY(!next->isEnabled());

        QTest::mouseClick(productHeader, Qt::LeftButton);
        QVERIFY(productBody->isVisible());
        auto* results = m_pick->findChild<QListWidget*>(QStringLiteral("selectContentResults"));
        QVERIFY(!results->isVisible());
        QTest::keyClicks(m_pick->findChild<QLineEdit*>(QStringLiteral("selectContentSearch")), QStringLiteral("No"));
        QTRY_VERIFY(results->isVisible() && results->count() == 1);
        Q_EMIT results->itemClicked(results->item(0));
        QTRY_COMPARE(productHeader->text(), QStringLiteral("Non"));
        QVERIFY(productBody->isHidden());
        QVERIFY(next->isEnabled());

        QTest::mouseClick(recipeHeader, Qt::LeftButton);
        QVERIFY(recipeBody->isVisible());
        auto* recipe = m_pick->findChild<QComboBox*>(QStringLiteral("selectContentRecipe"));
        QCOMPARE(recipe->count(), 1);
        recipe->setCurrentIndex(0);
        Q_EMIT recipe->activated(0);
        QTRY_COMPARE(recipeHeader->text(), QStringLiteral("Pechenye"));
        QVERIFY(recipeBody->isHidden());

        // Another branch drops the recipe chosen.
        auto* branch = m_pick->findChild<QComboBox*>(QStringLiteral("selectContentBranch"));
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QTRY_COMPARE(recipeHeader->text(), m_fixture->shell.tr->text(QStringLiteral("edit_content.select_content")));
        QCOMPARE(recipe->count(), 0);
    }

    // An amount typed into the table's row updates the summary at once, and the row stays with
    // the focus in its field.
    void anAmountTypedUpdatesTheSummaryInPlace() {
        EditContentPage& editor = openEditor();
        editor.resize(900, 700);
        editor.bloc().add(ProductSelected{flour()});
        QLineEdit* amount = nullptr;
        QTRY_VERIFY((amount = editor.findChild<QLineEdit*>(QStringLiteral("recipeLineAmount_0"))));
        editor.activateWindow();
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("3"));
        QTRY_COMPARE(editor.findChild<QLabel*>(QStringLiteral("contentInfoRaw"))->text(),
                     m_fixture->shell.tr->text(QStringLiteral("content_info.raw_material_price")) + QLatin1Char(' ') +
                         QStringLiteral("3 000.00"));
        QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("recipeLineAmount_0")), amount);
        QCOMPARE(amount->text(), QStringLiteral("3"));
        QVERIFY(amount->hasFocus());
    }

    // The line's unit stands after its amount; each figure of the summary has its icon.
    void aLineShowsItsUnitAndTheSummaryItsFigures() {
        EditContentPage& editor = openEditor();
        ProductForTradeModel kilos = flour();
        kilos.measurementName = QStringLiteral("kg");
        editor.bloc().add(ProductSelected{kilos});
        QLabel* unit = nullptr;
        QTRY_VERIFY((unit = editor.findChild<QLabel*>(QStringLiteral("recipeLineUnit_0"))));
        QCOMPARE(unit->text(), QStringLiteral("kg"));
        QCOMPARE(unit->parentWidget(), editor.findChild<QLineEdit*>(QStringLiteral("recipeLineAmount_0"))->parentWidget());
        const Tr& tr = *m_fixture->shell.tr;
        const std::pair<const char*, const char*> figures[] = {
            {"contentInfoRaw", "content_info.raw_material_price"},
            {"contentInfoTotal", "content_info.total"},
            {"contentInfoExpenses", "content_info.expenses"},
            {"contentInfoPerPiece", "content_info.price_per_piece"},
        };
        for (const auto& [name, key] : figures) {
            auto* figure = editor.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2(figure->text().startsWith(tr.text(QString::fromLatin1(key)) + QLatin1Char(' ')), name);
            bool drawn = false;
            for (const QLabel* icon : figure->parentWidget()->findChildren<QLabel*>())
                drawn = drawn || !icon->pixmap().isNull();
            QVERIFY2(drawn, name);
        }
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("contentInfoRaw"))->text(),
                 tr.text(QStringLiteral("content_info.raw_material_price")) + QLatin1Char(' ') +
                     QStringLiteral("1 000.00"));
    }

    // A press into the product search shows what it found, as typing does, in the editor and
    // in the pick dialog alike; choosing a product closes the results.
    void aPressIntoTheSearchShowsItsResults_data() {
        QTest::addColumn<bool>("inPickDialog");
        QTest::newRow("editor") << false;
        QTest::newRow("pick dialog") << true;
    }
    void aPressIntoTheSearchShowsItsResults() {
        QFETCH(bool, inPickDialog);
        QWidget* form = nullptr;
        QString prefix;
        if (inPickDialog) {
            m_pick = new SelectContentDialog(m_fixture->services(), &m_fixture->window);
            m_pick->show();
            QTRY_VERIFY(m_pick->bloc().state().branch.has_value());
            QTest::mouseClick(m_pick->findChild<QToolButton*>(QStringLiteral("selectContentProductHeader")),
                              Qt::LeftButton);
            form = m_pick;
            prefix = QStringLiteral("selectContent");
        } else {
            form = &openEditor();
            prefix = QStringLiteral("editContent");
        }
        auto* search = form->findChild<QLineEdit*>(prefix + QStringLiteral("Search"));
        auto* results = form->findChild<QListWidget*>(prefix + QStringLiteral("Results"));
        QVERIFY(search->isVisible());
        QVERIFY(!results->isVisible());
        QTest::keyClicks(search, QStringLiteral("No"));
        QTRY_VERIFY(results->isVisible() && results->count() == 1);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
        QTRY_VERIFY(!results->isVisible());
        // The pick dialog folds the product section on a choice; it is opened again.
        if (inPickDialog)
            QTest::mouseClick(m_pick->findChild<QToolButton*>(QStringLiteral("selectContentProductHeader")),
                              Qt::LeftButton);
        QVERIFY(search->isVisible());
        QVERIFY(!results->isVisible());

        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(results->isVisible());
        QCOMPARE(results->count(), 1);
        QCOMPARE(results->item(0)->text(), QStringLiteral("Non"));
    }

    // Each cost line is an info bar; only the first has the header with "+", which waits while
    // a line is blank, and only the others a delete button. A cost type already on a line is
    // dimmed on every other line and refused there.
    void costLinesTakeEachTypeOnce() {
        EditContentPage& editor = openEditor();
        QTRY_COMPARE(editor.bloc().state().contentUploadModel.costDtoList.size(), 1);
        auto* add = editor.findChild<QPushButton*>(QStringLiteral("recipeCostAdd"));
        QVERIFY(add);
        QVERIFY(!add->isEnabled());
        auto* firstLine = editor.findChild<CustomInfoBar*>(QStringLiteral("recipeCostLine_0"));
        QVERIFY(firstLine);
        QVERIFY(firstLine->isAncestorOf(add));
        QVERIFY(firstLine->isAncestorOf(editor.findChild<QLineEdit*>(QStringLiteral("recipeCostSum_0"))));
        QVERIFY(!editor.findChild<QPushButton*>(QStringLiteral("recipeCostDelete_0")));

        const auto choose = [&editor](int line, int type) {
            auto* box = editor.findChild<QComboBox*>(QStringLiteral("recipeCostType_%1").arg(line));
            Q_EMIT box->activated(type);
        };
        choose(0, 0);
        QTRY_COMPARE(editor.bloc().state().contentUploadModel.costDtoList[0].costTypeId, QStringLiteral("ct-1"));
        add = editor.findChild<QPushButton*>(QStringLiteral("recipeCostAdd"));
        QTRY_VERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(editor.bloc().state().contentUploadModel.costDtoList.size(), 2);
        QTRY_VERIFY(editor.findChild<CustomInfoBar*>(QStringLiteral("recipeCostLine_1")));
        QVERIFY(!editor.findChild<CustomInfoBar*>(QStringLiteral("recipeCostLine_1"))
                     ->isAncestorOf(editor.findChild<QPushButton*>(QStringLiteral("recipeCostAdd"))));
        QVERIFY(editor.findChild<QPushButton*>(QStringLiteral("recipeCostDelete_1")));
        QVERIFY(!editor.findChild<QPushButton*>(QStringLiteral("recipeCostAdd"))->isEnabled());

        // Gaz is taken by the first line.
        choose(1, 0);
        // A refused choice queues nothing.
        QCoreApplication::processEvents();
        QVERIFY(editor.bloc().state().contentUploadModel.costDtoList[1].costTypeId.isEmpty());
        choose(1, 1);
        QTRY_COMPARE(editor.bloc().state().contentUploadModel.costDtoList[1].costTypeId, QStringLiteral("ct-2"));
        QTRY_VERIFY(editor.findChild<QPushButton*>(QStringLiteral("recipeCostAdd"))->isEnabled());
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("recipeCostAdd")), Qt::LeftButton);
        QTRY_VERIFY(editor.findChild<QComboBox*>(QStringLiteral("recipeCostType_2")));
        auto* third = editor.findChild<QComboBox*>(QStringLiteral("recipeCostType_2"));
        for (int type = 0; type < 2; ++type) {
            QCOMPARE(third->itemData(type, Qt::ForegroundRole).value<QColor>().alpha(), 77);
            choose(2, type);
        }
        // A refused choice queues nothing.
        QCoreApplication::processEvents();
        QVERIFY(editor.bloc().state().contentUploadModel.costDtoList[2].costTypeId.isEmpty());
        QCOMPARE(third->currentIndex(), -1);
    }

    // A language chosen while the recipe is edited renames the search, the figures, the cost
    // choice, the save button and the narrow cards at once; what was typed stays.
    void theEditorFollowsTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        EditContentPage& editor = openEditor();
        editor.bloc().add(ProductSelected{flour()});
        editor.resize(480, 700);
        QLineEdit* amount = nullptr;
        QTRY_VERIFY((amount = editor.findChild<QLineEdit*>(QStringLiteral("recipeCardAmount_0"))));
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("3"));
        QTRY_COMPARE(editor.bloc().state().contentUploadModel.contentProductDtoList[0].quantity, 3.0);
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("editContentSave"));
        QCOMPARE(save->text(), QStringLiteral("Saqlash"));

        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(save->text(), QString::fromUtf8("Сохранить"));
        QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("editContentSearch"))->placeholderText(),
                 QString::fromUtf8("Название товара или штрихкод"));
        QVERIFY(editor.findChild<QLabel*>(QStringLiteral("contentInfoRaw"))
                    ->text()
                    .startsWith(QString::fromUtf8("Чистое сырьё: ")));
        auto* eachOne = editor.findChild<QComboBox*>(QStringLiteral("editContentEachOne"));
        QCOMPARE(eachOne->itemText(0), tr.text(QStringLiteral("edit_content.price")));
        QCOMPARE(eachOne->itemText(1), tr.text(QStringLiteral("edit_content.each_one")));
        QTRY_COMPARE(editor.findChild<QLabel*>(QStringLiteral("recipeCardPrice_0"))->text(),
                     QString::fromUtf8("Цена: 3 000.00"));
        QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("recipeCardAmount_0"))->text(), QStringLiteral("3.00"));
        QCOMPARE(editor.bloc().state().contentUploadModel.contentProductDtoList[0].quantity, 3.0);
    }

    // The figures, the lines' prices and the costs' total are written in the chosen number
    // format, anew when it changes while the recipe is edited; in cards as in the table.
    void theSumsFollowTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("costs");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << false << "2 469.00"
                                   << "1 500.50 So'm";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << false << "2.469,00"
                                   << "1.500,50 So'm";
        QTest::newRow("comma dot, cards") << NumberFormatOption::commaDot2 << true << "2,469.00"
                                          << "1,500.50 So'm";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << false << "2 469"
                                     << "1 501 So'm";
    }
    void theSumsFollowTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(bool, narrow);
        QFETCH(QString, price);
        QFETCH(QString, costs);
        NumberFormatStore& formats = *m_fixture->formats;
        const auto restore = qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        EditContentPage& editor = openEditor();
        editor.resize(narrow ? 480 : 900, 700);
        ProductForTradeModel dear = flour();
        dear.buyPrice = 1234.5;
        editor.bloc().add(ProductSelected{dear});
        editor.bloc().add(ProductAmountChanged{0, 2});
        editor.bloc().add(CostTypeChanged{0, editor.bloc().state().costTypes[0]});
        editor.bloc().add(CostTypePriceChanged{0, 1500.5});
        const QString raw = m_fixture->shell.tr->text(QStringLiteral("content_info.raw_material_price")) + u' ';
        auto* figure = editor.findChild<QLabel*>(QStringLiteral("contentInfoRaw"));
        QTRY_COMPARE(figure->text(), raw + QStringLiteral("2 469.00"));

        runTask(formats.setOption(option));
        QCOMPARE(figure->text(), raw + price);
        const auto* costTotal = editor.findChild<QLabel*>(QStringLiteral("editContentCostTotal"));
        QVERIFY(costTotal);
        QCOMPARE(costTotal->text(), costs);
        if (narrow) {
            QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("recipeCardPrice_0"))->text(),
                     m_fixture->shell.tr->text(QStringLiteral("product_card.price"))
                         .replace(QStringLiteral("{price}"), price));
        } else {
            auto* lines = editor.findChild<QTableWidget*>(QStringLiteral("editContentLines"));
            QCOMPARE(qobject_cast<QLabel*>(lines->cellWidget(0, 4))->text(), price);
        }
    }

    // The pick dialog renames its title, captions, hints, headers and buttons at once.
    void thePickDialogFollowsTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        m_pick = new SelectContentDialog(m_fixture->services(), &m_fixture->window);
        m_pick->show();
        QTRY_VERIFY(m_pick->bloc().state().branch.has_value());
        const QString uzbekTitle = m_pick->title();
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(m_pick->title(), tr.text(QStringLiteral("edit_content.select_product")));
        QVERIFY(m_pick->title() != uzbekTitle);
        QStringList shown;
        for (const QLabel* label : m_pick->findChildren<QLabel*>())
            shown << label->text();
        for (const char* key :
             {"edit_content.select_product_label", "edit_content.branch", "edit_content.copy_from_content"})
            QVERIFY2(shown.contains(tr.text(QString::fromLatin1(key))), key);
        QCOMPARE(m_pick->findChild<QComboBox*>(QStringLiteral("selectContentRecipe"))->lineEdit()->placeholderText(),
                 tr.text(QStringLiteral("edit_content.content")));
        QCOMPARE(m_pick->findChild<QToolButton*>(QStringLiteral("selectContentRecipeHeader"))->text(),
                 tr.text(QStringLiteral("edit_content.select_content")));
        QCOMPARE(m_pick->findChild<QPushButton*>(QStringLiteral("selectContentSave"))->text(),
                 tr.text(QStringLiteral("edit_content.save")));
        QCOMPARE(m_pick->findChild<QPushButton*>(QStringLiteral("selectContentExit"))->text(),
                 tr.text(QStringLiteral("edit_content.exit")));
    }

private:
    EditContentPage& openEditor(bool waitForIt = true) {
        m_editor = new EditContentPage(m_fixture->services(), QStringLiteral("b-1"), std::nullopt, false, bread(),
                                       &m_fixture->window);
        m_editor->show();
        if (waitForIt)
            (void)QTest::qWaitFor([this] { return m_editor->bloc().state().status == EditContentStatus::success; }, 5000);
        return *m_editor;
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    QPointer<EditContentPage> m_editor;
    QPointer<SelectContentDialog> m_pick;
};

KAVSAR_TEST_MAIN(TestEditContentPage)
#include "test_edit_content_page.moc"
