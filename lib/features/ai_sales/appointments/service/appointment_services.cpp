#include "features/ai_sales/appointments/service/appointment_services.h"

#include "core/api_client/api_client.h"
#include "features/ai_sales/common/ai_sales_envelope.h"

#include <QSet>

#include <boost/json.hpp>

namespace kavsar::ai_sales {

namespace {

const QString kSchedules = QStringLiteral("appointments/schedules");

const boost::json::array& objectList(const HttpResponse& response) {
    static const boost::json::array empty;
    const boost::json::value* object = envelopeObject(response);
    const boost::json::array* list = object ? object->if_array() : nullptr;
    return list ? *list : empty;
}

// One entry per id, the first, in the order of first appearance; entries without an id dropped.
template <typename T>
QList<T> distinctById(const HttpResponse& response) {
    QList<T> records;
    QSet<QString> seen;
    for (const boost::json::value& element : objectList(response)) {
        if (!element.is_object())
            continue;
        T record = T::fromJson(element);
        if (record.id.isEmpty() || seen.contains(record.id))
            continue;
        seen.insert(record.id);
        records.append(std::move(record));
    }
    return records;
}

void appendGiven(QueryItems& query, const QString& name, const std::optional<QString>& value) {
    if (value && !value->isEmpty())
        query.append({name, *value});
}

}  // namespace

AppointmentScheduleService::AppointmentScheduleService(ApiClient& client, AppointmentClock clock)
    : m_client(client), m_clock(std::move(clock)) {}

QCoro::Task<QList<AppointmentSchedule>> AppointmentScheduleService::fetchSchedules(QString businessId,
                                                                                   std::optional<QString> employeeId,
                                                                                   QDate fromDate, QDate toDate) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    appendGiven(query, QStringLiteral("employeeId"), employeeId);
    query.append({QStringLiteral("fromDate"), appointmentDateToApi(fromDate)});
    query.append({QStringLiteral("toDate"), appointmentDateToApi(toDate)});
    QCoro::Task<HttpResponse> sending = m_client.http().send(apiRequest("GET", kSchedules, std::move(query)));
    const HttpResponse response = co_await sending;
    requireEnvelope(response);
    const QDate today = m_clock().date();
    QList<AppointmentSchedule> schedules;
    for (const boost::json::value& element : objectList(response)) {
        if (element.is_object())
            schedules.append(AppointmentSchedule::fromJson(element, today));
    }
    co_return schedules;
}

QCoro::Task<QList<AppointmentEmployee>> AppointmentScheduleService::fetchEmployees(QString businessId) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().send(apiRequest("GET", QStringLiteral("user/get-by-business/") + pathSegment(businessId)));
    const HttpResponse response = co_await sending;
    requireEnvelope(response);
    co_return distinctById<AppointmentEmployee>(response);
}

QCoro::Task<QList<AppointmentBranch>> AppointmentScheduleService::fetchBranches(QString businessId) {
    QCoro::Task<HttpResponse> sending = m_client.http().send(
        apiRequest("GET", QStringLiteral("branch/get-all-by-business-id/") + pathSegment(businessId)));
    const HttpResponse response = co_await sending;
    requireEnvelope(response);
    co_return distinctById<AppointmentBranch>(response);
}

QCoro::Task<AppointmentSchedule> AppointmentScheduleService::createSchedule(AppointmentSchedule schedule) {
    QCoro::Task<AppointmentSchedule> writing = writeSchedule("POST", kSchedules, std::move(schedule));
    co_return co_await writing;
}

QCoro::Task<AppointmentSchedule> AppointmentScheduleService::editSchedule(AppointmentSchedule schedule) {
    const QString path = kSchedules + QStringLiteral("/") + pathSegment(schedule.id);
    QCoro::Task<AppointmentSchedule> writing = writeSchedule("PUT", path, std::move(schedule));
    co_return co_await writing;
}

QCoro::Task<AppointmentSchedule> AppointmentScheduleService::writeSchedule(QByteArray method, QString path,
                                                                           AppointmentSchedule schedule) {
    QCoro::Task<HttpResponse> sending = m_client.http().send(
        apiRequest(std::move(method), std::move(path), {}, boost::json::value(schedule.toPayload())));
    const HttpResponse response = co_await sending;
    requireAcceptedWrite(response);
    const boost::json::value* object = envelopeObject(response);
    if (object && object->is_object())
        co_return AppointmentSchedule::fromJson(*object, m_clock().date());
    co_return schedule;
}

QCoro::Task<AppointmentSchedule> AppointmentScheduleService::deactivateSchedule(AppointmentSchedule schedule) {
    schedule.active = false;
    QCoro::Task<AppointmentSchedule> editing = editSchedule(std::move(schedule));
    const AppointmentSchedule edited = co_await editing;
    co_return edited;
}

AppointmentBookingService::AppointmentBookingService(ApiClient& client, AppointmentClock clock)
    : m_client(client), m_clock(std::move(clock)) {}

QCoro::Task<AppointmentBookingPageResult> AppointmentBookingService::fetchBookings(AppointmentBookingQuery query) {
    QueryItems items{{QStringLiteral("businessId"), query.businessId}};
    appendGiven(items, QStringLiteral("branchId"), query.branchId);
    appendGiven(items, QStringLiteral("employeeId"), query.employeeId);
    if (query.date)
        items.append({QStringLiteral("date"), appointmentDateToApi(*query.date)});
    appendGiven(items, QStringLiteral("status"), query.status);
    items.append({QStringLiteral("page"), QString::number(query.page)});
    items.append({QStringLiteral("size"), QString::number(query.size)});
    QCoro::Task<HttpResponse> sending =
        m_client.http().send(apiRequest("GET", QStringLiteral("appointments/bookings/page"), std::move(items)));
    const HttpResponse response = co_await sending;
    requireEnvelope(response);
    co_return AppointmentBookingPageResult::fromJson(envelopeObject(response), m_clock());
}

QCoro::Task<void> AppointmentBookingService::accept(QString id) {
    return changeStatus(std::move(id), QStringLiteral("accept"), std::nullopt);
}

QCoro::Task<void> AppointmentBookingService::reject(QString id) {
    return changeStatus(std::move(id), QStringLiteral("reject"), std::nullopt);
}

QCoro::Task<void> AppointmentBookingService::cancel(QString id) {
    return changeStatus(std::move(id), QStringLiteral("cancel"), std::nullopt);
}

QCoro::Task<void> AppointmentBookingService::finish(QString id, QDateTime actualEndAt) {
    return changeStatus(std::move(id), QStringLiteral("finish"), actualEndAt);
}

QCoro::Task<void> AppointmentBookingService::changeStatus(QString id, QString action,
                                                          std::optional<QDateTime> actualEndAt) {
    HttpBody body;
    if (actualEndAt)
        body = boost::json::value(
            boost::json::object{{"actualEndAt", toolkit::json::toJsonString(appointmentDateTimeToApi(*actualEndAt))}});
    const QString path = QStringLiteral("appointments/bookings/") + pathSegment(id) + QStringLiteral("/") + action;
    QCoro::Task<HttpResponse> sending = m_client.http().send(apiRequest("PUT", path, {}, std::move(body)));
    const HttpResponse response = co_await sending;
    requireAcceptedWrite(response);
}

}  // namespace kavsar::ai_sales
