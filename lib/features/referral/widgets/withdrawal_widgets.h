#pragma once

// Pieces the withdrawal history and the operator's requests share.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar::referral {

struct WithdrawalDto;

// "Tasdiqlangan" in green for a confirmed request, else "Kutilmoqda" in orange.
QLabel* statusChip(const Tr& tr, bool processed, QWidget* parent);

// One label and value row: the label in a grey column 110 wide, the value in semi-bold.
void addKv(QBoxLayout& column, const Tr& tr, const QString& labelKey, const QString& value, const QString& name,
           QWidget* parent);

// A white card of one request: `title` with the status chip, then the rows the caller adds.
QWidget* withdrawalCard(const Tr& tr, const QString& title, bool processed, QBoxLayout*& rows, QWidget* parent);

// The rows every card of a request ends with: the card paid to, the sum, when the request was
// made and when it was confirmed.
void addRequestTail(QBoxLayout& rows, const Tr& tr, const WithdrawalDto& request, QWidget* card);

}  // namespace kavsar::referral
