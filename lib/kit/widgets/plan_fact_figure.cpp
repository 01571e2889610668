#include "kit/widgets/plan_fact_figure.h"

#include "kit/style/app_colors.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/card_parts.h"
#include "kit/widgets/flush_layouts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavsar {

QWidget* planFactFigure(QWidget* parent, const Tr& tr, const PlanFactFigure& figure, const PlanFactLook& look,
                        const QString& name, const QString& amountName) {
    auto* part = new QWidget(parent);
    part->setObjectName(name);
    auto* column = flushColumn(part, look.spacing);
    const Qt::Alignment side = figure.atEnd ? Qt::AlignRight : Qt::AlignLeft;
    column->addWidget(cardKeyLabel(figure.captionKey, tr, part, 9, look.captionWeight, AppColors::mutedText), 0, side);
    auto* bar = new RatioBar(figure.ratio, figure.colour, part);
    bar->setObjectName(name + QStringLiteral("Bar"));
    column->addWidget(bar);
    QLabel* amount = cardLabel(QString(), part, 12, QFont::DemiBold);
    amount->setObjectName(amountName);
    ShownUnits::bindSom(*amount, tr, figure.amount);
    column->addWidget(amount, 0, side);
    return part;
}

}  // namespace kavsar
