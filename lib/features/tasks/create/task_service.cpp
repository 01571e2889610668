#include "features/tasks/create/task_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace kavsar::tasks {

namespace {

Q_LOGGING_CATEGORY(lcTaskCreate, "kavsar.tasks.create")

// Status 200 and "success" true; any other answer below 500 is the list's own refusal.
QCoro::Task<ServerAnswer> readList(ApiClient& client, QString path, QString refusal) {
    Accepts accepts = Accepts::successTrue();
    accepts.otherAnswersRefuse = true;
    QCoro::Task<ServerAnswer> calling =
        callServerWithToken(client, apiRequest("GET", std::move(path)), std::move(accepts));
    try {
        ServerAnswer answer = co_await calling;
        co_return answer;
    } catch (const ServerRefusal& refused) {
        qCWarning(lcTaskCreate).noquote() << refused.what();
        throw TaskLoadFailure(refusal);
    }
}

// The answer's "object" list, null read as an empty one; another shape fails as a refusal does.
template <typename T, typename Read>
T listOf(const ServerAnswer& answer, const QString& refusal, Read read) {
    try {
        if (answer.object().is_null())
            return read(boost::json::value(boost::json::array{}));
        return answer.read([&] { return read(boost::json::value(answer.objectArray())); });
    } catch (const ServerFault& fault) {
        qCWarning(lcTaskCreate).noquote() << fault.what();
        throw TaskLoadFailure(refusal);
    }
}

}  // namespace

QCoro::Task<QList<BranchModel>> TaskService::loadBranches() const {
    QCoro::Task<QList<BranchModel>> reading = m_client.userStorage().fetchBranches();
    co_return co_await reading;
}

QCoro::Task<boost::json::array> TaskService::loadUsers(QString branchId) const {
    const QString refusal = QStringLiteral("Users yuklanmadi");
    QCoro::Task<ServerAnswer> reading =
        readList(m_client, QStringLiteral("user/get-by-branchId/") + pathSegment(branchId), refusal);
    const ServerAnswer answer = co_await reading;
    co_return listOf<boost::json::array>(answer, refusal,
                                         [](const boost::json::value& list) { return list.get_array(); });
}

QCoro::Task<QList<TaskType>> TaskService::loadTaskTypes(QString branchId) const {
    const QString refusal = QStringLiteral("Task types yuklanmadi");
    QCoro::Task<ServerAnswer> reading =
        readList(m_client, QStringLiteral("task/type/get-by-branch/") + pathSegment(branchId), refusal);
    const ServerAnswer answer = co_await reading;
    co_return listOf<QList<TaskType>>(answer, refusal, [](const boost::json::value& list) {
        return toolkit::json::readList<TaskType>(list, "task types");
    });
}

QCoro::Task<void> TaskService::submitTask(boost::json::object body) const {
    HttpRequest request = apiRequest("POST", QStringLiteral("task"), {}, boost::json::value(std::move(body)));
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Accept", "application/json");
    // "success" true on a success status; a 4xx is a refusal whatever its body says.
    Accepts accepts = Accepts::successTrue(Accepts::anySuccessStatus().statuses);
    accepts.otherAnswersRefuse = true;
    QCoro::Task<ServerAnswer> calling = callServerWithToken(m_client, std::move(request), std::move(accepts));
    co_await calling;
}

QCoro::Task<std::optional<QString>> FileUploadService::uploadFileToServer(QString filePath) const {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open file '%1': %2").arg(filePath, file.errorString()).toStdString());
    MultipartField part{"file", uploadName(filePath), "application/octet-stream", file.readAll()};
    file.close();
    try {
        QCoro::Task<ServerAnswer> calling = callServerWithToken(
            m_client, apiRequest("POST", QStringLiteral("files"), {}, MultipartForm{part}), Accepts::successTrue());
        const ServerAnswer answer = co_await calling;
        const boost::json::value& id = answer.object();
        if (!id.is_string()) {
            qCWarning(lcTaskCreate).noquote() << "❌ Fayl yuklashda xatolik: no file id in the answer";
            co_return std::nullopt;
        }
        co_return toolkit::json::toQString(id.get_string());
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

}  // namespace kavsar::tasks
