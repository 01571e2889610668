#pragma once

#include "core/page_fwd.h"
#include "features/seller_dashboard/service/check_in_procedure.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;

namespace kavsar {
class NotificationCenterWidget;
class NotificationFeed;
class NotificationProvider;
}  // namespace kavsar

namespace kavsar::orders {

// What the driver's screen reaches outside itself.
struct DeliveryScreenServices {
    ApiClient& client;
    // The application-wide list behind the bell's sheet.
    NotificationProvider& notificationProvider;
    Tr& tr;
    // Sends LoggedOut to the application's authentication state.
    std::function<void()> signOut;
    // Opens a location through the router.
    std::function<void(const QString&)> go;
    // The three tab pages: the car's details, the orders and the customers.
    std::function<std::unique_ptr<QWidget>(const QString& carId)> carDetails;
    std::function<std::unique_ptr<QWidget>()> orders;
    std::function<std::unique_ptr<QWidget>()> customers;
    seller_dashboard::CheckInEnvironment checkIn{};
    // Off in tests that have no STOMP server.
    bool liveNotifications = true;
};

// The start screen of a delivery driver: the bar with the notification bell and sign-out,
// the attendance switch, and the driver's car, orders and customers as three tabs. The
// tabs appear together once the driver's car is known and stay alive across tab changes.
class DeliveryScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTabCount = 3;

    DeliveryScreen(DeliveryScreenServices services, QString userId, QWidget* parent = nullptr);
    ~DeliveryScreen() override;

    const QString& carId() const { return m_carId; }
    int selectedTab() const { return m_selectedTab; }
    void selectTab(int tab);
    // The page of a tab once the car is known, else null.
    QWidget* tabPage(int tab) const;
    NotificationFeed& feed() const { return *m_feed; }

private:
    QWidget* buildBar();
    QWidget* buildTabBar();
    void showTabs();
    QCoro::Task<void> findCar();
    QCoro::Task<void> connectLive();

    DeliveryScreenServices m_services;
    const QString m_userId;
    NotificationFeed* m_feed = nullptr;
    QString m_carId;
    int m_selectedTab = 0;

    NotificationCenterWidget* m_bell = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_noCar = nullptr;
    QStackedWidget* m_tabs = nullptr;
    QButtonGroup* m_tabButtons = nullptr;
};

}  // namespace kavsar::orders
