#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"
#include "support/printer/print_readers.h"

#include "core/formats/number_format.h"
#include "core/printer/printer_transport.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/labels/barcode_settings.h"
#include "features/labels/barcode_utils.h"
#include "features/labels/tspl_helper.h"
#include "toolkit/json/json.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::labels;
using kavsar::testing::drawAndRead;
using kavsar::testing::DrawnSymbol;
using kavsar::testing::EscPosPiece;
using kavsar::testing::FakePrinter;
using kavsar::testing::iconvDecode;
using kavsar::testing::iconvNameOfEscPosTable;
using kavsar::testing::runTask;
using kavsar::testing::splitEscPos;

namespace {

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

boost::json::value jsonOf(const char* text) { return toolkit::json::parse(std::string_view(text)); }

const LabelPriceLines kLines{QStringLiteral("Narxi: {price}"), QStringLiteral("Ulgurji: {price}")};

LabelProduct productOf(QString name, QString barcode, double price, qint64 quantity = 1) {
    LabelProduct product;
    product.name = std::move(name);
    product.barcode = std::move(barcode);
    product.salePrice = price;
    product.printQuantity = quantity;
    return product;
}

BarcodeSettings escPosSettings() {
    BarcodeSettings settings;
    settings.printerKind = PrinterKind::receiptEscPos;
    return settings;
}

QByteArray tsplText(const QList<QByteArray>& lines) {
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

const QList<QByteArray> kTsplHeader{"SIZE 58.00 mm,40.00 mm", "GAP 3 mm,0 mm", "DENSITY 12", "SPEED 4",
                                    "DIRECTION 0", "REFERENCE 0,0", "CODEPAGE 1251"};

LabelItem itemOf(QString name, std::optional<QString> barcode, qint64 copies = 1) {
    return {std::move(name), QStringLiteral("15,000"), QStringLiteral("14,000"), std::move(barcode), copies};
}

// The code pages of TSPL's CODEPAGE command by their iconv names.
QString tsplPageName(const QByteArray& name) {
    static const QHash<QByteArray, QString> pages{{"437", QStringLiteral("CP437")},
                                                  {"850", QStringLiteral("CP850")},
                                                  {"866", QStringLiteral("CP866")},
                                                  {"1251", QStringLiteral("WINDOWS-1251")},
                                                  {"UTF-8", QStringLiteral("UTF-8")}};
    return pages.value(name);
}

// The data of a GS k command as zint takes it: its symbology and the characters it carries.
struct CommandSymbol {
    QString zintType;
    QByteArray data;
};

CommandSymbol symbolOfEscPos(int function, const QByteArray& data) {
    if (function == 67 || function == 68)
        return {QStringLiteral("14"), data};
    if (function != 73 || data.size() < 2 || data[0] != '{')
        return {};
    if (data[1] == 'B')
        return {QStringLiteral("20"), data.mid(2).replace("{{", "{")};
    if (data[1] != 'C')
        return {};
    QByteArray digits;
    for (const char pair : data.mid(2))
        digits += QByteArray::number(static_cast<uchar>(pair)).rightJustified(2, '0');
    return {QStringLiteral("20"), digits};
}

// The fields of a TSPL command line ("TEXT 1,2,\"3\"" gives TEXT, 1, 2, 3), quotes taken off.
QList<QByteArray> tsplFields(const QByteArray& line) {
    const qsizetype space = line.indexOf(' ');
    QList<QByteArray> fields{line.left(space)};
    QByteArray field;
    bool quoted = false;
    for (const char ch : line.mid(space + 1)) {
        if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            fields.append(field);
            field.clear();
        } else {
            field.append(ch);
        }
    }
    fields.append(field);
    return fields;
}

// A TEXT field's \xHH escapes back to the bytes they stand for.
QByteArray tsplUnescaped(const QByteArray& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            bytes.append(static_cast<char>(text.mid(i + 2, 2).toInt(nullptr, 16)));
            i += 3;
        } else {
            bytes.append(text[i]);
        }
    }
    return bytes;
}

// The printed products of the read-back tables: what each one's name and code come back as.
void addPrintedProducts() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("nameInCp866");
    QTest::addColumn<QString>("nameIn1251");
    QTest::addColumn<QString>("scanned");
    QTest::newRow("EAN-13") << QStringLiteral("Olma") << QStringLiteral("4600000000015") << QStringLiteral("Olma")
                            << QStringLiteral("Olma") << QStringLiteral("EAN-13:4600000000015");
    QTest::newRow("EAN-8") << QStringLiteral("Non") << QStringLiteral("12345670") << QStringLiteral("Non")
                           << QStringLiteral("Non") << QStringLiteral("EAN-8:12345670");
    QTest::newRow("13 digits, wrong check digit")
        << QStringLiteral("Tuz") << QStringLiteral("4600000000016") << QStringLiteral("Tuz") << QStringLiteral("Tuz")
        << QStringLiteral("CODE-128:4600000000016");
    QTest::newRow("letters in both cases")
        << QStringLiteral("Kabel") << QStringLiteral("KV-2024-ab") << QStringLiteral("Kabel") << QStringLiteral("Kabel")
        << QStringLiteral("CODE-128:KV-2024-ab");
    QTest::newRow("scale code, Latin Uzbek")
        << QString::fromUtf8("Go‘sht mol g‘ozi") << QStringLiteral("2900017") << QStringLiteral("Go'sht mol g'ozi")
        << QString::fromUtf8("Go‘sht mol g‘ozi") << QStringLiteral("CODE-128:2900017");
    QTest::newRow("modifier letters") << QString::fromUtf8("Oʻzbek taʼm") << QStringLiteral("123456789012")
                                      << QStringLiteral("O'zbek ta'm") << QStringLiteral("O'zbek ta'm")
                                      << QStringLiteral("CODE-128:123456789012");
    QTest::newRow("Russian") << QString::fromUtf8("Молоко свежее") << QStringLiteral("4780000000014")
                             << QString::fromUtf8("Молоко свежее") << QString::fromUtf8("Молоко свежее")
                             << QStringLiteral("EAN-13:4780000000014");
    QTest::newRow("Uzbek Cyrillic") << QString::fromUtf8("Ўзбек қовун ғишт ҳалол") << QStringLiteral("29000173")
                                    << QString::fromUtf8("Ўзбек ковун гишт халол")
                                    << QString::fromUtf8("Ўзбек ковун гишт халол") << QStringLiteral("EAN-8:29000173");
}

}  // namespace

