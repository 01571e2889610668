#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <boost/json/fwd.hpp>

#include <functional>
#include <optional>

namespace kavsar::ai_sales {

// "Now" for the appointment pages: the machine's clock unless a test fixes it.
using AppointmentClock = std::function<QDateTime()>;
AppointmentClock systemAppointmentClock();

// One bookable slot of one employee on one day.
struct AppointmentSchedule {
    QString id;
    QString businessId;
    QString employeeId;
    QString employeeName;
    std::optional<QString> branchId;
    std::optional<QString> branchName;
    QDate workDate;
    QTime startTime{9, 0};
    QTime endTime{9, 0};
    QString description;
    bool active = true;

    // `today` stands in for a work date that cannot be read. A list element that is not a
    // number, or an "active" that is not a boolean, throws JsonTypeError.
    static AppointmentSchedule fromJson(const boost::json::value& value, const QDate& today);
    // The body of a create or an edit, in the server's order.
    boost::json::object toPayload() const;

    bool operator==(const AppointmentSchedule&) const = default;
};

struct AppointmentEmployee {
    QString id;
    QString name;

    static AppointmentEmployee fromJson(const boost::json::value& value);
    bool operator==(const AppointmentEmployee&) const = default;
};

struct AppointmentBranch {
    QString id;
    QString name;

    static AppointmentBranch fromJson(const boost::json::value& value);
    bool operator==(const AppointmentBranch&) const = default;
};

// One customer booking against a slot.
struct AppointmentBooking {
    QString id;
    std::optional<QString> branchName;
    QString employeeName;
    QString customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> aiCatalogItemName;
    QDateTime startAt;
    QDateTime endAt;
    std::optional<QDateTime> actualEndAt;
    QString status = QStringLiteral("BOOKED");
    std::optional<QString> description;

    // `now` stands in for a time that cannot be read.
    static AppointmentBooking fromJson(const boost::json::value& value, const QDateTime& now);

    bool isActive() const;
    bool canAccept() const;

    bool operator==(const AppointmentBooking&) const = default;
};

struct AppointmentBookingPageResult {
    QList<AppointmentBooking> content;
    int number = 0;
    int size = 10;
    int totalElements = 0;
    int totalPages = 0;

    static AppointmentBookingPageResult fromJson(const boost::json::value* value, const QDateTime& now);
};

// The readers of the server's day, time and moment forms.
QTime parseAppointmentTime(const boost::json::value* value);
QDate parseAppointmentDate(const boost::json::value* value, const QDate& today);
QDateTime parseAppointmentDateTime(const boost::json::value* value, const QDateTime& now);

QString appointmentDateToApi(const QDate& date);
QString appointmentTimeToApi(const QTime& time);
QString appointmentDateTimeToApi(const QDateTime& moment);
QString appointmentDateLabel(const QDate& date);
QString appointmentTimeLabel(const QTime& time);
QString appointmentBookingTimeLabel(const QDateTime& moment);
// The statuses the booking filter offers, in order, and the label of any status.
const QList<QString>& appointmentBookingStatuses();
QString appointmentBookingStatusLabel(const QString& status);

}  // namespace kavsar::ai_sales
