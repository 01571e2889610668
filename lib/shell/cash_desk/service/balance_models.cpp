#include "shell/cash_desk/service/balance_models.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar {

namespace {

const boost::json::value& required(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        throw toolkit::json::JsonTypeError(std::string(key), "a value", "nothing");
    return *value;
}

}  // namespace

BalanceItem BalanceItem::fromJson(const boost::json::value& value) {
    return toolkit::json::readDescribed<BalanceItem>(value, "BalanceItem");
}

BalanceHistoryItem BalanceHistoryItem::fromJson(const boost::json::value& value) {
    using namespace toolkit::json;
    const Reader reader(value, "BalanceHistoryItem");
    readDecimal(required(reader, "accountSumma"), "accountSumma");
    return BalanceHistoryItem{
        .date = readInteger(required(reader, "date"), "date"),
        .summa = readDecimal(required(reader, "summa"), "summa"),
        .plus = readBoolean(required(reader, "plus"), "plus"),
        .totalSumma = readDecimal(required(reader, "totalSumma"), "totalSumma"),
        .payMethodType = readText(required(reader, "payMethodType"), "payMethodType"),
        .currency = readText(required(reader, "currency"), "currency"),
        .description = reader.text("description"),
        .source = reader.text("source"),
    };
}

}  // namespace kavsar
