#pragma once

// The three pickers at the head of the purchase form: the supplier (with a quick add of a new
// one), the branch and the goods status. They show what the editor's state holds and report a
// choice as an event; only the supplier picker sends requests of its own.

#include "core/api_client/load_guards.h"
#include "core/records/branch/branch_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/purchase/supplier_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QCompleter;
class QStringListModel;

namespace kavsar {
class ApiClient;
class AppNumberFormatter;
class NumberFormatStore;
class SessionDrafts;
struct SupplierInput;
class Tr;
template <typename T>
class ChoiceField;
}  // namespace kavsar

namespace kavsar::purchases {

class EditPurchaseBloc;
struct EditPurchaseState;

// The label of a supplier among the entries: its name, its balance caption and its debt in the
// chosen number format, so typing a debt finds the supplier too.
QString purchaseSupplierLabel(const SupplierModel& supplier, const Tr& tr, const AppNumberFormatter& numbers);

class SupplierDropdown : public QWidget {
    Q_OBJECT

public:
    // Loads the business's suppliers at once and hands them to `bloc`. The add dialog keeps
    // what is typed in `drafts` when the server ends the session.
    SupplierDropdown(ApiClient& client, const Tr& tr, const NumberFormatStore& formats, EditPurchaseBloc& bloc,
                     QWidget* parent = nullptr, SessionDrafts* drafts = nullptr);

    void render(const EditPurchaseState& state);
    bool busy() const { return m_busy; }
    // The labels offered for the text in the box, in list order.
    QStringList entries() const;
    // Chooses the offered entry at `row`, as a click on it does.
    void chooseEntry(int row);

    // The POST of a supplier typed into the add dialog, then the list again; the new supplier
    // is listed, not chosen.
    // Answers the failure's text, or none when the supplier was added.
    static QCoro::Task<std::optional<QString>> addSupplier(QPointer<SupplierDropdown> self, SupplierInput input);

    // Shows the add form of a supplier over `window`: its "add" hands what was typed to `save`,
    // and what is typed is kept in `drafts` when the server ends the session. The suppliers area,
    // which owns the form, sets it as it registers its dialogs; empty, "add" opens nothing.
    using AddSupplierForm = std::function<void(QWidget* window, const Tr& tr,
                                               std::function<QCoro::Task<std::optional<QString>>(SupplierInput)> save,
                                               SessionDrafts* drafts)>;
    static AddSupplierForm addSupplierForm;

Q_SIGNALS:
    // A load of the list ended, whatever its outcome.
    void suppliersLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> fetchSuppliers();
    void filterEntries(const QString& text);
    void showAddSupplierDialog();

    ApiClient& m_client;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    EditPurchaseBloc& m_bloc;
    SessionDrafts* m_drafts;
    QList<SupplierModel> m_suppliers;
    QList<SupplierModel> m_offered;
    bool m_busy = true;
    LatestLoad m_loads;
    QLineEdit* m_box;
    QLabel* m_mark;
    QStringListModel* m_model;
    QCompleter* m_completer;
};

// The branch of the purchase; with none chosen it takes the first branch, and its clear button
// so returns the form to the first branch.
class BranchDropdown : public QWidget {
    Q_OBJECT

public:
    BranchDropdown(const Tr& tr, EditPurchaseBloc& bloc, QWidget* parent = nullptr);

    void render(const EditPurchaseState& state);

private:
    EditPurchaseBloc& m_bloc;
    ChoiceField<BranchModel>* m_field;
    QToolButton* m_clear;
};

// The goods status of the purchase; with none chosen it takes the first status.
class PurchaseStatusDropdown : public QWidget {
    Q_OBJECT

public:
    PurchaseStatusDropdown(const Tr& tr, EditPurchaseBloc& bloc, QWidget* parent = nullptr);

    void render(const EditPurchaseState& state);

private:
    EditPurchaseBloc& m_bloc;
    ChoiceField<PaymentStatusModel>* m_field;
    bool m_firstQueued = false;
};

}  // namespace kavsar::purchases
