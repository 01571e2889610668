#include "features/staff/service/staff_service.h"

#include "core/api_client/attachment_id.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

#include <QFile>

#include <stdexcept>

namespace kavsar::staff {

namespace {

// The id-name list of the signed-in user's business at `path`; a refusal, or a list that does
// not read, is `failure`.
template <typename T>
QCoro::Task<QList<T>> businessIdNameList(ApiClient& client, QString path, const char* failure) {
    try {
        QCoro::Task<ServerAnswer> sending =
            sendRequest(client, ServerRequest::get(path + kBusinessIdSlot, {}, Accepts::successTrue()));
        const ServerAnswer answer = co_await sending;
        co_return answer.read([&answer] { return toolkit::json::readList<T>(answer.object(), "object"); });
    } catch (const ServerRefusal& refusal) {
        logFailure(QString::fromLatin1(failure), refusal);
    } catch (const ServerFault& fault) {
        logFailure(QString::fromLatin1(failure), fault);
    }
    throw std::runtime_error(failure);
}

}  // namespace

QCoro::Task<QString> StaffService::createStaff(CreateStaffDto dto) {
    ServerRequest request =
        ServerRequest::post(QStringLiteral("user"), boost::json::value(dto.toJson()), Accepts::successTrue());
    request.hideBodies = true;  // it carries the new password
    const QString refused = QStringLiteral("Failed to create staff");
    try {
        auto sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        co_return toolkit::json::anyAsText(answer.object());
    } catch (const ServerRefusal& refusal) {
        throw BackendFailure(refusal.serverMessage().value_or(refused));
    } catch (const ServerFault& fault) {
        throw BackendFailure(fault.serverMessage().value_or(refused));
    }
}

QCoro::Task<std::optional<QString>> StaffService::uploadImage(QFileInfo file, QString sentName) {
    QFile source(file.absoluteFilePath());
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("the photo cannot be read: " + file.fileName().toStdString());
    MultipartField part{"file", sentName.isEmpty() ? file.fileName() : sentName, "image/jpeg", source.readAll()};
    auto sending = sendForAnswer(m_client, ServerRequest::post(QStringLiteral("attachment/upload"), MultipartForm{part},
                                                               Accepts::successTrue()));
    const std::optional<ServerAnswer> answer = co_await sending;
    co_return answer ? attachmentIdOf(*answer) : std::nullopt;
}

QCoro::Task<bool> StaffService::checkAvailable(QString path, QString name, QString value) {
    try {
        auto sending = sendRequest(m_client, ServerRequest::get(path, {{name, value}}, Accepts::statusOnly()));
        const ServerAnswer answer = co_await sending;
        // The answer is the bare JSON value true, whether or not it is labelled as JSON.
        co_return answer.response().raw.trimmed() == "true";
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("availability check failed"), error);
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
