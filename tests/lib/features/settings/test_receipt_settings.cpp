// The receipt printer settings as stored under "printer_settings" (exact JSON, defaults,
// unreadable texts), and the receipt logo: its download and its ESC/POS raster.

#include "../../core/repositories/b/repository_fixture.h"
#include "support/main/test_main.h"

#include "core/printer/printer_settings.h"
#include "core/storage/persistent_storage.h"
#include "features/settings/receipt/receipt_logo.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace kavsar;
using namespace kavsar;
using namespace kavsar::settings;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QString kDefaultStored = QStringLiteral(
    R"({"paperWidthMm":80.0,"marginLeftMm":5.0,"marginRightMm":5.0,"marginTopMm":5.0,"marginBottomMm":5.0,)"
    R"("fontSizeProduct":12.0,"fontSizeMeta":10.0,"isProductBold":true,"isMetaBold":false,"printLogo":true,)"
    "\"encoding\":\"cp866\",\"showBranchName\":true,\"currencySuffix\":\"So'm\",\"formatWithDecimals\":false,"
    R"("logoMaxWidthMm":60.0,"connectionType":0,"printerIp":"192.168.1.200","printerPort":9100,"usbPrinterName":null})");

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage filled(int width, int height, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

}  // namespace

class TestReceiptSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        m_storage.emplace(ApiClient::preferences());
    }
    void init() { ApiClient::preferences()->remove(QString::fromLatin1(kPrinterSettingsKey)); }

    void nothingStoredGivesTheDefaultRecord() {
        const PrinterSettings settings = runTask(loadPrinterSettings(*m_storage));
        QCOMPARE(settings, PrinterSettings{});
        QCOMPARE(settings.printerIp, std::optional<QString>(QStringLiteral("192.168.1.200")));
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(settings.toJson())), kDefaultStored);
    }

    void savedAndReadBack() {
        PrinterSettings settings;
        settings.paperWidthMm = 58;
        settings.logoMaxWidthMm = 48.5;
        settings.connectionType = ConnectionType::windowsUsb;
        settings.usbPrinterName = QStringLiteral("POS-58");
        settings.printerPort = 9101;
        settings.currencySuffix = QStringLiteral("$");
        runTask(savePrinterSettings(*m_storage, settings));
        const QString stored = ApiClient::preferences()->value(QString::fromLatin1(kPrinterSettingsKey)).toString();
        QCOMPARE(stored,
                 QStringLiteral(R"({"paperWidthMm":58.0,"marginLeftMm":5.0,"marginRightMm":5.0,"marginTopMm":5.0,)"
                                R"("marginBottomMm":5.0,"fontSizeProduct":12.0,"fontSizeMeta":10.0,"isProductBold":true,)"
                                R"("isMetaBold":false,"printLogo":true,"encoding":"cp866","showBranchName":true,)"
                                R"("currencySuffix":"$","formatWithDecimals":false,"logoMaxWidthMm":48.5,)"
                                R"("connectionType":2,"printerIp":"192.168.1.200","printerPort":9101,)"
                                R"("usbPrinterName":"POS-58"})"));
        QCOMPARE(runTask(loadPrinterSettings(*m_storage)), settings);
    }

    void storedTexts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("printerIp");  // "-": none
        QTest::addColumn<int>("port");           // 0: none
        QTest::newRow("empty object") << "{}" << true << "-" << 9100;
        QTest::newRow("port null") << R"({"printerPort":null,"printerIp":"10.0.0.7"})" << true << "10.0.0.7" << 9100;
        QTest::newRow("connection type 3") << R"({"connectionType":3})" << false << "" << 0;
        QTest::newRow("connection type -1") << R"({"connectionType":-1})" << false << "" << 0;
        QTest::newRow("whole number in a real") << R"({"paperWidthMm":80})" << false << "" << 0;
        QTest::newRow("text in a flag") << R"({"printLogo":"true"})" << false << "" << 0;
        QTest::newRow("number in a text") << R"({"encoding":866})" << false << "" << 0;
        QTest::newRow("not JSON") << "printer" << false << "" << 0;
        QTest::newRow("an array") << "[]" << false << "" << 0;
    }
    void storedTexts() {
        QFETCH(QString, stored);
        QFETCH(bool, readable);
        ApiClient::preferences()->setValue(QString::fromLatin1(kPrinterSettingsKey), stored);
        const PrinterSettings settings = runTask(loadPrinterSettings(*m_storage));
        // Unreadable text gives the default record and stays stored as it was.
        QCOMPARE(ApiClient::preferences()->value(QString::fromLatin1(kPrinterSettingsKey)).toString(), stored);
        if (!readable) {
            QCOMPARE(settings, PrinterSettings{});
            return;
        }
        QFETCH(QString, printerIp);
        QFETCH(int, port);
        QCOMPARE(settings.printerIp, printerIp == u"-" ? std::nullopt : std::optional<QString>(printerIp));
        QCOMPARE(settings.printerPort, port ? std::optional<int>(port) : std::nullopt);
        QCOMPARE(settings.connectionType, ConnectionType::bluetooth);
        QVERIFY(!settings.usbPrinterName);
    }

    void logoRaster_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("head");  // the first bytes of the block
        QTest::addColumn<int>("size");
        QByteArray blackRow = QByteArray::fromHex("1b401b2a210800");
        for (int i = 0; i < 8; ++i)
            blackRow += QByteArray::fromHex("800000");
        blackRow += '\n';
        QTest::newRow("8 x 1 black") << filled(8, 1, Qt::black) << 8 << blackRow << 32;
        QTest::newRow("100 x 50 at 200") << filled(100, 50, Qt::white) << 200 << QByteArray::fromHex("1b401b2a21c800")
                                         << 2 + 5 * 606;
        QTest::newRow("width 300") << filled(300, 1, Qt::white) << 300 << QByteArray::fromHex("1b401b2a212c01")
                                   << 2 + 6 + 3 * 300;
        QTest::newRow("grey 128 is dark") << filled(1, 1, QColor(128, 128, 128)) << 1
                                          << QByteArray::fromHex("1b401b2a210100800000") << 11;
        QTest::newRow("grey 129 is light") << filled(1, 1, QColor(129, 129, 129)) << 1
                                           << QByteArray::fromHex("1b401b2a210100000000") << 11;
        QTest::newRow("transparent black prints black")
            << filled(1, 1, QColor(0, 0, 0, 0), QImage::Format_ARGB32) << 1
            << QByteArray::fromHex("1b401b2a210100800000") << 11;
    }
    void logoRaster() {
        QFETCH(QImage, image);
        QFETCH(int, width);
        QFETCH(QByteArray, head);
        QFETCH(int, size);
        const QByteArray block = convertImageToEscPos(pngOf(image), width);
        QCOMPARE(block.size(), qsizetype(size));
        QCOMPARE(block.left(head.size()).toHex(), head.toHex());
        QCOMPARE(block.back(), '\n');
    }

    void theLastBandHoldsOnlyTheRowsLeft() {
        // 200 x 100 after scaling: the fifth band starts at row 96 and holds four rows.
        const QByteArray block = convertImageToEscPos(pngOf(filled(100, 50, Qt::black)), 200);
        const QByteArray lastColumn = block.mid(2 + 4 * 606 + 5, 3);
        QCOMPARE(lastColumn.toHex(), QByteArray("f00000"));
    }

    void bytesThatAreNoPicture() {
        try {
            convertImageToEscPos(QByteArray("not a picture"), 8);
            QFAIL("converted");
        } catch (const PlainException& error) {
            QCOMPARE(error.message(), QStringLiteral("Rasmni o'qib bo'lmadi"));
        }
    }

    void logoDownloads() {
        const QByteArray png = pngOf(filled(2, 2, Qt::black));
        m_fixture.server().on("GET", QStringLiteral("/api/attachment/download/ph-1"), FakeResponse::text(200, png, "image/png"));
        m_fixture.server().on("GET", QStringLiteral("/api/attachment/download/ph-2"),
                              FakeResponse::json(404, QByteArray("{}")));
        m_fixture.server().on("GET", QStringLiteral("/api/attachment/download/ph-3"), FakeResponse::neverAnswer());
        const QUrl base = m_fixture.server().url(QStringLiteral("/api/"));
        QCOMPARE(runTask(fetchImageBytes(base, QStringLiteral("ph-1"))), std::optional<QByteArray>(png));
        QVERIFY(!m_fixture.server().lastRequest().hasHeader("Authorization"));
        QCOMPARE(runTask(fetchImageBytes(base, QStringLiteral("ph-2"))), std::nullopt);
        const qsizetype asked = m_fixture.server().requests().size();
        QCOMPARE(runTask(fetchImageBytes(base, QString())), std::nullopt);
        QCOMPARE(runTask(fetchImageBytes(base, std::nullopt)), std::nullopt);
        QCOMPARE(m_fixture.server().requests().size(), asked);
        // A server that never answers does not hold the receipt up.
        QCOMPARE(runTask(fetchImageBytes(base, QStringLiteral("ph-3"), 300ms)), std::nullopt);
    }

    void logoThatIsNotWholeIsNone_data() {
        QTest::addColumn<FakeResponse>("answer");
        const QByteArray png = pngOf(filled(40, 40, Qt::black));
        QTest::newRow("no content") << FakeResponse::empty(204);
        QTest::newRow("empty body") << FakeResponse::text(200, QByteArray(), "image/png");
        QTest::newRow("not modified") << FakeResponse::empty(304);
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray("{}"));
        QTest::newRow("dropped") << FakeResponse::drop();
        QTest::newRow("shorter than its length") << FakeResponse::text(200, png.left(png.size() / 2), "image/png")
                                                        .withHeader("Content-Length", "5000")
                                                        .closingAfter(50ms);
        QTest::newRow("closed after some pieces") << FakeResponse::text(200, png.left(60), "image/png")
                                                         .withHeader("Content-Length", "5000")
                                                         .inPieces(20, 20ms)
                                                         .closingAfter(30ms);
    }
    // A cut or refused logo is none, so the receipt prints without it instead of a half logo.
    void logoThatIsNotWholeIsNone() {
        QFETCH(FakeResponse, answer);
        m_fixture.server().on("GET", QStringLiteral("/api/attachment/download/ph-9"), answer);
        const QUrl base = m_fixture.server().url(QStringLiteral("/api/"));
        QCOMPARE(runTask(fetchImageBytes(base, QStringLiteral("ph-9"))), std::nullopt);
    }

private:
    RepositoryFixture m_fixture;
    std::optional<PersistentStorage> m_storage;
};

KAVSAR_TEST_MAIN(TestReceiptSettings)
#include "test_receipt_settings.moc"
