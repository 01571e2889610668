#pragma once

#include "core/page_fwd.h"
#include "features/delivery_regions/view/region_sites.h"
#include "kit/map/position_provider.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>

namespace kavsar {
class MapView;
}  // namespace kavsar

namespace kavsar::delivery_regions {

class PlaceSearch;
class RegionService;
struct Place;

// The boundary editor of a new sub-region: taps on the map collect its corners, or a place
// looked up by name gives its outline; saved with the field's text as its name, it closes
// accepted. One field is both the search and the name.
class SubRegionPage : public AppDialog {
    Q_OBJECT

public:
    // The editor opens at this place and zoom.
    static constexpr GeoPoint kStart{41.05, 69.05};
    static constexpr int kStartZoom = 12;

    SubRegionPage(RegionService& service, Tr& tr, const RegionSites& sites, QString regionId,
                  QWidget* parent = nullptr);
    ~SubRegionPage() override;

    const QList<GeoPoint>& points() const { return m_points; }
    MapView& map() const { return *m_map; }

    void addPoint(GeoPoint point);
    void clearPolygon();
    QCoro::Task<void> saveSubRegion();

private:
    void showResults(const QList<Place>& places);
    void hideResults();
    void choose(int row);
    void drawOutline(const QString& id);
    void notify(const QString& messageKey, bool success, QWidget* context);

    RegionService& m_service;
    Tr& m_tr;
    QString m_regionId;
    PlaceSearch* m_search;
    QLineEdit* m_field;
    QToolButton* m_clear;
    QListWidget* m_results;
    MapView* m_map;
    QPushButton* m_save;
    QList<GeoPoint> m_points;
    QList<Place> m_places;
    bool m_saving = false;
};

}  // namespace kavsar::delivery_regions
