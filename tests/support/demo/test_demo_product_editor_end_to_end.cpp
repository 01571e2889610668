// The program against the demo server, driven through its real pages offscreen: the owner
// creates a product on the one-scroll page with a dollar sale price, opening stock in both
// branches and three online photos from the AI, gives it two variants from the product's
// actions, and finds it in the product list with the values typed; a product of the catalogue
// gets another brand and a wholesale price in dollars, both read back. The warehouse keeper adds
// a product in a tab of the workspace, which closes after the save and leaves the list
// reloaded.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/catalogue/list/view/product_screen.h"
#include "features/catalogue/list/widgets/product_grid.h"
#include "features/catalogue/list/widgets/product_grid_model.h"
#include "features/catalogue/reference/brands/brands_view.h"
#include "features/product_editor/view/product_dialogs.h"
#include "features/product_editor/view/product_pages.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace kavsar;
using namespace kavsar::catalogue;
using kavsar::testing::shownTopLevel;

namespace {

QWidget* shownTopLevelNamed(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void typeInto(QWidget* root, const QString& name, const QString& text) {
    auto* edit = root->findChild<QLineEdit*>(name);
    QVERIFY2(edit, qPrintable(name));
    QTest::keyClicks(edit, text);
}

}  // namespace

class TestDemoProductEditorEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        // The shop's online settings ask for a delivery time per product.
        m_program.server().presetOnlineMarketSettings("{\"deliveryTimeType\":\"PRODUCT_BASED\",\"currency\":\"UZS\"}");
    }

    void ownerCreatesAProductWithVariants() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.app().window()->resize(1400, 900);
        router().go(QStringLiteral("/products"));
        ProductScreen* screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = m_program.app().findChild<ProductScreen*>()), 10000);
        QPushButton* addMenu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((addMenu = screen->findChild<QPushButton*>(QStringLiteral("productAddMenu"))), 10000);
        QAction* online = nullptr;
        for (QAction* action : addMenu->menu()->actions()) {
            if (action->text() == QStringLiteral("Onlayn qo‘shish"))
                online = action;
        }
        QVERIFY(online);
        online->trigger();

        // The one-scroll page: name, code, both branches with their stock, prices.
        kavsar::product_editor::HybridAddProductPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::product_editor::HybridAddProductPage*>()),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->bloc().state().status == kavsar::product_editor::EditProductStatus::success &&
                                     page->findChild<QLineEdit*>(QStringLiteral("productNameField")),
                                 10000);
        const QList<BranchModel> branches = m_program.server().catalogue().branches;
        QVERIFY(branches.size() >= 2);
        typeInto(page, QStringLiteral("productNameField"), QStringLiteral("Yashil choy 250 g"));
        typeInto(page, QStringLiteral("productBarcodeField"), QStringLiteral("4780999000011"));
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("productBranchesField")), Qt::LeftButton);
        QListWidget* branchList = nullptr;
        QTRY_VERIFY((branchList = page->findChild<QListWidget*>(QStringLiteral("productBranches"))) &&
                    branchList->count() >= 2);
        branchList->item(1)->setCheckState(Qt::Checked);
        QTRY_COMPARE_WITH_TIMEOUT(page->bloc().state().selectedBranches.size(), qsizetype(2), 5000);
        QLineEdit* firstStock = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (firstStock = page->findChild<QLineEdit*>(QStringLiteral("branchStock_") + branches[0].id)), 5000);
        QTest::keyClicks(firstStock, QStringLiteral("5"));
        typeInto(page, QStringLiteral("branchStock_") + branches[1].id, QStringLiteral("3,5"));
        QWidget* buy = page->findChild<QWidget*>(QStringLiteral("buyPriceField"));
        QWidget* sale = page->findChild<QWidget*>(QStringLiteral("salePriceField"));
        QWidget* wholesale = page->findChild<QWidget*>(QStringLiteral("wholesalePriceField"));
        QVERIFY(buy && sale && wholesale);
        typeInto(buy, QStringLiteral("smartPriceInput"), QStringLiteral("8000"));
        sale->findChild<QCheckBox*>(QStringLiteral("smartPriceDollar"))->click();
        QTRY_VERIFY(page->bloc().state().uploadProductModel.saleDollar);
        typeInto(sale, QStringLiteral("smartPriceInput"), QStringLiteral("1.5"));
        typeInto(wholesale, QStringLiteral("smartPriceInput"), QStringLiteral("15000"));
        // Online: the shop's market category with its sub-category, and a delivery time of its
        // own in days, as the shop's web settings ask.
        QComboBox* webCategory = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((webCategory = page->findChild<QComboBox*>(QStringLiteral("webCategoryBox"))) &&
                                     webCategory->count() == 2,
                                 10000);
        webCategory->activated(webCategory->findText(QStringLiteral("Ichimliklar")));
        auto* webSubCategory = page->findChild<QComboBox*>(QStringLiteral("webSubCategoryBox"));
        QTRY_COMPARE(webSubCategory->count(), 2);
        webSubCategory->activated(0);
        QLineEdit* delivery = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((delivery = page->findChild<QLineEdit*>(QStringLiteral("deliveryTimeNumber"))) &&
                                     delivery->isVisible(),
                                 10000);
        delivery->selectAll();
        QTest::keyClicks(delivery, QStringLiteral("2"));
        // The AI fills the three photo places and suggests a web text; the first photo becomes
        // the product's main photo.
        auto* generate = page->findChild<QPushButton*>(QStringLiteral("onlinePhotoGenerate"));
        QVERIFY(generate);
        generate->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->bloc().state().uploadProductModel.onlinePhotoIds.size(), qsizetype(3), 10000);
        const QStringList photos = page->bloc().state().uploadProductModel.onlinePhotoIds;
        QTRY_COMPARE(page->findChildren<QToolButton*>(QStringLiteral("onlinePhotoRemove")).size(), qsizetype(3));
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("onlinePhotoAdd")));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("productSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/products"), 10000);
        const ProductEdit* stored = m_program.server().editedProduct(QStringLiteral("p-new-1"));
        QVERIFY(stored);
        const double rate = m_program.server().catalogue().dollarRate;
        QCOMPARE(stored->product.salePrice, std::round(1.5 * rate * 100) / 100);
        QVERIFY(stored->product.saleDollar);
        QCOMPARE(stored->product.stockAmount, 8.5);
        QCOMPARE(stored->product.branch.size(), qsizetype(2));
        QVERIFY(stored->product.isGlobal);
        QCOMPARE(stored->product.webCategoryId, std::optional<QString>(QStringLiteral("wc-1")));
        QCOMPARE(stored->product.subWebCategoryId, std::optional<QString>(QStringLiteral("wsc-1")));
        QCOMPARE(stored->product.onlineDeliveryTimeMinutes, qint64(2880));
        QCOMPARE(stored->product.onlinePhotos.size(), qsizetype(3));
        QCOMPARE(stored->product.onlinePhotos.first().id, photos.first());
        QVERIFY(stored->product.photo && stored->product.photo->id == photos.first());
        QVERIFY(stored->product.longDescription.startsWith(QStringLiteral("Yashil choy 250 g")));

        // Found in the list by its name, with what was typed.
        QTRY_VERIFY_WITH_TIMEOUT((screen = m_program.app().findChild<ProductScreen*>()), 10000);
        auto* search = screen->findChild<QLineEdit*>(QStringLiteral("productSearch"));
        QVERIFY(search);
        QTest::keyClicks(search, QStringLiteral("Yashil choy"));
        ProductGrid* grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = screen->findChild<ProductGrid*>()) && !grid->isLoading() &&
                                     grid->model().products().size() == 1,
                                 15000);
        const ProductModel listed = grid->model().products().first();
        QCOMPARE(listed.productName, QStringLiteral("Yashil choy 250 g"));
        QCOMPARE(listed.barcode, QStringLiteral("4780999000011"));
        QCOMPARE(listed.salePrice, stored->product.salePrice);
        QCOMPARE(listed.buyPrice, 8000.0);
        QCOMPARE(listed.amount, 8.5);

        // Two variants through the product's actions.
        grid->table().clicked(grid->model().index(0, grid->model().columnOf(QStringLiteral("actions"))));
        kavsar::product_editor::ProductActionDialog* actions = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((actions = shownTopLevel<kavsar::product_editor::ProductActionDialog>()), 10000);
        QPushButton* variantsRow = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (variantsRow = actions->findChild<QPushButton*>(QStringLiteral("productActionVariants"))), 10000);
        variantsRow->click();
        kavsar::product_editor::ProductTypeDialog* variants = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((variants = shownTopLevel<kavsar::product_editor::ProductTypeDialog>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(variants->bloc().state().status == kavsar::product_editor::EditProductStatus::success,
                                 10000);
        variants->findChild<QPushButton*>(QStringLiteral("variantMainType"))->click();
        QWidget* types = nullptr;
        QTRY_VERIFY((types = shownTopLevelNamed(QStringLiteral("variantTypeDialog"))));
        QPushButton* size = nullptr;
        for (QPushButton* tile : types->findChildren<QPushButton*>()) {
            if (tile->text() == u"Hajm")
                size = tile;
        }
        QVERIFY(size);
        size->click();
        // The dialog keeps to the standard width on this screen, so the values are chosen in
        // the value dialog of the compact pane.
        QPushButton* choose = nullptr;
        QTRY_VERIFY((choose = variants->findChild<QPushButton*>(QStringLiteral("variantMainChoose"))) &&
                    choose->isVisible());
        choose->click();
        QWidget* valueDialog = nullptr;
        QTRY_VERIFY((valueDialog = shownTopLevelNamed(QStringLiteral("variantValueDialog"))));
        auto* values = valueDialog->findChild<QListWidget*>(QStringLiteral("variantValueList"));
        QTRY_COMPARE(values->count(), 2);
        valueDialog->findChild<QCheckBox*>(QStringLiteral("variantValueAll"))->click();
        valueDialog->findChild<QPushButton*>(QStringLiteral("variantValueDone"))->click();
        QTRY_VERIFY(variants->findChild<QPushButton*>(QStringLiteral("variantGenerate"))->isEnabled());
        variants->findChild<QPushButton*>(QStringLiteral("variantGenerate"))->click();
        QTRY_COMPARE(variants->bloc().state().uploadProductModel.productTypePricePostDtoList.size(), qsizetype(2));
        QLineEdit* firstSale = nullptr;
        QTRY_VERIFY((firstSale = variants->findChild<QLineEdit*>(QStringLiteral("variantSale_0"))));
        QTest::keyClicks(firstSale, QStringLiteral("26000"));
        typeInto(variants, QStringLiteral("variantBarcode_0"), QStringLiteral("4780999000028"));
        variants->findChild<QPushButton*>(QStringLiteral("variantApply"))->click();
        variants->findChild<QPushButton*>(QStringLiteral("variantSave"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(shownTopLevel<kavsar::product_editor::ProductTypeDialog>() == nullptr, 10000);
        stored = m_program.server().editedProduct(QStringLiteral("p-new-1"));
        QCOMPARE(stored->product.type, QStringLiteral("MANY"));
        QCOMPARE(stored->productTypePriceGetDtoList.size(), qsizetype(2));
        QCOMPARE(stored->productTypePriceGetDtoList[1].salePrice, 26000.0);
        QCOMPARE(stored->productTypePriceGetDtoList[1].barcode, QStringLiteral("4780999000028-1"));
        // The edit kept the stock of each branch.
        QCOMPARE(stored->product.stockAmount, 8.5);
    }

    // A product of the catalogue gets another brand and a wholesale price in dollars: the list
    // shows the new brand, and the form opens again with the price in dollars.
    void ownerChangesABrandAndAWholesalePriceInDollars() {
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const ProductForTradeModel product = shop.products.value(shop.branches.first().id).first();
        router().go(QStringLiteral("/products"));
        ProductScreen* screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = m_program.app().findChild<ProductScreen*>()), 10000);
        auto* search = screen->findChild<QLineEdit*>(QStringLiteral("productSearch"));
        search->clear();
        QTest::keyClicks(search, product.barcode);
        ProductGrid* grid = nullptr;
        const auto listedAlone = [&] {
            grid = screen->findChild<ProductGrid*>();
            return grid && !grid->isLoading() && grid->model().products().size() == 1 &&
                   grid->model().products().first().productId == product.productId;
        };
        QTRY_VERIFY_WITH_TIMEOUT(listedAlone(), 15000);
        const ProductModel chosen = grid->model().products().first();
        QVERIFY(!chosen.brandName.isEmpty());
        kavsar::product_editor::EditProductPage* page = openEditPage(*grid, 0);
        QVERIFY(page);
        auto* brand = page->findChild<QComboBox*>(QStringLiteral("productBrand"));
        QVERIFY(brand);
        QCOMPARE(brand->currentText(), chosen.brandName);
        // A brand of its own, added from the form.
        const QString newBrand = QStringLiteral("Sharq choyi");
        const int brandsBefore = brand->count();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("addReference_1")), Qt::LeftButton);
        EditBrandDialog* brandDialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((brandDialog = shownTopLevel<EditBrandDialog>()), 10000);
        QTest::keyClicks(brandDialog->findChild<QLineEdit*>(QStringLiteral("brandNameField")), newBrand);
        QTest::mouseClick(brandDialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shownTopLevel<EditBrandDialog>() == nullptr, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(brand->count(), brandsBefore + 1, 10000);
        QCOMPARE(brand->currentText(), chosen.brandName);
        brand->activated(brand->findText(newBrand));
        auto* wholesale = page->findChild<QWidget*>(QStringLiteral("wholesalePriceField"));
        wholesale->findChild<QCheckBox*>(QStringLiteral("smartPriceDollar"))->click();
        QTRY_VERIFY(page->bloc().state().uploadProductModel.grossDollar);
        auto* typed = wholesale->findChild<QLineEdit*>(QStringLiteral("smartPriceInput"));
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("2"));
        auto* save = page->findChild<QPushButton*>(QStringLiteral("productSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/products"), 10000);

        const double rate = m_program.server().catalogue().dollarRate;
        const ProductEdit* stored = m_program.server().editedProduct(chosen.productId);
        QVERIFY(stored);
        QVERIFY(stored->product.grossDollar);
        QCOMPARE(stored->product.grossPrice, std::round(2 * rate * 100) / 100);
        const auto listedBrand = [this, &chosen]() {
            auto* shown = m_program.app().findChild<ProductScreen*>();
            auto* rows = shown ? shown->findChild<ProductGrid*>() : nullptr;
            if (!rows || rows->isLoading())
                return QString();
            for (const ProductModel& listed : rows->model().products()) {
                if (listed.productId == chosen.productId)
                    return listed.brandName;
            }
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(listedBrand(), newBrand, 15000);

        screen = m_program.app().findChild<ProductScreen*>();
        QTRY_VERIFY_WITH_TIMEOUT(listedAlone(), 15000);
        page = openEditPage(*grid, 0);
        QVERIFY(page);
        wholesale = page->findChild<QWidget*>(QStringLiteral("wholesalePriceField"));
        QVERIFY(wholesale->findChild<QCheckBox*>(QStringLiteral("smartPriceDollar"))->isChecked());
        QCOMPARE(wholesale->findChild<QLineEdit*>(QStringLiteral("smartPriceInput"))->text(), QStringLiteral("2.00"));
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("productBrand"))->currentText(), newBrand);
        page->findChild<QPushButton*>(QStringLiteral("productFormBack"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/products"), 10000);
    }

    void warehouseKeeperAddsAProductInATab() {
        signOut();
        QVERIFY(m_program.signIn(QStringLiteral("warehouse"), QStringLiteral("warehouse123")));
        kavsar::purchases::RoravuzuDashboardScreen* workspace = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((workspace = m_program.app().findChild<kavsar::purchases::RoravuzuDashboardScreen*>()),
                                 10000);
        m_program.app().window()->resize(1400, 900);
        QTest::mouseClick(workspace->findChild<QWidget*>(QStringLiteral("warehouseCard1")), Qt::LeftButton);
        ProductGrid* grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = workspace->findChild<ProductGrid*>()) && !grid->isLoading() &&
                                     grid->total() > 0,
                                 10000);
        const qint64 before = grid->total();
        QPushButton* add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((add = workspace->findChild<QPushButton*>(QStringLiteral("addProductButton"))) &&
                                     add->isVisible(),
                                 10000);
        const int tabsBefore = workspace->tabCount();
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE(workspace->tabCount(), tabsBefore + 1);
        QCOMPARE(workspace->tabTitle(tabsBefore), m_program.app().tr().text(QStringLiteral("add_product")));
        kavsar::product_editor::AddProductPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = workspace->findChild<kavsar::product_editor::AddProductPage*>()) &&
                                     page->findChild<QLineEdit*>(QStringLiteral("productNameField")),
                                 10000);
        typeInto(page, QStringLiteral("productNameField"), QStringLiteral("Olma sharbati 1 l"));
        typeInto(page, QStringLiteral("productBarcodeField"), QStringLiteral("4780999000035"));
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("productBranchesField")), Qt::LeftButton);
        QListWidget* branchList = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (branchList = page->findChild<QListWidget*>(QStringLiteral("productBranches"))) && branchList->count() > 0,
            10000);
        branchList->item(0)->setCheckState(Qt::Checked);
        QTRY_VERIFY_WITH_TIMEOUT(!page->bloc().state().selectedBranches.isEmpty(), 5000);
        for (const char* field : {"buyPriceField", "salePriceField", "wholesalePriceField"}) {
            QWidget* price = page->findChild<QWidget*>(QString::fromLatin1(field));
            QVERIFY2(price, field);
            typeInto(price, QStringLiteral("smartPriceInput"), QStringLiteral("9000"));
        }
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("productSave")), Qt::LeftButton);

        // The tab closes by itself and the list shows the new product.
        QTRY_COMPARE_WITH_TIMEOUT(workspace->tabCount(), tabsBefore, 10000);
        QTRY_VERIFY_WITH_TIMEOUT((grid = workspace->findChild<ProductGrid*>()) && !grid->isLoading() &&
                                     grid->total() == before + 1,
                                 10000);
    }

private:
    // The edit page of a row of the list, through the product's actions, once it has loaded.
    kavsar::product_editor::EditProductPage* openEditPage(ProductGrid& grid, int row) {
        grid.table().clicked(grid.model().index(row, grid.model().columnOf(QStringLiteral("actions"))));
        kavsar::product_editor::ProductActionDialog* actions = nullptr;
        QPushButton* edit = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    actions = shownTopLevel<kavsar::product_editor::ProductActionDialog>();
                    edit = actions ? actions->findChild<QPushButton*>(QStringLiteral("productActionEdit")) : nullptr;
                    return edit != nullptr;
                },
                10000))
            return nullptr;
        edit->click();
        kavsar::product_editor::EditProductPage* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                page = m_program.app().findChild<kavsar::product_editor::EditProductPage*>();
                return page && page->bloc().state().status == kavsar::product_editor::EditProductStatus::success &&
                       page->findChild<QComboBox*>(QStringLiteral("productBrand"));
            },
            10000);
        return shown ? page : nullptr;
    }
    void signOut() {
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
    }
    toolkit::router::Router& router() { return m_program.router(); }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoProductEditorEndToEnd)
#include "test_demo_product_editor_end_to_end.moc"
