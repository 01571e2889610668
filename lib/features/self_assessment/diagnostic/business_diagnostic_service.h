#pragma once

#include "features/self_assessment/diagnostic/diagnostic_records.h"

#include <QCoroTask>

namespace kavsar {
class ApiClient;
}

namespace kavsar::self_assessment {

// The server's business-diagnostic endpoints. Refusals raise BackendFailure; transport
// failures pass through unchanged, except for the stored results, which never fail.
class BusinessDiagnosticService {
public:
    explicit BusinessDiagnosticService(ApiClient& client) : m_client(client) {}

    // The areas with their questions in `lang`, from a bare array answered 200.
    QCoro::Task<QList<DiagnosticSection>> fetchQuestions(QString lang);
    // The stored results; an empty list for anything but an accepted, readable answer.
    QCoro::Task<QList<BusinessDiagnosticResult>> fetchAllDiagnostics(QString businessId);
    QCoro::Task<BusinessDiagnosticResult> runDiagnostic(QList<DiagnosticAnswer> answers, QString businessId,
                                                        QString language, QString sectionCode);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::self_assessment
