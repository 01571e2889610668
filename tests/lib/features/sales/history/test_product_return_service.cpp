// Taking sold goods back against the fake server: the page of sold lines, the return of one
// line with its exact body, and confirming the return dialog with the receipt it prints on
// the fake printer.

#include "support/http/answer_mangler.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"

#include "core/formats/number_format.h"
#include "core/printer/printer_settings.h"
#include "core/repositories/lost_answer.h"
#include "core/storage/persistent_storage.h"
#include "features/sales/history/service/product_return_service.h"
#include "features/sales/history/widgets/return_product_dialog.h"
#include "features/sales/receipts/trade_receipt.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::sales;

namespace {

const QByteArray kSoldLine =
    R"({"tradeProductId":"tp-1","tradeId":"t1","branchId":"b1","branchName":"Chilonzor","invoice":1024,)"
    R"("productName":"Qaymoq","soldQuantity":"3","unitPrice":1500.5})";

boost::json::object soldLine() {
    return boost::json::parse(kSoldLine.constData()).as_object();
}

// How the server treats one return: it stores it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it stored anything.
enum class LostReturn {
    DropAfterStoring,
    CutAfterStoring,
    DropBeforeStoring,
    GatewayTimeoutAfterStoring,  // a proxy's 504 page after the server stored it
    ServerErrorBeforeStoring,    // the server's 500 envelope, nothing stored
};

// The returns as the server holds them: returned at once into the history, or, when returns
// wait for approval, as pending requests whose payload is the body as sent.
struct ReturnBook {
    bool byApproval = false;
    boost::json::array returned;
    boost::json::array pending;
    QList<LostReturn> lost;  // per return sent, while any are left; then answered
    bool readsDropped = false;

