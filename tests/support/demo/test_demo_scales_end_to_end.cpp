// The program against the demo server and its label scale, through the real pages
// offscreen: the owner signs in, adds a scale on the scales page, sends the shop's weighed
// products to it from the scale's products page, and sets up the receipt printer.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/printer/printer_settings.h"
#include "features/settings/receipt/view/chek_sozlash_page.h"
#include "features/settings/receipt/view/printer_settings_dialog.h"
#include "features/settings/scales/view/scale_dialogs.h"
#include "features/settings/scales/view/scale_management_page.h"
#include "features/settings/scales/view/scale_products_page.h"
#include "features/settings/scales/widgets/notice_bar.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::settings;

class TestDemoScalesEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsAScaleSendsTheWeighedProductsAndSetsThePrinter() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.router().currentLocation() == u"/a", 10000);
        demo::DemoServer& server = m_program.server();
        const quint16 scalePort = server.fakeScale().port();

        // The scales page: a new scale at the demo's scale.
        m_program.router().go(QStringLiteral("/scale-settings"));
        ScaleManagementPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<ScaleManagementPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), 10000);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("newScaleButton")), Qt::LeftButton);
        ScaleFormDialog* form = nullptr;
        QTRY_VERIFY((form = page->findChild<ScaleFormDialog*>()));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("scaleNameField")),
                         QStringLiteral("Go'sht bo'limi"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("scaleIpField")), QStringLiteral("127.0.0.1"));
        auto* port = form->findChild<QLineEdit*>(QStringLiteral("scalePortField"));
        port->clear();
        QTest::keyClicks(port, QString::number(scalePort));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("scaleSaveButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(server.scales().size(), qsizetype(2), 10000);
        const QString scaleId = server.scales().last().id.value_or(QString());
        QTRY_COMPARE_WITH_TIMEOUT(page->scales().size(), qsizetype(2), 10000);
        // The live status follows the identify of the session manager.
        QTRY_VERIFY_WITH_TIMEOUT(statusOf(page, scaleId) == u"Ulangan", 10000);

        // Its products page: every weighed product of the branch goes into a PLU slot.
        QWidget* card = page->findChild<QWidget*>(QStringLiteral("scaleCard_") + scaleId);
        QVERIFY(card);
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("scaleProductsButton")), Qt::LeftButton);
        ScaleProductsPage* products = page->openProductsPage();
        QVERIFY(products);
        QTRY_VERIFY_WITH_TIMEOUT(products->isConnected(), 10000);
        const demo::DemoCatalogue& shop = server.catalogue();
        QList<ProductForTradeModel> weighed;
        for (const ProductForTradeModel& product : shop.products.value(shop.branches.first().id)) {
            if (product.measurementName == u"kg" && weighed.size() < 3)
                weighed << product;
        }
        QVERIFY(weighed.size() == 3);
        int plu = 0;
        for (const ProductForTradeModel& product : weighed) {
            ++plu;
            QTest::mouseClick(products->findChild<QPushButton*>(QStringLiteral("scaleAddProductButton")),
                              Qt::LeftButton);
            AddScaleProductDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = products->findChild<AddScaleProductDialog*>()));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("scaleProductSearch")), product.barcode);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->results().isEmpty(), 10000);
            dialog->selectRow(int(dialog->results().indexOf(product)));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("scalePluField")), QString::number(plu));
            QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(products->notice()->text(),
                                      product.name + QStringLiteral(" taroziga qo‘shildi va serverda saqlandi."),
                                      10000);
            const std::optional<testing::FakeScaleSlot> slot = server.fakeScale().slot(plu);
            QVERIFY(slot);
            QCOMPARE(slot->itemCode, product.barcode.toUInt());
            QCOMPARE(slot->price, quint32(product.salePrice));
        }
        QTRY_COMPARE_WITH_TIMEOUT(products->records().size(), qsizetype(3), 10000);
        QCOMPARE(server.scaleProducts().size(), qsizetype(3));
        QTest::mouseClick(products->findChild<QAbstractButton*>(QStringLiteral("scaleProductsBack")), Qt::LeftButton);
        // Back on the scales page the counts are fresh.
        QTRY_VERIFY_WITH_TIMEOUT(page->scales().size() == 2 && page->scales().last().productCount == 3, 10000);

        // The receipt printer: a network printer in the printer settings of this computer.
        m_program.router().go(QStringLiteral("/settings"));
        // The hub's second card opens the integrations, whose first tile is the receipt settings.
        QWidget* integrations = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (integrations = m_program.app().findChild<QWidget*>(QStringLiteral("settingsHubCard_2"))) &&
                integrations->isVisible(),
            10000);
        QTest::mouseClick(integrations, Qt::LeftButton);
        QWidget* entry = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((entry = m_program.app().findChild<QWidget*>(QStringLiteral("chekSozlamalariButton"))),
                                 10000);
        // Pressed once it stands laid out on the integrations page.
        QTRY_VERIFY_WITH_TIMEOUT(entry->isVisible() && !entry->rect().isEmpty(), 10000);
        QTest::mouseClick(entry, Qt::LeftButton);
        ChekSozlashPage* receipt = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((receipt = m_program.app().findChild<ChekSozlashPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!receipt->isLoading(), 10000);
        QTest::mouseClick(receipt->findChild<QPushButton*>(QStringLiteral("receiptPrinterSettings")), Qt::LeftButton);
        PrinterSettingsDialog* printer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((printer = receipt->findChild<PrinterSettingsDialog*>()), 10000);
        QTest::mouseClick(printer->findChild<QRadioButton*>(QStringLiteral("connectionNetwork")), Qt::LeftButton);
        auto* address = printer->findChild<QLineEdit*>(QStringLiteral("printerIpField"));
        address->clear();
        QTest::keyClicks(address, QStringLiteral("127.0.0.1"));
        QTest::mouseClick(printer->findChild<QPushButton*>(QStringLiteral("printerSaveButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(receipt->notice()->text(), QStringLiteral("Printer sozlamalari saqlandi!"), 10000);
        const kavsar::PrinterSettings saved =
            testing::runTask(kavsar::loadPrinterSettings(m_program.app().persistentStorage()));
        QCOMPARE(saved.connectionType, kavsar::ConnectionType::network);
        QCOMPARE(saved.printerIp, std::optional<QString>(QStringLiteral("127.0.0.1")));
        QCOMPARE(saved.printerPort, std::optional<int>(9100));
    }

private:
    static QString statusOf(ScaleManagementPage* page, const QString& id) {
        QWidget* card = page->findChild<QWidget*>(QStringLiteral("scaleCard_") + id);
        QLabel* status = card ? card->findChild<QLabel*>(QStringLiteral("scaleStatus")) : nullptr;
        return status ? status->text() : QString();
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoScalesEndToEnd)
#include "test_demo_scales_end_to_end.moc"
