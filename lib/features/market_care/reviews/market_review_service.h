#pragma once

// The shop's product reviews on the online market and the business's public answers to them.
// Failures are PlainException ("Exception: " and the server's message, or "Market kommentlari
// yuklanmadi"); statuses from 500, time-outs and lost connections are the client's own errors.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::market_care {

struct MarketReviewItem {
    QString id;
    QString productId;
    QString productName;
    QString authorName;
    qint64 rating = 0;
    QString comment;
    QDateTime createdAt;
    std::optional<QString> productPhotoUrl;
    std::optional<QString> businessReply;

    static MarketReviewItem fromJson(const boost::json::object& object);
    // A reply that is more than blanks.
    bool answered() const;
    bool operator==(const MarketReviewItem&) const = default;
};

struct MarketReviewPageData {
    QList<MarketReviewItem> reviews;
    qint64 totalItems = 0;
    qint64 totalPages = 0;
    bool hasNext = false;
    double averageRating = 0;
    qint64 unansweredCount = 0;

    static MarketReviewPageData fromJson(const boost::json::object& object);
    bool operator==(const MarketReviewPageData&) const = default;
};

class MarketReviewService {
public:
    static constexpr int kPageSize = 50;
    // Far beyond any shop's reviews; a server that keeps saying "more" cannot hold a load forever.
    static constexpr int kMaxPages = 400;

    explicit MarketReviewService(ApiClient& client) : m_client(client) {}

    // One page (zero-based) of the reviews matching the search (all for a blank one).
    QCoro::Task<MarketReviewPageData> fetch(QString businessId, QString search, int page = 0);
    // Every page of the matching reviews, in the server's order, under the first page's
    // totals, so no review past the first fifty goes unseen.
    QCoro::Task<MarketReviewPageData> fetchAll(QString businessId, QString search);
    // The review as stored with the answer (trimmed).
    QCoro::Task<MarketReviewItem> reply(QString text, QString reviewId);

    // Statuses 200 to 299 pass; otherwise the body's "message", else "Market kommentlari yuklanmadi".

private:
    static QCoro::Task<MarketReviewPageData> fetchFrom(ApiClient& client, QString businessId, QString search, int page);

    ApiClient& m_client;
};

}  // namespace kavsar::market_care
