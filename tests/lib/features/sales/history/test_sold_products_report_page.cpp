// The sold-lines page against the fake server: its query, the quantities typed in the rows
// kept across pages, and the bulk return of the chosen lines under one batch id.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"

#include "core/formats/number_format.h"
#include "core/printer/printer_settings.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "core/storage/persistent_storage.h"
#include "features/sales/history/bloc/fetch_trades_bloc.h"
#include "features/sales/history/service/product_return_service.h"
#include "features/sales/history/view/sold_products_report_page.h"
#include "features/sales/history/widgets/bulk_return_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/error_and_retry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::sales;

namespace {

QByteArray soldPage(int page) {
    QByteArrayList lines;
    for (int i = 0; i < 20 && page * 20 + i < 30; ++i) {
        const int n = page * 20 + i + 1;
        lines << QStringLiteral(R"({"tradeProductId":"tp-%1","tradeId":"t%1","branchId":"b1","branchName":"Chilonzor",)"
                                R"("invoice":%2,"productName":"Mahsulot %1","soldQuantity":3,"unitPrice":1000})")
                     .arg(n)
                     .arg(1000 + n)
                     .toUtf8();
    }
    return QByteArray(R"({"success":true,"object":{"list":[)") + lines.join(',') + R"(],"totalElements":30}})";
}

// A chosen line of sale "t1" in branch "b1": 3 sold at 1000 each.
boost::json::object chosenLine(const QString& tradeProductId, double returnQty) {
    const std::string id = tradeProductId.toStdString();
    return {{"tradeProductId", id},      {"tradeId", "t1"},   {"branchId", "b1"},
            {"branchName", "Chilonzor"}, {"invoice", 1001},   {"productName", "Mahsulot " + id},
            {"soldQuantity", 3},         {"unitPrice", 1000}, {"returnQty", returnQty}};
}

// The server takes "tp-now…" back at once, keeps "tp-wait…" for approval and refuses the rest.
FakeResponse returnAnswer(const RecordedRequest& request) {
    const std::string id(request.json().at("tradeProductId").as_string());
    if (id.starts_with("tp-now"))
        return FakeResponse::json(200,
                                  QByteArray(R"({"success":true,"message":"Mahsulot MUVAFFAQIYATLI QAYTARILDI"})"));
    if (id.starts_with("tp-wait"))
        return FakeResponse::json(200, QByteArray(R"({"success":true,"message":"Tasdiqlashga yuborildi"})"));
    return FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Qaytarilmaydi"})"));
}

}  // namespace

