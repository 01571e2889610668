#include "features/returns/return_approvals_bloc.h"

#include "core/api_client/http/http_types.h"
#include "core/api_client/server_call.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/returns/return_approval_service.h"
#include "features/stock/stock_requests.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::returns {

namespace {

Q_LOGGING_CATEGORY(lcReturnApprovalsBloc, "kavsar.products.return_approvals")

const QStringList kCountedStatuses{QString(), QStringLiteral("PENDING"), QStringLiteral("APPROVED"),
                                   QStringLiteral("REJECTED")};

// The text of the action error dialog for a failed decision: a refusal in the server's words,
// else `refused`; a fault in the words of an object body, else `withBody` (an object without
// them, or an answer on a success status that is none of the server's), else `withoutBody`, as
// for no answer at all. A decision whose outcome is not known is told so: it may be stored,
// and the next one asks the lists first.
QString failureMessage(const std::exception_ptr& error, const QString& refused, const QString& withBody,
                       const QString& withoutBody, const Tr& tr) {
    try {
        std::rethrow_exception(error);
    } catch (const DecisionUnknown&) {
        return tr.text(QString::fromLatin1(kOutcomeUnknownKey));
    } catch (const ServerRefusal& refusal) {
        return refusal.serverMessage().value_or(refused);
    } catch (const ServerFault& fault) {
        if (fault.bodyWasObject())
            return fault.serverMessage().value_or(withBody);
        const std::optional<int> status = fault.statusCode();
        return status && *status >= 500 ? withoutBody : withBody;
    } catch (...) {
    }
    return withoutBody;
}

// The text of a failed approval, rejection or resubmission, in the return approval words.
QString decisionFailureMessage(const std::exception_ptr& error, const Tr& tr) {
    return failureMessage(error, tr.text(QStringLiteral("return_approval.action_refused")),
                          tr.text(QStringLiteral("return_approval.server_failure")),
                          tr.text(QStringLiteral("return_approval.connection_failure")), tr);
}

}  // namespace

std::vector<boost::json::object> ReturnApprovalsState::visible() const {
    std::vector<boost::json::object> kept;
    for (const boost::json::object& request : requests) {
        if (returnMatches(request, query))
            kept.push_back(request);
    }
    return kept;
}

ReturnApprovalsBloc::ReturnApprovalsBloc(ReturnApprovalService& service, const Tr& tr, QObject* parent)
    : Bloc(ReturnApprovalsState{}, parent), m_service(service), m_tr(tr) {
    on(&ReturnApprovalsBloc::onReload, toolkit::bloc::restartable());
    on(&ReturnApprovalsBloc::onLoadMore, toolkit::bloc::droppable());
    on(&ReturnApprovalsBloc::onLoadCounts, toolkit::bloc::restartable());
    on(&ReturnApprovalsBloc::onApprove, toolkit::bloc::droppable());
    on(&ReturnApprovalsBloc::onReject, toolkit::bloc::droppable());
    on(&ReturnApprovalsBloc::onResubmit, toolkit::bloc::droppable());
    on<return_approvals_event::StatusChosen>([this](const return_approvals_event::StatusChosen& event, Emitter& emit) {
        ReturnApprovalsState next = emit.state();
        next.statusFilter = event.status;
        emit(next);
        add(return_approvals_event::Reload{});
    });
    on<return_approvals_event::SearchChanged>([](const return_approvals_event::SearchChanged& event, Emitter& emit) {
        ReturnApprovalsState next = emit.state();
        next.query = event.text.trimmed().toLower();
        emit(next);
    });
}

QCoro::Task<void> ReturnApprovalsBloc::onReload(const return_approvals_event::Reload&, Emitter& emit) {
    ++m_generation;
    ReturnApprovalsState starting = emit.state();
    starting.requests.clear();
    starting.page = 0;
    starting.totalPages = 1;
    starting.loading = true;
    starting.loadFailure = nullptr;
    emit(starting);
    try {
        QCoro::Task<ReturnApprovalPage> asking = m_service.list(starting.statusFilter, 0);
        const ReturnApprovalPage answer = co_await asking;
        if (!emit.isActive())
            co_return;
        ReturnApprovalsState next = emit.state();
        next.loading = false;
        next.requests = answer.requests;
        next.totalPages = answer.totalPages;
        emit(next);
    } catch (...) {
        if (!emit.isActive())
            co_return;
        qCWarning(lcReturnApprovalsBloc) << "the first page of return requests could not be loaded";
        ReturnApprovalsState next = emit.state();
        next.loading = false;
        next.loadFailure = std::current_exception();
        emit(next);
    }
}

