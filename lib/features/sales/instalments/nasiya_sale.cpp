#include "features/sales/instalments/nasiya_sale.h"

#include "core/formats/number_format.h"
#include "core/records/payment/payment_status_model.h"
#include "core/translation/tr.h"
#include "kit/style/shown_units.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"
#include "toolkit/numbers/number_reader.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace kavsar::sales {

namespace {

bool nasiyaDueBetween(const NasiyaSale& sale, const QDate& today, const QDate& from, const QDate& to) {
    const QList<NasiyaInstallment> installments = sale.installments(today);
    return std::any_of(installments.begin(), installments.end(), [&](const NasiyaInstallment& installment) {
        return !installment.isPaid() && installment.dueDate >= from && installment.dueDate <= to;
    });
}

QString smsGreeting(const NasiyaSale& sale) {
    return QStringLiteral("Assalomu alaykum, ") + sale.customerName();
}

// The instalment an overdue reminder names: the first overdue one, else the next to pay.
std::optional<NasiyaInstallment> overdueOrNext(const NasiyaSale& sale, const QDate& today) {
    for (const NasiyaInstallment& installment : sale.installments(today)) {
        if (installment.isOverdue(today))
            return installment;
    }
    return sale.nextInstallment(today);
}

}  // namespace

double NasiyaInstallment::unpaidRest() const {
    return std::max(0.0, amount - paid);
}

bool NasiyaInstallment::isPaid() const {
    return unpaidRest() <= kNasiyaTolerance;
}

bool NasiyaInstallment::isOverdue(const QDate& today) const {
    return !isPaid() && dueDate < today;
}

QString NasiyaInstallment::statusLabel(const Tr& tr, const QDate& today) const {
    const bool partly = paid > kNasiyaTolerance;
    if (isPaid())
        return tr.text(QStringLiteral("nasiya.status.paid"));
    if (isOverdue(today) && partly)
        return tr.text(QStringLiteral("nasiya.status.overdue_partly"));
    if (partly)
        return tr.text(QStringLiteral("nasiya.status.partly"));
    if (isOverdue(today))
        return tr.text(QStringLiteral("nasiya.status.overdue"));
    if (dueDate == today)
        return tr.text(QStringLiteral("nasiya.status.due_today"));
    return tr.text(QStringLiteral("nasiya.status.waiting"));
}

double NasiyaSale::downPayment() const {
    return waiting.nasiyaDownPaymentAmount > 0 ? waiting.nasiyaDownPaymentAmount : waiting.advancePayment;
}

double NasiyaSale::remainingDebt() const {
    return std::max(0.0, total - paid);
}

QList<NasiyaInstallment> NasiyaSale::installments(const QDate& today) const {
    double rest = std::max(0.0, paid - downPayment());
    QList<NasiyaInstallment> result;
    result.reserve(waiting.nasiyaPaymentSchedule.size());
    for (const NasiyaScheduleItem& item : waiting.nasiyaPaymentSchedule) {
        NasiyaInstallment installment;
        installment.number = item.installmentNumber;
        installment.amount = item.amount;
        installment.paid = std::min(item.amount, rest);
        installment.dueDate = item.dueDate ? item.dueDate->toLocalTime().date() : today;
        rest = std::max(0.0, rest - item.amount);
        result << installment;
    }
    return result;
}

std::optional<NasiyaInstallment> NasiyaSale::nextInstallment(const QDate& today) const {
    for (const NasiyaInstallment& installment : installments(today)) {
        if (!installment.isPaid())
            return installment;
    }
    return std::nullopt;
}

bool NasiyaSale::hasOverdue(const QDate& today) const {
    const QList<NasiyaInstallment> all = installments(today);
    return std::any_of(all.begin(), all.end(), [&](const NasiyaInstallment& i) { return i.isOverdue(today); });
}

bool NasiyaSale::hasDueToday(const QDate& today) const {
    return nasiyaDueBetween(*this, today, today, today);
}

