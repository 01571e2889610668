#include "core/records/trade/trade_model.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::writeDescribed;

TOOLKIT_JSON_DESCRIBED_RECORD(Trader, "trader")

TradeContent TradeContent::fromJson(const boost::json::value& value) {
    const Reader r(value, "trade");
    TradeContent t;
    readFieldsExcept(r, t, {"invoice"});
    t.invoice = optionalAnyAsText(r, "invoice");
    return t;
}

boost::json::object TradeContent::toJson() const {
    return writeDescribed(*this);
}

TOOLKIT_JSON_DESCRIBED_RECORD(TradeModel, "trade page")

}  // namespace kavsar
