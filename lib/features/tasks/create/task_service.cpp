#include "features/tasks/create/task_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskCreate, "kavsar.tasks.create")

QCoro::Task<HttpResponse> sendWithBearer(ApiClient& client, HttpRequest request) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    const QString access = token ? token->accessToken : QString();
    request.setHeader("Authorization", "Bearer " + access.toUtf8());
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    co_return co_await sending;
}

HttpRequest taskRequest(QByteArray method, QString path, HttpBody body = {}) {
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = std::move(body);
    return request;
}

// Status 200 and "success" true: the answer's "object", null read as an empty list.
boost::json::value listObject(const HttpResponse& response, const QString& refusal) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* success = successIn(body);
    if (response.status != 200 || !success || !success->is_bool() || !success->as_bool())
        throw TaskLoadFailure(refusal);
    const boost::json::value* object = body->if_contains("object");
    if (!object || object->is_null())
        return boost::json::array{};
    if (!object->is_array())
        throw TaskLoadFailure(refusal);
    return *object;
}

}  // namespace

QCoro::Task<QList<BranchModel>> TaskService::loadBranches() const {
    QCoro::Task<QList<BranchModel>> reading = m_client.userStorage().fetchBranches();
    co_return co_await reading;
}

QCoro::Task<boost::json::array> TaskService::loadUsers(QString branchId) const {
    QCoro::Task<HttpResponse> sending =
        sendWithBearer(m_client, taskRequest("GET", QStringLiteral("user/get-by-branchId/") + pathSegment(branchId)));
    const HttpResponse response = co_await sending;
    co_return listObject(response, QStringLiteral("Users yuklanmadi")).get_array();
}

QCoro::Task<QList<TaskType>> TaskService::loadTaskTypes(QString branchId) const {
    QCoro::Task<HttpResponse> sending = sendWithBearer(
        m_client, taskRequest("GET", QStringLiteral("task/type/get-by-branch/") + pathSegment(branchId)));
    const HttpResponse response = co_await sending;
    const boost::json::value list = listObject(response, QStringLiteral("Task types yuklanmadi"));
    try {
        co_return toolkit::json::readList<TaskType>(list, "object");
    } catch (const toolkit::json::JsonTypeError&) {
        throw TaskLoadFailure(QStringLiteral("Task types yuklanmadi"));
    }
}

QCoro::Task<boost::json::value> TaskService::submitTask(boost::json::object body) const {
    HttpRequest request = taskRequest("POST", QStringLiteral("task"), boost::json::value(std::move(body)));
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Accept", "application/json");
    QCoro::Task<HttpResponse> sending = sendWithBearer(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    co_return std::move(response.data);
}

QCoro::Task<std::optional<QString>> FileUploadService::uploadFileToServer(QString filePath) const {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open file '%1': %2").arg(filePath, file.errorString()).toStdString());
    MultipartField part{"file", uploadName(filePath), "application/octet-stream", file.readAll()};
    file.close();
    try {
        QCoro::Task<HttpResponse> sending =
            sendWithBearer(m_client, taskRequest("POST", QStringLiteral("files"), MultipartForm{part}));
        const HttpResponse response = co_await sending;
        const boost::json::object* body = response.data.if_object();
        const boost::json::value* object = body ? body->if_contains("object") : nullptr;
        if (response.status != 200 || !taskAccepted(response.data) || !object || !object->is_string()) {
            qCWarning(lcTaskCreate).noquote() << "❌ Fayl yuklashda xatolik: status" << response.status;
            co_return std::nullopt;
        }
        co_return toolkit::json::toQString(object->get_string());
    } catch (const std::exception& error) {
        qCWarning(lcTaskCreate).noquote() << "❌ Fayl yuklashda xatolik: " << error.what();
        co_return std::nullopt;
    }
}

QString uploadName(const QString& filePath) {
    QString name = filePath.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    name.removeIf([](QChar character) { return character.category() == QChar::Other_Control; });
    return name;
}

bool taskAccepted(const boost::json::value& answer) {
    const boost::json::object* body = answer.if_object();
    const boost::json::value* success = successIn(body);
    return success && success->is_bool() && success->as_bool();
}

}  // namespace kavsar::tasks
