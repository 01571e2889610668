// The demo shop's overall branch balances ("balance/overall/..."): each branch's som and
// dollar cash, summed over its cash desks. An overwrite books the difference into the branch's
// first desk, and a transfer between branches moves the amount between their first desks, so
// the desks and this page always tell the same story.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <cmath>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::Reader;

double overallRound(double value) {
    return std::round(value * 100.0) / 100.0;
}

FakeResponse overallAnswer(int status, bool success, const char* message, boost::json::value object = nullptr) {
    boost::json::object body{{"success", success}, {"message", message}};
    if (!object.is_null())
        body["object"] = std::move(object);
    return FakeResponse::json(status, boost::json::value(std::move(body)));
}

std::optional<boost::json::value> overallBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

void DemoServer::installBranchBalanceRoutes() {
    const auto overall = [this](const QString& branchId, bool dollar) {
        double sum = 0;
        for (const PayMethodModel& method : m_shop.payMethods)
            sum += deskBalance(branchId, method.id, dollar);
        return overallRound(sum);
    };
    const auto firstDesk = [this] { return m_shop.payMethods.isEmpty() ? QString() : m_shop.payMethods.first().id; };

    serve("GET", QStringLiteral("balance/overall/([^/]+)"), [this, overall](const Call& call) {
        if (call.path[0] != m_shop.businessId)
            return overallAnswer(404, false, "Biznes topilmadi");
        boost::json::array rows;
        for (const BranchModel& place : m_shop.branches) {
            boost::json::object row{{"branchId", place.id.toStdString()},
                                    {"branchName", place.name.toStdString()},
                                    {"somBalance", overall(place.id, false)},
                                    {"dollarBalance", overall(place.id, true)}};
            const QString note = m_overallBalanceNotes.value(place.id);
            row["description"] = note.isEmpty() ? boost::json::value(nullptr) : boost::json::value(note.toStdString());
            rows.push_back(std::move(row));
        }
        return overallAnswer(200, true, "OK", std::move(rows));
    });

    serve("PUT", QStringLiteral("balance/overall/([^/]+)/([^/]+)"), [this, overall, firstDesk](const Call& call) {
        if (call.path[0] != m_shop.businessId)
            return overallAnswer(404, false, "Biznes topilmadi");
        const BranchModel* place = branch(call.path[1]);
        if (!place)
            return overallAnswer(404, false, "Filial topilmadi");
        const std::optional<boost::json::value> body = overallBody(call.request);
        if (!body)
            return overallAnswer(400, false, "So'rov noto'g'ri");
        try {
            const Reader edit(*body, "balance");
            const double som = overallRound(edit.decimal("somBalance"));
            const double dollar = overallRound(edit.decimal("dollarBalance"));
            if (!std::isfinite(som) || !std::isfinite(dollar))
                return overallAnswer(400, false, "Summa noto'g'ri");
            const QString note = edit.text("description");
            const QString reason = note.isEmpty() ? QStringLiteral("Balans qo'lda o'zgartirildi") : note;
            book({0, place->id, firstDesk(), false, som - overall(place->id, false), 0, reason,
                  QStringLiteral("MANUAL")});
            book({0, place->id, firstDesk(), true, dollar - overall(place->id, true), 0, reason,
                  QStringLiteral("MANUAL")});
            m_overallBalanceNotes.insert(place->id, note);
        } catch (const std::exception&) {
            return overallAnswer(400, false, "So'rov noto'g'ri");
        }
        return overallAnswer(200, true, "Balans saqlandi");
    });

    // The cash desks' own transfer names the desks; this one names only the branches and the
    // currency, and takes from the branches' first desks.
    serve("POST", QStringLiteral("balance/transfer"), [this, overall, firstDesk](const Call& call) {
        const std::optional<boost::json::value> body = overallBody(call.request);
        if (body && body->as_object().contains("fromPayMethodId"))
            return postTransfer(call);
        if (!body)
            return overallAnswer(400, false, "So'rov noto'g'ri");
        try {
            const Reader transfer(*body, "transfer");
            const BranchModel* from = branch(transfer.text("fromBranchId"));
            const BranchModel* to = branch(transfer.text("toBranchId"));
            const double amount = overallRound(transfer.decimal("amount"));
            const bool dollar = transfer.boolean("isDollar");
            if (!from || !to || from == to)
                return overallAnswer(400, false, "Filiallar noto'g'ri");
            if (!std::isfinite(amount) || amount <= 0)
                return overallAnswer(400, false, "Summa noto'g'ri");
            if (overall(from->id, dollar) < amount)
                return overallAnswer(400, false, "Filial balansida yetarli mablag' yo'q");
            const QString note = transfer.text("description");
            book({0, from->id, firstDesk(), dollar, -amount, 0,
                  note.isEmpty() ? to->name + QStringLiteral(" filialiga o'tkazma") : note,
                  QStringLiteral("TRANSFER")});
            book({0, to->id, firstDesk(), dollar, amount, 0,
                  note.isEmpty() ? from->name + QStringLiteral(" filialidan o'tkazma") : note,
                  QStringLiteral("TRANSFER")});
        } catch (const std::exception&) {
            return overallAnswer(400, false, "So'rov noto'g'ri");
        }
        return overallAnswer(200, true, "Transfer amalga oshirildi");
    });
}

}  // namespace kavsar::demo
