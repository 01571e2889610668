#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::messenger_bot {

// One button of the bot's menu: a built-in one (with its key) or the business's own.
struct BotButtonDto {
    std::optional<qint64> id;
    QString businessId;
    std::optional<QString> buttonKey;
    QString title;
    std::optional<QString> url;
    bool webApp = false;
    bool show = true;
    qint64 ordinal = 0;

    // Throws toolkit::json::JsonTypeError for an id or position that is not a whole number, a
    // key or link that is not text, or a switch that is not a boolean.
    static BotButtonDto fromJson(const boost::json::value& value);
    // "id" only when there is one; absent values as null.
    boost::json::object toJson() const;

    // The built-in buttons, which can be hidden but not removed.
    bool isProtected() const;

    bool operator==(const BotButtonDto&) const = default;
};

}  // namespace kavsar::messenger_bot
