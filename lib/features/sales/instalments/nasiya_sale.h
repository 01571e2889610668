#pragma once

#include "core/page_fwd.h"
#include "core/orders/waiting.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
struct PayMethodModel;
}  // namespace kavsar

namespace kavsar::sales {

// Amounts of 0.01 or less count as nothing left to pay.
inline constexpr double kNasiyaTolerance = 0.01;

// One instalment with the part of it the customer's payments cover. `today` is the local
// date of the moment asked about.
struct NasiyaInstallment {
    qint64 number = 0;
    QDate dueDate;
    double amount = 0.0;
    double paid = 0.0;

    double unpaidRest() const;
    bool isPaid() const;
    bool isOverdue(const QDate& today) const;
    QString statusLabel(const Tr& tr, const QDate& today) const;
    bool operator==(const NasiyaInstallment&) const = default;
};

// The totals of a sale as the server keeps them.
struct NasiyaTradeSnapshot {
    double totalSum = 0.0;
    double paidSum = 0.0;
};

// One instalment sale of the page: the order, the customer's phone and the sale's totals.
// Everything else is derived anew on every use.
struct NasiyaSale {
    Waiting waiting;
    QString phone;
    double total = 0.0;
    double paid = 0.0;

    double downPayment() const;
    double remainingDebt() const;
    // The payments beyond the down payment spread over the schedule, earliest items first.
    QList<NasiyaInstallment> installments(const QDate& today) const;
    std::optional<NasiyaInstallment> nextInstallment(const QDate& today) const;
    bool hasOverdue(const QDate& today) const;
    bool hasDueToday(const QDate& today) const;
    double progress() const;
    QString customerName() const;
    QString initials() const;
};

// A sale built from its order; `snapshot` is the sale's totals when they could be read.
NasiyaSale buildNasiyaSale(const Waiting& order, const std::optional<NasiyaTradeSnapshot>& snapshot,
                           const QHash<QString, QString>& phones);

enum class NasiyaDueFilter { all, today, threeDays, thisWeek, overdue };

bool nasiyaMatchesFilter(const NasiyaSale& sale, NasiyaDueFilter filter, const QDate& today);
// `query` as typed; it is trimmed and compared without case.
bool nasiyaMatchesSearch(const NasiyaSale& sale, const QString& query);

// The figures over all loaded sales.
struct NasiyaOverview {
    double remainingDebt = 0.0;
    int dueToday = 0;
    int overdue = 0;
};
NasiyaOverview nasiyaOverview(const QList<NasiyaSale>& sales, const QDate& today);

// "1,250,001 so‘m": rounded to whole som, halves away from zero. The reminder messages keep
// "so‘m" whatever the interface language; a screen shows the unit of its language.
QString nasiyaMoney(double value);
QString nasiyaMoney(const Tr& tr, const AppNumberFormatter& money, double value);
QString nasiyaDateLabel(const QDate& date);
// "13%" for 0.125.
QString nasiyaPercent(double progress);

// --- reminders --------------------------------------------------------------------------------

enum class NasiyaSmsTemplate { overdue, dueSoon, paid };

// The stored number without anything but digits and "+".
QString normalizePhone(const QString& text);
NasiyaSmsTemplate defaultSmsTemplate(const NasiyaSale& sale, const QDate& today);
QString buildSmsMessage(const NasiyaSale& sale, NasiyaSmsTemplate smsTemplate, const QDate& today);
// "sms:" + number + "?body=" + the text encoded as a URI component.
QString nasiyaSmsUri(const QString& number, const QString& text);

// --- payment --------------------------------------------------------------------------------

// A typed amount: blanks dropped, "," read as ".", anything that is not a number counts as 0.
double nasiyaPaymentAmount(const QString& text);
QString paymentMethodLabel(const Tr& tr, const QString& type);
// The pay method the first row of the payment dialog starts on: the first "naqd" one, else
// the first. Null for an empty list.
const PayMethodModel* defaultNasiyaPayMethod(const QList<PayMethodModel>& methods);
// The body of one booked part, keys in the order the server's other clients send them.
boost::json::object nasiyaPaymentBody(const PayMethodModel& method, double amount);

}  // namespace kavsar::sales