class TestLabels : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<PersistentStorage> m_storage;
    std::unique_ptr<QSettings> m_trPreferences;
    std::unique_ptr<Tr> m_tr;

    void store(const BarcodeSettings& settings) { runTask(saveBarcodeSettings(*m_storage, settings)); }

private Q_SLOTS:
    void initTestCase() {
        m_trPreferences =
            std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_trPreferences, QStringLiteral("uz"));
    }

    void init() {
        QVERIFY(m_folder.isValid());
        QFile::remove(m_folder.filePath(QStringLiteral("prefs.ini")));
        m_storage = std::make_unique<PersistentStorage>(
            PersistentStorage::openPreferencesStore(m_folder.filePath(QStringLiteral("prefs.ini"))));
    }

    // --- settings -------------------------------------------------------------------------

    void nothingStoredGivesTheDefaults() {
        const BarcodeSettings settings = runTask(loadBarcodeSettings(*m_storage));
        QCOMPARE(settings, BarcodeSettings{});
        QCOMPARE(settings.printerKind, PrinterKind::labelTspl);
        QCOMPARE(settings.connectionType, kavsar::ConnectionType::windowsUsb);
        QCOMPARE(settings.printerIp, std::optional<QString>(QStringLiteral("192.168.1.200")));
        QCOMPARE(settings.printerPort, std::optional<int>(9100));
        QVERIFY(!settings.usbPrinterName);
    }

    void storedValues_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hasAddress");
        QTest::newRow("only the kind") << QStringLiteral("{\"printerKind\":0}") << 0 << false;
        QTest::newRow("kind 7 clamps") << QStringLiteral("{\"printerKind\":7}") << 1 << false;
        QTest::newRow("kind -3 clamps") << QStringLiteral("{\"printerKind\":-3}") << 0 << false;
        QTest::newRow("not JSON") << QStringLiteral("{oops") << 1 << true;
        QTest::newRow("not an object") << QStringLiteral("[1]") << 1 << true;
        QTest::newRow("connection out of range") << QStringLiteral("{\"printerKind\":0,\"connectionType\":3}") << 1 << true;
        QTest::newRow("text height") << QStringLiteral("{\"printerKind\":0,\"barcodeHeightMm\":\"12\"}") << 1 << true;
    }

    void storedValues() {
        QFETCH(QString, stored);
        QFETCH(int, kind);
        QFETCH(bool, hasAddress);
        runTask(m_storage->write(QString::fromLatin1(kBarcodeSettingsKey), stored));
        const BarcodeSettings settings = runTask(loadBarcodeSettings(*m_storage));
        QCOMPARE(static_cast<int>(settings.printerKind), kind);
        QCOMPARE(settings.printerIp.has_value(), hasAddress);
        QCOMPARE(settings.barcodeHeightMm, 12.0);
    }

    void savedSettingsReadBack() {
        BarcodeSettings settings = escPosSettings();
        settings.barcodeHeightMm = 25;
        settings.printerIp.reset();
        settings.printerPort.reset();
        settings.usbPrinterName = QStringLiteral("LABEL");
        store(settings);
        const std::optional<QString> text = runTask(m_storage->read(QString::fromLatin1(kBarcodeSettingsKey)));
        QVERIFY(text);
        QVERIFY(text->startsWith(QStringLiteral("{\"printerKind\":0,\"codepage\":\"windows-1251\",\"barcodeHeightMm\":25.0,")));
        QVERIFY(text->endsWith(QStringLiteral("\"connectionType\":2,\"printerIp\":null,\"printerPort\":null,\"usbPrinterName\":\"LABEL\"}")));
        BarcodeSettings expected = settings;
        expected.printerPort = 9100;  // an absent port reads back as the default
        QCOMPARE(runTask(loadBarcodeSettings(*m_storage)), expected);
    }

    // --- ESC/POS text labels ----------------------------------------------------------------

    void escPosLabelBytesAtThePrinter() {
        FakePrinter printer;
        BarcodeSettings settings = escPosSettings();
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        store(settings);
        // A whole-number price arrives as an integer in the server's JSON.
        boost::json::array products = jsonOf(
                                          "[{\"name\":\" Milk \",\"barcode\":\"4780000000014\",\"salePrice\":15000,"
                                          "\"printQuantity\":1}]")
                                          .as_array();
        const QString notice = runTask(printBarcodes(*m_storage, *m_tr, kLines, products, std::nullopt));
        QCOMPARE(notice, QStringLiteral("✅ Etiketkalar ESC/POS bilan chop etildi!"));
        // Each initialisation selects code page 866 again; the EAN-13 goes as EAN-13, with no
        // byte after its data.
        const QByteArray start = bytesOf({27, 64, 28, 46, 27, 116, 17});
        const QByteArray expected =
            start + start + bytesOf({10, 27, 97, 1, 29, 33, 0}) + "Milk" +
            bytesOf({10, 10, 29, 33, 0, 27, 97, 1, 29, 104, 96, 29, 119, 2, 29, 72, 2, 29, 107, 67, 13}) +
            "4780000000014" + bytesOf({10, 10, 27, 97, 0, 27, 97, 1, 29, 33, 0}) + "Narxi: 15 000.00" +
            bytesOf({10, 29, 33, 0, 10, 10, 10, 10, 12, 27, 64});
        const int chunks = static_cast<int>((expected.size() + 63) / 64);
        QVERIFY(printer.waitForClosed(chunks));
        QCOMPARE(printer.allBytes(), expected);
        QCOMPARE(printer.connections().size(), chunks);
        for (const QByteArray& chunk : printer.bytesByConnection())
            QVERIFY(chunk.size() <= 64);
    }

    void escPosValues_data() {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<double>("heightMm");
        QTest::addColumn<double>("widthMm");
        QTest::addColumn<double>("nameSize");
        QTest::addColumn<QByteArray>("barcodeCommands");
        QTest::addColumn<int>("nameSizeByte");
        const QByteArray ean13("4780000000014");
        QTest::newRow("EAN-13") << QString::fromLatin1(ean13) << 12.0 << 20.0 << 12.0
                                << bytesOf({29, 104, 96, 29, 119, 2, 29, 72, 2, 29, 107, 67, 13}) + ean13 << 0;
        QTest::newRow("EAN-8, 3 mm, 30.5 mm")
            << QStringLiteral("12345670") << 3.0 << 30.5 << 6.0
            << bytesOf({29, 104, 40, 29, 119, 3, 29, 72, 2, 29, 107, 68, 8}) + "12345670" << 0;
        QTest::newRow("13 digits, wrong check digit")
            << QStringLiteral("4780000000017") << 12.0 << 20.0 << 12.0
            << bytesOf({29, 104, 96, 29, 119, 2, 29, 72, 2, 29, 107, 73, 15}) + "{B4780000000017" << 0;
        QTest::newRow("8 digits in pairs")
            << QStringLiteral("12345678") << 12.0 << 20.0 << 12.0
            << bytesOf({29, 104, 96, 29, 119, 2, 29, 72, 2, 29, 107, 73, 6, '{', 'C', 12, 34, 56, 78}) << 0;
        QTest::newRow("12 digits, 25 mm, 30 mm")
            << QStringLiteral("123456789012") << 25.0 << 30.0 << 18.0
            << bytesOf({29, 104, 160, 29, 119, 2, 29, 72, 2, 29, 107, 73, 8, '{', 'C', 12, 34, 56, 78, 90, 12}) << 17;
        QTest::newRow("letters") << QStringLiteral("AB-12") << 12.0 << 20.0 << 200.0
                                 << bytesOf({29, 104, 96, 29, 119, 2, 29, 72, 2, 29, 107, 73, 7}) + "{BAB-12" << 119;
        QTest::newRow("a brace") << QStringLiteral("a{b") << 12.0 << 20.0 << 12.0
                                 << bytesOf({29, 104, 96, 29, 119, 2, 29, 72, 2, 29, 107, 73, 6}) + "{Ba{{b" << 0;
    }

    void escPosValues() {
        QFETCH(QString, barcode);
        QFETCH(double, heightMm);
        QFETCH(double, widthMm);
        QFETCH(double, nameSize);
        QFETCH(QByteArray, barcodeCommands);
        QFETCH(int, nameSizeByte);
        BarcodeSettings settings = escPosSettings();
        settings.barcodeHeightMm = heightMm;
        settings.barcodeWidthMm = widthMm;
        settings.nameFontSizePx = nameSize;
        const QByteArray job = escPosLabelJob({productOf(QStringLiteral("Олма"), barcode, 15000)}, settings,
                                              kavsar::PrinterSettings{}, AppNumberFormatter{}, kLines);
        QVERIFY2(job.contains(barcodeCommands + "\n\n"), job.toHex().constData());
        // "Олма" in code page 866.
        QVERIFY(job.contains(bytesOf({27, 97, 1, 29, 33, nameSizeByte, 0x8E, 0xAB, 0xAC, 0xA0}) + "\n\n"));
    }

    void escPosQuantitiesAndPriceLines() {
        BarcodeSettings settings = escPosSettings();
        settings.showWholesalePrice = true;
        LabelProduct twice = productOf(QStringLiteral("A"), QString(), 1234.5, 2);
        twice.grossPrice = 1000;
        const QByteArray job = escPosLabelJob({twice, productOf(QStringLiteral("B"), QString(), 1, 0)}, settings,
                                              kavsar::PrinterSettings{}, AppNumberFormatter{}, kLines);
        QCOMPARE(job.count("Narxi: 1 234.50\nUlgurji: 1 000.00\n"), 2);
        QVERIFY(!job.contains("\x1d\x6b"));
        QVERIFY(!job.contains("\nB\n"));
        kavsar::PrinterSettings decimals;
        decimals.formatWithDecimals = true;
        decimals.currencySuffix = QStringLiteral("UZS");
        // The chosen number format, whatever the receipt's own says; the receipt's suffix.
        const AppNumberFormatter commaDot(configOf(NumberFormatOption::commaDot2));
        QCOMPARE(labelPriceText(15000, commaDot, decimals), QStringLiteral("15,000.00 UZS"));
        QCOMPARE(labelPriceText(12500.5, AppNumberFormatter{}, kavsar::PrinterSettings{}), QStringLiteral("12 500.50"));
        QCOMPARE(labelPriceText(12500.5, AppNumberFormatter(configOf(NumberFormatOption::space0)),
                                kavsar::PrinterSettings{}),
                 QStringLiteral("12 501"));
    }

    void failedJobs_data() {
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("notice");
        QTest::newRow("text price") << QStringLiteral("[{\"name\":\"A\",\"salePrice\":\"15000\"}]")
                                    << QStringLiteral("⚠️ Chop etishda xatolik: ");
        QTest::newRow("text quantity") << QStringLiteral("[{\"name\":\"A\",\"printQuantity\":\"2\"}]")
                                       << QStringLiteral("⚠️ Chop etishda xatolik: ");
        QTest::newRow("barcode with LF") << QStringLiteral("[{\"name\":\"A\",\"barcode\":\"12\\n\\u001d@\"}]")
                                         << QStringLiteral("⚠️ Chop etishda xatolik: Shtrix-kod ma'lumotida");
        QTest::newRow("barcode too long") << QStringLiteral("[{\"name\":\"A\",\"barcode\":\"%1\"}]").arg(QString(256, QLatin1Char('7')))
                                          << QStringLiteral("⚠️ Chop etishda xatolik: Shtrix-kod ma'lumoti juda uzun");
        QTest::newRow("no products") << QStringLiteral("[]") << QStringLiteral("❌ Kamida 1 ta mahsulot tanlang!");
    }

    void failedJobs() {
        QFETCH(QString, products);
        QFETCH(QString, notice);
        FakePrinter printer;
        BarcodeSettings settings = escPosSettings();
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        store(settings);
        const QString shown = runTask(printBarcodes(*m_storage, *m_tr, kLines, toolkit::json::parse(products.toUtf8()).as_array(), std::nullopt));
        QVERIFY2(shown.startsWith(notice), qPrintable(shown));
        QTest::qWait(50);
        QVERIFY(printer.connections().isEmpty());
    }

    void anUndeliveredJobIsNoSuccess() {
        quint16 port = 0;
        {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            port = closed.serverPort();
        }
        BarcodeSettings settings = escPosSettings();
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = port;
        store(settings);
        const QString shown = runTask(printBarcodes(*m_storage, *m_tr, kLines, jsonOf("[{\"name\":\"A\"}]").as_array(), std::nullopt));
        QVERIFY2(shown.startsWith(QStringLiteral("⚠️ Chop etishda xatolik: LAN Xatolik: ")), qPrintable(shown));
    }

    // The job's notice in the language chosen when it ran: the printer's phrase and cause and
    // the refused barcode in their words, the Uzbek notices as they always read.
    void noticesSpeakTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("products");
        QTest::addColumn<QString>("notice");
        const QString one = QStringLiteral("[{\"name\":\"A\"}]");
        const QString quoted = QStringLiteral("[{\"name\":\"A\",\"barcode\":\"12\\\"3\"}]");
        QTest::newRow("uz, printer outside loopback")
            << "uz"
            << "outside loopback" << one
            << QString::fromUtf8(
                   "⚠️ Chop etishda xatolik: LAN Xatolik: 192.168.1.200 manzili loopback doirasidan "
                   "tashqarida (KAVSAR_LOOPBACK_ONLY)");
        QTest::newRow("ru, printer outside loopback") << "ru"
                                                      << "outside loopback" << one
                                                      << QString::fromUtf8(
                                                             "⚠️ Ошибка печати: Ошибка LAN: адрес 192.168.1.200 вне "
                                                             "локального диапазона "
                                                             "(KAVSAR_LOOPBACK_ONLY)");
        QTest::newRow("en, printer outside loopback")
            << "en" << "outside loopback" << one
            << QString::fromUtf8("⚠️ Printing failed: LAN error: the address 192.168.1.200 is outside the loopback "
                                 "range (KAVSAR_LOOPBACK_ONLY)");
        QTest::newRow("en, barcode with a quote")
            << "en" << "listening" << quoted
            << QString::fromUtf8("⚠️ Printing failed: The barcode data holds a character that is not allowed (a "
                                 "quote or a control character)");
        QTest::newRow("ru, printed") << "ru" << "listening" << one
                                     << QString::fromUtf8("✅ Этикетки напечатаны через ESC/POS!");
        QTest::newRow("en, no products") << "en" << "listening" << "[]"
                                         << QString::fromUtf8("❌ Choose at least 1 product!");
        QTest::newRow("ru, no design") << "ru" << "label printer" << one
                                       << QString::fromUtf8("❌ Сначала выберите шаблон этикетки (или создайте его в "
                                                            "дизайнере)!");
    }

    void noticesSpeakTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, printer);
        QFETCH(QString, products);
        QFETCH(QString, notice);
        FakePrinter listening;
        BarcodeSettings settings = printer == u"label printer" ? BarcodeSettings{} : escPosSettings();
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = printer == u"outside loopback" ? QStringLiteral("192.168.1.200") : QStringLiteral("127.0.0.1");
        settings.printerPort = listening.port();
        store(settings);
        const auto restore = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_tr->setLanguage(language));
        const QString shown =
            runTask(printBarcodes(*m_storage, *m_tr, kLines, toolkit::json::parse(products.toUtf8()).as_array(), std::nullopt));
        QCOMPARE(shown, notice);
    }

    void tsplNeedsADesign() {
        store(BarcodeSettings{});
        const QString shown = runTask(printBarcodes(*m_storage, *m_tr, kLines, jsonOf("[{\"name\":\"A\"}]").as_array(), std::nullopt));
        QCOMPARE(shown, QStringLiteral("❌ Avval Etiketka Shablonini tanlang (yoki Dizaynerda yarating)!"));
    }

    // --- TSPL labels ------------------------------------------------------------------------

    void tsplJobs_data() {
        QTest::addColumn<QString>("codepage");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QList<LabelItem>>("items");
        QTest::addColumn<QList<QByteArray>>("lines");
        const QList<LabelItem> one{itemOf(QStringLiteral("Milk"), QStringLiteral("4780000000017"))};
        QList<QByteArray> lines = kTsplHeader;
        lines << "CLS" << "PRINT 1";
        QTest::newRow("no widgets") << QStringLiteral("windows-1251") << QStringLiteral("{}") << one << lines;

        lines = kTsplHeader;
        lines[0] = "SIZE 50.50 mm,30.00 mm";
        lines[6] = "CODEPAGE UTF-8";
        lines << "CLS"
              << "PRINT 1"
              << "CLS"
              << "PRINT 1"
              << "CLS"
              << "PRINT 1";
        QTest::newRow("copies and whole-number size")
            << QStringLiteral("utf-8") << QStringLiteral("{\"labelWidthMm\":50.5,\"labelHeightMm\":30,\"widgets\":[]}")
            << QList<LabelItem>{itemOf(QStringLiteral("A"), QString(), 2), itemOf(QStringLiteral("B"), QString(), 0),
                                itemOf(QStringLiteral("C"), QString(), 1)}
            << lines;

        lines = kTsplHeader;
        lines << "CLS" << "TEXT 63,43,\"2\",0,1,1,\"Hello\"" << "PRINT 1";
        QTest::newRow("text") << QStringLiteral("windows-1251")
                              << QStringLiteral("{\"widgets\":[{\"type\":\"text\",\"x\":10,\"y\":20,\"width\":120,\"height\":40,"
                                                "\"properties\":{\"content\":\"Hello\",\"fontSize\":16}}]}")
                              << one << lines;

        lines = kTsplHeader;
        lines << "CLS" << "TEXT 2,8,\"1\",0,1,1,\"ABCDEF\"" << "TEXT 10,20,\"1\",0,1,1,\"GHIJ\"" << "PRINT 1";
        QTest::newRow("long word wraps") << QStringLiteral("windows-1251")
                                         << QStringLiteral("{\"widgets\":[{\"type\":\"text\",\"width\":40,\"height\":30,"
                                                           "\"properties\":{\"content\":\"ABCDEFGHIJ\",\"fontSize\":12}}]}")
                                         << one << lines;

        lines = kTsplHeader;
        lines << "CLS" << "TEXT 73,0,\"2\",0,1,1,\"say 'hi' x\"" << "PRINT 1";
        QTest::newRow("quote, CR, LF in text") << QStringLiteral("windows-1251")
                                               << QStringLiteral("{\"widgets\":[{\"type\":\"text\",\"width\":200,\"height\":1,"
                                                                 "\"properties\":{\"content\":\"say \\\"hi\\\"\\r\\nx\"}}]}")
                                               << one << lines;

        lines = kTsplHeader;
        lines << "CLS" << "TEXT 97,0,\"2\",0,1,1,\"\\xcc\\xee\\xeb\\xee\\xea\\xee\"" << "PRINT 1";
        QTest::newRow("cyrillic name in 1251") << QStringLiteral("windows-1251")
                                               << QStringLiteral("{\"widgets\":[{\"type\":\"text_product_name\",\"width\":200,\"height\":1}]}")
                                               << QList<LabelItem>{itemOf(QStringLiteral("Молоко"), QString())} << lines;

        lines = kTsplHeader;
        lines[6] = "CODEPAGE UTF-8";
        lines << "CLS"
              << "TEXT 127,0,\"2\",0,1,1,\"\\xd0\\x90\""
              << "PRINT 1";
        QTest::newRow("cyrillic in utf-8")
            << QStringLiteral("utf-8")
            << QStringLiteral("{\"widgets\":[{\"type\":\"text_product_name\",\"width\":200,\"height\":1}]}")
            << QList<LabelItem>{itemOf(QStringLiteral("А"), QString())} << lines;

        lines = kTsplHeader;
        lines[6] = "CODEPAGE 437";
        lines << "CLS"
              << "TEXT 85,0,\"2\",0,1,1,\"Narxi: ?\""
              << "PRINT 1";
        QTest::newRow("a letter the page has no form of")
            << QStringLiteral("cp437")
            << QStringLiteral("{\"widgets\":[{\"type\":\"text_price\",\"width\":200,\"height\":1}]}")
            << QList<LabelItem>{{QStringLiteral("A"), QStringLiteral("Я"), {}, {}, 1}} << lines;

        lines = kTsplHeader;
        // 123 modules (start C, six pairs, code B, one digit, check, stop) centred in 200 dots.
        lines << "CLS"
              << "BARCODE 38,0,\"128\",56,1,0,1,2,\"4780000000017\""
              << "PRINT 1";
        QTest::newRow("code 128") << QStringLiteral("windows-1251")
                                  << QStringLiteral("{\"widgets\":[{\"type\":\"barcode\",\"width\":150,\"height\":60}]}") << one << lines;

        lines = kTsplHeader;
        lines << "CLS" << "QRCODE 0,0,H,4,A,0,\"4780000000017\"" << "PRINT 1";
        QTest::newRow("qr") << QStringLiteral("windows-1251")
                            << QStringLiteral("{\"widgets\":[{\"type\":\"barcode\",\"width\":150,\"height\":60,"
                                              "\"properties\":{\"barcodeType\":\"qr\",\"data\":\"SAMPLE\"}}]}")
                            << one << lines;

        lines = kTsplHeader;
        lines << "CLS" << "QRCODE 0,0,H,4,A,0,\"SAMPLE\"" << "PRINT 1" << "CLS" << "PRINT 1";
        QTest::newRow("sample data only without a barcode")
            << QStringLiteral("windows-1251")
            << QStringLiteral("{\"widgets\":[{\"type\":\"barcode\",\"properties\":{\"barcodeType\":\"qr\",\"data\":\"SAMPLE\"}}]}")
            << QList<LabelItem>{itemOf(QStringLiteral("A"), std::nullopt), itemOf(QStringLiteral("B"), QString())} << lines;

        lines = kTsplHeader;
        lines << "CLS" << "BAR 0,12,133,3" << "BOX 0,0,133,133,3" << "BAR 65,0,3,133" << "PRINT 1";
        QTest::newRow("lines and frame")
            << QStringLiteral("windows-1251")
            << QStringLiteral("{\"widgets\":[{\"type\":\"line\",\"width\":100,\"height\":20,\"properties\":{\"thickness\":2}},"
                              "{\"type\":\"rectangle\",\"width\":100,\"height\":100},"
                              "{\"type\":\"vertical_line\",\"width\":100,\"height\":100},{\"type\":\"circle\"}]}")
            << one << lines;
    }

    void tsplJobs() {
        QFETCH(QString, codepage);
        QFETCH(QString, design);
        QFETCH(QList<LabelItem>, items);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(tsplJob(codepage, items, toolkit::json::parse(design.toUtf8())), tsplText(lines));
    }

    void tsplRefusals_data() {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("barcode");
        const QString qr = QStringLiteral("{\"widgets\":[{\"type\":\"barcode\",\"properties\":{\"barcodeType\":\"qr\"}}]}");
        const QString code = QStringLiteral("{\"widgets\":[{\"type\":\"barcode\"}]}");
        QTest::newRow("qr quote") << qr << QStringLiteral("a\"\r\nPRINT 99\r\n");
        QTest::newRow("barcode LF") << code << QStringLiteral("12\n34");
        QTest::newRow("barcode CR") << code << QStringLiteral("12\r34");
        QTest::newRow("non-ascii data") << code << QStringLiteral("12Я");
        QTest::newRow("widgets not a list") << QStringLiteral("{\"widgets\":{}}") << QStringLiteral("1");
        QTest::newRow("text size") << QStringLiteral("{\"labelWidthMm\":\"58\"}") << QStringLiteral("1");
        QTest::newRow("properties not an object") << QStringLiteral("{\"widgets\":[{\"type\":\"text\",\"properties\":[]}]}") << QStringLiteral("1");
        QTest::newRow("content not text") << QStringLiteral("{\"widgets\":[{\"type\":\"text\",\"properties\":{\"content\":5}}]}") << QStringLiteral("1");
    }

    void tsplRefusals() {
        QFETCH(QString, design);
        QFETCH(QString, barcode);
        bool refused = false;
        try {
            tsplJob(QStringLiteral("windows-1251"), {itemOf(QStringLiteral("A"), barcode)}, toolkit::json::parse(design.toUtf8()));
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // The barcode refusals of the label printer's job read in the interface language.
    void tsplRefusalsAreWordedInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("told");
        QTest::newRow("uz, non-ascii data") << "uz" << QString::fromUtf8("12Я")
                                            << "Shtrix-kod ma'lumotida faqat ASCII belgilar bo'lishi mumkin";
        QTest::newRow("ru, non-ascii data") << "ru" << QString::fromUtf8("12Я")
                                            << QString::fromUtf8("Данные штрихкода могут содержать только символы ASCII");
        QTest::newRow("en, barcode LF")
            << "en" << "12\n34" << "The barcode data holds a character that is not allowed (a quote or a control character)";
    }

    void tsplRefusalsAreWordedInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, barcode);
        QFETCH(QString, told);
        const auto restore = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_tr->setLanguage(language));
        try {
            tsplJob(QStringLiteral("windows-1251"), {itemOf(QStringLiteral("A"), barcode)},
                    jsonOf("{\"widgets\":[{\"type\":\"barcode\"}]}"));
            QFAIL("the barcode was taken");
        } catch (const kavsar::PrinterError& error) {
            QCOMPARE(error.text(*m_tr), told);
        }
    }

    void tsplLabelBytesAtThePrinter() {
        FakePrinter printer;
        BarcodeSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        store(settings);
        const boost::json::value design = jsonOf("{\"labelWidthMm\":40,\"labelHeightMm\":30,\"widgets\":["
                                                 "{\"type\":\"text_price\",\"width\":200,\"height\":1}]}");
        const QString shown = runTask(printBarcodes(
            *m_storage, *m_tr, kLines, jsonOf("[{\"name\":\"A\",\"salePrice\":15000,\"printQuantity\":2}]").as_array(), design));
        QCOMPARE(shown, QStringLiteral("✅ Etiketkalar Custom Dizayn asosida chop etildi!"));
        QVERIFY(printer.waitForClosed(1));
        QList<QByteArray> lines = kTsplHeader;
        lines[0] = "SIZE 40.00 mm,30.00 mm";
        lines << "CLS"
              << "TEXT 37,0,\"2\",0,1,1,\"Narxi: 15 000.00\""
              << "PRINT 1"
              << "CLS"
              << "TEXT 37,0,\"2\",0,1,1,\"Narxi: 15 000.00\""
              << "PRINT 1";
        QCOMPARE(printer.bytesByConnection(), QList<QByteArray>{tsplText(lines)});
    }

    // --- read back with zint, zbarimg and iconv --------------------------------------------

    // An ESC/POS label as the printer gets it: the text decoded from the code page the job
    // selected reads as the product's name and price, and the barcode command, drawn by zint
    // in its symbology, scans back to the product's code and fits the paper.
    void escPosLabelsReadBack_data() { addPrintedProducts(); }
    void escPosLabelsReadBack() {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, nameInCp866);
        QFETCH(QString, scanned);
        FakePrinter printer;
        BarcodeSettings settings = escPosSettings();
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        settings.barcodeWidthMm = 40;  // as wide a module as the printer takes
        store(settings);
        boost::json::array products;
        products.push_back({{"name", name.toStdString()}, {"barcode", code.toStdString()}, {"salePrice", 12500.5}});
        const QString notice = runTask(printBarcodes(*m_storage, *m_tr, kLines, products, std::nullopt));
        QCOMPARE(notice, QStringLiteral("✅ Etiketkalar ESC/POS bilan chop etildi!"));
        QVERIFY(printer.waitForClosed(1));
        QTRY_COMPARE(printer.closedCount(), int(printer.connections().size()));
        QTest::qWait(100);

        QString page;
        int moduleWidth = 0;
        QStringList texts;
        QList<CommandSymbol> symbols;
        for (const EscPosPiece& piece : splitEscPos(printer.allBytes())) {
            if (piece.kind == EscPosPiece::command && piece.bytes.startsWith("\x1b\x74"))
                page = iconvNameOfEscPosTable(static_cast<uchar>(piece.bytes[2]));
            if (piece.kind == EscPosPiece::command && piece.bytes.startsWith("\x1d\x77"))
                moduleWidth = static_cast<uchar>(piece.bytes[2]);
            if (piece.kind == EscPosPiece::barcode)
                symbols.append(symbolOfEscPos(piece.barcodeType, piece.bytes));
            if (piece.kind == EscPosPiece::text) {
                QVERIFY2(!piece.bytes.contains('\0'), piece.bytes.toHex().constData());
                const std::optional<QString> text = iconvDecode(piece.bytes, page);
                QVERIFY2(text, qPrintable(page));
                texts.append(*text);
            }
        }
        QCOMPARE(page, QStringLiteral("CP866"));
        QCOMPARE(texts, (QStringList{nameInCp866, QStringLiteral("Narxi: 12 500.50")}));
        QCOMPARE(symbols.size(), qsizetype(1));
        const DrawnSymbol drawn = drawAndRead(symbols[0].zintType, symbols[0].data);
        QVERIFY2(drawn.error.isEmpty(), qPrintable(drawn.error));
        QCOMPARE(drawn.read, QStringList{scanned});
        // 80 mm paper prints 576 dots; the bars and their light margins stay on it.
        const int quiet = symbols[0].zintType == u"20" ? 10 : 11;
        QVERIFY2((drawn.modules + 2 * quiet) * moduleWidth <= 576, qPrintable(QString::number(drawn.modules)));
    }

    // A TSPL label on a 58 mm label: each TEXT decoded from the CODEPAGE the job names reads as
    // the intended text, and each BARCODE, drawn by zint, scans back to the product's code and
    // lies on the label with its light margins.
    void tsplLabelsReadBack_data() { addPrintedProducts(); }
    void tsplLabelsReadBack() {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, nameInCp866);
        QFETCH(QString, nameIn1251);
        const boost::json::value design = jsonOf(
            "{\"labelWidthMm\":58.0,\"labelHeightMm\":40.0,\"widgets\":["
            "{\"type\":\"text_product_name\",\"x\":0,\"y\":0,\"width\":348,\"height\":40},"
            "{\"type\":\"text_price\",\"x\":0,\"y\":40,\"width\":348,\"height\":30},"
            "{\"type\":\"barcode\",\"x\":0,\"y\":80,\"width\":348,\"height\":120}]}");
        const QList<LabelItem> items{{name, QStringLiteral("12 500.50"), QString(), code, 1}};
        for (const auto& [codepage, intended] :
             {std::pair{QStringLiteral("windows-1251"), nameIn1251}, std::pair{QStringLiteral("cp866"), nameInCp866},
              std::pair{QStringLiteral("utf-8"), name}}) {
            const QByteArray job = tsplJob(codepage, items, design);
            QString page;
            int labelDots = 0;
            QStringList texts;
            int barcodes = 0;
            for (const QByteArray& line : job.split('\n')) {
                const QList<QByteArray> fields = tsplFields(line.trimmed());
                if (fields[0] == "SIZE")
                    labelDots = qRound(fields[1].split(' ').first().toDouble() * 8);
                if (fields[0] == "CODEPAGE")
                    page = tsplPageName(fields[1]);
                if (fields[0] == "TEXT") {
                    const std::optional<QString> text = iconvDecode(tsplUnescaped(fields[7]), page);
                    QVERIFY2(text, qPrintable(codepage));
                    texts.append(*text);
                }
                if (fields[0] != "BARCODE")
                    continue;
                ++barcodes;
                QCOMPARE(fields[3], QByteArray("128"));
                const DrawnSymbol drawn = drawAndRead(QStringLiteral("20"), fields[9]);
                QCOMPARE(drawn.read, QStringList{QStringLiteral("CODE-128:") + code});
                const int x = fields[1].toInt();
                const int narrow = fields[7].toInt();
                QVERIFY2(
                    x - 10 * narrow >= 0 && x + (drawn.modules + 10) * narrow <= labelDots,
                    qPrintable(
                        QStringLiteral("%1 + %2 x %3 on %4").arg(x).arg(drawn.modules).arg(narrow).arg(labelDots)));
            }
            QCOMPARE(labelDots, 464);
            QVERIFY2(!page.isEmpty(), qPrintable(codepage));
            QCOMPARE(texts, (QStringList{intended, QStringLiteral("Narxi: 12 500.50")}));
            QCOMPARE(barcodes, 1);
        }
    }

    // A code too long for the medium fails the job with a plain message, before anything is
    // sent: on a TSPL label and on ESC/POS paper alike.
    void aBarcodeTooWideFailsTheJob_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        const QString tspl =
            QStringLiteral("⚠️ Chop etishda xatolik: Shtrix-kod sig'maydi: 715 nuqta kerak, 464 nuqta bor");
        QTest::newRow("TSPL, uz") << int(PrinterKind::labelTspl) << "uz" << tspl;
        QTest::newRow("TSPL, ru") << int(PrinterKind::labelTspl) << "ru"
                                  << QString::fromUtf8(
                                         "⚠️ Ошибка печати: Штрихкод не помещается: нужно 715 точек, есть "
                                         "464");
        QTest::newRow("TSPL, en")
            << int(PrinterKind::labelTspl) << "en"
            << QStringLiteral("⚠️ Printing failed: The barcode does not fit: it needs 715 dots, there are 464");
        QTest::newRow("ESC/POS, uz")
            << int(PrinterKind::receiptEscPos) << "uz"
            << QStringLiteral("⚠️ Chop etishda xatolik: Shtrix-kod sig'maydi: 1430 nuqta kerak, 384 nuqta bor");
    }
    void aBarcodeTooWideFailsTheJob() {
        QFETCH(int, kind);
        QFETCH(QString, language);
        QFETCH(QString, notice);
        FakePrinter printer;
        BarcodeSettings settings;
        settings.printerKind = static_cast<PrinterKind>(kind);
        settings.paperWidthMm = 58;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        store(settings);
        const auto restore = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_tr->setLanguage(language));
        // 60 letters: start, 60 symbols, check and stop are 695 modules, 715 with the margins.
        boost::json::array products;
        products.push_back({{"name", "A"}, {"barcode", std::string(60, 'x')}});
        const boost::json::value design =
            jsonOf("{\"labelWidthMm\":58.0,\"widgets\":[{\"type\":\"barcode\",\"width\":348}]}");
        const QString shown = runTask(printBarcodes(*m_storage, *m_tr, kLines, products, design));
        QCOMPARE(shown, notice);
        QTest::qWait(50);
        QVERIFY(printer.connections().isEmpty());
    }

    // The price of a label follows the number format the user chose, on both printer kinds.
    void labelPricesFollowTheChosenFormat() {
        NumberFormatStore chosen(*m_storage);
        runTask(chosen.setOption(NumberFormatOption::dotComma2));
        FakePrinter printer;
        BarcodeSettings settings = escPosSettings();
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        store(settings);
        const QString notice = runTask(printBarcodes(
            *m_storage, *m_tr, kLines, jsonOf("[{\"name\":\"A\",\"salePrice\":12500.5}]").as_array(), std::nullopt));
        QCOMPARE(notice, QStringLiteral("✅ Etiketkalar ESC/POS bilan chop etildi!"));
        QVERIFY(printer.waitForClosed(1));
        QTRY_COMPARE(printer.closedCount(), int(printer.connections().size()));
        QTest::qWait(100);
        QVERIFY2(printer.allBytes().contains(QByteArrayLiteral("\x1d\x21\x00Narxi: 12.500,50\n")),
                 printer.allBytes().constData());

        FakePrinter labels;
        settings.printerKind = PrinterKind::labelTspl;
        settings.printerPort = labels.port();
        store(settings);
        const boost::json::value design =
            jsonOf("{\"widgets\":[{\"type\":\"text_price\",\"width\":300,\"height\":30}]}");
        runTask(printBarcodes(*m_storage, *m_tr, kLines, jsonOf("[{\"name\":\"A\",\"salePrice\":12500.5}]").as_array(),
                              design));
        QVERIFY(labels.waitForClosed(1));
        QVERIFY2(labels.allBytes().contains("\"Narxi: 12.500,50\""), labels.allBytes().constData());
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestLabels)
#include "test_labels.moc"
