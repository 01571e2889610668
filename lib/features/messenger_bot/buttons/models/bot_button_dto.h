#pragma once

#include "core/records/json/record_fields.h"

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::messenger_bot {

#define KAVSAR_BOT_BUTTON_DTO_FIELDS(FIELD)      \
    FIELD(std::optional<qint64>, id, {})         \
    FIELD(QString, businessId, {})               \
    FIELD(std::optional<QString>, buttonKey, {}) \
    FIELD(QString, title, {})                    \
    FIELD(std::optional<QString>, url, {})       \
    FIELD(bool, webApp, false)                   \
    FIELD(bool, show, true)                      \
    FIELD(qint64, ordinal, 0)

// One button of the bot's menu: a built-in one (with its key) or the business's own.
struct BotButtonDto {
    KAVSAR_BOT_BUTTON_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    // Throws toolkit::json::JsonTypeError for an id or position that is not a whole number, a
    // key or link that is not text, or a switch that is not a boolean; the business and the
    // title take any value in its text form.
    static BotButtonDto fromJson(const boost::json::value& value);
    // "id" only when there is one; absent values as null.
    boost::json::object toJson() const;

    // The built-in buttons, which can be hidden but not removed.
    bool isProtected() const;

    bool operator==(const BotButtonDto&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(BotButtonDto, (), KAVSAR_BOT_BUTTON_DTO_FIELDS)

}  // namespace kavsar::messenger_bot
