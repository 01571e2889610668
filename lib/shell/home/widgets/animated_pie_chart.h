#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class QVariantAnimation;

namespace kavsar {

class AppNumberFormatter;
class NumberFormatStore;
class Tr;

// The four figures of the home page's summary, in slice order.
using PieFigures = std::array<double, 4>;  // sales, profit, expenses, net
using PieProgress = std::array<double, 4>;

// Where one slice is drawn: angles in radians, growing clockwise on the screen from
// twelve o'clock.
struct PieSliceShape {
    int figure = 0;  // which of the four figures, and so its colours
    double percent = 0;
    double radius = 0;
    double startAngle = 0;
    double sweep = 0;
    bool operator==(const PieSliceShape&) const = default;
};

// The slices for the figures at the given animation progress, in figure order; a figure
// below 0 has none, and there are none when the others sum to 0. Small slices stand out
// further (radius 150 under 6 %, 130 over 60 %, else 140) and every slice keeps at least a
// 21.6° wedge.
QList<PieSliceShape> pieSlices(const PieFigures& figures, const PieProgress& progress);

// The colour of a face ("top", "left", "right", "bottom") of a slice; grey for one the
// table lacks.
QColor pieFaceColor(int slice, const QString& face);
QColor pieLegendColor(int slice);

// A sum in so'm as the legend shows it: rounded to whole so'm, grouped as the chosen number
// format groups, the unit of the interface language after it (" so'm", " сум", " UZS").
QString formatSom(double amount, const AppNumberFormatter& money, const Tr& tr);

// The summary's pie with a raised look and a legend with the amounts; the slices grow one
// after another (800 ms each, 300 ms apart) when it is first shown.
class AnimatedPieChart : public QWidget {
    Q_OBJECT

public:
    // `tr` and `formats` must outlive the chart; the legend follows both.
    AnimatedPieChart(const Tr& tr, const NumberFormatStore& formats, QWidget* parent = nullptr);

    // Figures given to a chart already shown are painted at once.
    void setFigures(double sales, double profit, double expenses, double net);
    PieFigures figures() const { return m_figures; }
    PieProgress progress() const;
    QStringList legendTexts() const;
    // False when the figures above 0 sum to 0: the chart then shows only its legend.
    bool paintsPie() const;
    // Where the pie's centre is drawn: the middle, or left of the legend where that would cover it.
    double pieCentreX() const;
    // The page's entrance: the pie is drawn this much enlarged around its centre (it may
    // overshoot 1 on its way in).
    void setScale(qreal scale);

    QSize sizeHint() const override { return {380, 300}; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLegend();
    void showLegend();

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    PieFigures m_figures{};
    qreal m_scale = 1.0;
    std::array<QVariantAnimation*, 4> m_animations{};
    bool m_started = false;
    QFrame* m_legend;
    std::array<QLabel*, 4> m_legendRows{};
};

}  // namespace kavsar
