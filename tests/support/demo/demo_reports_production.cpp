// The demo shop's production report ("production/summary"): per product, what the runs kept
// by the demo's manufacturing produced and cost in the chosen branch and period, with the
// materials and cost items they booked. It is computed from those runs on every request, so
// a run made in the program moves the figures.

#include "demo_manufacture_book.h"
#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDateTime>

#include <cmath>
#include <map>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;

constexpr int kReportRunsShown = 10;

// A run's moment: its production date ("yyyy-MM-dd" or an ISO local date-time) at local
// time; the moment it was booked when the date does not read.
QDateTime reportRunMoment(const QString& date, qint64 bookedAt) {
    QDateTime moment = QDateTime::fromString(date, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd")), QTime(8, 0));
    return moment.isValid() ? moment : QDateTime::fromMSecsSinceEpoch(bookedAt);
}

QString reportCostTypeName(const QList<GetLessProduct>& costTypes, const QString& id) {
    for (const GetLessProduct& costType : costTypes) {
        if (costType.id == id)
            return costType.name;
    }
    return id;
}

// Sums kept by name in the order first met.
struct NamedSums {
    QStringList names;
    std::map<QString, std::pair<double, double>> sums;  // name -> (quantity, amount)

    void add(const QString& name, double quantity, double amount) {
        if (!sums.count(name))
            names.append(name);
        sums[name].first += quantity;
        sums[name].second += amount;
    }
    double amount() const {
        double total = 0;
        for (const auto& [name, sum] : sums)
            total += sum.second;
        return total;
    }
};

double shareOf(double part, double whole) {
    return whole > 0 ? part / whole * 100 : 0.0;
}

}  // namespace

