#include "features/self_assessment/diagnostic/business_diagnostic_service.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/self_assessment/common/assessment_http.h"
#include "features/self_assessment/common/questionnaire_run.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::self_assessment {

namespace {

Q_LOGGING_CATEGORY(lcDiagnosticService, "kavsar.self_assessment.diagnostic")

}  // namespace

QCoro::Task<QList<DiagnosticSection>> BusinessDiagnosticService::fetchQuestions(QString lang) {
    const QString failure = QStringLiteral("Failed to load diagnostic questions");
    ServerRequest request = ServerRequest::get(QStringLiteral("business-diagnostic/questions"),
                                               {{QStringLiteral("lang"), lang}}, Accepts::json());
    request.refused = [failure](const ServerRefusal&) { throw BackendFailure(failure); };
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_array())
        throw BackendFailure(failure);
    QList<DiagnosticSection> sections = toolkit::json::readList<DiagnosticSection>(answer.body(), "questions");
    co_return sections;
}

QCoro::Task<QList<BusinessDiagnosticResult>> BusinessDiagnosticService::fetchAllDiagnostics(QString businessId) {
    QList<BusinessDiagnosticResult> results;
    try {
        auto sending = sendForAnswer(
            m_client,
            ServerRequest::get(QStringLiteral("business-diagnostic/all-by-business/") + pathSegment(businessId), {},
                               Accepts::successTrue()));
        const std::optional<ServerAnswer> answer = co_await sending;
        if (!answer || !answer->object().is_array())
            co_return results;
        results = answer->records<BusinessDiagnosticResult>();
    } catch (const std::exception& error) {
        qCDebug(lcDiagnosticService).noquote() << "stored results not read:" << failureText(error);
        results.clear();
    }
    co_return results;
}

QCoro::Task<BusinessDiagnosticResult> BusinessDiagnosticService::runDiagnostic(QList<DiagnosticAnswer> answers,
                                                                               QString businessId, QString language,
                                                                               QString sectionCode) {
    return runQuestionnaire<BusinessDiagnosticResult>(
        m_client, QStringLiteral("business-diagnostic/run"),
        {std::move(businessId), std::move(sectionCode), std::move(language), toolkit::json::toValue(answers)},
        refusedAsBackendFailure(QStringLiteral("Failed to run diagnostic")));
}

}  // namespace kavsar::self_assessment
