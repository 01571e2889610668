#include "features/market_care/reviews/market_review_service.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/market_care/common/care_request.h"
#include "features/market_care/reviews/care_values.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::market_care {

namespace {

const QString& reviewsFailure() {
    static const QString text = QStringLiteral("Market kommentlari yuklanmadi");
    return text;
}

// Any success status.
ServerRequest reviewRequest(QByteArray method, QString path) {
    return careRequest(std::move(method), std::move(path), Accepts::json(Accepts::anySuccessStatus().statuses),
                       reviewsFailure());
}

const boost::json::object& reviewObject(const ServerAnswer& answer) {
    if (!answer.body().is_object())
        throw PlainException(reviewsFailure());
    return answer.body().get_object();
}

}  // namespace

MarketReviewItem MarketReviewItem::fromJson(const boost::json::object& object) {
    MarketReviewItem item;
    item.id = careText(object, "id");
    item.productId = careText(object, "productId");
    item.productName = careText(object, "productName", QStringLiteral("Mahsulot"));
    item.authorName = careText(object, "authorName", QStringLiteral("Mijoz"));
    item.rating = careInteger(object, "rating");
    item.comment = careText(object, "comment");
    item.createdAt = careDateTime(object, "createdAt").value_or(QDateTime::currentDateTime());
    item.productPhotoUrl = careOptionalText(object, "productPhotoUrl");
    item.businessReply = careOptionalText(object, "businessReply");
    return item;
}

bool MarketReviewItem::answered() const {
    return businessReply && !businessReply->trimmed().isEmpty();
}

MarketReviewPageData MarketReviewPageData::fromJson(const boost::json::object& object) {
    MarketReviewPageData data;
    data.reviews = careRecords<MarketReviewItem>(object, "reviews");
    data.totalItems = careInteger(object, "totalItems");
    data.totalPages = careInteger(object, "totalPages");
    const boost::json::value* hasNext = object.if_contains("hasNext");
    data.hasNext = hasNext && hasNext->is_bool() && hasNext->get_bool();
    data.averageRating = careDecimal(object, "averageRating");
    data.unansweredCount = careInteger(object, "unansweredCount");
    return data;
}

QCoro::Task<MarketReviewPageData> MarketReviewService::fetch(QString businessId, QString search, int page) {
    auto fetching = fetchFrom(m_client, std::move(businessId), std::move(search), page);
    co_return co_await fetching;
}

QCoro::Task<MarketReviewPageData> MarketReviewService::fetchFrom(ApiClient& client, QString businessId, QString search,
                                                                 int page) {
    QueryItems query{{QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(kPageSize)}};
    if (const QString trimmed = search.trimmed(); !trimmed.isEmpty())
        query.append({QStringLiteral("search"), trimmed});
    ServerRequest request = reviewRequest("GET", QStringLiteral("market-reviews/business/") + pathSegment(businessId));
    request.query = std::move(query);
    auto sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return MarketReviewPageData::fromJson(reviewObject(answer)); });
}

QCoro::Task<MarketReviewPageData> MarketReviewService::fetchAll(QString businessId, QString search) {
    // The page that asked may close between two pages, and this service with it: the pages
    // after the first go through the client alone.
    ApiClient& client = m_client;
    auto first = fetchFrom(client, businessId, search, 0);
    MarketReviewPageData all = co_await first;
    MarketReviewPageData last = all;
    for (int page = 1; last.hasNext && !last.reviews.isEmpty() && page < kMaxPages; ++page) {
        if (all.totalPages > 0 && page >= all.totalPages)
            break;
        auto next = fetchFrom(client, businessId, search, page);
        last = co_await next;
        all.reviews.append(last.reviews);
    }
    all.hasNext = false;
    co_return all;
}

QCoro::Task<MarketReviewItem> MarketReviewService::reply(QString text, QString reviewId) {
    ServerRequest request =
        reviewRequest("PUT", QStringLiteral("market-reviews/") + pathSegment(reviewId) + QStringLiteral("/reply"));
    request.body = boost::json::value(boost::json::object{{"reply", toolkit::json::toJsonString(text.trimmed())}});
    request.headers = {{"Content-Type", "application/json"}};
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return MarketReviewItem::fromJson(reviewObject(answer)); });
}

}  // namespace kavsar::market_care
