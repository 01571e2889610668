#pragma once

// The pieces of the customer detail's header card: the call and messenger buttons, and the
// column of personal details (on demand), sales analytics, a summary sentence and the
// customer's place on a map with route links. They show one loaded record and ask the
// server nothing.

#include "core/records/customer/customer_info_model.h"
#include "features/customers/service/customer_services.h"
#include "kit/map/position_provider.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar::customers {

// Where the profile's outside links and map tiles go (deployment settings).
struct ProfileSites {
    QUrl mapTiles;
    QUrl googleMaps;
    QUrl yandexMaps;
    QUrl telegramWeb;
};

// A birthday in epoch milliseconds as text: "dd.MM.yyyy" in local time; "N/A" for an empty
// text, 0 (no birthday) or a text that is not a whole number.
QString profileBirthdayText(const QString& birthday);
// The last sale's time as "dd.MM.yyyy HH:mm" in local time, "N/A" without one.
QString profileLastTradeText(const std::optional<QDateTime>& date);
// A fraction as a percentage with one decimal and a point: 0.2 -> "20.0%".
QString profilePercentText(double fraction);
// Churn: green up to 0.2, yellow up to 0.5, orange up to 0.8, red above or not a number.
QColor churnRiskColor(double risk);
// Loyalty: blue accent from 0.8, yellow from 0.5, orange from 0.2, red below or not a number.
QColor loyaltyColor(double loyalty);
// How many of the five stars an RFM score fills.
int rfmFilledStars(std::optional<qint64> score);
// A customer has a place when neither coordinate is 0 (a value that is not a number counts as set).
bool customerHasLocation(double latitude, double longitude);

// The device position for a route: none when the service is off or permission is refused
// after asking once, or on any failure. A null source has no position.
QCoro::Task<std::optional<GeoPoint>> profileDevicePosition(std::shared_ptr<PositionProvider> source);
// The directions link from the device to the customer, or the search link for the point.
QString googleMapsLink(const QUrl& base, std::optional<GeoPoint> device, double latitude, double longitude);
// The route link from the device to the customer, or the point link (longitude first).
QString yandexMapsLink(const QUrl& base, std::optional<GeoPoint> device, double latitude, double longitude);
// The messenger app's link for a handle, and its public web address.
QString telegramAppLink(const QString& handle);
QString telegramWebLink(const QUrl& base, const QString& handle);

// Calls the customer or opens the customer in the messenger (the app's link, else the web one).
class UserPhoneInfo : public QWidget {
    Q_OBJECT

public:
    UserPhoneInfo(const CustomerInfoModel& model, CustomerServices services, ProfileSites sites,
                  QWidget* parent = nullptr);

private:
    CustomerServices m_services;
};

// The personal details (shown on demand), the analytics, the summary and the map.
class UserTradesInfo : public QWidget {
    Q_OBJECT

public:
    UserTradesInfo(const CustomerInfoModel& model, CustomerServices services, ProfileSites sites,
                   std::shared_ptr<PositionProvider> location, QWidget* parent = nullptr);

    bool detailsShown() const { return m_detailsShown; }

private:
    void setDetailsShown(bool shown);
    QCoro::Task<void> openMap(bool google);

    CustomerInfoModel m_model;
    CustomerServices m_services;
    ProfileSites m_sites;
    std::shared_ptr<PositionProvider> m_location;
    bool m_detailsShown = false;
    QPushButton* m_toggle;
    QWidget* m_personCard;
};

}  // namespace kavsar::customers
