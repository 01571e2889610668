#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/exceptions/unknown_exceptions.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/log_masking.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;

Q_DECLARE_METATYPE(kavsar::HttpFailureKind)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

HttpFailure failureOf(HttpFailureKind kind, int status, const QByteArray& body, const QByteArray& contentType) {
    if (status < 0)
        return HttpFailure(kind, QStringLiteral("test"), HttpRequest{});
    HttpResponse response;
    response.status = status;
    response.raw = body;
    // "unreadable": labelled JSON but not JSON, so the client kept no decoded body.
    if (contentType == "json")
        response.data = toolkit::json::parse(body);
    else if (contentType == "unreadable")
        return HttpFailure(kind, QStringLiteral("test"), HttpRequest{}, response);
    else if (!body.isEmpty())
        response.data = toolkit::json::toJsonString(QString::fromUtf8(body));
    return HttpFailure(kind, QStringLiteral("test"), HttpRequest{}, response);
}

}  // namespace

class TestErrorModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromCode_data() {
        QTest::addColumn<HttpFailureKind>("kind");
        QTest::addColumn<int>("status");  // -1: no answer
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<int>>("statusCode");

        using K = HttpFailureKind;
        const std::optional<int> none;
        QTest::newRow("connect time-out, whatever the body")
            << K::ConnectionTimeout << 503 << QByteArray(R"({"message":"x","statusCode":503})") << QByteArray("json")
            << "Connection Timeout" << none;
        QTest::newRow("send time-out") << K::SendTimeout << -1 << QByteArray() << QByteArray() << "Send Timeout"
                                       << none;
        QTest::newRow("receive time-out")
            << K::ReceiveTimeout << -1 << QByteArray() << QByteArray() << "Receive Timeout" << none;
        QTest::newRow("bad certificate") << K::BadCertificate << -1 << QByteArray() << QByteArray() << "Bad Certificate"
                                         << none;
        QTest::newRow("cancel") << K::Cancel << -1 << QByteArray() << QByteArray() << "Cancel" << none;
        QTest::newRow("connection error")
            << K::ConnectionError << -1 << QByteArray() << QByteArray() << "Connection Error" << none;
        QTest::newRow("unknown with an answer")
            << K::Unknown << 401 << QByteArray(R"({"message":"no"})") << QByteArray("json") << "Unknown" << none;
        QTest::newRow("statusCode 0 comes first")
            << K::ConnectionTimeout << 200 << QByteArray(R"({"statusCode":0,"message":"Topilmadi"})")
            << QByteArray("json") << "Topilmadi" << std::optional<int>(0);
        QTest::newRow("statusCode 0.0 without message")
            << K::BadResponse << 500 << QByteArray(R"({"statusCode":0.0})") << QByteArray("json")
            << "Mahsulot topilmadi" << std::optional<int>(0);
        QTest::newRow("statusCode 0, message a number")
            << K::BadResponse << 500 << QByteArray(R"({"statusCode":0,"message":12})") << QByteArray("json") << "12"
            << std::optional<int>(0);
        QTest::newRow("bad answer without answer")
            << K::BadResponse << -1 << QByteArray() << QByteArray() << "Server Error" << std::optional<int>(500);
        QTest::newRow("401") << K::BadResponse << 401 << QByteArray() << QByteArray() << "Token expired"
                             << std::optional<int>(401);
        QTest::newRow("403") << K::BadResponse << 403 << QByteArray() << QByteArray() << "User not allowed"
                             << std::optional<int>(403);
        QTest::newRow("404") << K::BadResponse << 404 << QByteArray() << QByteArray() << "Not Found"
                             << std::optional<int>(404);
        QTest::newRow("413") << K::BadResponse << 413 << QByteArray() << QByteArray() << "Request Entity Too Large"
                             << std::optional<int>(413);
        QTest::newRow("500 with a message") << K::BadResponse << 500 << QByteArray(R"({"message":"boom"})")
                                            << QByteArray("json") << "Server Error" << std::optional<int>(500);
        QTest::newRow("502") << K::BadResponse << 502 << QByteArray() << QByteArray() << "Server down"
                             << std::optional<int>(502);
        QTest::newRow("503 with message and code")
            << K::BadResponse << 503 << QByteArray(R"({"message":"Texnik ishlar","statusCode":503})")
            << QByteArray("json") << "Texnik ishlar" << std::optional<int>(503);
        QTest::newRow("503 without body")
            << K::BadResponse << 503 << QByteArray() << QByteArray() << "Unknown error" << none;
        QTest::newRow("503 message null, no code") << K::BadResponse << 503 << QByteArray(R"({"message":null})")
                                                   << QByteArray("json") << "Unknown error" << none;
        QTest::newRow("409 goes by the body")
            << K::BadResponse << 409 << QByteArray(R"({"message":"Band"})") << QByteArray("json") << "Band" << none;
        QTest::newRow("402 with a code") << K::BadResponse << 402 << QByteArray(R"({"statusCode":402})")
                                         << QByteArray("json") << "Unknown error" << std::optional<int>(402);
        QTest::newRow("HTML page from a proxy, 503")
            << K::BadResponse << 503 << QByteArray("<html><body>Bad gateway</body></html>") << QByteArray("html")
            << "Unknown error" << none;
        QTest::newRow("HTML page from a proxy, 502") << K::BadResponse << 502 << QByteArray("<html>down</html>")
                                                     << QByteArray("html") << "Server down" << std::optional<int>(502);
        QTest::newRow("statusCode as text goes by the status")
            << K::BadResponse << 503 << QByteArray(R"({"message":"x","statusCode":"503"})") << QByteArray("json")
            << "x" << std::optional<int>(503);
        QTest::newRow("statusCode with a fraction goes by the status")
            << K::BadResponse << 503 << QByteArray(R"({"message":"x","statusCode":503.5})") << QByteArray("json")
            << "x" << std::optional<int>(503);
        QTest::newRow("statusCode 503.0 goes by the status")
            << K::BadResponse << 504 << QByteArray(R"({"message":"x","statusCode":503.0})") << QByteArray("json")
            << "x" << std::optional<int>(504);
        QTest::newRow("statusCode an object goes by the status")
            << K::BadResponse << 409 << QByteArray(R"({"message":"x","statusCode":{}})") << QByteArray("json")
            << "x" << std::optional<int>(409);
        QTest::newRow("negative statusCode goes by the status")
            << K::BadResponse << 503 << QByteArray(R"({"statusCode":-5})") << QByteArray("json") << "Unknown error"
            << std::optional<int>(503);
        QTest::newRow("500 labelled JSON that does not parse")
            << K::Unknown << 500 << QByteArray("<html>Server Error</html>") << QByteArray("unreadable")
            << "Server Error" << std::optional<int>(500);
        QTest::newRow("503 labelled JSON that does not parse")
            << K::Unknown << 503 << QByteArray("<html>busy</html>") << QByteArray("unreadable") << "Unknown error"
            << none;
        QTest::newRow("accepted answer that does not parse stays unknown")
            << K::Unknown << 200 << QByteArray("<html>") << QByteArray("unreadable") << "Unknown" << none;
        QTest::newRow("refused token with an unreadable body stays unknown")
            << K::Unknown << 401 << QByteArray("<html>") << QByteArray("unreadable") << "Unknown" << none;
        QTest::newRow("JSON array body") << K::BadResponse << 504 << QByteArray(R"([1,2])") << QByteArray("json")
                                         << "Unknown error" << none;
        QTest::newRow("JSON text body") << K::BadResponse << 504 << QByteArray(R"("busy")") << QByteArray("json")
                                        << "Unknown error" << none;
    }

    void fromCode() {
        QFETCH(HttpFailureKind, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, message);
        QFETCH(std::optional<int>, statusCode);

        const NetworkExceptions error = NetworkExceptions::fromCode(failureOf(kind, status, body, contentType));
        QCOMPARE(error.message(), message);
        QCOMPARE(error.statusCode(), statusCode);
        QCOMPARE(error.failure(), error);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }

    void textForms() {
        QCOMPARE(QString::fromUtf8(BackendFailure(QStringLiteral("Mahsulot mavjud")).what()),
                 QStringLiteral("BackendFailure: Mahsulot mavjud"));
        QCOMPARE(QString::fromUtf8(TradeBackendFailure(QStringLiteral("Xato"), std::nullopt, std::nullopt).what()),
                 QStringLiteral("TradeBackendFailure(null): Xato"));
        boost::json::object body;
        body["message"] = "Xato";
        const TradeBackendFailure withCode(QStringLiteral("Xato"), 409, body);
        QCOMPARE(QString::fromUtf8(withCode.what()), QStringLiteral("TradeBackendFailure(409): Xato"));
        QCOMPARE(withCode.body()->at("message").as_string(), "Xato");
        QCOMPARE(PlainException(QStringLiteral("Noto‘g‘ri javob formati")).text(),
                 QStringLiteral("Exception: Noto‘g‘ri javob formati"));
        const UnknownExceptions unknown = UnknownExceptions::fromMessage(QStringLiteral("Exception: x"));
        QCOMPARE(unknown.failure().text(), QStringLiteral("Exception: x"));
    }

    void pathSegments_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("id") << "5f1a-77"
                            << "5f1a-77";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("slash") << "a/../../admin"
                               << "a%2F..%2F..%2Fadmin";
        QTest::newRow("query") << "1?x=2"
                               << "1%3Fx%3D2";
        QTest::newRow("fragment") << "1#top"
                                  << "1%23top";
        QTest::newRow("percent") << "100%25"
                                 << "100%2525";
        QTest::newRow("blank and plus") << "a b+c"
                                        << "a%20b%2Bc";
        QTest::newRow("date") << "2024/01/31"
                              << "2024%2F01%2F31";
        QTest::newRow("dots inside") << "v1.2"
                                     << "v1.2";
        QTest::newRow("non-ASCII") << QString::fromUtf8("ў") << "%D1%9E";
    }

    void pathSegments() {
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        QCOMPARE(pathSegment(value), encoded);
    }

    void dotSegmentsAreRefused_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
    }

    void dotSegmentsAreRefused() {
        QFETCH(QString, value);
        QVERIFY_THROWS_EXCEPTION(InvalidPathSegment, pathSegment(value));
    }

    void maskingReachesEveryDepth() {
        const boost::json::value body = toolkit::json::parse(QByteArray(
            R"({"username":"ali","password":"s3cret","profile":{"newPassword":"p2","list":[{"password":"p3"}]},)"
            R"("passwordHint":null})"));
        const std::string text = toolkit::json::toText(maskedJson(body));
        QVERIFY(text.find("s3cret") == std::string::npos);
        QVERIFY(text.find("p2") == std::string::npos);
        QVERIFY(text.find("p3") == std::string::npos);
        QVERIFY(text.find("\"username\":\"ali\"") != std::string::npos);
        QVERIFY(text.find("\"passwordHint\":null") != std::string::npos);

        const QStringList headers =
            maskedHeaderLines({{"Authorization", "Bearer tok123"}, {"Accept", "application/json"}});
        QCOMPARE(headers,
                 (QStringList{QStringLiteral("Authorization: <masked>"), QStringLiteral("Accept: application/json")}));
        // Raw bytes that happen to be JSON are masked too.
        QVERIFY(!maskedBodyLines(HttpBody(QByteArray(R"({"password":"x1"})"))).join(u'\n').contains(u"x1"));
    }

    void addressMasking_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bot token") << "https://h/api/supplier-bot-config/b1?botToken=123%3Aab%26c"
                                   << "https://h/api/supplier-bot-config/b1?botToken=%3Cmasked%3E";
        QTest::newRow("password among others") << "https://h/api/x?name=ali&newPassword=p1&page=2"
                                               << "https://h/api/x?name=ali&newPassword=%3Cmasked%3E&page=2";
        QTest::newRow("nothing secret") << "https://h/api/x?name=ali&page=2" << "https://h/api/x?name=ali&page=2";
        QTest::newRow("no query") << "https://h/api/x" << "https://h/api/x";
    }

    void addressMasking() {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(maskedAddress(QUrl(url, QUrl::StrictMode)), shown);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestErrorModel)
#include "test_error_model.moc"
