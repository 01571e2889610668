#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/repositories/failure_words.h"
#include "features/org_structure/services/org_http.h"
#include "features/org_structure/services/org_structure_service.h"
#include "features/org_structure/services/role_structure_service.h"
#include "toolkit/json/json.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::org_structure;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

FakeResponse orgAnswer(int status, const char* json) {
    return FakeResponse::json(status, QByteArray(json));
}

// The words the pages are shown in.
const Tr& uzbek() {
    static QTemporaryDir folder;
    static QSettings preferences(folder.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    static const Tr tr(preferences, QStringLiteral("uz_UZ"));
    return tr;
}

// The text a page shows for what the task threw, or empty when it did not throw.
template <typename Task>
QString failureOf(Task task) {
    try {
        runTask(std::move(task));
    } catch (...) {
        return shownReason(std::current_exception(), uzbek());
    }
    return {};
}

const char* const kCreateBody =
    "{\"name\":\"Kassir\",\"permissions\":[],\"description\":null,\"businessId\":\"biz-1\",\"isOffice\":false,"
    "\"parentRole\":null}";
const char* const kStructure =
    "{\"success\":true,\"object\":{\"id\":\"r-2\",\"businessId\":\"biz-1\",\"name\":\"Kassir\",\"parentRoleId\":\"r-"
    "1\","
    "\"rolePurpose\":[\"Sotish\"],\"keyResponsibilities\":[],\"roleColor\":\"#1e88e5\",\"roleIcon\":\"store\"}}";

}  // namespace

