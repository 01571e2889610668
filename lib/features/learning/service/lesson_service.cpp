#include "features/learning/service/lesson_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/attachment_id.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/learning_http.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <boost/json.hpp>

namespace kavsar::learning {

namespace {

Q_LOGGING_CATEGORY(lcLessons, "kavsar.learning.lessons")

const QString kLessonNoToken = QStringLiteral("Token topilmadi");

}  // namespace

QCoro::Task<QList<LessonGet>> fetchLessonsByBusiness(QString businessId, ApiClient& client) {
    HttpRequest request = apiRequest("GET", QStringLiteral("lesson/by-business/") + pathSegment(businessId));
    auto sending = callLearningSigned(client, kLessonNoToken, std::move(request),
                                      phraseAndStatus(QStringLiteral("Darsliklarni olishda xatolik: ")));
    const ServerAnswer answer = co_await sending;
    co_return answer.records<LessonGet>();
}

QCoro::Task<void> addLesson(LessonDtoReq lesson, ApiClient& client) {
    HttpRequest request = apiRequest("POST", QStringLiteral("lesson"), {}, boost::json::value(lesson.toJson()));
    auto sending = callLearningSigned(client, kLessonNoToken, std::move(request),
                                      phraseAndStatus(QStringLiteral("Darslik qo‘shishda xatolik: ")));
    co_await sending;
}

QCoro::Task<void> editLesson(QString lessonId, LessonDtoReq lesson, ApiClient& client) {
    HttpRequest request =
        apiRequest("PUT", QStringLiteral("lesson/") + pathSegment(lessonId), {}, boost::json::value(lesson.toJson()));
    auto sending = callLearningSigned(client, kLessonNoToken, std::move(request),
                                      phraseAndStatus(QStringLiteral("Darslikni tahrirlashda xatolik: ")));
    co_await sending;
}

QCoro::Task<bool> deleteLesson(QString lessonId, ApiClient& client) {
    try {
        QCoro::Task<ServerAnswer> sending =
            sendRequest(client, signedRequest(apiRequest("DELETE", QStringLiteral("lesson/") + pathSegment(lessonId)),
                                              Accepts::successTrue()));
        co_await sending;
        co_return true;
    } catch (const NoStoredToken&) {
        co_return false;
    } catch (const std::exception& error) {
        qCWarning(lcLessons).noquote() << "lesson not deleted:" << errorText(error);
        co_return false;
    }
}

QCoro::Task<QList<RoleModel>> getRolesByBusiness(QString businessId, ApiClient& client) {
    HttpRequest request = apiRequest("GET", QStringLiteral("role/get-by-business/") + pathSegment(businessId));
    auto sending =
        callLearning(client, std::move(request), phraseAndStatus(QStringLiteral("Lavozimlarni olishda xato: ")));
    const ServerAnswer answer = co_await sending;
    co_return answer.records<RoleModel>();
}

QCoro::Task<QList<LessonUserGet>> fetchMyLessonsProgress(QString userId, ApiClient& client) {
    HttpRequest request = apiRequest("GET", QStringLiteral("lessonUser/by-user/") + pathSegment(userId));
    auto sending = callLearningSigned(client, QStringLiteral("Token yo‘q"), std::move(request),
                                      fixedRefusal(QStringLiteral("Darslarni olishda xatolik")));
    const ServerAnswer answer = co_await sending;
    co_return answer.records<LessonUserGet>();
}

QCoro::Task<std::optional<QString>> uploadFileToServer(QString filePath, ApiClient& client) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw LearningError(QStringLiteral("Faylni o'qib bo'lmadi: "), QFileInfo(filePath).fileName());
    MultipartField part{"file", QFileInfo(filePath).fileName(), "application/octet-stream", file.readAll()};
    std::optional<ServerAnswer> answer;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(
            client, signedRequest(apiRequest("POST", QStringLiteral("attachment/upload"), {}, MultipartForm{part}),
                                  Accepts::json()));
        answer = co_await sending;
    } catch (const NoStoredToken&) {
        co_return std::nullopt;
    } catch (const ServerRefusal& refusal) {
        qCWarning(lcLessons).noquote() << "Rasm yuklash xatoligi:" << refusal.status();
        co_return std::nullopt;
    }
    co_return attachmentIdOf(*answer);
}

}  // namespace kavsar::learning
