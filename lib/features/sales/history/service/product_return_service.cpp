#include "features/sales/history/service/product_return_service.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/repositories/failure_text.h"
#include "features/sales/receipts/trade_receipt.h"
#include "kit/style/number_reader.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

#include <cmath>

Q_LOGGING_CATEGORY(lcProductReturn, "kavsar.trade.product_return")

namespace kavsar::sales {

namespace json = boost::json;

namespace {

QString returnLineText(const json::object& line, std::string_view key) {
    const json::value* value = line.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value, key);
}

json::object returnRefused(const QString& message) {
    return json::object{{"success", false}, {"message", toolkit::json::toJsonString(message)}};
}

// The "message" of an error answer's body, when it has one.
std::optional<QString> failureMessage(const HttpFailure& failure) {
    if (!failure.response())
        return std::nullopt;
    const json::object* body = failure.response()->data.if_object();
    const json::value* message = body ? body->if_contains("message") : nullptr;
    if (!message || !message->is_string())
        return std::nullopt;
    return toolkit::json::toQString(message->get_string());
}

}  // namespace

QCoro::Task<SoldProductsPage> ProductReturnService::getSoldProducts(std::optional<QString> branchId, int page, int size,
                                                                   std::optional<QString> search) {
    ApiClient& client = m_client;
    try {
        auto reading = client.userStorage().fetchBusinessID();
        const QString businessId = co_await std::move(reading);
        QueryItems query{{QStringLiteral("businessId"), businessId},
                         {QStringLiteral("page"), QString::number(page)},
                         {QStringLiteral("size"), QString::number(size)}};
        if (branchId)
            query.append({QStringLiteral("branchId"), *branchId});
        if (search && !search->isEmpty())
            query.append({QStringLiteral("search"), *search});
        QStringList params;
        for (const auto& [key, value] : query)
            params << key + u'=' + value;
        qCInfo(lcProductReturn).noquote() << QStringLiteral("🚀 [GET SOLD PRODUCTS] URL: /product-return/sold-list, PARAMS: {") +
                                                 params.join(QStringLiteral(", ")) + u'}';
        auto sending = client.http().send(apiRequest("GET", QStringLiteral("product-return/sold-list"), query));
        const HttpResponse response = co_await std::move(sending);
        qCInfo(lcProductReturn).noquote() << QStringLiteral("📥 [GET SOLD PRODUCTS] RESPONSE: ") +
                                                 QString::fromUtf8(response.raw.left(2000));
        const json::object* body = response.data.if_object();
        if (!body || !successIsTrueIn(*body))
            co_return SoldProductsPage{};
        const json::value* object = body->if_contains("object");
        if (!object || object->is_null())
            co_return SoldProductsPage{};
        const toolkit::json::Reader reader(*object, "object");
        SoldProductsPage result;
        if (const json::value* list = object->as_object().if_contains("list"); list && !list->is_null()) {
            for (const json::value& entry : list->as_array()) {
                if (!entry.is_object())
                    throw toolkit::json::JsonTypeError("list", "object", toolkit::json::kindName(entry));
                result.list.append(entry.get_object());
            }
        }
        result.totalElements = reader.integer("totalElements", 0);
        co_return result;
    } catch (const std::exception& error) {
        qCWarning(lcProductReturn).noquote() << QStringLiteral("❌ [GET SOLD PRODUCTS] ERROR: ") +
                                                    QString::fromUtf8(error.what());
        co_return SoldProductsPage{};
    }
}

QCoro::Task<json::object> ProductReturnService::returnProduct(QString tradeProductId, QString branchId, double quantity,
                                                             bool isReturnMoneyToCashbox, QString reason,
                                                             std::optional<QString> returnBatchId) {
    ApiClient& client = m_client;
    try {
        if (!std::isfinite(quantity))
            throw std::invalid_argument("quantity is not a number");
        json::object body{{"tradeProductId", toolkit::json::toJsonString(tradeProductId)},
                          {"branchId", toolkit::json::toJsonString(branchId)},
                          {"quantity", quantity},
                          {"isReturnMoneyToCashbox", isReturnMoneyToCashbox},
                          {"reason", toolkit::json::toJsonString(reason)}};
        if (returnBatchId && !returnBatchId->trimmed().isEmpty())
            body["returnBatchId"] = toolkit::json::toJsonString(*returnBatchId);
        auto sending =
            client.http().send(apiRequest("POST", QStringLiteral("product-return/return"), {}, json::value(std::move(body))));
        const HttpResponse response = co_await std::move(sending);
        if (!response.data.is_object())
            throw std::runtime_error("answer is not an object");
        co_return response.data.get_object();
    } catch (const HttpFailure& failure) {
        qCWarning(lcProductReturn).noquote() << QStringLiteral("❌ [RETURN PRODUCT] ERROR: ") + QString::fromUtf8(failure.what());
        co_return returnRefused(
            failureMessage(failure).value_or(failureText(QStringLiteral("Xatolik"), std::current_exception())));
    } catch (const std::exception& error) {
        qCWarning(lcProductReturn).noquote() << QStringLiteral("❌ [RETURN PRODUCT] ERROR: ") + QString::fromUtf8(error.what());
        co_return returnRefused(failureText(QStringLiteral("Xatolik"), std::current_exception()));
    }
}

