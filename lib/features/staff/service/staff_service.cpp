#include "features/staff/service/staff_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "features/staff/service/staff_http.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QLoggingCategory>

#include <stdexcept>

namespace kavsar::staff {

namespace {

Q_LOGGING_CATEGORY(lcStaffService, "kavsar.staff.service")

template <typename T>
QList<T> readIdNameList(const HttpResponse& response, const char* failure) {
    if (!isSuccess(response))
        throw std::runtime_error(failure);
    try {
        return toolkit::json::readList<T>(answerObject(response), "object");
    } catch (const toolkit::json::JsonTypeError&) {
        throw std::runtime_error(failure);
    }
}

// The id-name list at `path` followed by the signed-in user's business.
template <typename T>
QCoro::Task<QList<T>> businessIdNameList(ApiClient& client, QString path, const char* failure) {
    auto reading = client.businessId();
    const QString businessId = co_await reading;
    HttpRequest request = apiRequest("GET", path + pathSegment(businessId));
    auto sending = sendRequest(client, std::move(request));
    const HttpResponse response = co_await sending;
    co_return readIdNameList<T>(response, failure);
}

}  // namespace

QCoro::Task<QString> StaffService::createStaff(CreateStaffDto dto) {
    HttpRequest request = apiRequest("POST", QStringLiteral("user"), {}, boost::json::value(dto.toJson()));
    request.hideBodies = true;  // it carries the new password
    HttpResponse response;
    try {
        auto sending = sendRequest(m_client, std::move(request));
        response = co_await sending;
    } catch (const HttpFailure& failure) {
        std::optional<QString> message;
        if (failure.response())
            message = answerMessage(*failure.response());
        if (!message && !failure.message().isEmpty())
            message = failure.message();
        throw BackendFailure(message.value_or(QStringLiteral("Network error")));
    }
    if (!isSuccess(response))
        throw BackendFailure(answerMessage(response).value_or(QStringLiteral("Failed to create staff")));
    co_return toolkit::json::anyAsText(answerObject(response));
}

QCoro::Task<std::optional<QString>> StaffService::uploadImage(QFileInfo file, QString sentName) {
    QFile source(file.absoluteFilePath());
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("the photo cannot be read: " + file.fileName().toStdString());
    MultipartField part{"file", sentName.isEmpty() ? file.fileName() : sentName, "image/jpeg", source.readAll()};
    HttpRequest request = apiRequest("POST", QStringLiteral("attachment/upload"), {}, MultipartForm{part});
    auto sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!isSuccess(response))
        co_return std::nullopt;
    const boost::json::object* object = answerObject(response).if_object();
    const boost::json::value* id = object ? object->if_contains("id") : nullptr;
    if (!id || id->is_null())
        co_return std::nullopt;
    co_return toolkit::json::anyAsText(*id);
}

QCoro::Task<bool> StaffService::checkAvailable(QString path, QString name, QString value) {
    try {
        HttpRequest request = apiRequest("GET", path, {{name, value}});
        auto sending = sendRequest(m_client, std::move(request));
        const HttpResponse response = co_await sending;
        // The answer is the bare JSON value true, whether or not it is labelled as JSON.
        co_return response.status == 200 && response.raw.trimmed() == "true";
    } catch (const std::exception& error) {
        qCWarning(lcStaffService).noquote() << "availability check failed:" << failureText(error);
        co_return false;
    }
}

QCoro::Task<bool> StaffService::checkPhoneAvailable(QString phone) {
    auto checking = checkAvailable(QStringLiteral("auth/check-phone"), QStringLiteral("phone"), std::move(phone));
    const bool free = co_await checking;
    co_return free;
}

QCoro::Task<bool> StaffService::checkUsernameAvailable(QString username) {
    auto checking =
        checkAvailable(QStringLiteral("auth/check-username"), QStringLiteral("username"), std::move(username));
    const bool free = co_await checking;
    co_return free;
}

QCoro::Task<QList<BranchModel>> StaffService::fetchBranches() {
    return businessIdNameList<BranchModel>(m_client, QStringLiteral("branch/get-all-by-business-id/"),
                                           "Branches could not be fetched");
}

QCoro::Task<QList<RoleModel>> StaffService::fetchRoles() {
    return businessIdNameList<RoleModel>(m_client, QStringLiteral("role/get-by-business/"),
                                         "Roles could not be fetched");
}

}  // namespace kavsar::staff
