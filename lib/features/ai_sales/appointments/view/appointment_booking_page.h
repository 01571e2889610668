#pragma once

// The customers' bookings of the business, one server page at a time, filtered by employee,
// branch, status and day, with the accept, finish, reject and cancel actions.

#include "core/page_fwd.h"
#include "features/ai_sales/appointments/service/appointment_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <optional>

namespace kavsar::ai_sales {

class AppointmentBookingPage : public QWidget {
    Q_OBJECT

public:
    AppointmentBookingPage(ApiClient& client, const Tr& tr, QString businessId,
                           AppointmentClock clock = systemAppointmentClock(),
                           std::chrono::milliseconds noticeTime = std::chrono::seconds(2), QWidget* parent = nullptr);
    ~AppointmentBookingPage() override;

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    const QList<AppointmentBooking>& bookings() const { return m_bookings; }
    int page() const { return m_page; }
    int size() const { return m_size; }
    int totalPages() const { return m_totalPages; }
    const std::optional<QDate>& dateFilter() const { return m_date; }

    // The date picker's answer, or none when the date is cleared.
    void setDateFilter(std::optional<QDate> date);
    QCoro::Task<void> changeStatus(AppointmentBooking booking, QString action);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    void resetPageAndLoad();
    QCoro::Task<void> pickDate();
    QCoro::Task<void> toast(QString text, bool error = false);
    void render();
    void renderFilters();
    void renderBookings();
    QWidget* bookingCard(const AppointmentBooking& booking, QWidget* parent);

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    AppointmentClock m_clock;
    std::chrono::milliseconds m_noticeTime;
    AppointmentBookingService m_bookingService;
    AppointmentScheduleService m_scheduleService;

    QList<AppointmentEmployee> m_employees;
    QList<AppointmentBranch> m_branches;
    QList<AppointmentBooking> m_bookings;
    std::optional<QString> m_employeeFilter;
    std::optional<QString> m_branchFilter;
    std::optional<QString> m_statusFilter;
    std::optional<QDate> m_date;
    int m_page = 0;
    int m_size = 10;
    int m_totalElements = 0;
    int m_totalPages = 0;
    bool m_loading = true;
    bool m_busy = false;
    quint64 m_loadGeneration = 0;

    QToolButton* m_refresh;
    QWidget* m_filtersCard;
    QComboBox* m_employeeBox;
    QComboBox* m_branchBox;
    QComboBox* m_statusBox;
    QPushButton* m_dateTile;
    QToolButton* m_clearDate;
    QLabel* m_total;
    QLabel* m_pages;
    QComboBox* m_limitBox;
    QVBoxLayout* m_list;
    QPushButton* m_previous;
    QPushButton* m_next;
};

}  // namespace kavsar::ai_sales
