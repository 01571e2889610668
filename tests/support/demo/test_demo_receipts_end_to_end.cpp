// The program against the demo server through its real pages: the owner sells at the
// counter and the sale's receipt arrives at the demo shop's network printer on 127.0.0.1.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/printer/code_pages.h"
#include "core/printer/printer_settings.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;

class TestDemoReceiptsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void saleAtTheCounterPrintsItsReceipt() {
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_program.server().printerPort();
        settings.printLogo = false;
        testing::runTask(kavsar::savePrinterSettings(m_program.app().persistentStorage(), settings));
        QTemporaryDir dir;
        const QString printed = dir.filePath(QStringLiteral("printer.bin"));
        m_program.server().savePrintedJobsTo(printed);

        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/trade-window"));
        QLineEdit* search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = m_program.app().findChild<QLineEdit*>(QStringLiteral("productSearchField"))),
                                 10000);
        const auto cash = [this] {
            return m_program.app().findChild<QPushButton*>(QStringLiteral("quickPay_pm-cash"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(cash(), 10000);

        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const BranchModel& branch = shop.branches.first();
        const QList<ProductForTradeModel>& shelf = shop.products.value(branch.id);
        const auto piece = std::find_if(shelf.begin(), shelf.end(),
                                        [](const ProductForTradeModel& p) { return p.measurementName == u"dona"; });
        QVERIFY(piece != shelf.end());
        search->setFocus();
        QTest::keyClicks(search, piece->barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(cash() && cash()->isEnabled(), 10000);
        QTest::mouseClick(cash(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), qsizetype(1), 10000);
        const QString invoice = m_program.server().trades().first().trade.invoice.value_or(QString());

        // The code page switch, then the receipt: the shop's header, the sale's number and
        // product, the footer, the QR of the shop's link, the cut and the drawer pulse.
        QTRY_VERIFY_WITH_TIMEOUT(m_program.server().printer().closedCount() >= 2, 15000);
        const QList<QByteArray> jobs = m_program.server().printer().bytesByConnection();
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(jobs[0], QByteArray::fromHex("1c2e1b7411"));
        const QByteArray& body = jobs[1];
        QVERIFY(
            body.contains(kavsar::encodeReceiptCp866(QStringLiteral("*** ") + branch.name + QStringLiteral(" ***"))));
        QVERIFY(body.contains(invoice.toLatin1() + '\n'));
        QVERIFY(body.contains(kavsar::encodeReceiptCp866(piece->name.section(u' ', 0, 0))));
        QVERIFY(body.contains("Yana keling"));
        // The sale was paid with the cash button: its payment line names the method.
        QVERIFY(body.contains("\nNaqd "));
        QVERIFY(body.contains("https://example.com/kavsar-demo"));
        QVERIFY(body.endsWith(QByteArray::fromHex("1d5642001b700019fa")));
        // What scripts/run keeps of the demo printer's jobs.
        QFile file(printed);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), jobs[0] + jobs[1]);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoReceiptsEndToEnd)
#include "test_demo_receipts_end_to_end.moc"
