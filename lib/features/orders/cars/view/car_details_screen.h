#pragma once

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <functional>
#include <memory>

namespace kavsar {
class ImageSource;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::orders {

class RouteMarkerPictures;

// One delivery car on one day: the cover with its photo, driver, model, colour and plate;
// the server's figures; the day's expenses; and the positions the car reported that day on
// a map. From the cover the car is edited or an expense is booked against it.
class CarDetailsScreen : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    // The first day the picker offers.
    static QDate firstSelectableDay() { return QDate(2022, 1, 1); }

    CarDetailsScreen(ApiClient& client, QString carId, Tr& tr, const NumberFormatStore& formats, QUrl tilesBase,
                     QWidget* parent = nullptr, Clock clock = {});
    ~CarDetailsScreen() override;

    bool loading() const { return m_loading; }
    QDate selectedDay() const { return m_selectedDay; }

    // Asks for the selected day's details; only the newest request's answer is shown, and an
    // answer that is not accepted changes nothing.
    QCoro::Task<void> fetchCarDetails();
    // The day picker, from the first selectable day to today.
    QCoro::Task<void> selectDate();

private:
    struct Details;

    void render();
    QWidget* body(const boost::json::object& answer);
    void openMenuChoice(const QString& value);

    ApiClient& m_client;
    QString m_carId;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    QUrl m_tilesBase;
    Clock m_clock;
    bool m_loading = true;
    QDate m_selectedDay;
    std::unique_ptr<Details> m_details;
    LatestLoad m_loads;
    std::unique_ptr<ImageSource> m_photos;
    // The route markers' pictures, kept while the page lives, so another day costs no download.
    std::unique_ptr<RouteMarkerPictures> m_markerPictures;
    QVBoxLayout* m_layout;
    QWidget* m_shown = nullptr;
};

}  // namespace kavsar::orders
