// The demo shop's stock transfers between its two branches: the rights of each branch, a
// waiting and an accepted transfer to start with, and what the program sends. A new
// transfer, an accept and a reject are announced on the notification topic of every
// account, as the server announces them. The goods of a transfer leave the sending branch
// when it is sent and reach the receiving one when it is accepted; a rejected transfer gives
// them back. A request sends nothing until it is accepted: then its goods move at once. What a
// transfer moved is booked with it, so that a change of status undoes only what happened: the
// demo's waiting transfer of the morning still stands on its sender's shelf, and its acceptance
// takes it from there as it puts it on the receiver's.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

// How far a transfer has moved its goods: gone from the sending branch, arrived at the
// receiving one.
struct TransferShipment {
    bool left = false;
    bool arrived = false;
};

struct DemoServer::TransferBook {
    QList<boost::json::object> transfers;        // newest first
    QHash<QString, boost::json::array> configs;  // status entries by branch id
    // What each transfer's goods did to the shelves so far, by transfer id; none booked is
    // nothing moved.
    QHash<QString, TransferShipment> shipped;
    int nextId = 1;
};

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

const char* const kWaitingId = "es-1";
const char* const kAcceptedId = "es-2";
const char* const kRejectedId = "es-3";

FakeResponse transferOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse transferRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

QString transferText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->as_string())
                              : QString::fromStdString(toolkit::json::toText(*value));
}

QString transferBranchOf(const boost::json::object& transfer, std::string_view key) {
    const boost::json::value* branch = transfer.if_contains(key);
    return branch && branch->is_object() ? transferText(branch->as_object(), "id") : QString();
}

QString transferStatusOf(const boost::json::object& transfer) {
    return transferText(transfer.at("exchangeStatus").as_object(), "status");
}

bool transferIsRequest(const boost::json::object& transfer) {
    return transferText(transfer, "operationType").toUpper() == QStringLiteral("REQUEST");
}

double transferNumber(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_number() ? value->to_number<double>() : 0.0;
}

// How far a transfer in its present status has moved its goods: gone from the sending branch
// (a transfer on its way, or anything accepted) and arrived at the receiving one (accepted).
TransferShipment transferShipmentOf(const boost::json::object& transfer) {
    const QString status = transferStatusOf(transfer);
    const bool accepted = status == QStringLiteral("QABUL_QILINGAN");
    return {accepted || (status == QStringLiteral("KUTILMOQDA") && !transferIsRequest(transfer)), accepted};
}

// The product a line moves; a line naming a variant may carry none.
QString transferLineProduct(const boost::json::object& line) {
    const boost::json::value* product = line.if_contains("product");
    return product && product->is_object() ? transferText(product->as_object(), "id") : QString();
}

boost::json::object transferStatus(const char* id, const char* status) {
    return {{"id", id}, {"status", status}};
}

}  // namespace

