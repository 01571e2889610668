// The demo shop's cash desks: every movement of money (sales, bookings by hand, transfers
// between branches) goes into one ledger, and the balances and the history are read from
// it, so what a sale or a booking did shows on the desks at once.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::Reader;

double deskRound(double value) {
    return std::round(value * 100.0) / 100.0;
}

FakeResponse deskOk(boost::json::value object, const char* message = "OK") {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", message}, {"object", object}}));
}

FakeResponse deskRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The body of a request as an object; none when it is not one.
std::optional<boost::json::value> objectBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

void DemoServer::installCashDeskRoutes() {
    const QString segment = QStringLiteral("([^/]+)");
    serve("POST", QStringLiteral("balance/qoshish/") + segment, [this](const Call& call) { return postBooking(call); });
    serve("POST", QStringLiteral("balance/transfer"), [this](const Call& call) { return postTransfer(call); });
    serve("GET", QStringLiteral("balance/business/") + segment, [this](const Call& call) {
        if (call.path[0] != m_shop.businessId)
            return deskRefused(404, "Biznes topilmadi");
        return deskOk(balances(QString()));
    });
    // "balance/business/..." and "balance/get-balance/..." hold a second segment, so this
    // route never takes them.
    serve("GET", QStringLiteral("balance/") + segment, [this](const Call& call) {
        if (!branch(call.path[0]))
            return deskRefused(404, "Filial topilmadi");
        return deskOk(balances(call.path[0]));
    });
    serve("GET", QStringLiteral("balance-history/get-by-all-branchId/") + segment,
          [this](const Call& call) { return history(call); });
}

const PayMethodModel* DemoServer::payMethod(const QString& id) const {
    for (const PayMethodModel& method : m_shop.payMethods) {
        if (method.id == id)
            return &method;
    }
    return nullptr;
}

double DemoServer::deskBalance(const QString& branchId, const QString& payMethodId, bool dollar) const {
    double sum = 0;
    for (const CashMovement& movement : m_cashMovements) {
        if (movement.branchId == branchId && movement.payMethodId == payMethodId && movement.dollar == dollar)
            sum += movement.summa;
    }
    return deskRound(sum);
}

void DemoServer::book(CashMovement movement) {
    movement.summa = deskRound(movement.summa);
    if (movement.summa == 0)
        return;
    movement.date = QDateTime::currentMSecsSinceEpoch();
    movement.totalAfter =
        deskRound(deskBalance(movement.branchId, movement.payMethodId, movement.dollar) + movement.summa);
    m_cashMovements << movement;
}

void DemoServer::bookSale(const TradeInfoModel& sale) {
    // Each payment goes into its pay method's desk in the currency it was paid in: som in
    // "paidSum", dollars in "paidSumDollar".
    const QString description = QStringLiteral("Savdo ") + sale.trade.invoice.value_or(QString());
    for (const PaymentUploadModel& payment : sale.paymentDtoList) {
        const bool dollar = payment.isDollar;
        book({0, sale.trade.branch.id, payment.paymentMethodId, dollar,
              dollar ? payment.paidSumDollar : payment.paidSum, 0, description, QStringLiteral("TRADE")});
    }
}

void DemoServer::bookChange(const TradeInfoModel& sale, const boost::json::value& body) {
    // The client sends "debdSum" as due minus paid when the seller handed back change, and as
    // minus the rows not paid in dollars when the overpayment stays with the customer as
    // credit. Change left the cash desk; credit did not. Where both readings give the same
    // number the body cannot tell them apart, and nothing is taken out.
    const Reader read(body, "sale");
    const double total = read.decimal("totalSum");
    const double due = deskRound(total - total * read.decimal("discountPercent") / 100.0);
    const double change = deskRound(read.decimal("paidSum") - due);
    if (change <= 0)
        return;
    const bool dollarSale = sale.trade.dollar == u"DOLLAR";
    double notInDollars = 0;
    for (const PaymentUploadModel& payment : sale.paymentDtoList) {
        if (!payment.isDollar)
            notInDollars += dollarSale ? payment.paidSum / m_shop.dollarRate : payment.paidSum;
    }
    const double balance = read.decimal("debdSum");
    const bool readsAsChange = std::abs(balance + change) < 0.01;
    const bool readsAsCredit = std::abs(balance + notInDollars) < 0.01;
    if (!readsAsChange || readsAsCredit)
        return;
    // Change is handed back from the drawer the money went into: the cash desk when it took a
    // part in the sale's currency, else the desk of the first such payment.
    QString drawer;
    for (const PaymentUploadModel& payment : sale.paymentDtoList) {
        if (payment.isDollar != dollarSale)
            continue;
        const PayMethodModel* method = payMethod(payment.paymentMethodId);
        if (drawer.isEmpty() || (method && method->type == u"Naqd"))
            drawer = payment.paymentMethodId;
    }
    if (drawer.isEmpty())
        return;
    book({0, sale.trade.branch.id, drawer, dollarSale, -change, 0,
          QStringLiteral("Savdo ") + sale.trade.invoice.value_or(QString()) + QStringLiteral(" qaytimi"),
          QStringLiteral("TRADE")});
}

