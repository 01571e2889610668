#include "features/statistics/widgets/figure_bar_line.h"

#include "features/statistics/widgets/statistics_figures.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/inset_layouts.h"
#include "toolkit/charts/gauges.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kavsar::statistics {

QHBoxLayout* figureBarLine(QWidget& line, const QMargins& margins, const QString& label, double fraction,
                           const QColor& colour, int barHeight) {
    QHBoxLayout* row = insetRow(&line, margins, 8);
    QLabel* title = plainLabel(QString(), &line);
    setPixelFont(*title, 12, QFont::Normal);
    // Room for "Previous period" in every language, so the lines keep one bar start.
    title->setFixedWidth(kRowTitleWidth);
    title->setText(title->fontMetrics().elidedText(label, Qt::ElideRight, kRowTitleWidth));
    row->addWidget(title);
    auto* bar = new toolkit::charts::FillBar(&line);
    bar->setObjectName(line.objectName() + QStringLiteral("Fill"));
    bar->setFixedHeight(barHeight);
    bar->setColor(colour);
    bar->setFraction(fraction);
    row->addWidget(bar, 1);
    return row;
}

}  // namespace kavsar::statistics
