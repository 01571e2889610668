#include "core/records/expenses/outlay_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::writeDescribed;

Spender Spender::fromJson(const boost::json::value& value) {
    const Reader r(value, "spender");
    return {r.text("id"), r.text("username")};
}

boost::json::object Spender::toJson() const {
    return writeDescribed(*this);
}

OutlayCategoryModel OutlayCategoryModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "expense category");
    return {r.text("id"), r.text("title"), r.optional<BranchModel>("branch")};
}

boost::json::object OutlayCategoryModel::toJson() const {
    return writeDescribed(*this);
}

OutlayCategoryForPlanningDto OutlayCategoryForPlanningDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "expense category");
    return {r.anyAsText("id", QStringLiteral("null")), r.anyAsText("title")};
}

TOOLKIT_JSON_DESCRIBED_RECORD(OutlayModel, "expense")

}  // namespace kavsar
