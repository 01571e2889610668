// The sale receipt and the return receipt as the fake printer on 127.0.0.1 receives them,
// byte for byte, with the server reads they make against the fake server; and the text
// forms (wrap, numbers, widths) they are laid out with.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/paper/receipt_reader.h"
#include "support/printer/fake_printer.h"

#include "core/printer/escpos.h"
#include "core/printer/printer_settings.h"
#include "core/printer/printer_transport.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/storage/persistent_storage.h"
#include "features/sales/receipts/receipt_documents.h"
#include "features/sales/receipts/receipt_layout.h"
#include "features/sales/receipts/trade_receipt.h"

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::sales;
using namespace std::chrono_literals;

namespace {

const QByteArray kPreamble = QByteArray::fromHex("1c2e1b7411");
const QByteArray kTail = QByteArray::fromHex("1d5642001b700019fa");

// Receipt lines; "<B>" and "<b>" stand for ESC E 1 and ESC E 0.
QByteArray receiptText(const QStringList& lines) {
    QString text = lines.join(u'\n') + u'\n';
    text.replace(QStringLiteral("<B>"), QStringLiteral("\x1b"
                                                       "E\x01"));
    text.replace(QStringLiteral("<b>"), QStringLiteral("\x1b"
                                                       "E") +
                                            QChar(0));
    return text.toLatin1();
}

const QByteArray kHeader = R"({"success":true,"object":{"name":"Kavsar Market","footer":"Rahmat!\n\nYana keling",
    "instagramUrl":"https://insta.example/kavsar","photoId":"","description":"not printed"}})";

// Two lines with cashback (one by an override of the returns), a returned line, a discount,
// a change, a payment type the receipt does not know, and control characters in server texts.
const QByteArray kSale = R"({"success":true,"object":{
  "trade":{"dollar":"SOM","discountPercent":10,"totalSum":100000,"paidSum":95000,"invoice":1024,
    "trader":{"firstName":"Ali","lastName":"Valiyev"},"payDate":1709647620000,
    "customer":{"name":"Olim\u0007","cashback":"1500"},"branch":{"name":"Chilonzor"}},
  "tradeProductList":[
    {"id":"l1","product":{"name":"Non\u001b@","cashbackValue":5,"cashbackType":"percent"},
     "tradedQuantity":2,"totalSalePrice":10000},
    {"id":"l2","productTypePrice":{"name":"Sut 1 litr qadoqda yangi",
       "product":{"cashbackValue":100,"cashbackType":"AMOUNT"}},"tradedQuantity":"1.5","totalSalePrice":90000}],
  "paymentDtoList":[{"type":"Naqd","paidSum":50000},{"type":"Click","paidSum":45000}]}})";

const QByteArray kReturns = R"({"success":true,"object":{
  "returnedProductList":[{"tradeProductId":"l1","productName":"Non","quantity":1,"unitPrice":5000,
    "totalSum":5000,"reason":"Eskirgan"}, 7],
  "cashbackByTradeProductId":{"l2":{"cashbackValue":200}}}})";

const QStringList kSaleLines{
    "   *** Kavsar Market ***",
    "Sana:       2024-03-05 14:07",
    "Filial:            Chilonzor",
    "Chek raqami:            1024",
    "Mijoz:                  Olim",
    "Sotuvchi:        Ali Valiyev",
    "----------------------------",
    "   Mahsulotlar",
    "+--------------------------+",
    "| Nomi / Jami              |",
    "+--------------------------+",
    "<B>| Non@                     |",
    "| 2 x 5,000 = 10,000       |",
    "<b>| Cashback: 5%             |",
    "+--------------------------+",
    "<B>| Sut 1 litr qadoqda yangi |",
    "| 1.5 x 60,000 = 90,000    |",
    "<b>| Cashback: 200 So'm /     |",
    "| dona                     |",
    "+--------------------------+",
    "<B>| Qaytarildi               |",
    "<b>+--------------------------+",
    "<B>| Non                      |",
    "| 1 x 5,000 = 5,000        |",
    "<b>| Sabab: Eskirgan          |",
    "+--------------------------+",
    "Jami summa:     100,000 So'm",
    "Chegirma (10.0%) -10,000 So'm",
    "To'lanadigan:    90,000 So'm",
    "To'landi:        95,000 So'm",
    "Qaytim:           5,000 So'm",
    "----------------------------",
    "  To'lov turlari",
    "Naqd             50,000 So'm",
    "Click            45,000 So'm",
    "Savdo cashback:     550 So'm",
    "Mijoz cashback:   1,500 So'm",
    "----------------------------",
    "          Rahmat!",
    "              ",
    "        Yana keling",
};

