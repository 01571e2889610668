#pragma once

// The state container of the car expense editor: one income or one expense booked on a car.

#include "core/records/branch/branch_model.h"
#include "core/records/car/car_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::expenses {

// What a car booking is; its word is sent as the invoice's "type". Only an expense has a
// mileage.
enum class CarOutlayType { income, expensive };

QString serverWord(CarOutlayType type);

enum class EditCarOutlayStatus { initial, loading, success, failure };

bool isLoadingOrSuccess(EditCarOutlayStatus status);

struct EditCarOutlayState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<PayMethodModel> payments;
    std::optional<PayMethodModel> payment;
    CarInvoiceModel carInvoiceModel;
    CarOutlayType carType = CarOutlayType::income;
    EditCarOutlayStatus status = EditCarOutlayStatus::initial;
    QString errorText;

    static EditCarOutlayState start(const QString& carId, CarOutlayType type);

    bool isValid() const;
    bool operator==(const EditCarOutlayState&) const = default;
};

namespace edit_car_outlay_event {
struct DataLaoded {};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct PaymentChanged {
    std::optional<PayMethodModel> payment;
};
struct PriceChanged {
    double amount = 0.0;
};
struct DescriptionChanged {
    QString description;
};
struct MileageChanged {
    double mileage = 0.0;
};
struct Submit {};
}  // namespace edit_car_outlay_event

using EditCarOutlayEvent =
    std::variant<expenses::edit_car_outlay_event::DataLaoded, expenses::edit_car_outlay_event::BranchChanged,
                 expenses::edit_car_outlay_event::PaymentChanged, expenses::edit_car_outlay_event::PriceChanged,
                 expenses::edit_car_outlay_event::DescriptionChanged, expenses::edit_car_outlay_event::MileageChanged,
                 expenses::edit_car_outlay_event::Submit>;

class EditCarOutlayBloc : public toolkit::bloc::Bloc<EditCarOutlayEvent, EditCarOutlayState> {
public:
    EditCarOutlayBloc(const QString& carId, CarOutlayType type, OutlayRepository& outlays, UserRepository& users,
                      QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const expenses::edit_car_outlay_event::DataLaoded& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const expenses::edit_car_outlay_event::Submit& event, Emitter& emit);

    OutlayRepository& m_outlays;
    UserRepository& m_users;
};

}  // namespace kavsar::expenses
