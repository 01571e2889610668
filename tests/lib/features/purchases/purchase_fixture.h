#pragma once

// What the purchase tests share: the REST client over the fake server on 127.0.0.1 with the
// session stores in a temporary folder, the purchase and user repositories, and the
// server's answers for the lists the purchase editor loads.

#include "support/http/client_fixture.h"

#include "core/formats/number_format.h"
#include "core/repositories/purchase_repository.h"
#include "core/repositories/supplier_repository.h"
#include "core/repositories/user_repository.h"
#include "core/storage/persistent_storage.h"

#include <memory>

namespace kavsar::testing {

inline const QByteArray kPurchasePayMethods =
    R"({"success":true,"object":[{"id":"pm-1","type":"Naqd"},{"id":"pm-2","type":"PlastikKarta"}]})";
inline const QByteArray kPurchaseSuppliers =
    R"({"success":true,"object":[{"id":"s-1","name":"Olmazor ulgurji","debt":1500},)"
    R"({"id":"s-2","name":"Sharq savdo","debt":0}]})";
inline const QByteArray kPurchaseRate = R"({"success":true,"object":{"course":12500}})";
inline const QByteArray kGoodsStatuses =
    R"({"success":true,"object":[{"id":"gs-1","status":"QABUL_QILINDI"},{"id":"gs-2","status":"YOLDA"}]})";
inline const QByteArray kPayStatuses =
    R"({"success":true,"object":[{"id":"ps-1","status":"TOLANGAN"},{"id":"ps-2","status":"TOLANMAGAN"},)"
    R"({"id":"ps-3","status":"QISMAN_TOLANGAN"}]})";
inline const QByteArray kPurchaseCategories =
    R"({"success":true,"object":[{"id":"pc-1","name":"Yetkazib berish"},{"id":"pc-2","name":"Yuklash"}]})";

class PurchaseFixture {
public:
    PurchaseFixture() {
        using namespace std::chrono_literals;
        ApiClientSettings settings;
        settings.http.baseUrl = shell.server.apiBase();
        settings.http.connectTimeout = 2s;
        settings.http.receiveTimeout = 2s;
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), shell.server.port()}}, 2s);
        suppliers = std::make_unique<SupplierRepository>(*shell.client);
        purchases = std::make_unique<PurchaseRepository>(*shell.userStorage, *suppliers, settings);
        users = std::make_unique<UserRepository>(*shell.client, *shell.userStorage);
        formats = std::make_unique<NumberFormatStore>(shell.preferences());
        shell.signIn();
        shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("EDIT_PURCHASE")},
                         {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                          branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))});
        runTask(storage.remove(QStringLiteral("purchase_draft")));
    }

    // The lists the editor loads, answered as a working server answers them.
    void serveEditorLists() {
        FakeHttpServer& s = shell.server;
        s.on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
             FakeResponse::json(200, kPurchasePayMethods));
        s.on("GET", QStringLiteral("/api/supplier/get-by-business/biz-1"), FakeResponse::json(200, kPurchaseSuppliers));
        s.on("GET", QStringLiteral("/api/currency/biz-1"), FakeResponse::json(200, kPurchaseRate));
        s.on("GET", QStringLiteral("/api/exchange/status/getAllStatus"), FakeResponse::json(200, kGoodsStatuses));
        s.on("GET", QStringLiteral("/api/paystatus"), FakeResponse::json(200, kPayStatuses));
        s.on("GET", QStringLiteral("/api/purchase-outlay-category/get-all-by-business-id/biz-1"),
             FakeResponse::json(200, kPurchaseCategories));
    }

    FakeHttpServer& server() { return shell.server; }

    std::optional<RecordedRequest> lastRequest(const QByteArray& method, const QString& path) const {
        const QList<RecordedRequest> all = shell.server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->method == method && it->path == path)
                return *it;
        }
        return std::nullopt;
    }
    int count(const QByteArray& method, const QString& path) const {
        int n = 0;
        for (const RecordedRequest& request : shell.server.requests())
            n += request.method == method && request.path == path ? 1 : 0;
        return n;
    }

    ShellFixture shell;
    PersistentStorage storage = shell.preferences();
    std::unique_ptr<SupplierRepository> suppliers;
    std::unique_ptr<PurchaseRepository> purchases;
    std::unique_ptr<UserRepository> users;
    std::unique_ptr<NumberFormatStore> formats;
};

}  // namespace kavsar::testing
