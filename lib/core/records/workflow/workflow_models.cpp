#include "core/records/workflow/workflow_models.h"

#include "core/records/json/fields_except.h"

#include <array>
#include <utility>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

namespace {

constexpr std::array<std::pair<WorkflowActionType, const char*>, 31> kWorkflowActionNames{{
    {WorkflowActionType::ADD_COMMENT, "ADD_COMMENT"},
    {WorkflowActionType::ADD_PAYMENT, "ADD_PAYMENT"},
    {WorkflowActionType::CHANGE_DELIVERY_DATE, "CHANGE_DELIVERY_DATE"},
    {WorkflowActionType::EDIT_PRODUCT_QUANTITY, "EDIT_PRODUCT_QUANTITY"},
    {WorkflowActionType::SELECT_RESPONSIBLE_USER, "SELECT_RESPONSIBLE_USER"},
    {WorkflowActionType::SELECT_DELIVERY_CAR, "SELECT_DELIVERY_CAR"},
    {WorkflowActionType::CAPTURE_LOCATION, "CAPTURE_LOCATION"},
    {WorkflowActionType::CREATE_TRADE, "CREATE_TRADE"},
    {WorkflowActionType::CREATE_PURCHASE, "CREATE_PURCHASE"},
    {WorkflowActionType::SEND_NOTIFICATION, "SEND_NOTIFICATION"},
    {WorkflowActionType::DECREASE_STOCK, "DECREASE_STOCK"},
    {WorkflowActionType::UPDATE_CAR_KM, "UPDATE_CAR_KM"},
    {WorkflowActionType::GENERATE_CHECK, "GENERATE_CHECK"},
    {WorkflowActionType::UPDATE_STATUS, "UPDATE_STATUS"},
    {WorkflowActionType::SHOW_COMMENT_DIALOG, "SHOW_COMMENT_DIALOG"},
    {WorkflowActionType::SHOW_PAYMENT_DIALOG, "SHOW_PAYMENT_DIALOG"},
    {WorkflowActionType::SHOW_DATE_PICKER, "SHOW_DATE_PICKER"},
    {WorkflowActionType::EDIT_PRODUCT_LIST, "EDIT_PRODUCT_LIST"},
    {WorkflowActionType::HIDE_IF_NOT_OWNER, "HIDE_IF_NOT_OWNER"},
    {WorkflowActionType::ONLY_FOR_DRIVER, "ONLY_FOR_DRIVER"},
    {WorkflowActionType::UNKNOWN, "UNKNOWN"},
    {WorkflowActionType::CHECK_STOCK, "CHECK_STOCK"},
    {WorkflowActionType::RESERVE_STOCK, "RESERVE_STOCK"},
    {WorkflowActionType::CREATE_PRODUCTION_ORDER, "CREATE_PRODUCTION_ORDER"},
    {WorkflowActionType::START_PRODUCTION, "START_PRODUCTION"},
    {WorkflowActionType::COMPLETE_PRODUCTION, "COMPLETE_PRODUCTION"},
    {WorkflowActionType::REQUEST_RAW_MATERIALS, "REQUEST_RAW_MATERIALS"},
    {WorkflowActionType::CREATE_BRANCH_TRANSFER_REQUEST, "CREATE_BRANCH_TRANSFER_REQUEST"},
    {WorkflowActionType::ASSIGN_USER, "ASSIGN_USER"},
    {WorkflowActionType::ASSIGN_ROLE, "ASSIGN_ROLE"},
    {WorkflowActionType::START_CHILD_WORKFLOW, "START_CHILD_WORKFLOW"},
}};

// A list of action names; an element naming no action becomes `unmatched`. A value that is
// not a list fails the read.
QList<WorkflowActionType> readActions(const Reader& r, std::string_view key, WorkflowActionType unmatched) {
    QList<WorkflowActionType> actions;
    for (const QString& name : workflowTextList(r, key))
        actions.append(workflowActionFromName(name).value_or(unmatched));
    return actions;
}

// A position of 0 is no position: the server stores statuses that were never placed so.
bool placed(const boost::json::value* value) {
    return value && !(value->is_number() && value->to_number<double>() == 0.0);
}

// One end of a transition: the flat key when it holds a non-empty text form, otherwise the
// nested status (its `field`), a bare number or text in its place, or the fallback key.
QString transitionEnd(const Reader& r, std::string_view flatKey, std::string_view nestedKey,
                      std::string_view fallbackKey, std::string_view field) {
    if (const QString flat = r.anyAsText(flatKey); !flat.isEmpty())
        return flat;
    const boost::json::value* nested = r.find(nestedKey);
    const boost::json::value* found = nullptr;
    if (!nested) {
        found = r.find(fallbackKey);
    } else if (const boost::json::object* status = nested->if_object()) {
        found = status->if_contains(field);
        if (found && found->is_null())
            found = nullptr;
    } else {
        return toolkit::json::anyAsText(*nested, nestedKey);
    }
    return found ? toolkit::json::anyAsText(*found, nestedKey) : QString();
}

}  // namespace

