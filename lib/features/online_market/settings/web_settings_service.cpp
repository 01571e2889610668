#include "features/online_market/settings/web_settings_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/online_market/widgets/market_common.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::online_market {

namespace {

using toolkit::json::toJsonString;

QString settingsPath(const QString& businessId, const QString& tail = {}) {
    return QStringLiteral("web-settings/") + pathSegment(businessId) + tail;
}

ServerRequest jsonRequest(QByteArray method, QString path, boost::json::value body, Accepts accepts) {
    ServerRequest request =
        ServerRequest::of(std::move(method), std::move(path), {}, std::move(body), std::move(accepts));
    request.headers = {{"Content-Type", "application/json"}};
    return request;
}

boost::json::array objectEntries(const boost::json::value& list) {
    boost::json::array entries;
    if (const boost::json::array* array = list.if_array()) {
        for (const boost::json::value& entry : *array) {
            if (entry.is_object())
                entries.push_back(entry);
        }
    }
    return entries;
}

QList<boost::json::object> objectList(const boost::json::value& list) {
    QList<boost::json::object> entries;
    for (const boost::json::value& entry : objectEntries(list))
        entries.append(entry.get_object());
    return entries;
}

// A read of what the business stored: 200 carries it and 404 says nothing is stored yet. Another
// answer below 500 is a refusal (the server's message, else `phrase` and the status); a proxy's
// page or a body of another kind is the server's fault, told without the 200 it came with.
Accepts storedReadAccepts() {
    Accepts accepts = Accepts::json({200});
    accepts.nothingStatuses = {404};
    accepts.otherAnswersRefuse = true;
    return accepts;
}

// A logo operation is done on a 200 whose "success" is true; else its refusal is a plain error
// in the server's words, else `fallback`.
ServerRequest logoRequest(ServerRequest request, const QString& fallback) {
    request.accepts = Accepts::successTrue({200});
    request.refused = refusedAsPlain(fallback);
    return request;
}

QCoro::Task<boost::json::object> logoObject(ApiClient& client, ServerRequest request, QString fallback) {
    QCoro::Task<ServerAnswer> sending = sendRequest(client, logoRequest(std::move(request), fallback));
    const ServerAnswer answer = co_await sending;
    const boost::json::object* object = answer.object().if_object();
    co_return object ? *object : boost::json::object();
}

MultipartForm fileForm(const QFileInfo& file, const QString& failure) {
    std::optional<MultipartField> field = filePart(file);
    if (!field)
        throw PlainException(failure);
    return MultipartForm{*field};
}

}  // namespace

boost::json::object WebSettingsService::updateBody(const WebSettingsValues& values) {
    boost::json::object colors;
    colors["buttonColor"] = toJsonString(values.buttonColor);
    colors["appbarColor"] = toJsonString(values.appbarColor);
    colors["priceColor"] = toJsonString(values.priceColor);
    boost::json::array branchHours;
    for (const MarketBranchHours& hours : values.marketBranchHours) {
        branchHours.push_back(boost::json::object{
            {"branchId", toJsonString(hours.branchId)},
            {"marketOpenTime", toJsonString(hours.marketOpenTime)},
            {"marketCloseTime", toJsonString(hours.marketCloseTime)},
            {"marketOpen24Hours", hours.marketOpen24Hours},
            {"deliveryMultiPolygon", toJsonString(hours.deliveryMultiPolygon)},
        });
    }
    boost::json::array rules;
    for (const HalolNasiyaRule& rule : values.halolNasiyaRules) {
        rules.push_back(boost::json::object{
            {"downPaymentPercent", rule.downPaymentPercent},
            {"termMonths", rule.termMonths},
            {"markupPercent", rule.markupPercent},
        });
    }
    boost::json::object body;
    body["buttonColors"] = std::move(colors);
    body["theme"] = toJsonString(values.theme);
    body["showPriceProduct"] = values.showPriceProduct;
    body["showGrossPrice"] = values.showGrossPrice;
    body["freeDelivery"] = values.freeDelivery;
    body["paidDelivery"] = values.paidDelivery;
    body["deliveryType"] = toJsonString(values.deliveryType);
    body["deliveryPrice"] = values.deliveryPrice;
    body["deliveryTimeType"] = toJsonString(values.deliveryTimeType);
    body["deliveryTimeMinutes"] = values.deliveryTimeMinutes;
    body["marketRadiusKm"] = values.marketRadiusKm;
    body["marketOpenTime"] = toJsonString(values.marketOpenTime);
    body["marketCloseTime"] = toJsonString(values.marketCloseTime);
    body["marketOpen24Hours"] = values.marketOpen24Hours;
    body["marketBranchHours"] = std::move(branchHours);
    body["showClickPay"] = values.showClickPay;
    body["showOfflinePay"] = values.showOfflinePay;
    body["halolNasiyaEnabled"] = values.halolNasiyaEnabled;
    body["creditVerificationRequired"] = values.creditVerificationRequired;
    body["halolNasiyaRules"] = std::move(rules);
    if (values.clickService)
        body["clickService"] = toJsonString(*values.clickService);
    if (values.clickMerchat)
        body["clickMerchat"] = toJsonString(*values.clickMerchat);
    if (values.secretKey)
        body["secretKey"] = toJsonString(*values.secretKey);
    body["subscription"] = values.subscription;
    body["productSale"] = values.productSale;
    body["bronQilish"] = values.bronQilish;
    body["offCount"] = values.offCount;
    return body;
}

QCoro::Task<std::optional<boost::json::object>> WebSettingsService::fetch(QString businessId) {
    ServerRequest request = ServerRequest::get(settingsPath(businessId), {}, storedReadAccepts());
    request.hideBodies = true;
    request.refused = refusedAsPlain(QStringLiteral("Web sozlamalari yuklanmadi: "), true);
    QCoro::Task<ServerAnswer> calling = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await calling;
    if (answer.nothingStored())
        co_return std::nullopt;
    co_return answer.read([&answer] {
        if (!answer.body().is_object())
            throw toolkit::json::JsonTypeError("web-settings", "object", toolkit::json::kindName(answer.body()));
        return std::optional<boost::json::object>(answer.body().get_object());
    });
}

QCoro::Task<boost::json::object> WebSettingsService::update(QString businessId, WebSettingsValues values) {
    ServerRequest request = jsonRequest("PUT", settingsPath(businessId), updateBody(values), Accepts::json({200}));
    request.hideBodies = true;
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        if (!answer.body().is_object())
            throw toolkit::json::JsonTypeError("web-settings", "object", toolkit::json::kindName(answer.body()));
        return answer.body().get_object();
    });
}

QCoro::Task<QList<boost::json::object>> WebSettingsService::fetchSliders(QString businessId) {
    ServerRequest request =
        ServerRequest::get(QStringLiteral("web-sliders/") + pathSegment(businessId), {}, storedReadAccepts());
    request.refused = refusedAsPlain(QStringLiteral("Sliderlarni yuklab bo‘lmadi: "), true);
    QCoro::Task<ServerAnswer> calling = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await calling;
    if (answer.nothingStored())
        co_return QList<boost::json::object>();
    co_return answer.read([&answer] {
        if (!answer.body().is_array())
            throw toolkit::json::JsonTypeError("web-sliders", "array", toolkit::json::kindName(answer.body()));
        return objectList(answer.body());
    });
}

QCoro::Task<QList<boost::json::object>> WebSettingsService::saveSliders(QString businessId,
                                                                        QList<SliderEntry> sliders) {
    boost::json::array list;
    for (qsizetype position = 0; position < sliders.size(); ++position) {
        const SliderEntry& slide = sliders[position];
        list.push_back(boost::json::object{
            {"imageId", toJsonString(slide.imageId)},
            {"productId", toJsonString(slide.productId)},
            {"badge", toJsonString(slide.badge)},
            {"position", static_cast<qint64>(position)},
        });
    }
    const QString failure = QStringLiteral("Sliderlarni saqlashda yaroqsiz javob keldi");
    ServerRequest request = jsonRequest("PUT", QStringLiteral("web-sliders/") + pathSegment(businessId),
                                        boost::json::value(std::move(list)), Accepts::json({200}));
    request.refused = [failure](const ServerRefusal&) { throw PlainException(failure); };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_array())
        throw PlainException(failure);
    co_return objectList(answer.body());
}

QCoro::Task<UploadedPicture> WebSettingsService::uploadSliderImage(QFileInfo file) {
    const QString failure = QStringLiteral("Rasmni yuklab bo‘lmadi");
    ServerRequest request =
        ServerRequest::post(QStringLiteral("attachment/upload"), fileForm(file, failure), Accepts::envelope());
    request.refused = [failure](const ServerRefusal&) { throw PlainException(failure); };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    const boost::json::object* object = answer.object().if_object();
    const boost::json::value* id = object ? object->if_contains("id") : nullptr;
    const QString text = id && !id->is_null() ? toolkit::json::anyAsText(*id, "id") : QString();
    if (text.isEmpty())
        throw PlainException(failure);
    co_return UploadedPicture{text, downloadUrl(text)};
}

QCoro::Task<QList<boost::json::object>> WebSettingsService::fetchOnlineProducts(QString businessId) {
    // Any answer but a 200 offers nothing; a failed server still fails.
    QCoro::Task<std::optional<ServerAnswer>> sending =
        sendForAnswer(m_client, ServerRequest::get(QStringLiteral("public/order-products-by-business"),
                                                   {{QStringLiteral("businessId"), businessId},
                                                    {QStringLiteral("page"), QStringLiteral("0")},
                                                    {QStringLiteral("size"), QStringLiteral("500")}},
                                                   Accepts::json({200})));
    const std::optional<ServerAnswer> answer = co_await sending;
    QList<boost::json::object> products;
    const boost::json::object* body = answer ? answer->body().if_object() : nullptr;
    const boost::json::value* list = body ? body->if_contains("products") : nullptr;
    if (!list)
        co_return products;
    for (const boost::json::object& entry : objectList(*list)) {
        const boost::json::value* type = entry.if_contains("type");
        if (type && type->is_string() && type->get_string() == "PRODUCT")
            products.append(entry);
    }
    co_return products;
}

QCoro::Task<boost::json::object> WebSettingsService::uploadMarketLogo(QString businessId, QFileInfo file) {
    const QString failure = QStringLiteral("Logo yuklanmadi");
    QCoro::Task<boost::json::object> sending = logoObject(
        m_client,
        ServerRequest::post(settingsPath(businessId, QStringLiteral("/market-logo")), fileForm(file, failure)),
        failure);
    co_return co_await sending;
}

QCoro::Task<boost::json::object> WebSettingsService::generateMarketLogo(QString businessId, QString prompt) {
    QCoro::Task<boost::json::object> sending =
        logoObject(m_client,
                   jsonRequest("POST", settingsPath(businessId, QStringLiteral("/market-logo/ai")),
                               boost::json::object{{"prompt", toJsonString(prompt)}}, {}),
                   QStringLiteral("AI logo yaratilmadi"));
    co_return co_await sending;
}

QCoro::Task<void> WebSettingsService::deleteMarketLogo(QString businessId) {
    QCoro::Task<boost::json::object> sending =
        logoObject(m_client, ServerRequest::remove(settingsPath(businessId, QStringLiteral("/market-logo"))),
                   QStringLiteral("Logo o‘chirilmadi"));
    co_await sending;
}

QString WebSettingsService::downloadUrl(const QString& id) const {
    return m_client.getImageUrl(id);
}

}  // namespace kavsar::online_market
