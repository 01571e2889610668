#pragma once

#include <map>

// The purchase editor's state container: loads what the form offers, turns the form's
// events into new states, keeps the local draft and saves the purchase.

#include "core/repositories/lost_answer.h"
#include "core/repositories/repositories_fwd.h"
#include "features/purchases/editor/bloc/edit_purchase_state.h"
#include "toolkit/bloc/bloc.h"

#include <QDateTime>

#include <variant>

namespace kavsar {
class PersistentStorage;
}  // namespace kavsar

namespace kavsar::purchases {

// The preference that holds the draft.
inline constexpr const char* kPurchaseDraftKey = "purchase_draft";

namespace edit_purchase_event {
struct DataLoaded {};
struct SupplierChanged {
    SupplierModel supplier;
};
struct SuppliersUpdated {
    QList<SupplierModel> suppliers;
};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct ExchangeStatusChanged {
    PaymentStatusModel status;
};
struct DescriptionChanged {
    QString description;
};
struct DateChanged {
    qint64 date = 0;
};
struct ChangePurchasePriceMode {
    PurchasePriceMode mode = PurchasePriceMode::mixed;
};
struct ProductSearched {
    QString text;
};
struct AddProduct {
    ProductForTradeModel product;
};
struct RemoveProduct {
    int index = 0;
};
struct ProductAmountChanged {
    int index = 0;
    double quantity = 0.0;
};
// In the line's buy currency.
struct ProductBuyPriceChanged {
    int index = 0;
    double price = 0.0;
};
// In the line's sale currency.
struct ProductSalePriceChanged {
    int index = 0;
    double price = 0.0;
};
struct ProductBuyDollarChanged {
    int index = 0;
    bool isDollar = false;
};
struct ProductSaleDollarChanged {
    int index = 0;
    bool isDollar = false;
};
struct ProductExpirationDateChanged {
    int index = 0;
    std::optional<QDateTime> date;
};
// The extra cost (so'm) typed for one line, spread over its unit buy price.
struct UpdateProductPrice {
    int index = 0;
    double amount = 0.0;
};
struct RefreshProductInList {
    int index = 0;
    QString productId;
};
struct AddNewOutlay {};
struct UpdateOutlayCategory {
    QString rowId;
    QString categoryId;
    double amount = 0.0;
    bool isDollar = false;
};
struct UpdateOutlayPaymethod {
    QString rowId;
    QString categoryId;
    QString payMethodId;
};
struct RemoveOutlay {
    QString rowId;
};
struct AddPayment {};
struct RemovePayment {
    int position = 0;
};
struct UpdatePaymentAmount {
    int position = 0;
    double amount = 0.0;
};
struct UpdatePaymentMethod {
    int position = 0;
    QString payMethodId;
};
struct UpdatePaymentDollarStatus {
    int position = 0;
    bool isDollar = false;
};
struct Submit {};
struct SaveDraft {};
struct ClearForm {};
// The business's rate was changed while the form is open.
struct ExchangeRateChanged {
    double rate = 0.0;
};
}  // namespace edit_purchase_event

using EditPurchaseEvent = std::variant<
    purchases::edit_purchase_event::DataLoaded, purchases::edit_purchase_event::SupplierChanged,
    purchases::edit_purchase_event::SuppliersUpdated, purchases::edit_purchase_event::BranchChanged,
    purchases::edit_purchase_event::ExchangeStatusChanged, purchases::edit_purchase_event::DescriptionChanged,
    purchases::edit_purchase_event::DateChanged, purchases::edit_purchase_event::ChangePurchasePriceMode,
    purchases::edit_purchase_event::ProductSearched, purchases::edit_purchase_event::AddProduct,
    purchases::edit_purchase_event::RemoveProduct, purchases::edit_purchase_event::ProductAmountChanged,
    purchases::edit_purchase_event::ProductBuyPriceChanged, purchases::edit_purchase_event::ProductSalePriceChanged,
    purchases::edit_purchase_event::ProductBuyDollarChanged, purchases::edit_purchase_event::ProductSaleDollarChanged,
    purchases::edit_purchase_event::ProductExpirationDateChanged, purchases::edit_purchase_event::UpdateProductPrice,
    purchases::edit_purchase_event::RefreshProductInList, purchases::edit_purchase_event::AddNewOutlay,
    purchases::edit_purchase_event::UpdateOutlayCategory, purchases::edit_purchase_event::UpdateOutlayPaymethod,
    purchases::edit_purchase_event::RemoveOutlay, purchases::edit_purchase_event::AddPayment,
    purchases::edit_purchase_event::RemovePayment, purchases::edit_purchase_event::UpdatePaymentAmount,
    purchases::edit_purchase_event::UpdatePaymentMethod, purchases::edit_purchase_event::UpdatePaymentDollarStatus,
    purchases::edit_purchase_event::Submit, purchases::edit_purchase_event::SaveDraft,
    purchases::edit_purchase_event::ClearForm, purchases::edit_purchase_event::ExchangeRateChanged>;

// The pure part of the line events, shared with the benchmark: each gives the next state.
namespace edit_purchase_rules {
EditPurchaseState addProduct(const EditPurchaseState& state, const ProductForTradeModel& product);
EditPurchaseState amountChanged(const EditPurchaseState& state, int index, double quantity);
EditPurchaseState buyPriceChanged(const EditPurchaseState& state, int index, double price);
EditPurchaseState priceModeChanged(const EditPurchaseState& state, PurchasePriceMode mode);
// Every amount keeps the currency it was typed in; what is derived from it in the other
// currency (a line's prices and total, the costs, the payments, the search's prices) is taken
// at `rate`.
EditPurchaseState rateChanged(const EditPurchaseState& state, double rate);
// The record a save sends, or a text saying why it cannot be sent.
struct SubmitBody {
    PurchaseUploadModel record;
    QString problem;
};
SubmitBody submitBody(const EditPurchaseState& state, const QString& seller);
// The form as its draft text (what the draft button keeps); none while it holds nothing
// typed or chosen: no line, cost, payment, supplier or note.
std::optional<QString> draftText(const EditPurchaseState& state);
}  // namespace edit_purchase_rules

class EditPurchaseBloc : public toolkit::bloc::Bloc<EditPurchaseEvent, EditPurchaseState> {
public:
    EditPurchaseBloc(std::optional<QString> purchaseId, PurchaseRepository& purchases, UserRepository& users,
                     PersistentStorage& preferences, QObject* parent = nullptr);

