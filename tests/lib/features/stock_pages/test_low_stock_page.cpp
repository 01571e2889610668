#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "features/stock_pages/low_stock/low_stock_page.h"
#include "features/stock_pages/low_stock/low_stock_widgets.h"
#include "features/stock_pages/low_stock/shopping_list.h"
#include "features/stock_pages/widgets/branch_selector.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <string>

using namespace kavsar;
using namespace kavsar::stock_pages;
using namespace kavsar::testing;

namespace {

FakeResponse lowStockAnswer(boost::json::array items) {
    return FakeResponse::json(
        200, boost::json::value(
                 boost::json::object{{"success", true}, {"object", boost::json::object{{"items", std::move(items)}}}}));
}

boost::json::object lowStockRow(const char* name, const char* barcode, const char* branch, double recommended) {
    return boost::json::object{
        {"name", name},     {"barcode", barcode},      {"branchName", branch}, {"amount", 2},
        {"minQuantity", 5}, {"measurementName", "kg"}, {"abcXyzClass", "AX"},  {"recommendedBuyQuantity", recommended}};
}

FakeResponse shoppingListMade(const QString& downloadUrl, const char* fileName = "royxat.pdf") {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{
                 {"success", true},
                 {"object", boost::json::object{{"downloadUrl", toolkit::json::toJsonString(downloadUrl)},
                                                {"fileName", fileName}}}}));
}

// Keeps the bytes in a file of the test's folder, as the user choosing that path would, or
// cancels like a user closing the choice.
struct SavedPdf {
    QString folder;
    bool cancel = false;
    int asked = 0;
    QString proposed;

    SaveBytes saver() {
        return [this](QWidget*, QString, QString fileName, QByteArray bytes) -> QCoro::Task<std::optional<QString>> {
            ++asked;
            proposed = fileName;
            if (cancel)
                co_return std::nullopt;
            const QString path = QDir(folder).filePath(fileName);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                throw PlainException(file.errorString());
            co_return path;
        };
    }
};

}  // namespace

class TestLowStockPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b2"), QStringLiteral("Chilonzor"))});
        m_folder = std::make_unique<QTemporaryDir>();
        m_saved.folder = m_folder->path();
        m_saved.cancel = false;
        m_saved.asked = 0;
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    // The first load asks for all branches; the same barcode in two branches gives two items
    // with their own quantities; a period scales them and a new load resets what was typed.
    void quantitiesStartFromTheRecommendationPerBranch() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/low-stock"),
                  lowStockAnswer({lowStockRow("Non", "100", "Markaz", 12), lowStockRow("Non", "100", "Chilonzor", 2.5),
                                  boost::json::object{{"name", "Tuz"}, {"barcode", "7"}, {"branchName", "Markaz"}}}));
        LowStockPage& page = show();
        QTRY_VERIFY(!page.loading() && page.items().size() == 3);
        QCOMPARE(server.lastRequest().rawQuery, QByteArray("businessId=biz-1&page=0&size=30"));
        QCOMPARE(server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        const LowStockKey markaz{QStringLiteral("100"), QStringLiteral("Markaz")};
        const LowStockKey chilonzor{QStringLiteral("100"), QStringLiteral("Chilonzor")};
        QCOMPARE(page.quantity(markaz), QStringLiteral("12.00"));
        QCOMPARE(page.quantity(chilonzor), QStringLiteral("2.50"));
        QCOMPARE(page.quantity({QStringLiteral("7"), QStringLiteral("Markaz")}), QStringLiteral("0.00"));

        QLineEdit* box = page.findChild<LowStockTable*>()->quantityBox(0);
        QTest::keyClicks(box, QStringLiteral("5"));
        QCOMPARE(page.quantity(markaz), QStringLiteral("12.005"));
        QCOMPARE(page.quantity(chilonzor), QStringLiteral("2.50"));

        page.chooseDays(30);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.quantity(markaz), QStringLiteral("360.00"));
        QCOMPARE(page.quantity(chilonzor), QStringLiteral("75.00"));
        // The period does not travel: the same request again.
        QCOMPARE(server.lastRequest().rawQuery, QByteArray("businessId=biz-1&page=0&size=30"));

        page.chooseBranch(QStringLiteral("b2"));
        QTRY_VERIFY(!page.loading());
        QCOMPARE(server.lastRequest().rawQuery, QByteArray("businessId=biz-1&branchId=b2&page=0&size=30"));
        QCOMPARE(page.findChild<BranchSelector*>()->shownBranchId(), std::optional(QStringLiteral("b2")));
    }

    // A card and a table row edit the same text, so a switch of layout keeps an edit; the
    // table starts at exactly 800 pixels.
    void layoutsShareTheTypedQuantity() {
        m_fixture->server.on("GET", QStringLiteral("/api/reports/low-stock"),
                             lowStockAnswer({lowStockRow("Non", "100", "Markaz", 1)}));
        LowStockPage& page = show();
        QTRY_VERIFY(!page.loading() && page.items().size() == 1);
        auto* list = page.findChild<QStackedWidget*>(QStringLiteral("lowStockList"));
        const int margins = page.width() - list->width();
        page.resize(LowStockPage::kWideFrom + margins, 600);
        QTRY_COMPARE(list->width(), LowStockPage::kWideFrom);
        QVERIFY(page.wideLayout());
        QCOMPARE(list->currentWidget(), page.findChild<LowStockTable*>());
        QLineEdit* row = page.findChild<LowStockTable*>()->quantityBox(0);
        row->selectAll();
        QTest::keyClicks(row, QStringLiteral("7.5"));
        page.resize(LowStockPage::kWideFrom + margins - 1, 600);
        QTRY_VERIFY(!page.wideLayout());
        QCOMPARE(list->currentWidget()->objectName(), QStringLiteral("lowStockCards"));
        QCOMPARE(page.findChild<LowStockProductCard*>()->quantityBox()->text(), QStringLiteral("7.5"));
    }

    // An item without a unit of its own is counted in pieces, named in the interface language,
    // in both layouts.
    void anItemWithoutAUnitCountsPieces_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("stock");
        QTest::newRow("uz") << "uz"
                            << "2 dona";
        QTest::newRow("ru") << "ru"
                            << "2 шт.";
        QTest::newRow("en") << "en"
                            << "2 pcs";
    }
    void anItemWithoutAUnitCountsPieces() {
        QFETCH(QString, language);
        QFETCH(QString, stock);
        QVERIFY(m_fixture->tr->setLanguage(language));
        boost::json::object item = lowStockRow("Tuz", "7", "Markaz", 1);
        item.erase("measurementName");
        m_fixture->server.on("GET", QStringLiteral("/api/reports/low-stock"), lowStockAnswer({item}));
        LowStockPage& page = show();
        QTRY_VERIFY(!page.loading() && page.items().size() == 1);
        QTRY_VERIFY(!page.makingRows());
        QCOMPARE(page.findChild<LowStockTable*>()->item(0, 2)->text(), stock);
        QCOMPARE(
            page.findChild<LowStockProductCard*>()->findChild<QLabel*>(QStringLiteral("lowStockCardValue"))->text(),
            stock);
    }

    // A long list is made a few rows at a time: every item comes, in the answer's order, in
    // both layouts, and the last row's boxes still share their text.
    void everyRowComesInBothLayouts() {
        boost::json::array rows;
        for (int i = 1; i <= 60; ++i) {
            const std::string name = "Mahsulot " + std::to_string(i);
            const std::string barcode = std::to_string(1000 + i);
            rows.push_back(lowStockRow(name.c_str(), barcode.c_str(), "Markaz", i));
        }
        m_fixture->server.on("GET", QStringLiteral("/api/reports/low-stock"), lowStockAnswer(rows));
        LowStockPage& page = show();
        QTRY_VERIFY(!page.loading() && page.items().size() == 60);
        QTRY_VERIFY(!page.makingRows());
        auto* table = page.findChild<LowStockTable*>();
        QCOMPARE(table->rowCount(), 60);
        QLayout* cards = page.findChild<QScrollArea*>(QStringLiteral("lowStockCards"))->widget()->layout();
        QStringList cardHeadings;
        for (int i = 0; i < cards->count(); ++i) {
            if (auto* card = qobject_cast<LowStockProductCard*>(cards->itemAt(i)->widget()))
                cardHeadings << card->findChild<QLabel*>(QStringLiteral("lowStockCardHeading"))->text();
        }
        QCOMPARE(cardHeadings.size(), qsizetype(60));
        for (int i = 0; i < 60; ++i) {
            QCOMPARE(cardHeadings[i], QStringLiteral("Mahsulot %1 (%2)").arg(i + 1).arg(1001 + i));
            QCOMPARE(table->item(i, 0)->text(), QStringLiteral("Mahsulot %1\n%2").arg(i + 1).arg(1001 + i));
        }
        QLineEdit* lastRow = table->quantityBox(59);
        QVERIFY(lastRow);
        lastRow->selectAll();
        QTest::keyClicks(lastRow, QStringLiteral("4"));
        const LowStockKey last{QStringLiteral("1060"), QStringLiteral("Markaz")};
        QCOMPARE(page.quantity(last), QStringLiteral("4"));
        auto* lastCard = qobject_cast<LowStockProductCard*>(cards->itemAt(59)->widget());
        QCOMPARE(lastCard->quantityBox()->text(), QStringLiteral("4"));
    }

    // An answer of an older load that arrives after a newer one changes nothing.
    void theNewestLoadWins() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/low-stock"), [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == u"b1")
                return lowStockAnswer({lowStockRow("Eski", "1", "Markaz", 1)})
                    .withDelay(std::chrono::milliseconds(600));
            return lowStockAnswer({lowStockRow("Yangi", "2", "Chilonzor", 3)});
        });
        LowStockPage& page = show();
        QTRY_VERIFY(!page.loading());
        page.chooseBranch(QStringLiteral("b1"));
        page.chooseBranch(QStringLiteral("b2"));
        QTRY_VERIFY(!page.loading());
        QTest::qWait(900);
        QCOMPARE(page.items().size(), qsizetype(1));
        QCOMPARE(QString::fromStdString(toolkit::json::toText(page.items().first().at("name"))),
                 QStringLiteral("\"Yangi\""));
        QVERIFY(page.quantity({QStringLiteral("1"), QStringLiteral("Markaz")}).isEmpty());
    }

    // A refused load says why in the list area and keeps the quantities; choosing again
    // retries.
    void aFailedLoadKeepsTheQuantities() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/low-stock"),
                  lowStockAnswer({lowStockRow("Non", "100", "Markaz", 1)}));
        LowStockPage& page = show();
        QTRY_VERIFY(!page.loading() && page.items().size() == 1);
        server.on("GET", QStringLiteral("/api/reports/low-stock"), FakeResponse::json(403, QByteArray("{}")));
        page.chooseDays(7);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.errorText(), std::optional(QStringLiteral("Failed to load low stock products")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("lowStockError"))->text(),
                 QStringLiteral("Xatolik: Failed to load low stock products"));
        QCOMPARE(page.quantity({QStringLiteral("100"), QStringLiteral("Markaz")}), QStringLiteral("1.00"));
        server.on("GET", QStringLiteral("/api/reports/low-stock"), lowStockAnswer({}));
        page.chooseDays(7);
        QTRY_VERIFY(!page.loading() && !page.errorText());
        QVERIFY(page.items().isEmpty());
    }

    // The list goes to the server with the selected branch's name; the document comes from
    // the server's own address with the token and is kept where the user chose.
    void theShoppingListIsSaved() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/low-stock"),
                  lowStockAnswer({lowStockRow("Non", "100", "Markaz", 2), lowStockRow("Tuz", "7", "Markaz", 0)}));
        server.on("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf"),
                  shoppingListMade(QStringLiteral("/api/files/list-1.pdf"), "../royxat.pdf"));
        server.on("GET", QStringLiteral("/api/files/list-1.pdf"),
                  FakeResponse::text(200, QByteArray("%PDF-1.4 list"), "application/pdf"));
        LowStockPage& page = show();
        QTRY_VERIFY(page.branchesRead() && !page.loading());
        page.chooseBranch(QStringLiteral("b1"));
        QTRY_VERIFY(!page.loading());
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("lowStockPrint")), Qt::LeftButton);
        QTRY_COMPARE(page.noticeText(), QStringLiteral("PDF muvaffaqiyatli saqlandi"));
        const QList<RecordedRequest> posted =
            requestsTo("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf"));
        QCOMPARE(posted.size(), qsizetype(1));
        QCOMPARE(
            QString::fromStdString(toolkit::json::toText(posted.first().json())),
            QStringLiteral(
                R"({"branchName":"Markaz","items":[{"name":"Non","barcode":"100","quantity":"2.00","unit":"kg"}]})"));
        const QList<RecordedRequest> fetched = requestsTo("GET", QStringLiteral("/api/files/list-1.pdf"));
        QCOMPARE(fetched.size(), qsizetype(1));
        QCOMPARE(fetched.first().header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(m_saved.proposed, QStringLiteral("royxat.pdf"));
        QFile saved(QDir(m_folder->path()).filePath(QStringLiteral("royxat.pdf")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("%PDF-1.4 list"));
    }

    // A proxy's page in place of the document is not saved as the shopping list.
    void aProxyPageIsNoDocument() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/low-stock"),
                  lowStockAnswer({lowStockRow("Non", "100", "Markaz", 2)}));
        server.on("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf"),
                  shoppingListMade(QStringLiteral("/api/files/list-1.pdf")));
        server.on("GET", QStringLiteral("/api/files/list-1.pdf"),
                  FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
        LowStockPage& page = show();
        QTRY_VERIFY(page.branchesRead() && !page.loading());
        page.printShoppingList();
        QTRY_VERIFY(!requestsTo("GET", QStringLiteral("/api/files/list-1.pdf")).isEmpty());
        QTRY_VERIFY(page.noticeText() != QStringLiteral("PDF tayyorlanmoqda..."));
        QVERIFY(page.noticeText() != QStringLiteral("PDF muvaffaqiyatli saqlandi"));
        QCOMPARE(m_saved.asked, 0);
    }

    // A link to another host is fetched without the bearer token.
    void anotherHostNeverGetsTheToken() {
        FakeHttpServer other;
        QVERIFY(other.listen());
        other.on("GET", QStringLiteral("/store/list-2.pdf"),
                 FakeResponse::text(200, QByteArray("%PDF-other"), "application/pdf"));
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/low-stock"),
                  lowStockAnswer({lowStockRow("Non", "100", "Markaz", 2)}));
        server.on("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf"),
                  shoppingListMade(other.url(QStringLiteral("/store/list-2.pdf")).toString()));
        LowStockPage& page = show();
        QTRY_VERIFY(page.branchesRead() && !page.loading());
        page.printShoppingList();
        QTRY_COMPARE(page.noticeText(), QStringLiteral("PDF muvaffaqiyatli saqlandi"));
        QCOMPARE(other.requestCount(), qsizetype(1));
        QVERIFY(!other.lastRequest().hasHeader("Authorization"));
        QCOMPARE(QString::fromStdString(toolkit::json::toText(
                     requestsTo("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf"))
                         .first()
                         .json()
                         .at("branchName"))),
                 QStringLiteral("\"Barcha filiallar\""));
    }

    // What stops the list, and what it then says; nothing is kept from a failed download.
    void failuresAreSaidAndNothingIsSaved_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("documentStatus");
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("posted");
        QTest::newRow("emptied box") << "" << 200 << QByteArray("%PDF") << "PDF yuklab bo‘lmadi: Miqdor son emas: \"\""
                                     << false;
        QTest::newRow("decimal comma") << "1,5" << 200 << QByteArray("%PDF")
                                       << "PDF yuklab bo‘lmadi: Miqdor son emas: \"1,5\"" << false;
        QTest::newRow("empty document") << "3" << 200 << QByteArray() << "PDF yuklab bo‘lmadi: PDF bo‘sh qaytdi"
                                        << true;
        QTest::newRow("missing document")
            << "3" << 404 << QByteArray("<html>not found</html>") << "PDF yuklab bo‘lmadi: Javob holati: 404" << true;
    }
    void failuresAreSaidAndNothingIsSaved() {
        QFETCH(QString, quantity);
        QFETCH(int, documentStatus);
        QFETCH(QByteArray, document);
        QFETCH(QString, notice);
        QFETCH(bool, posted);
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/low-stock"),
                  lowStockAnswer({lowStockRow("Non", "100", "Markaz", 2)}));
        server.on("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf"),
                  shoppingListMade(QStringLiteral("files/x.pdf")));
        server.on("GET", QStringLiteral("/api/files/x.pdf"),
                  FakeResponse::text(documentStatus, document, "application/pdf"));
        LowStockPage& page = show();
        QTRY_VERIFY(page.branchesRead() && !page.loading());
        QLineEdit* box = page.findChild<LowStockProductCard*>()->quantityBox();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, quantity);
        page.printShoppingList();
        QTRY_COMPARE(page.noticeText(), notice);
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf")).size(),
                 qsizetype(posted ? 1 : 0));
        QCOMPARE(m_saved.asked, 0);
        QVERIFY(QDir(m_folder->path()).entryList(QDir::Files).isEmpty());
        // A failure never changes the quantities.
        QCOMPARE(page.quantity({QStringLiteral("100"), QStringLiteral("Markaz")}), quantity);
    }

    // With nothing listed the button says so and sends nothing; a cancelled save says nothing
    // after "PDF tayyorlanmoqda...".
    void nothingToDownloadAndCancelledSaves() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/low-stock"), lowStockAnswer({}));
        LowStockPage& page = show();
        QTRY_VERIFY(page.branchesRead() && !page.loading());
        page.printShoppingList();
        QCOMPARE(page.noticeText(), QStringLiteral("Yuklab olish uchun mahsulot yo‘q"));
        QTest::qWait(100);
        QVERIFY(requestsTo("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf")).isEmpty());

        server.on("GET", QStringLiteral("/api/reports/low-stock"),
                  lowStockAnswer({lowStockRow("Non", "100", "Markaz", 0)}));
        server.on("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf"),
                  shoppingListMade(QStringLiteral("files/x.pdf")));
        server.on("GET", QStringLiteral("/api/files/x.pdf"),
                  FakeResponse::text(200, QByteArray("%PDF"), "application/pdf"));
        page.chooseDays(7);
        QTRY_VERIFY(!page.loading() && page.items().size() == 1);
        m_saved.cancel = true;
        page.printShoppingList();
        QTRY_COMPARE(m_saved.asked, 1);
        QTest::qWait(100);
        QCOMPARE(page.noticeText(), QStringLiteral("PDF tayyorlanmoqda..."));
        // Every quantity at 0 still asks, with no lines.
        QCOMPARE(QString::fromStdString(toolkit::json::toText(
                     requestsTo("POST", QStringLiteral("/api/reports/low-stock/shopping-list-pdf"))
                         .first()
                         .json()
                         .at("items"))),
                 QStringLiteral("[]"));
    }

    // Where the document is fetched from, and with what.
    void downloadLinksAreResolved_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("path");
        QTest::newRow("relative under api") << "/api/reports/files/a.pdf" << false << true << "reports/files/a.pdf";
        QTest::newRow("relative") << "files/a.pdf?v=2" << false << true << "files/a.pdf?v=2";
        QTest::newRow("scheme relative stays here")
            << "//elsewhere.test/a.pdf" << false << true << "//elsewhere.test/a.pdf";
        QTest::newRow("own full address") << "https://127.0.0.1:9/api/files/a.pdf" << false << true << "files/a.pdf";
        QTest::newRow("own host, other port") << "https://127.0.0.1:10/api/files/a.pdf" << false << false << "";
        QTest::newRow("own host, outside api") << "https://127.0.0.1:9/files/a.pdf" << false << false << "";
        QTest::newRow("other scheme") << "ftp://127.0.0.1/a.pdf" << true << false << "";
        QTest::newRow("script") << "javascript:alert(1)" << true << false << "";
        QTest::newRow("empty") << "  " << true << false << "";
        QTest::newRow("outside the loopback range") << "https://files.example.com/a.pdf" << true << false << "";
    }
    void downloadLinksAreResolved() {
        QFETCH(QString, link);
        QFETCH(bool, refused);
        QFETCH(bool, own);
        QFETCH(QString, path);
        const QUrl base(QStringLiteral("https://127.0.0.1:9/api/"));
        try {
            const DownloadSource source = downloadSource(base, link, *m_fixture->tr);
            QVERIFY(!refused);
            QCOMPARE(source.ownServer, own);
            QCOMPARE(source.path, path);
            if (!own)
                QCOMPARE(source.address, QUrl(link));
        } catch (const PlainException& error) {
            QVERIFY2(refused, qPrintable(error.message()));
            QCOMPARE(error.message(), QStringLiteral("PDF havolasi noto‘g‘ri"));
        }
    }

private:
    LowStockPage& show() {
        m_page = std::make_unique<LowStockPage>(*m_fixture->client, *m_fixture->tr, m_saved.saver());
        m_page->resize(600, 700);
        m_page->show();
        return *m_page;
    }
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<LowStockPage> m_page;
    std::unique_ptr<QTemporaryDir> m_folder;
    SavedPdf m_saved;
};

KAVSAR_TEST_MAIN(TestLowStockPage)
#include "test_low_stock_page.moc"
