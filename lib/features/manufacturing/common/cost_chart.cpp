#include "features/manufacturing/common/cost_chart.h"

#include "core/formats/number_format.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/style/surface.h"

#include "toolkit/charts/ring_chart.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::manufacturing {

namespace {

// blue, red, green, orange, purple, teal, brown, indigo
const QColor kCostChartColours[] = {QColor(0x21, 0x96, 0xF3), QColor(0xF4, 0x43, 0x36), QColor(0x4C, 0xAF, 0x50),
                                    QColor(0xFF, 0x98, 0x00), QColor(0x9C, 0x27, 0xB0), QColor(0x00, 0x96, 0x88),
                                    QColor(0x79, 0x55, 0x48), QColor(0x3F, 0x51, 0xB5)};

}  // namespace

QString costShareText(double sum, double total) {
    // Without a total there is nothing to take a share of: a sum shown as thousands of per
    // cent would be a plainly wrong figure.
    const double share = total > 0 ? sum / total * 100.0 : 0.0;
    return QString::number(share, 'f', 1) + QLatin1Char('%');
}

void addCostChart(QVBoxLayout* layout, const QList<CostGetDto>& costs, double total, const QString& chartName,
                  const Tr& tr, const AppNumberFormatter& money, QWidget* parent) {
    QList<toolkit::charts::RingSection> sections;
    for (int i = 0; i < costs.size(); ++i)
        sections.append({std::max(costs[i].sum, 0.0), kCostChartColours[i % 8], 90.0,
                         QStringList{costShareText(costs[i].sum, total)}});
    auto* view = new toolkit::charts::RingChart(parent);
    view->setObjectName(chartName);
    view->setHoleRadius(30.0);
    view->setSections(std::move(sections));
    view->setFixedHeight(200);
    layout->addWidget(view);
    for (int i = 0; i < costs.size(); ++i) {
        auto* row = new QHBoxLayout;
        auto* square = new QFrame(parent);
        square->setObjectName(QStringLiteral("costChartColour"));
        square->setFixedSize(14, 14);
        fillBackground(*square, kCostChartColours[i % 8]);
        row->addWidget(square);
        row->addWidget(plainLabel(costs[i].costTypeName, parent), 1);
        QLabel* sum = plainLabel(
            money.format(costs[i].sum) + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::TurnedComma),
            parent, QStringLiteral("costChartSum"));
        makeBold(*sum);
        row->addWidget(sum);
        layout->addLayout(row);
    }
}

}  // namespace kavsar::manufacturing
