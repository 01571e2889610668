// The demo shop's stock report pages, worked out from its own shelves and sales: the goods
// below their minimum with a purchase suggestion and the shopping list's document, the goods
// that have not sold with what they cost the shop, and the day's sold and returned lines.

#include "demo_server.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kavsar::demo {

struct DemoServer::StockPagesBook {
    QHash<QString, QByteArray> documents;  // shopping lists by id
    int nextId = 1;
};

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::numbers::roundMoney;

// Piece goods below this many on the shelf are running low; goods sold by weight never are.
constexpr double kDemoMinimumPieces = 30;

// Counts of pieces go out as whole numbers, as the server writes a count with no fraction.
boost::json::value pieceCount(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return static_cast<std::int64_t>(value);
    return value;
}

FakeResponse stockPagesOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse stockPagesRefused(int status, const QString& message) {
    return FakeResponse::json(
        status, boost::json::value(boost::json::object{{"success", false}, {"message", toJsonString(message)}}));
}

double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

bool soldByWeight(const ProductForTradeModel& product) {
    return product.barcode.size() == 5;
}

// A product's demo serial, from its id "p-0013".
int demoSerial(const ProductForTradeModel& product) {
    return product.productId.section(u'-', 1).toInt();
}

// The shopping list as a one-page document: the branch, then a line a product.
QByteArray shoppingListDocument(const QString& branchName, const boost::json::array& items) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setTitle(QStringLiteral("Bozorlik ro'yxati"));
    QPainter painter(&writer);
    int y = 40;
    painter.drawText(40, y, QStringLiteral("Bozorlik ro'yxati: ") + branchName);
    for (const boost::json::value& line : items) {
        const boost::json::object* item = line.if_object();
        if (!item)
            continue;
        y += 20;
        const auto text = [item](std::string_view key) {
            const boost::json::value* value = item->if_contains(key);
            return value && value->is_string() ? toolkit::json::toQString(value->get_string()) : QString();
        };
        painter.drawText(40, y,
                         text("name") + QStringLiteral(" (") + text("barcode") + QStringLiteral(") - ") +
                             text("quantity") + u' ' + text("unit"));
    }
    painter.end();
    return bytes;
}

}  // namespace

