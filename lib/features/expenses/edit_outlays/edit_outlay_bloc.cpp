#include "features/expenses/edit_outlays/edit_outlay_bloc.h"

#include "core/repositories/emit_write_outcome.h"
#include "core/repositories/empty_on_failure.h"
#include "core/repositories/outlay_repository.h"
#include "core/repositories/user_repository.h"
#include "features/expenses/common/emit_loaded.h"
#include "features/expenses/common/outlay_errors.h"
#include "kit/style/date_extensions.h"
#include "toolkit/bloc/status_steps.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::expenses {

namespace {

double roundOutlayMoney(double value) {
    return toolkit::numbers::roundMoney(value);
}

// The entry of `list` with the id of `wanted`, or none.
template <typename T>
std::optional<T> sameIdIn(const QList<T>& list, const std::optional<T>& wanted) {
    if (!wanted)
        return std::nullopt;
    for (const T& entry : list) {
        if (entry.id == wanted->id)
            return entry;
    }
    return std::nullopt;
}

// A load of a new expense that found no stored branch: nothing to choose, nothing to say.
struct NoBranchStored : std::exception {
    const char* what() const noexcept override { return "no branch stored"; }
};

}  // namespace

bool isLoadingOrSuccess(EditOutlayStatus status) {
    return status == EditOutlayStatus::submitLoading || status == EditOutlayStatus::submitSuccess;
}

EditOutlayState EditOutlayState::start(std::optional<OutlayModel> initial) {
    EditOutlayState state;
    state.initialOutlay = initial;
    if (!initial)
        return state;
    OutlayUploadModel& upload = state.outlayUploadModel;
    upload.outlayCategoryId = initial->outlayCategory ? initial->outlayCategory->id : QString();
    upload.totalSum = initial->totalSum;
    upload.branchId = initial->branch.id;
    upload.spenderId = initial->spender.id;
    upload.paymentMethodId = initial->paymentMethod.id;
    upload.description = initial->description;
    // A kept draft whose day was not picked yet carries none.
    upload.date = initial->date ? TimestampToFormattedDate::toFormattedDateToBackend(initial->date) : QString();
    upload.dollarOutlay = initial->dollarOutlay;
    return state;
}

bool EditOutlayState::isValid() const {
    return outlayUploadModel.totalSum != 0 && !outlayUploadModel.date.isEmpty() && !branches.isEmpty() &&
           branch.has_value() && !paymethods.isEmpty() && !isLoadingOrSuccess(status) && paymethod.has_value();
}

EditOutlayBloc::EditOutlayBloc(std::optional<OutlayModel> initialOutlay, OutlayRepository& outlays,
                               UserRepository& users, QObject* parent)
    : Bloc(EditOutlayState::start(std::move(initialOutlay)), parent),
      m_outlays(outlays),
      m_users(users),
      m_outlayWrites(outlays.client().writesInDoubt(), QString::fromLatin1(OutlayRepository::kOutlayWrites)) {
    on(&EditOutlayBloc::onDataLoaded, toolkit::bloc::restartable());
    on(&EditOutlayBloc::onBranchChanged, toolkit::bloc::restartable());
    on(&EditOutlayBloc::onSubmit, toolkit::bloc::droppable());
    onChange<edit_outlay_event::OutlayCategoryChanged>([](auto& next, const auto& event) {
        next.outlayUploadModel.outlayCategoryId = event.category ? event.category->id : QString();
        next.outlayCategory = event.category;
    });
    onChange<edit_outlay_event::PaymethodChanged>([](auto& next, const auto& event) {
        next.outlayUploadModel.paymentMethodId = event.paymethod.id;
        next.paymethod = event.paymethod;
    });
    onChange<edit_outlay_event::DateChanged>(
        [](auto& next, const auto& event) { next.outlayUploadModel.date = event.date; });
    onChange<edit_outlay_event::TotalSumChanged>(
        [](auto& next, const auto& event) { next.outlayUploadModel.totalSum = event.totalSum; });
    onChange<edit_outlay_event::DescriptionChanged>(
        [](auto& next, const auto& event) { next.outlayUploadModel.description = event.description; });
    onAssign(&EditOutlayState::outlayUploadModel, &edit_outlay_event::OutlayChanged::outlay);
}

