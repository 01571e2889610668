// The server's certificate decides before anything is sent: one the machine cannot trust, one
// that expired or one for another address ends the request, told in words, with nothing sent;
// a shop's own authority, once named, is trusted besides the system's, and checks stay on.

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/network/http/trusted_certificates.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/tls/test_certificates.h"

#include <QTest>

#include <memory>

using namespace kavsar;
using namespace kavsar::testing;

Q_DECLARE_METATYPE(kavsar::testing::CertificateFiles)

namespace {

// A server on 127.0.0.1 presenting `presented`, and a client of it.
struct TlsServer {
    explicit TlsServer(const CertificateFiles& presented) {
        detail::initClientStores();
        listening = server.listenTls(presented.certificate, presented.key);
        server.on("GET", QStringLiteral("/api/items"), FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        storage = std::make_unique<UserStorage>(PersistentStorage(ApiClient::preferences()));
        ApiClientSettings settings;
        settings.http.baseUrl = server.apiBase();
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, std::chrono::seconds(2));
        client = std::make_unique<ApiClient>(*storage, settings);
    }

    // "accepted", or the failure as a user reads it, in `tr`'s language when one is given.
    QString read(const Tr* tr = nullptr) {
        try {
            runTask(callServer(*client, apiRequest("GET", QStringLiteral("items")), Accepts::envelope()));
            return QStringLiteral("accepted");
        } catch (...) {
            return tr ? shownReason(std::current_exception(), *tr) : shownReason(std::current_exception());
        }
    }

    FakeHttpServer server;
    bool listening = false;
    std::unique_ptr<UserStorage> storage;
    std::unique_ptr<ApiClient> client;
};

}  // namespace

class TestServerCertificates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_certificates.make(), qPrintable(m_certificates.failure())); }

    // Runs first: the shop's authority is not yet named.
    void aShopsOwnAuthorityIsTrustedOnlyOnceNamed() {
        TlsServer shop(m_certificates.valid());
        QVERIFY(shop.listening);
        QCOMPARE(shop.read(), QStringLiteral("serverning sertifikatiga ishonib bo‘lmaydi, hech narsa yuborilmadi"));
        QCOMPARE(shop.server.requestCount(), 0);
        // Named at start, before the program's first connection.
        QCOMPARE(trustCertificatesFrom(m_certificates.authority()), 1);
        TlsServer trusted(m_certificates.valid());
        QCOMPARE(trusted.read(), QStringLiteral("accepted"));
        QCOMPARE(trusted.server.requestCount(), 1);
    }

    void aFileWithoutCertificatesAddsNone() {
        QCOMPARE(trustCertificatesFrom(m_certificates.valid().key), 0);
        QCOMPARE(trustCertificatesFrom(QStringLiteral("/nonexistent/ca.pem")), 0);
    }

    // With the shop's authority trusted, a certificate it cannot vouch for is still refused.
    void aRefusedCertificateIsToldAndNothingIsSent_data() {
        QTest::addColumn<CertificateFiles>("presented");
        QTest::addColumn<QString>("uz");
        QTest::addColumn<QString>("en");
        QTest::newRow("expired") << m_certificates.expired()
                                 << "serverning sertifikati muddati o‘tgan, hech narsa yuborilmadi"
                                 << "the server's certificate has expired; nothing was sent";
        QTest::newRow("for another address")
            << m_certificates.otherName()
            << "serverning sertifikati boshqa manzil uchun berilgan, hech narsa yuborilmadi"
            << "the server's certificate is for another address; nothing was sent";
        QTest::newRow("signed by nobody trusted")
            << m_certificates.untrusted() << "serverning sertifikatiga ishonib bo‘lmaydi, hech narsa yuborilmadi"
            << "the server's certificate is not trusted; nothing was sent";
    }

    void aRefusedCertificateIsToldAndNothingIsSent() {
        QFETCH(CertificateFiles, presented);
        QFETCH(QString, uz);
        QFETCH(QString, en);
        trustCertificatesFrom(m_certificates.authority());
        TlsServer shop(presented);
        QVERIFY(shop.listening);
        QCOMPARE(shop.read(), uz);
        Tr tr(*ApiClient::preferences(), QStringLiteral("en_US"));
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(shop.read(&tr), en);
        QCOMPARE(shop.server.requestCount(), 0);
    }

private:
    TestCertificates m_certificates;
};

KAVSAR_TEST_GUILESS_MAIN(TestServerCertificates)
#include "test_server_certificates.moc"
