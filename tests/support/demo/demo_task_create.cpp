// Task creation in the demo shop: uploaded task files and voice notes (POST "files") and new
// tasks (POST "task"), put into the tasks' store so the board shows them at once.

#include "demo_multipart.h"
#include "demo_tasks.h"

#include "toolkit/json/json.h"

#include <QDateTime>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

FakeResponse createdOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse createRefused(const char* message) {
    return FakeResponse::json(400, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

QString bodyText(const boost::json::object& body, std::string_view key) {
    const boost::json::value* value = body.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->get_string()) : QString();
}

// "2026-05-17T10:30:15.250" as the client writes it, in local time.
std::optional<qint64> bodyMoment(const boost::json::object& body, std::string_view key) {
    const QDateTime moment = QDateTime::fromString(bodyText(body, key), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment.toMSecsSinceEpoch();
}

}  // namespace

void DemoServer::grantOwnTasks(const QString& login) {
    for (DemoAccount& account : m_shop.accounts) {
        if (account.login == login && !account.user.role.permissions.contains(QStringLiteral("GET_OWN_TASK")))
            account.user.role.permissions.append(QStringLiteral("GET_OWN_TASK"));
    }
}

void DemoServer::installTaskCreateRoutes() {
    TaskBook& book = *m_tasks;
    serve("POST", QStringLiteral("files"), [&book](const Call& call) {
        const QList<UploadedPart> parts = uploadedParts(call.request);
        const auto file = std::find_if(parts.begin(), parts.end(), [](const UploadedPart& part) {
            return part.name == "file" && !part.fileName.isEmpty();
        });
        if (file == parts.end())
            return createRefused("Fayl topilmadi");
        TaskBook::File stored{book.newId("file-"), QString::fromUtf8(file->fileName), file->data};
        book.files.append(stored);
        return createdOk(toJsonString(stored.id));
    });
    serve("POST", QStringLiteral("task"), [&book](const Call& call) {
        boost::json::value parsed;
        try {
            parsed = call.request.json();
        } catch (const std::exception&) {
            return createRefused("Noto‘g‘ri so‘rov");
        }
        if (!parsed.is_object())
            return createRefused("Noto‘g‘ri so‘rov");
        const boost::json::object& body = parsed.as_object();
        TaskBook::Task task;
        task.branchId = bodyText(body, "branchId");
        task.typeId = bodyText(body, "taskTypeId");
        task.name = bodyText(body, "name");
        if (task.name.isEmpty() || !book.type(task.typeId))
            return createRefused("Vazifa nomi yoki turi noto‘g‘ri");
        const TaskBook::Status* first = nullptr;
        for (const TaskBook::Status& status : book.statuses) {
            if (status.branchId == task.branchId && (!first || status.rowNumber < first->rowNumber))
                first = &status;
        }
        if (!first)
            return createRefused("Filialda vazifa statusi yo‘q");
        task.id = book.newId("task-");
        task.statusId = first->id;
        task.description = bodyText(body, "description");
        task.importance = bodyText(body, "importance");
        task.startDate = bodyMoment(body, "startDate").value_or(QDateTime::currentMSecsSinceEpoch());
        task.deadLine = bodyMoment(body, "deadLine");
        const boost::json::value* price = body.if_contains("taskPrice");
        task.taskPrice = price && price->is_number() ? price->to_number<double>() : 0;
        if (const boost::json::value* blocks = body.if_contains("taskPriceDtos"); blocks && blocks->is_array()) {
            for (const boost::json::value& block : blocks->get_array()) {
                const boost::json::value* users =
                    block.is_object() ? block.get_object().if_contains("userList") : nullptr;
                if (!users || !users->is_array())
                    continue;
                for (const boost::json::value& user : users->get_array()) {
                    const QString id = user.is_object() ? bodyText(user.get_object(), "id") : QString();
                    if (!id.isEmpty() && !task.userIds.contains(id))
                        task.userIds.append(id);
                }
            }
        }
        if (task.userIds.isEmpty())
            return createRefused("Hodim tanlanmagan");
        if (const boost::json::value* files = body.if_contains("fileDataList"); files && files->is_array()) {
            for (const boost::json::value& id : files->get_array()) {
                if (id.is_string() && book.file(toolkit::json::toQString(id.get_string())))
                    task.fileIds.append(toolkit::json::toQString(id.get_string()));
            }
        }
        task.body = parsed;
        book.tasks.append(task);
        return createdOk(toJsonString(task.id));
    });
}

}  // namespace kavsar::demo