    std::size_t stored() const { return returned.size() + pending.size(); }

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/product-return/return"), [this](const RecordedRequest& request) {
            const std::optional<LostReturn> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostReturn::DropBeforeStoring)
                return FakeResponse::drop();
            if (how == LostReturn::ServerErrorBeforeStoring)
                return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
            boost::json::object sent = request.json().as_object();
            if (byApproval) {
                // Stored as the text of the body, as the server may keep it.
                pending.push_back(boost::json::object{
                    {"id", pending.size() + 1}, {"status", "PENDING"}, {"payload", boost::json::serialize(sent)}});
            } else {
                sent["productName"] = "Qaymoq";
                sent["createdAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
                returned.push_back(sent);
            }
            const FakeResponse answer = FakeResponse::json(
                200, byApproval ? QByteArray(R"({"success":true,"message":"Tasdiqlashga yuborildi"})")
                                : QByteArray(R"({"success":true,"message":"Muvaffaqiyatli qaytarildi"})"));
            if (how == LostReturn::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostReturn::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            if (how == LostReturn::GatewayTimeoutAfterStoring)
                return misbehave(Misbehaviour::GatewayTimeoutPage, request, answer);
            return answer;
        });
        server.on("GET", QStringLiteral("/api/product-return/history"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            // A day lists its lines by batch and again by employee.
            const boost::json::object day{{"date", "2026-12-18"},
                                          {"groups", boost::json::array{boost::json::object{{"items", returned}}}},
                                          {"users", boost::json::array{boost::json::object{{"items", returned}}}}};
            return FakeResponse::json(
                200, boost::json::value{{"success", true},
                                        {"object", {{"list", boost::json::array{day}}, {"totalPages", 1}}}});
        });
        server.on("GET", QStringLiteral("/api/return-approvals"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            return FakeResponse::json(200, boost::json::value{{"object", {{"list", pending}, {"totalPages", 1}}}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostReturn>)

class TestProductReturnService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-3"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_service = std::make_unique<ProductReturnService>(*m_fixture->client);
        m_printer = std::make_unique<FakePrinter>();
        m_storage.emplace(ApiClient::preferences());
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_printer->port();
        settings.printLogo = false;
        runTask(kavsar::savePrinterSettings(*m_storage, settings));
    }
    void cleanup() {
        m_service.reset();
        m_printer.reset();
        m_fixture.reset();
    }

    void soldListQuery_data() {
        QTest::addColumn<QString>("branch");  // "" for none
        QTest::addColumn<QString>("search");  // "-" for none
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("everything")
            << "b1"
            << "non"
            << QByteArray("/api/product-return/sold-list?businessId=biz-1&page=2&size=20&branchId=b1&search=non");
        QTest::newRow("no branch, empty search")
            << ""
            << "" << QByteArray("/api/product-return/sold-list?businessId=biz-1&page=2&size=20");
        QTest::newRow("no search") << "b2"
                                   << "-"
                                   << QByteArray(
                                          "/api/product-return/sold-list?businessId=biz-1&page=2&size=20&branchId=b2");
    }
    void soldListQuery() {
        QFETCH(QString, branch);
        QFETCH(QString, search);
        QFETCH(QByteArray, target);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/product-return/sold-list"),
                                FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"list":[)" + kSoldLine +
                                                                   R"(],"totalElements":41}})")));
        const SoldProductsPage page =
            runTask(m_service->getSoldProducts(branch.isEmpty() ? std::nullopt : std::optional(branch), 2, 20,
                                               search == u"-" ? std::nullopt : std::optional(search)));
        QCOMPARE(m_fixture->server.lastRequest().target, target);
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-3"));
        QCOMPARE(page.totalElements, qint64(41));
        QCOMPARE(page.list.size(), 1);
        QCOMPARE(page.list[0], soldLine());
    }

    // A sold list that could not be read is a failure, never a page of nothing.
    void soldListFailuresAreRaised_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500
                                      << QByteArray(R"({"success":true,"object":{"list":[],"totalElements":3}})");
        QTest::newRow("not successful") << 200 << QByteArray(R"({"success":false,"object":{"totalElements":3}})");
        QTest::newRow("object not an object") << 200 << QByteArray(R"({"success":true,"object":[1]})");
        QTest::newRow("malformed line") << 200
                                        << QByteArray(R"({"success":true,"object":{"list":[7],"totalElements":3}})");
    }
    void soldListFailuresAreRaised() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/product-return/sold-list"),
                                FakeResponse::json(status, body));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 runTask(m_service->getSoldProducts(std::nullopt, 0, 20, std::nullopt)));
    }

    void returnRequest_data() {
        QTest::addColumn<QString>("batch");  // "-" for none
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("result");
        const QByteArray withBatch =
            R"({"tradeProductId":"tp-1","branchId":"b1","quantity":2.5,"isReturnMoneyToCashbox":true,"reason":"",)"
            R"("returnBatchId":"batch-1"})";
        const QByteArray withoutBatch =
            R"({"tradeProductId":"tp-1","branchId":"b1","quantity":2.5,"isReturnMoneyToCashbox":true,"reason":""})";
        QTest::newRow("with a batch") << "batch-1" << 200 << QByteArray(R"({"success":true,"message":"OK","object":1})")
                                      << withBatch << QByteArray(R"({"success":true,"message":"OK","object":1})");
        QTest::newRow("blank batch, refused") << "  " << 400 << QByteArray("{\"success\":false,\"message\":\"Ko'p\"}")
                                              << withoutBatch << QByteArray("{\"success\":false,\"message\":\"Ko'p\"}");
        // The reader's own words stay in the log.
        QTest::newRow("answer not an object")
            << "-" << 200 << QByteArray("[]") << withoutBatch << QByteArray(R"({"success":false,"message":"Xatolik"})");
    }
    void returnRequest() {
        QFETCH(QString, batch);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, result);
        m_fixture->server.on("POST", QStringLiteral("/api/product-return/return"), FakeResponse::json(status, answer));
        const boost::json::object got =
            runTask(m_service->returnProduct(QStringLiteral("tp-1"), QStringLiteral("b1"), 2.5, true, QString(),
                                             batch == u"-" ? std::nullopt : std::optional(batch)));
        QCOMPARE(m_fixture->server.lastRequest().body, body);
        QCOMPARE(toolkit::json::toBytes(got), result);
    }

    // A return whose answer is lost takes the goods back once, however often it is confirmed,
    // in whatever batch, on this page or another: the returns history (returned at once) or the
    // pending requests (sent for approval) tell whether the server took it; while they cannot be
    // read nothing is sent again.
    void aLostReturnIsStoredOnce_data() {
        QTest::addColumn<bool>("byApproval");
        QTest::addColumn<QList<LostReturn>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the records unreadable
        QTest::addColumn<int>("presses");            // until the return is done
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("message");   // of the answer that ends it
        QTest::addColumn<bool>("anotherPage");  // every press after the first from a page of its own
        const QString now = QStringLiteral("Muvaffaqiyatli qaytarildi");
        const QString later = QStringLiteral("Qaytarish tasdiqlashga yuborildi");
        QTest::newRow("returned, then dropped")
            << false << QList<LostReturn>{LostReturn::DropAfterStoring} << 0 << 1 << 1 << now << false;
        QTest::newRow("sent for approval, then cut")
            << true << QList<LostReturn>{LostReturn::CutAfterStoring} << 0 << 1 << 1 << later << false;
        QTest::newRow("dropped before storing")
            << false << QList<LostReturn>{LostReturn::DropBeforeStoring} << 0 << 2 << 2 << now << false;
        QTest::newRow("sent for approval, dropped, the records unreadable")
            << true << QList<LostReturn>{LostReturn::DropAfterStoring} << 2 << 3 << 1 << later << false;
        // A 5xx says nothing of whether the goods came back: it is looked up as a dropped answer.
        QTest::newRow("returned, then a proxy's 504")
            << false << QList<LostReturn>{LostReturn::GatewayTimeoutAfterStoring} << 0 << 1 << 1 << now << false;
        QTest::newRow("sent for approval, a proxy's 504, the records unreadable")
            << true << QList<LostReturn>{LostReturn::GatewayTimeoutAfterStoring} << 2 << 3 << 1 << later << false;
        QTest::newRow("not stored, the server's 500")
            << false << QList<LostReturn>{LostReturn::ServerErrorBeforeStoring} << 0 << 2 << 2 << now << false;
        QTest::newRow("returned, a proxy's 504, the records unreadable, another page")
            << false << QList<LostReturn>{LostReturn::GatewayTimeoutAfterStoring} << 1 << 2 << 1 << now << true;
        QTest::newRow("sent for approval, dropped, another page")
            << true << QList<LostReturn>{LostReturn::DropAfterStoring} << 1 << 2 << 1 << later << true;
        QTest::newRow("not stored, the server's 500, another page")
            << false << QList<LostReturn>{LostReturn::ServerErrorBeforeStoring} << 0 << 2 << 2 << now << true;
    }
    void aLostReturnIsStoredOnce() {
        QFETCH(bool, byApproval);
        QFETCH(QList<LostReturn>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, sent);
        QFETCH(QString, message);
        QFETCH(bool, anotherPage);
        ReturnBook book;
        book.byApproval = byApproval;
        book.lost = lost;
        book.route(m_fixture->server);
        boost::json::object answer;
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            if (press > 1 && anotherPage)
                m_service = std::make_unique<ProductReturnService>(*m_fixture->client);
            // Every confirmation of the bulk return is a batch of its own.
            answer = runTask(m_service->returnProduct(QStringLiteral("tp-1"), QStringLiteral("b1"), 2.5, true,
                                                      QStringLiteral("Ommaviy qaytarish"),
                                                      QStringLiteral("batch-%1").arg(press)));
            const bool done = answer.at("success") == true;
            QCOMPARE(done, press == presses);
            if (!done && book.readsDropped)
                QCOMPARE(answer.at("message"), boost::json::value(kOutcomeUnknownKey));
        }
        QCOMPARE(book.stored(), std::size_t(1));
        QCOMPARE(toolkit::json::toQString(answer.at("message").as_string()), message);
        int posts = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            posts += request.method == "POST" ? 1 : 0;
        QCOMPARE(posts, sent);
    }

    void confirmingTheReturnDialog_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QByteArray>("answer");  // "" when nothing may be sent
        QTest::addColumn<bool>("printReturnReceipt");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("printed");  // printer connections
        const QByteArray done = R"({"success":true,"message":"Mahsulot MUVAFFAQIYATLI QAYTARILDI"})";
        const QString wrong = QStringLiteral("Miqdorni to'g'ri kiriting (0 - 3.0)");
        QTest::newRow("zero") << "0" << QByteArray() << true << false << true << wrong << 0;
        QTest::newRow("letters") << "abc" << QByteArray() << true << false << true << wrong << 0;
        QTest::newRow("negative") << "-1" << QByteArray() << true << false << true << wrong << 0;
        QTest::newRow("above sold") << "3.5" << QByteArray() << true << false << true << wrong << 0;
        QTest::newRow("refused without message")
            << "1" << QByteArray(R"({"success":false})") << true << false << true << "Xatolik" << 0;
        QTest::newRow("waits for approval") << "2,5" << QByteArray(R"({"success":true})") << true << true << false
                                            << "Qaytarish tasdiqlashga yuborildi" << 0;
        QTest::newRow("completed, return receipt")
            << "3" << done << true << true << false << "Muvaffaqiyatli qaytarildi va chek chiqarildi" << 2;
        QTest::newRow("completed, sale receipt")
            << "1" << done << false << true << false << "Muvaffaqiyatli qaytarildi va chek chiqarildi" << 2;
    }
    void confirmingTheReturnDialog() {
        QFETCH(QString, quantity);
        QFETCH(QByteArray, answer);
        QFETCH(bool, printReturnReceipt);
        QFETCH(bool, accepted);
        QFETCH(bool, error);
        QFETCH(QString, toast);
        QFETCH(int, printed);
        FakeHttpServer& server = m_fixture->server;
        server.on("POST", QStringLiteral("/api/product-return/return"), FakeResponse::json(200, answer));
        server.on("GET", QStringLiteral("/api/invoice/b1"),
                  FakeResponse::json(200, QByteArray(R"({"object":{"name":"Kavsar"}})")));
        server.on("GET", QStringLiteral("/api/trade/t1"),
                  FakeResponse::json(200, QByteArray(R"({"object":{"trade":{}}})")));
        const ReturnOutcome outcome = runTask(returnSoldLine(
            *m_service, ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, soldLine(), quantity, false,
            printReturnReceipt, QStringLiteral("Buzilgan"), QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC)));
        QCOMPARE(outcome.accepted, accepted);
        QCOMPARE(outcome.error, error);
        QCOMPARE(outcome.toast, toast);
        const QList<RecordedRequest> requests = server.requests();
        if (answer.isEmpty()) {
            QCOMPARE(requests.size(), 0);
            return;
        }
        QCOMPARE(requests.first().json().at("quantity").to_number<double>(), returnQuantityOf(quantity));
        if (printed > 0)
            QVERIFY(m_printer->waitForClosed(printed));
        QCOMPARE(m_printer->connections().size(), printed);
        if (printReturnReceipt && printed > 0) {
            // The code page switch, then the receipt.
            const QByteArray receipt = m_printer->bytesByConnection().last();
            QVERIFY(receipt.contains("Sana:       2024-03-05 14:07\n"));
            QVERIFY(receipt.contains("| 3 x 1,501 = 4,502        |\n"));
            QVERIFY(receipt.contains("| Chek raqami: 1024        |\n"));
            QVERIFY(receipt.contains("| Sabab: Buzilgan          |\n"));
        }
    }

    void completedReturnWithoutPrinterSaysSo() {
        runTask(m_storage->remove(QString::fromLatin1(kavsar::kPrinterSettingsKey)));  // Bluetooth: not served here
        m_fixture->server.on(
            "POST", QStringLiteral("/api/product-return/return"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"message":"Muvaffaqiyatli qaytarildi"})")));
        m_fixture->server.on("GET", QStringLiteral("/api/invoice/b1"), FakeResponse::json(200, QByteArray("{}")));
        const ReturnOutcome outcome = runTask(
            returnSoldLine(*m_service, ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, soldLine(),
                           QStringLiteral("1"), true, true, QString(), QDateTime::currentDateTimeUtc()));
        QVERIFY(outcome.accepted);
        QVERIFY(outcome.error);
        QCOMPARE(outcome.toast, QStringLiteral("Mahsulot qaytarildi, lekin chek chiqarilmadi"));
    }

    // The dialog: the sum follows the typed quantity (out of range too), a wrong quantity
    // keeps it open and usable, an accepted return closes it and runs the completion once.
    void returnDialog() {
        m_fixture->server.on(
            "POST", QStringLiteral("/api/product-return/return"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"message":"Tasdiqlashga yuborildi"})")));
        QWidget page;
        int done = 0;
        // The sum is written in the format handed over.
        const AppNumberFormatter money(configOf(NumberFormatOption::dotComma2));
        QPointer<ReturnProductDialog> dialog = showReturnProductDialog(
            &page, soldLine(), [&done] { ++done; }, *m_service,
            ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, money);
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("returnQuantityField"));
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("returnConfirm"));
        QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("returnPrintReturned"))->isChecked());
        QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("returnToCashbox"))->isChecked());
        QTest::keyClicks(quantity, QStringLiteral("5"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("returnAmount"))->text(),
                 QStringLiteral("7.502,50"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_VERIFY(confirm->isEnabled());
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_fixture->server.requestCount(), 0);

        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("2,5"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(done, 1);
        QTRY_VERIFY(!dialog);
        QCOMPARE(m_fixture->server.requestCount(), 1);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<ProductReturnService> m_service;
    std::unique_ptr<FakePrinter> m_printer;
    std::optional<PersistentStorage> m_storage;
};

KAVSAR_TEST_MAIN(TestProductReturnService)
#include "test_product_return_service.moc"
