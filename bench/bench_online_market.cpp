// A branch's delivery area of 50,000 positions (ten polygons of 5,000 corners around
// Tashkent): read from its GeoJSON text and written back, and one frame of the delivery area
// editor's map drawn with it (its tiles not yet come), the polygons, their corner markers and
// their labels: a frame of the same view (a tile came, a drag of a few pixels), and a frame
// after the map moved past what was drawn around the view.

#include "core/translation/tr.h"
#include "features/online_market/delivery_areas/delivery_area_geojson.h"
#include "features/online_market/delivery_areas/market_delivery_area_editor.h"

#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace kavsar;
using namespace kavsar::online_market;

namespace {

constexpr int kPolygons = 10;
constexpr int kCorners = 5000;

DeliveryPolygons bigArea() {
    DeliveryPolygons polygons;
    for (int p = 0; p < kPolygons; ++p) {
        QList<GeoPoint> ring;
        ring.reserve(kCorners);
        const double centreLatitude = 41.25 + 0.03 * (p % 5);
        const double centreLongitude = 69.18 + 0.06 * (p / 5);
        for (int i = 0; i < kCorners; ++i) {
            const double angle = 2 * std::numbers::pi * i / kCorners;
            const double wobble = 1.0 + 0.08 * std::sin(angle * 37);
            ring.append({centreLatitude + 0.012 * wobble * std::sin(angle) + 1e-7 * i,
                         centreLongitude + 0.018 * wobble * std::cos(angle)});
        }
        polygons.append(std::move(ring));
    }
    return polygons;
}

void BM_DeliveryAreaRead(benchmark::State& state) {
    const QString text = writeDeliveryArea(bigArea());
    for (auto _ : state)
        benchmark::DoNotOptimize(readDeliveryArea(text));
    state.counters["positions"] = kPolygons * (kCorners + 1);
}
BENCHMARK(BM_DeliveryAreaRead)->Unit(benchmark::kMillisecond);

void BM_DeliveryAreaWritten(benchmark::State& state) {
    const DeliveryPolygons polygons = bigArea();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeDeliveryArea(polygons));
}
BENCHMARK(BM_DeliveryAreaWritten)->Unit(benchmark::kMillisecond);

void BM_DeliveryAreaReadAndWritten(benchmark::State& state) {
    const QString text = writeDeliveryArea(bigArea());
    for (auto _ : state)
        benchmark::DoNotOptimize(writeDeliveryArea(readDeliveryArea(text)));
}
BENCHMARK(BM_DeliveryAreaReadAndWritten)->Unit(benchmark::kMillisecond);

// The editor opened on the stored area at a desktop size, with its own preferences.
struct OpenedEditor {
    QTemporaryDir folder;
    QSettings preferences{folder.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
    Tr tr{preferences, QStringLiteral("uz_UZ")};
    MarketDeliveryAreaEditor editor{tr, QStringLiteral("Markaz"), GeoPoint{41.31, 69.24}, writeDeliveryArea(bigArea()),
                                    QUrl(QStringLiteral("http://127.0.0.1:9/tiles/"))};

    OpenedEditor() {
        editor.resize(1280, 800);
        editor.show();
    }
};

// One frame of the editor opened on the stored area, as the owner sees it.
void BM_DeliveryAreaFrame(benchmark::State& state) {
    OpenedEditor opened;
    DeliveryAreaMap& map = *opened.editor.map();
    QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_DeliveryAreaFrame)->Unit(benchmark::kMillisecond);

// Each frame after a move of 400 pixels, back and forth: the areas are drawn anew every time.
void BM_DeliveryAreaFrameMoved(benchmark::State& state) {
    OpenedEditor opened;
    DeliveryAreaMap& map = *opened.editor.map();
    QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
    const QPointF middle(map.width() / 2.0, map.height() / 2.0);
    const GeoPoint places[] = {map.pointAt(middle - QPointF(200, 0)), map.pointAt(middle + QPointF(200, 0))};
    int turn = 0;
    for (auto _ : state) {
        map.moveTo(places[turn++ % 2], map.zoom());
        map.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_DeliveryAreaFrameMoved)->Unit(benchmark::kMillisecond);

}  // namespace
