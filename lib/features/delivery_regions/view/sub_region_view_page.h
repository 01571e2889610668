#pragma once

#include "core/page_fwd.h"
#include "kit/map/position_provider.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>

namespace kavsar {
class MapView;
}  // namespace kavsar

namespace kavsar::delivery_regions {

class RegionService;

// A stored sub-region shown read-only: its name and its boundary on the map, centred on the
// boundary's first point with a marker that names it.
class SubRegionViewPage : public AppDialog {
    Q_OBJECT

public:
    SubRegionViewPage(RegionService& service, const Tr& tr, QUrl tilesBase, QString subRegionId,
                      QWidget* parent = nullptr);

    const QList<GeoPoint>& points() const { return m_points; }
    MapView& map() const { return *m_map; }

private:
    QCoro::Task<void> load();
    void notify(const QString& message);

    RegionService& m_service;
    const Tr& m_tr;
    QString m_subRegionId;
    QLineEdit* m_name;
    MapView* m_map;
    QList<GeoPoint> m_points;
};

}  // namespace kavsar::delivery_regions
