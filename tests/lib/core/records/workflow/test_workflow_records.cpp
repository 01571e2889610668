// The workflow records as the server sends them and as they are written back: default
// positions, unknown action names, the two shapes of a transition's ends, strict kinds.

#include "support/main/test_main.h"

#include "core/records/workflow/workflow_models.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;

namespace {

StepStatusModel readStatus(const QByteArray& text) {
    return StepStatusModel::fromJson(toolkit::json::parse(text));
}

StepTransitionModel readTransition(const QByteArray& text) {
    return StepTransitionModel::fromJson(toolkit::json::parse(text));
}

QByteArray written(const boost::json::object& object) {
    return toolkit::json::toBytes(boost::json::value(object));
}

}  // namespace

class TestWorkflowRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyActionNameReadsBack() {
        QCOMPARE(workflowActionTypes().size(), qsizetype(31));
        for (WorkflowActionType action : workflowActionTypes())
            QCOMPARE(workflowActionFromName(workflowActionName(action)), std::optional(action));
        QCOMPARE(workflowActionName(WorkflowActionType::CREATE_BRANCH_TRANSFER_REQUEST),
                 QStringLiteral("CREATE_BRANCH_TRANSFER_REQUEST"));
        QVERIFY(!workflowActionFromName(QStringLiteral("create_trade")));
    }

    void statusPosition_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<qint64>("orderNumber");
        QTest::newRow("no position, third") << QByteArray(R"({"orderNumber":3})") << 100.0 << 300.0 << qint64(3);
        QTest::newRow("nothing at all") << QByteArray("{}") << 100.0 << 100.0 << qint64(0);
        QTest::newRow("zeros are no position")
            << QByteArray(R"({"x":0,"y":0.0,"orderNumber":2})") << 100.0 << 200.0 << qint64(2);
        QTest::newRow("nulls are no position")
            << QByteArray(R"({"x":null,"y":null,"orderNumber":null})") << 100.0 << 100.0 << qint64(0);
        QTest::newRow("placed") << QByteArray(R"({"x":250,"y":-40.5,"orderNumber":7})") << 250.0 << -40.5 << qint64(7);
    }
    void statusPosition() {
        QFETCH(QByteArray, json);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(qint64, orderNumber);
        const StepStatusModel status = readStatus(json);
        QCOMPARE(status.x, x);
        QCOMPARE(status.y, y);
        QCOMPARE(status.orderNumber, orderNumber);
    }

    void statusReadsAndWritesInOrder() {
        const StepStatusModel status = readStatus(QByteArray(
            R"({"id":12,"name":"Yangi","orderNumber":1,"viewPermission":null,"start":true,"final":false,)"
            R"("actions":["CREATE_TRADE","NO_SUCH_ACTION",7],"hideIfActionsExists":["CREATE_TRADE","NO_SUCH_ACTION"],)"
            R"("audiences":[{"roleId":4,"roleName":"Kassir","userIds":[9,"u-2"]},{"allUsersInRole":false}],)"
            R"("x":300,"y":120})"));
        QCOMPARE(status.id, QStringLiteral("12"));
        QCOMPARE(status.color, QStringLiteral("#2196F3"));
        QCOMPARE(status.actions,
                 (QList<WorkflowActionType>{WorkflowActionType::CREATE_TRADE, WorkflowActionType::SEND_NOTIFICATION,
                                            WorkflowActionType::SEND_NOTIFICATION}));
        QCOMPARE(status.hideIfActionsExists,
                 (QList<WorkflowActionType>{WorkflowActionType::CREATE_TRADE, WorkflowActionType::UPDATE_STATUS}));
        QCOMPARE(status.audiences.size(), qsizetype(2));
        QCOMPARE(status.audiences[0].roleId, QStringLiteral("4"));
        QVERIFY(status.audiences[0].allUsersInRole);
        QCOMPARE(status.audiences[0].userIds, (QStringList{QStringLiteral("9"), QStringLiteral("u-2")}));
        QCOMPARE(status.audiences[1].roleId, QStringLiteral("null"));
        QVERIFY(!status.audiences[1].roleName);
        QVERIFY(!status.audiences[1].allUsersInRole);
        const QByteArray expected(
            R"({"id":"12","name":"Yangi","color":"#2196F3","orderNumber":1,"viewPermission":null,)"
            R"("start":true,"final":false,"x":300.0,"y":120.0,)"
            R"("actions":["CREATE_TRADE","SEND_NOTIFICATION","SEND_NOTIFICATION"],)"
            R"("hideIfActionsExists":["CREATE_TRADE","UPDATE_STATUS"],"audiences":[)"
            R"({"roleId":"4","roleName":"Kassir","allUsersInRole":true,"userIds":["9","u-2"]},)"
            R"({"roleId":"null","roleName":null,"allUsersInRole":false,"userIds":[]}]})");
        QCOMPARE(written(status.toJson()), expected);
    }

    void wrongKindsFailTheRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("fractional order number") << QByteArray(R"({"orderNumber":2.5})");
        QTest::newRow("order number as text") << QByteArray(R"({"orderNumber":"2"})");
        QTest::newRow("view permission a number") << QByteArray(R"({"viewPermission":5})");
        QTest::newRow("start as text") << QByteArray(R"({"start":"true"})");
        QTest::newRow("final as a number") << QByteArray(R"({"final":1})");
        QTest::newRow("actions not a list") << QByteArray(R"({"actions":"CREATE_TRADE"})");
        QTest::newRow("audience not an object") << QByteArray(R"({"audiences":["4"]})");
        QTest::newRow("position as text") << QByteArray(R"({"x":"10"})");
    }
    void wrongKindsFailTheRead() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, readStatus(json));
    }

    void transitionEnds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fromNodeId");
        QTest::addColumn<QString>("fromStatusName");
        QTest::addColumn<QString>("toNodeId");
        QTest::addColumn<QString>("toStatusName");
        QTest::newRow("nested source, empty flat target falls back")
            << QByteArray(R"({"fromStatus":{"id":5,"name":"Yangi"},"toStatusId":"","toNodeId":9})") << "5"
            << "Yangi"
            << "9"
            << "";
        QTest::newRow("a bare number stands for id and name")
            << QByteArray(R"({"fromStatus":7,"toStatusId":8,"toStatusName":"Tayyor"})") << "7"
            << "7"
            << "8"
            << "Tayyor";
        QTest::newRow("flat wins over nested")
            << QByteArray(R"({"fromStatusId":"a","fromStatus":{"id":"b"},"toStatus":{"id":"c","name":null}})") << "a"
            << ""
            << "c"
            << "";
        QTest::newRow("nothing at all") << QByteArray("{}") << ""
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("fallback keys only")
            << QByteArray(R"({"fromNodeId":1,"toNodeId":2,"fromStatusName":"A","toStatusName":"B"})") << "1"
            << "A"
            << "2"
            << "B";
    }
    void transitionEnds() {
        QFETCH(QByteArray, json);
        const StepTransitionModel transition = readTransition(json);
        QTEST(transition.fromNodeId, "fromNodeId");
        QTEST(transition.fromStatusName, "fromStatusName");
        QTEST(transition.toNodeId, "toNodeId");
        QTEST(transition.toStatusName, "toStatusName");
    }

    void transitionWritesInOrder() {
        const StepTransitionModel transition =
            readTransition(QByteArray(R"({"id":3,"fromStatusId":1,"toStatusId":2,"requiredPermission":11})"));
        const QByteArray expected(R"({"id":"3","fromNodeId":"1","toNodeId":"2","fromStatusName":"","toStatusName":"",)"
                                  R"("label":null,"requiredPermission":"11"})");
        QCOMPARE(written(transition.toJson()), expected);
        QVERIFY(!readTransition("{}").id);
        const QByteArray numberLabel(R"({"label":4})");
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, readTransition(numberLabel));
    }

    void options() {
        const QByteArray roleJson("{\"id\":4,\"name\":\"Kassir\",\"color\":\"#fff\"}");
        const QByteArray numberColour(R"({"color":1})");
        const QByteArray userJson(R"({"id":9,"roleId":4,"username":"ali"})");
        const WorkflowRoleOption role = WorkflowRoleOption::fromJson(toolkit::json::parse(roleJson));
        QCOMPARE(role, (WorkflowRoleOption{QStringLiteral("4"), QStringLiteral("Kassir")}));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                 WorkflowRoleOption::fromJson(toolkit::json::parse(numberColour)));
        const WorkflowUserOption user = WorkflowUserOption::fromJson(toolkit::json::parse(userJson));
        QCOMPARE(user,
                 (WorkflowUserOption{QStringLiteral("9"), QStringLiteral("4"), QString(), QStringLiteral("ali")}));
    }
};

KAVSAR_TEST_APPLESS_MAIN(TestWorkflowRecords)
#include "test_workflow_records.moc"