class TestSoldProductsReportPage : public QObject {
    Q_OBJECT

private:
    QList<RecordedRequest> requests(const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests())
            if (request.path == path)
                found << request;
        return found;
    }
    QLineEdit* quantityOfRow(int row) const { return qobject_cast<QLineEdit*>(m_table->cellWidget(row, 6)); }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor"))});
        m_storage.emplace(ApiClient::preferences());
        m_formats = std::make_unique<NumberFormatStore>(*m_storage);
        m_printer = std::make_unique<FakePrinter>();
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_printer->port();
        settings.printLogo = false;
        runTask(kavsar::savePrinterSettings(*m_storage, settings));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/user/get-traders-by-branch/"),
                                FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/product-return/sold-list"), [](const RecordedRequest& request) {
                return FakeResponse::json(200, soldPage(request.queryValue(QStringLiteral("page")).toInt()));
            });
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/invoice/"),
                                FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"name":"Dokon"}})")));
        m_fixture->server.on(
            "POST", QStringLiteral("/api/product-return/return"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"message":"Mahsulot muvaffaqiyatli qaytarildi"})")));
        m_trades = std::make_unique<TradeRepository>(*m_fixture->client);
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        m_bloc = std::make_unique<FetchTradesBloc>(*m_trades, *m_users);
        m_bloc->add(BranchLoaded{});
        m_page = std::make_unique<SoldProductsReportPage>(
            *m_fixture->client, ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, *m_formats, *m_bloc,
            nullptr, std::function<void()>());
        m_page->resize(1200, 800);
        m_page->show();
        m_table = m_page->findChild<QTableWidget*>(QStringLiteral("soldProductsTable"));
        QTRY_COMPARE_WITH_TIMEOUT(m_table->rowCount(), 20, 5000);
    }
    void cleanup() {
        m_page.reset();
        m_bloc.reset();
        m_users.reset();
        m_trades.reset();
        m_printer.reset();
        m_fixture.reset();
    }

    // No column's caption is cut, in any language (the invoice's caption is wider than its
    // numbers).
    void captionsFitTheirColumns_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : Tr::supportedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void captionsFitTheirColumns() {
        QFETCH(QString, language);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        QHeaderView* header = m_table->horizontalHeader();
        for (int column = 0; column < m_table->columnCount(); ++column) {
            QTRY_VERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                         qPrintable(m_table->horizontalHeaderItem(column)->text()));
        }
    }

    // A page of lines that could not be read is told with a retry, not shown as no lines.
    void aFailedPageIsTold() {
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/sold-list"),
                             FakeResponse::text(200, QByteArray("<html>Bad Gateway</html>"), "text/html"));
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsNextPage")), Qt::LeftButton);
        // The box may stand ready, hidden, before the answer comes: what is waited for is its showing.
        const auto failureShown = [this] {
            const auto* failure = m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
            return failure && failure->isVisible();
        };
        QTRY_VERIFY_WITH_TIMEOUT(failureShown(), 5000);
        QVERIFY(!m_table->isVisible());
        QVERIFY(!m_page->findChild<QLabel*>(QStringLiteral("soldProductsEmpty"))->isVisible());

        m_fixture->server.on(
            "GET", QStringLiteral("/api/product-return/sold-list"), [](const RecordedRequest& request) {
                return FakeResponse::json(200, soldPage(request.queryValue(QStringLiteral("page")).toInt()));
            });
        m_page->findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_table->isVisible(), 5000);
        QTRY_COMPARE(m_table->rowCount(), 10);
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("loadFailure")));
    }

    // Under the program's sheet a line's quantity field is light amber until a quantity chooses
    // the line, white while it is chosen, and amber again once the quantity is taken out.
    void aChosenLinesFieldTurnsWhite() {
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QLineEdit* field = quantityOfRow(0);
        const auto ground = [field] {
            return field->grab().toImage().pixelColor(field->width() - 10, field->height() / 2);
        };
        const QColor amber(0xFF, 0xF8, 0xE1);
        QCOMPARE(ground(), amber);
        QTest::keyClicks(field, QStringLiteral("3"));
        QVERIFY(field->property("chosen").toBool());
        QCOMPARE(ground(), QColor(Qt::white));
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(!field->property("chosen").toBool());
        QCOMPARE(ground(), amber);
    }

    void quantitiesOnTwoPagesReturnTogether() {
        const RecordedRequest first = requests(QStringLiteral("/api/product-return/sold-list")).first();
        QCOMPARE(first.rawQuery, QByteArray("businessId=biz-1&page=0&size=20"));
        QTest::keyClicks(quantityOfRow(2), QStringLiteral("2,5"));
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsNextPage")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_table->rowCount(), 10, 5000);
        QTest::keyClicks(quantityOfRow(0), QStringLiteral("1"));
        QTest::keyClicks(quantityOfRow(1), QStringLiteral("x"));  // not a number: not chosen
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsPrevPage")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_table->rowCount(), 20, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(quantityOfRow(2)->text(), QStringLiteral("2,5"), 3000);
        QVERIFY(quantityOfRow(2)->property("chosen").toBool());

        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsReturnChosen")), Qt::LeftButton);
        BulkReturnDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_page->findChild<BulkReturnDialog*>()), 3000);
        const QList<QLineEdit*> quantities = dialog->findChildren<QLineEdit*>(QStringLiteral("bulkReturnQuantity"));
        QCOMPARE(quantities.size(), qsizetype(2));
        QCOMPARE(quantities[0]->text(), QStringLiteral("2.5"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("bulkReturnConfirm")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(requests(QStringLiteral("/api/product-return/return")).size(), qsizetype(2), 5000);
        const QList<RecordedRequest> returns = requests(QStringLiteral("/api/product-return/return"));
        const boost::json::object one = returns[0].json().as_object();
        const boost::json::object two = returns[1].json().as_object();
        QCOMPARE(one.at("tradeProductId").as_string(), "tp-3");
        QCOMPARE(one.at("quantity").as_double(), 2.5);
        QCOMPARE(one.at("reason").as_string(), "Ommaviy qaytarish");
        QCOMPARE(two.at("tradeProductId").as_string(), "tp-21");
        QVERIFY(!one.at("returnBatchId").as_string().empty());
        QCOMPARE(one.at("returnBatchId"), two.at("returnBatchId"));
        // One return receipt for the batch; then every quantity is emptied.
        QTRY_VERIFY_WITH_TIMEOUT(m_printer->closedCount() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(quantityOfRow(2) ? quantityOfRow(2)->text() : QStringLiteral("?"), QString(), 5000);
        QVERIFY(!quantityOfRow(2)->property("chosen").toBool());
    }

    void aBulkReturnCountsEachDecision_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("printReturned");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("receipts");
        QTest::addColumn<QStringList>("onReceipt");
        QTest::newRow("two now, one waiting")
            << QStringList{"tp-now-1", "tp-wait-1", "tp-now-2"} << true << "1 ta qaytarish tasdiqlashga yuborildi"
            << false << 1 << QStringList{"Mahsulot tp-now-1", "Mahsulot tp-now-2"};
        QTest::newRow("all at once, a zero skipped") << QStringList{"tp-now-1", "0:tp-now-2", "tp-now-3"} << true
                                                     << "2 ta mahsulot qaytarildi va chek chiqarildi" << false << 1
                                                     << QStringList{"Mahsulot tp-now-1", "Mahsulot tp-now-3"};
        QTest::newRow("every line refused") << QStringList{"tp-bad-1", "tp-bad-2", "tp-bad-3"} << true
                                            << "0 muvaffaqiyatli, 3 ta xatolik yuz berdi" << true << 0 << QStringList{};
        QTest::newRow("one refused") << QStringList{"tp-now-1", "tp-bad-1"} << true
                                     << "1 muvaffaqiyatli, 1 ta xatolik yuz berdi" << true << 1
                                     << QStringList{"Mahsulot tp-now-1"};
        QTest::newRow("sale receipt not found")
            << QStringList{"tp-now-1", "tp-now-2"} << false << "2 ta mahsulot qaytarildi, lekin chek chiqarilmadi"
            << true << 0 << QStringList{};
    }
    void aBulkReturnCountsEachDecision() {
        QFETCH(QStringList, ids);
        QFETCH(bool, printReturned);
        QFETCH(QString, toast);
        QFETCH(bool, error);
        QFETCH(int, receipts);
        QFETCH(QStringList, onReceipt);
        m_fixture->server.on("POST", QStringLiteral("/api/product-return/return"), returnAnswer);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/trade/"),
                                FakeResponse::json(404, QByteArray(R"({"message":"topilmadi"})")));
        QList<boost::json::object> lines;
        int sent = 0;
        for (const QString& id : ids) {
            const bool zero = id.startsWith(QStringLiteral("0:"));
            lines << chosenLine(zero ? id.mid(2) : id, zero ? 0 : 1.5);
            sent += zero ? 0 : 1;
        }
        ProductReturnService service(*m_fixture->client);
        const qsizetype before = requests(QStringLiteral("/api/product-return/return")).size();
        const BulkReturnOutcome outcome = runTask(returnSoldLines(
            service, ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, lines, QStringLiteral("batch-1"),
            [] { return false; }, [=] { return printReturned; }, QDateTime(QDate(2025, 3, 15), QTime(10, 20))));
        QCOMPARE(outcome.toast, toast);
        QCOMPARE(outcome.error, error);
        QCOMPARE(requests(QStringLiteral("/api/product-return/return")).size() - before, qsizetype(sent));
        // Each receipt is the code page switch, then its text.
        if (receipts > 0)
            QVERIFY(m_printer->waitForClosed(2 * receipts));
        QCOMPARE(m_printer->closedCount(), 2 * receipts);
        for (const QString& name : onReceipt)
            QVERIFY2(m_printer->allBytes().contains(name.toUtf8()), qPrintable(name));
        QVERIFY(!m_printer->allBytes().contains("tp-wait"));
        // Both lines came from one sale: its receipt is asked for once.
        QCOMPARE(requests(QStringLiteral("/api/trade/t1")).size(), qsizetype(printReturned ? 0 : 1));
    }

    // The counts are told in the interface language.
    void aBulkReturnIsToldInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("toast");
        QTest::newRow("ru") << "ru"
                            << "Успешно: 0, с ошибкой: 2";
        QTest::newRow("en") << "en"
                            << "0 succeeded, 2 failed";
    }
    void aBulkReturnIsToldInTheLanguage() {
        QFETCH(QString, language);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        m_fixture->server.on("POST", QStringLiteral("/api/product-return/return"), returnAnswer);
        ProductReturnService service(*m_fixture->client);
        const BulkReturnOutcome outcome = runTask(returnSoldLines(
            service, ReceiptServices{*m_fixture->client, *m_storage, tr},
            {chosenLine("tp-bad-1", 1.5), chosenLine("tp-bad-2", 1.5)}, QStringLiteral("batch-1"), [] { return false; },
            [] { return true; }, QDateTime(QDate(2025, 3, 15), QTime(10, 20))));
        QTEST(outcome.toast, "toast");
        QVERIFY(outcome.error);
    }

    // The dialog's notes and buttons are in the interface language.
    void theBulkDialogSpeaksTheLanguage() {
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        ProductReturnService service(*m_fixture->client);
        BulkReturnDialog* dialog = showBulkReturnDialog(
            m_page.get(), [] {}, {chosenLine("tp-now-1", 1)}, service,
            ReceiptServices{*m_fixture->client, *m_storage, tr}, m_formats->formatter());
        const auto closing = qScopeGuard([dialog] { delete dialog; });
        QStringList notes;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->property("salesText").toString() == u"note")
                notes << label->text();
        }
        QCOMPARE(notes, (QStringList{"If unticked, the sum goes to the customer's balance",
                                     "If off, the sale's invoice and the returned goods are printed"}));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("bulkReturnCancel"))->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("bulkReturnConfirm"))->text(),
                 QStringLiteral("Confirm"));
    }

    void theDialogTakesAtMostWhatWasSold() {
        m_fixture->server.on("POST", QStringLiteral("/api/product-return/return"), returnAnswer);
        bool done = false;
        ProductReturnService service(*m_fixture->client);
        BulkReturnDialog* dialog = showBulkReturnDialog(
            m_page.get(), [&done] { done = true; }, {chosenLine("tp-now-1", 1), chosenLine("tp-now-2", 5)}, service,
            ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, m_formats->formatter());
        const QList<QLineEdit*> quantities = dialog->findChildren<QLineEdit*>(QStringLiteral("bulkReturnQuantity"));
        QCOMPARE(quantities[0]->placeholderText(), QStringLiteral("Max: 3.0"));
        // Brought in above the sold quantity, it stays as it came unless edited.
        QCOMPARE(dialog->total(), 6000.0);
        quantities[0]->setText(QStringLiteral("1,5"));
        QCOMPARE(dialog->total(), 6500.0);
        quantities[0]->setText(QStringLiteral("9"));
        QCOMPARE(quantities[0]->text(), QStringLiteral("9"));
        QCOMPARE(dialog->total(), 8000.0);
        quantities[0]->setText(QStringLiteral("x"));
        quantities[1]->setText(QStringLiteral("0"));
        QCOMPARE(dialog->total(), 0.0);
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("bulkReturnConfirm"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_VERIFY(toastShown(QStringLiteral("Kamida bitta mahsulot miqdorini kiriting")));
        QVERIFY(dialog->isVisible());
        QCOMPARE(requests(QStringLiteral("/api/product-return/return")).size(), qsizetype(0));

        quantities[1]->setText(QStringLiteral("7,5"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(dialog->processing());
        QVERIFY(!confirm->isEnabled());
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("bulkReturnCancel"))->isEnabled());
        // Neither the frame's close button nor Escape leaves a return half booked.
        QCOMPARE(dialog->title(), QStringLiteral("Tanlanganlarni qaytarish"));
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose")), Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        const QList<RecordedRequest> returns = requests(QStringLiteral("/api/product-return/return"));
        QCOMPARE(returns.size(), qsizetype(1));
        QCOMPARE(returns[0].json().at("quantity").as_double(), 3.0);
        QTRY_VERIFY(toastShown(QStringLiteral("1 ta mahsulot qaytarildi va chek chiqarildi")));
    }

    // A bulk return the server took in part keeps the dialog with the lines it did not take,
    // as typed; sent again, only those go out, and the dialog closes once they are taken.
    void aPartlyTakenBulkReturnKeepsTheRest() {
        bool refuse = true;
        m_fixture->server.on(
            "POST", QStringLiteral("/api/product-return/return"), [&refuse](const RecordedRequest& request) {
                const std::string id(request.json().at("tradeProductId").as_string());
                if (refuse && id == "tp-now-2")
                    return FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Qaytarilmaydi"})"));
                return returnAnswer(request);
            });
        int done = 0;
        ProductReturnService service(*m_fixture->client);
        QPointer<BulkReturnDialog> dialog = showBulkReturnDialog(
            m_page.get(), [&done] { ++done; }, {chosenLine("tp-now-1", 1), chosenLine("tp-now-2", 2)}, service,
            ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, m_formats->formatter());
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("bulkReturnConfirm"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->processing(), 10000);
        QVERIFY(dialog->isVisible());
        const QList<QLineEdit*> quantities = dialog->findChildren<QLineEdit*>(QStringLiteral("bulkReturnQuantity"));
        QCOMPARE(quantities[0]->text(), QStringLiteral("0.0"));
        QVERIFY(!quantities[0]->isEnabled());
        QCOMPARE(quantities[1]->text(), QStringLiteral("2.0"));
        QCOMPARE(done, 1);
        QCOMPARE(requests(QStringLiteral("/api/product-return/return")).size(), qsizetype(2));

        refuse = false;
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), 10000);
        const QList<RecordedRequest> returns = requests(QStringLiteral("/api/product-return/return"));
        QCOMPARE(returns.size(), qsizetype(3));
        QCOMPARE(returns.last().json().at("tradeProductId").as_string(), "tp-now-2");
        QCOMPARE(done, 2);
    }

    // A line whose answer is lost while the server's records cannot be read is said to be not
    // known, after the count.
    void aLineNotKnownIsSaidSo() {
        m_fixture->server.on("POST", QStringLiteral("/api/product-return/return"), FakeResponse::drop());
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"), FakeResponse::drop());
        ProductReturnService service(*m_fixture->client);
        const BulkReturnOutcome outcome = runTask(returnSoldLines(
            service, ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, {chosenLine("tp-now-1", 1)},
            QStringLiteral("batch-1"), [] { return false; }, [] { return true; },
            QDateTime(QDate(2025, 3, 15), QTime(10, 20))));
        QCOMPARE(outcome.failed, 1);
        QCOMPARE(outcome.toast, QStringLiteral("0 muvaffaqiyatli, 1 ta xatolik yuz berdi. ") +
                                    m_fixture->tr->text(QString::fromLatin1(kOutcomeUnknownKey)));
    }

    // The list's prices and the dialog's sums are written in the chosen number format, the
    // list's anew when it changes.
    void sumsAreInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "1 000.00"
                                   << "6 000.00";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "1.000,00"
                                   << "6.000,00";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "1,000.00"
                                   << "6,000.00";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "1 000"
                                     << "6 000";
    }
    void sumsAreInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QCOMPARE(m_table->item(0, 3)->text(), QStringLiteral("1 000.00"));
        const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
        runTask(m_formats->setOption(option));
        QCOMPARE(m_table->item(0, 3)->text(), price);
        ProductReturnService service(*m_fixture->client);
        QPointer<BulkReturnDialog> dialog = showBulkReturnDialog(
            m_page.get(), [] {}, {chosenLine("tp-now-1", 1), chosenLine("tp-now-2", 5)}, service,
            ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, m_formats->formatter());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("bulkReturnTotal"))->text(), total);
        dialog->reject();
    }

    void theTitleRowClosesWithoutReturning() {
        bool done = false;
        ProductReturnService service(*m_fixture->client);
        QPointer<BulkReturnDialog> dialog = showBulkReturnDialog(
            m_page.get(), [&done] { done = true; }, {chosenLine("tp-now-1", 1)}, service,
            ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, m_formats->formatter());
        QCOMPARE(dialog->title(), QStringLiteral("Tanlanganlarni qaytarish"));
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose")), Qt::LeftButton);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(!done);
        QCOMPARE(requests(QStringLiteral("/api/product-return/return")).size(), qsizetype(0));
    }

    void nothingChosenIsRefused() {
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsReturnChosen")), Qt::LeftButton);
        QVERIFY(!m_page->findChild<BulkReturnDialog*>());
    }

private:
    bool toastShown(const QString& text) const {
        for (const QLabel* label : m_page->window()->findChildren<QLabel*>(QStringLiteral("appToastMessage")))
            if (label->text() == text)
                return true;
        return false;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::optional<PersistentStorage> m_storage;
    std::unique_ptr<FakePrinter> m_printer;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<FetchTradesBloc> m_bloc;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<SoldProductsReportPage> m_page;
    QTableWidget* m_table = nullptr;
};

KAVSAR_TEST_MAIN(TestSoldProductsReportPage)
#include "test_sold_products_report_page.moc"
