#include "features/market_care/verifications/market_customer_verification_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "features/market_care/reviews/care_values.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::market_care {

MarketCustomerVerificationItem MarketCustomerVerificationItem::fromJson(const boost::json::object& object) {
    MarketCustomerVerificationItem item;
    item.id = careText(object, "id");
    item.status = careText(object, "status", QStringLiteral("PENDING"));
    item.customerName = careText(object, "customerName", QStringLiteral("Mijoz"));
    item.primaryPhone = careText(object, "primaryPhone");
    item.secondaryPhone = careText(object, "secondaryPhone");
    item.username = careOptionalText(object, "username");
    item.cardNumber = careOptionalText(object, "cardNumber");
    item.passportFrontAttachmentId = careOptionalText(object, "passportFrontAttachmentId");
    item.passportBackAttachmentId = careOptionalText(object, "passportBackAttachmentId");
    item.cardAttachmentId = careOptionalText(object, "cardAttachmentId");
    item.rejectionReason = careOptionalText(object, "rejectionReason");
    item.submittedAt = careDateTime(object, "submittedAt");
    return item;
}

MarketCustomerVerificationPageData MarketCustomerVerificationPageData::fromJson(const boost::json::object& object) {
    MarketCustomerVerificationPageData data;
    data.items = careRecords<MarketCustomerVerificationItem>(object, "items");
    data.page = careInteger(object, "page");
    data.totalPages = careInteger(object, "totalPages");
    return data;
}

void MarketCustomerVerificationService::_ensureSuccess(int status, const boost::json::value& body) {
    const boost::json::object* object = body.if_object();
    if (status > 0 && status < 300 && object) {
        const boost::json::value* success = successIn(object);
        if (success && success->is_bool() && !success->get_bool())
            throw PlainException(careOptionalText(*object, "message").value_or(QStringLiteral("Amal bajarilmadi")));
        return;
    }
    std::optional<QString> message = object ? careOptionalText(*object, "message") : std::nullopt;
    throw PlainException(message.value_or(QStringLiteral("Tasdiqlash ma’lumotlarini olishda xatolik")));
}

QCoro::Task<MarketCustomerVerificationPageData> MarketCustomerVerificationService::fetch(QString businessId, int page,
                                                                                         QString search,
                                                                                         QString status) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (status != u"ALL")
        query.append({QStringLiteral("status"), status});
    if (const QString trimmed = search.trimmed(); !trimmed.isEmpty())
        query.append({QStringLiteral("query"), trimmed});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("size"), QString::number(kPageSize)});
    auto sending = m_client.http().get(QStringLiteral("market/credit-verifications/admin"), query);
    const HttpResponse response = co_await sending;
    _ensureSuccess(response.status, response.data);
    co_return MarketCustomerVerificationPageData::fromJson(response.data.get_object());
}

boost::json::object MarketCustomerVerificationService::reviewBody(const QString& businessId, const QString& decision,
                                                                  const std::optional<QString>& reason) {
    boost::json::object body;
    body["businessId"] = toolkit::json::toJsonString(businessId);
    body["status"] = toolkit::json::toJsonString(decision);
    if (reason && !reason->trimmed().isEmpty())
        body["rejectionReason"] = toolkit::json::toJsonString(reason->trimmed());
    return body;
}

QCoro::Task<MarketCustomerVerificationItem> MarketCustomerVerificationService::review(QString businessId, QString id,
                                                                                      QString decision,
                                                                                      std::optional<QString> reason) {
    auto sending = m_client.http().post(
        QStringLiteral("market/credit-verifications/") + pathSegment(id) + QStringLiteral("/review"),
        boost::json::value(reviewBody(businessId, decision, reason)));
    const HttpResponse response = co_await sending;
    _ensureSuccess(response.status, response.data);
    co_return MarketCustomerVerificationItem::fromJson(response.data.get_object());
}

}  // namespace kavsar::market_care
