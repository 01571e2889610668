// The program against the demo server, driven through its real pages offscreen: the owner
// puts a product on a new purchase, prints its labels from the line to the demo shop's
// printer, and on a narrow window sets the line's expiry date in its card.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/storage/persistent_storage.h"
#include "features/labels/barcode_settings.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/edit_purchase_page.h"
#include "features/purchases/editor/view/purchase_form_controls.h"
#include "features/purchases/editor/view/purchase_line_table.h"
#include "features/purchases/list/view/fetch_purchases_page.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::purchases;

class TestDemoPurchaseLinesEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerPrintsALinesLabelsAndDatesItInItsCard() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        const PersistentStorage& storage = m_program.app().persistentStorage();
        kavsar::labels::BarcodeSettings settings;
        settings.printerKind = kavsar::labels::PrinterKind::labelTspl;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_program.server().printerPort();
        testing::runTask(kavsar::labels::saveBarcodeSettings(storage, settings));
        const boost::json::object design = toolkit::json::parse(std::string_view(
            R"({"labelWidthMm":58.0,"labelHeightMm":40.0,"widgets":[{"id":"n","type":"text_product_name",)"
            R"("x":10.0,"y":10.0,"width":300.0,"height":40.0,"properties":{"fontSize":16.0}}]})")).as_object();
        testing::runTask(kavsar::labels::LabelTemplateManager(storage).saveTemplate(QStringLiteral("58x40"), design));

        m_program.router().go(QStringLiteral("/fetchPurchasesPage"));
        FetchPurchasesPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = m_program.app().findChild<FetchPurchasesPage*>()), 10000);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("purchasesAdd")), Qt::LeftButton);
        EditPurchasePage* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = m_program.app().findChild<EditPurchasePage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().branch.has_value(), 10000);
        editor->window()->resize(1400, 900);

        const ProductForTradeModel product =
            m_program.server().catalogue().products.value(editor->bloc().state().branch->id).first();
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("purchaseProductSearch"));
        auto* results = editor->findChild<QListWidget*>(QStringLiteral("purchaseProductResults"));
        // The field takes keys once the form is loaded (it is shown then) and has its branch.
        QTRY_VERIFY_WITH_TIMEOUT(search->isVisible() && search->isEnabled(), 10000);
        search->setFocus();
        QTest::keyClicks(search, product.name);
        QTRY_VERIFY_WITH_TIMEOUT(results->count() > 0 && results->item(0)->text().startsWith(product.name), 10000);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
        QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.size(), 1);

        // Three of it, and three labels from its row.
        auto* table = editor->findChild<QTableWidget*>(QStringLiteral("purchaseLines"));
        QTRY_VERIFY(table->isVisible() && table->cellWidget(0, 1));
        auto* quantity = table->cellWidget(0, 1)->findChild<QLineEdit*>(QStringLiteral("lineQuantity"));
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("3"));
        QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.first().purchasedQuantity, 3.0);
        const int printed = m_program.server().printer().closedCount();
        table->cellWidget(0, 7)->findChild<QPushButton*>(QStringLiteral("linePrintLabels"))->click();
        QDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = editor->window()->findChild<QDialog*>(
                                      QStringLiteral("purchaseLabelPrintDialog"))),
                                 10000);
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("purchaseLabelTemplate"))->currentText(),
                 QStringLiteral("58x40"));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("purchaseLabelCopies"))->text(), QStringLiteral("3"));
        dialog->findChild<QPushButton*>(QStringLiteral("purchaseLabelPrint"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().printer().closedCount(), printed + 1, 10000);
        const QByteArray job = m_program.server().printer().connections().last().bytes;
        QCOMPARE(job.count("CLS\r\n"), 3);
        QVERIFY(job.contains(QByteArray("\"") + product.name.toUtf8() + '"'));

        // On a narrow window the line is a card; its expiry date is set there.
        editor->window()->resize(800, 900);
        QFrame* card = nullptr;
        QTRY_VERIFY((card = editor->findChild<QFrame*>(QStringLiteral("purchaseLineCard"))) && card->isVisible());
        QVERIFY(!table->isVisible());
        card->findChild<QToolButton*>(QStringLiteral("lineCardInfo"))->click();
        ProductExpirationPill* pill = nullptr;
        QTRY_VERIFY((pill = editor->findChild<ProductExpirationPill*>()));
        QCOMPARE(editor->findChild<QFrame*>(QStringLiteral("purchaseLineCard"))
                     ->findChild<QLineEdit*>(QStringLiteral("lineQuantity"))
                     ->text(),
                 QStringLiteral("3"));
        QTest::mouseClick(pill, Qt::LeftButton);
        QDialog* calendar = nullptr;
        QTRY_VERIFY((calendar = editor->window()->findChild<QDialog*>(QStringLiteral("purchaseExpiryDialog"))));
        const QDate day = QDate::currentDate().addMonths(6);
        calendar->findChild<QCalendarWidget*>()->setSelectedDate(day);
        calendar->accept();
        QTRY_VERIFY(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.first().expirationDate);
        QCOMPARE(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.first().expirationDate->date(), day);
        QTRY_COMPARE(editor->findChild<ProductExpirationPill*>()->valueText(), day.toString(Qt::ISODate));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoPurchaseLinesEndToEnd)
#include "test_demo_purchase_lines_end_to_end.moc"