// Whether `lines` appear in `text` as whole lines, in this order (others may lie between).
QString missingLine(const QString& text, const QStringList& lines) {
    const QStringList printed = text.split(u'\n');
    qsizetype at = 0;
    for (const QString& line : lines) {
        while (at < printed.size() && printed[at] != line)
            ++at;
        if (at == printed.size())
            return line;
        ++at;
    }
    return {};
}

// A 1x1 PNG, the logo the header names.
QByteArray logoPng() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A loopback port nothing listens on.
quint16 unusedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

}  // namespace

class TestTradeReceipt : public QObject {
    Q_OBJECT

private:
    void storeSettings(const std::function<void(kavsar::PrinterSettings&)>& change = {}) {
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_printer->port();
        if (change)
            change(settings);
        runTask(kavsar::savePrinterSettings(m_fixture->preferences(), settings));
    }
    ReceiptServices services() { return {*m_fixture->client, *m_storage, *m_fixture->tr}; }
    void routeSale(const QByteArray& header = kHeader, const QByteArray& sale = kSale,
                   const QByteArray& returns = kReturns) {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/invoice/b1"), FakeResponse::json(200, header));
        server.on("GET", QStringLiteral("/api/trade/t1"), FakeResponse::json(200, sale));
        server.on("GET", QStringLiteral("/api/product-return/trade/t1"), FakeResponse::json(200, returns));
    }
    static TradeUploadModel request(bool dollar = false, double discount = 0) {
        TradeUploadModel sale;
        sale.branchId = QStringLiteral("b1");
        sale.dollarTrade = dollar;
        sale.discountPercent = discount;
        return sale;
    }
    // The sale receipt's failure text, or "" when it printed.
    QString failureOf(QCoro::Task<void> task) {
        try {
            runTask(std::move(task));
            return {};
        } catch (const ReceiptError& error) {
            return error.text();
        } catch (const toolkit::json::JsonTypeError& error) {
            return QStringLiteral("JsonTypeError(%1)").arg(QString::fromStdString(error.key()));
        } catch (const NetworkExceptions& error) {
            return QStringLiteral("NetworkExceptions(%1)").arg(error.message());
        } catch (const kavsar::PrinterError& error) {
            return QStringLiteral("PrinterError(%1)").arg(error.text());
        }
    }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-9"));
        m_storage.emplace(ApiClient::preferences());
        m_printer = std::make_unique<FakePrinter>();
        storeSettings();
    }
    void cleanup() {
        m_printer.reset();
        m_fixture.reset();
    }

    void saleReceiptReachesThePrinterByteForByte() {
        routeSale();
        runTask(generateTradeReceiptById(QStringLiteral("t1"), services(), request()));
        QVERIFY(m_printer->waitForClosed(2));

        QByteArray body = receiptText(kSaleLines);
        body += '\n' + QByteArray::fromHex("1b6101") + kavsar::qrBytes(QStringLiteral("https://insta.example/kavsar")) +
                QByteArray::fromHex("1b6100") + '\n';
        body += '\n' + kTail;  // 5 mm of bottom margin: one feed
        const QList<QByteArray> jobs = m_printer->bytesByConnection();
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(jobs[0], kPreamble);
        QCOMPARE(jobs[1], body);
        // The code page gets its moment before the receipt.
        QVERIFY(m_printer->connections()[1].arrivedMs - m_printer->connections()[0].arrivedMs >= 450);

        const QList<RecordedRequest> requests = m_fixture->server.requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].target, QByteArray("/api/invoice/b1"));
        QCOMPARE(requests[1].target, QByteArray("/api/trade/t1"));
        QCOMPARE(requests[2].target, QByteArray("/api/product-return/trade/t1"));
        for (const RecordedRequest& sent : requests) {
            QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-9"));
            QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        }
    }

    // A dollar sale with decimals on 58-mm paper: its dollar figures, every total with "$", the
    // rows none, each payment in its own currency; no header: the fallback title, no footer, no
    // QR; without a customer no cashback lines; a returns request that fails leaves the receipt
    // without its returned block.
    void dollarSaleWithDecimalsOnNarrowPaper() {
        storeSettings([](kavsar::PrinterSettings& s) {
            s.paperWidthMm = 58;
            s.marginLeftMm = 3;
            s.marginRightMm = 3;
            s.marginBottomMm = 9;
            s.formatWithDecimals = true;
            s.isProductBold = false;
            s.isMetaBold = true;
            s.showBranchName = false;
        });
        routeSale(R"({"success":true})",
                  R"({"object":{"trade":{"totalSum":19206.4,"paidSum":12800,"paidSumDollar":1000,"payDate":0},
                     "tradeProductList":[{"id":"x","tradedQuantity":0,"totalSalePrice":0},
                       {"id":"y","tradedQuantity":1,"totalSalePrice":19206.4,"totalSalePriceDollar":1500.5}],
                     "paymentDtoList":[{"type":"PlastikKarta","paidSum":0,"paidSumDollar":1000,"isDollar":true},
                       {}]}})",
                  "");
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/trade/t1"),
                             FakeResponse::json(500, QByteArray("{}")));
        runTask(generateTradeReceiptById(QStringLiteral("t1"), services(), request(true)));
        QVERIFY(m_printer->waitForClosed(2));
        const QByteArray body = receiptText({
            "<B>*** SAVDO CHEKI ***",
            "<b>Sana: 1970-01-01 00:00",
            "Chek raqami:       0",
            "Mijoz: Noma'lum mijoz",
            "Sotuvchi: Noma'lum sotuvchi",
            "--------------------",
            " Mahsulotlar",
            "+------------------+",
            "| Nomi / Jami      |",
            "+------------------+",
            "| No Name          |",
            "| 0 x 0.00 = 0.00  |",
            "+------------------+",
            "| No Name          |",
            "| 1 x 1,500.50 =   |",
            "| 1,500.50         |",
            "+------------------+",
            "Jami summa: 1,500.50 $",
            "To'landi: 1,000.00 $",
            "Qarz:       500.50 $",
            "--------------------",
            " To'lov turlari",
            "Plastik karta 1,000.00 $",
            "Noma'lum   0.00 So'm",
            "--------------------",
        });
        QCOMPARE(m_printer->bytesByConnection().value(1), body + "\n\n\n" + kTail);
    }

    // What a printer makes of each receipt: its bytes read in the code page the job selected
    // (before the text, and again after a logo, whose raster resets the printer), decoded by
    // iconv, hold the intended lines.
    void receiptsReadInTheirCodePage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<QByteArray>("sale");  // empty: the return receipt
        QTest::addColumn<QStringList>("lines");
        // The server keeps what a sale kept; the payments say what was handed over.
        QTest::newRow("cash sale with change")
            << "uz" << false
            << QByteArray(R"({"object":{"trade":{"dollar":"SOM","totalSum":21000,"paidSum":21000,"invoice":7},
                 "tradeProductList":[{"id":"a","product":{"name":"Choy"},"tradedQuantity":1,"totalSalePrice":21000}],
                 "paymentDtoList":[{"type":"Naqd","paymentType":"Naqd","paidSum":100000,"paidSumDollar":0,
                   "isDollar":false}]}})")
            << QStringList{"| 1 x 21,000 = 21,000      |", "Jami summa:      21,000 So'm", "To'landi:       100,000 So'm",
                           "Qaytim:          79,000 So'm", "Naqd            100,000 So'm"};
        QTest::newRow("debt sale, in Russian")
            << "ru" << false
            << QByteArray(R"({"object":{"trade":{"totalSum":50000,"paidSum":20000,"customer":{"name":"Олим","cashback":0}},
                 "tradeProductList":[{"id":"a","product":{"name":"Қаймоқ"},"tradedQuantity":2,"totalSalePrice":50000}],
                 "paymentDtoList":[{"type":"PlastikKarta","paidSum":20000,"isDollar":false}]}})")
            << QStringList{"Клиент:                 Олим", "| Каймок                   |", "Итого:           50,000 So'm",
                           "Оплачено:        20,000 So'm", "Qarz:            30,000 So'm", "  Способы оплаты",
                           "Пластиковая карта 20,000 So'm"};
        // One tea of 2.08 dollars paid with a 5-dollar note: dollars throughout, with cents.
        QTest::newRow("dollar sale")
            << "uz" << true
            << QByteArray(R"({"object":{"trade":{"dollar":"DOLLAR","totalSum":26312,"paidSum":26312,"paidSumDollar":2.08},
                 "tradeProductList":[{"id":"a","product":{"name":"Choy"},"tradedQuantity":1,"totalSalePrice":26312,
                   "totalSalePriceDollar":2.08}],
                 "paymentDtoList":[{"type":"Naqd","paidSum":0,"paidSumDollar":5,"isDollar":true}]}})")
            << QStringList{"| 1 x 2.08 = 2.08          |", "Jami summa:           2.08 $", "To'landi:             5.00 $",
                           "Qaytim:               2.92 $", "Naqd                  5.00 $"};
        // 10 dollars and 140 800 som (11 dollars at the sale's 12 800) for a 20-dollar sale.
        QTest::newRow("mixed payment")
            << "uz" << false
            << QByteArray(R"({"object":{"trade":{"dollar":"DOLLAR","totalSum":256000,"paidSum":256000,"paidSumDollar":20},
                 "tradeProductList":[{"id":"a","product":{"name":"Telefon"},"tradedQuantity":1,"totalSalePrice":256000,
                   "totalSalePriceDollar":20}],
                 "paymentDtoList":[{"type":"Naqd","paidSum":0,"paidSumDollar":10,"isDollar":true},
                   {"type":"PlastikKarta","paidSum":140800,"paidSumDollar":0,"isDollar":false},
                   {"type":"","paidSum":0,"isDollar":false}]}})")
            << QStringList{"Jami summa:          20.00 $", "To'landi:            21.00 $", "Qaytim:               1.00 $",
                           "Naqd                 10.00 $", "Plastik karta   140,800 So'm", "Noma'lum              0 So'm"};
        QTest::newRow("return") << "uz" << true << QByteArray()
                                << QStringList{"*** QAYTARILGAN MAHSULOTLAR ***", "| Каймок                   |",
                                               "| 2 x 1,501 = 3,001        |", "| Sabab: Муддати кечган    |",
                                               "Umumiy summa:     3,001 So'm"};
    }
    void receiptsReadInTheirCodePage() {
        QFETCH(QString, language);
        QFETCH(bool, logo);
        QFETCH(QByteArray, sale);
        QFETCH(QStringList, lines);
        QVERIFY(m_fixture->tr->setLanguage(language));
        const QByteArray header = logo ? QByteArray(R"({"success":true,"object":{"name":"Kavsar","photoId":"logo-1"}})")
                                       : QByteArray(R"({"success":true,"object":{"name":"Kavsar"}})");
        routeSale(header, sale, R"({"success":true,"object":{}})");
        m_fixture->server.on("GET", QStringLiteral("/api/attachment/download/logo-1"),
                             FakeResponse::text(200, logoPng(), "image/png"));
        if (sale.isEmpty()) {
            const QList<QVariantMap> items{{{"productName", QStringLiteral("Қаймоқ")},
                                            {"quantity", 2},
                                            {"unitPrice", 1500.5},
                                            {"totalSum", 3001},
                                            {"reason", QStringLiteral("Муддати кечган")}}};
            runTask(generateReturnedProductsBatchReceipt(services(), QStringLiteral("b1"), {}, QStringLiteral("kecha"),
                                                         items, {}, 3001));
        } else {
            runTask(generateTradeReceiptById(QStringLiteral("t1"), services(), request()));
        }
        QVERIFY(m_printer->waitForClosed(2));
        const ReadReceipt read = readReceiptJob(m_printer->allBytes());
        QVERIFY2(read.fault.isEmpty(), qPrintable(read.fault));
        const QString missing = missingLine(read.text, lines);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not printed: \"%1\" in\n%2").arg(missing, read.text)));
    }

    void receiptFailures_data() {
        QTest::addColumn<QByteArray>("headerStatus");  // "200" or another status, with kHeader's body
        QTest::addColumn<QByteArray>("sale");          // the sale answer's body (status 200), "" for 404 "gone"
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no token") << QByteArray("200") << kSale << false << "Token mavjud emas!";
        // A refusal says the server's message or the status; the answer's text is for the log.
        QTest::newRow("header refused") << QByteArray("500") << kSale << true
                                        << "Chek ma'lumotlarini olishda xatolik: 500";
        QTest::newRow("sale refused") << QByteArray("200") << QByteArray() << true
                                      << "Savdo ma'lumotlarini olishda xatolik: 404";
        QTest::newRow("sale without object")
            << QByteArray("200") << QByteArray(R"({"success":true})") << true << "Savdo ma'lumotlari topilmadi!";
        // A proxy's page sent with 200 is no answer of the server, not a sale that was not found.
        QTest::newRow("sale answered with a proxy's page")
            << QByteArray("200") << QByteArray("<html><body>502 Bad Gateway</body></html>") << true
            << "Savdo ma'lumotlarini olishda xatolik: Server bilan aloqa yo‘q";
        QTest::newRow("total as text") << QByteArray("200") << QByteArray(R"({"object":{"trade":{"totalSum":"5"}}})")
                                       << true << "JsonTypeError(totalSum)";
        QTest::newRow("pay date as text")
            << QByteArray("200") << QByteArray(R"({"object":{"trade":{"payDate":"yesterday"}}})") << true
            << "JsonTypeError(payDate)";
        QTest::newRow("payment type as number")
            << QByteArray("200") << QByteArray(R"({"object":{"paymentDtoList":[{"type":5}]}})") << true
            << "JsonTypeError(type)";
    }
    void receiptFailures() {
        QFETCH(QByteArray, headerStatus);
        QFETCH(QByteArray, sale);
        QFETCH(bool, signedIn);
        QFETCH(QString, failure);
        routeSale(kHeader, sale);
        m_fixture->server.on("GET", QStringLiteral("/api/invoice/b1"),
                             FakeResponse::json(headerStatus.toInt(), kHeader));
        if (sale.isEmpty())
            m_fixture->server.on("GET", QStringLiteral("/api/trade/t1"), FakeResponse::text(404, "gone"));
        if (sale.startsWith("<html"))
            m_fixture->server.on("GET", QStringLiteral("/api/trade/t1"), FakeResponse::text(200, sale, "text/html"));
        if (!signedIn)
            m_fixture->signOut();
        QCOMPARE(failureOf(generateTradeReceiptById(QStringLiteral("t1"), services(), request())), failure);
        // Nothing of a failed receipt reaches the printer, not even the code page switch.
        QCOMPARE(m_printer->connections().size(), 0);
    }

    void unreadableSettingsEndTheReceipt() {
        runTask(m_fixture->preferences().write(QString::fromLatin1(kavsar::kPrinterSettingsKey), QStringLiteral("{")));
        routeSale();
        // The reader's own text ("malformed JSON ...") goes to the log only.
        QCOMPARE(failureOf(generateTradeReceiptById(QStringLiteral("t1"), services(), request())),
                 QStringLiteral("Printer sozlamalarini o'qib bo'lmadi"));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    // The receipt's own reads have the client's time-outs: a server that never answers
    // ends the receipt instead of holding it forever.
    void silentServerEndsTheReceipt() {
        m_fixture->server.on("GET", QStringLiteral("/api/invoice/b1"), FakeResponse::neverAnswer());
        QCOMPARE(failureOf(generateTradeReceiptById(QStringLiteral("t1"), services(), request())),
                 QStringLiteral("NetworkExceptions(Receive Timeout)"));
    }

    // Two receipts started together print one after another: the second one's code page
    // switch never lands between the first one's switch and its body.
    void receiptsStartedTogetherDoNotInterleave() {
        routeSale();
        QCoro::Task<void> first = generateTradeReceiptById(QStringLiteral("t1"), services(), request());
        QCoro::Task<void> second = generateTradeReceiptById(QStringLiteral("t1"), services(), request());
        runTask(std::move(first));
        runTask(std::move(second));
        QVERIFY(m_printer->waitForClosed(4));
        const QList<QByteArray> jobs = m_printer->bytesByConnection();
        QCOMPARE(jobs.size(), 4);
        QCOMPARE(jobs[0], kPreamble);
        QVERIFY(jobs[1].size() > 100);
        QCOMPARE(jobs[2], kPreamble);
        QCOMPARE(jobs[3], jobs[1]);
    }

    // A printer that is not there is reported to the caller, not taken for a print.
    void undeliveredReceiptIsReported() {
        storeSettings([](kavsar::PrinterSettings& s) { s.printerPort = unusedPort(); });
        routeSale();
        QVERIFY(failureOf(generateTradeReceiptById(QStringLiteral("t1"), services(), request()))
                    .startsWith(QStringLiteral("PrinterError(LAN Xatolik: ")));
    }

    void returnReceipt_data() {
        QTest::addColumn<double>("paperWidth");
        QTest::addColumn<QString>("returnedAt");
        QTest::addColumn<QList<QVariantMap>>("items");
        QTest::addColumn<QStringList>("lines");
        const QList<QVariantMap> two{
            {{"productName", "Qaymoq"},
             {"quantity", "2"},
             {"unitPrice", "1500.5"},
             {"totalSum", 3001},
             {"invoice", 77},
             {"reason", "Muddati o'tgan mahsulot qaytarildi"}},
            {{"quantity", 12345}, {"unitPrice", 123456}, {"totalSum", 1524064320.0}},
        };
        // 90 mm with 5-mm margins: W = 32.
        QTest::newRow("two lines") << 90.0 << "2024-03-05T14:07:00.000Z" << two
                                   << QStringList{
                                          "*** QAYTARILGAN MAHSULOTLAR ***",
                                          "Sana:           2024-03-05 14:07",
                                          "Filial:                Chilonzor",
                                          "--------------------------------",
                                          "       Ommaviy qaytarish",
                                          "+------------------------------+",
                                          "| Mahsulot / jami              |",
                                          "+------------------------------+",
                                          "<B>| Qaymoq                       |",
                                          "<b>| 2 x 1,501 = 3,001            |",
                                          "| Chek raqami: 77              |",
                                          "| Sabab: Muddati o'tgan        |",
                                          "| mahsulot qaytarildi          |",
                                          "+------------------------------+",
                                          "<B>| Noma'lum                     |",
                                          "<b>| 12345 x 123,456 = 1,524,064, |",
                                          "+------------------------------+",
                                          "Umumiy summa:         4,500 So'm",
                                          "--------------------------------",
                                      };
        // 80 mm with 5-mm margins: W = 28, shorter than the heading.
        QTest::newRow("no lines, time as given")
            << 80.0 << "kecha" << QList<QVariantMap>{}
            << QStringList{
                   "*** QAYTARILGAN MAHSULOTLAR ***", "Sana:                  kecha", "Filial:            Chilonzor",
                   "----------------------------",    "     Ommaviy qaytarish",       "+--------------------------+",
                   "| Mahsulot / jami          |",    "+--------------------------+", "+--------------------------+",
                   "Umumiy summa:     4,500 So'm",    "----------------------------",
               };
    }
    void returnReceipt() {
        QFETCH(double, paperWidth);
        QFETCH(QString, returnedAt);
        QFETCH(QList<QVariantMap>, items);
        QFETCH(QStringList, lines);
        storeSettings([paperWidth](kavsar::PrinterSettings& s) { s.paperWidthMm = paperWidth; });
        routeSale();
        runTask(generateReturnedProductsBatchReceipt(services(), QStringLiteral("b1"), QStringLiteral(" Chilonzor "),
                                                     returnedAt, items, QStringLiteral("  "), 4500));
        QVERIFY(m_printer->waitForClosed(2));
        // The code page switch, then the receipt: no QR, no footer.
        QCOMPARE(m_printer->bytesByConnection(), (QList<QByteArray>{kPreamble, receiptText(lines) + '\n' + kTail}));
        QCOMPARE(m_fixture->server.requestCount(), 1);
        QCOMPARE(m_fixture->server.lastRequest().target, QByteArray("/api/invoice/b1"));
    }

    void returnReceiptNeedsTheHeader() {
        m_fixture->server.on("GET", QStringLiteral("/api/invoice/b1"), FakeResponse::text(403, "no"));
        QCOMPARE(failureOf(generateReturnedProductsBatchReceipt(services(), QStringLiteral("b1"), {}, {}, {}, {}, 0)),
                 QStringLiteral("Chek ma'lumotlarini olishda xatolik: 403"));
        QCOMPARE(m_printer->connections().size(), 0);
    }

    void wrap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "  " << 10 << QStringList{"-"};
        QTest::newRow("fits") << " Non  issiq " << 10 << QStringList{"Non issiq"};
        QTest::newRow("breaks at blanks") << "aa bb cc dd" << 5 << QStringList{"aa bb", "cc dd"};
        QTest::newRow("long word cut") << "x abcdefghij y" << 4 << QStringList{"x", "abcd", "efgh", "ij y"};
        QTest::newRow("width below one") << "ab" << 0 << QStringList{"a", "b"};
    }
    void wrap() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QCOMPARE(wrapReceiptText(text, width), lines);
    }

    void numbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimals");
        QTest::newRow("whole") << 3.0 << "3"
                               << "3"
                               << "3.00";
        QTest::newRow("half") << 1.5 << "1.5"
                              << "2"
                              << "1.50";
        QTest::newRow("quarter") << 0.25 << "0.25"
                                 << "0"
                                 << "0.25";
        QTest::newRow("almost three") << 2.999 << "3"
                                      << "3"
                                      << "3.00";
        QTest::newRow("grouped") << 1234567.891 << "1234567.89"
                                 << "1,234,568"
                                 << "1,234,567.89";
        QTest::newRow("negative") << -10000.0 << "-10000"
                                  << "-10,000"
                                  << "-10,000.00";
        QTest::newRow("three digits") << 999.0 << "999"
                                      << "999"
                                      << "999.00";
        QTest::newRow("first group") << 1000.0 << "1000"
                                     << "1,000"
                                     << "1,000.00";
        QTest::newRow("six digits") << 123456.0 << "123456"
                                    << "123,456"
                                    << "123,456.00";
        QTest::newRow("rounds up a group") << 999.996 << "1000"
                                           << "1,000"
                                           << "1,000.00";
        QTest::newRow("negative half") << -1234.5 << "-1234.5"
                                       << "-1,235"
                                       << "-1,234.50";
        QTest::newRow("negative near zero") << -0.004 << "0"
                                            << "0"
                                            << "0.00";
        QTest::newRow("large") << 1e15 << "1000000000000000"
                               << "1,000,000,000,000,000"
                               << "1,000,000,000,000,000.00";
        QTest::newRow("not a number") << qQNaN() << "0"
                                      << "0"
                                      << "0.00";
    }
    void numbers() {
        QFETCH(double, value);
        QFETCH(QString, quantity);
        QFETCH(QString, whole);
        QFETCH(QString, decimals);
        QCOMPARE(receiptNumber(value), quantity);
        QCOMPARE(receiptMoney(value, false), whole);
        QCOMPARE(receiptMoney(value, true), decimals);
    }

    void widths_data() {
        QTest::addColumn<double>("paper");
        QTest::addColumn<double>("margin");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("border");
        QTest::newRow("80 mm") << 80.0 << 5.0 << 28 << 24 << "+--------------------------+\n";
        QTest::newRow("58 mm") << 58.0 << 3.0 << 20 << 16 << "+------------------+\n";
        QTest::newRow("4 characters") << 20.0 << 5.0 << 4 << 1 << "+--+\n";
        QTest::newRow("1 character") << 12.5 << 5.0 << 1 << 1 << "-\n";
    }
    void widths() {
        QFETCH(double, paper);
        QFETCH(double, margin);
        QFETCH(int, width);
        QFETCH(int, cell);
        QFETCH(QString, border);
        kavsar::PrinterSettings settings;
        settings.paperWidthMm = paper;
        settings.marginLeftMm = margin;
        settings.marginRightMm = margin;
        const ReceiptLayout layout(settings);
        QCOMPARE(layout.width(), width);
        QCOMPARE(layout.cellWidth(), cell);
        QString line;
        layout.border(line);
        QCOMPARE(line, border);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<FakePrinter> m_printer;
    std::optional<PersistentStorage> m_storage;
};

KAVSAR_TEST_MAIN(TestTradeReceipt)
#include "test_trade_receipt.moc"
