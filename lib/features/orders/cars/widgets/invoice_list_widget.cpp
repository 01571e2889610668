#include "features/orders/cars/widgets/invoice_list_widget.h"

#include "features/orders/cars/models/car_fields.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <boost/json/object.hpp>

#include <cmath>

namespace kavsar::orders {

namespace {

// The expense's local time, when its "createdAt" is an integer a date can be made of.
std::optional<QDateTime> invoiceTime(const boost::json::object& invoice) {
    const boost::json::value* created = invoice.if_contains("createdAt");
    if (!created || !created->is_int64())
        return std::nullopt;
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(created->as_int64());
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

}  // namespace

std::optional<QString> InvoiceListWidget::amountText(const boost::json::value* amount) {
    if (!amount || amount->is_null())
        return std::nullopt;
    if (amount->is_double() && std::isfinite(amount->as_double()))
        return QString::fromStdString(toolkit::json::formatDecimal(amount->as_double()));
    return carField(boost::json::object{{"amount", *amount}}, "amount");
}

InvoiceListWidget::InvoiceListWidget(const QList<boost::json::object>& invoices, QDate day, const Tr& tr,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("invoiceList"));
    auto* column = flushColumn(this);
    const QString unknown = tr.text(QStringLiteral("cars.unknown"));
    const auto caption = [&tr](const char* key) { return tr.text(QString::fromLatin1(key)) + QStringLiteral(": "); };
    for (const boost::json::object& invoice : invoices) {
        const std::optional<QDateTime> time = invoiceTime(invoice);
        if (!time || time->date() != day)
            continue;
        QFrame* card = panelFrame(this, QStringLiteral("invoiceCard"));
        auto* lines = new QVBoxLayout(card);
        QLabel* title = plainLabel(QStringLiteral("💰 ") + caption("cars.invoice.amount") +
                                       amountText(invoice.if_contains("amount")).value_or(unknown) + u' ' +
                                       ShownUnits::som(tr, ShownUnits::Spelling::Turned),
                                   card, QStringLiteral("invoiceAmount"));
        lines->addWidget(title);
        lines->addWidget(
            plainLabel(QStringLiteral("📄 ") + caption("cars.invoice.description") +
                           carField(invoice, "description").value_or(tr.text(QStringLiteral("cars.invoice.none"))),
                       card, QStringLiteral("invoiceDescription"), LabelWrap::Words));
        lines->addWidget(plainLabel(
            QStringLiteral("💳 ") + caption("cars.invoice.payment_type") + carField(invoice, "paymentType").value_or(unknown),
            card, QStringLiteral("invoicePayment")));
        lines->addWidget(plainLabel(QStringLiteral("📅 ") + caption("cars.invoice.date") +
                                        time->toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                    card, QStringLiteral("invoiceDate")));
        column->addWidget(card);
        ++m_cards;
    }
    if (m_cards == 0)
        column->addWidget(
            plainLabel(tr.text(QStringLiteral("cars.invoice.empty")), this, QStringLiteral("invoiceListEmpty")));
}

}  // namespace kavsar::orders
