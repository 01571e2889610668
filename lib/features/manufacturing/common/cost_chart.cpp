#include "features/manufacturing/common/cost_chart.h"

#include "core/records/manufacturing/single_content_model_new.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"

#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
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
                  const Tr& tr, QWidget* parent) {
    auto* series = new QPieSeries;
    series->setHoleSize(40.0 / 120.0);
    for (int i = 0; i < costs.size(); ++i) {
        QPieSlice* slice = series->append(costShareText(costs[i].sum, total), std::max(costs[i].sum, 0.0));
        slice->setColor(kCostChartColours[i % 8]);
        slice->setLabelVisible(true);
        slice->setLabelColor(Qt::white);
        slice->setLabelPosition(QPieSlice::LabelInsideNormal);
        slice->setBorderWidth(2);
        slice->setBorderColor(Qt::white);
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    auto* view = new QChartView(chart, parent);
    view->setObjectName(chartName);
    view->setFixedHeight(200);
    view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view);
    for (int i = 0; i < costs.size(); ++i) {
        auto* row = new QHBoxLayout;
        auto* square = new QFrame(parent);
        square->setObjectName(QStringLiteral("costChartColour"));
        square->setFixedSize(14, 14);
        square->setStyleSheet(QStringLiteral("background:") + kCostChartColours[i % 8].name());
        row->addWidget(square);
        row->addWidget(plainLabel(costs[i].costTypeName, parent), 1);
        QLabel* sum = plainLabel(
            QString::number(costs[i].sum, 'f', 2) + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::TurnedComma),
            parent, QStringLiteral("costChartSum"));
        makeBold(*sum);
        row->addWidget(sum);
        layout->addLayout(row);
    }
}

}  // namespace kavsar::manufacturing
