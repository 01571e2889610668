#include "features/reports/service/report_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_request.h"
#include "core/repositories/stored_branches.h"
#include "features/reports/models/report_values.h"
#include "features/reports/widgets/report_widgets.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QLoggingCategory>

namespace kavsar::reports {

Q_LOGGING_CATEGORY(lcReports, "kavsar.reports")

const QLoggingCategory& reportsLog() {
    return lcReports();
}

QCoro::Task<ReportAnswer> getReport(ApiClient& client, QString path, QueryItems query, QString refusedText,
                                    QString errorText) {
    ReportAnswer answer;
    // A proxy's page sent with 200 is no report: it fails, never reads as an empty one.
    Accepts accepts = Accepts::json();
    accepts.otherAnswersRefuse = true;
    ServerRequest request = ServerRequest::get(std::move(path), std::move(query), std::move(accepts));
    request.needsToken = true;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        const ServerAnswer judged = co_await sending;
        answer.body = std::make_shared<const boost::json::value>(judged.body());
        answer.outcome = ReportOutcome::Accepted;
    } catch (const NoStoredToken&) {
        qCWarning(lcReports) << "Token not found";
        answer.outcome = ReportOutcome::NoToken;
    } catch (const ServerRefusal& refusal) {
        answer.failure = std::current_exception();
        qCWarning(lcReports).noquote() << refusedText + QString::number(refusal.statusCode().value_or(0));
        answer.outcome = ReportOutcome::Refused;
    } catch (const std::exception& error) {
        answer.failure = std::current_exception();
        qCWarning(lcReports).noquote() << errorText + QString::fromUtf8(error.what());
        answer.outcome = ReportOutcome::Failed;
    }
    co_return answer;
}

QCoro::Task<QList<BranchOption>> storedBranchOptions(UserRepository& users) {
    QCoro::Task<QList<BranchModel>> reading = storedBranchesOrNone(users);
    const QList<BranchModel> stored = co_await reading;
    co_return branchOptions(stored);
}

QCoro::Task<void> openBranchChoiceOnAll(QPointer<QObject> page, UserRepository& users, QComboBox& box, const Tr& tr,
                                        QList<BranchOption>& options, QString& chosen) {
    QCoro::Task<QList<BranchOption>> reading = storedBranchOptions(users);
    QList<BranchOption> read = co_await reading;
    if (!page)
        co_return;
    options = std::move(read);
    chosen.clear();
    fillBranchChoice(box, tr, QStringLiteral("all"), options, chosen);
}

const boost::json::value* objectOf(const ReportAnswer& answer) {
    const boost::json::value* body = answer.body.get();
    return body ? objectIn(body->if_object()) : nullptr;
}

QList<boost::json::object> objectRows(const boost::json::value* list) {
    QList<boost::json::object> rows;
    const boost::json::array* items = list ? list->if_array() : nullptr;
    if (!items)
        return rows;
    rows.reserve(qsizetype(items->size()));
    for (const boost::json::value& item : *items) {
        if (const boost::json::object* row = item.if_object())
            rows.append(*row);
    }
    return rows;
}

}  // namespace kavsar::reports
