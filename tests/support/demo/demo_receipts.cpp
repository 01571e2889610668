// The demo shop's receipts: every branch has a receipt header (shop name, footer, a link for
// the QR code), and the returns booked against a sale are read back for its receipt.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QFile>

#include <algorithm>

namespace kavsar::demo {

namespace {

testing::FakeResponse receiptsOk(boost::json::value object) {
    return testing::FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

}  // namespace

void DemoServer::installReceiptRoutes() {
    for (const BranchModel& branch : m_shop.branches) {
        if (m_receiptHeaders.contains(branch.id))
            continue;
        m_receiptHeaders.insert(branch.id,
                                boost::json::object{{"name", toolkit::json::toJsonString(branch.name)},
                                                    {"description", "Demo do'kon"},
                                                    {"footer", "Xaridingiz uchun rahmat!\nYana keling"},
                                                    {"instagramUrl", "https://example.com/kavsar-demo"}});
    }
    // The returns of a sale as the receipt reads them: the lines taken back at the counter's
    // return screens, by the sale line they came from.
    serve("GET", QStringLiteral("product-return/trade/([^/]+)"), [this](const Call& call) {
        const auto sale = std::find_if(m_trades.begin(), m_trades.end(),
                                       [&](const TradeInfoModel& t) { return t.trade.id == call.path[0]; });
        if (sale == m_trades.end())
            return testing::FakeResponse::json(404, QByteArray(R"({"success":false,"message":"Savdo topilmadi"})"));
        boost::json::array returned;
        for (const TradeProductList& line : sale->tradeProductList) {
            const double quantity = m_backed.value(line.id);
            if (quantity <= 0)
                continue;
            const double unit =
                line.tradedQuantity > 0 ? afterDiscount(sale->trade, line.totalSalePrice) / line.tradedQuantity : 0.0;
            returned.push_back(boost::json::object{
                {"tradeProductId", toolkit::json::toJsonString(line.id)},
                {"productName", toolkit::json::toJsonString(line.product ? line.product->name : QString())},
                {"quantity", quantity},
                {"unitPrice", unit},
                {"totalSum", unit * quantity}});
        }
        return receiptsOk(boost::json::object{{"returnedProductList", std::move(returned)}});
    });
}

void DemoServer::savePrintedJobsTo(const QString& path) {
    connect(&m_printer, &testing::FakePrinter::connectionClosed, this, [this, path] {
        const QList<testing::ReceivedConnection>& jobs = m_printer.connections();
        for (qsizetype i = jobs.size() - 1; i >= 0; --i) {
            if (!jobs[i].closed)
                continue;
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Append))
                file.write(jobs[i].bytes);
            return;
        }
    });
}

}  // namespace kavsar::demo
