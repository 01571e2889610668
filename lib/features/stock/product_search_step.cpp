#include "features/stock/product_search_step.h"

#include "core/api_client/server_request.h"
#include "features/stock/stock_requests.h"

#include <QLoggingCategory>

#include <optional>

namespace kavsar::stock {

namespace {

Q_LOGGING_CATEGORY(lcProductSearch, "kavsar.stock.product_search")

}  // namespace

QCoro::Task<void> searchForScreen(QPointer<QObject> screen, ApiClient& client, QString branchId, QString text,
                                  ProductSearchSteps steps) {
    std::optional<QList<boost::json::object>> found;
    try {
        QCoro::Task<std::optional<QList<boost::json::object>>> searching = searchBranchProducts(client, branchId, text);
        found = co_await searching;
    } catch (const NoStoredToken&) {
        if (screen)
            steps.say(QStringLiteral("❌ Token topilmadi!"));
        co_return;
    } catch (const std::exception& error) {
        if (!screen)
            co_return;
        qCWarning(lcProductSearch) << "search failed:" << error.what();
        steps.say(QStringLiteral("⚠️ Qidirishda xatolik yuz berdi"));
        co_return;
    }
    if (!screen || !found)
        co_return;
    if (found->isEmpty())
        steps.say(QStringLiteral("❌ Mahsulot topilmadi"));
    else if (found->size() == 1)
        steps.one(*found);
    else
        steps.many(*found);
}

}  // namespace kavsar::stock
