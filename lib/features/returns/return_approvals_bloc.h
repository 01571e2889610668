#pragma once

// The return approvals page's state container: the loaded requests page by page, the status
// filter and its counts, the search of what is loaded, and the decisions on one request.

#include "core/page_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <boost/json/object.hpp>

#include <QList>
#include <QMap>
#include <QString>
#include <vector>

#include <exception>
#include <optional>
#include <variant>

namespace kavsar::returns {

class ReturnApprovalService;

// A decision the server did not take, for the action error dialog; `serial` tells two
// failures with the same text apart.
struct ReturnActionFailure {
    boost::json::object request;
    QString message;
    bool noCustomer = false;
    int serial = 0;

    bool operator==(const ReturnActionFailure&) const = default;
};

struct ReturnApprovalsState {
    std::vector<boost::json::object> requests;
    int page = 0;  // the last page loaded
    int totalPages = 1;
    bool loading = false;
    bool deciding = false;
    QString statusFilter;  // empty for all, else "PENDING", "APPROVED" or "REJECTED"
    QString query;         // trimmed, lower case
    QMap<QString, int> counts;
    std::optional<ReturnActionFailure> failure;
    // Why the first page could not be read; none once it was.
    std::exception_ptr loadFailure;

    // The loaded requests the search keeps, in order.
    std::vector<boost::json::object> visible() const;
    bool operator==(const ReturnApprovalsState&) const = default;
};

namespace return_approvals_event {
// The first page again (refresh, a chip, after a decision); a newer one supersedes it.
struct Reload {};
// The page after the last loaded one, when there is one and nothing loads.
struct LoadMore {};
struct LoadCounts {};
struct StatusChosen {
    QString status;
};
struct SearchChanged {
    QString text;
};
struct Approve {
    boost::json::object request;
    // The money goes back from the cash desk: the approval the server asks for when the
    // sale has no customer.
    bool fromCashDesk = false;
};
struct Reject {
    boost::json::object request;
    QString reason;
};
struct Resubmit {
    boost::json::object request;
    boost::json::object payload;
    QString description;
};
}  // namespace return_approvals_event

using ReturnApprovalsEvent =
    std::variant<returns::return_approvals_event::Reload, returns::return_approvals_event::LoadMore,
                 returns::return_approvals_event::LoadCounts, returns::return_approvals_event::StatusChosen,
                 returns::return_approvals_event::SearchChanged, returns::return_approvals_event::Approve,
                 returns::return_approvals_event::Reject, returns::return_approvals_event::Resubmit>;

class ReturnApprovalsBloc : public toolkit::bloc::Bloc<ReturnApprovalsEvent, ReturnApprovalsState> {
public:
    ReturnApprovalsBloc(ReturnApprovalService& service, const Tr& tr, QObject* parent = nullptr);

private:
    QCoro::Task<void> onReload(const returns::return_approvals_event::Reload& event, Emitter& emit);
    QCoro::Task<void> onLoadMore(const returns::return_approvals_event::LoadMore& event, Emitter& emit);
    QCoro::Task<void> onLoadCounts(const returns::return_approvals_event::LoadCounts& event, Emitter& emit);
    QCoro::Task<void> onApprove(const returns::return_approvals_event::Approve& event, Emitter& emit);
    QCoro::Task<void> onReject(const returns::return_approvals_event::Reject& event, Emitter& emit);
    QCoro::Task<void> onResubmit(const returns::return_approvals_event::Resubmit& event, Emitter& emit);

    // Sends one decision and settles it: a refusal becomes the failure, anything else
    // reloads the list and the counts.
    QCoro::Task<void> decide(boost::json::object request, QString action, boost::json::object body, Emitter& emit);
    void fail(Emitter& emit, const boost::json::object& request, const QString& message);

    ReturnApprovalService& m_service;
    const Tr& m_tr;
    int m_failures = 0;
    int m_generation = 0;  // of the first pages asked for
};

}  // namespace kavsar::returns
