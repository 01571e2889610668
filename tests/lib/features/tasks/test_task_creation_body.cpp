#include "support/demo/demo_multipart.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/server_call.h"
#include "features/tasks/create/task_body.h"
#include "features/tasks/create/task_service.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;

Q_DECLARE_METATYPE(kavsar::tasks::TaskDraft)
Q_DECLARE_METATYPE(QList<kavsar::tasks::TaskPriceItem>)

namespace {

ProductForTradeModel planProduct(const QString& productId, const QString& priceId, const QString& type) {
    ProductForTradeModel product;
    product.productId = productId;
    product.productTypePriceId = priceId;
    product.type = type;
    product.name = QStringLiteral("Non");
    return product;
}

TaskDraft baseDraft() {
    TaskDraft draft;
    draft.name = QStringLiteral("  Kassa  ");
    draft.branchId = QStringLiteral("b1");
    draft.taskTypeId = QStringLiteral("t1");
    draft.startDate = QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7, 12));
    draft.description = QString();
    draft.priceBlocks = {TaskPriceItem{{QStringLiteral("u1"), QStringLiteral("u2")}, 100, true}};
    draft.taskPrice = 200;
    return draft;
}

const char* const kBodyHead =
    "{\"name\":\"Kassa\",\"branchId\":\"b1\",\"taskTypeId\":\"t1\",\"startDate\":\"2026-03-04T09:05:07.012\",";
const char* const kBodyBlocks =
    "\"taskPriceDtos\":[{\"userList\":[{\"id\":\"u1\"},{\"id\":\"u2\"}],\"price\":100.0,\"each\":true}]";

}  // namespace

class TestTaskCreationBody : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodyCarriesTheFormInTheServersOrder_data();
    void bodyCarriesTheFormInTheServersOrder();
    void totalBonusCountsUsersOnlyForEach_data();
    void totalBonusCountsUsersOnlyForEach();
    void uploadNameIsTheLastComponent_data();
    void uploadNameIsTheLastComponent();

    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
    }
    void cleanup() { m_fixture.reset(); }

    void uploadSendsOnePartAndReadsTheId_data();
    void uploadSendsOnePartAndReadsTheId();
    void listReadsRefuseWithTheirOwnText_data();
    void listReadsRefuseWithTheirOwnText();
    void submitIsJudgedByTheLayer_data();
    void submitIsJudgedByTheLayer();

private:
    std::unique_ptr<ClientFixture> m_fixture;
};

