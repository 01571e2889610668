#include "features/messenger_bot/settings/service/telegram_settings_service.h"

#include "core/api_client/http/api_path.h"
#include "features/messenger_bot/settings/service/bot_request.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::messenger_bot {

using toolkit::json::anyAsText;
using toolkit::json::JsonTypeError;

const QString TelegramBotSettings::kDefaultBookingMessage = QStringLiteral(
    "✅ Bron muvaffaqiyatli qabul qilindi!\n\nSiz tanlagan vaqt saqlandi. Tez orada xodimimiz siz bilan "
    "bog‘lanadi.\n");
const QString TelegramBotSettings::kDefaultNoAnswerMessage = QStringLiteral(
    "Kechirasiz, bu savol bo‘yicha aniq javob topa olmadim.\nIltimos, savolingizni biroz batafsilroq yozing yoki "
    "operatorimiz bilan bog‘laning.\n");

namespace {

const boost::json::value* member(const boost::json::object* object, std::string_view key) {
    if (!object)
        return nullptr;
    const boost::json::value* value = object->if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

QString textOr(const boost::json::object* object, std::string_view key, const QString& fallback) {
    const boost::json::value* value = member(object, key);
    return value ? anyAsText(*value, key) : fallback;
}

bool strictSwitch(const boost::json::object* object, std::string_view key, bool fallback) {
    const boost::json::value* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_bool())
        throw JsonTypeError(std::string(key), "boolean", toolkit::json::kindName(*value));
    return value->as_bool();
}

boost::json::value trimmedOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toolkit::json::toJsonString(trimmed));
}

QString settingsPath(const QString& businessId) {
    return QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/telegram-settings");
}

ServerRequest hiddenRequest(QByteArray method, QString path, HttpBody body = {}) {
    ServerRequest request = botRequest(std::move(method), std::move(path), QStringLiteral("Yaroqsiz javob"), std::move(body));
    // The bot's token is in these bodies both ways.
    request.hideBodies = true;
    return request;
}

}  // namespace

void TelegramBotSettings::readFrom(const boost::json::object* settings) {
    botToken = textOr(settings, "botToken", {});
    botUsername = textOr(settings, "botUsername", {});
    botUrl = textOr(settings, "botUrl", {});
    aiAutoReplyEnabled = strictSwitch(settings, "aiAutoReplyEnabled", false);
    telegramProductsEnabled = strictSwitch(settings, "telegramProductsEnabled", true);
    telegramAppointmentEnabled = strictSwitch(settings, "telegramAppointmentEnabled", true);
    aiAppointmentBookingEnabled = strictSwitch(settings, "aiAppointmentBookingEnabled", true);
    telegramVoiceReplyEnabled =
        TelegramSettingsService::boolValue(member(settings, "telegramVoiceReplyEnabled"), false);
    telegramVoiceReplyOnlyForVoice =
        TelegramSettingsService::boolValue(member(settings, "telegramVoiceReplyOnlyForVoice"), true);
    telegramVoiceGender = textOr(settings, "telegramVoiceGender", {}).toUpper() == u"MALE" ? QStringLiteral("MALE")
                                                                                           : QStringLiteral("FEMALE");
    telegramVoiceName = textOr(settings, "telegramVoiceName", {});
    telegramAppointmentSuccessMessage = textOr(settings, "telegramAppointmentSuccessMessage", kDefaultBookingMessage);
    unknownCatalogMessage = textOr(settings, "unknownCatalogMessage", kDefaultNoAnswerMessage);
}

boost::json::object TelegramBotSettings::toJson() const {
    boost::json::object body;
    body["botToken"] = trimmedOrNull(botToken);
    body["botUsername"] = trimmedOrNull(botUsername);
    body["botUrl"] = trimmedOrNull(botUrl);
    body["aiAutoReplyEnabled"] = aiAutoReplyEnabled;
    body["telegramProductsEnabled"] = telegramProductsEnabled;
    body["telegramAppointmentEnabled"] = telegramAppointmentEnabled;
    body["aiAppointmentBookingEnabled"] = aiAppointmentBookingEnabled;
    body["telegramVoiceReplyEnabled"] = telegramVoiceReplyEnabled;
    body["telegramVoiceReplyOnlyForVoice"] = telegramVoiceReplyOnlyForVoice;
    body["telegramVoiceGender"] = toolkit::json::toJsonString(telegramVoiceGender);
    body["telegramVoiceName"] = trimmedOrNull(telegramVoiceName);
    body["telegramAppointmentSuccessMessage"] = trimmedOrNull(telegramAppointmentSuccessMessage);
    body["unknownCatalogMessage"] = trimmedOrNull(unknownCatalogMessage);
    return body;
}

