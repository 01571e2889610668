#include "core/records/expenses/outlay_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

Spender Spender::fromJson(const boost::json::value& value) {
    const Reader r(value, "spender");
    return {r.text("id"), r.text("username")};
}

boost::json::object Spender::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "username", username);
    return o;
}

OutlayCategoryModel OutlayCategoryModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "expense category");
    return {r.text("id"), r.text("title"), r.optional<BranchModel>("branch")};
}

boost::json::object OutlayCategoryModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "title", title);
    put(o, "branch", branch);
    return o;
}

OutlayCategoryForPlanningDto OutlayCategoryForPlanningDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "expense category");
    return {r.anyAsText("id", QStringLiteral("null")), r.anyAsText("title")};
}

OutlayModel OutlayModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "expense");
    OutlayModel m;
    m.id = r.text("id");
    m.createdAt = r.integer("createdAt");
    m.updateAt = r.integer("updateAt");
    m.totalSum = r.decimal("totalSum");
    m.branch = r.record<BranchModel>("branch");
    m.spender = r.record<Spender>("spender");
    m.paymentMethod = r.record<PayMethodModel>("paymentMethod");
    m.outlayCategory = r.optional<OutlayCategoryModel>("outlayCategory");
    m.description = r.text("description");
    m.date = r.integer("date");
    m.dollarOutlay = r.boolean("dollarOutlay");
    m.status = r.text("status");
    return m;
}

boost::json::object OutlayModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "totalSum", totalSum);
    put(o, "branch", branch);
    put(o, "spender", spender);
    put(o, "paymentMethod", paymentMethod);
    put(o, "outlayCategory", outlayCategory);
    put(o, "description", description);
    put(o, "date", date);
    put(o, "dollarOutlay", dollarOutlay);
    put(o, "status", status);
    return o;
}

}  // namespace kavsar