double NasiyaSale::progress() const {
    if (total <= 0)
        return 0.0;
    return std::clamp(paid / total, 0.0, 1.0);
}

QString NasiyaSale::customerName() const {
    QStringList parts;
    for (const QString& part : {waiting.customerToliqism.trimmed(), waiting.customerFamilya.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    const QString joined = parts.join(u' ').trimmed();
    return joined.isEmpty() ? waiting.customerName : joined;
}

QString NasiyaSale::initials() const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList pieces = customerName().split(blanks, Qt::SkipEmptyParts);
    QString result;
    for (qsizetype i = 0; i < pieces.size() && i < 2; ++i)
        result += pieces[i].left(1).toUpper();
    return result.isEmpty() ? QStringLiteral("?") : result;
}

NasiyaSale buildNasiyaSale(const Waiting& order, const std::optional<NasiyaTradeSnapshot>& snapshot,
                           const QHash<QString, QString>& phones) {
    NasiyaSale sale;
    sale.waiting = order;
    double total = order.nasiyaTotal;
    if (total <= 0)
        total = snapshot ? snapshot->totalSum : order.productsTotal;
    if (total <= 0)
        total = order.totalSum;
    sale.total = total;
    sale.paid = snapshot ? snapshot->paidSum : order.advancePayment;
    sale.phone = order.customerId ? phones.value(*order.customerId) : QString();
    return sale;
}

bool nasiyaMatchesFilter(const NasiyaSale& sale, NasiyaDueFilter filter, const QDate& today) {
    switch (filter) {
    case NasiyaDueFilter::all:
        return true;
    case NasiyaDueFilter::today:
        return sale.hasDueToday(today);
    case NasiyaDueFilter::threeDays:
        return nasiyaDueBetween(sale, today, today, today.addDays(3));
    case NasiyaDueFilter::thisWeek: {
        const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
        return nasiyaDueBetween(sale, today, monday, monday.addDays(6));
    }
    case NasiyaDueFilter::overdue:
        return sale.hasOverdue(today);
    }
    return true;
}

bool nasiyaMatchesSearch(const NasiyaSale& sale, const QString& query) {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    const QString haystack =
        QStringList{sale.customerName(), sale.waiting.customerToliqism, sale.waiting.customerFamilya, sale.phone}
            .join(u' ')
            .toLower();
    return haystack.contains(q);
}

NasiyaOverview nasiyaOverview(const QList<NasiyaSale>& sales, const QDate& today) {
    NasiyaOverview overview;
    for (const NasiyaSale& sale : sales) {
        overview.remainingDebt += sale.remainingDebt();
        overview.dueToday += sale.hasDueToday(today) ? 1 : 0;
        overview.overdue += sale.hasOverdue(today) ? 1 : 0;
    }
    overview.remainingDebt = toolkit::numbers::roundMoney(overview.remainingDebt);
    return overview;
}

QString nasiyaMoney(double value) {
    const double whole = std::isfinite(value) ? std::round(value) : 0.0;
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(whole)) + QStringLiteral(" so‘m");
}

QString nasiyaMoney(const Tr& tr, const AppNumberFormatter& money, double value) {
    const double whole = std::isfinite(value) ? std::round(value) : 0.0;
    return money.format(whole == 0.0 ? 0.0 : whole, 0) + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned);
}

QString nasiyaDateLabel(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString nasiyaPercent(double progress) {
    return QString::number(qint64(std::round(progress * 100.0))) + u'%';
}

QString normalizePhone(const QString& text) {
    QString number;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'+')
            number += c;
    }
    return number;
}

NasiyaSmsTemplate defaultSmsTemplate(const NasiyaSale& sale, const QDate& today) {
    if (sale.hasOverdue(today))
        return NasiyaSmsTemplate::overdue;
    const std::optional<NasiyaInstallment> next = sale.nextInstallment(today);
    if (!next)
        return NasiyaSmsTemplate::paid;
    if (next->dueDate <= today.addDays(3))
        return NasiyaSmsTemplate::dueSoon;
    return NasiyaSmsTemplate::paid;
}

