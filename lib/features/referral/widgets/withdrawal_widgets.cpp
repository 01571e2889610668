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
    const QString colour = processed ? QStringLiteral("46, 125, 50") : QStringLiteral("245, 124, 0");
    chip->setStyleSheet(QStringLiteral("QLabel#withdrawStatusChip { color: rgb(%1); background: rgba(%1, 30);"
                                       " border: 1px solid rgb(%1); border-radius: 11px; padding: 3px 10px;"
                                       " font-size: 12px; font-weight: 700; }")
                            .arg(colour));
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
    label->setStyleSheet(QStringLiteral("color: #757575;"));
    bindText(*label, tr, labelKey);
    row->addWidget(label, 0, Qt::AlignTop);
    QLabel* shown = plainLabel(value, parent, name, LabelWrap::Words);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setStyleSheet(QStringLiteral("font-weight: 600;"));
    row->addWidget(shown, 1);
    column.addLayout(row);
}

QWidget* withdrawalCard(const Tr& tr, const QString& title, bool processed, QBoxLayout*& rows, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("withdrawCard"));
    card->setStyleSheet(
        QStringLiteral("QFrame#withdrawCard { background: white; border: 1px solid #ECEFF1;"
                       " border-radius: 12px; }"));
    auto* column = paddedColumn(card, 12, 6);
    auto* head = new QHBoxLayout;
    auto* name = plainLabel(title, card, QStringLiteral("withdrawCardTitle"));
    name->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 14px;"));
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
