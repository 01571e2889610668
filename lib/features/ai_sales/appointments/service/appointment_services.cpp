#include "features/ai_sales/appointments/service/appointment_services.h"

#include "core/api_client/api_client.h"
#include "features/ai_sales/common/ai_sales_envelope.h"

#include <QSet>

#include <boost/json.hpp>

namespace kavsar::ai_sales {

namespace {

const QString kSchedules = QStringLiteral("appointments/schedules");

const boost::json::array& objectList(const ServerAnswer& answer) {
    static const boost::json::array empty;
    const boost::json::array* list = answer.object().if_array();
    return list ? *list : empty;
}

// One entry per id, the first, in the order of first appearance; entries without an id dropped.
template <typename T>
QList<T> distinctById(const ServerAnswer& answer) {
    QList<T> records;
    QSet<QString> seen;
    for (const boost::json::value& element : objectList(answer)) {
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
    QCoro::Task<ServerAnswer> sending = sendEnveloped(m_client, ServerRequest::get(kSchedules, std::move(query)));
    const ServerAnswer answer = co_await sending;
    const QDate today = m_clock().date();
    co_return answer.read([&answer, &today] {
        QList<AppointmentSchedule> schedules;
        for (const boost::json::value& element : objectList(answer)) {
            if (element.is_object())
                schedules.append(AppointmentSchedule::fromJson(element, today));
        }
        return schedules;
    });
}

QCoro::Task<QList<AppointmentEmployee>> AppointmentScheduleService::fetchEmployees(QString businessId) {
    QCoro::Task<ServerAnswer> sending = sendEnveloped(
        m_client, ServerRequest::get(QStringLiteral("user/get-by-business/") + pathSegment(businessId)));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return distinctById<AppointmentEmployee>(answer); });
}

QCoro::Task<QList<AppointmentBranch>> AppointmentScheduleService::fetchBranches(QString businessId) {
    QCoro::Task<ServerAnswer> sending = sendEnveloped(
        m_client, ServerRequest::get(QStringLiteral("branch/get-all-by-business-id/") + pathSegment(businessId)));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return distinctById<AppointmentBranch>(answer); });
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
    ServerRequest request = ServerRequest::post(std::move(path), boost::json::value(schedule.toPayload()));
    request.method = std::move(method);
    QCoro::Task<ServerAnswer> sending = sendEnveloped(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.object().is_object())
        co_return schedule;
    const QDate today = m_clock().date();
    co_return answer.read([&answer, &today] { return AppointmentSchedule::fromJson(answer.object(), today); });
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
    QCoro::Task<ServerAnswer> sending =
        sendEnveloped(m_client, ServerRequest::get(QStringLiteral("appointments/bookings/page"), std::move(items)));
    const ServerAnswer answer = co_await sending;
    const QDateTime now = m_clock();
    co_return answer.read([&answer, &now] { return AppointmentBookingPageResult::fromJson(&answer.object(), now); });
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
    QCoro::Task<ServerAnswer> sending = sendEnveloped(m_client, ServerRequest::put(path, std::move(body)));
    co_await sending;
}

}  // namespace kavsar::ai_sales
