// The organisation chart at 5,000 roles: the cards laid out as a forest (parent links, leaves
// in columns), and one paint of the whole chart fitted into a 1280 x 720 view, as the chart's
// canvas paints it (connectors made once per layout, cards drawn plain at that scale).

#include "features/org_structure/live/chart_layout.h"
#include "features/org_structure/live/chart_painting.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace kavsar::org_structure;

namespace {

constexpr int kCards = 5000;

// A business of 5,000 roles: every role has up to six under it, so the tree is six levels deep
// and most of the last level are leaves.
ChartItems fiveThousandRoles() {
    ChartItems items;
    items.reserve(kCards);
    for (int i = 0; i < kCards; ++i) {
        ChartItem item;
        item.id = QStringLiteral("role-%1").arg(i);
        if (i > 0)
            item.parent = QStringLiteral("role-%1").arg((i - 1) / 6);
        item.name = QStringLiteral("Lavozim %1").arg(i);
        item.color = QColor::fromRgba(0xFF2196F3);
        items << item;
    }
    return items;
}

void LayOut(benchmark::State& state) {
    const ChartItems items = fiveThousandRoles();
    const ChartLayoutOptions options;
    for (auto _ : state) {
        ChartLayout layout = layoutChart(items, options);
        benchmark::DoNotOptimize(layout.bounds);
    }
    state.counters["cards"] = kCards;
}
BENCHMARK(LayOut)->Unit(benchmark::kMillisecond);

void PaintFitted(benchmark::State& state) {
    const ChartItems items = fiveThousandRoles();
    const ChartLayoutOptions options;
    const ChartConfig config;
    const ChartLayout layout = layoutChart(items, options);
    const QPainterPath connectors =
        connectorPath(layout, options.orientation, options.levelSpacing, config.cornerRadius);
    QImage view(1280, 720, QImage::Format_ARGB32_Premultiplied);
    const qreal scale = std::min(view.width() / layout.bounds.width(), view.height() / layout.bounds.height());
    for (auto _ : state) {
        view.fill(Qt::white);
        QPainter painter(&view);
        painter.scale(scale, scale);
        painter.translate(-layout.bounds.topLeft());
        ChartPicture picture{items, layout, options, config, QColor::fromRgba(0xFF337AFF), -1, -1, &connectors};
        paintChart(painter, picture, layout.bounds, scale);
        painter.end();
        benchmark::DoNotOptimize(view.constBits());
    }
    state.counters["cards"] = kCards;
    state.counters["scale"] = scale;
}
BENCHMARK(PaintFitted)->Unit(benchmark::kMillisecond);

}  // namespace
