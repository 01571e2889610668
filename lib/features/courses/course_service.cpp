#include "features/courses/course_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/attachment_id.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"

#include <QFile>
#include <QLoggingCategory>

namespace kavsar::courses {

namespace {

Q_LOGGING_CATEGORY(lcCourses, "kavsar.courses")

// What the server said of a refusal, for the log.
QString refusalLine(const ServerRefusal& refusal) {
    return QStringLiteral("status=%1, message=%2")
        .arg(refusal.status())
        .arg(refusal.serverMessage().value_or(QString()));
}

// Status 200 with "success": true is a done change; a refusal is false, told in the log.
QCoro::Task<bool> courseChange(ApiClient& client, HttpRequest request, const char* what) {
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), Accepts::successTrue());
    try {
        const ServerAnswer answer = co_await calling;
        qCInfo(lcCourses).noquote() << QStringLiteral("📋 %1 answer:").arg(QLatin1String(what))
                                    << QString::fromUtf8(answer.response().raw);
    } catch (const ServerRefusal& refusal) {
        qCWarning(lcCourses).noquote() << QStringLiteral("📋 %1 failed: ").arg(QLatin1String(what)) +
                                              refusalLine(refusal);
        co_return false;
    }
    co_return true;
}

QString courseBodyText(const boost::json::value& body) {
    return QString::fromStdString(toolkit::json::toText(body));
}

}  // namespace

QCoro::Task<QList<CourseDto>> CourseService::getAllCourses(const Tr& tr) {
    HttpRequest request;
    request.path = QStringLiteral("course");
    request.setHeader("Accept-Language", tr.language().toUtf8());
    QCoro::Task<ServerAnswer> sending =
        callServer(m_client, std::move(request), Accepts::successTrue(), [](const ServerRefusal& refusal) {
            throw PlainException(QStringLiteral("Failed to load courses: ") +
                                 refusal.serverMessage().value_or(QString::number(refusal.status())));
        });
    const ServerAnswer answer = co_await sending;
    QList<CourseDto> courses;
    if (answer.object().is_array()) {
        for (const boost::json::value& entry : answer.object().get_array()) {
            if (entry.is_object())
                courses.append(answer.read([&entry] { return CourseDto::fromJson(entry); }));
        }
    }
    co_return courses;
}

QCoro::Task<bool> CourseService::addCourse(CourseDto dto) {
    const boost::json::object body = dto.toJson();
    qCInfo(lcCourses).noquote() << "📋 addCourse body:" << courseBodyText(body);
    QCoro::Task<bool> changing =
        courseChange(m_client, apiRequest("POST", QStringLiteral("course"), {}, boost::json::value(body)), "addCourse");
    co_return co_await changing;
}

QCoro::Task<bool> CourseService::editCourse(QString id, CourseDto dto) {
    const boost::json::object body = dto.toJson();
    qCInfo(lcCourses).noquote() << "📋 editCourse body:" << courseBodyText(body);
    QCoro::Task<bool> changing = courseChange(
        m_client, apiRequest("PUT", QStringLiteral("course/") + pathSegment(id), {}, boost::json::value(body)),
        "editCourse");
    co_return co_await changing;
}

QCoro::Task<bool> CourseService::deleteCourse(QString id) {
    QCoro::Task<bool> changing =
        courseChange(m_client, apiRequest("DELETE", QStringLiteral("course/") + pathSegment(id)), "deleteCourse");
    co_return co_await changing;
}

QCoro::Task<std::optional<QString>> FileUploadService::uploadFileToServer(QString filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw PlainException(QStringLiteral("Faylni o'qib bo'lmadi: ") + fileNameOf(filePath));
    MultipartField part{"file", fileNameOf(filePath), "application/octet-stream", file.readAll()};
    file.close();
    qCInfo(lcCourses).noquote() << "📋 Faylni yuklash: " + filePath;
    ServerRequest request =
        ServerRequest::post(QStringLiteral("attachment/upload"), MultipartForm{part}, Accepts::json());
    request.needsToken = true;
    std::optional<ServerAnswer> answer;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        answer = co_await sending;
    } catch (const NoStoredToken&) {
        qCWarning(lcCourses).noquote() << "Token mavjud emas";
        co_return std::nullopt;
    } catch (const ServerRefusal& refusal) {
        qCWarning(lcCourses).noquote() << "Rasm yuklash xatoligi: " << refusal.status();
        co_return std::nullopt;
    }
    const std::optional<QString> id = attachmentIdOf(*answer);
    if (id)
        qCInfo(lcCourses).noquote() << "📋 Rasm id: " + *id;
    else
        qCWarning(lcCourses).noquote() << "Rasm yuklash xatoligi: javobda id yo'q";
    co_return id;
}

QCoro::Task<CoursesReading> readAllCourses(CourseService& service, const Tr& tr) {
    CoursesReading reading;
    try {
        QCoro::Task<QList<CourseDto>> asking = service.getAllCourses(tr);
        reading.courses = co_await asking;
    } catch (const std::exception&) {
        reading.failure = std::current_exception();
    }
    co_return reading;
}

QString fileNameOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

QString failureMessage(std::exception_ptr failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const PlainException& plain) {
        return plain.message();
    } catch (...) {
    }
    return shownReason(failure);
}

}  // namespace kavsar::courses
