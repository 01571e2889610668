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
    return showingFailure(emit, loadUnits(emit));
}

QCoro::Task<void> FetchMeasureUnitsBloc::onAddOrUpdate(const AddOrUpdateMeasureUnit& event, Emitter& emit) {
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::loading));
    return showingFailure(emit, saveUnit(event, emit));
}

QCoro::Task<void> FetchMeasureUnitsBloc::onDelete(const DeleteMeasureUnit& event, Emitter& emit) {
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::loading));
    return showingFailure(emit, deleteUnit(event.id, emit));
}

QCoro::Task<void> FetchMeasureUnitsBloc::showingFailure(Emitter& emit, QCoro::Task<void> step) {
    try {
        co_await step;
    } catch (...) {
        emit(emit.state().copyWith(FetchMeasureUnitsStatus::failure, std::nullopt,
                                   unitFailureText(std::current_exception())));
    }
}

QCoro::Task<void> FetchMeasureUnitsBloc::loadUnits(Emitter& emit) {
    QCoro::Task<QString> readingId = m_storage.fetchBusinessID();
    const QString businessId = co_await readingId;
    if (!emit.isActive())
        co_return;
    QCoro::Task<QList<MeasurementModel>> loading = m_units.getMeasureUnits(businessId);
    QList<MeasurementModel> units = co_await loading;
    emit(emit.state().copyWith(FetchMeasureUnitsStatus::success, std::move(units)));
}

QCoro::Task<void> FetchMeasureUnitsBloc::saveUnit(AddOrUpdateMeasureUnit unit, Emitter& emit) {
    QCoro::Task<QString> readingId = m_storage.fetchBusinessID();
    const QString businessId = co_await readingId;
    if (!emit.isActive())
        co_return;
    // The answer's "success" is not looked at: the reload shows what the server kept.
    if (unit.id) {
        QCoro::Task<bool> saving =
            m_units.updateMeasureUnit(businessId, *unit.id, unit.name, unit.parentId, unit.value);
        co_await saving;
    } else {
        QCoro::Task<bool> saving = m_units.addMeasureUnit(businessId, unit.name, unit.parentId, unit.value);
        co_await saving;
    }
    if (emit.isActive())
        add(MeasureUnitsLoaded{});
}

QCoro::Task<void> FetchMeasureUnitsBloc::deleteUnit(QString id, Emitter& emit) {
    QCoro::Task<bool> deleting = m_units.deleteMeasureUnit(id);
    co_await deleting;
    if (emit.isActive())
        add(MeasureUnitsLoaded{});
}

}  // namespace kavsar::catalogue
