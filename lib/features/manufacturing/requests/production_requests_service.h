#pragma once

// The client of the server's production-request endpoints, and the records it reads: a
// request and a workflow status.

#include "core/page_fwd.h"
#include "kit/style/data_colours.h"
#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar::manufacturing {

struct ProductionRequestItem {
    QString id;
    QString productId;
    QString productName;
    QString barcode;
    double quantity = 0.0;
    std::optional<QString> description;
    std::optional<QString> rejectionReason;
    std::optional<QDateTime> deadline;
    QList<boost::json::object> items;

    static ProductionRequestItem fromJson(const boost::json::value& value);
    bool operator==(const ProductionRequestItem&) const = default;
};

struct ProductionRequestStatus {
    QString id;
    QString name;
    QString color = StatusPalette::status();
    bool start = false;
    bool isFinal = false;
    qint64 orderNumber = 0;
    QList<boost::json::object> audiences;

    static ProductionRequestStatus fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionRequestStatus&) const = default;
};

// Every answer is checked: a status of 400 or more, or "success" false, is a failure with the
// answer's "message" (else the operation's own text), raised as a PlainException whose text is
// "Exception: " and the message. So a refused load never reads as an empty workflow.
class ProductionRequestsService {
public:
    explicit ProductionRequestsService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<ProductionRequestItem>> list(QString businessId, std::optional<QString> branchId,
                                                   QString statusId);
    QCoro::Task<boost::json::object> config(QString businessId);
    QCoro::Task<void> saveConfig(QString businessId, boost::json::object config);
    QCoro::Task<boost::json::object> options(QString businessId);
    struct Line {
        QString productId;
        double quantity = 0.0;
    };
    // The deadline goes as the epoch milliseconds of that day's local midnight, or null.
    QCoro::Task<void> create(QString branchId, QString businessId, QList<Line> items, std::optional<QDate> deadline,
                             QString description);
    QCoro::Task<void> transition(QString requestId, QString targetStatusId, std::optional<QString> comment);
    // The products of the branch whose name or barcode holds `name`, as the server sends them.
    QCoro::Task<QList<boost::json::object>> searchProducts(QString branchId, QString name);

private:
    // GET `path` for the business: the object of the answer, or "Sozlamalar yuklanmadi".
    QCoro::Task<boost::json::object> settingsObject(QString path, QString businessId);

    ApiClient& m_client;
};

}  // namespace kavsar::manufacturing
