#include "core/api_client/error_model_send.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using kavsar::testing::FakeResponse;
using kavsar::testing::Match;
using kavsar::testing::runTask;

class TestErrorModelSend : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<kavsar::testing::ClientFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void answersPassAndTheChannelsFailuresAreTheModels_data() {
        QTest::addColumn<FakeResponse>("answer");
        // "status N" for an answer handed back as it came, else the failure it was raised as.
        QTest::addColumn<QString>("outcome");
        QTest::newRow("accepted") << FakeResponse::json(200, QByteArray(R"({"object":1})")) << "status 200";
        // Judging a refusal is the caller's: it comes back as it is.
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray(R"({"message":"no"})")) << "status 403";
        // The channel itself fails on a server's fault.
        QTest::newRow("server fault") << FakeResponse::text(500, "<html>500</html>", "text/html") << "network failure";
        QTest::newRow("connection closed unanswered") << FakeResponse::drop() << "network failure";
    }
    void answersPassAndTheChannelsFailuresAreTheModels() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, outcome);
        m_fixture->server.route("GET", Match::Exact, QStringLiteral("/api/thing"), answer);
        QString seen;
        try {
            const HttpResponse response =
                runTask(sendInErrorModel(*m_fixture->client, apiRequest("GET", QStringLiteral("thing"))));
            seen = QStringLiteral("status %1").arg(response.status);
        } catch (const NetworkExceptions&) {
            seen = QStringLiteral("network failure");
        }
        QCOMPARE(seen, outcome);
    }

private:
    std::unique_ptr<kavsar::testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_GUILESS_MAIN(TestErrorModelSend)
#include "test_error_model_send.moc"
