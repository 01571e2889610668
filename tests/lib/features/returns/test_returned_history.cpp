#include "../stock/stock_fixture.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"

#include "core/formats/number_format.h"
#include "core/printer/printer_settings.h"
#include "core/storage/persistent_storage.h"

#include "features/returns/returned_product_history.h"
#include "features/returns/returned_products_history_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>

using namespace kavsar;
using namespace kavsar::returns;
using namespace kavsar::testing;

namespace {

const char* const kDay = R"({"date":"2025-03-15","dailyTotalSum":4500,"users":[{"firstName":"Ali","lastName":"Valiyev",
    "userTotalSum":4500,"items":[]}],"groups":[{"type":"SINGLE","branchId":"b-1","totalSum":"4500.5",
    "items":[{"productName":"Olma","quantity":1.5,"unitPrice":3000,"totalSum":4500},{"productName":"Non","quantity":1,
    "unitPrice":0,"totalSum":0}]},{"type":"bulk","items":[]},7]})";

const char* const kLanguageDay =
    R"({"success":true,"object":{"list":[{"date":"2025-03-15","dailyTotalSum":4500,"groups":[{"type":"SINGLE",)"
    R"("branchId":"b-1","firstName":"Ali","lastName":"Valiyev","totalSum":4500,"items":[{"productName":"Olma",)"
    R"("quantity":1.5,"unitPrice":3000,"totalSum":4500,"reason":"Buzilgan"}]}]}],"totalPages":1}})";

}  // namespace

class TestReturnedHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<StockFixture>();
        m_storage.emplace(ApiClient::preferences());
        m_formats = std::make_unique<NumberFormatStore>(*m_storage);
        m_printer = std::make_unique<FakePrinter>();
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_printer->port();
        settings.printLogo = false;
        runTask(kavsar::savePrinterSettings(*m_storage, settings));
    }
    void cleanup() {
        m_printer.reset();
        m_storage.reset();
        m_fixture.reset();
    }

    void aDayAndItsBatches() {
        const ReturnedProductDay day = ReturnedProductDay::fromJson(toolkit::json::parse(QByteArray(kDay)));
        QCOMPARE(day.groups.size(), qsizetype(2));
        QCOMPARE(day.users.size(), qsizetype(1));
        QVERIFY(day.groups[0].isBulk());  // "SINGLE" but two lines
        QCOMPARE(day.groups[0].totalSum, 4500.5);
        QVERIFY(day.groups[1].isBulk());  // "bulk" in lower case
        ReturnedProductBatch single = day.groups[0];
        single.items.removeLast();
        QVERIFY(!single.isBulk());
        single.batchId = QStringLiteral("b-77");
        QVERIFY(single.isBulk());
    }

    void theRequestAndWhatMakesItUnreadable_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("read");
        QTest::newRow("a day")
            << QByteArray(R"({"success":true,"object":{"list":[{"date":"d","dailyTotalSum":1}],"totalPages":3}})")
            << true;
        QTest::newRow("a line total as text")
            << QByteArray(
                   R"({"success":true,"object":{"list":[{"date":"d","groups":[{"items":[{"totalSum":"5"}]}]}]}})")
            << false;
        QTest::newRow("refused") << QByteArray(R"({"success":false})") << false;
    }
    void theRequestAndWhatMakesItUnreadable() {
        QFETCH(QByteArray, answer);
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"), FakeResponse::json(200, answer));
        ReturnedProductService service(*m_fixture->client);
        const std::optional<ReturnedHistoryPage> page =
            runTask(service.fetchReturnedProductsHistory(2, QStringLiteral(" 478 ")));
        QTEST(page.has_value(), "read");
        QCOMPARE(m_fixture->server.lastRequest().target,
                 QByteArray("/api/product-return/history?businessId=biz-1&branchId=b-1&page=2&size=10&search=478"));
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        if (page)
            QCOMPARE(page->totalPages, 3);
    }

    void withoutATokenNothingIsSent() {
        m_fixture->signOut();
        ReturnedProductService service(*m_fixture->client);
        QVERIFY(!runTask(service.fetchReturnedProductsHistory(0, QString())));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void aScannedCodeSearchesOnceAndAFailureOffersARetry() {
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(500, QByteArray(R"({"message":"x"})")));
        ReturnedProductsHistoryPage page(*m_fixture->client, receipts(), *m_formats, &m_fixture->window);
        page.show();
        auto* empty = page.findChild<QLabel*>(QStringLiteral("returnedHistoryEmpty"));
        QTRY_COMPARE(empty->text(), QStringLiteral("Ma'lumotlarni yuklab bo'lmadi"));
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("returnedHistoryRetry"))->isVisibleTo(&page));

        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"list":[]}})")));
        auto* field = page.findChild<QLineEdit*>(QStringLiteral("returnedHistorySearch"));
        QTest::keyClicks(field, QStringLiteral("123\t"));
        field->setText(QStringLiteral("123\t"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(page.appliedSearch(), QStringLiteral("123"));
        QTRY_VERIFY(!page.loading());
        QCOMPARE(empty->text(), QStringLiteral("Bu shtrix kod bo'yicha mahsulot topilmadi"));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("returnedHistoryRetry"))->isVisibleTo(&page));
        const qsizetype asked = m_fixture->server.requestCount();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(400);
        QCOMPARE(m_fixture->server.requestCount(), asked);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("search")), QStringLiteral("123"));
    }

    // The receipt is printed from the loaded batch: its branch's header is the only request.
    void aBatchReceiptIsPrintedAgain() {
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"list":[{"date":"2025-03-15",)"
                                                                R"("groups":[{"batchId":"bt-1","branchId":"b-1","branchName":"Markaz",)"
                                                                R"("firstName":"Ali","lastName":"Valiyev","totalSum":7500,)"
                                                                R"("createdAt":"2025-03-15T10:20:00","items":[)"
                                                                R"({"productName":"Olma","quantity":1.5,"unitPrice":3000,)"
                                                                R"("totalSum":4500,"reason":"Buzilgan","invoice":"1042"},)"
                                                                R"({"productName":"Non","quantity":1,"unitPrice":3000,"totalSum":3000}]},)"
                                                                R"({"type":"SINGLE","branchId":"","items":[{"productName":"Suv",)"
                                                                R"("quantity":1,"unitPrice":1,"totalSum":1}]}]}]}})")));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/invoice/"),
                                FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"name":"Dokon"}})")));
        ReturnedProductsHistoryPage page(*m_fixture->client, receipts(), *m_formats, &m_fixture->window);
        page.show();
        QTRY_COMPARE(page.days().size(), qsizetype(1));
        QList<QToolButton*> prints = page.findChildren<QToolButton*>(QStringLiteral("returnedHistoryPrintBatch"));
        QCOMPARE(prints.size(), qsizetype(2));
        const qsizetype before = m_fixture->server.requestCount();
        QTest::mouseClick(prints[0], Qt::LeftButton);
        QVERIFY(m_printer->waitForClosed(2));  // the code page switch, then the receipt
        QCOMPARE(m_fixture->server.requestCount(), before + 1);
        QCOMPARE(m_fixture->server.lastRequest().path, QStringLiteral("/api/invoice/b-1"));
        const QByteArray printed = m_printer->allBytes();
        for (const char* text : {"Ommaviy qaytarish", "Markaz", "Ali Valiyev", "Olma", "Sabab: Buzilgan",
                                 "Chek raqami: 1042", "Non", "2025-03-15 10:20"})
            QVERIFY2(printed.contains(text), text);

        // A batch without its branch is refused before anything is asked or printed.
        QTest::mouseClick(prints[1], Qt::LeftButton);
        QTRY_VERIFY(noticeStarting(QStringLiteral("Qaytarish ma'lumotlari to'liq emas")));
        QCOMPARE(m_fixture->server.requestCount(), before + 1);
        QCOMPARE(m_printer->connections().size(), qsizetype(2));
    }

    // The day's total and a line's sum are drawn again in a number format chosen meanwhile.
    void theDaysFollowTheNumberFormat() {
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(200, QByteArray(kLanguageDay)));
        ReturnedProductsHistoryPage page(*m_fixture->client, receipts(), *m_formats, &m_fixture->window);
        page.show();
        QTRY_COMPARE(page.days().size(), qsizetype(1));
        auto* tree = page.findChild<QTreeWidget*>(QStringLiteral("returnedHistoryDays"));
        QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("4 500\u00A0so'm"));
        const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
        runTask(m_formats->setOption(NumberFormatOption::dotComma2));
        QCOMPARE(tree->topLevelItem(0)->text(1), QStringLiteral("4.500\u00A0so'm"));
        QCOMPARE(tree->topLevelItem(0)->child(0)->child(0)->text(1), QStringLiteral("4.500\u00A0so'm"));
    }

    // Switched with the days shown: the batches and their lines are drawn again in the new
    // language, the figures and names in them kept.
    void theDaysFollowTheLanguage() {
        const auto backToUzbek = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(200, QByteArray(kLanguageDay)));
        ReturnedProductsHistoryPage page(*m_fixture->client, receipts(), *m_formats, &m_fixture->window);
        page.show();
        QTRY_COMPARE(page.days().size(), qsizetype(1));
        auto* tree = page.findChild<QTreeWidget*>(QStringLiteral("returnedHistoryDays"));
        QTreeWidgetItem* batch = tree->topLevelItem(0)->child(0);
        QCOMPARE(batch->text(0), QStringLiteral("Alohida qaytarish\nAli Valiyev • 1 ta mahsulot • Jami: 4 500\u00A0so'm"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        batch = tree->topLevelItem(0)->child(0);
        QCOMPARE(batch->text(0),
                 QStringLiteral("Single return\nAli Valiyev • 1 product • Total: 4 500\u00A0UZS"));
        QCOMPARE(batch->child(0)->text(0), QStringLiteral("Olma\n1.5 pcs x 3 000\u00A0UZS\nReason: Buzilgan"));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("returnedHistorySearch"))->placeholderText(),
                 QStringLiteral("Product name or barcode"));
        // The count of lines takes the noun's form for its number.
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QVERIFY(tree->topLevelItem(0)->child(0)->text(0).contains(QStringLiteral("Ali Valiyev • 1 товар • Итого: ")));
    }

    void aReceiptThatFailsIsReported() {
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"list":[{"date":"d",)"
                                                                R"("groups":[{"branchId":"b-1","items":[{"productName":"Olma",)"
                                                                R"("quantity":1,"unitPrice":1,"totalSum":1}]}]}]}})")));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/invoice/"),
                                FakeResponse::json(404, QByteArray("{\"message\":\"topilmadi\"}")));
        ReturnedProductsHistoryPage page(*m_fixture->client, receipts(), *m_formats, &m_fixture->window);
        page.show();
        QTRY_COMPARE(page.days().size(), qsizetype(1));
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("returnedHistoryPrintBatch")), Qt::LeftButton);
        QTRY_VERIFY(noticeStarting(QStringLiteral("Chek chiqarilmadi: Chek ma'lumotlarini olishda xatolik")));
        QCOMPARE(m_printer->connections().size(), qsizetype(0));
    }

    // The printer's failure reads in the interface language: its phrase and cause in their
    // words, the address as it was set.
    void aPrinterFailureIsToldInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("uz") << "uz"
                            << "Chek chiqarilmadi: LAN Xatolik: 192.168.1.200 manzili loopback doirasidan tashqarida "
                               "(KAVSAR_LOOPBACK_ONLY)";
        QTest::newRow("ru") << "ru"
                            << QString::fromUtf8("Чек не напечатан: Ошибка LAN: адрес 192.168.1.200 вне локального "
                                                 "диапазона (KAVSAR_LOOPBACK_ONLY)");
        QTest::newRow("en") << "en"
                            << "The receipt was not printed: LAN error: the address 192.168.1.200 is outside the "
                               "loopback range (KAVSAR_LOOPBACK_ONLY)";
    }
    void aPrinterFailureIsToldInTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, told);
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("192.168.1.200");
        settings.printLogo = false;
        runTask(kavsar::savePrinterSettings(*m_storage, settings));
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"list":[{"date":"d",)"
                                                                R"("groups":[{"branchId":"b-1","items":[{"productName":"Olma",)"
                                                                R"("quantity":1,"unitPrice":1,"totalSum":1}]}]}]}})")));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/invoice/"),
                                FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"name":"Dokon"}})")));
        ReturnedProductsHistoryPage page(*m_fixture->client, receipts(), *m_formats, &m_fixture->window);
        page.show();
        QTRY_COMPARE(page.days().size(), qsizetype(1));
        Tr& tr = *m_fixture->tr;
        const auto restore = qScopeGuard([&tr, before = tr.language()] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("returnedHistoryPrintBatch")), Qt::LeftButton);
        QTRY_VERIFY2(noticeStarting(told), qPrintable(noticeTexts().join(u'|')));
    }

    // Whole so'm in the chosen number format, a no-break space before the unit.
    void money_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << 1250000.0 << "1 250 000\u00A0so'm";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << 1250000.0 << "1.250.000\u00A0so'm";
        QTest::newRow("comma dot, rounded") << NumberFormatOption::commaDot2 << 1249999.5 << "1,250,000\u00A0so'm";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << 999.4 << "999\u00A0so'm";
    }
    void money() {
        QFETCH(NumberFormatOption, option);
        QFETCH(double, value);
        QTEST(returnedMoney(*m_fixture->tr, AppNumberFormatter(configOf(option)), value), "text");
    }

    void searchTextIsCleaned() {
        QCOMPARE(ReturnedProductsHistoryPage::normalizeSearch(QStringLiteral(" 12\r\n3\t ")), QStringLiteral("123"));
    }

private:
    kavsar::sales::ReceiptServices receipts() { return {*m_fixture->client, *m_storage, *m_fixture->tr}; }
    QStringList noticeTexts() const {
        QStringList texts;
        for (const QLabel* label : m_fixture->window.findChildren<QLabel*>(QStringLiteral("appNotice")))
            texts.append(label->text());
        return texts;
    }
    bool noticeStarting(const QString& text) const {
        for (const QLabel* label : m_fixture->window.findChildren<QLabel*>(QStringLiteral("appNotice")))
            if (label->text().startsWith(text))
                return true;
        return false;
    }

    std::unique_ptr<StockFixture> m_fixture;
    std::optional<PersistentStorage> m_storage;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<FakePrinter> m_printer;
};

KAVSAR_TEST_MAIN(TestReturnedHistory)
#include "test_returned_history.moc"
