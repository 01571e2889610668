#pragma once

// The page on which a branch's delivery area is drawn on the map, corner by corner, as one or
// more polygons. It closes with the area's GeoJSON text, the empty text to remove the area,
// or nothing when left by its back button; it sends nothing itself.

#include "core/page_fwd.h"
#include "features/online_market/delivery_areas/delivery_area_geojson.h"
#include "kit/map/map_view.h"
#include "kit/widgets/widget_fwd.h"

#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

namespace kavsar::online_market {

// The kit's map with the editor's gestures: a click adds a corner once it is clear it was no
// double click, a double click or the wheel zooms, and every corner carries a ring marker and
// every finished polygon its "Hudud N" label. An area may hold tens of thousands of corners:
// the map draws each outline thinned to what its zoom can show, and one marker per spot, into
// a picture of the view and a margin around it that serves every frame until the map moves
// past the margin or zooms (tiles that come, a drag of a few pixels).
class DeliveryAreaMap : public MapView {
    Q_OBJECT

public:
    DeliveryAreaMap(const Tr& tr, QUrl tilesBase, GeoPoint center, QWidget* parent = nullptr);

    struct Corner {
        GeoPoint point;
        bool current = false;
    };
    void setCorners(QList<Corner> corners);
    void setLabels(QList<std::pair<GeoPoint, int>> labels);
    // The polygons drawn over the tiles, in order (the last point joins the first).
    void setAreas(QList<Polygon> areas);
    const QList<Polygon>& areas() const { return m_areas; }
    // The outline of area `index` as drawn now, in widget positions.
    QPolygonF drawnOutline(qsizetype index);

Q_SIGNALS:
    void pointTapped(kavsar::GeoPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The outlines and markers in pixels from `m_reference`, made for one zoom.
    struct Projected {
        int zoom = -1;
        GeoPoint reference;
        QList<QPolygonF> outlines;
        std::vector<std::pair<QPointF, bool>> dots;  // where, and whether a current point
    };
    const Projected& projected();
    // The polygons and markers as drawn for one zoom and one fraction of a pixel of the
    // reference point's position; drags move the map by whole pixels and keep that fraction.
    struct Layer {
        QImage image;
        QRect area;  // what the image holds, in whole pixels from the reference point
        QPointF fraction;
        int zoom = -1;
    };
    // The layer holding the view, and where its top left corner stands in the widget.
    std::pair<const Layer*, QPoint> layer();
    void forgetDrawing();

    const Tr& m_tr;
    QList<Polygon> m_areas;
    Projected m_projected;
    Layer m_layer;
    QList<Corner> m_corners;
    QList<std::pair<GeoPoint, int>> m_labels;
    QTimer m_tap;
    std::optional<GeoPoint> m_pendingTap;
    QPixmap m_currentDot;
    QPixmap m_finishedDot;
};

class MarketDeliveryAreaEditor : public QWidget {
    Q_OBJECT

public:
    MarketDeliveryAreaEditor(const Tr& tr, QString branchName, GeoPoint centre, std::optional<QString> initialArea,
                             QUrl tilesBase, QWidget* parent = nullptr);

    const DeliveryPolygons& finishedPolygons() const { return m_finished; }
    const QList<GeoPoint>& currentPoints() const { return m_current; }
    DeliveryAreaMap* map() const { return m_map; }

    void _addPoint(GeoPoint point);
    void _finishPolygon();
    void _undo();
    void _clear();
    void _save();
    // Leaves without a result.
    void back();

Q_SIGNALS:
    // The area text, the empty text, or nothing (back).
    void closed(std::optional<QString> area);

private:
    void _show();
    void redraw();

    const Tr& m_tr;
    DeliveryPolygons m_finished;
    QList<GeoPoint> m_current;
    DeliveryAreaMap* m_map;
    QLabel* m_hint;
    QToolButton* m_clear;
    QPushButton* m_undo;
    QPushButton* m_finish;
    QPushButton* m_save;
};

// The centroid of a polygon's corners (their mean), where its label stands.
GeoPoint polygonCentre(const QList<GeoPoint>& corners);

}  // namespace kavsar::online_market
