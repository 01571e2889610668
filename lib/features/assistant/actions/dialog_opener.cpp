#include "features/assistant/actions/dialog_opener.h"

#include "core/records/customer/add_customer_model.h"
#include "core/translation/tr.h"
#include "kit/widgets/notice_bar.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <chrono>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcDialogOpener, "kavsar.assistant.dialogs")

}  // namespace

QString confirmationNumber(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

void DialogOpener::add(const QString& name, DialogEntry entry) {
    m_entries.insert(name, std::move(entry));
}

void DialogOpener::showUnknownDialogWarning(QWidget* context) const {
    const QString key = QStringLiteral("Dialog topilmadi yoki noto‘g‘ri actionTarget yuborildi");
    NoticeBar::show(context, {}, m_tr ? m_tr->text(key) : key,
                    NoticeBar::kRed, NoticeBar::Edge::Bottom, std::chrono::seconds(4),
                    QStringLiteral("assistantDialogWarning"));
}

QString DialogOpener::repaymentConfirmation(const CustomerRepaymentModel& repayment, const AddCustomerModel& customer) {
    const double amount = repayment.isDollar ? repayment.repaymentDollar : repayment.repayment;
    return QStringLiteral("✅ ") + customer.name + QStringLiteral(" qarzi uzildi\n💰 To'lov summasi: ") +
           confirmationNumber(amount) + QLatin1Char(' ') +
           (repayment.isDollar ? QStringLiteral("USD") : QStringLiteral("so‘m")) +
           QStringLiteral("\n📆 Mijozni eski qarzi: ") + confirmationNumber(repayment.repayment + customer.debt) +
           QStringLiteral("\n🖍 Qolgan qarz: ") + confirmationNumber(customer.debt) +
           QStringLiteral("[Mijoz sahifasi](/customer/") + customer.id.value_or(QString()) +
           QStringLiteral(")[Savdo qilish](/trade/") + customer.id.value_or(QString()) + QLatin1Char(')');
}

std::optional<QString> DialogOpener::confirmation(const QString& name, const EntryDialogResult& result,
                                                  const std::optional<QString>& customerId) {
    if (name == QLatin1String(kOutlay)) {
        if (const auto* outlay = std::get_if<OutlayUploadModel>(&result))
            return QStringLiteral("✅ Xarajat muvaffaqiyatli qo‘shildi\n💰 Summa: ") +
                   confirmationNumber(outlay->totalSum) + QStringLiteral(" so'm\n📝 Sabab: ") + outlay->description +
                   QStringLiteral(" [Harajatlar sahifasiga o‘tish](/outlay)");
        return std::nullopt;
    }
    const bool* saved = std::get_if<bool>(&result);
    if (name == QLatin1String(kCustomer) && saved) {
        if (*saved && !customerId)
            return QStringLiteral("✅ Mijoz muvaffaqiyatli qo‘shildi. [Mijozlar sahifasi](/customer) "
                                  "[Savdo qilish](/trade-window)");
        if (*saved)
            return QStringLiteral("✅ Mijoz ma'lumotlari yangilandi. [Mijoz sahifasi](/customer/") + *customerId +
                   QLatin1Char(')');
        return QStringLiteral("❌ Mijoz ") + (customerId ? QStringLiteral("yangilanmadi") : QStringLiteral("qo‘shilmadi")) +
               QStringLiteral(". Dialog bekor qilindi.");
    }
    if (name == QLatin1String(kProduct) && saved) {
        if (*saved)
            return QStringLiteral("✅ Mahsulot muvaffaqiyatli qo‘shildi. [Mahsulotlar sahifasi](/product)");
        return QStringLiteral("❌ Mahsulot qo‘shilmadi yoki dialog yopildi.");
    }
    if (name == QLatin1String(kSupplier) && saved && *saved)
        return QStringLiteral("✅ Yetkazib beruvchi muvaffaqiyatli qo‘shildi.");
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> DialogOpener::openDialog(QString name, QWidget* context,
                                                             std::optional<QString> customerId) const {
    const auto found = m_entries.constFind(name);
    if (found == m_entries.constEnd()) {
        qCInfo(lcDialogOpener).noquote() << "⚠️ Tanilmagan actionTarget:" << name;
        showUnknownDialogWarning(context);
        co_return std::nullopt;
    }
    if (name == QLatin1String(kRepayment) && !customerId) {
        qCInfo(lcDialogOpener) << "⚠️ Mijoz ID topilmadi";
        showUnknownDialogWarning(context);
        co_return std::nullopt;
    }
    const DialogEntry entry = found.value();
    auto opening = entry(context, customerId);
    const EntryDialogResult result = co_await std::move(opening);
    if (std::holds_alternative<std::monostate>(result)) {
        qCInfo(lcDialogOpener).noquote() << "ℹ️" << name << "bekor qilindi yoki noaction.";
        co_return std::nullopt;
    }
    qCInfo(lcDialogOpener).noquote() << "✅" << name << "muvaffaqiyatli bajarildi";
    if (const auto* repayment = std::get_if<CustomerRepaymentModel>(&result)) {
        if (name != QLatin1String(kRepayment) || !readCustomer)
            co_return std::nullopt;
        auto reading = readCustomer(customerId.value_or(QString()));
        const AddCustomerModel customer = co_await std::move(reading);
        co_return repaymentConfirmation(*repayment, customer);
    }
    co_return confirmation(name, result, customerId);
}

}  // namespace kavsar::assistant
