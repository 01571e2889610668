#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

namespace kavsar {
class ApiClient;
}

namespace kavsar::audit {

struct QuestionForm;

// The audit questions and business categories on the server, through the shared client's
// HTTP connection. A list whose body is not a JSON array of objects is a failure; a change or
// upload the server answers outside 200 to 299 is a failure too, never reported as done.
class AuditQuestionService {
public:
    explicit AuditQuestionService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<boost::json::object>> categories();
    QCoro::Task<QList<boost::json::object>> questions(QString categoryId);
    QCoro::Task<void> deleteQuestion(QString questionId);
    QCoro::Task<void> addQuestion(boost::json::object body);
    QCoro::Task<void> changeQuestion(QString questionId, boost::json::object body);
    // The new attachment's id. Throws when the answer does not name one.
    QCoro::Task<QString> uploadPicture(QByteArray bytes, QString fileName);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::audit
