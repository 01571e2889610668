#include "core/records/expenses/outlay_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;

TOOLKIT_JSON_DESCRIBED_RECORD(Spender, "spender")
TOOLKIT_JSON_DESCRIBED_RECORD(OutlayCategoryModel, "expense category")

OutlayCategoryForPlanningDto OutlayCategoryForPlanningDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "expense category");
    return {r.anyAsText("id", QStringLiteral("null")), r.anyAsText("title")};
}

TOOLKIT_JSON_DESCRIBED_RECORD(OutlayModel, "expense")

}  // namespace kavsar
