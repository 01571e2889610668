#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class MapView;
}  // namespace kavsar

namespace kavsar::orders {

class RouteMarkerPictures;

// The positions a car reported during a day as numbered markers on a map (no line joins
// them): the number is the point's place in time order, drawn on the car's round picture,
// or the plain route marker when the car has no picture.
class CarMapWidget : public QWidget {
    Q_OBJECT

public:
    // The asset every marker shows when the car has no picture.
    static constexpr const char* kMarkerAsset = ":/cars/marker.png";
    static constexpr int kMarkerAssetSize = 48;
    static constexpr int kMapHeight = 400;
    static constexpr int kMapZoom = 12;

    CarMapWidget(QList<boost::json::object> pointList, std::optional<QString> pictureAddress,
                 RouteMarkerPictures& pictures, QUrl tilesBase, QWidget* parent = nullptr);
    ~CarMapWidget() override;

    // The map once its markers are made; null before, and when there is nothing to show.
    MapView* map() const { return m_map; }

private:
    QCoro::Task<void> showMarkers();
    void showText(const QString& text, const QString& objectName);

    QList<boost::json::object> m_points;
    std::optional<QString> m_pictureAddress;
    RouteMarkerPictures& m_pictures;
    QUrl m_tilesBase;
    QVBoxLayout* m_layout;
    QWidget* m_shown = nullptr;
    MapView* m_map = nullptr;
};

}  // namespace kavsar::orders
