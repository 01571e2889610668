#pragma once

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"
#include "core/repositories/repositories_fwd.h"
#include "features/reports/models/branch_option.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <boost/json/fwd.hpp>

#include <exception>
#include <memory>

class QComboBox;
class QLoggingCategory;

namespace kavsar::reports {

const QLoggingCategory& reportsLog();

// What one report request came to. The pages treat anything but `Accepted` as "keep what is
// shown"; they never show these to the user, the console has the reason.
enum class ReportOutcome { Accepted, NoToken, Refused, Failed };

struct ReportAnswer {
    ReportOutcome outcome = ReportOutcome::Failed;
    std::shared_ptr<const boost::json::value> body;  // set when accepted
    // Why it was refused or failed, for a page that tells its failed load.
    std::exception_ptr failure;
};

// A GET of a report under the server base address, signed with the stored token; without one
// nothing is sent ("Token not found"). Only a 200 answer is accepted; another status
// ("<refusedText><status>") and a failure ("<errorText><failure>") are console lines.
QCoro::Task<ReportAnswer> getReport(ApiClient& client, QString path, QueryItems query, QString refusedText,
                                    QString errorText);

// The user's stored branches as a report's choices. Unreadable ones are a console line and no
// choices, so that the report still opens, on all branches, rather than never loading.
QCoro::Task<QList<BranchOption>> storedBranchOptions(UserRepository& users);

// Opens a report's branch choice on all branches: reads the stored branches into `options`,
// clears `chosen` and fills `box` under the all-branches item. Touches nothing when `page`
// is gone by the time the branches are read.
QCoro::Task<void> openBranchChoiceOnAll(QPointer<QObject> page, UserRepository& users, QComboBox& box, const Tr& tr,
                                        QList<BranchOption>& options, QString& chosen);

// The "object" of an accepted answer's body; null when there is none.
const boost::json::value* objectOf(const ReportAnswer& answer);
// The objects of a JSON list in order, anything else left out; empty when it is no list.
QList<boost::json::object> objectRows(const boost::json::value* list);

}  // namespace kavsar::reports