QCoro::Task<void> EditOutlayBloc::onDataLoaded(const edit_outlay_event::DataLoaded&, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, EditOutlayStatus::loading);
    // A reload (after a category was added) keeps what the user chose; the first load
    // chooses the expense's own values, or the first branch for a new expense.
    const bool reload = !emit.state().branches.isEmpty();
    const std::optional<OutlayModel> initial = emit.state().initialOutlay;
    try {
        QList<BranchModel> branches;
        QList<PayMethodModel> paymethods;
        QList<OutlayCategoryModel> categories;
        std::optional<BranchModel> branch;
        if (initial) {
            const std::optional<BranchModel> wanted =
                reload && emit.state().branch ? emit.state().branch : initial->branch;
            QCoro::Task<QList<PayMethodModel>> paymethodsLoad = m_outlays.getPaymethods();
            QCoro::Task<QList<BranchModel>> branchesLoad = m_users.getUserBranches();
            QCoro::Task<QList<OutlayCategoryModel>> categoriesLoad =
                emptyOnFailure(m_outlays.getOutlayCategoryByBranch(wanted->id));
            paymethods = co_await paymethodsLoad;
            branches = co_await branchesLoad;
            categories = co_await categoriesLoad;
            branch = sameIdIn(branches, wanted).value_or(*wanted);
        } else {
            QCoro::Task<QList<BranchModel>> branchesLoad = m_users.getUserBranches();
            branches = co_await branchesLoad;
            if (!emit.isActive())
                co_return;
            if (branches.isEmpty())
                throw NoBranchStored();
            branch = reload ? sameIdIn(branches, emit.state().branch).value_or(branches.first()) : branches.first();
            QCoro::Task<QList<PayMethodModel>> paymethodsLoad = m_outlays.getPaymethods();
            QCoro::Task<QList<OutlayCategoryModel>> categoriesLoad =
                emptyOnFailure(m_outlays.getOutlayCategoryByBranch(branch->id));
            paymethods = co_await paymethodsLoad;
            categories = co_await categoriesLoad;
        }
        if (!emit.isActive())
            co_return;
        EditOutlayState next = emit.state();
        next.branches = branches;
        next.paymethods = paymethods;
        next.outlayCategories = categories;
        next.branch = branch;
        if (initial && !reload) {
            next.outlayCategory.reset();
            if (initial->outlayCategory)
                next.outlayCategory = sameIdIn(categories, initial->outlayCategory).value_or(*initial->outlayCategory);
            next.paymethod =
                sameIdIn(paymethods, std::optional(initial->paymentMethod)).value_or(initial->paymentMethod);
        } else {
            next.outlayCategory = sameIdIn(categories, next.outlayCategory);
            next.paymethod = sameIdIn(paymethods, next.paymethod);
        }
        // What is shown is what is sent.
        next.outlayUploadModel.branchId = branch->id;
        next.outlayUploadModel.outlayCategoryId = next.outlayCategory ? next.outlayCategory->id : QString();
        next.outlayUploadModel.paymentMethodId = next.paymethod ? next.paymethod->id : QString();
        next.status = EditOutlayStatus::success;
        emit(next);
    } catch (...) {
        emitOutlayFailure(emit, EditOutlayStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditOutlayBloc::onBranchChanged(const edit_outlay_event::BranchChanged& event, Emitter& emit) {
    EditOutlayState chosen = emit.state();
    chosen.outlayUploadModel.branchId = event.branch.id;
    chosen.outlayUploadModel.outlayCategoryId.clear();
    chosen.branch = event.branch;
    chosen.outlayCategory.reset();
    emit(chosen);
    try {
        QCoro::Task<void> loading =
            emitLoaded(emit, &EditOutlayState::outlayCategories, m_outlays.getOutlayCategoryByBranch(event.branch.id));
        co_await loading;
    } catch (...) {
        emitOutlayFailure(emit, EditOutlayStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditOutlayBloc::onSubmit(const edit_outlay_event::SubmitOutlay&, Emitter& emit) {
    QCoro::Task<QString> readUser = m_users.getUserId();
    const QString userId = co_await readUser;
    if (!emit.isActive())
        co_return;
    if (userId.isEmpty()) {
        EditOutlayState failed = emit.state();
        failed.status = EditOutlayStatus::failure;
        // A translation key: the dialog shows it in the interface language.
        failed.errorText = QStringLiteral("expense.spender_missing");
        emit(failed);
        co_return;
    }
    const OutlayUploadModel& outlay = emit.state().outlayUploadModel;
    const double totalSum = roundOutlayMoney(outlay.totalSum);
    const OutlayUploadModel body = outlay.copyWith(
        {.totalSum = totalSum, .spenderId = userId, .repaymentDollar = outlay.dollarOutlay ? totalSum : 0.0});
    toolkit::bloc::emitStatus(emit, EditOutlayStatus::submitLoading);
    try {
        auto booking = addOutlayOnce(body);
        const WriteResult result = co_await booking;
        if (!emit.isActive())
            co_return;
        emitWriteOutcome(emit, result, EditOutlayStatus::submitSuccess, EditOutlayStatus::failure);
    } catch (...) {
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitFailure(emit, EditOutlayStatus::failure,
                                   [&](const QString&) { return errorTextForm(std::current_exception()); });
    }
}

QCoro::Task<WriteResult> EditOutlayBloc::addOutlayOnce(OutlayUploadModel body) {
    OutlayRepository& outlays = m_outlays;
    const SendWrite send = [&outlays, body]() -> QCoro::Task<QString> {
        QCoro::Task<void> adding = outlays.addOutlay(body);
        co_await std::move(adding);
        co_return QString();
    };
    const FindSentAt find = [&outlays, body](qint64 sentAtMs) -> FindWrite {
        return [&outlays, body, sentAtMs] { return outlays.findLostOutlay(body, sentAtMs); };
    };
    QCoro::Task<WriteResult> sending =
        m_outlayWrites.sendWhole(QString::fromStdString(toolkit::json::toText(body.toJson())), send, find);
    WriteResult result = co_await std::move(sending);
    co_return result;
}

}  // namespace kavsar::expenses
