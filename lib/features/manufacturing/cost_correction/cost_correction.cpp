#include "features/manufacturing/cost_correction/cost_correction.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "features/manufacturing/common/typed_amount.h"
#include "kit/style/number_reader.h"
#include "toolkit/json/json.h"
#include "toolkit/json/scalar_values.h"

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::manufacturing {

namespace {

// A value's text, nothing for a missing or null one.
QString correctionText(const boost::json::value* value) {
    return value && !value->is_null() ? toolkit::json::anyAsText(*value) : QString();
}

// A number as the preview gives it: a JSON number, or text holding one; anything else is 0.
double correctionNumber(const boost::json::value* value) {
    if (const std::optional<double> number = toolkit::json::numberValue(value))
        return *number;
    return parseNumber(correctionText(value).trimmed()).value_or(0.0);
}

QString nameOr(const boost::json::object& json, QString fallback) {
    const boost::json::value* name = json.if_contains("name");
    return name && !name->is_null() ? correctionText(name) : fallback;
}

boost::json::value periodMoment(const QDateTime& moment) {
    return boost::json::value(costPeriodText(moment).toStdString());
}

QueryItems previewQuery(const QString& businessId, const CostPeriod& period) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (period.branchId)
        query.append({QStringLiteral("branchId"), *period.branchId});
    query.append({QStringLiteral("startDate"), costPeriodText(period.start)});
    query.append({QStringLiteral("endDate"), costPeriodText(period.end)});
    return query;
}

}  // namespace

CostPreview CostPreview::fromAnswer(const boost::json::value& body) {
    CostPreview preview;
    const boost::json::value* object = objectIn(body.if_object());
    if (!object || !object->is_object())
        return preview;
    const boost::json::object& json = object->as_object();
    if (const boost::json::value* list = json.if_contains("categories"); list && list->is_array()) {
        for (const boost::json::value& entry : list->as_array()) {
            if (!entry.is_object())
                continue;
            const boost::json::object& category = entry.as_object();
            CostCategory read;
            read.id = correctionText(category.if_contains("id"));
            read.name = nameOr(category, QStringLiteral("Kategoriya"));
            read.plannedAmount = correctionNumber(category.if_contains("plannedAmount"));
            if (const boost::json::value* ids = category.if_contains("costTypeIds"); ids && ids->is_array()) {
                for (const boost::json::value& id : ids->as_array())
                    read.costTypeIds.append(correctionText(&id));
            }
            preview.categories.append(read);
        }
    }
    if (const boost::json::value* list = json.if_contains("outputs"); list && list->is_array()) {
        for (const boost::json::value& entry : list->as_array()) {
            if (!entry.is_object())
                continue;
            const boost::json::object& output = entry.as_object();
            preview.outputs.append({nameOr(output, QStringLiteral("Mahsulot")),
                                    correctionNumber(output.if_contains("quantity")),
                                    correctionNumber(output.if_contains("materialBase")),
                                    correctionNumber(output.if_contains("currentCost"))});
        }
    }
    return preview;
}

boost::json::object CostLine::toJson() const {
    boost::json::array ids;
    for (const QString& id : costTypeIds)
        ids.emplace_back(id.toStdString());
    return {{"costTypeId", costTypeId.toStdString()}, {"costTypeIds", std::move(ids)}, {"actualAmount", actualAmount}};
}

QList<CostLine> costLines(const CostPreview& preview, const QHash<QString, QString>& typed) {
    QList<CostLine> lines;
    for (const CostCategory& category : preview.categories) {
        CostLine line;
        for (const QString& id : category.costTypeIds) {
            if (!id.isEmpty())
                line.costTypeIds.append(id);
        }
        if (line.costTypeIds.isEmpty())
            line.costTypeIds.append(category.id);
        line.costTypeId = line.costTypeIds.first();
        line.actualAmount = typedAmount(typed.value(category.id).trimmed());
        lines.append(line);
    }
    return lines;
}

QList<CostChangeRow> costChanges(const CostPreview& preview, const QList<CostLine>& lines) {
    double base = 0.0;
    for (const CostOutput& output : preview.outputs)
        base += output.materialBase;
    if (!(base > 0.0))
        return {};
    double planned = 0.0;
    for (const CostCategory& category : preview.categories)
        planned += category.plannedAmount;
    double actual = 0.0;
    for (const CostLine& line : lines)
        actual += line.actualAmount;
    const double difference = actual - planned;
    if (std::abs(difference) < 0.000001)
        return {};
    QList<CostChangeRow> rows;
    for (const CostOutput& output : preview.outputs) {
        CostChangeRow row;
        row.name = output.name;
        row.oldUnitCost = output.quantity != 0.0 ? output.currentCost / output.quantity : 0.0;
        const double share = difference * output.materialBase / base;
        row.newUnitCost = output.quantity != 0.0 ? (output.currentCost + share) / output.quantity : row.oldUnitCost;
        if (row.oldUnitCost != 0.0)
            row.percent = (row.newUnitCost - row.oldUnitCost) / row.oldUnitCost * 100.0;
        rows.append(row);
    }
    return rows;
}

QString costPeriodText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QCoro::Task<CostPreview> CostCorrectionService::preview(QString businessId, CostPeriod period) {
    // A refusal, or a page that is no answer, keeps the preview shown; it must not read as a
    // period without costs.
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    QCoro::Task<ServerAnswer> sending = callServer(
        m_client,
        apiRequest("GET", QStringLiteral("/production-cost-corrections/preview"), previewQuery(businessId, period)),
        std::move(accepts), refusedAsPlain(QString(), true));
    const ServerAnswer answer = co_await sending;
    co_return CostPreview::fromAnswer(answer.body());
}

QCoro::Task<std::optional<QString>> CostCorrectionService::correct(QString businessId, CostPeriod period,
                                                                   QList<CostLine> lines) {
    boost::json::array costs;
    for (const CostLine& line : lines)
        costs.emplace_back(line.toJson());
    boost::json::object body{{"businessId", businessId.toStdString()},
                             {"branchId", nullptr},
                             {"periodStart", periodMoment(period.start)},
                             {"periodEnd", periodMoment(period.end)},
                             {"costs", std::move(costs)}};
    if (period.branchId)
        body["branchId"] = period.branchId->toStdString();
    QCoro::Task<ServerAnswer> sending = callServer(
        m_client,
        apiRequest("POST", QStringLiteral("/production-cost-corrections"), {}, boost::json::value(std::move(body))),
        Accepts::successTrue(Accepts::anySuccessStatus().statuses));
    try {
        co_await sending;
    } catch (const ServerRefusal& refusal) {
        co_return refusal.serverMessage().value_or(QStringLiteral("Saqlashda xatolik"));
    }
    co_return std::nullopt;
}

}  // namespace kavsar::manufacturing
