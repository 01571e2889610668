// The program against the demo server, driven through its real pages offscreen: the owner
// searches a purchase's goods for something the shop does not have, makes the product in the
// form under the search, and finds it on the purchase's first line and on the branch's shelf.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/assistant/dialogs/add_product_dialog.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "features/product_editor/widgets/smart_price_field.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/edit_purchase_page.h"
#include "features/purchases/list/view/fetch_purchases_page.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;

class TestDemoInlineProductEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerMakesAMissingProductInThePurchase() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/fetchPurchasesPage"));
        FetchPurchasesPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = m_program.app().findChild<FetchPurchasesPage*>()), 10000);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("purchasesAdd")), Qt::LeftButton);
        EditPurchasePage* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = m_program.app().findChild<EditPurchasePage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().branch, 10000);
        const QString branchId = editor->bloc().state().branch->id;

        const QString name = QStringLiteral("Anor sharbati 1 l");
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("purchaseProductSearch"));
        // The field takes keys once the form is loaded (it is shown then) and has its branch.
        QTRY_VERIFY_WITH_TIMEOUT(search->isVisible() && search->isEnabled(), 10000);
        search->setFocus();
        QTest::keyClicks(search, name);
        kavsar::assistant::InlineProductCreation* creation = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (creation = editor->findChild<kavsar::assistant::InlineProductCreation*>()) && creation->isVisible(),
            10000);
        QLineEdit* barcode = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (barcode = creation->findChild<QLineEdit*>(QStringLiteral("productBarcodeField"))) && barcode->isVisible(),
            10000);
        QCOMPARE(creation->findChild<QLineEdit*>(QStringLiteral("productNameField"))->text(), name);
        QTest::keyClicks(barcode, QStringLiteral("4780990012"));
        const QList<std::pair<const char*, const char*>> prices{
            {"buyPriceField", "14000"}, {"salePriceField", "18000"}, {"wholesalePriceField", "16000"}};
        for (const auto& [field, amount] : prices)
            QTest::keyClicks(
                creation->findChild<kavsar::product_editor::SmartPriceField*>(QString::fromLatin1(field))->input(),
                QString::fromLatin1(amount));
        QTRY_VERIFY(creation->bloc().state().isValid());
        QTest::mouseClick(creation->findChild<QPushButton*>(QStringLiteral("productCreationSave")), Qt::LeftButton);

        // The new product is found by the searched text and goes on the first line.
        QTRY_COMPARE_WITH_TIMEOUT(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.size(), 1, 10000);
        const PurchaseProductsDto line = editor->bloc().state().purchaseUploadModel.purchaseProductsDto.first();
        QCOMPARE(line.productName, name);
        QCOMPARE(line.buyPrice, 14000.0);
        QTRY_VERIFY(!editor->findChild<kavsar::assistant::InlineProductCreation*>());
        bool shelved = false;
        for (const ProductForTradeModel& product : m_program.server().catalogue().products.value(branchId))
            shelved = shelved || (product.name == name && product.barcode == u"4780990012" && product.salePrice == 18000);
        QVERIFY(shelved);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoInlineProductEndToEnd)
#include "test_demo_inline_product_end_to_end.moc"
