#include "features/orders/waiting/waiting.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace kavsar::orders {

namespace json = boost::json;

namespace {

const json::value* presentValue(const json::object& object, std::string_view key) {
    const json::value* value = object.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

std::optional<double> readNumberText(const QString& text) {
    toolkit::numbers::Syntax syntax;
    syntax.exponent = false;
    return toolkit::numbers::read(QStringView(text).trimmed(), syntax);
}

// A number, or a string holding a decimal number with a point.
double orderDecimal(const json::object& object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return 0.0;
    if (value->is_number())
        return value->to_number<double>();
    if (value->is_string())
        return readNumberText(toolkit::json::toQString(value->get_string())).value_or(0.0);
    return 0.0;
}

// A number truncated, or any other value's text form read as an integer.
qint64 scheduleInteger(const json::value& value) {
    if (value.is_int64())
        return value.get_int64();
    if (value.is_uint64())
        return value.get_uint64() > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(value.get_uint64());
    if (value.is_double()) {
        const double number = std::trunc(value.get_double());
        return std::isfinite(number) && std::fabs(number) < 9.2e18 ? qint64(number) : 0;
    }
    bool ok = false;
    const qint64 number = toolkit::json::anyAsText(value).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

double scheduleDecimal(const json::value& value) {
    if (value.is_number())
        return value.to_number<double>();
    return readNumberText(toolkit::json::anyAsText(value)).value_or(0.0);
}

std::optional<QString> optionalText(const json::object& object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return toolkit::json::anyAsText(*value);
}

QList<NasiyaScheduleItem> readSchedule(const json::value& value) {
    json::value parsed;
    const json::value* list = &value;
    if (value.is_string()) {
        const QString text = toolkit::json::toQString(value.get_string());
        if (text.trimmed().isEmpty())
            return {};
        try {
            parsed = toolkit::json::parse(text.toUtf8());
        } catch (const std::exception&) {
            return {};
        }
        list = &parsed;
    }
    QList<NasiyaScheduleItem> schedule;
    if (!list->is_array())
        return schedule;
    for (const json::value& element : list->get_array()) {
        if (element.is_object())
            schedule << NasiyaScheduleItem::fromJson(element);
    }
    return schedule;
}

}  // namespace

NasiyaScheduleItem NasiyaScheduleItem::fromJson(const json::value& value) {
    const toolkit::json::Reader reader(value, "NasiyaScheduleItem");
    const json::object& object = reader.object();
    NasiyaScheduleItem item;
    const json::value* number = presentValue(object, "installmentNumber");
    if (!number)
        number = presentValue(object, "number");
    if (number)
        item.installmentNumber = scheduleInteger(*number);
    if (const json::value* due = presentValue(object, "dueDate")) {
        const QDateTime parsed = QDateTime::fromString(toolkit::json::anyAsText(*due).trimmed(), Qt::ISODateWithMs);
        if (parsed.isValid())
            item.dueDate = parsed;
    }
    if (const json::value* amount = presentValue(object, "amount"))
        item.amount = scheduleDecimal(*amount);
    return item;
}

Waiting Waiting::fromJson(const json::value& value) {
    const toolkit::json::Reader reader(value, "Waiting");
    const json::object& object = reader.object();
    Waiting order;
    order.id = reader.anyAsText("id");
    order.tradeId = optionalText(object, "tradeId");
    order.customerId = optionalText(object, "customerId");
    order.customerName = reader.text("customerName");
    order.customerToliqism = reader.text("customerToliqism");
    order.customerFamilya = reader.text("customerFamilya");
    order.totalSum = orderDecimal(object, "totalSum");
    order.productsTotal = orderDecimal(object, "productsTotal");
    order.advancePayment = orderDecimal(object, "advancePayment");
    order.nasiyaTotal = orderDecimal(object, "nasiyaTotal");
    order.nasiyaDownPaymentAmount = orderDecimal(object, "nasiyaDownPaymentAmount");
    if (const json::value* months = presentValue(object, "nasiyaTermMonths"))
        order.nasiyaTermMonths = scheduleInteger(*months);
    const json::value* accepted = object.if_contains("nasiyaOfferAccepted");
    order.nasiyaOfferAccepted = accepted && accepted->is_bool() && accepted->get_bool();
    const json::value* schedule = presentValue(object, "nasiyaPaymentScheduleJson");
    if (!schedule)
        schedule = presentValue(object, "nasiyaPaymentSchedule");
    if (schedule)
        order.nasiyaPaymentSchedule = readSchedule(*schedule);
    return order;
}

bool Waiting::isNasiya() const {
    return nasiyaOfferAccepted || nasiyaTermMonths > 0 || !nasiyaPaymentSchedule.isEmpty();
}

}  // namespace kavsar::orders
