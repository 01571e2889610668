// What a user is told of a failed request, for every way a request can fail against the
// fake server: the phrase with the server's message, or with the status where there is
// none, and never a type name, a JSON path or a reader's or transport's own text.

#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/repository_failures.h"
#include "repository_fixture.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <stdexcept>

using namespace kavsar;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QString kSavePhrase = QStringLiteral("Saqlanmadi");

// Pieces of the client's own texts that a shown failure must never hold.
const QStringList kTechnicalParts{
    QStringLiteral("Failure"),    QStringLiteral("Exception"),    QStringLiteral("JSON"),    QStringLiteral("expected"),
    QStringLiteral("found"),      QStringLiteral("Server Error"), QStringLiteral("Unknown"), QStringLiteral("Timeout"),
    QStringLiteral("Connection"), QStringLiteral("not accepted"), QStringLiteral("<"),       QStringLiteral("object"),
};

FakeResponse htmlPage(int status) {
    return FakeResponse::text(status, "<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
}

}  // namespace

class TestFailureText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }

    void init() {
        QVERIFY(m_fixture.startServer());
        ApiClientSettings settings = m_fixture.settings(true);
        // A silent server is given up on soon.
        settings.http.receiveTimeout = 300ms;
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), std::move(settings));
        m_products = std::make_unique<ProductRepository>(*m_client);
    }

    void cleanup() {
        m_products.reset();
        m_client.reset();
        m_fixture.stopServer();
    }

    void shownText_data() {
        QTest::addColumn<bool>("save");  // a save (PUT "brand/b-1"), else a load (GET "productType")
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");

        const QString phrase = kSavePhrase;
        QTest::newRow("save refused with a message")
            << true << FakeResponse::json(409, QByteArray("{\"success\":false,\"message\":\"Bunday tur bor\"}"))
            << phrase + QStringLiteral(": Bunday tur bor");
        QTest::newRow("save refused without a message")
            << true << FakeResponse::json(409, QByteArray("{\"success\":false}")) << phrase + QStringLiteral(": 409");
        QTest::newRow("save refused with an HTML page")
            << true << FakeResponse::text(409, "<html><body>Conflict</body></html>", "text/html")
            << phrase + QStringLiteral(": 409");
        QTest::newRow("save refused with unreadable JSON")
            << true << FakeResponse::json(400, QByteArray("{\"message\":\"Narx")) << phrase + QStringLiteral(": 400");
        QTest::newRow("save refused with a message around blanks")
            << true << FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"  Narx noto'g'ri \"}"))
            << phrase + QStringLiteral(": Narx noto'g'ri");
        QTest::newRow("server error with a message")
            << true << FakeResponse::json(500, QByteArray("{\"success\":false,\"message\":\"Baza band\"}"))
            << phrase + QStringLiteral(": Baza band");
        QTest::newRow("server error without a message")
            << true << FakeResponse::json(500, QByteArray("{\"success\":false}")) << phrase + QStringLiteral(": 500");
        QTest::newRow("message that is not a text")
            << true << FakeResponse::json(500, QByteArray("{\"success\":false,\"message\":{\"code\":7}}"))
            << phrase + QStringLiteral(": 500");
        QTest::newRow("server error, no body") << true << FakeResponse::empty(500) << phrase + QStringLiteral(": 500");
        QTest::newRow("HTML page of a proxy") << true << htmlPage(502) << phrase + QStringLiteral(": server o‘z vaqtida javob bermadi, qayta urinib ko‘ring");
        QTest::newRow("a gateway's time-out") << true << htmlPage(504)
                                              << phrase + QStringLiteral(": server o‘z vaqtida javob bermadi, qayta urinib ko‘ring");
        QTest::newRow("a proxy's body limit")
            << true << FakeResponse::text(413, "<html><body>413 Request Entity Too Large</body></html>", "text/html")
            << phrase + QStringLiteral(": fayl server qabul qiladiganidan katta");
        QTest::newRow("a redirect is not followed")
            << false << FakeResponse::text(301, "<html><body>301 Moved Permanently</body></html>", "text/html")
            << phrase + QStringLiteral(": server boshqa manzilga yo‘naltirmoqda: sozlamalardagi server manzilini tekshiring");
        // A record stored and answered under a failing status says "OK": no reason.
        QTest::newRow("the stored record's \"OK\" under a 500")
            << true << FakeResponse::json(500, QByteArray(R"({"message":"OK","object":{"id":"b-1"}})"))
            << phrase + QStringLiteral(": 500");
        QTest::newRow("a plain \"OK\" under a 400")
            << true << FakeResponse::text(400, "OK") << phrase + QStringLiteral(": 400");
        QTest::newRow("HTML page labelled JSON")
            << true << FakeResponse::json(503, QByteArray("<html><body>down</body></html>"))
            << phrase + QStringLiteral(": 503");
        QTest::newRow("unreadable JSON of a refusal")
            << true << FakeResponse::json(500, QByteArray("{\"message\":\"Baza")) << phrase + QStringLiteral(": 500");
        QTest::newRow("load answered 200 with unreadable JSON")
            << false << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[")) << phrase;
        QTest::newRow("load answered with the wrong kind")
            << false << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":\"none\"}")) << phrase;
        QTest::newRow("load of a record with a wrong field")
            << false << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"name\":7,\"values\":3}]}"))
            << phrase;
        // A read answered with anything but 200 is "no data", with what the server said.
        QTest::newRow("load refused with a message")
            << false << FakeResponse::json(404, QByteArray("{\"success\":false,\"message\":\"Topilmadi\"}"))
            << phrase + QStringLiteral(": Topilmadi");
        QTest::newRow("load refused without a message")
            << false << FakeResponse::json(400, QByteArray("{\"success\":false}")) << phrase + QStringLiteral(": 400");
        QTest::newRow("load refused with an HTML page") << false << htmlPage(404) << phrase + QStringLiteral(": 404");
        QTest::newRow("connection dropped") << true << FakeResponse::drop() << phrase;
        QTest::newRow("time-out") << false << FakeResponse::neverAnswer() << phrase;
    }
    void shownText() {
        QFETCH(bool, save);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        m_fixture.server().route("*", Match::Prefix, QStringLiteral("/api/"), answer);
        std::exception_ptr failure;
        try {
            if (save) {
                BrandUploadModel brand;
                brand.businessId = QStringLiteral("biz-1");
                brand.name = QStringLiteral("Nestle");
                runTask(m_products->editBrand(QStringLiteral("b-1"), brand));
            } else {
                runTask(m_products->fetchProductTypes());
            }
        } catch (...) {
            failure = std::current_exception();
        }
        QVERIFY2(failure, "the request did not fail");
        const QString text = failureText(kSavePhrase, failure);
        QCOMPARE(text, shown);
        for (const QString& part : kTechnicalParts)
            QVERIFY2(!text.contains(part), qPrintable(text));
    }

    // A text that ends with the reason keeps the program's own words (a printer's) and says
    // nothing of the client's or a reader's.
    void shownReasonOfEachKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refusal with a message") << 0 << QStringLiteral("Bunday tur bor");
        QTest::newRow("refusal without one") << 1 << QStringLiteral("409");
        QTest::newRow("offline") << 2 << QStringLiteral("Malumot mavjud emas");
        QTest::newRow("read refused") << 3 << QStringLiteral("Topilmadi");
        QTest::newRow("connection lost") << 4 << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("reader's text") << 5 << QStringLiteral("Nomaʼlum xatolik");
        QTest::newRow("wrapped reader's text") << 6 << QStringLiteral("Nomaʼlum xatolik");
        QTest::newRow("the program's own text") << 7 << QStringLiteral("Printer javob bermadi");
        QTest::newRow("a message of its own") << 8 << QStringLiteral("Fayl yozilmadi");
    }
    void shownReasonOfEachKind() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        const toolkit::json::JsonTypeError unread("object", "object", "string");
        const std::exception_ptr failures[] = {
            std::make_exception_ptr(RefusedAnswer(409, QStringLiteral("Bunday tur bor"))),
            std::make_exception_ptr(RefusedAnswer(409, std::nullopt)),
            std::make_exception_ptr(NoInternetConnection()),
            std::make_exception_ptr(NoInternetConnection::forAnswer(404, QStringLiteral("Topilmadi"))),
            std::make_exception_ptr(NetworkExceptions(QStringLiteral("Connection Error"), std::nullopt)),
            std::make_exception_ptr(unread),
            std::make_exception_ptr(GetProductsPageableFailure(std::make_exception_ptr(unread))),
            std::make_exception_ptr(std::runtime_error("Printer javob bermadi")),
            std::make_exception_ptr(PlainException(QStringLiteral("Fayl yozilmadi"))),
        };
        QCOMPARE(shownReason(failures[kind]), shown);
    }

    // The error model's words for the server's and the connection's failures, with the
    // caller's phrase; nothing for a failure the caller words itself.
    void connectionFailureWordsOnlyTheServersAndTheConnections_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<std::optional<QString>>("worded");
        const QString plain;
        const QString own = QStringLiteral("Kategoriya saqlanmadi");
        QTest::newRow("refusal with a message")
            << 0 << plain << std::optional(QStringLiteral("Xatolik yuz berdi: Bunday tur bor"));
        QTest::newRow("refusal, the caller's phrase")
            << 0 << own << std::optional(QStringLiteral("Kategoriya saqlanmadi: Bunday tur bor"));
        QTest::newRow("refusal without one") << 1 << plain << std::optional(QStringLiteral("Xatolik yuz berdi: 409"));
        QTest::newRow("offline") << 2 << plain << std::optional(QStringLiteral("Malumot mavjud emas"));
        QTest::newRow("offline, the caller's phrase")
            << 2 << own << std::optional(QStringLiteral("Malumot mavjud emas"));
        QTest::newRow("read refused") << 3 << plain << std::optional(QStringLiteral("Malumot mavjud emas: Topilmadi"));
        QTest::newRow("connection lost") << 4 << plain << std::optional(QStringLiteral("Xatolik yuz berdi"));
        QTest::newRow("reader's text") << 5 << plain << std::optional<QString>();
        QTest::newRow("wrapped reader's text") << 6 << plain << std::optional<QString>();
        QTest::newRow("the program's own text") << 7 << plain << std::optional<QString>();
        QTest::newRow("no failure") << 8 << plain << std::optional<QString>();
    }
    void connectionFailureWordsOnlyTheServersAndTheConnections() {
        QFETCH(int, kind);
        QFETCH(QString, phrase);
        QFETCH(std::optional<QString>, worded);
        const toolkit::json::JsonTypeError unread("object", "object", "string");
        const std::exception_ptr failures[] = {
            std::make_exception_ptr(RefusedAnswer(409, QStringLiteral("Bunday tur bor"))),
            std::make_exception_ptr(RefusedAnswer(409, std::nullopt)),
            std::make_exception_ptr(NoInternetConnection()),
            std::make_exception_ptr(NoInternetConnection::forAnswer(404, QStringLiteral("Topilmadi"))),
            std::make_exception_ptr(NetworkExceptions(QStringLiteral("Connection Error"), std::nullopt)),
            std::make_exception_ptr(unread),
            std::make_exception_ptr(GetProductsPageableFailure(std::make_exception_ptr(unread))),
            std::make_exception_ptr(std::runtime_error("Printer javob bermadi")),
            nullptr,
        };
        const std::optional<QString> shown =
            phrase.isEmpty() ? connectionFailureText(failures[kind]) : connectionFailureText(failures[kind], phrase);
        QCOMPARE(shown, worded);
    }

private:
    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<ProductRepository> m_products;
};

KAVSAR_TEST_GUILESS_MAIN(TestFailureText)

#include "test_failure_text.moc"
