#include "core/repositories/web_category_repository.h"

#include "core/api_client/api_client.h"
#include "core/repositories/repository_failures.h"
#include "core/repositories/repository_support.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcWebCategory, "kavsar.webcategory", QtWarningMsg)

}  // namespace

WebCategoryRepository::WebCategoryRepository(ApiClient& client) : m_client(client) {}

QCoro::Task<QList<WebCategoryModel>> WebCategoryRepository::fetchWebCategories() {
    try {
        const QString businessId = co_await m_client.userStorage().fetchBusinessID();
        qCInfo(lcWebCategory).noquote() << QStringLiteral("Web kategoriyalar yuklanmoqda: ") + businessId;
        const QString path = QStringLiteral("web-category/by-business/") + pathSegment(businessId);
        const HttpResponse response = co_await m_client.http().get(path);
        qCDebug(lcWebCategory).noquote() << bodyText(response);
        const boost::json::array* list = response.data.if_array();
        if (response.status != 200 || !list) {
            qCWarning(lcWebCategory).noquote() << QStringLiteral("❌ Web kategoriyalarni olishda server javobi noto‘g‘ri");
            co_return QList<WebCategoryModel>{};
        }
        QList<WebCategoryModel> categories;
        for (const boost::json::value& element : *list) {
            if (element.is_object())
                categories.push_back(WebCategoryModel::fromJson(element));
        }
        co_return categories;
    } catch (const std::exception& error) {
        qCWarning(lcWebCategory).noquote() << QString::fromUtf8(error.what());
        // The caught failure stays inside, so a caller can tell the server's reason from a reader's text.
        throw RepositoryFailure(std::current_exception(), "WebCategoryFailure");
    }
}

QCoro::Task<QByteArray> WebCategoryRepository::downloadPicture(QString path) {
    QCoro::Task<QByteArray> downloading = m_client.downloadFile(std::move(path));
    co_return co_await downloading;
}

}  // namespace kavsar
