#include "features/learning/service/lesson_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/learning_http.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::learning {

namespace {

Q_LOGGING_CATEGORY(lcLessons, "kavsar.learning.lessons")

const QString kLessonNoToken = QStringLiteral("Token topilmadi");

QString statusText(const HttpResponse& response) { return QString::number(response.status); }

}  // namespace

QCoro::Task<QList<LessonGet>> fetchLessonsByBusiness(QString businessId, ApiClient& client) {
    auto checking = requireToken(client, kLessonNoToken);
    co_await checking;
    HttpRequest request = apiRequest("GET", QStringLiteral("lesson/by-business/") + pathSegment(businessId));
    auto sending = send(client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!accepted(response))
        throw LearningError(QStringLiteral("Darsliklarni olishda xatolik: ") + statusText(response));
    co_return toolkit::json::readList<LessonGet>(objectOf(response), "object");
}

QCoro::Task<void> addLesson(LessonDtoReq lesson, ApiClient& client) {
    auto checking = requireToken(client, kLessonNoToken);
    co_await checking;
    HttpRequest request = apiRequest("POST", QStringLiteral("lesson"), {}, boost::json::value(lesson.toJson()));
    auto sending = send(client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!accepted(response))
        throw LearningError(QStringLiteral("Darslik qo‘shishda xatolik: ") + statusText(response));
}

QCoro::Task<void> editLesson(QString lessonId, LessonDtoReq lesson, ApiClient& client) {
    auto checking = requireToken(client, kLessonNoToken);
    co_await checking;
    HttpRequest request = apiRequest("PUT", QStringLiteral("lesson/") + pathSegment(lessonId), {},
                                     boost::json::value(lesson.toJson()));
    auto sending = send(client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!accepted(response))
        throw LearningError(QStringLiteral("Darslikni tahrirlashda xatolik: ") + statusText(response));
}

QCoro::Task<bool> deleteLesson(QString lessonId, ApiClient& client) {
    try {
        auto checking = hasToken(client);
        const bool stored = co_await checking;
        if (!stored)
            co_return false;
        HttpRequest request = apiRequest("DELETE", QStringLiteral("lesson/") + pathSegment(lessonId));
        auto sending = send(client, std::move(request));
        const HttpResponse response = co_await sending;
        co_return accepted(response);
    } catch (const std::exception& error) {
        qCWarning(lcLessons).noquote() << "lesson not deleted:" << errorText(error);
        co_return false;
    }
}

QCoro::Task<QList<RoleModel>> getRolesByBusiness(QString businessId, ApiClient& client) {
    HttpRequest request = apiRequest("GET", QStringLiteral("role/get-by-business/") + pathSegment(businessId));
    auto sending = send(client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!accepted(response))
        throw LearningError(QStringLiteral("Lavozimlarni olishda xato: ") + statusText(response));
    co_return toolkit::json::readList<RoleModel>(objectOf(response), "object");
}

QCoro::Task<QList<LessonUserGet>> fetchMyLessonsProgress(QString userId, ApiClient& client) {
    auto checking = requireToken(client, QStringLiteral("Token yo‘q"));
    co_await checking;
    HttpRequest request = apiRequest("GET", QStringLiteral("lessonUser/by-user/") + pathSegment(userId));
    auto sending = send(client, std::move(request));
    const HttpResponse response = co_await sending;
    if (!accepted(response))
        throw LearningError(QStringLiteral("Darslarni olishda xatolik"));
    co_return toolkit::json::readList<LessonUserGet>(objectOf(response), "object");
}

QCoro::Task<std::optional<QString>> uploadFileToServer(QString filePath, ApiClient& client) {
    auto checking = hasToken(client);
    const bool stored = co_await checking;
    if (!stored)
        co_return std::nullopt;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw LearningError(QStringLiteral("Faylni o'qib bo'lmadi: ") + QFileInfo(filePath).fileName());
    MultipartField part{"file", QFileInfo(filePath).fileName(), "application/octet-stream", file.readAll()};
    HttpRequest request = apiRequest("POST", QStringLiteral("attachment/upload"), {}, MultipartForm{part});
    auto sending = send(client, std::move(request));
    const HttpResponse response = co_await sending;
    if (response.status != 200) {
        qCWarning(lcLessons).noquote() << "Rasm yuklash xatoligi:" << response.status;
        co_return std::nullopt;
    }
    const boost::json::object* object = objectOf(response).if_object();
    const boost::json::value* id = object ? object->if_contains("id") : nullptr;
    if (!id || id->is_null())
        co_return std::nullopt;
    co_return toolkit::json::anyAsText(*id);
}

}  // namespace kavsar::learning
