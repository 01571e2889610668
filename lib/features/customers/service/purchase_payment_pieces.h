#pragma once

// The lines of the card of one payment to a supplier, with or without its purchase: the
// date, the purchase total, its description, the pay method, the payment status, and the
// supplier's debt before and after. Four of them share one look (a thin coloured bar, an
// icon and a text in the same colour), so the meaning shows in the colour as in the words.
// Amounts use the application's number format with no fraction digits.

#include "core/page_fwd.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace kavsar {
class NumberFormatStore;
}

namespace kavsar::customers {

// A clock icon and the date as "HH:mm dd.MM.yyyy".
QWidget* buildPurchaseDateWidget(const QDateTime& date, QWidget* parent);
// "purchase_total" with the total, bold, at the left; the date at the right.
QWidget* buildPurchaseSummaryRow(const QDateTime& date, const NumberFormatStore& formats, double total, Tr& tr,
                                 QWidget* parent);
// A framed note with the description, or "purchase.no_description" when it is empty.
QWidget* buildPurchaseDescriptionWidget(const QString& description, Tr& tr, QWidget* parent);
// The pay method by its exact type name ("Naqd", "PlastikKarta", "BankOrqali",
// "Mijoz_balance"; anything else is unknown).
QWidget* buildPaymentMethodWidget(const QString& type, Tr& tr, QWidget* parent);
// The purchase's payment status ("TOLANGAN", "TOLANMAGAN", "QISMAN_TOLANGAN"; anything else
// is unknown).
QWidget* buildPaymentStatusWidget(const QString& status, Tr& tr, QWidget* parent);
// The debt before the payment, struck through: owed (red), none (grey) or a credit (green).
QWidget* buildDebtStatusWidget(const NumberFormatStore& formats, double oldDebt, Tr& tr, QWidget* parent);
// The debt after the payment: owed (red), none (grey) or a credit (green).
QWidget* buildNewDebtStatusWidget(const NumberFormatStore& formats, double newDebt, Tr& tr, QWidget* parent);

}  // namespace kavsar::customers
