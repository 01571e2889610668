#include "features/customers/branch_qr/branch_qr_dialog.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/translation/tr.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/closing_button.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/layout_items.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::customers {

QByteArray branchQrPayload(const BranchModel& branch, const BusinessModel& business, const QString& traderId) {
    boost::json::object payload;
    payload["branchId"] = toolkit::json::toJsonString(branch.id);
    payload["businessName"] = toolkit::json::toJsonString(business.name);
    payload["phoneNumber"] = toolkit::json::toJsonString(business.description);
    payload["address"] = "Filial joylashuvi";
    payload["traderId"] = toolkit::json::toJsonString(traderId);
    return toolkit::json::toBytes(boost::json::value(std::move(payload)));
}

BranchQrDialog::BranchQrDialog(QList<BranchModel> branches, BusinessModel business, UserStorage& storage, Tr& tr,
                               QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("branches_qr_code")), parent),
      m_branches(std::move(branches)),
      m_business(std::move(business)),
      m_storage(storage),
      m_tr(tr) {
    setObjectName(QStringLiteral("branchQrDialog"));
    setMaximumSize(500, 600);
    QVBoxLayout* layout = content();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* host = new QWidget(scroll);
    m_cards = new QVBoxLayout(host);
    m_cards->setSpacing(16);
    scroll->setWidget(host);
    layout->addWidget(scroll, 1);
    addClosingButton(*this, *layout,
                     {QStringLiteral("✕ ") + tr.text(QStringLiteral("close_button")), QStringLiteral("closeBranchQr")});
    render();
    load();
}

QCoro::Task<void> BranchQrDialog::load() {
    QPointer<BranchQrDialog> self(this);
    auto read = m_storage.fetchUserId();
    const QString userId = co_await read;
    if (!self)
        co_return;
    m_traderId = userId;
    m_ready = true;
    render();
}

void BranchQrDialog::render() {
    deleteLayoutItems(*m_cards);
    if (!m_ready) {
        auto* spinner = new QProgressBar(this);
        spinner->setRange(0, 0);
        m_cards->addWidget(spinner);
        return;
    }
    for (const BranchModel& branch : m_branches) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("branchQrCard_") + branch.id);
        card->setProperty("branchQrCard", true);
        auto* column = paddedColumn(card, 16);
        QLabel* message = plainLabel(m_tr.text(QStringLiteral("share_qr_code_message")), card,
                                     QStringLiteral("branchQrMessage"), LabelWrap::Words);
        column->addWidget(message);
        QLabel* name = plainLabel(branch.name, card, QStringLiteral("branchQrName"));
        column->addWidget(name);
        auto* code = new QLabel(card);
        code->setObjectName(QStringLiteral("branchQrCode"));
        code->setPixmap(QPixmap::fromImage(qrImage(branchQrPayload(branch, m_business, m_traderId), 160, 10)));
        column->addWidget(code, 0, Qt::AlignHCenter);
        m_cards->addWidget(card);
    }
    m_cards->addStretch();
}

QCoro::Task<void> showBranchQrDialog(QWidget* context, QList<BranchModel> branches, BusinessModel business,
                                     UserStorage& storage, Tr& tr) {
    auto* dialog = new BranchQrDialog(std::move(branches), std::move(business), storage, tr,
                                      context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    DialogResult closed{dialog};
    dialog->show();
    co_await closed;
}

}  // namespace kavsar::customers
