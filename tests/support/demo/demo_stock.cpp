// The demo shop's returns approval, stock-taking and write-offs: return requests waiting
// for a decision, the counts of each branch with their lines, and the write-offs grouped
// per product. A saved count sets the branch's stock to what was counted and a write-off
// takes its quantity off; decisions change the request's status.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDateTime>

#include <cmath>

namespace kavsar::demo {

struct DemoServer::StockBook {
    QList<boost::json::object> returnRequests;
    struct Count {
        QString id;
        QString branchId;
        QString userName;
        qint64 date = 0;
        QString comment;
        boost::json::array lines;  // the count detail lines
    };
    QList<Count> counts;  // newest first
    struct WriteOff {
        QString branchId;
        QString productId;
        QString productTypePriceId;
        QString productName;
        double amount = 0;
        double cost = 0;
        QString description;
        qint64 createdAt = 0;
    };
    QList<WriteOff> writeOffs;  // newest first
    QString returnRights;       // the stored configuration, as JSON text
    int nextId = 1;
};

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

FakeResponse stockOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse stockRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

int stockQueryNumber(const testing::RecordedRequest& request, const QString& key, int fallback) {
    bool ok = false;
    const int value = request.queryValue(key).toInt(&ok);
    return ok ? value : fallback;
}

QString textAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->as_string())
                              : QString::fromStdString(toolkit::json::toText(*value));
}

double numberAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

boost::json::object pageOf(const QList<boost::json::object>& all, int page, int size) {
    boost::json::array list;
    for (qsizetype i = qsizetype(page) * size; i < all.size() && i < qsizetype(page + 1) * size; ++i)
        list.push_back(all[i]);
    const qsizetype pages = std::max<qsizetype>(1, (all.size() + size - 1) / size);
    return boost::json::object{{"list", list}, {"totalPages", pages}, {"totalElements", all.size()}};
}

}  // namespace

