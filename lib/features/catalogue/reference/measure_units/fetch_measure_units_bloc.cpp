#include "features/catalogue/reference/measure_units/fetch_measure_units_bloc.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/unit_repository.h"

namespace kavsar::catalogue {

namespace {

QString unitFailureText(std::exception_ptr error) {
    return failureText(QStringLiteral("Xatolik yuz berdi"), std::move(error));
}

}  // namespace

FetchMeasureUnitsState FetchMeasureUnitsState::copyWith(FetchMeasureUnitsStatus nextStatus,
                                                        std::optional<QList<MeasurementModel>> nextUnits,
                                                        std::optional<QString> nextError) const {
    FetchMeasureUnitsState next;
    next.status = nextStatus;
    next.units = nextUnits ? std::move(*nextUnits) : units;
    next.errorText = std::move(nextError);
    return next;
}

FetchMeasureUnitsBloc::FetchMeasureUnitsBloc(UnitRepository& units, UserStorage& storage, QObject* parent)
    : Bloc(FetchMeasureUnitsState{}, parent), m_units(units), m_storage(storage) {
    on(&FetchMeasureUnitsBloc::onLoaded);
    on(&FetchMeasureUnitsBloc::onAddOrUpdate);
    on(&FetchMeasureUnitsBloc::onDelete);
}

QCoro::Task<void> FetchMeasureUnitsBloc::onLoaded(const MeasureUnitsLoaded&, Emitter& emit) {
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> readingId = m_storage.fetchBusinessID();
        const QString businessId = co_await readingId;
        if (!emit.isActive())
            co_return;
        QCoro::Task<QList<MeasurementModel>> loading = m_units.getMeasureUnits(businessId);
        QList<MeasurementModel> units = co_await loading;
        emit(emit.state().copyWith(FetchMeasureUnitsStatus::success, std::move(units)));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::failure, std::nullopt, unitFailureText(failure)));
}

QCoro::Task<void> FetchMeasureUnitsBloc::onAddOrUpdate(const AddOrUpdateMeasureUnit& event, Emitter& emit) {
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> readingId = m_storage.fetchBusinessID();
        const QString businessId = co_await readingId;
        if (!emit.isActive())
            co_return;
        // The answer's "success" is not looked at: the reload shows what the server kept.
        if (event.id) {
            QCoro::Task<bool> saving =
                m_units.updateMeasureUnit(businessId, *event.id, event.name, event.parentId, event.value);
            co_await saving;
        } else {
            QCoro::Task<bool> saving = m_units.addMeasureUnit(businessId, event.name, event.parentId, event.value);
            co_await saving;
        }
        if (emit.isActive())
            add(MeasureUnitsLoaded{});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::failure, std::nullopt, unitFailureText(failure)));
}

QCoro::Task<void> FetchMeasureUnitsBloc::onDelete(const DeleteMeasureUnit& event, Emitter& emit) {
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> deleting = m_units.deleteMeasureUnit(event.id);
        co_await deleting;
        if (emit.isActive())
            add(MeasureUnitsLoaded{});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::failure, std::nullopt, unitFailureText(failure)));
}

}  // namespace kavsar::catalogue
