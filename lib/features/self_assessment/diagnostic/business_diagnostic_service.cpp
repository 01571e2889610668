#include "features/self_assessment/diagnostic/business_diagnostic_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "features/self_assessment/common/accepted_or_throw.h"
#include "features/self_assessment/common/assessment_http.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::self_assessment {

namespace {

Q_LOGGING_CATEGORY(lcDiagnosticService, "kavsar.self_assessment.diagnostic")

}  // namespace

QCoro::Task<QList<DiagnosticSection>> BusinessDiagnosticService::fetchQuestions(QString lang) {
    auto sending = sendWithBearer(m_client, "GET", QStringLiteral("business-diagnostic/questions"), {},
                                  {{QStringLiteral("lang"), lang}});
    const HttpResponse response = co_await sending;
    if (response.status != 200 || !response.data.is_array())
        throw BackendFailure(QStringLiteral("Failed to load diagnostic questions"));
    QList<DiagnosticSection> sections = toolkit::json::readList<DiagnosticSection>(response.data, "questions");
    co_return sections;
}

QCoro::Task<QList<BusinessDiagnosticResult>> BusinessDiagnosticService::fetchAllDiagnostics(QString businessId) {
    QList<BusinessDiagnosticResult> results;
    try {
        auto sending = sendWithBearer(m_client, "GET",
                                      QStringLiteral("business-diagnostic/all-by-business/") + pathSegment(businessId));
        const HttpResponse response = co_await sending;
        const std::optional<ServerAnswer> answer = acceptedAnswer(response);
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
    using toolkit::json::put;
    boost::json::object body;
    put(body, "businessId", businessId);
    put(body, "section", sectionCode);
    put(body, "language", language);
    put(body, "answers", answers);
    auto sending = sendWithBearer(m_client, "POST", QStringLiteral("business-diagnostic/run"),
                                  boost::json::value(std::move(body)));
    const HttpResponse response = co_await sending;
    const ServerAnswer answer = acceptedOrThrow<BackendFailure>(response, QStringLiteral("Failed to run diagnostic"));
    BusinessDiagnosticResult result = answer.record<BusinessDiagnosticResult>();
    co_return result;
}

}  // namespace kavsar::self_assessment
