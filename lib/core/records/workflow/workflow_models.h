#pragma once

// A branch's order workflow as it travels between the server and the application: its
// statuses with their actions and audiences, the moves allowed between them, and the roles
// and users the designer offers. The order screens read the same status records.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// What a status can run when an order enters it. The declaration order is the order in
// which names are matched when read.
enum class WorkflowActionType {
    ADD_COMMENT,
    ADD_PAYMENT,
    CHANGE_DELIVERY_DATE,
    EDIT_PRODUCT_QUANTITY,
    SELECT_RESPONSIBLE_USER,
    SELECT_DELIVERY_CAR,
    CAPTURE_LOCATION,
    CREATE_TRADE,
    CREATE_PURCHASE,
    SEND_NOTIFICATION,
    DECREASE_STOCK,
    UPDATE_CAR_KM,
    GENERATE_CHECK,
    UPDATE_STATUS,
    SHOW_COMMENT_DIALOG,
    SHOW_PAYMENT_DIALOG,
    SHOW_DATE_PICKER,
    EDIT_PRODUCT_LIST,
    HIDE_IF_NOT_OWNER,
    ONLY_FOR_DRIVER,
    UNKNOWN,
    CHECK_STOCK,
    RESERVE_STOCK,
    CREATE_PRODUCTION_ORDER,
    START_PRODUCTION,
    COMPLETE_PRODUCTION,
    REQUEST_RAW_MATERIALS,
    CREATE_BRANCH_TRANSFER_REQUEST,
    ASSIGN_USER,
    ASSIGN_ROLE,
    START_CHILD_WORKFLOW,
};

// Every action, in declaration order.
const QList<WorkflowActionType>& workflowActionTypes();
// The name on the wire ("CREATE_TRADE").
QString workflowActionName(WorkflowActionType action);
// The action of that exact name, or none.
std::optional<WorkflowActionType> workflowActionFromName(const QString& name);
// The actions' names on the wire, in their order.
boost::json::array workflowActionNames(const QList<WorkflowActionType>& actions);
// The text form of each element of the list under `key` (12 gives "12"); empty when the key is
// missing or null. A value that is not a list fails the read.
QStringList workflowTextList(const toolkit::json::Reader& r, std::string_view key);

// One role that may see a status, and within it all its users or only some.
struct WorkflowAudienceModel {
    QString roleId;
    std::optional<QString> roleName;
    bool allUsersInRole = true;
    QStringList userIds;

    static WorkflowAudienceModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const WorkflowAudienceModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(WorkflowAudienceModel, (), (roleId, roleName, allUsersInRole, userIds))

// One status of the workflow. `x` and `y` are the centre of its node on the designer's canvas.
struct StepStatusModel {
    // The colour of a status that has none of its own, in the form the server stores ("#2196F3").
    static QString defaultColor();
    // Statuses made in the designer and not saved yet carry this before a number.
    static constexpr const char* kTemporaryIdPrefix = "temp_";

    QString id;
    QString name;
    QString color = defaultColor();
    qint64 orderNumber = 0;
    std::optional<QString> viewPermission;
    bool start = false;
    bool final = false;
    QList<WorkflowActionType> actions;
    QList<WorkflowActionType> hideIfActionsExists;
    QList<WorkflowAudienceModel> audiences;
    double x = 100.0;
    double y = 100.0;

    bool hasAction(WorkflowActionType action) const { return actions.contains(action); }

    // Without a position a status is placed by its order number, so unplaced statuses
    // spread downwards.
    static StepStatusModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const StepStatusModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(StepStatusModel, (),
                      (id, name, color, orderNumber, viewPermission, start, final, x, y, audiences))

// An allowed move from one status to another, as the server returns it (flat ids and
// names, or nested status objects).
struct StepTransitionModel {
    std::optional<QString> id;
    QString fromNodeId;
    QString toNodeId;
    QString fromStatusName;
    QString toStatusName;
    std::optional<QString> label;
    QString requiredPermission;

    static StepTransitionModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const StepTransitionModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(StepTransitionModel, (),
                      (id, fromNodeId, toNodeId, fromStatusName, toStatusName, label, requiredPermission))

// A role that can be chosen as an audience.
struct WorkflowRoleOption {
    QString id;
    QString name;

    static WorkflowRoleOption fromJson(const boost::json::value& value);
    bool operator==(const WorkflowRoleOption&) const = default;
};

// A user that can be chosen within a role.
struct WorkflowUserOption {
    QString id;
    QString roleId;
    QString name;
    QString username;

    static WorkflowUserOption fromJson(const boost::json::value& value);
    bool operator==(const WorkflowUserOption&) const = default;
};

// The choices the designer offers.
struct WorkflowConfigOptions {
    QList<WorkflowRoleOption> roles;
    QList<WorkflowUserOption> users;
    QStringList actionTypes;

    bool operator==(const WorkflowConfigOptions&) const = default;
};

// A branch's whole workflow.
struct WorkflowData {
    QList<StepStatusModel> statuses;
    QList<StepTransitionModel> transitions;

    bool operator==(const WorkflowData&) const = default;
};

}  // namespace kavsar
