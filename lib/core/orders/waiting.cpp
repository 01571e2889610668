#include "core/orders/waiting.h"

#include "core/orders/waiting_reading.h"
#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"
#include "core/translation/tr.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>
#include <type_traits>

namespace kavsar {

namespace json = boost::json;

namespace {

using toolkit::json::presentValue;

std::optional<QString> optionalText(const json::object& object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return toolkit::json::anyAsText(*value, key);
}

// A number, or a string holding a decimal number with a point; nothing otherwise.
std::optional<double> optionalDecimal(const json::object& object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return value->to_number<double>();
    if (value->is_string())
        return waiting_reading::readNumberText(toolkit::json::toQString(value->get_string()));
    return std::nullopt;
}

// The rule the order's listed fields are read by: amounts are numbers or numeric text, the
// "text or none" fields take any value's text form, and a date must be a whole JSON number
// (a fraction or a text there means the server sent something else); texts must be strings.
template <typename Field>
void readOrderField(const toolkit::json::Reader& reader, std::string_view key, Field& field) {
    if constexpr (std::is_same_v<Field, double>)
        field = optionalDecimal(reader.object(), key).value_or(field);
    else if constexpr (std::is_same_v<Field, std::optional<double>>)
        field = optionalDecimal(reader.object(), key);
    else if constexpr (std::is_same_v<Field, std::optional<QString>>)
        field = optionalText(reader.object(), key);
    else
        readFieldWithWholeNumbers(reader, key, field);
}

// Epoch milliseconds as a number, as digits, or as an ISO-8601 date-time.
qint64 timestamp(const json::object& object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return 0;
    if (value->is_number())
        return waiting_reading::scheduleInteger(*value);
    if (!value->is_string())
        return 0;
    return waiting_reading::textTimestamp(toolkit::json::toQString(value->get_string()));
}

const json::array* arrayOf(const json::object& object, std::string_view key) {
    const json::value* value = presentValue(object, key);
    if (!value)
        return nullptr;
    if (!value->is_array())
        throw toolkit::json::JsonTypeError(std::string(key), "array", toolkit::json::kindName(*value));
    return &value->get_array();
}

std::optional<QStringList> textsOf(const json::object& object, std::string_view key) {
    const json::array* array = arrayOf(object, key);
    if (!array)
        return std::nullopt;
    QStringList texts;
    texts.reserve(qsizetype(array->size()));
    for (const json::value& element : *array)
        texts << toolkit::json::anyAsText(element, key);
    return texts;
}

QList<WorkflowActionType> actionsOf(const json::object& object, std::string_view key) {
    QList<WorkflowActionType> actions;
    const json::array* array = arrayOf(object, key);
    if (!array)
        return actions;
    for (const json::value& element : *array)
        actions << workflowActionFromName(toolkit::json::anyAsText(element, key)).value_or(WorkflowActionType::UNKNOWN);
    return actions;
}

}  // namespace

namespace waiting_reading {

std::optional<double> readNumberText(const QString& text) {
    toolkit::numbers::Syntax syntax;
    syntax.exponent = false;
    return toolkit::numbers::read(QStringView(text).trimmed(), syntax);
}

qint64 integerText(const QString& text) {
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

qint64 scheduleInteger(const json::value& value) {
    if (value.is_int64())
        return value.get_int64();
    if (value.is_uint64())
        return value.get_uint64() > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(value.get_uint64());
    if (value.is_double()) {
        const double number = std::trunc(value.get_double());
        return std::isfinite(number) && std::fabs(number) < 9.2e18 ? qint64(number) : 0;
    }
    return integerText(toolkit::json::anyAsText(value));
}

double scheduleDecimal(const json::value& value) {
    if (value.is_number())
        return value.to_number<double>();
    return readNumberText(toolkit::json::anyAsText(value)).value_or(0.0);
}

qint64 textTimestamp(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok);
    if (ok)
        return number;
    const QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    return moment.isValid() ? moment.toMSecsSinceEpoch() : 0;
}

std::optional<QDateTime> dueDate(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

QString deliveryType(const QString& text) {
    const QString type = text.trimmed().toUpper();
    if (type == QLatin1String("PER_KM") || type == QLatin1String("TAXI_CUSTOMER_PAYS"))
        return type;
    return QStringLiteral("FREE");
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

}  // namespace waiting_reading

NasiyaScheduleItem NasiyaScheduleItem::fromJson(const json::value& value) {
    const toolkit::json::Reader reader(value, "NasiyaScheduleItem");
    const json::object& object = reader.object();
    NasiyaScheduleItem item;
    const json::value* number = presentValue(object, "installmentNumber");
    if (!number)
        number = presentValue(object, "number");
    if (number)
        item.installmentNumber = waiting_reading::scheduleInteger(*number);
    if (const json::value* due = presentValue(object, "dueDate"))
        item.dueDate = waiting_reading::dueDate(toolkit::json::anyAsText(*due));
    if (const json::value* amount = presentValue(object, "amount"))
        item.amount = waiting_reading::scheduleDecimal(*amount);
    return item;
}

Waiting Waiting::fromJson(const json::value& value) {
    const toolkit::json::Reader reader(value, "Waiting");
    const json::object& object = reader.object();
    Waiting order;
    forFields(order, [&reader](std::string_view key, auto& field) { readOrderField(reader, key, field); });
    order.id = reader.anyAsText("id");
    order.deliveryType = waiting_reading::deliveryType(reader.anyAsText("deliveryType"));
    order.latitude = optionalDecimal(object, "deliveryLatitude");
    if (!order.latitude)
        order.latitude = optionalDecimal(object, "customerLatitude");
    order.longitude = optionalDecimal(object, "deliveryLongitude");
    if (!order.longitude)
        order.longitude = optionalDecimal(object, "customerLongitude");
    order.allowedStatusIds = textsOf(object, "allowedStatusIds");
    order.createdAt = timestamp(object, "createdAt");
    order.nasiyaOfferAccepted = plainlyTrue(reader, "nasiyaOfferAccepted");
    if (const json::value* months = presentValue(object, "nasiyaTermMonths"))
        order.nasiyaTermMonths = waiting_reading::scheduleInteger(*months);
    const json::value* schedule = presentValue(object, "nasiyaPaymentScheduleJson");
    if (!schedule)
        schedule = presentValue(object, "nasiyaPaymentSchedule");
    if (schedule)
        order.nasiyaPaymentSchedule = waiting_reading::readSchedule(*schedule);
    order.hideIfActionsExists = actionsOf(object, "hideIfActionsExists");
    return order;
}

bool Waiting::isNasiya() const {
    return nasiyaOfferAccepted || nasiyaTermMonths > 0 || !nasiyaPaymentSchedule.isEmpty();
}

QString Waiting::deliveryLabel(const Tr& tr) const {
    if (deliveryType == QLatin1String("TAXI_CUSTOMER_PAYS"))
        return tr.text(QStringLiteral("order_delivery.taxi"));
    if (deliveryType != QLatin1String("PER_KM"))
        return tr.text(QStringLiteral("order_delivery.free"));
    const QString distance =
        deliveryDistanceKm > 0.0
            ? tr.text(QStringLiteral("order_delivery.km")).arg(QString::number(deliveryDistanceKm, 'f', 2))
            : tr.text(QStringLiteral("order_delivery.by_distance"));
    // A fee that rounds to nothing is no fee: " • 0 so‘m" would read as a charge.
    if (toolkit::numbers::roundMoney(deliveryFee) <= 0.0)
        return tr.text(QStringLiteral("order_delivery.per_km")).replace(QStringLiteral("{distance}"), distance);
    return tr.text(QStringLiteral("order_delivery.per_km_fee"))
        .replace(QStringLiteral("{distance}"), distance)
        .replace(QStringLiteral("{fee}"), QString::number(std::round(deliveryFee), 'f', 0));
}

}  // namespace kavsar