const QList<WorkflowActionType>& workflowActionTypes() {
    static const QList<WorkflowActionType> all = [] {
        QList<WorkflowActionType> actions;
        for (const auto& entry : kWorkflowActionNames)
            actions.append(entry.first);
        return actions;
    }();
    return all;
}

QString workflowActionName(WorkflowActionType action) {
    for (const auto& entry : kWorkflowActionNames) {
        if (entry.first == action)
            return QString::fromLatin1(entry.second);
    }
    return QString();
}

std::optional<WorkflowActionType> workflowActionFromName(const QString& name) {
    for (const auto& entry : kWorkflowActionNames) {
        if (name == QLatin1StringView(entry.second))
            return entry.first;
    }
    return std::nullopt;
}

boost::json::array workflowActionNames(const QList<WorkflowActionType>& actions) {
    boost::json::array names;
    for (WorkflowActionType action : actions)
        names.push_back(toolkit::json::toJsonString(workflowActionName(action)));
    return names;
}

QStringList workflowTextList(const Reader& r, std::string_view key) {
    const boost::json::value* value = r.find(key);
    if (!value)
        return {};
    const boost::json::array* array = value->if_array();
    if (!array)
        throw toolkit::json::JsonTypeError(std::string(key), "array", toolkit::json::kindName(*value));
    QStringList texts;
    for (const boost::json::value& element : *array)
        texts.append(toolkit::json::anyAsText(element, key));
    return texts;
}

WorkflowAudienceModel WorkflowAudienceModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "audience");
    WorkflowAudienceModel a;
    a.roleId = r.anyAsText("roleId", QStringLiteral("null"));
    a.roleName = r.optional<QString>("roleName");
    a.allUsersInRole = r.boolean("allUsersInRole", true);
    a.userIds = workflowTextList(r, "userIds");
    return a;
}

boost::json::object WorkflowAudienceModel::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

QString StepStatusModel::defaultColor() {
    // Written from its number: the kit's palettes of stored colours lie above the records.
    static const QString text = u'#' + QString::number(0x2196F3, 16).toUpper();
    return text;
}

StepStatusModel StepStatusModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "status");
    StepStatusModel s;
    readFieldsExcept(r, s, {"id", "orderNumber", "x", "y"});
    s.id = r.anyAsText("id");
    // A fraction is no place in a sequence: the read fails rather than guess one.
    if (const std::optional<qint64> order = optionalWholeNumber(r.find("orderNumber"), "orderNumber"))
        s.orderNumber = *order;
    s.actions = readActions(r, "actions", WorkflowActionType::SEND_NOTIFICATION);
    s.hideIfActionsExists = readActions(r, "hideIfActionsExists", WorkflowActionType::UPDATE_STATUS);
    const boost::json::value* x = r.find("x");
    s.x = placed(x) ? toolkit::json::readDecimal(*x, "x") : 100.0;
    const boost::json::value* y = r.find("y");
    s.y = placed(y) ? toolkit::json::readDecimal(*y, "y") : static_cast<double>(r.integer("orderNumber", 1)) * 100.0;
    return s;
}

boost::json::object StepStatusModel::toJson() const {
    boost::json::object o = writeDescribedExcept(*this, {"audiences"});
    o["actions"] = workflowActionNames(actions);
    o["hideIfActionsExists"] = workflowActionNames(hideIfActionsExists);
    put(o, "audiences", audiences);
    return o;
}

StepTransitionModel StepTransitionModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "transition");
    StepTransitionModel t;
    if (r.has("id"))
        t.id = r.anyAsText("id");
    t.fromNodeId = transitionEnd(r, "fromStatusId", "fromStatus", "fromNodeId", "id");
    t.toNodeId = transitionEnd(r, "toStatusId", "toStatus", "toNodeId", "id");
    t.fromStatusName = transitionEnd(r, "fromStatusName", "fromStatus", "fromStatusName", "name");
    t.toStatusName = transitionEnd(r, "toStatusName", "toStatus", "toStatusName", "name");
    t.label = r.optional<QString>("label");
    t.requiredPermission = r.anyAsText("requiredPermission");
    return t;
}

boost::json::object StepTransitionModel::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

WorkflowRoleOption WorkflowRoleOption::fromJson(const boost::json::value& value) {
    const Reader r(value, "role");
    // Not kept, but a colour of another kind is a broken answer.
    (void)r.optional<QString>("color");
    return WorkflowRoleOption{.id = r.anyAsText("id"), .name = r.text("name")};
}

WorkflowUserOption WorkflowUserOption::fromJson(const boost::json::value& value) {
    const Reader r(value, "user");
    return WorkflowUserOption{.id = r.anyAsText("id"),
                              .roleId = r.anyAsText("roleId"),
                              .name = r.text("name"),
                              .username = r.text("username")};
}

}  // namespace kavsar
