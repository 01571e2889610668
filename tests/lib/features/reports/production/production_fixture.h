#pragma once

// What the production report's tests share: the REST client over the fake server on
// 127.0.0.1 with a signed-in session of two branches (ShellFixture), the user repository over
// it, a shown window to put pages and dialogs in, and answers of the summary request.

#include "support/http/client_fixture.h"

#include "core/formats/number_format.h"
#include "core/repositories/user_repository.h"
#include "features/reports/production/models/production_summary.h"
#include "toolkit/json/json.h"

#include <QWidget>

#include <memory>

namespace kavsar::testing {

struct ProductionRun {
    QString id;
    double contentPrice = 0;
    double cost = 0;
    double totalQuantity = 0;
    double quantity = 0;
    double invalid = 0;
    QString createdAt = QStringLiteral("2026-03-05 10:00:00");
};

inline boost::json::object productionRunJson(const ProductionRun& run) {
    boost::json::object json;
    json["id"] = toolkit::json::toJsonString(run.id);
    json["contentPrice"] = run.contentPrice;
    json["cost"] = run.cost;
    json["totalPrice"] = run.contentPrice + run.cost;
    json["totalQuantity"] = run.totalQuantity;
    json["quantity"] = run.quantity;
    json["invalid"] = run.invalid;
    json["createdAt"] = toolkit::json::toJsonString(run.createdAt);
    return json;
}

// One product's summary over `runs`, its totals the runs' sums, with two materials and two
// cost items.
inline boost::json::object productionSummaryJson(const QString& name, const QList<ProductionRun>& runs) {
    boost::json::array ids;
    boost::json::array details;
    double content = 0, cost = 0, total = 0, valid = 0, invalid = 0;
    for (const ProductionRun& run : runs) {
        ids.push_back(toolkit::json::toJsonString(run.id));
        details.push_back(productionRunJson(run));
        content += run.contentPrice;
        cost += run.cost;
        total += run.totalQuantity;
        valid += run.quantity;
        invalid += run.invalid;
    }
    boost::json::object json;
    json["productionIds"] = std::move(ids);
    json["productName"] = toolkit::json::toJsonString(name);
    json["contentPrice"] = content;
    json["cost"] = cost;
    json["totalPrice"] = content + cost;
    json["totalQuantity"] = total;
    json["quantity"] = valid;
    json["invalid"] = invalid;
    json["productionDetails"] = std::move(details);
    json["materialUsages"] = boost::json::array{
        boost::json::object{{"name", "Un"}, {"quantity", 8.0}, {"totalPrice", 600.0}, {"percentage", 75.0}},
        boost::json::object{{"name", "Shakar"}, {"quantity", 2.0}, {"totalPrice", 200.0}, {"percentage", 25.0}}};
    json["costUsages"] = boost::json::array{
        boost::json::object{{"name", "Elektr"}, {"total", 30.0}, {"percent", 60.0}},
        boost::json::object{{"name", "Ish haqi"}, {"total", 20.0}, {"percent", 40.0}}};
    return json;
}

// A page of the summary answer holding `content`, numbered `number` of `totalPages`.
inline QByteArray productionPageJson(const boost::json::array& content, qint64 number, qint64 totalPages) {
    boost::json::object page;
    page["content"] = content;
    page["pageable"] = boost::json::object{{"pageNumber", number}, {"pageSize", 10}, {"paged", true}, {"unpaged", false}};
    page["totalPages"] = totalPages;
    page["totalElements"] = qint64(content.size()) + number * 10;
    page["last"] = number + 1 >= totalPages;
    page["size"] = 10;
    page["number"] = number;
    page["first"] = number == 0;
    page["empty"] = content.empty();
    return toolkit::json::toBytes(page);
}

class ProductionFixture {
public:
    ProductionFixture() {
        users = std::make_unique<UserRepository>(*shell.client, *shell.userStorage);
        formats = std::make_unique<NumberFormatStore>(shell.preferences());
        shell.signIn();
        shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                         {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                          branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))});
        window.resize(1000, 800);
        window.show();
    }

    FakeHttpServer& server() { return shell.server; }

    // The summary requests received so far.
    QList<RecordedRequest> summaryRequests() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : shell.server.requests())
            if (request.path == u"/api/production/summary")
                found.append(request);
        return found;
    }

    ShellFixture shell;
    std::unique_ptr<UserRepository> users;
    std::unique_ptr<NumberFormatStore> formats;
    QWidget window;
};

}  // namespace kavsar::testing