double returnQuantityOf(const QString& text) {
    QString normalised = text;
    normalised.replace(u',', u'.');
    return parseNumber(normalised).value_or(0);
}

double soldLineNumber(const json::object& line, std::string_view key) {
    const json::value* value = line.if_contains(key);
    if (!value)
        return 0;
    if (value->is_number()) {
        const double number = value->to_number<double>();
        return std::isfinite(number) ? number : 0;
    }
    if (value->is_string())
        return parseNumber(toolkit::json::toQString(value->get_string())).value_or(0);
    return 0;
}

QString soldQuantityText(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(std::isfinite(value) ? value : 0));
}

QCoro::Task<ReturnOutcome> returnSoldLine(ProductReturnService& service, ReceiptServices receipts, json::object line,
                                          QString quantityText, bool toCashbox, bool printReturnReceipt, QString reason,
                                          QDateTime now) {
    const double sold = soldLineNumber(line, "soldQuantity");
    const double quantity = returnQuantityOf(quantityText);
    if (quantity <= 0 || quantity > sold)
        co_return ReturnOutcome{false, true, QStringLiteral("Miqdorni to'g'ri kiriting (0 - ") + soldQuantityText(sold) + u')'};

    const QString branchId = returnLineText(line, "branchId");
    auto returning =
        service.returnProduct(returnLineText(line, "tradeProductId"), branchId, quantity, toCashbox, reason, std::nullopt);
    const json::object answer = co_await std::move(returning);
    const json::value* messageValue = answer.if_contains("message");
    const std::optional<QString> message =
        messageValue && messageValue->is_string() ? std::optional(toolkit::json::toQString(messageValue->get_string()))
                                                  : std::nullopt;
    if (!successIsTrueIn(answer))
        co_return ReturnOutcome{false, true, message.value_or(QStringLiteral("Xatolik"))};
    if (!message || !message->toLower().contains(QStringLiteral("muvaffaqiyatli qaytarildi")))
        co_return ReturnOutcome{true, false, message.value_or(QStringLiteral("Qaytarish tasdiqlashga yuborildi"))};

    const QString tradeId = returnLineText(line, "tradeId");
    try {
        if (!branchId.isEmpty() && printReturnReceipt) {
            const double unitPrice = soldLineNumber(line, "unitPrice");
            const double total = std::round(unitPrice * quantity * 100.0) / 100.0;
            QVariantMap item{{QStringLiteral("productName"), returnLineText(line, "productName")},
                             {QStringLiteral("quantity"), quantity},
                             {QStringLiteral("unitPrice"), unitPrice},
                             {QStringLiteral("totalSum"), total},
                             {QStringLiteral("invoice"), returnLineText(line, "invoice")},
                             {QStringLiteral("reason"), reason}};
            auto printing = generateReturnedProductsBatchReceipt(receipts, branchId, returnLineText(line, "branchName"),
                                                                 now.toString(Qt::ISODateWithMs), {item}, QString(), total);
            co_await std::move(printing);
        } else if (!tradeId.isEmpty() && !branchId.isEmpty()) {
            TradeUploadModel sale;
            sale.branchId = branchId;
            auto printing = generateTradeReceiptById(tradeId, receipts, sale);
            co_await std::move(printing);
        } else {
            co_return ReturnOutcome{true, false, *message};
        }
    } catch (const std::exception& error) {
        qCWarning(lcProductReturn).noquote() << QStringLiteral("Qaytarish cheki chiqmadi: ") + QString::fromUtf8(error.what());
        co_return ReturnOutcome{true, true, QStringLiteral("Mahsulot qaytarildi, lekin chek chiqarilmadi")};
    }
    co_return ReturnOutcome{true, false, QStringLiteral("Muvaffaqiyatli qaytarildi va chek chiqarildi")};
}

}  // namespace kavsar::sales