void TestTaskCreationBody::bodyCarriesTheFormInTheServersOrder_data() {
    QTest::addColumn<TaskDraft>("draft");
    QTest::addColumn<QString>("expected");
    const QString head = QString::fromUtf8(kBodyHead);
    const QString blocks = QString::fromUtf8(kBodyBlocks);

    QTest::newRow("goal section never touched: no plans, no goal")
        << baseDraft()
        << head +
               "\"deadLine\":null,\"importance\":\"MEDIUM\",\"productions\":false,\"goalAmount\":0.0,"
               "\"taskPrice\":200.0,\"description\":\"\"," +
               blocks + ",\"fileDataList\":[]}";

    TaskDraft cleared = baseDraft();
    cleared.goal = TaskGoalMap{};
    QTest::newRow("cleared goal: all five null and an empty plan list")
        << cleared
        << head +
               "\"deadLine\":null,\"importance\":\"MEDIUM\",\"productions\":false,\"goalAmount\":0.0,"
               "\"taskPrice\":200.0,\"description\":\"\"," +
               blocks +
               ",\"fileDataList\":[],\"productPlans\":[],\"taskGoal\":{\"salesCount\":null,\"salesAmount\":null,"
               "\"customerCount\":null,\"deliveryCount\":null,\"visitCount\":null}}";

    TaskDraft planned = baseDraft();
    planned.deadLine = QDateTime(QDate(2026, 3, 9), QTime(0, 0));
    planned.importance = QStringLiteral("HIGH");
    planned.description = QStringLiteral(" izoh ");
    planned.fileDataList = {QStringLiteral("f1"), QStringLiteral("f2")};
    planned.priceBlocks = {TaskPriceItem{{}, 10, false},
                           TaskPriceItem{{QStringLiteral("A"), QStringLiteral("B")}, 100, true},
                           TaskPriceItem{{QStringLiteral("C"), QStringLiteral("D")}, 40, false}};
    planned.taskPrice = 250;
    TaskGoalMap goal;
    goal.salesCount = 5;
    goal.salesAmount = 1500.5;
    goal.visitCount = 3;
    goal.isAgent = true;
    goal.productPlans = {ProductPlan{planProduct(QStringLiteral("p1"), QStringLiteral("v9"), QStringLiteral("SINGLE")),
                                     4, QStringLiteral("SINGLE")},
                         ProductPlan{planProduct(QStringLiteral("p2"), QString(), QStringLiteral("MULTIPLE")), 1,
                                     QStringLiteral("MULTIPLE")}};
    planned.goal = goal;
    QTest::newRow("plans go to the first user of the blocks, the variant before the product")
        << planned
        << head +
               "\"deadLine\":\"2026-03-09T00:00:00.000\",\"importance\":\"HIGH\",\"productions\":false,"
               "\"goalAmount\":0.0,\"taskPrice\":250.0,\"description\":\"izoh\",\"taskPriceDtos\":["
               "{\"userList\":[],\"price\":10.0,\"each\":false},"
               "{\"userList\":[{\"id\":\"A\"},{\"id\":\"B\"}],\"price\":100.0,\"each\":true},"
               "{\"userList\":[{\"id\":\"C\"},{\"id\":\"D\"}],\"price\":40.0,\"each\":false}],"
               "\"fileDataList\":[\"f1\",\"f2\"],\"productPlans\":["
               "{\"plan\":4,\"type\":\"SINGLE\",\"product\":{\"value\":\"v9\",\"type\":\"SINGLE\"},\"branch\":\"b1\","
               "\"startDate\":\"2026-03-04T09:05:07.012\",\"endDate\":\"2026-03-09T00:00:00.000\",\"user\":\"A\"},"
               "{\"plan\":1,\"type\":\"MULTIPLE\",\"product\":{\"value\":\"p2\",\"type\":\"MULTIPLE\"},\"branch\":"
               "\"b1\","
               "\"startDate\":\"2026-03-04T09:05:07.012\",\"endDate\":\"2026-03-09T00:00:00.000\",\"user\":\"A\"}],"
               "\"taskGoal\":{\"salesCount\":5,\"salesAmount\":1500.5,\"customerCount\":null,\"deliveryCount\":null,"
               "\"visitCount\":3}}";

    TaskDraft chat = baseDraft();
    chat.description.reset();
    chat.priceBlocks = {TaskPriceItem{{QStringLiteral("u7")}, 150000, false}};
    chat.taskPrice = 150000;
    QTest::newRow("the chat's body: no description is null")
        << chat
        << head +
               "\"deadLine\":null,\"importance\":\"MEDIUM\",\"productions\":false,\"goalAmount\":0.0,"
               "\"taskPrice\":150000.0,\"description\":null,\"taskPriceDtos\":[{\"userList\":[{\"id\":\"u7\"}],"
               "\"price\":150000.0,\"each\":false}],\"fileDataList\":[]}";
}

void TestTaskCreationBody::bodyCarriesTheFormInTheServersOrder() {
    QFETCH(TaskDraft, draft);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(toolkit::json::toText(taskBody(draft))), expected);
}

void TestTaskCreationBody::totalBonusCountsUsersOnlyForEach_data() {
    QTest::addColumn<QList<TaskPriceItem>>("blocks");
    QTest::addColumn<double>("total");
    QTest::newRow("no blocks") << QList<TaskPriceItem>{} << 0.0;
    QTest::newRow("each for two users") << QList<TaskPriceItem>{{{"a", "b"}, 100, true}} << 200.0;
    QTest::newRow("each and whole block")
        << QList<TaskPriceItem>{{{"a", "b", "c"}, 100, true}, {{"d", "e"}, 40, false}} << 340.0;
    QTest::newRow("cents kept, not drifted") << QList<TaskPriceItem>{{{"a", "b", "c"}, 0.1, true}} << 0.3;
}

void TestTaskCreationBody::totalBonusCountsUsersOnlyForEach() {
    QFETCH(QList<TaskPriceItem>, blocks);
    QFETCH(double, total);
    QCOMPARE(calculateTotalTaskPrice(blocks), total);
}

void TestTaskCreationBody::uploadNameIsTheLastComponent_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("slashes") << QStringLiteral("/home/a/hisobot.pdf") << QStringLiteral("hisobot.pdf");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Users\\a\\rasm 1.png") << QStringLiteral("rasm 1.png");
    QTest::newRow("control characters dropped") << QStringLiteral("/tmp/a\r\nb.txt") << QStringLiteral("ab.txt");
}

void TestTaskCreationBody::uploadNameIsTheLastComponent() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(uploadName(path), name);
}

void TestTaskCreationBody::uploadSendsOnePartAndReadsTheId_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("id");
    QTest::newRow("stored") << 200 << QByteArray("{\"success\":true,\"object\":\"file-9\"}")
                            << QStringLiteral("file-9");
    QTest::newRow("id that is not text") << 200 << QByteArray("{\"success\":true,\"object\":9}") << QString();
    QTest::newRow("success false") << 200 << QByteArray("{\"success\":false,\"object\":\"x\"}") << QString();
    QTest::newRow("refused") << 413 << QByteArray("{\"success\":true,\"object\":\"x\"}") << QString();
    QTest::newRow("server error") << 500 << QByteArray("{}") << QString();
}