    // Whether a save whose answer was lost may have booked the purchase.
    bool holdsLostPurchase() const { return m_purchaseWrites.holdsLost(); }

private:
    QCoro::Task<void> onDataLoaded(const purchases::edit_purchase_event::DataLoaded& event, Emitter& emit);
    QCoro::Task<void> onProductSearched(const purchases::edit_purchase_event::ProductSearched& event, Emitter& emit);
    QCoro::Task<void> onRefreshProduct(const purchases::edit_purchase_event::RefreshProductInList& event,
                                       Emitter& emit);
    QCoro::Task<void> onSubmit(const purchases::edit_purchase_event::Submit& event, Emitter& emit);
    // Sends a new purchase so that a lost answer never books it twice.
    QCoro::Task<WriteResult> addPurchaseOnce(PurchaseUploadModel record);
    QCoro::Task<void> onSaveDraft(const purchases::edit_purchase_event::SaveDraft& event, Emitter& emit);
    QCoro::Task<void> onClearForm(const purchases::edit_purchase_event::ClearForm& event, Emitter& emit);
    void registerLineEvents();
    void registerCostAndPaymentEvents();

    PurchaseRepository& m_purchases;
    UserRepository& m_users;
    PersistentStorage& m_preferences;
    // Counts the rate changes announced: a load that began before one read an older rate.
    quint64 m_rateChanges = 0;
    // A purchase whose answer was lost: the supplier's purchases are asked for it first.
    WriteOnce m_purchaseWrites;
    // The amounts of cost rows ("cost:" and the row id) and payments ("pay:" and the position)
    // switched to the other currency: the amount before and the rounded one after.
    struct SwitchedAmount {
        double before = 0.0;
        double after = 0.0;
    };
    std::map<QString, SwitchedAmount> m_switchedAmounts;
    // `amount` in the other currency at `rate`; an amount switched back unchanged is the one it
    // was switched from, not the rounded one converted again.
    double switchedAmount(const QString& key, double amount, bool toDollar, double rate);
};

}  // namespace kavsar::purchases
