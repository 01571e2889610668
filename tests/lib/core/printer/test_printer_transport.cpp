#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"

#include "core/printer/printer_settings.h"
#include "core/printer/printer_transport.h"
#include "toolkit/json/json.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kavsar;
using kavsar::testing::FakePrinter;
using kavsar::testing::runTask;

namespace {

PrinterSettings networkPrinter(quint16 port) {
    PrinterSettings settings;
    settings.connectionType = ConnectionType::network;
    settings.printerIp = QStringLiteral("127.0.0.1");
    settings.printerPort = port;
    return settings;
}

PrinterSettings sharedPrinter(const QString& name) {
    PrinterSettings settings;
    settings.connectionType = ConnectionType::windowsUsb;
    settings.usbPrinterName = name;
    return settings;
}

QString failureOf(QCoro::Task<void> task) {
    try {
        runTask(std::move(task));
    } catch (const PrinterError& error) {
        return error.text();
    }
    return QStringLiteral("(delivered)");
}

}  // namespace

class TestPrinterTransport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { installSharedPrinterWriter({}); }

    void bytesArriveWholeOverOneConnection() {
        FakePrinter printer;
        QByteArray bytes("\x1b@hello\n", 8);
        bytes.append('\0').append('\xff');
        runTask(printBytes(bytes, networkPrinter(printer.port())));
        QVERIFY(printer.waitForClosed(1));
        QCOMPARE(printer.bytesByConnection(), QList<QByteArray>{bytes});
    }

    void aMegabyteJobArrivesIntact() {
        FakePrinter printer;
        QByteArray bytes(1 << 20, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        runTask(printBytes(bytes, networkPrinter(printer.port())));
        QVERIFY(printer.waitForClosed(1));
        QCOMPARE(printer.connections().size(), 1);
        QVERIFY(printer.allBytes() == bytes);
    }

    void eachPartIsItsOwnConnection() {
        FakePrinter printer;
        runTask(printBytes("one", networkPrinter(printer.port())));
        runTask(printBytes("two", networkPrinter(printer.port())));
        QVERIFY(printer.waitForClosed(2));
        QCOMPARE(printer.bytesByConnection(), (QList<QByteArray>{"one", "two"}));
    }

    void jobsToOnePrinterDoNotInterleave() {
        FakePrinter printer;
        PrintJob first{{"a1", "a2", "a3"}, std::chrono::milliseconds(60)};
        PrintJob second{{"b1"}, {}};
        QCoro::Task<void> one = printJob(first, networkPrinter(printer.port()));
        QCoro::Task<void> two = printJob(second, networkPrinter(printer.port()));
        runTask(std::move(two));
        runTask(std::move(one));
        QVERIFY(printer.waitForClosed(4));
        QCOMPARE(printer.bytesByConnection(), (QList<QByteArray>{"a1", "a2", "a3", "b1"}));
    }

    // A label's chunks each wait for the printer's buffer, the last one too; a receipt's code
    // page waits before its body, and the job ends as soon as the body is delivered. (A timer
    // may fire up to a twentieth early; the bounds allow for it.)
    void pausesFollowTheirParts() {
        using std::chrono::milliseconds;
        FakePrinter printer;
        QElapsedTimer clock;
        clock.start();
        runTask(printJob(PrintJob{{"c1", "c2"}, milliseconds(300), {}}, networkPrinter(printer.port())));
        QVERIFY2(clock.elapsed() >= 570, "both chunks' pauses");

        clock.restart();
        runTask(printJob(PrintJob{{"p1", "p2"}, {}, milliseconds(300)}, networkPrinter(printer.port())));
        QVERIFY(printer.waitForClosed(4));
        QVERIFY(printer.connections()[3].arrivedMs - printer.connections()[2].arrivedMs >= 285);

        clock.restart();
        runTask(printJob(PrintJob{{"only"}, {}, milliseconds(60'000)}, networkPrinter(printer.port())));
        QVERIFY2(clock.elapsed() < 30'000, "a pause between parts follows no last part");
        QVERIFY(printer.waitForClosed(5));
    }

    void aFailedJobLetsTheNextOneGo() {
        FakePrinter printer;
        installSharedPrinterWriter([](const QString&, const QByteArray&) { throw std::runtime_error("no share"); });
        QCOMPARE(failureOf(printBytes("x", sharedPrinter(QStringLiteral("POS-80")))),
                 QStringLiteral("USB Share Xatolik: no share"));
        QCOMPARE(failureOf(printBytes("y", sharedPrinter(QStringLiteral("POS-80")))),
                 QStringLiteral("USB Share Xatolik: no share"));
        runTask(printBytes("z", networkPrinter(printer.port())));
        QVERIFY(printer.waitForClosed(1));
    }

    void refusedSettings_data() {
        QTest::addColumn<PrinterSettings>("settings");
        QTest::addColumn<QString>("failure");
        PrinterSettings noAddress = networkPrinter(9100);
        noAddress.printerIp = QString();
        PrinterSettings absentAddress = networkPrinter(9100);
        absentAddress.printerIp.reset();
        QTest::newRow("empty address") << noAddress << QStringLiteral("LAN IP kiritilmagan!");
        QTest::newRow("absent address") << absentAddress << QStringLiteral("LAN IP kiritilmagan!");
        const QString portText = QStringLiteral("LAN Xatolik: port 1 dan 65535 gacha bo'lishi kerak (%1)");
        for (int port : {0, -1, 65536, 100000}) {
            PrinterSettings settings = networkPrinter(9100);
            settings.printerPort = port;
            QTest::addRow("port %d", port) << settings << portText.arg(port);
        }
        QTest::newRow("no share name") << sharedPrinter(QString()) << QStringLiteral("USB Printer nomi tanlanmagan!");
        PrinterSettings absentShare = sharedPrinter(QString());
        absentShare.usbPrinterName.reset();
        QTest::newRow("absent share name") << absentShare << QStringLiteral("USB Printer nomi tanlanmagan!");
        // The tests run with KAVSAR_LOOPBACK_ONLY: nothing outside loopback is tried.
        const QString outside =
            QStringLiteral("LAN Xatolik: %1 manzili loopback doirasidan tashqarida (KAVSAR_LOOPBACK_ONLY)");
        for (const char* host : {"192.168.1.200", "10.0.0.5", "printer.example"}) {
            PrinterSettings settings = networkPrinter(9100);
            settings.printerIp = QString::fromLatin1(host);
            QTest::addRow("outside loopback %s", host) << settings << outside.arg(QString::fromLatin1(host));
        }
        PrinterSettings bluetooth;
        // The refusal names no system the tests do not run on.
        QTest::newRow("bluetooth")
            << bluetooth
#ifdef Q_OS_WIN
            << QStringLiteral("Windowsda Bluetooth hozircha qo'llab-quvvatlanmaydi, iltimos USB yoki LAN tanlang.");
#else
            << QStringLiteral(
                   "Bu kompyuterda Bluetooth hozircha qo'llab-quvvatlanmaydi, iltimos USB yoki LAN tanlang.");
#endif
    }

    void refusedSettings() {
        QFETCH(PrinterSettings, settings);
        QFETCH(QString, failure);
        bool written = false;
        installSharedPrinterWriter([&written](const QString&, const QByteArray&) { written = true; });
        QCOMPARE(failureOf(printBytes("x", settings)), failure);
        QVERIFY(!written);
    }

    void aRefusedConnectionIsAFailure() {
        quint16 port = 0;
        {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
        }
        // A refusal is known as soon as the connection is tried: it must not wait for the
        // connect time-out, so not even half of it may pass first.
        QTimer halfway;
        halfway.setSingleShot(true);
        halfway.start(kConnectTimeout / 2);
        const QString failure = failureOf(printBytes("x", networkPrinter(port)));
        QVERIFY2(failure.startsWith(QStringLiteral("LAN Xatolik: ")), qPrintable(failure));
        QCOMPARE(failure, QStringLiteral("LAN Xatolik: Connection refused"));
        QVERIFY(halfway.isActive());
    }

    // A printer that resets the connection part-way has not printed the job, whether the cut
    // comes while the job is still being written or after its last byte left this side.
    void aCutJobIsNotDelivered_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("cutAfter");
        QTest::newRow("receipt cut after 100 of 703 bytes") << 703 << 100;
        QTest::newRow("8 MB cut after 1000 bytes") << (8 << 20) << 1000;
        QTest::newRow("receipt cut one byte short") << 703 << 702;
    }

    void aCutJobIsNotDelivered() {
        QFETCH(int, size);
        QFETCH(int, cutAfter);
        FakePrinter printer;
        printer.resetAfter(cutAfter);
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        const QString failure = failureOf(printBytes(bytes, networkPrinter(printer.port())));
        QVERIFY2(failure.startsWith(QStringLiteral("LAN Xatolik: ")), qPrintable(failure));
        QCOMPARE(printer.connections().size(), 1);
        QVERIFY(printer.connections().first().reset);
        QVERIFY(printer.allBytes() == bytes.left(cutAfter));
        // The printer's turn has passed: a whole job to it goes and is delivered.
        printer.resetAfter(0);
        runTask(printBytes("next", networkPrinter(printer.port())));
        QVERIFY(printer.waitForClosed(1));
        QCOMPARE(printer.bytesByConnection().last(), QByteArray("next"));
    }

    void anUnansweredConnectionTimesOut() {
        kavsar::testing::StalledListener stalled;
        QVERIFY(stalled.isStalled());
        QElapsedTimer clock;
        clock.start();
        const QString failure = failureOf(printBytes("x", networkPrinter(stalled.port())));
        QCOMPARE(failure, QStringLiteral("LAN Xatolik: ulanish vaqti tugadi (3 s)"));
        // The connect time-out, not an immediate refusal and not the longer write limit. The
        // time-out runs on a coarse timer, which may fire up to 5% early.
        QVERIFY(clock.elapsed() >= 2800);
        QVERIFY(clock.elapsed() < 20000);
    }

    void sharedPrinterPaths_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("share name") << QStringLiteral("POS-80") << QStringLiteral("\\\\localhost\\POS-80");
        QTest::newRow("full path") << QStringLiteral("\\\\shop-pc\\LABEL") << QStringLiteral("\\\\shop-pc\\LABEL");
        QTest::newRow("one backslash") << QStringLiteral("\\LABEL") << QStringLiteral("\\\\localhost\\\\LABEL");
    }

    void sharedPrinterPaths() {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(sharedPrinterPath(name), path);
    }

    void sharedPrinterWritesEachPartToItsPath() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList paths;
        // The share's path becomes a file name in the temporary folder.
        installSharedPrinterWriter([&folder, &paths](const QString& path, const QByteArray& bytes) {
            paths.append(path);
            QString name = path;
            name.replace(QLatin1Char('\\'), QLatin1Char('_'));
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
                throw std::runtime_error("write failed");
        });
        runTask(printBytes("first", sharedPrinter(QStringLiteral("POS-80"))));
        runTask(printBytes("second", sharedPrinter(QStringLiteral("POS-80"))));
        QCOMPARE(paths,
                 (QStringList{QStringLiteral("\\\\localhost\\POS-80"), QStringLiteral("\\\\localhost\\POS-80")}));
        QFile written(folder.filePath(QStringLiteral("__localhost_POS-80")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("second"));
    }

    void withoutWindowsTheShareIsAFailure() {
#ifdef Q_OS_WIN
        QSKIP("Windows has shared printers");
#else
        const QString failure = failureOf(printBytes("x", sharedPrinter(QStringLiteral("POS-80"))));
        QVERIFY2(failure.startsWith(QStringLiteral("USB Share Xatolik: ")), qPrintable(failure));
#endif
    }

    void settingsReadTheStoredForm() {
        const PrinterSettings defaults;
        PrinterSettings withoutAddress = defaults;
        withoutAddress.printerIp.reset();
        QCOMPARE(PrinterSettings::fromJson(toolkit::json::parse(std::string_view("{}"))), withoutAddress);
        const PrinterSettings read = PrinterSettings::fromJson(toolkit::json::parse(std::string_view(
            R"({"paperWidthMm":58.0,"connectionType":1,"printerIp":"127.0.0.1","printerPort":9101,"usbPrinterName":null})")));
        QCOMPARE(read.paperWidthMm, 58.0);
        QCOMPARE(read.connectionType, ConnectionType::network);
        QCOMPARE(read.printerPort, std::optional<int>(9101));
        QCOMPARE(PrinterSettings::fromJson(read.toJson()), read);
        QVERIFY_THROWS_EXCEPTION(
            toolkit::json::JsonTypeError,
            PrinterSettings::fromJson(toolkit::json::parse(std::string_view(R"({"connectionType":3})"))));
        const std::string text = toolkit::json::toText(defaults.toJson());
        QVERIFY(text.starts_with(R"({"paperWidthMm":80.0,"marginLeftMm":5.0,)"));
        QVERIFY(text.ends_with(
            R"("connectionType":0,"printerIp":"192.168.1.200","printerPort":9100,"usbPrinterName":null})"));
    }

    void settingsReadEachKeyByItsKind_data() {
        QTest::addColumn<QByteArray>("stored");
        // The key the error names; empty where the read succeeds.
        QTest::addColumn<QString>("errorKey");
        // The stored form written back from what was read.
        QTest::addColumn<QByteArray>("written");

        const QByteArray everyField(
            R"({"paperWidthMm":58.0,"marginLeftMm":1.5,"marginRightMm":2.0,"marginTopMm":0.0,"marginBottomMm":3.25,)"
            R"("fontSizeProduct":14.0,"fontSizeMeta":9.5,"isProductBold":false,"isMetaBold":true,"printLogo":false,)"
            R"("encoding":"cp1251","showBranchName":false,"currencySuffix":"$","formatWithDecimals":true,)"
            R"("logoMaxWidthMm":40.0,"connectionType":2,"printerIp":null,"printerPort":9101,"usbPrinterName":"POS-58"})");
        const QByteArray defaultsWithoutAddress(
            R"({"paperWidthMm":80.0,"marginLeftMm":5.0,"marginRightMm":5.0,"marginTopMm":5.0,"marginBottomMm":5.0,)"
            R"("fontSizeProduct":12.0,"fontSizeMeta":10.0,"isProductBold":true,"isMetaBold":false,"printLogo":true,)"
            "\"encoding\":\"cp866\",\"showBranchName\":true,\"currencySuffix\":\"So'm\",\"formatWithDecimals\":false,"
            R"("logoMaxWidthMm":60.0,"connectionType":0,"printerIp":null,"printerPort":9100,"usbPrinterName":null})");
        QTest::newRow("every field") << everyField << QString() << everyField;
        QTest::newRow("nulls keep the defaults")
            << QByteArray(R"({"marginTopMm":null,"isMetaBold":null,"encoding":null,"printerPort":null})") << QString()
            << defaultsWithoutAddress;
        QTest::newRow("whole number for a real")
            << QByteArray(R"({"fontSizeMeta":10})") << QStringLiteral("fontSizeMeta") << QByteArray();
        QTest::newRow("text for a real") << QByteArray(R"({"logoMaxWidthMm":"60.0"})")
                                         << QStringLiteral("logoMaxWidthMm") << QByteArray();
        QTest::newRow("text for a flag") << QByteArray(R"({"printLogo":"true"})") << QStringLiteral("printLogo")
                                         << QByteArray();
        QTest::newRow("number for a text")
            << QByteArray(R"({"currencySuffix":1})") << QStringLiteral("currencySuffix") << QByteArray();
        QTest::newRow("decimal for the port")
            << QByteArray(R"({"printerPort":9100.0})") << QStringLiteral("printerPort") << QByteArray();
    }

    void settingsReadEachKeyByItsKind() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, errorKey);
        QFETCH(QByteArray, written);

        try {
            const PrinterSettings read = PrinterSettings::fromJson(toolkit::json::parse(stored));
            QVERIFY2(errorKey.isEmpty(), "the read should have failed");
            QCOMPARE(toolkit::json::toBytes(read.toJson()), written);
        } catch (const toolkit::json::JsonTypeError& error) {
            QCOMPARE(QString::fromStdString(error.key()), errorKey);
        }
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestPrinterTransport)
#include "test_printer_transport.moc"
