#include "features/audit/service/audit_question_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/attachment_id.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <QMimeDatabase>

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar::audit {

namespace {

QList<boost::json::object> objectsOf(const boost::json::value& data, const char* what) {
    const boost::json::array* array = data.if_array();
    if (!array)
        throw toolkit::json::JsonTypeError(what, "array", toolkit::json::kindName(data));
    QList<boost::json::object> objects;
    for (const boost::json::value& element : *array) {
        if (!element.is_object())
            throw toolkit::json::JsonTypeError(what, "array of objects", toolkit::json::kindName(element));
        objects.append(element.get_object());
    }
    return objects;
}

// A change the server refused, or answered with a proxy's page, is not done, whatever the form
// of its answer.
void requireAccepted(const HttpResponse& response) {
    judgeAnswer(response, Accepts::anySuccessStatus());
}

// The list of a read: only a 200 carries one; an error answer's body is no list.
QList<boost::json::object> listOf(const HttpResponse& response, const char* what) {
    const ServerAnswer answer = judgeAnswer(response, Accepts::json());
    return answer.read([&answer, what] { return objectsOf(answer.body(), what); });
}

}  // namespace

QCoro::Task<QList<boost::json::object>> AuditQuestionService::categories() {
    QCoro::Task<HttpResponse> sending = m_client.http().get(QStringLiteral("/business-category"));
    const HttpResponse response = co_await sending;
    co_return listOf(response, "business categories");
}

QCoro::Task<QList<boost::json::object>> AuditQuestionService::questions(QString categoryId) {
    QCoro::Task<HttpResponse> sending = m_client.http().get(QStringLiteral("/questions/") + pathSegment(categoryId));
    const HttpResponse response = co_await sending;
    co_return listOf(response, "questions");
}

QCoro::Task<void> AuditQuestionService::deleteQuestion(QString questionId) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().deleteResource(QStringLiteral("/questions/") + pathSegment(questionId));
    const HttpResponse response = co_await sending;
    requireAccepted(response);
}

QCoro::Task<void> AuditQuestionService::addQuestion(boost::json::object body) {
    HttpBody payload = boost::json::value(std::move(body));
    QCoro::Task<HttpResponse> sending = m_client.http().post(QStringLiteral("/questions"), std::move(payload));
    const HttpResponse response = co_await sending;
    requireAccepted(response);
}

QCoro::Task<void> AuditQuestionService::changeQuestion(QString questionId, boost::json::object body) {
    HttpBody payload = boost::json::value(std::move(body));
    QCoro::Task<HttpResponse> sending =
        m_client.http().put(QStringLiteral("/questions/") + pathSegment(questionId), std::move(payload));
    const HttpResponse response = co_await sending;
    requireAccepted(response);
}

QCoro::Task<QString> AuditQuestionService::uploadPicture(QByteArray bytes, QString fileName) {
    MultipartField file;
    file.name = "file";
    file.fileName = fileName;
    file.contentType = QMimeDatabase().mimeTypeForFileNameAndData(fileName, bytes).name().toUtf8();
    file.data = std::move(bytes);
    HttpBody form = MultipartForm{file};
    QCoro::Task<HttpResponse> sending = m_client.http().post(QStringLiteral("/attachment/upload"), std::move(form));
    const HttpResponse response = co_await sending;
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    const ServerAnswer answer = judgeAnswer(response, accepts);
    const std::optional<QString> id = attachmentIdOf(answer);
    if (!id)
        throw std::runtime_error("the upload's answer names no attachment (status " + std::to_string(response.status) +
                                 ")");
    if (id->isEmpty())
        throw std::runtime_error("the upload's answer names no attachment");
    co_return QString(*id);
}

}  // namespace kavsar::audit
