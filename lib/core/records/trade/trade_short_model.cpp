#include "core/records/trade/trade_short_model.h"

#include "core/records/json/json_converters.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace kavsar {

namespace {
Q_LOGGING_CATEGORY(lcTradeShort, "kavsar.models.trade")
}

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

TradeShort TradeShort::fromJson(const boost::json::value& value) {
    try {
        const Reader r(value, "trade");
        TradeShort t;
        t.tradeId = r.anyAsText("tradeId");
        const boost::json::value* createdAt = r.find("createdAt");
        if (!createdAt)
            throw JsonTypeError("createdAt", "number", "nothing");
        // Any number: an integer field drops the fraction toward zero.
        t.createdAt = utcDateTimeFromMsecs(toolkit::json::readValue<qint64>(*createdAt, "createdAt"), "createdAt");
        t.totalSum = r.decimal("totalSum");
        return t;
    } catch (const std::exception& error) {
        const std::string message = std::string("Error parsing TradeShort: ") + error.what();
        qCWarning(lcTradeShort).noquote()
            << QString::fromStdString(message) << "| JSON:" << QString::fromStdString(toolkit::json::toText(value));
        throw std::runtime_error(message);
    }
}

}  // namespace kavsar
