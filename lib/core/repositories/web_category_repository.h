#pragma once

// The categories of the business's online market, read for the product's web-catalogue
// picker.

#include "core/records/web_category/web_category_model.h"

#include <QCoroTask>
#include <QList>

namespace kavsar {

class ApiClient;

class WebCategoryRepository {
public:
    explicit WebCategoryRepository(ApiClient& client);

    // The business's categories in the server's order. An answer other than a 200 with a
    // JSON array is no category; a failed request or an unreadable category is a plain
    // exception "Web kategoriyalarni yuklashda xatolik: " + its text.
    QCoro::Task<QList<WebCategoryModel>> fetchWebCategories();
    // The bytes of a category's stored picture at `path` (relative to the REST base address),
    // with the session's token; a failure throws.
    QCoro::Task<QByteArray> downloadPicture(QString path);

private:
    ApiClient& m_client;
};

}  // namespace kavsar