void DemoServer::installProductionReportRoutes() {
    ManufactureBook* book = m_manufacture.get();
    serve("GET", QStringLiteral("production/summary"), [this, book](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QDate start = QDate::fromString(call.request.queryValue(QStringLiteral("startDate")), Qt::ISODate);
        const QDate end = QDate::fromString(call.request.queryValue(QStringLiteral("endDate")), Qt::ISODate);
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());

        // The period's runs of each product, oldest first, products in the order of their
        // latest run.
        QStringList products;
        QHash<QString, QList<const ManufactureBook::Run*>> runsOf;
        for (const ManufactureBook::Run& run : book->runs) {
            if (!branchId.isEmpty() && run.body.branchId != branchId)
                continue;
            if (!branch(run.body.branchId))
                continue;
            const QDate day = reportRunMoment(run.body.date, run.createdAt).date();
            if ((start.isValid() && day < start) || (end.isValid() && day > end))
                continue;
            const QString key = run.body.branchId + u'/' + run.body.productId;
            if (!runsOf.contains(key))
                products.append(key);
            runsOf[key].prepend(&run);
        }

        auto nameOf = [this](const QString& branch, const QString& productId) {
            for (const ProductForTradeModel& product : m_shop.products[branch])
                if (product.productId == productId)
                    return product.name;
            return productId;
        };
        boost::json::array content;
        for (const QString& key : products.mid(qsizetype(page) * size, size)) {
            const QList<const ManufactureBook::Run*>& runs = runsOf[key];
            const QString runBranch = runs.first()->body.branchId;
            boost::json::array ids;
            boost::json::array details;
            double contentPrice = 0, cost = 0, totalPrice = 0, totalQuantity = 0, invalid = 0;
            NamedSums materials;
            NamedSums costs;
            for (const ManufactureBook::Run* run : runs) {
                const ProductionUploadModel& made = run->body;
                ids.push_back(toolkit::json::toJsonString(run->id));
                contentPrice += made.contentPrice;
                cost += made.cost;
                totalPrice += made.totalPrice;
                totalQuantity += made.totalQuantity;
                invalid += double(made.invalid);
                for (const ContentProductDtoList& line : made.contentProductDtoList)
                    if (!line.byProduct)
                        materials.add(nameOf(runBranch, line.productId), line.quantity, line.totalPrice);
                for (const CostDtoList& item : made.costDtoList)
                    costs.add(reportCostTypeName(book->costTypes, item.costTypeId), 0, item.sum);
            }
            // The charts show the latest runs, oldest of them first.
            for (const ManufactureBook::Run* run : runs.mid(std::max<qsizetype>(0, runs.size() - kReportRunsShown))) {
                const ProductionUploadModel& made = run->body;
                boost::json::object detail;
                toolkit::json::put(detail, "id", run->id);
                toolkit::json::put(detail, "contentPrice", made.contentPrice);
                toolkit::json::put(detail, "cost", made.cost);
                toolkit::json::put(detail, "totalPrice", made.totalPrice);
                toolkit::json::put(detail, "totalQuantity", made.totalQuantity);
                toolkit::json::put(detail, "quantity", std::max(0.0, made.totalQuantity - double(made.invalid)));
                toolkit::json::put(detail, "invalid", double(made.invalid));
                // As the server sends it: epoch milliseconds.
                toolkit::json::put(detail, "createdAt", reportRunMoment(made.date, run->createdAt).toMSecsSinceEpoch());
                details.push_back(std::move(detail));
            }
            boost::json::array materialUsages;
            const double materialAmount = materials.amount();
            for (const QString& name : materials.names) {
                const auto [quantity, amount] = materials.sums[name];
                boost::json::object usage;
                toolkit::json::put(usage, "name", name);
                toolkit::json::put(usage, "quantity", quantity);
                toolkit::json::put(usage, "totalPrice", amount);
                toolkit::json::put(usage, "percentage", shareOf(amount, materialAmount));
                materialUsages.push_back(std::move(usage));
            }
            boost::json::array costUsages;
            const double costAmount = costs.amount();
            for (const QString& name : costs.names) {
                boost::json::object usage;
                toolkit::json::put(usage, "name", name);
                toolkit::json::put(usage, "total", costs.sums[name].second);
                toolkit::json::put(usage, "percent", shareOf(costs.sums[name].second, costAmount));
                costUsages.push_back(std::move(usage));
            }
            boost::json::object summary;
            summary["productionIds"] = std::move(ids);
            toolkit::json::put(summary, "productName", nameOf(runBranch, runs.first()->body.productId));
            toolkit::json::put(summary, "contentPrice", contentPrice);
            toolkit::json::put(summary, "cost", cost);
            toolkit::json::put(summary, "totalPrice", totalPrice);
            toolkit::json::put(summary, "totalQuantity", totalQuantity);
            toolkit::json::put(summary, "quantity", std::max(0.0, totalQuantity - invalid));
            toolkit::json::put(summary, "invalid", invalid);
            summary["productionDetails"] = std::move(details);
            summary["materialUsages"] = std::move(materialUsages);
            summary["costUsages"] = std::move(costUsages);
            content.push_back(std::move(summary));
        }
        const qint64 totalElements = products.size();
        const qint64 totalPages = (totalElements + size - 1) / size;
        boost::json::object answer;
        const bool empty = content.empty();
        answer["content"] = std::move(content);
        answer["pageable"] =
            boost::json::object{{"pageNumber", page}, {"pageSize", size}, {"paged", true}, {"unpaged", false}};
        answer["totalPages"] = totalPages;
        answer["totalElements"] = totalElements;
        answer["last"] = page + 1 >= totalPages;
        answer["size"] = size;
        answer["number"] = page;
        answer["first"] = page == 0;
        answer["empty"] = empty;
        return FakeResponse::json(200, boost::json::value(std::move(answer)));
    });
}

void DemoServer::addProductionMoves(PeriodMoves& moves, qint64 from, qint64 to) const {
    // What the runs kept (made less spoilt) at the price they were booked at.
    for (const ManufactureBook::Run& run : m_manufacture->runs) {
        const qint64 at = reportRunMoment(run.body.date, run.createdAt).toMSecsSinceEpoch();
        if (at <= from || at > to)
            continue;
        moves.producedQuantity += std::max(0.0, run.body.totalQuantity - double(run.body.invalid));
        moves.producedSum = std::round((moves.producedSum + run.body.totalPrice) * 100) / 100;
    }
}

}  // namespace kavsar::demo
