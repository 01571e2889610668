#include "features/role_dashboards/panels/widget_palette.h"

#include "features/role_dashboards/panels/widget_panel_view_page.h"
#include "features/statistics/cards/report_widget_card.h"
#include "features/statistics/cards/report_widget_catalog.h"

namespace kavsar::role_dashboards {

QList<WidgetPaletteEntry> reportWidgetPalette() {
    QList<WidgetPaletteEntry> palette;
    for (const statistics::ReportWidgetDefinition& kind : statistics::reportWidgetCatalog())
        palette.append({kind.key, kind.title, kind.description, kind.icon, kind.colour});
    return palette;
}

ReportCards reportWidgetCards(ApiClient& client, const Tr& tr) {
    ReportCards cards;
    for (const statistics::ReportWidgetDefinition& kind : statistics::reportWidgetCatalog())
        cards.kinds.append(kind.key);
    cards.make = [&client, &tr](const ReportCardRequest& request, QWidget* parent) -> QWidget* {
        return statistics::buildReportWidget(request.kind, client, tr, request.branchId, request.businessId,
                                             request.periodStart, request.periodEnd, parent);
    };
    return cards;
}

}  // namespace kavsar::role_dashboards
