#include "shell/profile/service/profile_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/repositories/repository_support.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <stdexcept>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcProfile, "kavsar.profile")

const QString kNoToken = QStringLiteral("Token topilmadi");

// The token of the store as it is now; none when signed out.
QCoro::Task<std::optional<QByteArray>> bearer(const ApiClient& client) {
    const std::optional<AccessToken> token = co_await client.currentToken();
    if (!token || token->accessToken.isEmpty())
        co_return std::nullopt;
    co_return "Bearer " + token->accessToken.toUtf8();
}

// The profile's requests carry passwords going out and the whole account coming back.
HttpRequest profileRequest(QByteArray method, QString path, const QByteArray& authorization, HttpBody body = {}) {
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = std::move(body);
    request.hideBodies = true;
    // Every status is an answer here: the callers tell a refusal from a success themselves.
    request.acceptStatus = [](int) { return true; };
    request.setHeader("Authorization", authorization);
    return request;
}

boost::json::value optionalText(const std::optional<QString>& text) {
    if (!text)
        return nullptr;
    return toolkit::json::toJsonString(*text);
}

QByteArray fileContent(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open file '%1': %2").arg(filePath, file.errorString()).toStdString());
    return file.readAll();
}

QString numberText(const boost::json::value& id) {
    if (id.is_int64())
        return QString::number(id.get_int64());
    if (id.is_uint64())
        return QString::number(id.get_uint64());
    return QString::fromStdString(toolkit::json::formatDecimal(id.get_double())).remove(QRegularExpression("\\.0$"));
}

}  // namespace

ProfileService::ProfileService(ApiClient& client) : m_client(client) {}

QCoro::Task<boost::json::object> ProfileService::fetchUserData() const {
    const std::optional<QByteArray> authorization = co_await bearer(m_client);
    if (!authorization)
        throw PlainException(kNoToken);
    HttpRequest request = profileRequest("GET", QStringLiteral("user/userMe"), *authorization);
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    if (response.status != 200)
        // The server's words or the status: the body itself may be a page or a whole record.
        throw PlainException(QStringLiteral("Foydalanuvchi ma’lumotlarini olishda xato: ") +
                             serverWords(response).value_or(QString::number(response.status)));
    const boost::json::value record = toolkit::json::parse(response.raw);
    if (!record.is_object())
        throw toolkit::json::JsonTypeError("", "object", toolkit::json::kindName(record));
    co_return record.get_object();
}

QCoro::Task<std::optional<QString>> ProfileService::getBusinessId() const {
    const boost::json::object record = co_await fetchUserData();
    const boost::json::value* business = record.if_contains("business");
    if (!business || !business->is_object())
        throw toolkit::json::JsonTypeError("business", "object",
                                           business ? toolkit::json::kindName(*business) : "missing");
    const boost::json::value* id = business->get_object().if_contains("id");
    if (!id || id->is_null())
        co_return std::nullopt;
    if (id->is_string())
        co_return toolkit::json::toQString(id->get_string());
    if (id->is_number())
        co_return numberText(*id);
    throw toolkit::json::JsonTypeError("business.id", "string or number", toolkit::json::kindName(*id));
}

QCoro::Task<bool> ProfileService::updateUserProfile(std::optional<QString> firstName, std::optional<QString> lastName,
                                                    std::optional<QString> password, std::optional<QString> photoId,
                                                    std::optional<QString> prePassword,
                                                    std::optional<QString> username) const {
    const std::optional<QByteArray> authorization = co_await bearer(m_client);
    if (!authorization) {
        qCWarning(lcProfile).noquote() << kNoToken;
        co_return false;
    }
    boost::json::object body;
    body["firstName"] = optionalText(firstName);
    body["lastName"] = optionalText(lastName);
    body["password"] = optionalText(password);
    body["prePassword"] = optionalText(prePassword);
    body["photoId"] = optionalText(photoId);
    body["username"] = optionalText(username);
    HttpRequest request = profileRequest("PUT", QStringLiteral("user"), *authorization, toolkit::json::toBytes(body));
    request.setHeader("Content-Type", "application/json");
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    // A proxy's page sent with 200 stored nothing either. The refusal or fault goes to the
    // caller, which tells the user the server's message or status.
    try {
        judgeAnswer(response, Accepts::statusOnly());
    } catch (...) {
        qCWarning(lcProfile).noquote() << QStringLiteral("Profilni yangilashda xato: ") +
                                              QString::fromUtf8(response.raw);
        throw;
    }
    qCInfo(lcProfile).noquote() << QStringLiteral("Profil muvaffaqiyatli yangilandi");
    co_return true;
}

QCoro::Task<std::optional<QString>> ProfileService::uploadImageToServer(QString filePath) const {
    const std::optional<QByteArray> authorization = co_await bearer(m_client);
    if (!authorization) {
        qCWarning(lcProfile).noquote() << kNoToken;
        co_return std::nullopt;
    }
    MultipartField file{"file", uploadFileName(filePath), "application/octet-stream", fileContent(filePath)};
    HttpRequest request =
        profileRequest("POST", QStringLiteral("attachment/upload"), *authorization, MultipartForm{file});
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    if (response.status != 200) {
        qCWarning(lcProfile).noquote() << QStringLiteral("Rasm yuklashda xato: %1").arg(response.status);
        co_return std::nullopt;
    }
    // A proxy's page in place of the answer fails as the server's fault.
    const ServerAnswer answer = judgeAnswer(response, Accepts::envelope());
    const boost::json::object* object = answer.object().if_object();
    const boost::json::value* id = object ? object->if_contains("id") : nullptr;
    if (!id || id->is_null())
        co_return std::nullopt;
    if (!id->is_string())
        throw toolkit::json::JsonTypeError("object.id", "string", toolkit::json::kindName(*id));
    co_return toolkit::json::toQString(id->get_string());
}

}  // namespace kavsar
