#include "features/reports/production/view/production_details_dialog.h"

#include "core/translation/tr.h"
#include "features/reports/production/widgets/cost_usage_pie_chart.h"
#include "features/reports/production/widgets/material_usage_card.h"
#include "features/reports/production/widgets/production_details_list.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_text.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::reports {

ProductionDetailsDialog::ProductionDetailsDialog(const ProductionSummaryDto& summary, MoneyFormatter money,
                                                 MoneyFormatter axisMoney, const Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("productionDetailsDialog"));
    const QString name = summary.productName;
    followLanguage(*this, tr, [this, &tr, name] {
        setTitle(withArgument(tr.text(QStringLiteral("production_reports.product_title")), name));
    });
    auto* scroll = framelessScroll(this, QStringLiteral("productionDetailsScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("productionDetailsBody"));
    auto* layout = paddedColumn(body, 12, 16);
    m_runs = new ProductionDetailsList(summary.productionDetails, money, std::move(axisMoney), tr, body);
    layout->addWidget(m_runs);
    m_materials = new MaterialUsageAnalysisCard(summary.materialUsages, money, tr, body);
    layout->addWidget(m_materials);
    m_costs = new CostUsagePieChart(summary.costUsages, money, tr, body);
    layout->addWidget(m_costs);
    layout->addStretch();
    scroll->setWidget(body);
    content()->addWidget(scroll, 1);
}

ProductionDetailsDialog* ProductionDetailsDialog::show(QWidget* context, const ProductionSummaryDto& summary,
                                                       MoneyFormatter money, MoneyFormatter axisMoney, const Tr& tr) {
    QWidget* window = context ? context->window() : nullptr;
    auto* dialog = new ProductionDetailsDialog(summary, std::move(money), std::move(axisMoney), tr, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    if (window) {
        // Laid exactly over the window: left to the window system it is placed by its own rules
        // and can sit off the window it is meant to cover.
        dialog->setMinimumSize(window->size());
        dialog->setGeometry(window->geometry());
    }
    dialog->setWindowOpacity(0.0);
    auto* opening = new QPropertyAnimation(dialog, "windowOpacity", dialog);
    opening->setDuration(kOpeningMs);
    opening->setStartValue(0.0);
    opening->setEndValue(1.0);
    dialog->open();
    opening->start(QAbstractAnimation::DeleteWhenStopped);
    return dialog;
}

}  // namespace kavsar::reports
