// The client behind a shop's TLS proxy (a real nginx with a certificate from the shop's own
// authority, speaking HTTP/2): reads go through when nginx ends its connections after a few
// requests, as it does after keepalive_requests, failing the streams it did not take.

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/network/http/trusted_certificates.h"
#include "core/repositories/failure_text.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/proxy/nginx_proxy.h"
#include "support/tls/test_certificates.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace kavsar;
using namespace kavsar::testing;

class TestTlsProxy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_certificates.make(), qPrintable(m_certificates.failure()));
        // As KAVSAR_CA_CERTIFICATES names it, before the first connection.
        QCOMPARE(trustCertificatesFrom(m_certificates.authority()), 1);
        detail::initClientStores();
    }

    // Many reads at once over an HTTP/2 connection nginx ends after its third request, failing
    // the streams it did not take: every read is answered all the same.
    void readsOutliveTheConnectionsNginxEnds() {
        FakeHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", Match::Prefix, QStringLiteral("/api/items/"), [](const RecordedRequest& request) {
            return FakeResponse::json(200, QByteArray(R"({"object":{"id":")") +
                                               request.path.section(u'/', -1).toUtf8() + QByteArray(R"("}})"));
        });
        NginxSettings settings;
        settings.keepaliveRequests = 3;
        settings.certificateFile = m_certificates.valid().certificate;
        settings.keyFile = m_certificates.valid().key;
        NginxProxy proxy(server.port(), settings);
        QVERIFY2(proxy.start(), qPrintable(proxy.failure()));

        UserStorage storage(PersistentStorage(ApiClient::preferences()));
        ApiClientSettings client;
        client.http.baseUrl = proxy.apiBase();
        // A read that hangs fails within the wait below instead of the product's 60 s.
        client.http.connectTimeout = std::chrono::seconds(5);
        client.http.receiveTimeout = std::chrono::seconds(5);
        client.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), proxy.port()}}, std::chrono::seconds(2));
        ApiClient api(storage, client);

        constexpr int kReads = 40;
        int answered = 0;
        QStringList failures;
        std::vector<QCoro::Task<void>> reads;
        for (int i = 0; i < kReads; ++i) {
            reads.push_back([](ApiClient& api, int i, int& answered, QStringList& failures) -> QCoro::Task<void> {
                try {
                    auto calling =
                        callServer(api, apiRequest("GET", QStringLiteral("items/%1").arg(i)), Accepts::envelope());
                    const ServerAnswer answer = co_await calling;
                    if (answer.object().at("id").as_string() == std::to_string(i))
                        ++answered;
                } catch (...) {
                    failures << shownReason(std::current_exception());
                }
            }(api, i, answered, failures));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(answered + failures.size() == kReads,
                                  qPrintable(QStringLiteral("%1 answered, %2 failed: %3")
                                                 .arg(answered)
                                                 .arg(failures.size())
                                                 .arg(failures.join(u'|'))),
                                  20000);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'|')));
        QCOMPARE(answered, kReads);
        QVERIFY(proxy.waitForLoggedRequests(kReads));
        const QList<ProxiedRequest> logged = proxy.accessLog();
        // The reads went over HTTP/2 and nginx ended its connection under them; those it did
        // not take went again, over connections of their own.
        const qsizetype overHttp2 = std::count_if(logged.begin(), logged.end(), [](const ProxiedRequest& request) {
            return request.protocol == QByteArray("HTTP/2.0");
        });
        QVERIFY2(overHttp2 >= 3 && overHttp2 < kReads, qPrintable(QString::number(overHttp2)));
    }

private:
    TestCertificates m_certificates;
};

KAVSAR_TEST_GUILESS_MAIN(TestTlsProxy)
#include "test_tls_proxy.moc"
