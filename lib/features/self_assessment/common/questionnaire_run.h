#pragma once

// The run the diagnostic and the vision share: the answers posted with the business and the
// language, and the result the server made of them read back from the accepted answer.

#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar::self_assessment {

struct QuestionnaireAnswers {
    QString businessId;
    // Where the run is of one section only.
    std::optional<QString> section;
    QString language;
    boost::json::value answers;
};

// The body of a run: "businessId", then "section" where there is one, "language" and "answers".
boost::json::object questionnaireRunBody(QuestionnaireAnswers answers);

// Posts `answers` to `path` and reads the accepted answer's "object" as the result; a refusal
// fails through `refused`.
template <toolkit::json::JsonRecord Result>
QCoro::Task<Result> runQuestionnaire(ApiClient& client, QString path, QuestionnaireAnswers answers,
                                     RefusalStep refused) {
    ServerRequest request = ServerRequest::post(
        std::move(path), boost::json::value(questionnaireRunBody(std::move(answers))), Accepts::successTrue());
    request.refused = std::move(refused);
    auto sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    Result result = answer.record<Result>();
    co_return result;
}

}  // namespace kavsar::self_assessment
