#pragma once

// The business's suppliers with what the business owes each of them in so'm and dollars:
// searched, added, edited, deleted, repaid and opened from here.

#include "core/api_client/load_guards.h"
#include "features/suppliers/models/supplier_model.h"
#include "features/suppliers/view/supplier_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar {
class Debouncer;
struct SupplierInput;
}

namespace kavsar::suppliers {

class SupplierRepaymentBloc;
class SupplierRepository;

class TaminotchiScreen : public QWidget {
    Q_OBJECT

public:
    // With `openAdd` the add form opens 300 ms after the page.
    TaminotchiScreen(SupplierServices services, bool openAdd, QWidget* parent = nullptr);
    ~TaminotchiScreen() override;

    const QList<SupplierModel>& suppliers() const { return m_suppliers; }
    bool loading() const { return m_loading; }
    SupplierRepaymentBloc& repaymentBloc() const { return *m_repaymentBloc; }
    // The supplier's profile on a page over the list; its back button returns to the list.
    void openProfile(const QString& supplierId);
    // The catalogue of a supplier with a partner branch, with its cart and checkout.
    void openCatalogue(const QString& supplierId);

    QCoro::Task<void> fetchSuppliers(QString searchTerm = QString());

private:
    QCoro::Task<void> start(bool openAdd);
    void pushPage(QWidget* content, const QString& objectName);
    void render();
    QWidget* buildRow(const SupplierModel& supplier);
    void showAddSupplierForm();
    // Answers the failure's text, or none when the supplier was added.
    static QCoro::Task<std::optional<QString>> addSupplier(QPointer<TaminotchiScreen> self, SupplierInput input);
    void confirmDelete(const SupplierModel& supplier);
    QCoro::Task<void> deleteSupplier(QString supplierId);
    QCoro::Task<void> repay(SupplierModel supplier);
    bool holds(const char* permission) const;

    SupplierServices m_services;
    std::unique_ptr<SupplierRepository> m_repository;
    // One repayment state for every repayment of this page, closed with it.
    SupplierRepaymentBloc* m_repaymentBloc;
    std::unique_ptr<Debouncer> m_search;
    QList<SupplierModel> m_suppliers;
    QStringList m_permissions;
    bool m_permissionsKnown = false;
    bool m_loading = true;
    LatestLoad m_loads;
    QStackedLayout* m_pages;
    QWidget* m_actions;
    QLineEdit* m_searchField;
    QVBoxLayout* m_list;
    QWidget* m_listHost;
};

}  // namespace kavsar::suppliers