void DemoServer::installStockPageRoutes() {
    m_stockPages = std::make_shared<StockPagesBook>();
    StockPagesBook* book = m_stockPages.get();

    // What the shop sold of each product per branch, and when it last sold it.
    const auto soldOf = [this](const QString& branchId) {
        QHash<QString, double> sold;
        for (const TradeInfoModel& sale : m_trades) {
            if (!branchId.isEmpty() && sale.trade.branch.id != branchId)
                continue;
            for (const TradeProductList& line : sale.tradeProductList) {
                if (line.product)
                    sold[sale.trade.branch.id + u'/' + line.product->id] += line.tradedQuantity;
            }
        }
        return sold;
    };
    const auto branchesOf = [this](const testing::RecordedRequest& request) {
        const QString wanted = request.queryValue(QStringLiteral("branchId"));
        QList<BranchModel> chosen;
        for (const BranchModel& place : m_shop.branches) {
            if (wanted.isEmpty() || place.id == wanted)
                chosen.append(place);
        }
        return chosen;
    };

    serve("GET", QStringLiteral("reports/low-stock"), [this, soldOf, branchesOf](const Call& call) {
        const QHash<QString, double> sold = soldOf(QString());
        boost::json::array items;
        for (const BranchModel& place : branchesOf(call.request)) {
            for (const ProductForTradeModel& product : m_shop.products.value(place.id)) {
                const double minimum = std::max(product.minQuantity, kDemoMinimumPieces);
                if (soldByWeight(product) || product.amount >= minimum || items.size() >= 30)
                    continue;
                const double annual = sold.value(place.id + u'/' + product.productId);
                const double daily = round2(annual / 365.0 + 0.4 + (demoSerial(product) % 5) * 0.3);
                const QString klass = QString(product.salePrice > 50000   ? u'A'
                                              : product.salePrice > 15000 ? u'B'
                                                                          : u'C') +
                                      (annual > 0 ? u'X' : u'Z');
                items.push_back(boost::json::object{
                    {"name", toJsonString(product.name)},
                    {"barcode", toJsonString(product.barcode)},
                    {"branchName", toJsonString(place.name)},
                    {"amount", pieceCount(product.amount)},
                    {"minQuantity", pieceCount(minimum)},
                    {"measurementName", toJsonString(product.measurementName)},
                    {"abcXyzClass", toJsonString(klass)},
                    {"classificationReason",
                     toJsonString(annual > 0 ? QStringLiteral("Muntazam sotiladi, qoldiq minimaldan kam")
                                             : QStringLiteral("Yaqinda sotilmagan, qoldiq minimaldan kam"))},
                    {"annualSalesQuantity", pieceCount(annual)},
                    {"averageDailyUsage", daily},
                    {"safetyStock", round2(daily * 3)},
                    {"recommendedBuyQuantity", round2(daily + (minimum - product.amount) / 30.0)}});
            }
        }
        return stockPagesOk(boost::json::object{{"items", items}});
    });

    // The document is made at once and kept under its own address, as the server keeps files.
    serve("POST", QStringLiteral("reports/low-stock/shopping-list-pdf"), [this, book](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return stockPagesRefused(400, QStringLiteral("So'rov noto'g'ri"));
        }
        const boost::json::object* request = body.if_object();
        const boost::json::value* items = request ? request->if_contains("items") : nullptr;
        const boost::json::value* branchName = request ? request->if_contains("branchName") : nullptr;
        if (!items || !items->is_array() || !branchName || !branchName->is_string())
            return stockPagesRefused(400, QStringLiteral("So'rov noto'g'ri"));
        const QString id = QStringLiteral("list-%1").arg(book->nextId++);
        book->documents.insert(
            id, shoppingListDocument(toolkit::json::toQString(branchName->get_string()), items->get_array()));
        const QString day = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        return stockPagesOk(boost::json::object{
            {"downloadUrl",
             toJsonString(QStringLiteral("/api/reports/low-stock/files/") + id + QStringLiteral(".pdf"))},
            {"fileName", toJsonString(QStringLiteral("bozorlik-royxati-") + day + QStringLiteral(".pdf"))}});
    });
    serve("GET", QStringLiteral("reports/low-stock/files/([^/]+)\\.pdf"), [book](const Call& call) {
        if (!book->documents.contains(call.path[0]))
            return FakeResponse::json(404, QByteArray(R"({"success":false,"message":"Fayl topilmadi"})"));
        return FakeResponse::text(200, book->documents.value(call.path[0]), "application/pdf");
    });

    // The goods on the shelf that have not sold, those that tie up most money first; how long
    // each has stood is fixed per product, since the demo keeps no history before its start.
    serve("GET", QStringLiteral("reports/unsold-products"), [this, soldOf, branchesOf](const Call& call) {
        const QHash<QString, double> sold = soldOf(QString());
        double capital = 0;
        double margin = 0;
        // One item per product: over several branches its unsold stock adds up.
        struct Standing {
            const ProductForTradeModel* product;
            double amount;
        };
        QList<Standing> standing;
        for (const BranchModel& place : m_shop.branches) {
            for (const ProductForTradeModel& product : m_shop.products[place.id]) {
                capital += product.amount * product.buyPrice;
                margin += product.amount * (product.salePrice - product.buyPrice);
            }
        }
        QHash<QString, qsizetype> standingAt;
        for (const BranchModel& place : branchesOf(call.request)) {
            for (const ProductForTradeModel& product : m_shop.products[place.id]) {
                if (product.amount <= 0 || sold.contains(place.id + u'/' + product.productId))
                    continue;
                const auto known = standingAt.constFind(product.productId);
                if (known != standingAt.cend()) {
                    standing[*known].amount += product.amount;
                    continue;
                }
                standingAt.insert(product.productId, standing.size());
                standing.append({&product, product.amount});
            }
        }
        std::stable_sort(standing.begin(), standing.end(), [](const Standing& a, const Standing& b) {
            return a.amount * a.product->buyPrice > b.amount * b.product->buyPrice;
        });
        const double profitPercent = capital > 0 ? round2(margin / capital * 100.0) : 0.0;
        double frozen = 0;
        boost::json::array items;
        for (const Standing& entry : standing.mid(0, 50)) {
            const ProductForTradeModel& product = *entry.product;
            const double days = 20 + demoSerial(product) % 70;
            const double sum = entry.amount * product.buyPrice;
            frozen += sum;
            const double outlay = roundMoney(sum * 0.0015 * days);
            const double unitCost = roundMoney(product.buyPrice + outlay / entry.amount);
            const double currentMargin =
                product.salePrice > 0 ? round2((product.salePrice - unitCost) / product.salePrice * 100.0) : 0.0;
            items.push_back(
                boost::json::object{{"name", toJsonString(product.name)},
                                    {"amount", entry.amount},
                                    {"buyPrice", product.buyPrice},
                                    {"sellPrice", product.salePrice},
                                    {"lossAmount", -outlay},
                                    {"currentUnitCost", unitCost},
                                    {"lossMarginPercent", currentMargin},
                                    {"allocatedOutlay", outlay},
                                    {"valuePercent", capital > 0 ? round2(sum / capital * 100.0) : 0.0},
                                    {"opportunityLoss", roundMoney(sum * profitPercent / 100.0 * days / 365.0)},
                                    {"daysUnsold", days},
                                    {"measurementName", toJsonString(product.measurementName)},
                                    {"lossType", "SAQLASH_XARAJATI"},
                                    {"loss", true}});
        }
        return stockPagesOk(
            boost::json::object{{"items", items},
                                {"profitPercent", profitPercent},
                                {"frozenPercent", capital > 0 ? round2(frozen / capital * 100.0) : 0.0}});
    });

    // The lines of the sales of a branch and period, first page of "size"; returned lines are
    // those whose goods came back, dated by their sale.
    const auto inPeriod = [](const Call& call, qint64 when) {
        bool okStart = false;
        bool okEnd = false;
        const qint64 start = call.request.queryValue(QStringLiteral("startDate")).toLongLong(&okStart);
        const qint64 end = call.request.queryValue(QStringLiteral("endDate")).toLongLong(&okEnd);
        return (!okStart || when >= start) && (!okEnd || when <= end);
    };
    const auto pageSize = [](const Call& call) {
        bool ok = false;
        const int size = call.request.queryValue(QStringLiteral("size")).toInt(&ok);
        return ok && size > 0 ? size : 20;
    };
    serve("GET", QStringLiteral("reportproduct/sold-products"), [this, inPeriod, pageSize](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        boost::json::array list;
        for (const TradeInfoModel& sale : m_trades) {
            if ((!branchId.isEmpty() && sale.trade.branch.id != branchId) || !inPeriod(call, sale.trade.payDate))
                continue;
            for (const TradeProductList& line : sale.tradeProductList) {
                if (qsizetype(list.size()) >= pageSize(call))
                    break;
                list.push_back(
                    boost::json::object{{"id", toJsonString(line.id)},
                                        {"productName", toJsonString(line.product ? line.product->name : QString())},
                                        {"quantity", line.tradedQuantity},
                                        {"totalSalePrice", line.totalSalePrice},
                                        {"date", sale.trade.payDate},
                                        {"branchName", toJsonString(sale.trade.branch.name)},
                                        {"invoice", toJsonString(sale.trade.invoice.value_or(QString()))}});
            }
        }
        return stockPagesOk(boost::json::object{{"list", list}});
    });
    serve("GET", QStringLiteral("reportproduct/returned-products"), [this, inPeriod, pageSize](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        boost::json::array list;
        for (const TradeInfoModel& sale : m_trades) {
            if ((!branchId.isEmpty() && sale.trade.branch.id != branchId) || !inPeriod(call, sale.trade.payDate))
                continue;
            for (const TradeProductList& line : sale.tradeProductList) {
                const double back = m_backed.value(line.id);
                if (back <= 0 || qsizetype(list.size()) >= pageSize(call))
                    continue;
                const double each = line.tradedQuantity > 0
                                        ? afterDiscount(sale.trade, line.totalSalePrice) / line.tradedQuantity
                                        : 0.0;
                list.push_back(boost::json::object{
                    {"id", toJsonString(line.id)},
                    {"productName", toJsonString(line.product ? line.product->name : QString())},
                    {"returnedQuantity", back},
                    {"returnTotalSum", roundMoney(each * back)},
                    {"reason", nullptr},
                    {"date", sale.trade.payDate},
                    {"branchName", toJsonString(sale.trade.branch.name)},
                    {"cashierName",
                     toJsonString((sale.trade.trader.firstName + u' ' + sale.trade.trader.lastName).trimmed())}});
            }
        }
        return stockPagesOk(boost::json::object{{"list", list}});
    });
}

}  // namespace kavsar::demo
