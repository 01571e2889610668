#include "shell/profile/service/profile_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/repository_support.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <stdexcept>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcProfile, "kavsar.profile")

const QString kReadFailed = QStringLiteral("Foydalanuvchi ma’lumotlarini olishda xato: ");

// The profile's requests carry passwords going out and the whole account coming back.
ServerRequest profileRequest(QByteArray method, QString path, HttpBody body, Accepts accepts) {
    ServerRequest request =
        ServerRequest::of(std::move(method), std::move(path), {}, std::move(body), std::move(accepts));
    request.needsToken = true;
    request.hideBodies = true;
    return request;
}

// A fault on a 200 is a malformed answer, not a failed status.
bool failedStatus(const ServerFault& fault) {
    return fault.statusCode().has_value();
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
    // The record is no envelope: it is read whole below.
    ServerRequest request = profileRequest("GET", QStringLiteral("user/userMe"), {}, Accepts::statusOnly());
    std::optional<ServerAnswer> answer;
    // The server's plain words or the status: the body itself may be a page or a whole record.
    try {
        auto sending = sendRequest(m_client, std::move(request));
        answer = co_await sending;
    } catch (const ServerRefusal& refusal) {
        throw PlainException(kReadFailed + refusal.shownWords().value_or(QString::number(refusal.status())));
    } catch (const ServerFault& fault) {
        if (!failedStatus(fault))
            throw;
        throw PlainException(kReadFailed + fault.shownWords().value_or(QString::number(*fault.statusCode())));
    }
    const boost::json::value record = toolkit::json::parse(answer->response().raw);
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
    boost::json::object body;
    body["firstName"] = optionalText(firstName);
    body["lastName"] = optionalText(lastName);
    body["password"] = optionalText(password);
    body["prePassword"] = optionalText(prePassword);
    body["photoId"] = optionalText(photoId);
    body["username"] = optionalText(username);
    // A proxy's page sent with 200 stored nothing either.
    ServerRequest request =
        profileRequest("PUT", QStringLiteral("user"), toolkit::json::toBytes(body), Accepts::statusOnly());
    request.headers = {{"Content-Type", "application/json"}};
    // The refusal or fault goes to the caller, which tells the user the server's message or status.
    try {
        auto sending = sendRequest(m_client, std::move(request));
        co_await sending;
    } catch (const NoStoredToken& error) {
        qCWarning(lcProfile).noquote() << QString::fromUtf8(error.what());
        co_return false;
    } catch (const ServerRefusal& refusal) {
        qCWarning(lcProfile).noquote() << QStringLiteral("Profilni yangilashda xato: ") +
                                              refusal.shownWords().value_or(QString::number(refusal.status()));
        throw;
    } catch (const ServerFault& fault) {
        qCWarning(lcProfile).noquote() << QStringLiteral("Profilni yangilashda xato: ") +
                                              fault.shownWords().value_or(
                                                  QString::number(fault.statusCode().value_or(200)));
        throw;
    }
    qCInfo(lcProfile).noquote() << QStringLiteral("Profil muvaffaqiyatli yangilandi");
    co_return true;
}

QCoro::Task<std::optional<QString>> ProfileService::uploadImageToServer(QString filePath) const {
    MultipartField file{"file", uploadFileName(filePath), "application/octet-stream", fileContent(filePath)};
    // A proxy's page in place of the answer fails as the server's fault.
    ServerRequest request =
        profileRequest("POST", QStringLiteral("attachment/upload"), MultipartForm{file}, Accepts::envelope());
    std::optional<ServerAnswer> answer;
    try {
        auto sending = sendRequest(m_client, std::move(request));
        answer = co_await sending;
    } catch (const NoStoredToken& error) {
        qCWarning(lcProfile).noquote() << QString::fromUtf8(error.what());
        co_return std::nullopt;
    } catch (const ServerRefusal& refusal) {
        qCWarning(lcProfile).noquote() << QStringLiteral("Rasm yuklashda xato: ") +
                                              QString::fromLatin1(refusal.reasonPhrase());
        co_return std::nullopt;
    } catch (const ServerFault& fault) {
        if (!failedStatus(fault))
            throw;
        qCWarning(lcProfile).noquote() << QStringLiteral("Rasm yuklashda xato: ") +
                                              QString::fromLatin1(fault.reasonPhrase());
        co_return std::nullopt;
    }
    const boost::json::object* object = answer->object().if_object();
    const boost::json::value* id = object ? object->if_contains("id") : nullptr;
    if (!id || id->is_null())
        co_return std::nullopt;
    if (!id->is_string())
        throw toolkit::json::JsonTypeError("object.id", "string", toolkit::json::kindName(*id));
    co_return toolkit::json::toQString(id->get_string());
}

}  // namespace kavsar
