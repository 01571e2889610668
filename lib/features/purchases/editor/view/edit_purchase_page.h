#pragma once

#include "features/purchases/editor/bloc/edit_purchase_state.h"
#include "features/purchases/editor/view/purchase_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;

namespace kavsar {
class BranchDesks;
}

namespace kavsar::purchases {

class BranchDropdown;
class DescriptionTextfield;
class EditPurchaseBloc;
class PurchaseDatePicker;
class PurchaseLineTable;
class PurchaseStatusDropdown;
class PurchaseSummaryGrid;
class PurchaseTotalsBox;
class SelectProduct;
class SupplierDropdown;

// The page on which a purchase is entered or changed: supplier, branch and goods status,
// note, price mode, the product search, the lines, extra costs, payments, totals and date,
// and the clear, draft and save buttons. It closes itself through `close` with true after a
// save and after the draft button.
class EditPurchasePage : public QWidget {
    Q_OBJECT

public:
    // `close` leaves the page the way its opener put it there (the router, or a tab of the
    // warehouse workspace).
    EditPurchasePage(PurchaseServices services, std::optional<QString> purchaseId, std::function<void(bool)> close,
                     QWidget* parent = nullptr);
    ~EditPurchasePage() override;

    EditPurchaseBloc& bloc() const { return *m_bloc; }

private:
    QWidget* buildHeader();
    QWidget* buildBody();
    void onState();
    void onStatus(EditPurchaseStatus status);

    // The widgets of one cost or payment row. A row's widgets live as long as the row: their
    // own signals change the state these rows are drawn from, so they are updated in place and
    // a card whose row went is deleted only once the signal that removed it is over.
    struct CostRowWidgets {
        QString rowId;
        QWidget* card;
        QComboBox* category;
        QLineEdit* amount;
        QCheckBox* dollar;
        QComboBox* method;
        QPushButton* remove;
    };
    struct PaymentRowWidgets {
        QWidget* card;
        QLineEdit* amount;
        QComboBox* method;
        QCheckBox* dollar;
        QPushButton* remove;
    };

    void renderCosts(const EditPurchaseState& state);
    void renderPayments(const EditPurchaseState& state);
    CostRowWidgets addCostRow(const QString& rowId);
    PaymentRowWidgets addPaymentRow(int position);
    // `refill`: the choices of the row's pickers and its texts are written anew (other
    // choices loaded, another language).
    void showCostRow(const CostRowWidgets& widgets, const PurchaseOutlayDto& row, const EditPurchaseState& state,
                     bool refill);
    void showPaymentRow(const PaymentRowWidgets& widgets, int position, const PaymentPurchaseDto& row,
                        const EditPurchaseState& state, bool refill);
    void renderTotals(const EditPurchaseState& state);
    // A typed number in the chosen format; none when the text does not read.
    std::optional<double> readNumber(const QString& text) const;
    void markField(const QString& key, QLineEdit* edit, bool readable);
    // Sends, after the current work, the choices the form makes by itself (the pickers choose
    // the first branch and goods status): today's date, one payment row and its first pay method.
    void scheduleAutoChoices();
    void makeAutoChoices();
    void updateSaveButton();
    // Warns, without stopping the save, when the payments and extra costs take more out of a
    // desk of the branch than it holds.
    void updateDeskWarning();
    QCoro::Task<void> afterSave();
    QCoro::Task<void> loadPermissions();

    PurchaseServices m_services;
    std::function<void(bool)> m_close;
    EditPurchaseBloc* m_bloc;
    std::optional<EditPurchaseState> m_shown;
    bool m_canEditPurchase = false;
    bool m_autoChoicesQueued = false;
    bool m_closing = false;
    QSet<QString> m_unreadable;  // keys of the fields whose text does not read as a number
    QHash<QString, QString> m_costTexts;  // by cost row id
    QSet<QString> m_convertedCosts;       // cost rows whose currency was switched, amount not yet shown
    QList<QString> m_paymentTexts;        // by payment position
    QSet<int> m_convertedPayments;        // positions whose currency was switched, amount not yet shown
    QString m_costsShape;                 // the choices the cost rows' pickers were filled with
    QString m_paymentsShape;              // the choices the payment rows' pickers were filled with
    QList<CostRowWidgets> m_costCards;
    QList<PaymentRowWidgets> m_paymentCards;

    QWidget* m_loading;
    QWidget* m_form;
    SupplierDropdown* m_supplier;
    BranchDropdown* m_branch;
    PurchaseStatusDropdown* m_goodsStatus;
    DescriptionTextfield* m_note;
    QButtonGroup* m_priceMode;
    SelectProduct* m_picker;
    PurchaseLineTable* m_lineTable;
    QWidget* m_extraSections;
    QLabel* m_firstCostInfo;
    QVBoxLayout* m_costRows;
    QPushButton* m_addCost;
    QVBoxLayout* m_paymentRows;
    PurchaseTotalsBox* m_totals;
    PurchaseSummaryGrid* m_summary;
    PurchaseDatePicker* m_date;
    QLabel* m_problem;
    BranchDesks* m_desks;
    QLabel* m_deskWarning;
    QPushButton* m_save;
};

}  // namespace kavsar::purchases
