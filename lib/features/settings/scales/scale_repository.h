#pragma once

// The server's records of the business's label scales and of the products in their PLU
// slots, and the REST client for both.

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::settings {

struct ScaleModel {
    std::optional<QString> id;
    QString name;
    QString ipAddress;
    int port = 1111;
    QString prefix = QStringLiteral("29");
    // Held as received and written back; never shown, logged or sent to a scale.
    QString ftpUsername = QStringLiteral("admin");
    QString ftpPassword;
    QString branchId;
    QString businessId;
    QString branchName;
    int productCount = 0;

    // "name", "ipAddress", "branchId" and "businessId" are required texts.
    static ScaleModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ScaleModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ScaleModel, (),
                      (id, name, ipAddress, port, prefix, ftpUsername, ftpPassword, branchId, businessId, branchName,
                       productCount))

struct ScaleProductRecord {
    QString id;
    QString scaleId;
    QString scaleName;
    QString scaleIpAddress;
    int scalePort = 1111;
    QString scalePrefix;
    QString productId;
    std::optional<QString> productTypePriceId;
    QString productName = QStringLiteral("Nomsiz mahsulot");
    QString barcode;
    int plu = 0;
    int itemCode = 0;
    double sentPrice = 0;
    double currentPrice = 0;
    std::optional<QDateTime> lastSentAt;
    bool priceChanged = false;

    static ScaleProductRecord fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    // A copy that shows the scale's current name, address, port and prefix.
    ScaleProductRecord withScale(const ScaleModel& scale) const;
    bool operator==(const ScaleProductRecord&) const = default;
};
// The fields read with any value in its text form for a text, and written as they are held;
// the time of the last send and the price change are read and written by hand after them.
BOOST_DESCRIBE_STRUCT(ScaleProductRecord, (),
                      (id, scaleId, scaleName, scaleIpAddress, scalePort, scalePrefix, productId, productTypePriceId,
                       productName, barcode, plu, itemCode, sentPrice, currentPrice))

struct ScaleProductSave {
    QString businessId;
    int itemCode = 0;
    std::optional<QString> recordId;  // none: a new record
    int plu = 0;
    QString productId;
    double sentPrice = 0;
    std::optional<QString> productTypePriceId;
    QString scaleId;
};

// Every request goes through the shared client's HTTP layer (no reachability probe);
// transport failures and statuses from 500 reach the caller as that layer raises them. An
// answer whose "success" is not true, or that lacks its payload, fails with a
// PlainException. Bodies stay out of the log: the records carry the scales' FTP password.
class ScaleRepository {
public:
    explicit ScaleRepository(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<ScaleModel>> getScales(QString businessId, QString branchId = {});
    QCoro::Task<ScaleModel> createScale(QString branchId, QString businessId, QString ipAddress, QString name, int port,
                                        QString prefix);
    QCoro::Task<ScaleModel> updateScale(QString branchId, QString businessId, QString id, QString ipAddress,
                                        QString name, int port, QString prefix);
    QCoro::Task<void> deleteScale(QString businessId, QString id);
    QCoro::Task<QList<ScaleProductRecord>> getProducts(QString businessId, QString scaleId);
    // When the by-product list cannot be had, the records are gathered from every scale's
    // own list; only a failure of that reaches the caller.
    QCoro::Task<QList<ScaleProductRecord>> getProductsByProduct(QString businessId, QString productId);
    QCoro::Task<ScaleProductRecord> saveProduct(ScaleProductSave save);

private:
    QCoro::Task<ServerAnswer> sendJudged(ServerRequest request);
    QCoro::Task<QList<ScaleProductRecord>> gatherProductsByScale(QString businessId, QString productId);

    ApiClient& m_client;
};

}  // namespace kavsar::settings
