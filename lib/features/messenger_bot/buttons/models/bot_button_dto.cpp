#include "features/messenger_bot/buttons/models/bot_button_dto.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace kavsar::messenger_bot {

using toolkit::json::JsonTypeError;

namespace {

const boost::json::value* present(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

template <typename T>
std::optional<T> optionalOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = present(object, key);
    if (!value)
        return std::nullopt;
    if constexpr (std::is_same_v<T, QString>) {
        if (!value->is_string())
            throw JsonTypeError(std::string(key), "string", toolkit::json::kindName(*value));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value->is_bool())
            throw JsonTypeError(std::string(key), "boolean", toolkit::json::kindName(*value));
    } else {
        if (!value->is_int64() && !value->is_uint64())
            throw JsonTypeError(std::string(key), "integer", toolkit::json::kindName(*value));
    }
    return toolkit::json::readValue<T>(*value, key);
}

QString textOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = present(object, key);
    return value ? toolkit::json::anyAsText(*value, key) : QString();
}

}  // namespace

BotButtonDto BotButtonDto::fromJson(const boost::json::value& value) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw JsonTypeError({}, "object", toolkit::json::kindName(value));
    BotButtonDto button;
    button.id = optionalOf<qint64>(*object, "id");
    button.businessId = textOf(*object, "businessId");
    button.buttonKey = optionalOf<QString>(*object, "buttonKey");
    button.title = textOf(*object, "title");
    button.url = optionalOf<QString>(*object, "url");
    button.webApp = optionalOf<bool>(*object, "webApp").value_or(false);
    button.show = optionalOf<bool>(*object, "show").value_or(true);
    button.ordinal = optionalOf<qint64>(*object, "ordinal").value_or(0);
    return button;
}

boost::json::object BotButtonDto::toJson() const {
    boost::json::object object;
    if (id)
        object["id"] = *id;
    toolkit::json::put(object, "businessId", businessId);
    toolkit::json::put(object, "buttonKey", buttonKey);
    toolkit::json::put(object, "title", title);
    toolkit::json::put(object, "url", url);
    object["webApp"] = webApp;
    object["show"] = show;
    object["ordinal"] = ordinal;
    return object;
}

bool BotButtonDto::isProtected() const {
    static const std::array<QString, 6> keys{QStringLiteral("DEFAULT_PRODUCTS"), QStringLiteral("DEFAULT_DEBT"),
                                             QStringLiteral("DEFAULT_LOCATION"), QStringLiteral("DEFAULT_CASHBACK"),
                                             QStringLiteral("DEFAULT_QR"),       QStringLiteral("DEFAULT_APPOINTMENT")};
    return buttonKey && std::find(keys.begin(), keys.end(), *buttonKey) != keys.end();
}

}  // namespace kavsar::messenger_bot
