#include "features/stock/product_search_step.h"

#include "features/stock/stock_requests.h"

#include <QLoggingCategory>

#include <optional>

namespace kavsar::stock {

namespace {

Q_LOGGING_CATEGORY(lcProductSearch, "kavsar.stock.product_search")

}  // namespace

QCoro::Task<void> searchForScreen(QPointer<QObject> screen, ApiClient& client, QString branchId, QString text,
                                  ProductSearchSteps steps) {
    QCoro::Task<std::optional<QString>> readingToken = storedAccessToken(client);
    const std::optional<QString> token = co_await readingToken;
    if (!screen)
        co_return;
    if (!token) {
        steps.say(QStringLiteral("❌ Token topilmadi!"));
        co_return;
    }
    std::optional<QList<boost::json::object>> found;
    try {
        QCoro::Task<std::optional<QList<boost::json::object>>> searching = searchBranchProducts(client, branchId, text);
        found = co_await searching;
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
