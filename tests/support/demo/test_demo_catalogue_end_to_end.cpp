// The program against the demo server, driven through its real pages offscreen: the owner
// opens the products page, filters the list by a category, loads the next page, opens a
// product's card with its stock movements, and adds a category and a brand.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/catalogue/list/view/product_screen.h"
#include "features/catalogue/list/widgets/product_grid.h"
#include "features/catalogue/list/widgets/product_grid_model.h"
#include "features/catalogue/product_info/view/product_info_page.h"
#include "features/catalogue/reference/brands/brands_view.h"
#include "features/catalogue/reference/categories/edit_category_dialog.h"
#include "features/product_editor/view/product_dialogs.h"
#include "shell/root/app.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace kavsar;
using namespace kavsar::catalogue;
using kavsar::testing::shownTopLevel;

class TestDemoCatalogueEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerWorksThroughTheCatalogue() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.app().window()->resize(1400, 900);
        router().go(QStringLiteral("/products"));
        ProductScreen* screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = m_program.app().findChild<ProductScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(screen->tabKeys().size() == 5, 10000);

        // The grid's first page, then the next one.
        ProductGrid* grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = screen->findChild<ProductGrid*>()) && !grid->isLoading(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(grid->model().products().size(), qsizetype(20), 10000);
        QCOMPARE(grid->total(), qint64(300));
        QScrollBar* bar = grid->table().verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE_WITH_TIMEOUT(grid->model().products().size(), qsizetype(40), 10000);

        // Filtered by a category: the grid starts again with that category's products.
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("filterButton")), Qt::LeftButton);
        auto* categories = screen->findChild<QComboBox*>(QStringLiteral("categoryPicker"));
        QTRY_VERIFY_WITH_TIMEOUT(categories->count() > 1, 10000);
        const int choice = categories->findText(QStringLiteral("Choy"));
        QVERIFY(choice >= 0);
        categories->setCurrentIndex(choice);
        categories->activated(choice);
        QTRY_VERIFY_WITH_TIMEOUT(!grid->isLoading() && grid->total() == 12, 10000);
        const int categoryColumn = grid->model().columnOf(QStringLiteral("category"));
        for (int row = 0; row < grid->model().rowCount(); ++row)
            QCOMPARE(grid->model().index(row, categoryColumn).data().toString(), QStringLiteral("Choy"));

        // A product's card with its movements.
        const QString productId = grid->model().products().first().productId;
        const QModelIndex eye = grid->model().index(0, grid->model().columnOf(QStringLiteral("actions")));
        grid->table().clicked(eye);
        // The product's actions first, then its card.
        kavsar::product_editor::ProductActionDialog* actions = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((actions = shownTopLevel<kavsar::product_editor::ProductActionDialog>()), 10000);
        QPushButton* view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((view = actions->findChild<QPushButton*>(QStringLiteral("productActionView"))), 10000);
        view->click();
        ProductInfoPage* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = m_program.app().findChild<ProductInfoPage*>()), 10000);
        QCOMPARE(router().currentLocation(), QStringLiteral("/info-product?productId=") + productId);
        QLabel* name = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((name = card->findChild<QLabel*>(QStringLiteral("productInfoName"))) &&
                                     name->text().startsWith(QStringLiteral("Choy")),
                                 10000);
        card->setSection(1);
        QTRY_VERIFY_WITH_TIMEOUT(card->findChildren<QWidget*>(QStringLiteral("movementRow")).size() >= 2, 10000);
        QStringList badges;
        for (QLabel* badge : card->findChildren<QLabel*>(QStringLiteral("movementBadge")))
            badges.append(badge->text());
        QVERIFY(badges.contains(QStringLiteral("Reviziya: Reviziya")));
        QVERIFY(router().canPop());
        router().pop();

        // A new category from the categories tab.
        QTRY_VERIFY_WITH_TIMEOUT((screen = m_program.app().findChild<ProductScreen*>()), 10000);
        screen->selectTab(int(screen->tabKeys().indexOf(QStringLiteral("category"))));
        QPushButton* addCategory = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((addCategory = screen->findChild<QPushButton*>(QStringLiteral("categoriesAddButton"))),
                                 10000);
        QTest::mouseClick(addCategory, Qt::LeftButton);
        EditCategoryDialog* categoryDialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((categoryDialog = shownTopLevel<EditCategoryDialog>()), 10000);
        QTest::keyClicks(categoryDialog->findChild<QLineEdit*>(QStringLiteral("categoryNameField")),
                         QStringLiteral("Shirinliklar"));
        QTest::mouseClick(categoryDialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shownTopLevel<EditCategoryDialog>() == nullptr, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(hasLabel(screen, "categoryName", QStringLiteral("Shirinliklar")), 10000);

        // A new brand from the brands tab.
        screen->selectTab(int(screen->tabKeys().indexOf(QStringLiteral("brand"))));
        QPushButton* addBrand = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((addBrand = screen->findChild<QPushButton*>(QStringLiteral("brandsAddButton"))),
                                 10000);
        QTest::mouseClick(addBrand, Qt::LeftButton);
        EditBrandDialog* brandDialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((brandDialog = shownTopLevel<EditBrandDialog>()), 10000);
        QTest::keyClicks(brandDialog->findChild<QLineEdit*>(QStringLiteral("brandNameField")), QStringLiteral("Sharq"));
        QTest::mouseClick(brandDialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shownTopLevel<EditBrandDialog>() == nullptr, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(hasLabel(screen, "brandName", QStringLiteral("Sharq")), 10000);
    }

private:
    toolkit::router::Router& router() { return m_program.router(); }

    static bool hasLabel(QWidget* root, const char* name, const QString& ending) {
        for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->text().endsWith(ending))
                return true;
        }
        return false;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoCatalogueEndToEnd)
#include "test_demo_catalogue_end_to_end.moc"
