#pragma once

// What the balance report's tests share: snapshot objects as the server sends them, and the
// REST client over the fake server on 127.0.0.1 with a signed-in session of one business.

#include "core/formats/number_format.h"
#include "support/http/client_fixture.h"

#include "toolkit/json/json.h"

#include <QWidget>

namespace kavsar::testing {

// A stored snapshot with the figures the views read most; `id` empty leaves it out.
inline boost::json::object balanceSnapshotJson(const QString& id, const QString& createdAt, double productSum,
                                               double tradeSum) {
    boost::json::object json;
    if (!id.isEmpty())
        json["id"] = toolkit::json::toJsonString(id);
    json["businessId"] = "biz-1";
    json["businessName"] = "Kavsar savdo";
    json["createdByUsername"] = "owner";
    json["createdAt"] = toolkit::json::toJsonString(createdAt);
    json["periodStart"] = "2026-03-01T09:00:00";
    json["periodEnd"] = toolkit::json::toJsonString(createdAt);
    json["firstSnapshot"] = false;
    json["productSum"] = productSum;
    json["productTotalSomEquivalent"] = productSum;
    json["dollarRate"] = 12650.0;
    json["periodTradeSum"] = tradeSum;
    json["periodTradeProfit"] = tradeSum / 4;
    json["supplierDebtSum"] = 1500000.0;
    return json;
}

inline QByteArray balanceAnswer(const boost::json::value& object) {
    return toolkit::json::toBytes(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}});
}

class BalanceFixture {
public:
    BalanceFixture() {
        shell.signIn();
        shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        window.resize(1200, 800);
        window.show();
    }

    FakeHttpServer& server() { return shell.server; }

    QList<RecordedRequest> requestsTo(const QString& pathStart) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : shell.server.requests())
            if (request.path.startsWith(pathStart))
                found.append(request);
        return found;
    }

    ShellFixture shell;
    NumberFormatStore formats{shell.preferences()};
    QWidget window;
};

}  // namespace kavsar::testing
