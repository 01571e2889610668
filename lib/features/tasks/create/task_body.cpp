#include "features/tasks/create/task_body.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <boost/json.hpp>

namespace kavsar::tasks {

namespace {

using toolkit::json::toJsonString;

boost::json::value optionalDate(const std::optional<QDateTime>& moment) {
    if (!moment)
        return nullptr;
    return toJsonString(taskDateTime(*moment));
}

template <typename T>
boost::json::value optionalNumber(const std::optional<T>& number) {
    if (!number)
        return nullptr;
    return boost::json::value(*number);
}

boost::json::array priceBlocks(const QList<TaskPriceItem>& blocks) {
    boost::json::array list;
    for (const TaskPriceItem& block : blocks) {
        boost::json::array users;
        for (const QString& id : block.users)
            users.push_back(boost::json::object{{"id", toJsonString(id)}});
        boost::json::object item;
        item["userList"] = std::move(users);
        item["price"] = toolkit::numbers::roundMoney(block.price);
        item["each"] = block.each;
        list.push_back(std::move(item));
    }
    return list;
}

boost::json::array productPlans(const TaskDraft& draft) {
    const std::optional<QString> user = firstTaskUser(draft.priceBlocks);
    boost::json::array list;
    for (const ProductPlan& plan : draft.goal->productPlans) {
        const QString value =
            plan.product.productTypePriceId.isEmpty() ? plan.product.productId : plan.product.productTypePriceId;
        boost::json::object item;
        item["plan"] = plan.plan;
        item["type"] = toJsonString(plan.product.type);
        item["product"] =
            boost::json::object{{"value", toJsonString(value)}, {"type", toJsonString(plan.product.type)}};
        item["branch"] = toJsonString(draft.branchId);
        item["startDate"] = toJsonString(taskDateTime(draft.startDate));
        item["endDate"] = optionalDate(draft.deadLine);
        item["user"] = user ? boost::json::value(toJsonString(*user)) : boost::json::value(nullptr);
        list.push_back(std::move(item));
    }
    return list;
}

boost::json::object taskGoal(const TaskGoalMap& goal) {
    boost::json::object item;
    item["salesCount"] = optionalNumber(goal.salesCount);
    item["salesAmount"] = optionalNumber(goal.salesAmount);
    item["customerCount"] = optionalNumber(goal.customerCount);
    item["deliveryCount"] = optionalNumber(goal.deliveryCount);
    item["visitCount"] = optionalNumber(goal.visitCount);
    return item;
}

}  // namespace

QString taskDateTime(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

boost::json::object taskBody(const TaskDraft& draft) {
    boost::json::object body;
    body["name"] = toJsonString(draft.name.trimmed());
    body["branchId"] = toJsonString(draft.branchId);
    body["taskTypeId"] = toJsonString(draft.taskTypeId);
    body["startDate"] = toJsonString(taskDateTime(draft.startDate));
    body["deadLine"] = optionalDate(draft.deadLine);
    body["importance"] = toJsonString(draft.importance);
    body["productions"] = false;
    body["goalAmount"] = 0.0;
    body["taskPrice"] = toolkit::numbers::roundMoney(draft.taskPrice);
    body["description"] = draft.description ? boost::json::value(toJsonString(draft.description->trimmed()))
                                            : boost::json::value(nullptr);
    body["taskPriceDtos"] = priceBlocks(draft.priceBlocks);
    boost::json::array files;
    for (const QString& id : draft.fileDataList)
        files.push_back(toJsonString(id));
    body["fileDataList"] = std::move(files);
    if (draft.goal) {
        body["productPlans"] = productPlans(draft);
        body["taskGoal"] = taskGoal(*draft.goal);
    }
    return body;
}

}  // namespace kavsar::tasks
