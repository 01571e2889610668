#pragma once

#include "core/page_fwd.h"

#include <QColor>
#include <QList>
#include <QString>

namespace kavsar::role_dashboards {

struct ReportCards;

// One report kind as the panel builder offers it and the panel view accepts it.
struct WidgetPaletteEntry {
    QString key;
    QString title;
    QString description;
    QString icon;  // icon name
    QColor color;
};

// The report kinds of the report card catalogue, in its order.
QList<WidgetPaletteEntry> reportWidgetPalette();

// The report cards of that catalogue, each loading through `client`.
ReportCards reportWidgetCards(ApiClient& client, const Tr& tr);

}  // namespace kavsar::role_dashboards
