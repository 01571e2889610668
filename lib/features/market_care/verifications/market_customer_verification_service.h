#pragma once

// The identity checks of the shop's market shoppers who want to buy in instalments: listed
// page by page by status and search, and the business's decision on one of them. Failures are
// PlainException ("Exception: " and the message); statuses from 500, time-outs and lost
// connections are the client's own errors.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::market_care {

struct MarketCustomerVerificationItem {
    QString id;
    QString status = QStringLiteral("PENDING");
    QString customerName = QStringLiteral("Mijoz");
    QString primaryPhone;
    QString secondaryPhone;
    std::optional<QString> username;
    std::optional<QString> cardNumber;
    std::optional<QString> passportFrontAttachmentId;
    std::optional<QString> passportBackAttachmentId;
    std::optional<QString> cardAttachmentId;
    std::optional<QString> rejectionReason;
    std::optional<QDateTime> submittedAt;

    static MarketCustomerVerificationItem fromJson(const boost::json::object& object);
    bool operator==(const MarketCustomerVerificationItem&) const = default;
};

struct MarketCustomerVerificationPageData {
    QList<MarketCustomerVerificationItem> items;
    qint64 page = 0;
    qint64 totalPages = 0;

    static MarketCustomerVerificationPageData fromJson(const boost::json::object& object);
};

class MarketCustomerVerificationService {
public:
    static constexpr int kPageSize = 50;

    explicit MarketCustomerVerificationService(ApiClient& client) : m_client(client) {}

    // `status` "ALL" sends no status; a blank search sends no "query".
    QCoro::Task<MarketCustomerVerificationPageData> fetch(QString businessId, int page, QString search, QString status);
    // `decision` "APPROVED" or "REJECTED"; a blank reason is not sent.
    QCoro::Task<MarketCustomerVerificationItem> review(QString businessId, QString id, QString decision,
                                                       std::optional<QString> reason = std::nullopt);

    static boost::json::object reviewBody(const QString& businessId, const QString& decision,
                                          const std::optional<QString>& reason);
    static void _ensureSuccess(int status, const boost::json::value& body);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::market_care
