#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace kavsar::statistics {

// One kind of report card that a widget panel may hold. The title and description are the
// Uzbek texts, which are also their translation keys.
struct ReportWidgetDefinition {
    QString key;
    QString title;
    QString description;
    QString icon;  // a Material icon name
    QColor colour;
    bool operator==(const ReportWidgetDefinition&) const = default;
};

// The nineteen kinds in the order of the panel builder's palette.
const QList<ReportWidgetDefinition>& reportWidgetCatalog();
// The kind's definition; none for a key that is not in the catalogue.
const ReportWidgetDefinition* findReportWidget(const QString& key);
// The kind's definition, or that of "products_top_selling" for an unknown key.
const ReportWidgetDefinition& reportWidgetDefinition(const QString& key);

}  // namespace kavsar::statistics
