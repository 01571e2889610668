#pragma once

#include "kit/map/position_provider.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class QNetworkAccessManager;

namespace kavsar {

// A map of square tiles ("<zoom>/<column>/<row>.png" under `tilesBase`, the standard web map
// tiling) centred on a point, with an optional red marker, markers of their own and filled
// polygons. Interactive maps pan by dragging and report a click as a picked point; others
// only show.
class MapView : public QWidget {
    Q_OBJECT

public:
    // The name the tile requests give as their user agent.
    static constexpr const char* kUserAgent = "com.sarvinq.app";

    MapView(QUrl tilesBase, GeoPoint center, int zoom, bool interactive, QWidget* parent = nullptr);

    GeoPoint center() const { return m_center; }
    std::optional<GeoPoint> marker() const { return m_marker; }
    void setMarker(std::optional<GeoPoint> point);
    // Moves the map to `point` at `zoom`.
    void moveTo(GeoPoint point, int zoom);
    int zoom() const { return m_zoom; }

    // Places of their own drawn with one image anchored at its bottom centre (a pin's own
    // image, when it has one) and an optional badge text on it; a click on one reports its id
    // instead of a picked point.
    struct Pin {
        QString id;
        GeoPoint point;
        QPixmap image;
        QString badge;
    };
    void setPins(QList<Pin> pins, QPixmap image);
    // How a pin's badge text is drawn: a filled circle at `centre` (from the image's top left
    // corner) with the text centred on it. Drawn while painting, so many pins with different
    // texts share one image.
    struct PinBadge {
        QPointF centre;
        double radius = 0;
        QColor fill;
        QColor textColor;
        int pixelSize = 12;
        bool bold = false;
    };
    void setPinBadge(PinBadge badge);
    const QList<Pin>& pins() const { return m_pins; }
    // The image of the pins without one of their own.
    const QPixmap& pinImage() const { return m_pinImage; }
    // The map's own pin, for a place that has no picture of its own.
    static QPixmap standardPin();
    // Points marked with the red dot, each with an optional info text drawn above it. A click
    // still reports a picked point.
    struct Marker {
        QString id;
        GeoPoint point;
        QString info;

        bool operator==(const Marker&) const = default;
    };
    void setMarkers(QList<Marker> markers);
    const QList<Marker>& markers() const { return m_markers; }
    // Whether a click also moves the single marker to the picked point (the default); a map
    // whose owner keeps its own markers turns it off.
    void setMarkPickedPoint(bool mark) { m_markPickedPoint = mark; }

    // Closed outlines drawn over the tiles, in order: the last point joins the first.
    struct Polygon {
        QString id;
        QList<GeoPoint> points;
        QColor outline;
        double outlineWidth = 2;
        QColor fill;

        bool operator==(const Polygon&) const = default;
    };
    void setPolygons(QList<Polygon> polygons);
    const QList<Polygon>& polygons() const { return m_polygons; }
    // Centres the map on the box from `southWest` to `northEast` at the deepest zoom (up to
    // `maxZoom`) that shows all of it.
    void showBounds(GeoPoint southWest, GeoPoint northEast, int maxZoom = 18);

    // The widget position a point is drawn at.
    QPointF positionOf(GeoPoint point) const;

    // The tile address of a column and row at this map's zoom.
    QUrl tileUrl(int column, int row) const;
    // The point under a position of the widget.
    GeoPoint pointAt(QPointF position) const;

Q_SIGNALS:
    void pointPicked(kavsar::GeoPoint point);
    // The centre after every move: a drag, or moveTo.
    void centerMoved(kavsar::GeoPoint center);
    void pinClicked(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF worldPixel(GeoPoint point) const;
    void requestTile(int column, int row);
    void projectPolygons();
    const QPixmap& imageOf(const Pin& pin) const { return pin.image.isNull() ? m_pinImage : pin.image; }

    QUrl m_tilesBase;
    GeoPoint m_center;
    int m_zoom;
    bool m_interactive;
    std::optional<GeoPoint> m_marker;
    QList<Pin> m_pins;
    QList<Marker> m_markers;
    QList<Polygon> m_polygons;
    // The polygons in world pixels of the current zoom: a drag only moves them, so they are
    // projected again only when the polygons or the zoom change.
    QList<QPolygonF> m_outlines;
    bool m_markPickedPoint = true;
    QPixmap m_pinImage;
    PinBadge m_pinBadge;
    QNetworkAccessManager* m_network;
    QHash<QPoint, QPixmap> m_tiles;
    QSet<QPoint> m_requested;
    std::optional<QPoint> m_pressAt;
    bool m_dragged = false;
};

}  // namespace kavsar
