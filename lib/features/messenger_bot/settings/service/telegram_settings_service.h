#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::messenger_bot {

// The bot's settings as the screens hold them, in the order they are written.
struct TelegramBotSettings {
    static const QString kDefaultBookingMessage;
    static const QString kDefaultNoAnswerMessage;

    QString botToken;
    QString botUsername;
    QString botUrl;
    bool aiAutoReplyEnabled = false;
    bool telegramProductsEnabled = true;
    bool telegramAppointmentEnabled = true;
    bool aiAppointmentBookingEnabled = true;
    bool telegramVoiceReplyEnabled = false;
    bool telegramVoiceReplyOnlyForVoice = true;
    QString telegramVoiceGender = QStringLiteral("FEMALE");
    QString telegramVoiceName;
    QString telegramAppointmentSuccessMessage = kDefaultBookingMessage;
    QString unknownCatalogMessage = kDefaultNoAnswerMessage;

    // Fills the values from a stored settings object, key by key in table order (none: the
    // defaults stay). A switch that is neither a boolean nor null stops the reading there with
    // toolkit::json::JsonTypeError; what was read before it stays.
    void readFrom(const boost::json::object* settings);
    // The body of the write: every key present, texts trimmed and null when empty.
    boost::json::object toJson() const;

    bool operator==(const TelegramBotSettings&) const = default;
};

// The bot settings object, the bot's mode and the three small rules the screens read them by.
class TelegramSettingsService {
public:
    explicit TelegramSettingsService(ApiClient& client) : m_client(client) {}

    // None when nothing is stored yet (404, or 200 without an object); another answer raises.
    // The token travels in these bodies, so they never reach the log.
    QCoro::Task<std::optional<boost::json::object>> fetch(QString businessId);
    // Raises "Yaroqsiz javob: " + status unless the server answers 200 with an object.
    QCoro::Task<boost::json::object> update(QString businessId, TelegramBotSettings settings);
    QCoro::Task<std::optional<boost::json::object>> fetchBusinessBotInfo(QString businessId);
    // Raises "Secretary mode yoqilmadi" or "Long-polling rejimiga qaytarilmadi" unless the
    // server answers 200 with "success" true.
    QCoro::Task<void> setSecretaryMode(QString businessId, bool enabled);

    static bool boolValue(const boost::json::value* value, bool fallback);
    static bool secretaryEnabledFromInfo(const boost::json::object* info);
    static QStringList voiceNamesForGender(const QString& gender);

private:
    ApiClient& m_client;
};

// The two context texts of the AI seller.
class TgAiPromptsService {
public:
    explicit TgAiPromptsService(ApiClient& client) : m_client(client) {}

    // None when nothing is stored yet (404, or 200 without an object); another answer raises.
    QCoro::Task<std::optional<boost::json::object>> fetch(QString businessId);
    // The stored object, or {"ok": true, "raw": body} for a 200 without one; any other answer
    // raises "Yaroqsiz javob: " + status, so a refused write is never taken for a saved one.
    QCoro::Task<boost::json::object> upsert(QString businessId, QString aboutBusiness, QString aboutProducts);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::messenger_bot