QCoro::Task<void> ReturnApprovalsBloc::onLoadMore(const return_approvals_event::LoadMore&, Emitter& emit) {
    const ReturnApprovalsState& current = emit.state();
    if (current.loading || current.page + 1 >= current.totalPages)
        co_return;
    // The page number moves on only once its page has come, so a page whose request failed
    // is asked for again by the next scroll instead of being skipped.
    const int wanted = current.page + 1;
    const int generation = m_generation;
    ReturnApprovalsState starting = current;
    starting.loading = true;
    emit(starting);
    std::optional<ReturnApprovalPage> answer;
    try {
        QCoro::Task<ReturnApprovalPage> asking = m_service.list(starting.statusFilter, wanted);
        answer = co_await asking;
    } catch (...) {
        qCWarning(lcReturnApprovalsBloc) << "page" << wanted << "of the return requests could not be loaded";
    }
    if (!emit.isActive())
        co_return;
    ReturnApprovalsState next = emit.state();
    // A reload since then owns the list.
    if (generation != m_generation)
        co_return;
    next.loading = false;
    if (answer) {
        next.requests.insert(next.requests.end(), answer->requests.begin(), answer->requests.end());
        next.totalPages = answer->totalPages;
        next.page = wanted;
    }
    emit(next);
}

QCoro::Task<void> ReturnApprovalsBloc::onLoadCounts(const return_approvals_event::LoadCounts&, Emitter& emit) {
    for (const QString& status : kCountedStatuses) {
        std::optional<int> counted;
        try {
            QCoro::Task<std::optional<int>> asking = m_service.count(status);
            counted = co_await asking;
        } catch (...) {
            co_return;
        }
        if (!emit.isActive())
            co_return;
        if (counted) {
            ReturnApprovalsState next = emit.state();
            next.counts.insert(status, *counted);
            emit(next);
        }
    }
}

void ReturnApprovalsBloc::fail(Emitter& emit, const boost::json::object& request, const QString& message) {
    ReturnApprovalsState next = emit.state();
    next.deciding = false;
    next.failure = ReturnActionFailure{request, message, saysNoCustomer(message), ++m_failures};
    emit(next);
}

QCoro::Task<void> ReturnApprovalsBloc::decide(boost::json::object request, QString action, boost::json::object body,
                                              Emitter& emit) {
    try {
        QCoro::Task<ServerAnswer> sending = m_service.decide(returnRequestId(request), action, std::move(body));
        co_await sending;
    } catch (...) {
        if (!emit.isActive())
            co_return;
        fail(emit, request, decisionFailureMessage(std::current_exception(), m_tr));
        co_return;
    }
    if (!emit.isActive())
        co_return;
    ReturnApprovalsState next = emit.state();
    next.deciding = false;
    next.failure.reset();
    emit(next);
    add(return_approvals_event::Reload{});
    add(return_approvals_event::LoadCounts{});
}

QCoro::Task<void> ReturnApprovalsBloc::onApprove(const return_approvals_event::Approve& event, Emitter& emit) {
    if (emit.state().deciding)
        co_return;
    ReturnApprovalsState starting = emit.state();
    starting.deciding = true;
    starting.failure.reset();
    emit(starting);
    if (event.fromCashDesk) {
        try {
            QCoro::Task<void> first = m_service.payFromCashDesk(returnRequestId(event.request));
            co_await first;
        } catch (...) {
            const QString failed = m_tr.text(QStringLiteral("return_approval.cash_desk_failure"));
            if (emit.isActive())
                fail(emit, event.request, failureMessage(std::current_exception(), failed, failed, failed, m_tr));
            co_return;
        }
        if (!emit.isActive())
            co_return;
    }
    QCoro::Task<void> deciding = decide(event.request, QStringLiteral("approve"), {}, emit);
    co_await deciding;
}

QCoro::Task<void> ReturnApprovalsBloc::onReject(const return_approvals_event::Reject& event, Emitter& emit) {
    const QString reason = event.reason.trimmed();
    if (reason.isEmpty() || emit.state().deciding)
        co_return;
    ReturnApprovalsState starting = emit.state();
    starting.deciding = true;
    starting.failure.reset();
    emit(starting);
    boost::json::object body{{"reason", toolkit::json::toJsonString(reason)}};
    QCoro::Task<void> deciding = decide(event.request, QStringLiteral("reject"), std::move(body), emit);
    co_await deciding;
}

QCoro::Task<void> ReturnApprovalsBloc::onResubmit(const return_approvals_event::Resubmit& event, Emitter& emit) {
    if (emit.state().deciding)
        co_return;
    ReturnApprovalsState starting = emit.state();
    starting.deciding = true;
    emit(starting);
    // A resubmission the server did not take is a failure, so its form keeps what was typed.
    std::optional<QString> refusal;
    try {
        QCoro::Task<ServerAnswer> sending =
            m_service.resubmit(returnRequestId(event.request), event.payload, event.description);
        co_await sending;
    } catch (const ServerRefusal&) {
        refusal = decisionFailureMessage(std::current_exception(), m_tr);
    } catch (...) {
        if (!emit.isActive())
            co_return;
        fail(emit, event.request, decisionFailureMessage(std::current_exception(), m_tr));
        co_return;
    }
    if (!emit.isActive())
        co_return;
    if (refusal) {
        fail(emit, event.request, *refusal);
    } else {
        ReturnApprovalsState next = emit.state();
        next.deciding = false;
        next.failure.reset();
        next.statusFilter = QStringLiteral("PENDING");
        emit(next);
    }
    add(return_approvals_event::Reload{});
    add(return_approvals_event::LoadCounts{});
}

}  // namespace kavsar::returns
