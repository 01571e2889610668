#include "core/records/branch/branch_model.h"

#include "core/records/json/fields_except.h"

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;
using toolkit::json::writeDescribed;

TOOLKIT_JSON_DESCRIBED_RECORD(TradeSettingModel, "trade setting")

namespace {

// The nine plain fields of a branch, from whichever object carries them.
BranchModel readPlainFields(const Reader& r) {
    BranchModel b;
    readFieldsExcept(r, b, {"tradeSetting"});
    return b;
}

}  // namespace

BranchModel BranchModel::fromJson(const boost::json::value& value) {
    const Reader outer(value, "branch");
    const boost::json::object& object = outer.object();
    if (object.contains("branch") && object.contains("tradeSetting")) {
        const boost::json::value& inner = object.at("branch");
        if (!inner.is_object())
            throw JsonTypeError("branch", "object", toolkit::json::kindName(inner));
        BranchModel b;
        try {
            b = readPlainFields(Reader(inner.get_object()));
        } catch (const JsonTypeError& error) {
            throw error.nestedIn("branch");
        }
        // The outer settings replace whatever the inner object carries, null included.
        b.tradeSetting = outer.optional<TradeSettingModel>("tradeSetting");
        return b;
    }
    BranchModel b = readPlainFields(outer);
    b.tradeSetting = outer.has("tradeSetting") ? outer.optional<TradeSettingModel>("tradeSetting")
                                               : outer.optional<TradeSettingModel>("tradeSettings");
    return b;
}

boost::json::object BranchModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar
