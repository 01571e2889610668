#pragma once

// The client of the business's shop on the online market: the web-settings record, the
// front-page sliders, their pictures, the products on sale and the shop logo. It keeps
// nothing but the client it is built over; every page or section makes its own.
//
// Failures: the client's request error (statuses from 500, time-outs, no connection) passes
// through unchanged; its own refusals are PlainException ("Exception: " and the message),
// and a refused settings update is the client's request error with the answer attached.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::online_market {

// One instalment plan as it is written: keys in this order.
struct HalolNasiyaRule {
    double downPaymentPercent = 0;
    qint64 termMonths = 12;
    double markupPercent = 0;

    bool operator==(const HalolNasiyaRule&) const = default;
};

// One branch's hours and delivery area as they are written ("branchName" is never sent).
struct MarketBranchHours {
    QString branchId;
    QString marketOpenTime;
    QString marketCloseTime;
    bool marketOpen24Hours = false;
    QString deliveryMultiPolygon;

    bool operator==(const MarketBranchHours&) const = default;
};

// The record written by an update, field by field; the service checks none of them.
struct WebSettingsValues {
    QString buttonColor;
    QString appbarColor;
    QString priceColor;
    QString theme;
    bool showPriceProduct = true;
    bool showGrossPrice = false;
    bool freeDelivery = true;
    bool paidDelivery = false;
    QString deliveryType;
    double deliveryPrice = 0;
    QString deliveryTimeType;
    qint64 deliveryTimeMinutes = 1440;
    double marketRadiusKm = 10;
    QString marketOpenTime;
    QString marketCloseTime;
    bool marketOpen24Hours = false;
    QList<MarketBranchHours> marketBranchHours;
    bool showClickPay = true;
    bool showOfflinePay = true;
    bool halolNasiyaEnabled = false;
    bool creditVerificationRequired = false;
    QList<HalolNasiyaRule> halolNasiyaRules;
    // Left out of the body when absent.
    std::optional<QString> clickService;
    std::optional<QString> clickMerchat;
    std::optional<QString> secretKey;
    bool subscription = true;
    bool productSale = true;
    bool bronQilish = false;
    bool offCount = true;
};

// A slide as saved: its place in the list is its position.
struct SliderEntry {
    QString imageId;
    QString productId;
    QString badge;
};

// An uploaded slider picture: its attachment id and download address.
struct UploadedPicture {
    QString id;
    QString url;
};

class WebSettingsService {
public:
    explicit WebSettingsService(ApiClient& client) : m_client(client) {}

    // The body builders, for tests of what is sent.
    static boost::json::object updateBody(const WebSettingsValues& values);

    // The record; none when the server has none yet (404). A refusal fails with the server's
    // message, else "Web sozlamalari yuklanmadi" and the status; a 200 without an object is the
    // server's fault. So a page never takes a failed read for an empty record and saves
    // defaults over the real one.
    QCoro::Task<std::optional<boost::json::object>> fetch(QString businessId);
    // The record as stored; another answer is the client's request error "Yaroqsiz javob"
    // with the answer attached. Neither body reaches the log (the secret key travels in it).
    QCoro::Task<boost::json::object> update(QString businessId, WebSettingsValues values);
    // The slides; none yet (404) is the empty list, another refusal fails with the server's
    // message, else "Sliderlarni yuklab bo‘lmadi" and the status; a 200 without a list is the
    // server's fault.
    QCoro::Task<QList<boost::json::object>> fetchSliders(QString businessId);
    QCoro::Task<QList<boost::json::object>> saveSliders(QString businessId, QList<SliderEntry> sliders);
    QCoro::Task<UploadedPicture> uploadSliderImage(QFileInfo file);
    // The first 500 entries of the shop's online catalogue that are products; any refusal
    // is the empty list.
    QCoro::Task<QList<boost::json::object>> fetchOnlineProducts(QString businessId);
    // The answer's "object" (empty when it has none); the callers read "marketLogoId".
    QCoro::Task<boost::json::object> uploadMarketLogo(QString businessId, QFileInfo file);
    QCoro::Task<boost::json::object> generateMarketLogo(QString businessId, QString prompt);
    QCoro::Task<void> deleteMarketLogo(QString businessId);

    // The REST base address + "attachment/download/" + id.
    QString downloadUrl(const QString& id) const;

private:
    ApiClient& m_client;
};

}  // namespace kavsar::online_market