QString buildSmsMessage(const NasiyaSale& sale, NasiyaSmsTemplate smsTemplate, const QDate& today) {
    const QString debt = nasiyaMoney(sale.remainingDebt());
    // A reminder names the instalment it is about; with none left to pay it speaks of the debt.
    const auto reminder = [&](const std::optional<NasiyaInstallment>& named, const QString& aboutInstalment,
                              const QString& aboutDebt) -> QString {
        if (!named)
            return smsGreeting(sale) + QStringLiteral(". Sizda ") + debt + aboutDebt;
        return smsGreeting(sale) + QStringLiteral(". ") + nasiyaDateLabel(named->dueDate) +
               QStringLiteral(" sanasidagi ") + nasiyaMoney(named->unpaidRest()) + aboutInstalment + debt + u'.';
    };
    switch (smsTemplate) {
    case NasiyaSmsTemplate::paid:
        return smsGreeting(sale) + QStringLiteral(". Nasiya bo‘yicha to‘lovingiz qabul qilindi. Jami to‘langan: ") +
               nasiyaMoney(sale.paid) + QStringLiteral(". Qolgan qarzingiz: ") + debt + u'.';
    case NasiyaSmsTemplate::dueSoon:
        return reminder(
            sale.nextInstallment(today),
            QStringLiteral(" miqdoridagi to‘lovingizga 3 kun qoldi. Iltimos, to‘lovni o‘z vaqtida amalga "
                           "oshiring. Qolgan qarzingiz: "),
            QStringLiteral(" nasiya qarzi qoldi. To‘lovingizni o‘z vaqtida amalga oshirishingizni so‘raymiz."));
    case NasiyaSmsTemplate::overdue:
        return reminder(overdueOrNext(sale, today),
                        QStringLiteral(" miqdoridagi to‘lovingiz muddati o‘tgan. Iltimos, to‘lovni amalga oshiring. "
                                       "Qolgan qarzingiz: "),
                        QStringLiteral(" nasiya qarzi qoldi. Iltimos, to‘lovni amalga oshiring."));
    }
    return {};
}

QString nasiyaSmsUri(const QString& number, const QString& text) {
    return QStringLiteral("sms:") + number + QStringLiteral("?body=") +
           QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

double nasiyaPaymentAmount(const QString& text) {
    QString cleaned = text;
    cleaned.remove(u' ');
    cleaned.replace(u',', u'.');
    toolkit::numbers::Syntax syntax;
    syntax.exponent = false;
    return toolkit::numbers::read(cleaned, syntax).value_or(0.0);
}

QString paymentMethodLabel(const Tr& tr, const QString& type) {
    const QString key = type.trimmed().toLower();
    if (key == u"naqd")
        return tr.text(QStringLiteral("pay_method.cash"));
    if (key == u"plastikkarta" || key == u"plastik karta")
        return tr.text(QStringLiteral("pay_method.card"));
    if (key == u"bankorqali" || key == u"bank orqali")
        return tr.text(QStringLiteral("pay_method.bank"));
    return type;
}

const PayMethodModel* defaultNasiyaPayMethod(const QList<PayMethodModel>& methods) {
    for (const PayMethodModel& method : methods) {
        if (method.type.toLower() == u"naqd")
            return &method;
    }
    return methods.isEmpty() ? nullptr : &methods.first();
}

boost::json::object nasiyaPaymentBody(const PayMethodModel& method, double amount) {
    boost::json::object body;
    body["paymentMethodId"] = toolkit::json::toJsonString(method.id);
    body["paidSum"] = toolkit::numbers::roundMoney(amount);
    body["paidSumDollar"] = 0.0;
    body["isDollar"] = false;
    body["type"] = toolkit::json::toJsonString(method.type);
    return body;
}

}  // namespace kavsar::sales
