#pragma once

// The units of measure of the business: the list, and adding, changing and deleting one.

#include "core/records/measurement/measurement_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar {
class UserStorage;
}  // namespace kavsar

namespace kavsar::catalogue {

enum class FetchMeasureUnitsStatus { initial, loading, success, failure };

struct FetchMeasureUnitsState {
    FetchMeasureUnitsStatus status = FetchMeasureUnitsStatus::initial;
    QList<MeasurementModel> units;
    std::optional<QString> errorText;

    // Keeps the units unless a list is given; the status and error text are the arguments'.
    FetchMeasureUnitsState copyWith(FetchMeasureUnitsStatus nextStatus,
                                    std::optional<QList<MeasurementModel>> nextUnits = std::nullopt,
                                    std::optional<QString> nextError = std::nullopt) const;
    bool operator==(const FetchMeasureUnitsState&) const = default;
};

struct MeasureUnitsLoaded {};
struct AddOrUpdateMeasureUnit {
    std::optional<QString> id;  // none: a new unit
    QString name;
    std::optional<QString> parentId;
    std::optional<double> value;
};
struct DeleteMeasureUnit {
    QString id;
};

using FetchMeasureUnitsEvent = std::variant<MeasureUnitsLoaded, AddOrUpdateMeasureUnit, DeleteMeasureUnit>;

class FetchMeasureUnitsBloc : public toolkit::bloc::Bloc<FetchMeasureUnitsEvent, FetchMeasureUnitsState> {
public:
    FetchMeasureUnitsBloc(UnitRepository& units, UserStorage& storage, QObject* parent = nullptr);

private:
    QCoro::Task<void> onLoaded(const MeasureUnitsLoaded& event, Emitter& emit);
    QCoro::Task<void> onAddOrUpdate(const AddOrUpdateMeasureUnit& event, Emitter& emit);
    QCoro::Task<void> onDelete(const DeleteMeasureUnit& event, Emitter& emit);
    // Awaits `step`; a throw shows the failure state with its text.
    QCoro::Task<void> showingFailure(Emitter& emit, QCoro::Task<void> step);
    QCoro::Task<void> loadUnits(Emitter& emit);
    // Reloads the list once the server has taken the unit.
    QCoro::Task<void> saveUnit(AddOrUpdateMeasureUnit unit, Emitter& emit);
    QCoro::Task<void> deleteUnit(QString id, Emitter& emit);

    UnitRepository& m_units;
    UserStorage& m_storage;
};

}  // namespace kavsar::catalogue
