#include "core/repositories/delivery_repository.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/salary_requests.h"
#include "summary.h"
#include "support/main/test_main.h"

#include <QFile>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

class TestDeliveryImageSalary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_files.isValid());
    }

    void init() {
        QVERIFY(m_fixture.startServer());
        useClients(true);
    }

    void cleanup() {
        runTask(m_client->unauthenticate());
        m_delivery.reset();
        m_images.reset();
        m_client.reset();
        m_fixture.stopServer();
    }

    void operations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("outcome");

        const QByteArray customers = R"([{"customerId":1,"totalRecommendedQuantity":2.5}])";
        const QByteArray customersRequest = "GET /api/delivery/customers?branchId=b-1&page=0&size=10";
        QTest::newRow("customers as a list") << "customers" << 200 << customers << customersRequest << "list:1";
        QTest::newRow("customers under content")
            << "customers" << 200 << QByteArray(R"({"content":)") + customers + "}" << customersRequest << "list:1";
        QTest::newRow("customers, object without content")
            << "customers" << 200 << QByteArray(R"({"object":[]})") << customersRequest << "list:0";
        QTest::newRow("customers, content not a list")
            << "customers" << 200 << QByteArray(R"({"content":{}})") << customersRequest << "list:0";
        // A refusal is a failed read, not a list of no one.
        QTest::newRow("customers 404") << "customers" << 404 << QByteArray() << customersRequest
                                       << "NetworkExceptions(, 404)";
        QTest::newRow("customers 403 in the server's words")
            << "customers" << 403 << QByteArray(R"({"success":false,"message":"Access Denied"})") << customersRequest
            << "NetworkExceptions(Access Denied, 403)";
        QTest::newRow("customers, a proxy's page with 200")
            << "customers" << 200 << QByteArray("html:<html><body>502 Bad Gateway</body></html>") << customersRequest
            << "NetworkExceptions(, none)";
        QTest::newRow("customers, element not an object")
            << "customers" << 200 << QByteArray("[7]") << customersRequest
            << QString::fromUtf8("UnknownExceptions(Exception: JSON element tipi noto‘g‘ri: number)");
        QTest::newRow("customers, element without its quantity")
            << "customers" << 200 << QByteArray("[{}]") << customersRequest << "UnknownExceptions(";
        QTest::newRow("customers 500") << "customers" << 500 << QByteArray(R"({"message":"x"})") << customersRequest
                                       << "NetworkExceptions(, 500)";

        const QByteArray suggestions = "GET /api/delivery/suggestions/c-1?branchId=b-1";
        QTest::newRow("suggestions") << "suggestions" << 200 << QByteArray(R"([{"productId":"p"},{}])") << suggestions
                                     << "list:2";
        QTest::newRow("suggestions, none") << "suggestions" << 200 << QByteArray("[]") << suggestions << "list:0";
        // The layer's failures: the status, never the body.
        QTest::newRow("suggestions 404") << "suggestions" << 404 << QByteArray(R"({"m":1})") << suggestions
                                         << "NetworkExceptions(, 404)";
        QTest::newRow("suggestions, element not an object")
            << "suggestions" << 200 << QByteArray(R"(["x"])") << suggestions << "NetworkExceptions(, none)";
        QTest::newRow("suggestions 500 with an object")
            << "suggestions" << 500 << QByteArray(R"({"message":"x"})") << suggestions << "NetworkExceptions(, 500)";
        QTest::newRow("suggestions 500 with text")
            << "suggestions" << 500 << QByteArray("text:down") << suggestions << "NetworkExceptions(, 500)";

        const QByteArray salaries = "GET /api/salary/business-salaries?businessId=biz-9&page=0&size=20";
        QTest::newRow("salaries") << "salaries" << 200 << QByteArray(R"({"success":true,"object":[{"id":1},{"id":2}]})")
                                  << salaries << "list:2";
        QTest::newRow("salaries, object null") << "salaries" << 200 << QByteArray(R"({"success":true,"object":null})")
                                               << salaries << "NetworkExceptions(, none)";
        QTest::newRow("salaries refused")
            << "salaries" << 400 << QByteArray(R"({"message":"no"})") << salaries << "NetworkExceptions(no, 400)";
        QTest::newRow("salaries, success false")
            << "salaries" << 200 << QByteArray(R"({"success":false})") << salaries << "NetworkExceptions(, 200)";
        QTest::newRow("salaries 500") << "salaries" << 500 << QByteArray() << salaries << "NetworkExceptions(, 500)";
        QTest::newRow("delete salary") << "deleteSalary" << 200 << QByteArray(R"({"success":true})")
                                       << QByteArray("DELETE /api/salary/s-1") << "true";
        QTest::newRow("delete salary, success false") << "deleteSalary" << 200 << QByteArray(R"({"success":false})")
                                                      << QByteArray("DELETE /api/salary/s-1") << "false";
        QTest::newRow("delete salary 404")
            << "deleteSalary" << 404 << QByteArray() << QByteArray("DELETE /api/salary/s-1") << "false";
        QTest::newRow("delete salary 500") << "deleteSalary" << 500 << QByteArray()
                                           << QByteArray("DELETE /api/salary/s-1") << "NetworkExceptions(, 500)";
        QTest::newRow("salary active") << "setSalaryActive" << 200 << QByteArray(R"({"success":true})")
                                       << QByteArray("PUT /api/salary/s-1/active?active=true") << "true";

        QTest::newRow("photo") << "addPhoto" << 200 << QByteArray(R"({"object":{"id":"a-1"}})")
                               << QByteArray("POST /api/attachment/upload") << "record";
        // A refusal is the server's, not a lost connection.
        QTest::newRow("photo refused") << "addPhoto" << 413 << QByteArray() << QByteArray("POST /api/attachment/upload")
                                       << "NetworkExceptions(, 413)";
    }

    void operations() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, request);
        QFETCH(QString, outcome);
        m_fixture.answerAll(status, answer);

        const QString actual = run(operation);
        QVERIFY2(actual.startsWith(outcome), qPrintable(actual));
        QCOMPARE(m_fixture.server().requestCount(), 1);
        QCOMPARE(requestLine(m_fixture.server().lastRequest()), request);
    }

    void photoFormCarriesOnlyTheFileName() {
        AccessToken token;
        token.accessToken = QStringLiteral("tok-1");
        token.tokenType = QStringLiteral("bearer");
        runTask(m_client->tokenStep().setToken(token));
        m_fixture.answerAll(200, R"({"object":{"id":"a-1","fileOriginalName":"rasm.jpg"}})");

        QCOMPARE(runTask(m_images->addPhoto(photo(QStringLiteral("rasm.jpg")))).id, QStringLiteral("a-1"));
        const RecordedRequest request = m_fixture.server().lastRequest();
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(request.body.contains(R"(name="file"; filename="rasm.jpg")"));
        QVERIFY(!request.body.contains(m_files.path().toUtf8()));
        QVERIFY(request.body.contains("JPEGDATA"));
    }

    // A line break in a file name would start a header of its own inside the form.
    void photoFileNameCannotAddHeaders() {
        m_fixture.answerAll(200, R"({"object":{"id":"a-2"}})");
        runTask(m_images->addPhoto(photo(QStringLiteral("a\r\nX-Injected: 1\r\n.jpg"))));
        const QByteArray body = m_fixture.server().lastRequest().body;
        QVERIFY(body.contains(R"(filename="aX-Injected: 1.jpg")"));
        QVERIFY(!body.contains("\r\nX-Injected"));
    }

    void photoUnreadable() {
        m_fixture.answerAll(200, R"({"object":{}})");
        const QString outcome = outcomeOf(m_images->addPhoto(m_files.filePath(QStringLiteral("missing.jpg"))));
        QVERIFY2(outcome.startsWith(QStringLiteral("UnknownExceptions(FileSystemException: Cannot open file")),
                 qPrintable(outcome));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void missingCustomerSendsNothing() {
        m_fixture.answerAll(200, "[]");
        QCOMPARE(outcomeOf(m_delivery->fetchCustomerProductSuggestions(QString(), QStringLiteral("b-1"))),
                 QStringLiteral("InvalidPathSegment"));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void offline_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("sent");
        QTest::newRow("customers") << "customers"
                                   << "NoInternetConnection" << 0;
        QTest::newRow("suggestions") << "suggestions"
                                     << "NoInternetConnection" << 0;
        QTest::newRow("photo") << "addPhoto"
                               << "NoInternetConnection" << 0;
        QTest::newRow("salaries are not probed") << "deleteSalary"
                                                 << "true" << 1;
    }

    void offline() {
        QFETCH(QString, operation);
        QFETCH(QString, outcome);
        QFETCH(int, sent);
        useClients(false);
        m_fixture.answerAll(200, R"({"success":true,"object":[]})");
        QCOMPARE(run(operation), outcome);
        QCOMPARE(m_fixture.server().requestCount(), sent);
    }

private:
    void useClients(bool online) {
        m_delivery.reset();
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(online));
        m_delivery = std::make_unique<DeliveryRepository>(*m_client);
        m_images = std::make_unique<ImageRepository>(m_fixture.storage(), m_fixture.settings(online));
    }

    QString photo(const QString& name) {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("JPEGDATA") != 8)
            qFatal("cannot write the photo");
        return path;
    }

    QString run(const QString& operation) {
        if (operation == u"customers")
            return outcomeOf(m_delivery->fetchCustomerList(QStringLiteral("b-1")));
        if (operation == u"suggestions")
            return outcomeOf(m_delivery->fetchCustomerProductSuggestions(QStringLiteral("c-1"), QStringLiteral("b-1")));
        if (operation == u"salaries")
            return outcomeOf(fetchSalariesByBusiness(*m_client, QStringLiteral("biz-9")));
        if (operation == u"deleteSalary")
            return outcomeOf(deleteSalary(*m_client, QStringLiteral("s-1")));
        if (operation == u"setSalaryActive")
            return outcomeOf(setSalaryActive(*m_client, QStringLiteral("s-1"), true));
        if (operation == u"addPhoto")
            return outcomeOf(m_images->addPhoto(photo(QStringLiteral("p.jpg"))));
        return QStringLiteral("no such operation");
    }

    RepositoryFixture m_fixture;
    QTemporaryDir m_files;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<DeliveryRepository> m_delivery;
    std::unique_ptr<ImageRepository> m_images;
};

KAVSAR_TEST_GUILESS_MAIN(TestDeliveryImageSalary)
#include "test_delivery_image_salary.moc"
