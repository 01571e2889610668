#pragma once

// The purchases list's filters: the branches, users and suppliers it offers, the chosen
// branch, supplier, user and date, and the outcome of the last deletion. The purchases
// themselves are read page by page by the list's grid.

#include "core/records/branch/branch_model.h"
#include "core/records/purchase/supplier_model.h"
#include "core/records/user/user_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::purchases {

enum class FetchPurchasesStatus { initial, success, failure };

struct FetchPurchasesState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<UserModel> users;
    std::optional<UserModel> user;
    QList<SupplierModel> suppliers;
    std::optional<SupplierModel> supplier;
    std::optional<QString> date;  // "yyyy-MM-dd"
    FetchPurchasesStatus status = FetchPurchasesStatus::initial;
    QString errorText;  // of the last failed deletion

    bool operator==(const FetchPurchasesState&) const = default;
};

namespace fetch_purchases_event {
struct DataLoaded {};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct SupplierChanged {
    std::optional<SupplierModel> supplier;
};
struct UserChanged {
    std::optional<UserModel> user;
};
struct DateChanged {
    std::optional<QString> date;
};
struct DeletePurchase {
    QString purchaseId;
};
}  // namespace fetch_purchases_event

using FetchPurchasesEvent =
    std::variant<purchases::fetch_purchases_event::DataLoaded, purchases::fetch_purchases_event::BranchChanged,
                 purchases::fetch_purchases_event::SupplierChanged, purchases::fetch_purchases_event::UserChanged,
                 purchases::fetch_purchases_event::DateChanged, purchases::fetch_purchases_event::DeletePurchase>;

class FetchPurchasesBloc : public toolkit::bloc::Bloc<FetchPurchasesEvent, FetchPurchasesState> {
public:
    FetchPurchasesBloc(PurchaseRepository& purchases, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const purchases::fetch_purchases_event::DataLoaded& event, Emitter& emit);
    QCoro::Task<void> onBranchChanged(const purchases::fetch_purchases_event::BranchChanged& event, Emitter& emit);
    QCoro::Task<void> onDeletePurchase(const purchases::fetch_purchases_event::DeletePurchase& event, Emitter& emit);

    PurchaseRepository& m_purchases;
    UserRepository& m_users;
};

}  // namespace kavsar::purchases
