#pragma once

// Correcting a period's production costs: the planned amount of each cost category against
// what was really spent, the difference spread over the period's outputs by their share of
// the raw-material cost. The server applies the correction; the page computes the same
// spreading only to show its effect before sending.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::manufacturing {

struct CostCategory {
    QString id;  // also the key of its typed actual amount
    QString name;
    double plannedAmount = 0.0;
    QStringList costTypeIds;
};

struct CostOutput {
    QString name;
    double quantity = 0.0;
    double materialBase = 0.0;  // the raw-material cost of that quantity, in som
    double currentCost = 0.0;   // the present total cost of that quantity, in som
};

struct CostPreview {
    QList<CostCategory> categories;
    QList<CostOutput> outputs;

    // The map under "object" of the preview's answer; anything else is an empty preview.
    static CostPreview fromAnswer(const boost::json::value& body);
};

// One category as the correction sends it.
struct CostLine {
    QString costTypeId;
    QStringList costTypeIds;
    double actualAmount = 0.0;

    boost::json::object toJson() const;
};

// How one output's unit cost changes; no percent when the old unit cost is 0.
struct CostChangeRow {
    QString name;
    double oldUnitCost = 0.0;
    double newUnitCost = 0.0;
    std::optional<double> percent;
};

// The lines of every category in the preview's order, each with its typed actual amount
// (`typed` by category id; missing or unreadable text is 0).
QList<CostLine> costLines(const CostPreview& preview, const QHash<QString, QString>& typed);
// The spreading of (actual − planned) over the outputs by raw-material share; empty when
// there is nothing to spread.
QList<CostChangeRow> costChanges(const CostPreview& preview, const QList<CostLine>& lines);

struct CostPeriod {
    std::optional<QString> branchId;  // none: every branch
    QDateTime start;
    QDateTime end;
};

// Local date-times as the server reads them, with milliseconds and no zone.
QString costPeriodText(const QDateTime& moment);

// The two requests; a failure of either throws with its text.
class CostCorrectionService {
public:
    explicit CostCorrectionService(ApiClient& client) : m_client(client) {}

    QCoro::Task<CostPreview> preview(QString businessId, CostPeriod period);
    // Answers the server's refusal text, none when the correction was applied.
    QCoro::Task<std::optional<QString>> correct(QString businessId, CostPeriod period, QList<CostLine> lines);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::manufacturing
