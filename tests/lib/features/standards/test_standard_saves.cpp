#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "features/standards/standards/hr_standards_page.h"

#include <QTest>

#include <memory>

using namespace kavsar;
using namespace kavsar::standards;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const char* const kNoStandards = "{\"success\":true,\"object\":[]}";
const char* const kStored = "{\"success\":true,\"object\":{\"id\":4,\"businessId\":\"biz-1\",\"name\":\"Kassa\"}}";
const char* const kRefused = "{\"success\":false,\"message\":\"Nom band\"}";

}  // namespace

// What the form's save step answers: nothing once the server took the standard, else the text
// the form shows; an edit goes to the listed standard's own address whatever the form held.
class TestStandardSaves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-std"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-boss"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/hr/standards"),
                             FakeResponse::json(200, QByteArray(kNoStandards)));
    }

    void aSaveAnswersItsFailureOrNothing_data() {
        QTest::addColumn<bool>("edits");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<std::optional<QString>>("told");
        QTest::newRow("created") << false << 200 << QByteArray(kStored) << std::optional<QString>();
        QTest::newRow("creation refused") << false << 400 << QByteArray(kRefused)
                                          << std::optional<QString>(QStringLiteral("Xatolik: Exception: Nom band"));
        QTest::newRow("edited") << true << 200 << QByteArray(kStored) << std::optional<QString>();
        QTest::newRow("edit refused") << true << 400 << QByteArray(kRefused)
                                      << std::optional<QString>(QStringLiteral("Xatolik: Exception: Nom band"));
    }
    void aSaveAnswersItsFailureOrNothing() {
        QFETCH(bool, edits);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(std::optional<QString>, told);
        const QByteArray method = edits ? "PUT" : "POST";
        const QString path = edits ? QStringLiteral("/api/hr/standards/4") : QStringLiteral("/api/hr/standards");
        m_fixture->server.on(method, path, FakeResponse::json(status, answer));
        HrStandardsPage page({*m_fixture->client, *m_fixture->tr}, QStringLiteral("biz-1"));
        QTRY_VERIFY(!page.isLoading());

        Standard listed;
        listed.id = 4;
        listed.businessId = QStringLiteral("biz-1");
        Standard entered;
        entered.id = 99;
        entered.businessId = QStringLiteral("biz-1");
        entered.name = QStringLiteral("Kassa");
        const std::optional<QString> answered =
            edits ? runTask(page.sendStandardChange(listed, entered)) : runTask(page.sendNewStandard(entered));

        QCOMPARE(answered, told);
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, path);
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestStandardSaves)
#include "test_standard_saves.moc"
