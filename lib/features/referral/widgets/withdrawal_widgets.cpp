#include "features/referral/widgets/withdrawal_widgets.h"

#include "features/referral/service/withdraw_api.h"
#include "features/referral/widgets/referral_format.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavsar::referral {

QLabel* statusChip(const Tr& tr, bool processed, QWidget* parent) {
    auto* chip = new QLabel(parent);
    chip->setObjectName(QStringLiteral("withdrawStatusChip"));
    chip->setProperty("processed", processed);
    bindText(*chip, tr,
             processed ? QStringLiteral("referral_programme.status_approved")
                       : QStringLiteral("referral_programme.status_pending"));
    return chip;
}

void addKv(QBoxLayout& column, const Tr& tr, const QString& labelKey, const QString& value, const QString& name,
           QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* label = new QLabel(parent);
    label->setObjectName(name + QStringLiteral("Label"));
    // The column keeps its width in every language; a longer label (Russian) takes a second line
    // rather than losing its end.
    label->setFixedWidth(110);
    label->setWordWrap(true);
    label->setProperty("withdrawKv", QStringLiteral("label"));
    bindText(*label, tr, labelKey);
    row->addWidget(label, 0, Qt::AlignTop);
    QLabel* shown = plainLabel(value, parent, name, LabelWrap::Words);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setProperty("withdrawKv", QStringLiteral("value"));
    row->addWidget(shown, 1);
    column.addLayout(row);
}

QWidget* withdrawalCard(const Tr& tr, const QString& title, bool processed, QBoxLayout*& rows, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("withdrawCard"));

    auto* column = paddedColumn(card, 12, 6);
    auto* head = new QHBoxLayout;
    auto* name = plainLabel(title, card, QStringLiteral("withdrawCardTitle"));

    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(name, 1);
    head->addWidget(statusChip(tr, processed, card));
    column->addLayout(head);
    rows = column;
    return card;
}

void addRequestTail(QBoxLayout& rows, const Tr& tr, const WithdrawalDto& request, QWidget* card) {
    addKv(rows, tr, QStringLiteral("referral_programme.kv_card"), request.cardNumber,
          QStringLiteral("withdrawCardNumberValue"), card);
    addKv(rows, tr, QStringLiteral("referral_programme.kv_amount"), formatMoney(tr, request.amount),
          QStringLiteral("withdrawAmountValue"), card);
    addKv(rows, tr, QStringLiteral("referral_programme.kv_created"), formatDateTime(request.createdAt),
          QStringLiteral("withdrawCreated"), card);
    addKv(rows, tr, QStringLiteral("referral_programme.kv_processed"), formatDateTime(request.processedAt),
          QStringLiteral("withdrawProcessed"), card);
}

}  // namespace kavsar::referral
