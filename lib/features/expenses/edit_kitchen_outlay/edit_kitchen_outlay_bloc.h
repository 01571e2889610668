#pragma once

// The state container of the one editor of kitchen and construction expenses: a name, a
// branch, a pay method, a dollar flag and the bought items with their prices.

#include "core/records/branch/branch_model.h"
#include "core/records/expenses/outlay_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/repositories_fwd.h"
#include "features/expenses/common/outlay_type.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::expenses {

enum class EditKitchenOutlayStatus { initial, loading, success, submitLoading, editing, failure };

// True while the lists load, the save is out, or the expense is saved.
bool isLaodingOrSuccess(EditKitchenOutlayStatus status);

struct EditKitchenOutlayState {
    KitchenUploadModel kitchenUploadModel;
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<PayMethodModel> payments;
    std::optional<PayMethodModel> payment;
    std::optional<OutlayModel> initialOutlay;
    QString errorText;
    EditKitchenOutlayStatus status = EditKitchenOutlayStatus::initial;

    static EditKitchenOutlayState start(OutlayType type, std::optional<OutlayModel> initial);

    // The sum of the item prices, rounded to cents.
    double totalSum() const;
    bool isValid() const;
    bool operator==(const EditKitchenOutlayState&) const = default;
};

namespace edit_kitchen_outlay_event {
struct DataLaoded {};
struct OutlayNameChanged {
    QString name;
};
struct PaymentChanged {
    std::optional<PayMethodModel> payment;
};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct AddProduct {};
struct RemoveProduct {
    int index = 0;
};
struct ProductNameChanged {
    int index = 0;
    QString name;
};
struct ProductPriceChanged {
    int index = 0;
    double price = 0.0;
};
struct IsDollarChagned {
    bool dollar = false;
};
struct Submit {};
}  // namespace edit_kitchen_outlay_event

using EditKitchenOutlayEvent = std::variant<
    expenses::edit_kitchen_outlay_event::DataLaoded, expenses::edit_kitchen_outlay_event::OutlayNameChanged,
    expenses::edit_kitchen_outlay_event::PaymentChanged, expenses::edit_kitchen_outlay_event::BranchChanged,
    expenses::edit_kitchen_outlay_event::AddProduct, expenses::edit_kitchen_outlay_event::RemoveProduct,
    expenses::edit_kitchen_outlay_event::ProductNameChanged, expenses::edit_kitchen_outlay_event::ProductPriceChanged,
    expenses::edit_kitchen_outlay_event::IsDollarChagned, expenses::edit_kitchen_outlay_event::Submit>;

class EditKitchenOutlayBloc : public toolkit::bloc::Bloc<EditKitchenOutlayEvent, EditKitchenOutlayState> {
public:
    EditKitchenOutlayBloc(std::optional<OutlayModel> initialOutlay, OutlayRepository& outlays, OutlayType type,
                          UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const expenses::edit_kitchen_outlay_event::DataLaoded& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const expenses::edit_kitchen_outlay_event::Submit& event, Emitter& emit);

    OutlayRepository& m_outlays;
    UserRepository& m_users;
};

}  // namespace kavsar::expenses
