// Price tags: their settings and dialog, the drawn tag, the raster bytes and the page
// printing to the fake printer.

#include "lib/core/repositories/b/repository_fixture.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"
#include "support/printer/print_readers.h"

#include "core/formats/number_format.h"
#include "core/printer/printer_settings.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/labels/barcode_utils.h"
#include "features/price_tags/price_tag_card.h"
#include "features/price_tags/price_tag_generator_page.h"
#include "features/price_tags/price_tag_raster.h"
#include "features/price_tags/price_tag_settings.h"
#include "features/price_tags/price_tag_settings_dialog.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::price_tags;
using namespace kavsar::testing;

namespace {

QByteArray hexBytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

boost::json::object objectOf(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

QImage filledImage(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const QByteArray kRasterHead = QByteArray::fromHex("1b61311c2e1b3300");
const QByteArray kRasterTail = QByteArray::fromHex("1b320a0a0a0a0a1d5630");

}  // namespace

class TestPriceTags : public QObject {
    Q_OBJECT

    RepositoryFixture m_base;
    QTemporaryDir m_dir;
    std::unique_ptr<PersistentStorage> m_prefs;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<QWidget> m_window;

    QString notice() const {
        const QLabel* bar = m_window->findChild<QLabel*>(QStringLiteral("labelSnackBar"));
        return bar ? bar->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_base.initProcess());
        QVERIFY(m_base.startServer());
        QVERIFY(m_dir.isValid());
        m_client = std::make_unique<ApiClient>(m_base.storage(), m_base.settings(true));
        m_tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
        AccessToken token;
        token.accessToken = QStringLiteral("tok-1");
        runTask(ApiClient::customStorage().write(token));
        BranchModel branch;
        branch.id = QStringLiteral("br1");
        branch.name = QStringLiteral("Markaziy");
        runTask(m_base.storage().setBranches({branch}));
    }

    void init() {
        QFile::remove(m_dir.filePath(QStringLiteral("tags.ini")));
        m_prefs = std::make_unique<PersistentStorage>(
            PersistentStorage::openPreferencesStore(m_dir.filePath(QStringLiteral("tags.ini"))));
        m_formats = std::make_unique<NumberFormatStore>(*m_prefs);
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        m_base.server().clearRoutes();
        m_base.server().clearRequests();
    }

    // --- settings --------------------------------------------------------------------------

    void storedSettings_data() {
        QTest::addColumn<QString>("stored");  // empty: nothing stored
        QTest::addColumn<QString>("expected");  // the settings as JSON
        // An ordinary literal: moc misreads raw strings holding an apostrophe.
        const QString defaults = QStringLiteral(
            "{\"widthMm\":58.0,\"heightMm\":40.0,\"storeName\":\"Mening Do'konim\",\"nameFontSize\":3.0,"
            "\"priceFontSize\":4.0,\"storeFontSize\":2.0,\"pluFontSize\":2.0,\"printerIp\":\"192.168.0.200\","
            "\"printerPort\":9100,\"widthOffset\":0}");
        QTest::newRow("nothing") << QString() << defaults;
        QTest::newRow("not json") << QStringLiteral("{oops") << defaults;
        QTest::newRow("wrong kind") << QStringLiteral(R"({"printerPort":"9100"})") << defaults;
        QTest::newRow("no store name, no port")
            << QStringLiteral(R"({"widthMm":60,"heightMm":30.5,"printerIp":"127.0.0.1"})")
            << QStringLiteral(R"({"widthMm":60.0,"heightMm":30.5,"storeName":"","nameFontSize":3.0,"priceFontSize":4.0,)"
                              R"("storeFontSize":2.0,"pluFontSize":2.0,"printerIp":"127.0.0.1","printerPort":9100,)"
                              R"("widthOffset":0})");
    }
    void storedSettings() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        if (!stored.isEmpty())
            runTask(m_prefs->write(QString::fromLatin1(kPriceTagSettingsKey), stored));
        const PriceTagSettings read = runTask(loadPriceTagSettings(*m_prefs));
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(read.toJson())), expected);
        runTask(savePriceTagSettings(*m_prefs, read));
        QCOMPARE(runTask(m_prefs->read(QString::fromLatin1(kPriceTagSettingsKey))), std::optional<QString>(expected));
    }

    void dialogBuildsTheSettings_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // JSON of the saved field
        QTest::newRow("empty address") << "ipCol" << "  " << "printerIp" << "\"192.168.0.200\"";
        QTest::newRow("address trimmed") << "ipCol" << " 127.0.0.1 " << "printerIp" << "\"127.0.0.1\"";
        QTest::newRow("port letters") << "portCol" << "abc" << "printerPort" << "9100";
        QTest::newRow("offset letters") << "offsetCol" << "x" << "widthOffset" << "0";
        QTest::newRow("width comma") << "wCol" << "50,5" << "widthMm" << "50.5";
        QTest::newRow("width letters") << "wCol" << "eni" << "widthMm" << "58.0";
        QTest::newRow("height zero stored") << "hCol" << "0" << "heightMm" << "0.0";
        QTest::newRow("font") << "priceFontCol" << "nan" << "priceFontSize" << "4.0";
        QTest::newRow("store untrimmed") << "storeCol" << " Do'kon " << "storeName" << "\" Do'kon \"";
    }
    void dialogBuildsTheSettings() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, value);
        std::optional<PriceTagSettings> saved;
        PriceTagSettingsDialog dialog(
            PriceTagSettings{}, [&saved](PriceTagSettings settings) { saved = settings; }, *m_tr, m_window.get());
        dialog.show();
        QLineEdit* edit = dialog.field(field);
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, typed);
        dialog.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QVERIFY(saved);
        const boost::json::object json = saved->toJson();
        QCOMPARE(QString::fromStdString(toolkit::json::toText(json.at(key.toStdString()))), value);
    }

    void offsetButtons() {
        PriceTagSettingsDialog dialog(PriceTagSettings{}, {}, *m_tr, m_window.get());
        QLineEdit* offset = dialog.field(QStringLiteral("offsetCol"));
        offset->setText(QStringLiteral("abc"));
        dialog.findChild<QPushButton*>(QStringLiteral("offsetMinus"))->click();
        QCOMPARE(offset->text(), QStringLiteral("-1"));
        dialog.findChild<QPushButton*>(QStringLiteral("offsetPlus"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("offsetPlus"))->click();
        QCOMPARE(offset->text(), QStringLiteral("1"));
        QCOMPARE(dialog.field(QStringLiteral("wCol"))->text(), QStringLiteral("58.0"));
    }

    // --- the tag -----------------------------------------------------------------------------

    void tagContent_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("code");
        // The price in the chosen number format (here the first one, "1 000 000.00").
        QTest::newRow("full") << R"({"name":"Olma","salePrice":12500.75,"barcode":"478001"})"
                              << "Olma"
                              << "12 500.75 so'm"
                              << "478001";
        QTest::newRow("half a som") << R"({"name":"Olma","salePrice":12500.5,"barcode":"478001"})"
                                    << "Olma"
                                    << "12 500.50 so'm"
                                    << "478001";
        QTest::newRow("whole price") << R"({"name":"Olma","salePrice":15000,"barcode":12})"
                                     << "Olma"
                                     << "15 000.00 so'm"
                                     << "12";
        QTest::newRow("productName") << R"({"productName":"Nok","productId":"p-7"})"
                                     << "Nok"
                                     << "0.00 so'm"
                                     << "p-7";
        QTest::newRow("nothing") << R"({"name":null,"salePrice":"abc"})"
                                 << "Nomsiz mahsulot"
                                 << "0.00 so'm"
                                 << "";
        QTest::newRow("price as text") << R"({"salePrice":"9000.9"})"
                                       << "Nomsiz mahsulot"
                                       << "9 000.90 so'm"
                                       << "";
    }
    void tagContent() {
        QFETCH(QString, product);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, code);
        const PriceTagContent content = PriceTagContent::fromProduct(objectOf(product.toUtf8().constData()));
        QCOMPARE(content.name, name);
        QCOMPARE(priceTagPriceText(content.price, AppNumberFormatter{}), price);
        QCOMPARE(content.code, code);
    }

    // The bitmap is the tag with 2 white pixels around it, 4 device pixels a logical one:
    // white at the edge, the black border just inside.
    void theTagBitmap() {
        const QImage image =
            renderPriceTag(PriceTagContent{QStringLiteral("Olma"), 15000, QStringLiteral("4780000000017")},
                           PriceTagSettings{}, AppNumberFormatter{});
        QCOMPARE(image.width(), 893);  // (58 x 3.78 + 4) x 4
        QCOMPARE(image.height(), 621);
        QCOMPARE(QColor(image.pixel(2, 300)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(10, 300)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(image.width() / 2, 20)), QColor(Qt::white));
    }

    void undrawableSizesFail_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("zero width") << 0.0 << 40.0;
        QTest::newRow("negative height") << 58.0 << -3.0;
        QTest::newRow("beyond any paper") << 5000.0 << 40.0;
    }
    void undrawableSizesFail() {
        QFETCH(double, width);
        QFETCH(double, height);
        PriceTagSettings settings;
        settings.widthMm = width;
        settings.heightMm = height;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, renderPriceTag(PriceTagContent{}, settings, AppNumberFormatter{}));
    }

    // --- the raster ------------------------------------------------------------------------

    void dotWidths_data() {
        QTest::addColumn<double>("paper");
        QTest::addColumn<int>("dots");
        QTest::newRow("40") << 40.0 << 384;
        QTest::newRow("58") << 58.0 << 384;
        QTest::newRow("79.9") << 79.9 << 384;
        QTest::newRow("80") << 80.0 << 576;
        QTest::newRow("81") << 81.0 << 583;
        QTest::newRow("100") << 100.0 << 720;
    }
    void dotWidths() {
        QFETCH(double, paper);
        QFETCH(int, dots);
        QCOMPARE(priceTagDotWidth(paper), dots);
    }

    void bilinearScaling() {
        QImage source(2, 1, QImage::Format_RGB32);
        source.setPixel(0, 0, qRgb(0, 0, 0));
        source.setPixel(1, 0, qRgb(255, 255, 255));
        const QImage wider = scaleBilinear(source, 4, 1);
        QCOMPARE(qRed(wider.pixel(0, 0)), 0);
        QCOMPARE(qRed(wider.pixel(1, 0)), 64);
        QCOMPARE(qRed(wider.pixel(2, 0)), 191);
        QCOMPARE(qRed(wider.pixel(3, 0)), 255);
        // Halving blends neighbours: a 2x2 checker becomes one mid grey.
        QImage checker(2, 2, QImage::Format_RGB32);
        checker.setPixel(0, 0, qRgb(0, 0, 0));
        checker.setPixel(1, 1, qRgb(0, 0, 0));
        checker.setPixel(1, 0, qRgb(255, 255, 255));
        checker.setPixel(0, 1, qRgb(255, 255, 255));
        QCOMPARE(qGreen(scaleBilinear(checker, 1, 1).pixel(0, 0)), 128);
        QVERIFY(scaleBilinear(QImage(), 4, 4).isNull());
    }

    // A black top band over white: one band of every dot, then blank bands; a height that
    // is a multiple of 24 gets one whole blank band more.
    void rasterBands_data() {
        QTest::addColumn<int>("height");  // of the 384-wide picture
        QTest::addColumn<int>("darkRows");
        QTest::addColumn<int>("bands");
        QTest::newRow("48 rows") << 48 << 24 << 3;
        QTest::newRow("30 rows") << 30 << 24 << 2;
        QTest::newRow("10 rows, 3 dark") << 10 << 3 << 1;
    }
    void rasterBands() {
        QFETCH(int, height);
        QFETCH(int, darkRows);
        QFETCH(int, bands);
        QImage image = filledImage(384, height, Qt::white);
        for (int y = 0; y < darkRows; ++y)
            for (int x = 0; x < 384; ++x)
                image.setPixel(x, y, qRgb(20, 20, 20));
        QByteArray expected = kRasterHead;
        for (int band = 0; band < bands; ++band) {
            expected += hexBytes("1b2a218001");
            for (int x = 0; x < 384; ++x) {
                for (int group = 0; group < 3; ++group) {
                    unsigned char bits = 0;
                    for (int bit = 0; bit < 8; ++bit) {
                        if (band * 24 + group * 8 + bit < darkRows)
                            bits |= static_cast<unsigned char>(0x80 >> bit);
                    }
                    expected += char(bits);
                }
            }
            expected += '\n';
        }
        expected += kRasterTail;
        QCOMPARE(buildEscPosFromImage(image, 58), expected);
    }

    void rasterScalesToThePaper() {
        const QByteArray bytes = buildEscPosFromImage(filledImage(100, 50, Qt::black), 80);
        // 576 dots wide, 288 rows high: 13 bands of 576 columns.
        QCOMPARE(bytes.mid(kRasterHead.size(), 5), hexBytes("1b2a214002"));
        QCOMPARE(bytes.size(), kRasterHead.size() + 13 * (5 + 3 * 576 + 1) + kRasterTail.size());
        QCOMPARE(uchar(bytes.at(kRasterHead.size() + 5)), uchar(0xFF));
        QVERIFY(buildEscPosFromImage(QImage(), 58).isEmpty());
    }

    void transportRecord() {
        PriceTagSettings settings;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = 9200;
        const kavsar::PrinterSettings record = priceTagTransportSettings(settings, 58);
        QCOMPARE(record.connectionType, kavsar::ConnectionType::network);
        QCOMPARE(record.printerIp, std::optional<QString>(QStringLiteral("127.0.0.1")));
        QCOMPARE(record.printerPort, std::optional<int>(9200));
        QCOMPARE(record.paperWidthMm, 58.0);
        QCOMPARE(record.encoding, QStringLiteral("utf-8"));
        QVERIFY(!record.printLogo);
        QVERIFY(!record.usbPrinterName.has_value());
    }

    // --- the page ----------------------------------------------------------------------------

    void printingATagFromThePage() {
        FakePrinter printer;
        PriceTagSettings settings;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        settings.storeName = QStringLiteral("Kavsar");
        runTask(savePriceTagSettings(*m_prefs, settings));
        m_base.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/search/"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"name":"Olma","salePrice":15000,)"
                                               R"("barcode":"4780000000017"}]})")));
        auto* page = new PriceTagGeneratorPage(*m_client, *m_prefs, *m_tr, *m_formats, m_window.get());
        page->resize(800, 600);
        page->show();
        QTRY_COMPARE(page->settings(), settings);
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("emptyResults"))->isVisible());
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("ol"));
        QTRY_COMPARE(page->findChildren<PriceTagCard*>().size(), 1);
        QCOMPARE(m_base.server().lastRequest().path, QStringLiteral("/api/product/search/br1"));
        QCOMPARE(m_base.server().lastRequest().queryValue(QStringLiteral("name")), QStringLiteral("ol"));

        page->findChildren<PriceTagCard*>().first()->findChild<QPushButton*>(QStringLiteral("printTagButton"))->click();
        QVERIFY(printer.waitForClosed(1));
        const QByteArray expected = buildEscPosFromImage(
            renderPriceTag(PriceTagContent::fromProduct(page->results().first()), settings, m_formats->formatter()),
            settings.widthMm);
        QCOMPARE(printer.connections().size(), 1);
        QCOMPARE(printer.allBytes(), expected);
        QVERIFY(expected.startsWith(kRasterHead + hexBytes("1b2a218001")));
        QVERIFY(expected.endsWith(kRasterTail));
        QTRY_COMPARE(notice(), QStringLiteral("✅ Chop etildi"));

        // The page's own texts follow a language change.
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(), QString::fromUtf8("Ценники"));
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("searchField"))->placeholderText(),
                 QString::fromUtf8("Название товара или штрихкод"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(),
                 QStringLiteral("Narx Apparati (Price Tag)"));
    }

    // A search answer that is not a success leaves the previous results on the screen.
    void anUnsuccessfulSearchKeepsTheResults() {
        m_base.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/search/"), [](const RecordedRequest& request) {
                if (request.queryValue(QStringLiteral("name")) == QLatin1String("ol"))
                    return FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"name":"Olma"}]})"));
                return FakeResponse::json(200, QByteArray(R"({"success":false,"object":[]})"));
            });
        auto* page = new PriceTagGeneratorPage(*m_client, *m_prefs, *m_tr, *m_formats, m_window.get());
        page->show();
        QLineEdit* search = page->findChild<QLineEdit*>(QStringLiteral("searchField"));
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("branchChoice"))->isVisible());
        QTest::keyClicks(search, QStringLiteral("ol"));
        QTRY_COMPARE(page->results().size(), 1);
        QTest::keyClicks(search, QStringLiteral("m"));
        QTRY_COMPARE(m_base.server().requestCount(), qsizetype(2));
        QTest::qWait(100);
        QCOMPARE(page->results().size(), 1);
        search->clear();
        QVERIFY(page->results().isEmpty());
    }

    // With the product's default address (a private-range one) nothing is sent from here:
    // the print reports the refusal instead of success, in the language chosen on the open
    // page (the printer's phrase and cause in their words, the address as it was set).
    void anUndeliveredTagIsReported_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("uz") << "uz"
                            << QString::fromUtf8("❌ Xatolik: LAN Xatolik: 192.168.0.200 manzili loopback doirasidan "
                                                 "tashqarida (KAVSAR_LOOPBACK_ONLY)");
        QTest::newRow("ru") << "ru"
                            << QString::fromUtf8("❌ Ошибка: Ошибка LAN: адрес 192.168.0.200 вне локального диапазона "
                                                 "(KAVSAR_LOOPBACK_ONLY)");
        QTest::newRow("en") << "en"
                            << QString::fromUtf8("❌ Error: LAN error: the address 192.168.0.200 is outside the loopback "
                                                 "range (KAVSAR_LOOPBACK_ONLY)");
    }
    void anUndeliveredTagIsReported() {
        QFETCH(QString, language);
        QFETCH(QString, told);
        m_base.server().route("GET", Match::Prefix, QStringLiteral("/api/product/search/"),
                              FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"name":"Olma"}]})")));
        auto* page = new PriceTagGeneratorPage(*m_client, *m_prefs, *m_tr, *m_formats, m_window.get());
        page->show();
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("branchChoice"))->isVisible());
        QCOMPARE(page->settings().printerIp, QStringLiteral("192.168.0.200"));
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("ol"));
        QTRY_COMPARE(page->findChildren<PriceTagCard*>().size(), 1);
        const auto restore = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_tr->setLanguage(language));
        page->findChildren<PriceTagCard*>().first()->findChild<QPushButton*>(QStringLiteral("printTagButton"))->click();
        QTRY_COMPARE(notice(), told);
    }

    void savingTheSettingsFromThePage() {
        auto* page = new PriceTagGeneratorPage(*m_client, *m_prefs, *m_tr, *m_formats, m_window.get());
        page->show();
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("branchChoice"))->isVisible());
        page->findChild<QToolButton*>(QStringLiteral("priceTagSettingsButton"))->click();
        PriceTagSettingsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page->findChild<PriceTagSettingsDialog*>()) != nullptr);
        dialog->field(QStringLiteral("storeCol"))->setText(QStringLiteral("Yangi do'kon"));
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QTRY_COMPARE(notice(), QStringLiteral("✅ Narxnoma sozlamalari saqlandi"));
        QCOMPARE(page->settings().storeName, QStringLiteral("Yangi do'kon"));
        QCOMPARE(runTask(loadPriceTagSettings(*m_prefs)).storeName, QStringLiteral("Yangi do'kon"));
    }

    // --- read back with zbarimg -------------------------------------------------------------

    // The raster the printer gets, turned back into a picture: every barcode zbarimg finds on
    // it is the product's code, and there is exactly one.
    void printedTagsScanBack_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("EAN-13") << QStringLiteral("4600000000015");
        QTest::newRow("EAN-8") << QStringLiteral("12345670");
        QTest::newRow("letters in both cases") << QStringLiteral("KV-2024-ab");
        QTest::newRow("scale code") << QStringLiteral("2900017");
        QTest::newRow("weight label") << QStringLiteral("2912345012342");
    }
    void printedTagsScanBack() {
        QFETCH(QString, code);
        FakePrinter printer;
        PriceTagSettings settings;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        boost::json::object product{{"name", "Ўзбек қовун"}, {"salePrice", 12500.5}, {"barcode", code.toStdString()}};
        runTask(printPriceTag(product, settings, AppNumberFormatter{}));
        QVERIFY(printer.waitForClosed(1));
        const QImage printed = escPosRasterImage(printer.allBytes());
        QCOMPARE(printed.width(), 384);
        QCOMPARE(readBarcodes(printed), QStringList{QStringLiteral("CODE-128:") + code});
    }

    // With the default settings the product's name prints as high as a line a shop can read:
    // the ink of "HHH" between the store line's rule and the price is at least 1.5 mm high
    // (384 dots on 48 mm of paper: 8 dots a millimetre).
    void theNamePrintsReadably() {
        FakePrinter printer;
        PriceTagSettings settings;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        runTask(printPriceTag(boost::json::object{{"name", "HHH"}, {"salePrice", 1}}, settings, AppNumberFormatter{}));
        QVERIFY(printer.waitForClosed(1));
        const QImage printed = escPosRasterImage(printer.allBytes());
        // Rows with ink inside the tag's border, as runs from top to bottom.
        QList<std::pair<int, int>> runs;
        for (int y = 12; y < printed.height() - 12; ++y) {
            bool ink = false;
            for (int x = 20; x < printed.width() - 20 && !ink; ++x)
                ink = qGray(printed.pixel(x, y)) < 128;
            if (!ink)
                continue;
            if (!runs.isEmpty() && runs.last().second == y - 1)
                runs.last().second = y;
            else
                runs.append({y, y});
        }
        // The store line, its rule, the name, the price.
        QVERIFY2(runs.size() >= 4, qPrintable(QString::number(runs.size())));
        const int nameDots = runs[2].second - runs[2].first + 1;
        QVERIFY2(nameDots >= 12, qPrintable(QStringLiteral("%1 dots").arg(nameDots)));
    }

    // One price reads the same on a label and on a tag, in the chosen format.
    void aPriceReadsTheSameOnLabelsAndTags_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("number");
        QTest::newRow("1 000 000.00") << int(NumberFormatOption::spaceDot2) << QStringLiteral("12 500.50");
        QTest::newRow("1.000.000,00") << int(NumberFormatOption::dotComma2) << QStringLiteral("12.500,50");
        QTest::newRow("1,000,000.00") << int(NumberFormatOption::commaDot2) << QStringLiteral("12,500.50");
        QTest::newRow("whole som") << int(NumberFormatOption::space0) << QStringLiteral("12 501");
    }
    void aPriceReadsTheSameOnLabelsAndTags() {
        QFETCH(int, option);
        QFETCH(QString, number);
        const AppNumberFormatter amounts(configOf(static_cast<NumberFormatOption>(option)));
        QCOMPARE(priceTagPriceText(12500.5, amounts), number + QStringLiteral(" so'm"));
        QCOMPARE(labels::labelPriceText(12500.5, amounts, PrinterSettings{}), number);
    }
};

KAVSAR_TEST_MAIN(TestPriceTags)
#include "test_price_tags.moc"
