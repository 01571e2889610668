#include "features/messenger_bot/buttons/models/bot_button_dto.h"

#include "core/records/json/fields_except.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace kavsar::messenger_bot {

BotButtonDto BotButtonDto::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "bot button");
    BotButtonDto button;
    forFields(button, [&reader]<typename Field>(std::string_view key, Field& field) {
        if constexpr (std::is_same_v<Field, QString>)
            field = reader.anyAsText(key, field);
        else
            readFieldWithWholeNumbers(reader, key, field);
    });
    return button;
}

boost::json::object BotButtonDto::toJson() const {
    if (id)
        return toolkit::json::writeDescribed(*this);
    return writeDescribedExcept(*this, {"id"});
}

bool BotButtonDto::isProtected() const {
    static const std::array<QString, 6> keys{QStringLiteral("DEFAULT_PRODUCTS"), QStringLiteral("DEFAULT_DEBT"),
                                             QStringLiteral("DEFAULT_LOCATION"), QStringLiteral("DEFAULT_CASHBACK"),
                                             QStringLiteral("DEFAULT_QR"),       QStringLiteral("DEFAULT_APPOINTMENT")};
    return buttonKey && std::find(keys.begin(), keys.end(), *buttonKey) != keys.end();
}

}  // namespace kavsar::messenger_bot
