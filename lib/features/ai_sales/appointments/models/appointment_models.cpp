#include "features/ai_sales/appointments/models/appointment_models.h"

#include "core/records/json/object_records.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace kavsar::ai_sales {

namespace {

using toolkit::json::JsonTypeError;

const boost::json::object kEmptyObject;

// The nested object, or an empty one for anything else.
const boost::json::object& mapOf(const boost::json::value& value, const char* key) {
    const boost::json::value* field = jsonField(value, key);
    const boost::json::object* object = field ? field->if_object() : nullptr;
    return object ? *object : kEmptyObject;
}

const boost::json::value* memberOf(const boost::json::object& object, const char* key) {
    return object.if_contains(key);
}

QString textOf(const boost::json::value* value) {
    return social::optionalText(value).value_or(QString());
}

using social::optionalText;

int truncated(double number) {
    if (!std::isfinite(number))
        return 0;
    if (number >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (number <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

// A list element that must be a number.
int listNumber(const boost::json::array& list, std::size_t index, const char* key) {
    const boost::json::value& element = list[index];
    if (!element.is_number())
        throw JsonTypeError(toolkit::json::elementKey(key, static_cast<qsizetype>(index)), "number",
                            toolkit::json::kindName(element));
    return truncated(element.to_number<double>());
}

int toInt(const boost::json::value* value, int fallback) {
    if (!value || value->is_null())
        return fallback;
    if (value->is_number())
        return truncated(value->to_number<double>());
    bool ok = false;
    const int number = textOf(value).trimmed().toInt(&ok, 10);
    return ok ? number : fallback;
}

// "firstName" and "lastName", trimmed; an empty name falls to the next key that has one.
QString fullName(const boost::json::object& person) {
    return (textOf(memberOf(person, "firstName")) + QStringLiteral(" ") + textOf(memberOf(person, "lastName")))
        .trimmed();
}

QString employeeNameOf(const boost::json::object& employee) {
    const QString name = fullName(employee);
    if (!name.isEmpty())
        return name;
    return textOf(memberOf(employee, "username"));
}

QString personNameOf(const boost::json::object& person) {
    QString name = fullName(person);
    if (!name.isEmpty())
        return name;
    name = textOf(memberOf(person, "name"));
    if (!name.isEmpty())
        return name;
    return textOf(memberOf(person, "username"));
}

// The nested object's id, else the flat key.
QString nestedOrFlatId(const boost::json::value& value, const char* nested, const char* flat) {
    if (std::optional<QString> id = optionalText(memberOf(mapOf(value, nested), "id")))
        return *id;
    return textOf(jsonField(value, flat));
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

AppointmentClock systemAppointmentClock() {
    return [] { return QDateTime::currentDateTime(); };
}

QTime parseAppointmentTime(const boost::json::value* value) {
    if (value && value->is_array() && value->get_array().size() >= 2) {
        const boost::json::array& list = value->get_array();
        const QTime time(listNumber(list, 0, "time"), listNumber(list, 1, "time"));
        return time.isValid() ? time : QTime(9, 0);
    }
    const QString text = value && !value->is_null() ? textOf(value) : QStringLiteral("09:00");
    const QStringList parts = text.split(u':');
    bool hourOk = false;
    int hour = parts.value(0).trimmed().toInt(&hourOk);
    if (!hourOk)
        hour = 9;
    bool minuteOk = false;
    int minute = parts.size() > 1 ? parts[1].trimmed().toInt(&minuteOk) : 0;
    if (!minuteOk)
        minute = 0;
    const QTime time(hour, minute);
    return time.isValid() ? time : QTime(9, 0);
}

QDate parseAppointmentDate(const boost::json::value* value, const QDate& today) {
    if (value && value->is_array() && value->get_array().size() >= 3) {
        const boost::json::array& list = value->get_array();
        const QDate date(listNumber(list, 0, "date"), listNumber(list, 1, "date"), listNumber(list, 2, "date"));
        return date.isValid() ? date : today;
    }
    if (!value || value->is_null())
        return today;
    const QString text = textOf(value).trimmed();
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODateWithMs).date();
    return date.isValid() ? date : today;
}

QDateTime parseAppointmentDateTime(const boost::json::value* value, const QDateTime& now) {
    if (value && value->is_array() && value->get_array().size() >= 5) {
        const boost::json::array& list = value->get_array();
        const int second = list.size() >= 6 ? listNumber(list, 5, "dateTime") : 0;
        const QDateTime moment(
            QDate(listNumber(list, 0, "dateTime"), listNumber(list, 1, "dateTime"), listNumber(list, 2, "dateTime")),
            QTime(listNumber(list, 3, "dateTime"), listNumber(list, 4, "dateTime"), second));
        return moment.isValid() ? moment : now;
    }
    if (!value || value->is_null())
        return now;
    const QDateTime moment = QDateTime::fromString(textOf(value).trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return now;
    // With a zone it is that instant, shown on the UTC clock; without one it is local time.
    if (moment.timeSpec() != Qt::LocalTime)
        return moment.toUTC();
    return moment;
}

AppointmentSchedule AppointmentSchedule::fromJson(const boost::json::value& value, const QDate& today) {
    AppointmentSchedule schedule;
    schedule.id = textOf(jsonField(value, "id"));
    schedule.businessId = nestedOrFlatId(value, "business", "businessId");
    schedule.employeeId = nestedOrFlatId(value, "employee", "employeeId");
    schedule.employeeName = employeeNameOf(mapOf(value, "employee"));
    const boost::json::object& branch = mapOf(value, "branch");
    schedule.branchId = optionalText(memberOf(branch, "id"));
    if (!schedule.branchId)
        schedule.branchId = optionalText(jsonField(value, "branchId"));
    schedule.branchName = optionalText(memberOf(branch, "name"));
    schedule.workDate = parseAppointmentDate(jsonField(value, "workDate"), today);
    schedule.startTime = parseAppointmentTime(jsonField(value, "startTime"));
    schedule.endTime = parseAppointmentTime(jsonField(value, "endTime"));
    schedule.description = textOf(jsonField(value, "description"));
    if (const boost::json::value* active = jsonField(value, "active"); active && !active->is_null()) {
        if (!active->is_bool())
            throw JsonTypeError("active", "boolean", toolkit::json::kindName(*active));
        schedule.active = active->as_bool();
    }
    return schedule;
}

boost::json::object AppointmentSchedule::toPayload() const {
    using toolkit::json::put;
    boost::json::object object;
    put(object, "businessId", businessId);
    put(object, "employeeId", employeeId);
    put(object, "branchId", branchId && !branchId->isEmpty() ? branchId : std::nullopt);
    put(object, "workDate", appointmentDateToApi(workDate));
    put(object, "startTime", appointmentTimeToApi(startTime));
    put(object, "endTime", appointmentTimeToApi(endTime));
    put(object, "active", active);
    const QString trimmed = description.trimmed();
    put(object, "description", trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
    return object;
}

AppointmentEmployee AppointmentEmployee::fromJson(const boost::json::value& value) {
    const boost::json::object* object = value.if_object();
    const boost::json::object& person = object ? *object : kEmptyObject;
    return {textOf(memberOf(person, "id")), employeeNameOf(person)};
}

AppointmentBranch AppointmentBranch::fromJson(const boost::json::value& value) {
    return {textOf(jsonField(value, "id")), textOf(jsonField(value, "name"))};
}

AppointmentBooking AppointmentBooking::fromJson(const boost::json::value& value, const QDateTime& now) {
    AppointmentBooking booking;
    booking.id = textOf(jsonField(value, "id"));
    booking.branchName = optionalText(memberOf(mapOf(value, "branch"), "name"));
    booking.employeeName = personNameOf(mapOf(value, "employee"));
    const boost::json::object& customer = mapOf(value, "customer");
    const std::optional<QString> flatName = optionalText(jsonField(value, "customerName"));
    booking.customerName = flatName ? *flatName : personNameOf(customer);
    booking.customerPhone = optionalText(jsonField(value, "customerPhone"));
    if (!booking.customerPhone)
        booking.customerPhone = optionalText(memberOf(customer, "phoneNumber"));
    booking.aiCatalogItemName = optionalText(memberOf(mapOf(value, "aiCatalogItem"), "name"));
    booking.startAt = parseAppointmentDateTime(jsonField(value, "startAt"), now);
    booking.endAt = parseAppointmentDateTime(jsonField(value, "endAt"), now);
    const boost::json::value* actual = jsonField(value, "actualEndAt");
    if (actual && !actual->is_null())
        booking.actualEndAt = parseAppointmentDateTime(actual, now);
    booking.status = optionalText(jsonField(value, "status")).value_or(QStringLiteral("BOOKED"));
    booking.description = optionalText(jsonField(value, "description"));
    return booking;
}

bool AppointmentBooking::isActive() const {
    return status == QStringLiteral("BOOKED") || status == QStringLiteral("ACCEPTED");
}

bool AppointmentBooking::canAccept() const {
    return status == QStringLiteral("BOOKED");
}

AppointmentBookingPageResult AppointmentBookingPageResult::fromJson(const boost::json::value* value,
                                                                    const QDateTime& now) {
    AppointmentBookingPageResult result;
    const auto bookingsOf = [&now](const boost::json::value* list) {
        return recordsOfObjects(
            list, [&now](const boost::json::value& booking) { return AppointmentBooking::fromJson(booking, now); });
    };
    if (value && value->is_array()) {
        result.content = bookingsOf(value);
        result.size = static_cast<int>(result.content.size());
        result.totalElements = result.size;
        result.totalPages = 1;
        return result;
    }
    if (!value || !value->is_object())
        return result;
    result.content = bookingsOf(jsonField(*value, "content"));
    const int read = static_cast<int>(result.content.size());
    result.number = toInt(jsonField(*value, "number"), 0);
    result.size = toInt(jsonField(*value, "size"), read);
    result.totalElements = toInt(jsonField(*value, "totalElements"), read);
    result.totalPages = toInt(jsonField(*value, "totalPages"), 1);
    return result;
}

QString appointmentDateToApi(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(date.month()), twoDigits(date.day()));
}

QString appointmentTimeToApi(const QTime& time) {
    return appointmentTimeLabel(time) + QStringLiteral(":00");
}

QString appointmentDateTimeToApi(const QDateTime& moment) {
    const QTime time = moment.time();
    return appointmentDateToApi(moment.date()) + QStringLiteral("T") + twoDigits(time.hour()) + QStringLiteral(":") +
           twoDigits(time.minute()) + QStringLiteral(":") + twoDigits(time.second());
}

QString appointmentDateLabel(const QDate& date) {
    return twoDigits(date.day()) + QStringLiteral(".") + twoDigits(date.month()) + QStringLiteral(".") +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString appointmentTimeLabel(const QTime& time) {
    return twoDigits(time.hour()) + QStringLiteral(":") + twoDigits(time.minute());
}

QString appointmentBookingTimeLabel(const QDateTime& moment) {
    return appointmentTimeLabel(moment.time());
}

const QList<QString>& appointmentBookingStatuses() {
    static const QList<QString> statuses{QStringLiteral("BOOKED"), QStringLiteral("ACCEPTED"),
                                         QStringLiteral("REJECTED"), QStringLiteral("CANCELLED"),
                                         QStringLiteral("COMPLETED")};
    return statuses;
}

QString appointmentBookingStatusLabel(const QString& status) {
    if (status == QStringLiteral("BOOKED"))
        return QStringLiteral("ai_sales.booked");
    if (status == QStringLiteral("ACCEPTED"))
        return QStringLiteral("Qabul qilingan");
    if (status == QStringLiteral("REJECTED"))
        return QStringLiteral("Rad etilgan");
    if (status == QStringLiteral("CANCELLED"))
        return QStringLiteral("Bekor qilingan");
    if (status == QStringLiteral("COMPLETED"))
        return QStringLiteral("ai_sales.completed");
    return status;
}

}  // namespace kavsar::ai_sales