// The two role clients against the fake server: their paths, bodies, token and what counts
// as success.
class TestOrgServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ClientFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-org"));
    }

    void roleList_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("failure");
        QTest::newRow("null object") << orgAnswer(200, "{\"success\":true,\"object\":null}") << 0 << QString();
        QTest::newRow("no object") << orgAnswer(200, "{\"success\":true}") << 0 << QString();
        QTest::newRow("two roles")
            << orgAnswer(200, "{\"success\":true,\"object\":[{\"id\":1,\"name\":\"A\"},{\"id\":2,\"parentRole\":1}]}")
            << 2 << QString();
        QTest::newRow("200 without success") << orgAnswer(200, "{\"success\":false,\"object\":[]}") << 0
                                             << QStringLiteral("Lavozimlar ro‘yxatini olishda xatolik: 200");
        QTest::newRow("refused") << orgAnswer(403, "{\"success\":false,\"message\":\"no\"}") << 0
                                 << QStringLiteral("Lavozimlar ro‘yxatini olishda xatolik: 403");
        // What the reader said of the shape is for the log; the user is told the server failed.
        QTest::newRow("object of the wrong kind")
            << orgAnswer(200, "{\"success\":true,\"object\":{}}") << 0 << QStringLiteral("Server bilan aloqa yo‘q");
    }
    void roleList() {
        QFETCH(FakeResponse, answer);
        QFETCH(int, count);
        QFETCH(QString, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/role/get-by-business/biz-1"), answer);
        OrgStructureService service(*m_fixture->client);
        QList<OrgRoleNode> roles;
        try {
            roles = runTask(service.fetchRolesByBusiness(QStringLiteral("biz-1")));
            QVERIFY2(failure.isEmpty(), "it should have failed");
        } catch (...) {
            const QString shown = shownReason(std::current_exception(), uzbek());
            QVERIFY2(shown.contains(failure) && !failure.isEmpty(), qPrintable(shown));
        }
        QCOMPARE(roles.size(), count);
        const testing::RecordedRequest request = m_fixture->server.requests().first();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-org"));
    }

    void createSendsTheRoleWithoutPermissions() {
        m_fixture->server.on("POST", QStringLiteral("/api/role"), orgAnswer(200, "{\"success\":true}"));
        OrgStructureService service(*m_fixture->client);
        runTask(service.createRole(QStringLiteral("biz-1"), QStringLiteral("Kassir"), std::nullopt));
        QCOMPARE(m_fixture->server.requests().first().body, QByteArray(kCreateBody));
        runTask(service.createRole(QStringLiteral("biz-1"), QStringLiteral("Kassir"), QStringLiteral("r-1")));
        const boost::json::value body = m_fixture->server.requests().last().json();
        QCOMPARE(body.at("parentRole").as_string(), "r-1");
    }

    void refusals_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("delete refused with its message")
            << "delete" << orgAnswer(400, "{\"success\":false,\"message\":\"Lavozimda hodimlar bor\"}")
            << QStringLiteral("Lavozimda hodimlar bor");
        QTest::newRow("delete 404 without message")
            << "delete" << orgAnswer(404, "{\"success\":false}") << QStringLiteral("Role o‘chirilmadi");
        QTest::newRow("delete 200 not a success")
            << "delete" << orgAnswer(200, "{\"success\":\"true\"}") << QStringLiteral("Role o‘chirilmadi");
        QTest::newRow("create without message")
            << "create" << orgAnswer(409, "{}") << QStringLiteral("Role qo‘shilmadi");
        QTest::newRow("structure read without message")
            << "read" << orgAnswer(404, "{\"success\":false}") << QStringLiteral("Role structure topilmadi");
        QTest::newRow("structure write without message")
            << "write" << orgAnswer(400, "{\"success\":false}") << QStringLiteral("Role structure yangilanmadi");
        QTest::newRow("server failure passes as the client's own")
            << "delete" << orgAnswer(500, "{\"message\":\"boom\"}") << QStringLiteral("boom");
    }
    void refusals() {
        QFETCH(QString, operation);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, failure);
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/role"), answer);
        OrgStructureService roles(*m_fixture->client);
        RoleStructureService structures(*m_fixture->client);
        QString shown;
        if (operation == QLatin1String("delete"))
            shown = failureOf(roles.deleteRole(QStringLiteral("r-2")));
        else if (operation == QLatin1String("create"))
            shown = failureOf(roles.createRole(QStringLiteral("biz-1"), QStringLiteral("X"), std::nullopt));
        else if (operation == QLatin1String("read"))
            shown = failureOf(structures.getRoleStructure(QStringLiteral("r-2")));
        else {
            RoleStructure structure;
            structure.id = QStringLiteral("r-2");
            shown = failureOf(structures.updateRoleStructure(structure));
        }
        QCOMPARE(shown, failure);
    }

    void missingTokenSendsNothing() {
        m_fixture->signOut();
        OrgStructureService roles(*m_fixture->client);
        RoleStructureService structures(*m_fixture->client);
        QCOMPARE(failureOf(roles.fetchRolesByBusiness(QStringLiteral("biz-1"))), QStringLiteral("Token topilmadi"));
        QCOMPARE(failureOf(roles.deleteRole(QStringLiteral("r-1"))), QStringLiteral("Token topilmadi"));
        QCOMPARE(failureOf(structures.getRoleStructure(QStringLiteral("r-1"))), QStringLiteral("Token topilmadi"));
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(0));
    }

    void structureRoundTrip() {
        m_fixture->server.on("GET", QStringLiteral("/api/role/r-2/structure"), orgAnswer(200, kStructure));
        m_fixture->server.on("PUT", QStringLiteral("/api/role/r-2/structure"), orgAnswer(200, "{\"success\":true}"));
        RoleStructureService service(*m_fixture->client);
        RoleStructure structure = runTask(service.getRoleStructure(QStringLiteral("r-2")));
        QCOMPARE(structure.parentRoleId, std::optional<QString>(QStringLiteral("r-1")));
        structure.parentRoleId.reset();
        runTask(service.updateRoleStructure(structure));
        const testing::RecordedRequest put = m_fixture->server.requests().last();
        QCOMPARE(put.header("Authorization"), QByteArray("Bearer tok-org"));
        QCOMPARE(put.body, structure.toString().toUtf8());
        QVERIFY(put.json().at("parentRoleId").is_null());
    }

    // An id from the server goes into the path as one segment, never as another endpoint.
    void idsStayInTheirSegment() {
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/"),
                                orgAnswer(200, "{\"success\":true}"));
        OrgStructureService roles(*m_fixture->client);
        runTask(roles.deleteRole(QStringLiteral("a/../../user")));
        QCOMPARE(m_fixture->server.requests().first().rawPath, QByteArray("/api/role/a%2F..%2F..%2Fuser"));
        QVERIFY(!failureOf(roles.deleteRole(QStringLiteral(".."))).isEmpty());
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestOrgServices)
#include "test_org_services.moc"
