#pragma once

// Composes a production request: the warehouse it is for, the products found by name or
// barcode with their quantities, an optional deadline and a comment. Accepted once the request
// was sent.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/manufacturing/requests/production_requests_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPair>

#include <optional>

namespace kavsar::manufacturing {

class CreateRequestDialog : public AppDialog {
    Q_OBJECT

public:
    // `tr` must outlive the dialog.
    CreateRequestDialog(ProductionRequestsService& service, const Tr& tr, QString businessId, QString branchId,
                        QList<BranchModel> branches, QWidget* parent = nullptr);
    ~CreateRequestDialog() override;

    const QString& targetBranchId() const { return m_targetBranchId; }
    // The chosen products in the order they were first picked, each with its typed quantity.
    QStringList selectedIds() const;
    void setDeadline(std::optional<QDate> deadline);

private:
    QCoro::Task<void> find(QString text);
    QCoro::Task<void> submit();
    QCoro::Task<void> pickDeadline();
    void pick(const boost::json::object& product);
    void renderResults();
    void renderSelection();
    void renderSend();
    void dialogMessage(const QString& text);

    struct Chosen {
        QString id;
        boost::json::object product;
        QString quantityText;
    };

    ProductionRequestsService& m_service;
    const Tr& m_tr;
    QString m_businessId;
    QString m_targetBranchId;
    QList<BranchModel> m_branches;
    QList<boost::json::object> m_results;
    QList<Chosen> m_selection;
    std::optional<QDate> m_deadline;
    bool m_sending = false;
    LatestLoad m_searches;

    QComboBox* m_branch;
    QLineEdit* m_search;
    QListWidget* m_found;
    QWidget* m_selectionBox;
    QLabel* m_count;
    QVBoxLayout* m_selectionRows;
    QPushButton* m_deadlineButton;
    QLineEdit* m_comment;
    QPushButton* m_cancel;
    QPushButton* m_send;
};

}  // namespace kavsar::manufacturing
