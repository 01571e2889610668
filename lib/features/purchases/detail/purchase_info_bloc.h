#pragma once

// The purchase detail dialog's state: one purchase as the server's detail view gives it.

#include "core/records/purchase/purchase_view_model.h"
#include "toolkit/bloc/bloc.h"

#include <QString>

#include <variant>

namespace kavsar {
class PurchaseRepository;
}

namespace kavsar::purchases {

namespace purchase_info_state {
struct PurchaseInfoInitial {
    bool operator==(const PurchaseInfoInitial&) const = default;
};
struct PurchaseInfoLoading {
    bool operator==(const PurchaseInfoLoading&) const = default;
};
struct PurchaseInfoSuccess {
    PurchaseViewModel view;
    bool operator==(const PurchaseInfoSuccess&) const = default;
};
struct PurchaseInfoFailure {
    QString errorText;
    bool operator==(const PurchaseInfoFailure&) const = default;
};
}  // namespace purchase_info_state

using PurchaseInfoState = std::variant<
    purchases::purchase_info_state::PurchaseInfoInitial, purchases::purchase_info_state::PurchaseInfoLoading,
    purchases::purchase_info_state::PurchaseInfoSuccess, purchases::purchase_info_state::PurchaseInfoFailure>;

namespace purchase_info_event {
struct DataLoaded {
    QString purchaseId;
};
}  // namespace purchase_info_event

using PurchaseInfoEvent = std::variant<purchases::purchase_info_event::DataLoaded>;

class PurchaseInfoBloc : public toolkit::bloc::Bloc<PurchaseInfoEvent, PurchaseInfoState> {
public:
    explicit PurchaseInfoBloc(PurchaseRepository& purchases, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const purchases::purchase_info_event::DataLoaded& event, Emitter& emit);

    PurchaseRepository& m_purchases;
};

}  // namespace kavsar::purchases