void DemoServer::installTransferRoutes() {
    m_transfers = std::make_shared<TransferBook>();
    TransferBook& book = *m_transfers;
    // Every account may answer waiting transfers and edit rejected ones at both branches.
    boost::json::array everyone;
    for (const DemoAccount& account : m_shop.accounts)
        everyone.push_back(toJsonString(account.user.id));
    const auto audience = [&everyone](bool answer, bool edit) {
        return boost::json::object{{"roleId", nullptr},
                                   {"roleName", nullptr},
                                   {"allUsersInRole", false},
                                   {"userIds", everyone},
                                   {"allowedBranchIds", boost::json::array{}},
                                   {"canView", true},
                                   {"canCreate", true},
                                   {"canAccept", answer},
                                   {"canReject", answer},
                                   {"canEdit", edit}};
    };
    for (const BranchModel& branch : m_shop.branches) {
        book.configs.insert(
            branch.id,
            boost::json::array{
                {{"statusId", kWaitingId}, {"statusName", "KUTILMOQDA"}, {"audiences", {audience(true, false)}}},
                {{"statusId", kAcceptedId}, {"statusName", "QABUL_QILINGAN"}, {"audiences", boost::json::array{}}},
                {{"statusId", kRejectedId}, {"statusName", "RAD_ETILGAN"}, {"audiences", {audience(false, true)}}}});
    }

    const auto branchObject = [this](const QString& id) {
        const BranchModel* found = branch(id);
        return boost::json::object{{"id", toJsonString(id)}, {"name", toJsonString(found ? found->name : QString())}};
    };
    const auto announce = [this](const char* type, const QString& name, const QString& message) {
        const QByteArray body = toolkit::json::toBytes(boost::json::value(
            boost::json::object{{"type", type}, {"name", toJsonString(name)}, {"message", toJsonString(message)}}));
        for (const DemoAccount& account : m_shop.accounts)
            m_stomp.pushMessage(QStringLiteral("/topic/notifications/") + account.user.id, body);
    };
    // What the program sends, kept the way the server keeps it.
    const auto store = [this, branchObject](boost::json::object& transfer, const boost::json::object& body) {
        transfer["operationType"] = transferIsRequest(body) ? "REQUEST" : "TRANSFER";
        transfer["shippedBranch"] = branchObject(transferText(body, "shippedBranchId"));
        transfer["receivedBranch"] = branchObject(transferText(body, "receivedBranchId"));
        const QDate day = QDate::fromString(transferText(body, "exchangeDate"), QStringLiteral("yyyy-MM-dd"));
        transfer["exchangeDate"] = (day.isValid() ? day : QDate::currentDate()).startOfDay().toMSecsSinceEpoch();
        transfer["description"] = toJsonString(transferText(body, "description"));
        transfer["priceType"] = toJsonString(transferText(body, "priceType"));
        boost::json::array lines;
        const boost::json::value* sent = body.if_contains("exchangeProductDTOS");
        for (const boost::json::value& line : sent && sent->is_array() ? sent->as_array() : boost::json::array{}) {
            if (!line.is_object())
                continue;
            const boost::json::object& entry = line.as_object();
            const QString productId = transferText(entry, "productExchangeId");
            lines.push_back(
                {{"id", toJsonString(QStringLiteral("line-%1").arg(m_nextId++))},
                 {"product",
                  {{"id", toJsonString(productId)},
                   {"name", toJsonString(transferText(entry, "name"))},
                   {"buyPrice", entry.contains("buyPrice") ? entry.at("buyPrice") : boost::json::value(0.0)},
                   {"measurement", {{"name", "dona"}}}}},
                 {"productTypePriceId",
                  entry.contains("productTypePriceId") ? entry.at("productTypePriceId") : boost::json::value(nullptr)},
                 {"exchangeProductQuantity", entry.contains("exchangeProductQuantity")
                                                 ? entry.at("exchangeProductQuantity")
                                                 : boost::json::value(0.0)},
                 {"distributedPrice",
                  entry.contains("distributedPrice") ? entry.at("distributedPrice") : boost::json::value(0.0)}});
        }
        transfer["exchangeProductList"] = std::move(lines);
    };

    // Moves the stock from what `transfer` has moved so far to `target`, each step once.
    const auto ship = [this, &book](const boost::json::object& transfer, TransferShipment target) {
        const QString id = transferText(transfer, "id");
        const TransferShipment booked = book.shipped.value(id);
        const QString from = transferBranchOf(transfer, "shippedBranch");
        const QString to = transferBranchOf(transfer, "receivedBranch");
        for (const boost::json::value& element : transfer.at("exchangeProductList").as_array()) {
            const boost::json::object& line = element.as_object();
            const QString product = transferLineProduct(line);
            const QString variant = transferText(line, "productTypePriceId");
            const double quantity = transferNumber(line, "exchangeProductQuantity");
            if (booked.left != target.left)
                moveStock(from, product, target.left ? -quantity : quantity, variant);
            if (booked.arrived != target.arrived)
                moveStock(to, product, target.arrived ? quantity : -quantity, variant);
        }
        book.shipped.insert(id, target);
    };

    // Two transfers to start with: one waiting at the first branch, one accepted earlier; the
    // shop's stock is counted after the accepted one moved and before the waiting one left.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_shop.branches.size() >= 2 && m_shop.accounts.size() >= 2) {
        const QString first = m_shop.branches[0].id;
        const QString second = m_shop.branches[1].id;
        const QString sender = m_shop.accounts.last().user.id;
        const auto seed = [&](const char* id, const char* statusId, const char* status, qint64 createdAt) {
            boost::json::object transfer{{"id", id}, {"createdById", toJsonString(sender)}, {"createdAt", createdAt}};
            const ProductForTradeModel* product =
                m_shop.products.value(second).isEmpty() ? nullptr : &m_shop.products[second].first();
            boost::json::object body{
                {"shippedBranchId", toJsonString(second)},
                {"receivedBranchId", toJsonString(first)},
                {"exchangeDate", toJsonString(QDateTime::fromMSecsSinceEpoch(createdAt).date().toString(Qt::ISODate))},
                {"description", "Haftalik to‘ldirish"},
                {"priceType", "BUY_PRICE"},
                {"operationType", "TRANSFER"}};
            if (product)
                body["exchangeProductDTOS"] =
                    boost::json::array{{{"productExchangeId", toJsonString(product->productId)},
                                        {"productTypePriceId", nullptr},
                                        {"name", toJsonString(product->name)},
                                        {"buyPrice", product->buyPrice},
                                        {"distributedPrice", product->buyPrice},
                                        {"exchangeProductQuantity", 5.0}}};
            store(transfer, body);
            transfer["exchangeStatus"] = transferStatus(statusId, status);
            if (std::string_view(status) == "QABUL_QILINGAN")
                book.shipped.insert(QString::fromLatin1(id), TransferShipment{true, true});
            book.transfers.append(transfer);
        };
        seed("tr-seed-1", kWaitingId, "KUTILMOQDA", now - 3600'000);
        seed("tr-seed-2", kAcceptedId, "QABUL_QILINGAN", now - 3 * 86400'000LL);
    }

    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("branch/get-by-business/") + segment, [this](const Call&) {
        boost::json::array branches;
        for (const BranchModel& shown : m_shop.branches)
            branches.push_back({{"id", toJsonString(shown.id)}, {"name", toJsonString(shown.name)}});
        return transferOk(branches);
    });
    serve("GET", QStringLiteral("exchange/workflow/config"), [&book](const Call& call) {
        return transferOk(book.configs.value(call.request.queryValue(QStringLiteral("branchId"))));
    });
    serve("POST", QStringLiteral("exchange/workflow/config"), [&book](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object() || !body.as_object().contains("statuses") || !body.at("statuses").is_array())
            return transferRefused(400, "statuses kerak");
        book.configs.insert(transferText(body.as_object(), "branchId"), body.at("statuses").as_array());
        return transferOk(nullptr);
    });
    serve("GET", QStringLiteral("exchange-product-branch/get-my-allowed-exchanges"), [&book](const Call& call) {
        const QSet<QString> mine = [&] {
            QSet<QString> ids;
            for (const BranchModel& own : call.user.branches)
                ids.insert(own.id);
            return ids;
        }();
        // Incoming: the user's branch must answer it; outgoing: the user's branch started it.
        const auto incoming = [&](const boost::json::object& transfer) {
            return mine.contains(
                       transferBranchOf(transfer, transferIsRequest(transfer) ? "shippedBranch" : "receivedBranch")) &&
                   transferText(transfer, "createdById") != call.user.id;
        };
        const auto outgoing = [&](const boost::json::object& transfer) {
            return mine.contains(
                transferBranchOf(transfer, transferIsRequest(transfer) ? "receivedBranch" : "shippedBranch"));
        };
        const QString status = call.request.queryValue(QStringLiteral("status"));
        const QString direction = call.request.queryValue(QStringLiteral("direction"));
        const QString search = call.request.queryValue(QStringLiteral("productSearch")).toLower();
        QHash<QString, int> counts;
        QList<boost::json::object> shown;
        for (const boost::json::object& transfer : book.transfers) {
            const QString state = transferStatusOf(transfer);
            const QString suffix = state == QStringLiteral("KUTILMOQDA")       ? QStringLiteral("pending")
                                   : state == QStringLiteral("QABUL_QILINGAN") ? QStringLiteral("accepted")
                                                                               : QStringLiteral("rejected");
            if (incoming(transfer))
                counts[suffix + QStringLiteral("Incoming")] += 1;
            if (outgoing(transfer))
                counts[suffix + QStringLiteral("Outgoing")] += 1;
            if (!status.isEmpty() && state != status)
                continue;
            if (direction == QStringLiteral("INCOMING") && !incoming(transfer))
                continue;
            if (direction == QStringLiteral("OUTGOING") && !outgoing(transfer))
                continue;
            if (!search.isEmpty()) {
                const QByteArray lines = toolkit::json::toBytes(transfer.at("exchangeProductList"));
                if (!QString::fromUtf8(lines).toLower().contains(search))
                    continue;
            }
            shown.append(transfer);
        }
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        boost::json::array data;
        for (qsizetype at = qsizetype(page) * size; at < shown.size() && at < qsizetype(page + 1) * size; ++at)
            data.push_back(shown[at]);
        boost::json::object countsJson;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            countsJson[it.key().toStdString()] = toJsonString(QString::number(it.value()));
        return transferOk(boost::json::object{
            {"data", data}, {"totalPages", (shown.size() + size - 1) / size}, {"counts", countsJson}});
    });
    const auto decide = [this, &book, announce, ship](const Call& call, bool accept) {
        for (boost::json::object& transfer : book.transfers) {
            if (transferText(transfer, "id") != call.path.value(0))
                continue;
            if (transferStatusOf(transfer) != QStringLiteral("KUTILMOQDA"))
                return transferRefused(400, "O‘tkazma allaqachon ko‘rib chiqilgan");
            if (transferText(transfer, "createdById") == call.user.id)
                return transferRefused(403, "O‘zingiz yaratgan o‘tkazmani tasdiqlay olmaysiz");
            transfer["exchangeStatus"] =
                accept ? transferStatus(kAcceptedId, "QABUL_QILINGAN") : transferStatus(kRejectedId, "RAD_ETILGAN");
            ship(transfer, transferShipmentOf(transfer));
            if (!accept) {
                const boost::json::value body = call.request.json();
                if (body.is_object())
                    transfer["rejectionReason"] = toJsonString(transferText(body.as_object(), "description"));
            }
            announce(accept ? "CONFIRMED" : "REJECTION",
                     accept ? QStringLiteral("O‘tkazma qabul qilindi") : QStringLiteral("O‘tkazma rad etildi"),
                     QStringLiteral("%1 → %2").arg(transferText(transfer.at("shippedBranch").as_object(), "name"),
                                                   transferText(transfer.at("receivedBranch").as_object(), "name")));
            return transferOk(transfer);
        }
        return transferRefused(404, "O‘tkazma topilmadi");
    };
    serve("PUT", QStringLiteral("exchange-product-branch/accept/") + segment,
          [decide](const Call& call) { return decide(call, true); });
    serve("PUT", QStringLiteral("exchange-product-branch/reject/") + segment,
          [decide](const Call& call) { return decide(call, false); });
    serve("POST", QStringLiteral("exchange-product-branch"), [this, &book, store, announce, ship](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object())
            return transferRefused(400, "So'rov noto'g'ri");
        const boost::json::object& sent = body.as_object();
        if (!branch(transferText(sent, "shippedBranchId")) || !branch(transferText(sent, "receivedBranchId")))
            return transferRefused(400, "Filial topilmadi");
        boost::json::object transfer{{"id", toJsonString(QStringLiteral("tr-%1").arg(book.nextId++))},
                                     {"createdById", toJsonString(call.user.id)},
                                     {"createdAt", QDateTime::currentMSecsSinceEpoch()}};
        store(transfer, sent);
        transfer["exchangeStatus"] = transferStatus(kWaitingId, "KUTILMOQDA");
        ship(transfer, transferShipmentOf(transfer));
        book.transfers.prepend(transfer);
        announce("NEW_EXCHANGE_PRODUCT", QStringLiteral("Yangi o‘tkazma"),
                 QStringLiteral("%1 → %2").arg(transferText(transfer.at("shippedBranch").as_object(), "name"),
                                               transferText(transfer.at("receivedBranch").as_object(), "name")));
        return transferOk(transfer);
    });
    // The transfer's document: its route and lines, one page.
    serve("GET", QStringLiteral("exchange-product-branch/") + segment + QStringLiteral("/pdf"),
          [&book](const Call& call) {
              for (const boost::json::object& transfer : book.transfers) {
                  if (transferText(transfer, "id") != call.path.value(0))
                      continue;
                  // Ids are the demo's own: letters, digits and "-".
                  const QByteArray line = "Otkazma " + transferText(transfer, "id").toLatin1() + ", " +
                                          QByteArray::number(transfer.at("exchangeProductList").as_array().size()) +
                                          " ta mahsulot";
                  return FakeResponse::text(200, onePagePdf(line), "application/pdf");
              }
              return transferRefused(404, "O‘tkazma topilmadi");
          });
    // A transfer saved again is on its way again with the lines it has now.
    serve("PUT", QStringLiteral("exchange-product-branch/") + segment, [&book, store, ship](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object())
            return transferRefused(400, "So'rov noto'g'ri");
        for (boost::json::object& transfer : book.transfers) {
            if (transferText(transfer, "id") != call.path.value(0))
                continue;
            ship(transfer, TransferShipment{});
            store(transfer, body.as_object());
            transfer["exchangeStatus"] = transferStatus(kWaitingId, "KUTILMOQDA");
            ship(transfer, transferShipmentOf(transfer));
            return transferOk(transfer);
        }
        return transferRefused(404, "O‘tkazma topilmadi");
    });
}

void DemoServer::addGoodsTransferMoves(PeriodMoves& moves, qint64 from, qint64 to) const {
    // Goods sent to another branch, at the price the transfer carries; a request that was not
    // sent and a transfer the other branch refused moved nothing.
    for (const boost::json::object& transfer : m_transfers->transfers) {
        const qint64 at = transfer.at("createdAt").to_number<qint64>();
        if (at <= from || at > to || transferText(transfer, "operationType") != u"TRANSFER" ||
            transferStatusOf(transfer) == u"RAD_ETILGAN")
            continue;
        ++moves.goodsTransferCount;
        for (const boost::json::value& element : transfer.at("exchangeProductList").as_array()) {
            const boost::json::object& line = element.as_object();
            const double quantity = transferNumber(line, "exchangeProductQuantity");
            moves.goodsTransferQuantity += quantity;
            moves.goodsTransferSum =
                std::round((moves.goodsTransferSum + quantity * transferNumber(line, "distributedPrice")) * 100) / 100;
        }
    }
}

}  // namespace kavsar::demo
