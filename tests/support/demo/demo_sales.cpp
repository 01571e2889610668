// The demo shop's sales history: a sale is deleted, its sold lines are listed for taking
// goods back, and a returned line is booked against the line it came from (the sale receipt
// then reads it back with the sale's returns, demo_receipts.cpp).

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

namespace {

testing::FakeResponse salesOk(boost::json::value object, const char* message = "OK") {
    return testing::FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", message}, {"object", std::move(object)}}));
}

testing::FakeResponse salesRefused(int status, const char* message) {
    return testing::FakeResponse::json(
        status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

}  // namespace

void DemoServer::installSalesRoutes() {
    serve("DELETE", QStringLiteral("trade/([^/]+)"), [this](const Call& call) {
        const auto gone = std::find_if(m_trades.begin(), m_trades.end(),
                                       [&](const TradeInfoModel& sale) { return sale.trade.id == call.path[0]; });
        if (gone == m_trades.end())
            return salesRefused(404, "Savdo topilmadi");
        m_trades.erase(gone);
        return salesOk(true, "Savdo o'chirildi");
    });

    // The lines sold, newest sale first, with what can still come back.
    serve("GET", QStringLiteral("product-return/sold-list"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString search = call.request.queryValue(QStringLiteral("search")).trimmed();
        boost::json::array lines;
        for (auto sale = m_trades.crbegin(); sale != m_trades.crend(); ++sale) {
            const TradeContent& trade = sale->trade;
            if (!branchId.isEmpty() && trade.branch.id != branchId)
                continue;
            const QString invoice = trade.invoice.value_or(QString());
            for (const TradeProductList& line : sale->tradeProductList) {
                const QString name = line.product ? line.product->name : QString();
                const QString barcode = line.product ? line.product->barcode : QString();
                if (!search.isEmpty() && !name.contains(search, Qt::CaseInsensitive) && !barcode.contains(search) &&
                    invoice != search)
                    continue;
                const double left = line.tradedQuantity - m_backed.value(line.id);
                if (left <= 0)
                    continue;
                const double unit = line.tradedQuantity > 0 ? line.totalSalePrice / line.tradedQuantity : 0.0;
                lines.push_back(boost::json::object{
                    {"tradeProductId", toolkit::json::toJsonString(line.id)},
                    {"tradeId", toolkit::json::toJsonString(trade.id)},
                    {"branchId", toolkit::json::toJsonString(trade.branch.id)},
                    {"branchName", toolkit::json::toJsonString(trade.branch.name)},
                    {"invoice", toolkit::json::toJsonString(invoice)},
                    {"productName", toolkit::json::toJsonString(name)},
                    {"barcode", toolkit::json::toJsonString(barcode)},
                    {"customerName", toolkit::json::toJsonString(trade.customer ? trade.customer->name : QString())},
                    {"soldQuantity", left},
                    {"unitPrice", std::round(unit * 100) / 100}});
            }
        }
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        boost::json::array shown;
        for (std::size_t i = std::size_t(page) * size; i < lines.size() && shown.size() < std::size_t(size); ++i)
            shown.push_back(lines[i]);
        return salesOk(boost::json::object{{"list", std::move(shown)}, {"totalElements", qint64(lines.size())}});
    });

    // A return is booked at once (the demo needs no approval) and never beyond what was sold.
    serve("POST", QStringLiteral("product-return/return"), [this](const Call& call) {
        QString lineId;
        double quantity = 0;
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader body(sent, "return");
            lineId = body.text("tradeProductId");
            quantity = body.decimal("quantity");
        } catch (const std::exception&) {
            return salesRefused(400, "So'rov noto'g'ri");
        }
        for (const TradeInfoModel& sale : m_trades) {
            for (const TradeProductList& line : sale.tradeProductList) {
                if (line.id != lineId)
                    continue;
                if (quantity <= 0 || quantity > line.tradedQuantity - m_backed.value(line.id) + 1e-9)
                    return salesRefused(400, "Qaytarish miqdori noto'g'ri");
                m_backed[line.id] += quantity;
                return salesOk(boost::json::object{{"tradeProductId", toolkit::json::toJsonString(line.id)},
                                                   {"quantity", quantity}},
                               "Mahsulot muvaffaqiyatli qaytarildi");
            }
        }
        return salesRefused(404, "Savdo qatori topilmadi");
    });
}

}  // namespace kavsar::demo