boost::json::array DemoServer::balances(const QString& branchId) const {
    // Per branch and pay method: the som desk, and the dollar desk where dollars ever went.
    boost::json::array entries;
    for (const BranchModel& place : m_shop.branches) {
        if (!branchId.isEmpty() && place.id != branchId)
            continue;
        for (const PayMethodModel& method : m_shop.payMethods) {
            const bool dollarsSeen = std::any_of(m_cashMovements.begin(), m_cashMovements.end(), [&](const auto& m) {
                return m.branchId == place.id && m.payMethodId == method.id && m.dollar;
            });
            for (const bool dollar : {false, true}) {
                if (dollar && !dollarsSeen && !method.isDollar)
                    continue;
                entries.push_back(boost::json::object{{"balanceSumma", deskBalance(place.id, method.id, dollar)},
                                                      {"payMethodName", utf8(method.type)},
                                                      {"currency", dollar ? "DOLLAR" : "SOM"},
                                                      {"branchName", utf8(place.name)}});
            }
        }
    }
    return entries;
}

FakeResponse DemoServer::postBooking(const Call& call) {
    const BranchModel* place = branch(call.path[0]);
    if (!place)
        return deskRefused(404, "Filial topilmadi");
    const std::optional<boost::json::value> body = objectBody(call.request);
    if (!body)
        return deskRefused(400, "So'rov noto'g'ri");
    try {
        const Reader booking(*body, "booking");
        const double summa = booking.decimal("summa");
        const PayMethodModel* method = payMethod(booking.text("payMethodId"));
        if (!method)
            return deskRefused(400, "To'lov usuli topilmadi");
        if (!std::isfinite(summa) || deskRound(summa) == 0)
            return deskRefused(400, "Summa noto'g'ri");
        const bool dollar = booking.boolean("dollar");
        if (deskBalance(place->id, method->id, dollar) + summa < 0)
            return deskRefused(400, "Kassada yetarli mablag' yo'q");
        QString description = booking.text("description");
        book({0, place->id, method->id, dollar, summa, 0,
              description.isEmpty() ? QStringLiteral("Kassa amaliyoti") : description, QStringLiteral("MANUAL")});
    } catch (const std::exception&) {
        return deskRefused(400, "So'rov noto'g'ri");
    }
    return deskOk(balances(place->id), "Balans o'zgartirildi");
}

FakeResponse DemoServer::postTransfer(const Call& call) {
    const std::optional<boost::json::value> body = objectBody(call.request);
    if (!body)
        return deskRefused(400, "So'rov noto'g'ri");
    try {
        const Reader transfer(*body, "transfer");
        const BranchModel* from = branch(transfer.text("fromBranchId"));
        const BranchModel* to = branch(transfer.text("toBranchId"));
        const PayMethodModel* fromMethod = payMethod(transfer.text("fromPayMethodId"));
        const PayMethodModel* toMethod = payMethod(transfer.text("toPayMethodId"));
        const double amount = deskRound(transfer.decimal("amount"));
        const bool dollar = transfer.boolean("dollar");
        if (!from || !to || from == to)
            return deskRefused(400, "Filiallar noto'g'ri");
        if (!fromMethod || !toMethod)
            return deskRefused(400, "To'lov usuli topilmadi");
        if (!std::isfinite(amount) || amount <= 0)
            return deskRefused(400, "Summa noto'g'ri");
        if (deskBalance(from->id, fromMethod->id, dollar) < amount)
            return deskRefused(400, "Kassada yetarli mablag' yo'q");
        const QString note = transfer.text("description");
        book({0, from->id, fromMethod->id, dollar, -amount, 0,
              note.isEmpty() ? to->name + QStringLiteral(" filialiga o'tkazma") : note, QStringLiteral("TRANSFER")});
        book({0, to->id, toMethod->id, dollar, amount, 0,
              note.isEmpty() ? from->name + QStringLiteral(" filialidan o'tkazma") : note, QStringLiteral("TRANSFER")});
    } catch (const std::exception&) {
        return deskRefused(400, "So'rov noto'g'ri");
    }
    return deskOk(boost::json::value(true), "O'tkazma bajarildi");
}

FakeResponse DemoServer::history(const Call& call) const {
    const QString branchId = call.path[0];
    const QString payMethodId = call.request.queryValue(QStringLiteral("payMethodId"));
    const QDate from =
        QDate::fromString(call.request.queryValue(QStringLiteral("startDate")), QStringLiteral("yyyy/MM/dd"));
    const QDate to =
        QDate::fromString(call.request.queryValue(QStringLiteral("endDate")), QStringLiteral("yyyy/MM/dd"));
    bool read = false;
    const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt(&read));
    int size = call.request.queryValue(QStringLiteral("size")).toInt(&read);
    if (!read || size <= 0)
        size = 10;
    // Newest first.
    QList<const CashMovement*> found;
    for (auto it = m_cashMovements.crbegin(); it != m_cashMovements.crend(); ++it) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(it->date).date();
        if (it->branchId != branchId || (!payMethodId.isEmpty() && it->payMethodId != payMethodId) ||
            (from.isValid() && day < from) || (to.isValid() && day > to))
            continue;
        found << &*it;
    }
    boost::json::array entries;
    for (const CashMovement* movement : found.mid(qsizetype(page) * size, size)) {
        const PayMethodModel* method = payMethod(movement->payMethodId);
        entries.push_back(boost::json::object{{"date", movement->date},
                                              {"summa", movement->summa},
                                              {"plus", movement->summa > 0},
                                              {"accountSumma", movement->totalAfter},
                                              {"totalSumma", movement->totalAfter},
                                              {"payMethodType", method ? utf8(method->type) : std::string()},
                                              {"currency", movement->dollar ? "DOLLAR" : "SOM"},
                                              {"description", utf8(movement->description)},
                                              {"source", utf8(movement->source)}});
    }
    return deskOk(boost::json::object{{"allBalanceHistory", std::move(entries)}});
}

}  // namespace kavsar::demo
