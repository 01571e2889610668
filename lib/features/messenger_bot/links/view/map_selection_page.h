#pragma once

#include "core/page_fwd.h"
#include "kit/map/position_provider.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>
#include <QUrl>

#include <optional>

namespace kavsar {
class MapView;
}  // namespace kavsar

namespace kavsar::messenger_bot {

// Where the bot tells customers the business is: a map with a pin fixed at its centre; the
// centre after every move is the picked place, and "Shu joyni belgilash" gives it.
class MapSelectionPage : public AppDialog {
    Q_OBJECT

public:
    static constexpr GeoPoint kDefaultCentre{41.311081, 69.240562};
    static constexpr int kDefaultZoom = 12;
    static constexpr int kPointZoom = 15;

    MapSelectionPage(const Tr& tr, QUrl tilesBase, std::optional<double> latitude, std::optional<double> longitude,
                     QWidget* parent = nullptr);

    // A starting point only when both values are given: the latitude held to -90..90 and the
    // longitude wrapped into -180..180.
    static std::optional<GeoPoint> startingPoint(std::optional<double> latitude, std::optional<double> longitude);

    std::optional<GeoPoint> picked() const { return m_picked; }
    MapView* map() const { return m_map; }
    // The picked place, or the default centre when the map was never moved.
    GeoPoint confirmed() const { return m_picked.value_or(kDefaultCentre); }

    // Opens the page over `context` and completes with the confirmed place, or none when the
    // user leaves it otherwise.
    static QCoro::Task<std::optional<GeoPoint>> pick(QWidget* context, const Tr& tr, QUrl tilesBase,
                                                     std::optional<double> latitude, std::optional<double> longitude);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePin();

    MapView* m_map;
    QWidget* m_pin;
    std::optional<GeoPoint> m_picked;
};

}  // namespace kavsar::messenger_bot
