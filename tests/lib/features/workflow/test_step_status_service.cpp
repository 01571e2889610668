// The workflow's requests against the fake server: what is asked, which answers are read,
// which failures raise and which give no workflow; and the save body built from the graph.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/repositories/failure_text.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/service/step_status_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::workflow;

namespace {

const QByteArray kFullWorkflow(R"({"success":true,"object":{"statuses":[{"id":1,"name":"Yangi","orderNumber":1,)"
                               R"("start":true}],"transitions":[{"fromStatusId":1,"toStatusId":2}]}})");
const QByteArray kOptions(R"({"object":{"roles":[{"id":4,"name":"Kassir"}],"users":[{"id":9,"roleId":4,)"
                          R"("name":"Ali","username":"ali"}],"actionTypes":["ADD_COMMENT",3]}})");

StepStatusModel savedStatus(const QString& id, const QString& name, QList<WorkflowActionType> actions = {}) {
    StepStatusModel s;
    s.id = id;
    s.name = name;
    s.actions = std::move(actions);
    s.x = 200;
    s.y = 100;
    return s;
}

StepTransitionModel savedTransition(const QString& from, const QString& to) {
    StepTransitionModel t;
    t.fromNodeId = from;
    t.toNodeId = to;
    return t;
}

}  // namespace