void DemoServer::installStockRoutes() {
    m_stock = std::make_shared<StockBook>();
    const QList<ProductForTradeModel> shelf = m_shop.products.value(m_shop.branches.first().id);
    const QString branchName = m_shop.branches.first().name;
    const char* requesters[] = {"Dilnoza Karimova", "Aziz Rahimov", "Dilnoza Karimova", "Aziz Rahimov", "Aziz Rahimov"};
    const char* statuses[] = {"PENDING", "PENDING", "PENDING", "APPROVED", "REJECTED"};
    for (int i = 0; i < 5 && i < shelf.size(); ++i) {
        const ProductForTradeModel& product = shelf[i];
        boost::json::object details{{"invoice", toJsonString(QStringLiteral("INV-%1").arg(1040 + i))},
                                    {"productName", toJsonString(product.name)},
                                    {"barcode", toJsonString(product.barcode)},
                                    {"quantity", 1 + i % 2},
                                    {"unitPrice", product.salePrice},
                                    {"total", product.salePrice * (1 + i % 2)}};
        boost::json::object payload{{"tradeProductId", toJsonString(QStringLiteral("tp-%1").arg(i + 1))},
                                    {"quantity", 1 + i % 2},
                                    {"isReturnMoneyToCashbox", false},
                                    {"details", details}};
        boost::json::object request{{"id", toJsonString(QStringLiteral("ra-%1").arg(i + 1))},
                                    {"status", statuses[i]},
                                    {"type", "SALE"},
                                    {"branchName", toJsonString(branchName)},
                                    {"requestedBy", requesters[i]},
                                    {"description", i == 1 ? "Qadog‘i yirtilgan" : ""},
                                    {"payload", payload}};
        if (i == 4)
            request["rejectionReason"] = "Chek ko‘rsatilmadi";
        m_stock->returnRequests.append(request);
    }

    // The rights of the return approvals: the roles and staff of the demo accounts.
    serve("GET", QStringLiteral("v1/workflow/config-options"), [this](const Call&) {
        boost::json::array roles;
        boost::json::array users;
        QSet<QString> seen;
        for (const DemoAccount& account : m_shop.accounts) {
            const UserModel& user = account.user;
            if (!seen.contains(user.role.id)) {
                seen.insert(user.role.id);
                roles.push_back(
                    boost::json::object{{"id", toJsonString(user.role.id)}, {"name", toJsonString(user.role.name)}});
            }
            users.push_back(boost::json::object{{"id", toJsonString(user.id)},
                                                {"roleId", toJsonString(user.role.id)},
                                                {"firstName", toJsonString(user.firstName)},
                                                {"lastName", toJsonString(user.lastName)},
                                                {"username", toJsonString(user.username)}});
        }
        return stockOk(boost::json::object{{"roles", roles}, {"users", users}});
    });
    serve("GET", QStringLiteral("business/([^/]+)/return-approval-config"),
          [this](const Call&) { return stockOk(toJsonString(m_stock->returnRights)); });
    serve("PUT", QStringLiteral("business/([^/]+)/return-approval-config"), [this](const Call& call) {
        try {
            const boost::json::value config = call.request.json();
            if (!config.is_object())
                return stockRefused(400, "Sozlama noto‘g‘ri");
            m_stock->returnRights = QString::fromUtf8(toolkit::json::toBytes(config));
        } catch (const std::exception&) {
            return stockRefused(400, "Sozlama noto‘g‘ri");
        }
        return stockOk(nullptr);
    });

    // The returns history: the approved sold lines, one batch each, on the day they were
    // decided (the demo keeps no dates of its own for them).
    serve("GET", QStringLiteral("product-return/history"), [this](const Call& call) {
        boost::json::array groups;
        double total = 0;
        for (const boost::json::object& request : m_stock->returnRequests) {
            if (textAt(request, "status") != u"APPROVED")
                continue;
            const boost::json::object& payload = request.at("payload").as_object();
            const boost::json::object& details = payload.at("details").as_object();
            const double sum = numberAt(details, "total");
            total += sum;
            groups.push_back(boost::json::object{
                {"type", "SINGLE"},
                {"branchId", toJsonString(m_shop.branches.first().id)},
                {"branchName", request.at("branchName")},
                {"firstName", request.at("requestedBy")},
                {"lastName", ""},
                {"totalSum", sum},
                {"createdAt", toJsonString(QDateTime::currentDateTime().toString(Qt::ISODate))},
                {"items", boost::json::array{boost::json::object{{"id", request.at("id")},
                                                                 {"productName", details.at("productName")},
                                                                 {"barcode", details.at("barcode")},
                                                                 {"quantity", numberAt(details, "quantity")},
                                                                 {"unitPrice", numberAt(details, "unitPrice")},
                                                                 {"totalSum", sum},
                                                                 {"invoice", details.at("invoice")}}}}});
        }
        const QString search = call.request.queryValue(QStringLiteral("search"));
        boost::json::array days;
        if (!groups.empty() && search.isEmpty() && stockQueryNumber(call.request, QStringLiteral("page"), 0) == 0)
            days.push_back(boost::json::object{{"date", toJsonString(QDate::currentDate().toString(Qt::ISODate))},
                                               {"dailyTotalSum", total},
                                               {"users", boost::json::array{}},
                                               {"groups", groups}});
        return stockOk(boost::json::object{{"list", days}, {"totalPages", 1}});
    });

    serve("GET", QStringLiteral("return-approvals"), [this](const Call& call) {
        const QString status = call.request.queryValue(QStringLiteral("status"));
        QList<boost::json::object> found;
        for (const boost::json::object& request : m_stock->returnRequests) {
            if (status.isEmpty() || textAt(request, "status") == status)
                found.append(request);
        }
        return stockOk(pageOf(found, stockQueryNumber(call.request, QStringLiteral("page"), 0),
                              std::max(1, stockQueryNumber(call.request, QStringLiteral("size"), 10))));
    });
    serve("POST", QStringLiteral("return-approvals/([^/]+)/(approve|reject|resubmit)"), [this](const Call& call) {
        for (boost::json::object& request : m_stock->returnRequests) {
            if (textAt(request, "id") != call.path[0])
                continue;
            boost::json::object body;
            try {
                body = call.request.json().as_object();
            } catch (const std::exception&) {
            }
            const QString action = call.path[1];
            const QString status = textAt(request, "status");
            if (action == u"resubmit") {
                if (status != u"REJECTED")
                    return stockRefused(400, "Faqat rad etilgan so‘rov qayta yuboriladi");
                request["status"] = "PENDING";
                request["payload"] = body.contains("payload") ? body.at("payload") : request.at("payload");
                request["description"] = body.contains("description") ? body.at("description") : "";
                request.erase("rejectionReason");
                return stockOk(request);
            }
            if (status != u"PENDING")
                return stockRefused(400, "So‘rov allaqachon ko‘rib chiqilgan");
            if (action == u"approve") {
                request["status"] = "APPROVED";
            } else {
                request["status"] = "REJECTED";
                request["rejectionReason"] = body.contains("reason") ? body.at("reason") : "";
            }
            return stockOk(request);
        }
        return stockRefused(404, "So‘rov topilmadi");
    });

    // Added first: the later routes of two segments ("by-branch/...") are tried before it.
    serve("GET", QStringLiteral("loss/([^/]+)/([^/]+)"), [this](const Call& call) {
        for (const StockBook::Count& count : m_stock->counts) {
            if (count.id == call.path[0] && count.branchId == call.path[1])
                return stockOk(count.lines);
        }
        return stockRefused(404, "Reviziya topilmadi");
    });
    serve("GET", QStringLiteral("loss/by-branch/([^/]+)"), [this](const Call& call) {
        QList<boost::json::object> found;
        for (const StockBook::Count& count : m_stock->counts) {
            if (count.branchId == call.path[0])
                found.append(boost::json::object{{"id", toJsonString(count.id)},
                                                 {"userName", toJsonString(count.userName)},
                                                 {"date", count.date},
                                                 {"comment", toJsonString(count.comment)}});
        }
        return stockOk(pageOf(found, 0, 10));
    });
    serve("GET", QStringLiteral("loss/unrevised-summary"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString search = call.request.queryValue(QStringLiteral("search")).toLower();
        QSet<QString> counted;
        for (const StockBook::Count& count : m_stock->counts) {
            if (count.branchId != branchId)
                continue;
            for (const boost::json::value& line : count.lines)
                counted.insert(textAt(line.as_object(), "productKey"));
        }
        QList<boost::json::object> content;
        for (const ProductForTradeModel& product : m_shop.products.value(branchId)) {
            if (counted.contains(product.productId) || (!search.isEmpty() && !product.name.toLower().contains(search)))
                continue;
            boost::json::object unit{{"name", toJsonString(product.measurementName)}};
            content.append(
                boost::json::object{{"product", boost::json::object{{"id", toJsonString(product.productId)},
                                                                    {"name", toJsonString(product.name)},
                                                                    {"type", toJsonString(product.type)},
                                                                    {"barcode", toJsonString(product.barcode)},
                                                                    {"measurement", unit}}},
                                    {"productTypePrice", nullptr},
                                    {"amount", product.amount}});
        }
        const int page = std::max(1, stockQueryNumber(call.request, QStringLiteral("page"), 1));
        boost::json::object paged = pageOf(content, page - 1, 10);
        boost::json::object products{{"content", paged.at("list")}, {"totalPages", paged.at("totalPages")}};
        return stockOk(boost::json::object{
            {"totalHarm", 0.0}, {"totalBenefit", 0.0}, {"difference", 0.0}, {"unrevisedProducts", products}});
    });
    serve("POST", QStringLiteral("loss"), [this](const Call& call) {
        boost::json::object body;
        try {
            body = call.request.json().as_object();
        } catch (const std::exception&) {
            return stockRefused(400, "Noto‘g‘ri so‘rov");
        }
        const QString branchId = textAt(body, "branchId");
        const boost::json::value* list = body.if_contains("lossProductDtoList");
        if (!branch(branchId) || !list || !list->is_array() || list->as_array().empty())
            return stockRefused(400, "Filial va mahsulotlar kerak");
        StockBook::Count count;
        count.id = QStringLiteral("loss-%1").arg(m_stock->nextId++);
        count.branchId = branchId;
        count.userName = call.user.firstName + u' ' + call.user.lastName;
        count.date = QDateTime::currentMSecsSinceEpoch();
        count.comment = textAt(body, "comment");
        // Iterated as changeable, so the shelf is unshared before moveStock changes it and
        // `product` reads the amount it left.
        QList<ProductForTradeModel>& products = m_shop.products[branchId];
        for (const boost::json::value& element : list->as_array()) {
            const boost::json::object& line = element.as_object();
            const QString productId = textAt(line, "productId");
            const QString variantId = textAt(line, "productTypePriceId");
            const double difference = numberAt(line, "quantity");
            for (ProductForTradeModel& product : products) {
                if ((!variantId.isEmpty() && product.productTypePriceId == variantId) ||
                    (variantId.isEmpty() && product.productId == productId)) {
                    moveStock(branchId, product.productId, difference, product.productTypePriceId);
                    count.lines.push_back(boost::json::object{{"name", toJsonString(product.name)},
                                                              {"quantity", difference},
                                                              {"lastAmount", product.amount},
                                                              {"buyPrice", product.buyPrice},
                                                              {"measurement", toJsonString(product.measurementName)},
                                                              {"productKey", toJsonString(product.productId)}});
                    break;
                }
            }
        }
        m_stock->counts.prepend(count);
        return stockOk(boost::json::object{{"id", toJsonString(count.id)}});
    });

    serve("GET", QStringLiteral("waste/grouped/([^/]+)"), [this](const Call& call) {
        const QString name = call.request.queryValue(QStringLiteral("name")).toLower();
        QList<boost::json::object> rows;
        double totalAmount = 0;
        double totalCost = 0;
        for (const StockBook::WriteOff& off : m_stock->writeOffs) {
            if (off.branchId != call.path[0] || (!name.isEmpty() && !off.productName.toLower().contains(name)))
                continue;
            totalAmount += off.amount;
            totalCost += off.cost;
            auto row = std::find_if(rows.begin(), rows.end(), [&off](const boost::json::object& r) {
                return textAt(r, "productId") == off.productId &&
                       textAt(r, "productTypePriceId") == off.productTypePriceId;
            });
            if (row == rows.end()) {
                rows.append(boost::json::object{
                    {"productId", toJsonString(off.productId)},
                    {"productTypePriceId", off.productTypePriceId.isEmpty()
                                               ? boost::json::value(nullptr)
                                               : boost::json::value(toJsonString(off.productTypePriceId))},
                    {"productName", toJsonString(off.productName)},
                    {"totalAmount", off.amount},
                    {"totalCost", off.cost}});
            } else {
                (*row)["totalAmount"] = numberAt(*row, "totalAmount") + off.amount;
                (*row)["totalCost"] = numberAt(*row, "totalCost") + off.cost;
            }
        }
        const int page = std::max(0, stockQueryNumber(call.request, QStringLiteral("page"), 0));
        const int size = std::max(1, stockQueryNumber(call.request, QStringLiteral("size"), 10));
        boost::json::object paged = pageOf(rows, page, size);
        return stockOk(boost::json::object{{"wastePage", boost::json::object{{"content", paged.at("list")}}},
                                           {"totalAllAmount", totalAmount},
                                           {"totalAllSum", totalCost}});
    });
    serve("GET", QStringLiteral("waste/history/([^/]+)"), [this](const Call& call) {
        const QString productId = call.request.queryValue(QStringLiteral("productId"));
        const QString variantId = call.request.queryValue(QStringLiteral("productTypePriceId"));
        QList<boost::json::object> rows;
        for (const StockBook::WriteOff& off : m_stock->writeOffs) {
            if (off.branchId == call.path[0] && off.productId == productId && off.productTypePriceId == variantId)
                rows.append(boost::json::object{{"amount", off.amount},
                                                {"description", toJsonString(off.description)},
                                                {"createdAt", off.createdAt}});
        }
        const int page = std::max(0, stockQueryNumber(call.request, QStringLiteral("page"), 0));
        boost::json::object paged = pageOf(rows, page, 10);
        return stockOk(boost::json::object{{"content", paged.at("list")}});
    });
    serve("POST", QStringLiteral("waste"), [this](const Call& call) {
        boost::json::object body;
        try {
            body = call.request.json().as_object();
        } catch (const std::exception&) {
            return stockRefused(400, "Noto‘g‘ri so‘rov");
        }
        StockBook::WriteOff off;
        off.branchId = textAt(body, "branchId");
        off.productId = textAt(body, "productId");
        off.productTypePriceId = textAt(body, "productTypePriceId");
        off.amount = numberAt(body, "amount");
        off.description = textAt(body, "description");
        off.createdAt = QDateTime::currentMSecsSinceEpoch();
        if (!branch(off.branchId) || off.amount <= 0)
            return stockRefused(400, "Filial va miqdor kerak");
        for (const ProductForTradeModel& product : m_shop.products[off.branchId]) {
            const bool same = off.productTypePriceId.isEmpty() ? product.productId == off.productId
                                                               : product.productTypePriceId == off.productTypePriceId;
            if (!same)
                continue;
            off.productName = product.name;
            off.cost = product.buyPrice * off.amount;
            moveStock(off.branchId, product.productId, -off.amount, product.productTypePriceId);
            m_stock->writeOffs.prepend(off);
            return stockOk(nullptr);
        }
        return stockRefused(404, "Mahsulot topilmadi");
    });
}

void DemoServer::addStockCountMoves(PeriodMoves& moves, qint64 from, qint64 to) const {
    // A count that found goods missing is a loss, valued at their buying price.
    for (const StockBook::Count& count : m_stock->counts) {
        if (count.date <= from || count.date > to)
            continue;
        bool lost = false;
        for (const boost::json::value& element : count.lines) {
            const boost::json::object& line = element.as_object();
            const double difference = numberAt(line, "quantity");
            if (difference >= 0)
                continue;
            lost = true;
            moves.lossQuantity -= difference;
            moves.lossSum = std::round((moves.lossSum - difference * numberAt(line, "buyPrice")) * 100) / 100;
        }
        moves.lossCounts += lost;
    }
}

}  // namespace kavsar::demo
