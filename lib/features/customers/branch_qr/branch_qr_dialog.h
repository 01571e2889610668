#pragma once

// The branches' QR codes through which a partner business connects to this one. The dialog
// only shows the codes; the partner's screen sends them.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "core/records/business/business_model.h"
#include "kit/images/qr/qr_code.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QString>

namespace kavsar {
class UserStorage;
}  // namespace kavsar

namespace kavsar::customers {

// The compact JSON of one branch's code: "branchId", "businessName", "phoneNumber" (the
// business's description), "address" and "traderId", in this order.
QByteArray branchQrPayload(const BranchModel& branch, const BusinessModel& business, const QString& traderId);

class BranchQrDialog : public AppDialog {
    Q_OBJECT

public:
    BranchQrDialog(QList<BranchModel> branches, BusinessModel business, UserStorage& storage, Tr& tr,
                   QWidget* parent = nullptr);

    const QString& traderId() const { return m_traderId; }
    bool isReady() const { return m_ready; }

private:
    QCoro::Task<void> load();
    void render();

    QList<BranchModel> m_branches;
    BusinessModel m_business;
    UserStorage& m_storage;
    Tr& m_tr;
    QString m_traderId;
    bool m_ready = false;
    QVBoxLayout* m_cards;
};

QCoro::Task<void> showBranchQrDialog(QWidget* context, QList<BranchModel> branches, BusinessModel business,
                                     UserStorage& storage, Tr& tr);

}  // namespace kavsar::customers