void TestTaskCreationBody::uploadSendsOnePartAndReadsTheId() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, id);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chek.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 bytes");
    file.close();
    m_fixture->server.on("POST", QStringLiteral("/api/files"), FakeResponse::json(status, answer));
    FileUploadService uploads(*m_fixture->client);
    const std::optional<QString> stored = runTask(uploads.uploadFileToServer(path));
    QCOMPARE(stored.value_or(QString()), id);
    const RecordedRequest sent = m_fixture->server.lastRequest();
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    const QList<demo::UploadedPart> parts = demo::uploadedParts(sent);
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts[0].name, QByteArray("file"));
    QCOMPARE(parts[0].fileName, QByteArray("chek.pdf"));
    QCOMPARE(parts[0].data, QByteArray("%PDF-1.4 bytes"));
}

void TestTaskCreationBody::listReadsRefuseWithTheirOwnText_data() {
    QTest::addColumn<bool>("users");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("users read") << true << 200 << QByteArray("{\"success\":true,\"object\":[{\"id\":\"u1\"}]}")
                                << QString();
    QTest::newRow("users null object is empty")
        << true << 200 << QByteArray("{\"success\":true,\"object\":null}") << QString();
    QTest::newRow("users without success")
        << true << 200 << QByteArray("{\"success\":false}") << QStringLiteral("Users yuklanmadi");
    QTest::newRow("types refused") << false << 404 << QByteArray("{\"success\":true,\"object\":[]}")
                                   << QStringLiteral("Task types yuklanmadi");
    QTest::newRow("types that are no list")
        << false << 200 << QByteArray("{\"success\":true,\"object\":{}}") << QStringLiteral("Task types yuklanmadi");
}

void TestTaskCreationBody::listReadsRefuseWithTheirOwnText() {
    QFETCH(bool, users);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    m_fixture->server.on(
        "GET",
        users ? QStringLiteral("/api/user/get-by-branchId/b1") : QStringLiteral("/api/task/type/get-by-branch/b1"),
        FakeResponse::json(status, answer));
    TaskService service(*m_fixture->client);
    QString failure;
    try {
        if (users)
            runTask(service.loadUsers(QStringLiteral("b1")));
        else
            runTask(service.loadTaskTypes(QStringLiteral("b1")));
    } catch (const TaskLoadFailure& error) {
        failure = error.message();
    }
    QCOMPARE(failure, expected);
}

// The outcome of POST "task": "done", "refused:<message>", "fault:<status>", "fault:none" or
// "no answer".
void TestTaskCreationBody::submitIsJudgedByTheLayer_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("accepted") << FakeResponse::json(200, QByteArray("{\"success\":true}")) << "done";
    QTest::newRow("created") << FakeResponse::json(201, QByteArray("{\"success\":true}")) << "done";
    QTest::newRow("refused with a message")
        << FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Band\"}")) << "refused:Band";
    QTest::newRow("success false on 200") << FakeResponse::json(200, QByteArray("{\"success\":false}")) << "refused:";
    // A refusal carrying what an accepted answer would: the status says no.
    QTest::newRow("403 carrying success") << FakeResponse::json(403, QByteArray("{\"success\":true}")) << "refused:";
    QTest::newRow("server error") << FakeResponse::json(502, QByteArray("{}")) << "fault:502";
    QTest::newRow("500 without a body") << FakeResponse::empty(500) << "fault:500";
    QTest::newRow("a proxy's page with 200")
        << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html") << "fault:none";
    QTest::newRow("a cut body") << FakeResponse::cutHalfWay(
                                       FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"id\":1}}")))
                                << "no answer";
}

void TestTaskCreationBody::submitIsJudgedByTheLayer() {
    QFETCH(FakeResponse, answer);
    QFETCH(QString, outcome);
    m_fixture->server.on("POST", QStringLiteral("/api/task"), answer);
    TaskService service(*m_fixture->client);
    QString reached;
    try {
        runTask(service.submitTask(boost::json::object{{"name", "x"}}));
        reached = QStringLiteral("done");
    } catch (const ServerRefusal& refusal) {
        reached = QStringLiteral("refused:") + refusal.serverMessage().value_or(QString());
    } catch (const ServerFault& fault) {
        reached = QStringLiteral("fault:") +
                  (fault.statusCode() ? QString::number(*fault.statusCode()) : QStringLiteral("none"));
    } catch (const NetworkExceptions&) {
        reached = QStringLiteral("no answer");
    }
    QCOMPARE(reached, outcome);
    const RecordedRequest sent = m_fixture->server.lastRequest();
    QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
    QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    QCOMPARE(sent.json(), boost::json::value(boost::json::object{{"name", "x"}}));
}

KAVSAR_TEST_MAIN(TestTaskCreationBody)
#include "test_task_creation_body.moc"