QCoro::Task<std::optional<boost::json::object>> TelegramSettingsService::fetch(QString businessId) {
    QCoro::Task<std::optional<boost::json::object>> reading =
        fetchStored(m_client, hiddenRequest("GET", settingsPath(businessId)));
    co_return co_await reading;
}

QCoro::Task<boost::json::object> TelegramSettingsService::update(QString businessId, TelegramBotSettings settings) {
    ServerRequest request = hiddenRequest("PUT", settingsPath(businessId), boost::json::value(settings.toJson()));
    request.headers = {{"Content-Type", "application/json"}};
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return savedObject(answer, QStringLiteral("Yaroqsiz javob"));
}

QCoro::Task<std::optional<boost::json::object>> TelegramSettingsService::fetchBusinessBotInfo(QString businessId) {
    const QString path = QStringLiteral("admin/business-bot/") + pathSegment(businessId) + QStringLiteral("/info");
    QCoro::Task<std::optional<boost::json::object>> reading =
        fetchStored(m_client, botRequest("GET", path, QStringLiteral("Yaroqsiz javob")));
    co_return co_await reading;
}

QCoro::Task<void> TelegramSettingsService::setSecretaryMode(QString businessId, bool enabled) {
    const QString path = QStringLiteral("admin/business-bot/") + pathSegment(businessId) +
                         (enabled ? QStringLiteral("/secretary/enable") : QStringLiteral("/long-polling/enable"));
    ServerRequest request = botRequest(
        "POST", path,
        enabled ? QStringLiteral("Secretary mode yoqilmadi") : QStringLiteral("Long-polling rejimiga qaytarilmadi"));
    request.accepts = Accepts::successTrue();
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    co_await sending;
}

bool TelegramSettingsService::boolValue(const boost::json::value* value, bool fallback) {
    if (!value || value->is_null())
        return fallback;
    if (value->is_bool())
        return value->as_bool();
    const QString text = anyAsText(*value).trimmed().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return fallback;
}

bool TelegramSettingsService::secretaryEnabledFromInfo(const boost::json::object* info) {
    if (!info)
        return false;
    if (const boost::json::value* flag = member(info, "telegramSecretaryEnabled")) {
        if (flag->is_bool())
            return flag->as_bool();
        return anyAsText(*flag).toLower() == u"true";
    }
    if (const boost::json::value* mode = member(info, "botMode"))
        return anyAsText(*mode).toUpper() == u"SECRETARY";
    return false;
}

QStringList TelegramSettingsService::voiceNamesForGender(const QString& gender) {
    if (gender == u"MALE")
        return {QStringLiteral("ash"),  QStringLiteral("ballad"), QStringLiteral("echo"), QStringLiteral("fable"),
                QStringLiteral("onyx"), QStringLiteral("verse"),  QStringLiteral("cedar")};
    return {QStringLiteral("coral"), QStringLiteral("nova"), QStringLiteral("sage"), QStringLiteral("shimmer"),
            QStringLiteral("marin")};
}

QCoro::Task<std::optional<boost::json::object>> TgAiPromptsService::fetch(QString businessId) {
    const QString path = QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/tg-prompts");
    QCoro::Task<std::optional<boost::json::object>> reading =
        fetchStored(m_client, botRequest("GET", path, QStringLiteral("Yaroqsiz javob")));
    co_return co_await reading;
}

QCoro::Task<boost::json::object> TgAiPromptsService::upsert(QString businessId, QString aboutBusiness,
                                                            QString aboutProducts) {
    ServerRequest request = botRequest(
        "PUT", QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/tg-prompts"),
        QStringLiteral("Yaroqsiz javob"),
        boost::json::value(boost::json::object{{"aboutBusiness", toolkit::json::toJsonString(aboutBusiness)},
                                               {"aboutProducts", toolkit::json::toJsonString(aboutProducts)}}));
    request.headers = {{"Content-Type", "application/json"}};
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (const boost::json::object* saved = answer.body().if_object())
        co_return boost::json::object(*saved);
    co_return boost::json::object{{"ok", true}, {"raw", answer.body()}};
}

}  // namespace kavsar::messenger_bot
