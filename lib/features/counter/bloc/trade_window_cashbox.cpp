// The cashbox's shift checked and closed.

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

#include "features/counter/bloc/cashbox_service.h"

#include <utility>

namespace kavsar::counter {

using namespace trade_window_steps;

namespace {

// The "id" of a shift report as text; empty when it has none.
QString reportIdOf(const boost::json::object& report) {
    const boost::json::value* id = report.if_contains("id");
    if (!id || id->is_null())
        return QString();
    if (id->is_string())
        return QString::fromUtf8(id->get_string().data(), qsizetype(id->get_string().size()));
    return QString::fromStdString(toolkit::json::toText(*id));
}

// Closes the seller's shift, or all of the branch's; the closed report's id when the answer
// names one.
QCoro::Task<QString> sendClose(ApiClient& client, bool all, QString branchId) {
    CashboxService closer(client);
    if (all) {
        const boost::json::object closed = co_await closer.closeAllCashboxes(branchId);
        co_return reportIdOf(closed);
    }
    co_await closer.closeCashbox(branchId);
    co_return QString();
}

// The closed shift `report` showed open, in the history since a close sent at `sentAtMs`.
QCoro::Task<std::optional<QString>> findClose(ApiClient& client, boost::json::object report, bool all,
                                              qint64 sentAtMs) {
    CashboxService history(client);
    auto looking = history.findClosedShift(report, all, WritesInDoubt::since(sentAtMs));
    co_return co_await std::move(looking);
}

}  // namespace

QCoro::Task<void> TradeWindowBloc::onCheckCashboxStatus(const CheckCashboxStatus&, Emitter& emit) {
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch)
        co_return;
    // Newest answer wins: a check for an earlier branch never sets the flag of a later one.
    const quint64 generation = ++m_cashboxGeneration;
    CashboxService service(m_apiClient);
    auto checking = service.getCashboxStatus(branch->id);
    const bool open = co_await checking;
    if (!emit.isActive() || generation != m_cashboxGeneration)
        co_return;
    emit(emit.state().copyWith({.isCashboxOpen = open}));
}

QCoro::Task<void> TradeWindowBloc::onCloseCashboxRequested(const CloseCashboxRequested& event, Emitter& emit) {
    auto closing = closeCashbox(false, event.description, event.report, emit);
    co_await closing;
}

QCoro::Task<void> TradeWindowBloc::onCloseAllCashboxRequested(const CloseAllCashboxRequested& event, Emitter& emit) {
    auto closing = closeCashbox(true, event.description, event.report, emit);
    co_await closing;
}

QCoro::Task<void> TradeWindowBloc::closeCashbox(bool all, std::optional<QString> description,
                                                boost::json::object report, Emitter& emit) {
    const std::optional<BranchModel> branch = emit.state().branch;
    if (!branch)
        co_return;
    emit(emit.state().copyWith({.status = TradeStatus::loading}));
    CashboxService service(m_apiClient);
    ApiClient& client = m_apiClient;
    try {
        const QString comment = description.value_or(QString());
        const QString branchId = branch->id;
        // A close whose answer was lost, from this counter or before a restart, is looked for
        // first. Found, it is done when this close is the same; another close (the other kind,
        // or a shift opened since) still goes out.
        auto sending = m_closes.sendWhole(
            CashboxService::closeIdentity(report, all),
            [&client, all, branchId] { return sendClose(client, all, branchId); },
            [&client, report, all](qint64 sentAtMs) -> FindWrite {
                return [&client, report, all, sentAtMs] { return findClose(client, report, all, sentAtMs); };
            });
        const WriteResult result = co_await sending;
        if (!emit.isActive())
            co_return;
        if (result.outcome == WriteOutcome::Unknown) {
            // It may be closed: nothing goes out again before the closed-shift history can say.
            qCWarning(lcTradeWindow).noquote()
                << QStringLiteral("Kassa yopilishi noma'lum: ") + failureText(result.failure);
            emit(emit.state().copyWith(
                {.status = TradeStatus::failure, .errorText = QString::fromLatin1(kOutcomeUnknownKey)}));
            co_return;
        }
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        if (all) {
            const QString reportId = result.id;
            if (!comment.isEmpty() && !reportId.isEmpty()) {
                auto describing = service.updateCashboxDescription(reportId, comment);
                co_await describing;
            }
        } else if (!comment.isEmpty()) {
            auto reading = service.getLastCashboxReport(branch->id);
            const boost::json::object last = co_await reading;
            if (!emit.isActive())
                co_return;
            const QString reportId = reportIdOf(last);
            if (!reportId.isEmpty()) {
                auto describing = service.updateCashboxDescription(reportId, comment);
                co_await describing;
            }
        }
        if (!emit.isActive())
            co_return;
        emit(emit.state().copyWith(
            {.status = TradeStatus::success, .isCashboxOpen = false, .cashboxReport = boost::json::object()}));
        add(ClearTrade{});
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive())
            co_return;
        const QString text = failureText(failure);
        emit(emit.state().copyWith(
            {.status = TradeStatus::failure,
             .errorText = all ? QStringLiteral("Barcha kassalarni yopishda xatolik: ") + text : text}));
    }
}

}  // namespace kavsar::counter
