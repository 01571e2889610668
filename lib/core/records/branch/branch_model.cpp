#include "core/records/branch/branch_model.h"

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::put;
using toolkit::json::Reader;

TradeSettingModel TradeSettingModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "trade setting");
    TradeSettingModel s;
    s.activeDiscount = r.boolean("activeDiscount");
    s.maxDiscountPercent = r.decimal("maxDiscountPercent");
    s.showOrder = r.boolean("showOrder", true);
    s.showHold = r.boolean("showHold", true);
    s.showMixedPayment = r.boolean("showMixedPayment", true);
    s.showFastPayment = r.boolean("showFastPayment", true);
    return s;
}

boost::json::object TradeSettingModel::toJson() const {
    boost::json::object o;
    put(o, "activeDiscount", activeDiscount);
    put(o, "maxDiscountPercent", maxDiscountPercent);
    put(o, "showOrder", showOrder);
    put(o, "showHold", showHold);
    put(o, "showMixedPayment", showMixedPayment);
    put(o, "showFastPayment", showFastPayment);
    return o;
}

namespace {

// The nine plain fields of a branch, from whichever object carries them.
BranchModel readPlainFields(const Reader& r) {
    BranchModel b;
    b.id = r.text("id");
    b.name = r.text("name");
    b.latitude = r.decimal("latitude");
    b.longitude = r.decimal("longitude");
    b.checkInQrCode = r.text("checkInQrCode");
    b.checkOutQrCode = r.text("checkOutQrCode");
    b.phoneNumber = r.optional<QString>("phoneNumber");
    b.secondPhoneNumber = r.optional<QString>("secondPhoneNumber");
    b.websiteUrl = r.optional<QString>("websiteUrl");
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
    boost::json::object o;
    put(o, "id", id);
    put(o, "name", name);
    put(o, "latitude", latitude);
    put(o, "longitude", longitude);
    put(o, "checkInQrCode", checkInQrCode);
    put(o, "checkOutQrCode", checkOutQrCode);
    put(o, "phoneNumber", phoneNumber);
    put(o, "secondPhoneNumber", secondPhoneNumber);
    put(o, "websiteUrl", websiteUrl);
    put(o, "tradeSetting", tradeSetting);
    return o;
}

}  // namespace kavsar