class TestStepStatusService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheWholeWorkflow() {
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/workflow/full-data/"),
                             FakeResponse::json(200, kFullWorkflow));
        StepStatusService service(*fixture.client);
        const std::optional<WorkflowData> data(runTask(service.fetchFullWorkflow(QStringLiteral("b/1"))));
        QCOMPARE(fixture.server.lastRequest().target, QByteArray("/api/v1/workflow/full-data/b%2F1"));
        QCOMPARE(fixture.server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(data);
        QCOMPARE(data->statuses.size(), qsizetype(1));
        QCOMPARE(data->statuses[0].name, QStringLiteral("Yangi"));
        QCOMPARE(data->transitions[0].toNodeId, QStringLiteral("2"));
    }

    void failedReadsRaiseWithTheirReason_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a success") << 200
                                       << QByteArray(R"({"success":false,"object":{"statuses":[],"transitions":[]}})")
                                       << QString();
        QTest::newRow("not a success, told why")
            << 200 << QByteArray(R"({"success":false,"message":"Filial topilmadi"})") << "Filial topilmadi";
        QTest::newRow("refused") << 403 << QByteArray(R"({"success":true,"object":{"statuses":[],"transitions":[]}})")
                                 << "403";
        QTest::newRow("refused, told why") << 404 << QByteArray(R"({"message":"Filial topilmadi"})")
                                           << "Filial topilmadi";
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":true})") << "500";
        QTest::newRow("no transitions list") << 200 << QByteArray(R"({"success":true,"object":{"statuses":[]}})")
                                             << QString();
        QTest::newRow("broken status") << 200
                                       << QByteArray(R"({"success":true,"object":{"statuses":[{"orderNumber":"x"}],)"
                                                     R"("transitions":[]}})")
                                       << QString();
    }
    void failedReadsRaiseWithTheirReason() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/workflow/full-data/"),
                             FakeResponse::json(status, body));
        StepStatusService service(*fixture.client);
        // Never an empty workflow: the designer would offer to save it over the stored one.
        std::exception_ptr raised;
        try {
            runTask(service.fetchFullWorkflow(QStringLiteral("b1")));
        } catch (...) {
            raised = std::current_exception();
        }
        QVERIFY(raised);
        QCOMPARE(failureReason(raised).value_or(QString()), reason);
    }

    void readsTheOptions() {
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("GET", Match::Exact, QStringLiteral("/api/v1/workflow/config-options"),
                             FakeResponse::json(200, kOptions));
        StepStatusService service(*fixture.client);
        const WorkflowConfigOptions options = runTask(service.fetchConfigOptions(QStringLiteral("biz"), QString()));
        QCOMPARE(fixture.server.lastRequest().target,
                 QByteArray("/api/v1/workflow/config-options?businessId=biz&branchId="));
        QCOMPARE(options.roles, (QList<WorkflowRoleOption>{{QStringLiteral("4"), QStringLiteral("Kassir")}}));
        QCOMPARE(options.users[0].username, QStringLiteral("ali"));
        QCOMPARE(options.actionTypes, (QStringList{QStringLiteral("ADD_COMMENT"), QStringLiteral("3")}));
    }

    void optionsFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("raises");
        // A refusal fails the load: its missing object is no empty list of options.
        QTest::newRow("refusal without object") << 404 << QByteArray(R"({"message":"no"})") << true;
        QTest::newRow("answer without object") << 200 << QByteArray(R"({"message":"ok"})") << false;
        QTest::newRow("body not an object") << 200 << QByteArray("[1]") << true;
        QTest::newRow("server error") << 503 << QByteArray("{}") << true;
    }
    void optionsFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, raises);
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/workflow/config-options"),
                             FakeResponse::json(status, body));
        StepStatusService service(*fixture.client);
        bool raised = false;
        try {
            const WorkflowConfigOptions options = runTask(service.fetchConfigOptions(QString(), QString()));
            QCOMPARE(options, WorkflowConfigOptions{});
        } catch (const std::exception&) {
            raised = true;
        }
        QCOMPARE(raised, raises);
    }

    void saveAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ok") << 200 << true;
        QTest::newRow("created") << 201 << true;
        QTest::newRow("refused") << 400 << false;
    }
    void saveAnswers() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("POST", Match::Exact, QStringLiteral("/api/v1/workflow/save-all"),
                             FakeResponse::json(status, QByteArray("{}")));
        StepStatusService service(*fixture.client);
        QCOMPARE(StepStatusService::accepted(runTask(service.saveAll(boost::json::object{{"businessId", "b"}}))),
                 accepted);
        QCOMPARE(fixture.server.lastRequest().body, QByteArray(R"({"businessId":"b"})"));
    }

    void saveOfAServerErrorRaises() {
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("POST", Match::Exact, QStringLiteral("/api/v1/workflow/save-all"),
                             FakeResponse::json(500, QByteArray("{}")));
        StepStatusService service(*fixture.client);
        QVERIFY_THROWS_EXCEPTION(std::exception, runTask(service.saveAll(boost::json::object{})));
    }

    void emptyCanvasBody() {
        WorkflowProvider provider;
        const QByteArray expected(R"({"businessId":"","branchId":"","statuses":[],"transitions":[]})");
        QCOMPARE(toolkit::json::toBytes(workflowSaveBody(QString(), QString(), provider.statuses(), provider.canvas())),
                 expected);
    }

    void bodyOfADrawnWorkflow() {
        WorkflowProvider provider;
        StepStatusModel a = savedStatus(QStringLiteral("1"), QStringLiteral("Yangi"));
        a.start = true;
        a.viewPermission = QStringLiteral("VIEW_ALL");
        a.hideIfActionsExists = {WorkflowActionType::UPDATE_STATUS};
        a.audiences = {
            WorkflowAudienceModel{QStringLiteral("4"), QStringLiteral("Kassir"), false, {QStringLiteral("9")}}};
        const StepStatusModel b =
            savedStatus(QStringLiteral("temp_5"), QStringLiteral("Sotuv"),
                        {WorkflowActionType::SHOW_PAYMENT_DIALOG, WorkflowActionType::CREATE_TRADE});
        const StepStatusModel c = savedStatus(QStringLiteral("3"), QStringLiteral("Alone"));
        provider.setInitialData({a, b, c}, {savedTransition("1", "temp_5"), savedTransition("temp_5", "1")});
        provider.recalculateOrder();
        const QByteArray expected(
            R"({"businessId":"biz","branchId":"br","statuses":[)"
            R"({"id":"1","name":"Yangi","color":"#2196F3","orderNumber":1,"start":true,"final":false,)"
            R"("viewPermission":"VIEW_ALL","x":200.0,"y":100.0,"actions":[],"hideIfActionsExists":["UPDATE_STATUS"],)"
            R"("audiences":[{"roleId":"4","roleName":"Kassir","allUsersInRole":false,"userIds":["9"]}]},)"
            R"({"id":"temp_5","name":"Sotuv","color":"#2196F3","orderNumber":2,"start":false,"final":false,)"
            R"("viewPermission":null,"x":200.0,"y":100.0,"actions":["SHOW_PAYMENT_DIALOG","CREATE_TRADE"],)"
            R"("hideIfActionsExists":[],"audiences":[]},)"
            R"({"id":"3","name":"Alone","color":"#2196F3","orderNumber":0,"start":false,"final":false,)"
            R"("viewPermission":null,"x":200.0,"y":100.0,"actions":[],"hideIfActionsExists":[],"audiences":[]}],)"
            R"("transitions":[)"
            R"({"fromNodeId":"1","toNodeId":"temp_5","fromStatusName":"Yangi","toStatusName":"Sotuv",)"
            R"("requiredPermission":null,"actions":[)"
            R"({"actionType":"SHOW_PAYMENT_DIALOG","executionOrder":1,"requiredAction":true,"runOnce":false},)"
            R"({"actionType":"CREATE_TRADE","executionOrder":2,"requiredAction":true,"runOnce":true}]},)"
            R"({"fromNodeId":"temp_5","toNodeId":"1","fromStatusName":"Sotuv","toStatusName":"Yangi",)"
            R"("requiredPermission":null,"actions":[]}]})");
        QCOMPARE(toolkit::json::toBytes(workflowSaveBody(QStringLiteral("biz"), QStringLiteral("br"),
                                                         provider.statuses(), provider.canvas())),
                 expected);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestStepStatusService)
#include "test_step_status_service.moc"
