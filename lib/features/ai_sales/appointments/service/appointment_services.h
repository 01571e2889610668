#pragma once

#include "core/page_fwd.h"
#include "features/ai_sales/appointments/models/appointment_models.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar::ai_sales {

// The bookable slots, the employees and the branches of a business. Refusals are
// PlainExceptions with the server's message.
class AppointmentScheduleService {
public:
    explicit AppointmentScheduleService(ApiClient& client, AppointmentClock clock = systemAppointmentClock());

    QCoro::Task<QList<AppointmentSchedule>> fetchSchedules(QString businessId, std::optional<QString> employeeId,
                                                           QDate fromDate, QDate toDate);
    QCoro::Task<QList<AppointmentEmployee>> fetchEmployees(QString businessId);
    QCoro::Task<QList<AppointmentBranch>> fetchBranches(QString businessId);
    QCoro::Task<AppointmentSchedule> createSchedule(AppointmentSchedule schedule);
    QCoro::Task<AppointmentSchedule> editSchedule(AppointmentSchedule schedule);
    // The slot stays on the server, inactive.
    QCoro::Task<AppointmentSchedule> deactivateSchedule(AppointmentSchedule schedule);

private:
    // Sends one schedule; the stored schedule comes back when the answer holds it, else the one sent.
    QCoro::Task<AppointmentSchedule> writeSchedule(QByteArray method, QString path, AppointmentSchedule schedule);

    ApiClient& m_client;
    AppointmentClock m_clock;
};

struct AppointmentBookingQuery {
    QString businessId;
    std::optional<QString> branchId;
    std::optional<QString> employeeId;
    std::optional<QDate> date;
    std::optional<QString> status;
    int page = 0;
    int size = 10;
};

// The customers' bookings and the four status actions.
class AppointmentBookingService {
public:
    explicit AppointmentBookingService(ApiClient& client, AppointmentClock clock = systemAppointmentClock());

    QCoro::Task<AppointmentBookingPageResult> fetchBookings(AppointmentBookingQuery query);
    QCoro::Task<void> accept(QString id);
    QCoro::Task<void> reject(QString id);
    QCoro::Task<void> cancel(QString id);
    QCoro::Task<void> finish(QString id, QDateTime actualEndAt);

private:
    QCoro::Task<void> changeStatus(QString id, QString action, std::optional<QDateTime> actualEndAt);

    ApiClient& m_client;
    AppointmentClock m_clock;
};

}  // namespace kavsar::ai_sales
