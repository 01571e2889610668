#include "features/courses/course_service.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"

#include <QFile>
#include <QLoggingCategory>

namespace kavsar::courses {

namespace {

Q_LOGGING_CATEGORY(lcCourses, "kavsar.courses")

bool succeeded(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* success = successIn(body);
    return response.status == 200 && success && success->is_bool() && success->as_bool();
}

QString messageOf(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* message = body ? body->if_contains("message") : nullptr;
    if (!message || message->is_null())
        return {};
    return message->is_string() ? toolkit::json::toQString(message->get_string()) : toolkit::json::anyAsText(*message);
}

QString courseBodyText(const boost::json::value& body) {
    return QString::fromStdString(toolkit::json::toText(body));
}

}  // namespace

QCoro::Task<QList<CourseDto>> CourseService::getAllCourses(const Tr& tr) {
    HttpRequest request;
    request.path = QStringLiteral("course");
    request.setHeader("Accept-Language", tr.language().toUtf8());
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    if (!succeeded(response)) {
        const QString message = messageOf(response);
        throw PlainException(QStringLiteral("Failed to load courses: ") +
                             (message.isEmpty() ? QString::number(response.status) : message));
    }
    QList<CourseDto> courses;
    const boost::json::value* object = response.data.as_object().if_contains("object");
    if (object && object->is_array()) {
        for (const boost::json::value& entry : object->get_array()) {
            if (entry.is_object())
                courses.append(CourseDto::fromJson(entry));
        }
    }
    co_return courses;
}

QCoro::Task<bool> CourseService::addCourse(CourseDto dto) {
    const boost::json::object body = dto.toJson();
    qCInfo(lcCourses).noquote() << "📋 addCourse body:" << courseBodyText(body);
    QCoro::Task<HttpResponse> sending = m_client.http().post(QStringLiteral("course"), boost::json::value(body));
    const HttpResponse response = co_await sending;
    qCInfo(lcCourses).noquote() << "📋 addCourse answer:" << courseBodyText(response.data);
    if (!succeeded(response)) {
        qCWarning(lcCourses).noquote() << QStringLiteral("📋 addCourse failed: status=%1, message=%2")
                                              .arg(response.status)
                                              .arg(messageOf(response));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> CourseService::editCourse(QString id, CourseDto dto) {
    const boost::json::object body = dto.toJson();
    qCInfo(lcCourses).noquote() << "📋 editCourse body:" << courseBodyText(body);
    QCoro::Task<HttpResponse> sending =
        m_client.http().put(QStringLiteral("course/") + pathSegment(id), boost::json::value(body));
    const HttpResponse response = co_await sending;
    qCInfo(lcCourses).noquote() << "📋 editCourse answer:" << courseBodyText(response.data);
    if (!succeeded(response)) {
        qCWarning(lcCourses).noquote() << QStringLiteral("📋 editCourse failed: status=%1, message=%2")
                                              .arg(response.status)
                                              .arg(messageOf(response));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> CourseService::deleteCourse(QString id) {
    QCoro::Task<HttpResponse> sending = m_client.http().deleteResource(QStringLiteral("course/") + pathSegment(id));
    const HttpResponse response = co_await sending;
    co_return succeeded(response);
}

QCoro::Task<std::optional<QString>> FileUploadService::uploadFileToServer(QString filePath) {
    QCoro::Task<std::optional<AccessToken>> reading = m_client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!token) {
        qCWarning(lcCourses).noquote() << "Token mavjud emas";
        co_return std::nullopt;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw PlainException(QStringLiteral("Faylni o'qib bo'lmadi: ") + fileNameOf(filePath));
    MultipartField part{"file", fileNameOf(filePath), "application/octet-stream", file.readAll()};
    file.close();
    qCInfo(lcCourses).noquote() << "📋 Faylni yuklash: " + filePath;
    // Through the client's channel: its time-outs hold, and its token step puts the bearer
    // token on the form.
    QCoro::Task<HttpResponse> sending =
        m_client.http().post(QStringLiteral("attachment/upload"), MultipartForm{part});
    const HttpResponse response = co_await sending;
    if (response.status != 200) {
        qCWarning(lcCourses).noquote() << "Rasm yuklash xatoligi: " << response.status;
        co_return std::nullopt;
    }
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* object = body ? body->if_contains("object") : nullptr;
    const boost::json::value* id = object && object->is_object() ? object->get_object().if_contains("id") : nullptr;
    if (!id || id->is_null()) {
        qCWarning(lcCourses).noquote() << "Rasm yuklash xatoligi: javobda id yo'q";
        co_return std::nullopt;
    }
    const QString text = id->is_string() ? toolkit::json::toQString(id->get_string()) : toolkit::json::anyAsText(*id);
    qCInfo(lcCourses).noquote() << "📋 Rasm id: " + text;
    co_return text;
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
