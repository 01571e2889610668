#include "features/transfers/transfer_document.h"

#include "features/stock/stock_requests.h"
#include "features/transfers/transfer_rules.h"
#include "shell/cash_desk/service/typed_amount.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"
#include "toolkit/numbers/money.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kavsar::transfers {

namespace {

std::optional<QString> documentText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return stock::shownValue(value);
}

boost::json::value optionalText(const std::optional<QString>& text) {
    return text ? boost::json::value(toolkit::json::toJsonString(*text)) : boost::json::value(nullptr);
}

std::optional<QString> firstOtherBranch(const QList<TransferBranch>& branches, const std::optional<QString>& than) {
    for (const TransferBranch& branch : branches) {
        if (!than || branch.id != *than)
            return branch.id;
    }
    return std::nullopt;
}

double typedQuantity(const NumFormatConfig& format, const QString& text) {
    return kavsar::readTypedNumber(format, text).value_or(0.0);
}

}  // namespace

const QList<PriceTypeChoice>& transferPriceTypes() {
    static const QList<PriceTypeChoice> types{
        {kPriceBuy, QStringLiteral("Olish narxida")},
        {kPriceSale, QStringLiteral("Sotish narxida")},
        {kPriceWholesale, QStringLiteral("Ulgurji (Optom)")},
        {kPriceCustom, QStringLiteral("Ixtiyoriy (Qo'lda kiritish)")},
    };
    return types;
}

std::optional<QString> productSelectionKey(const boost::json::object& product) {
    for (const std::string_view key : {"productTypePriceId", "productId", "id", "barcode", "name"}) {
        if (std::optional<QString> text = documentText(product, key))
            return text;
    }
    return std::nullopt;
}

boost::json::object lineRecord(const TransferLine& line) {
    boost::json::object record;
    if (line.productTypePriceId)
        record["productTypePriceId"] = toolkit::json::toJsonString(*line.productTypePriceId);
    if (line.productId)
        record["productId"] = toolkit::json::toJsonString(*line.productId);
    else if (line.productExchangeId)
        record["id"] = toolkit::json::toJsonString(*line.productExchangeId);
    if (!line.barcode.isEmpty())
        record["barcode"] = toolkit::json::toJsonString(line.barcode);
    record["name"] = toolkit::json::toJsonString(line.name);
    record["measurementName"] = toolkit::json::toJsonString(line.measurementName);
    record["amount"] = line.amount;
    record["buyPrice"] = line.buyPrice;
    record["salePrice"] = line.salePrice;
    record["grossPrice"] = line.grossPrice;
    return record;
}

double priceOfType(const QString& priceType, double buy, double sale, double gross) {
    if (priceType == kPriceSale)
        return sale;
    if (priceType == kPriceWholesale)
        return gross > 0 ? gross : buy;
    return buy;
}

TransferLine TransferLine::fromSearchEntry(const boost::json::object& entry, const QString& quantity) {
    TransferLine line;
    line.productId = documentText(entry, "productId");
    if (!line.productId)
        line.productId = documentText(entry, "id");
    line.productTypePriceId = documentText(entry, "productTypePriceId");
    line.name = documentText(entry, "name").value_or(QString());
    line.measurementName = documentText(entry, "measurementName").value_or(QString());
    line.amount = transferDecimal(entry.if_contains("amount"));
    line.barcode = documentText(entry, "barcode").value_or(QString());
    line.buyPrice = transferDecimal(entry.if_contains("buyPrice"));
    line.salePrice = transferDecimal(entry.if_contains("salePrice"));
    line.grossPrice = transferDecimal(entry.if_contains("grossPrice"));
    line.quantityText = quantity;
    return line;
}

TransferLine TransferLine::fromStoredLine(const boost::json::object& stored) {
    TransferLine line;
    const boost::json::value* product = stored.if_contains("product");
    const boost::json::value* variant = stored.if_contains("productTypePrice");
    const boost::json::object* source = nullptr;
    if (product && product->is_object()) {
        source = &product->as_object();
    } else if (variant && variant->is_object()) {
        const boost::json::value* variantProduct = variant->as_object().if_contains("product");
        if (variantProduct && variantProduct->is_object())
            source = &variantProduct->as_object();
        else
            line.name = documentText(variant->as_object(), "name").value_or(QString());
    } else {
        source = &stored;
    }
    if (source) {
        line.name = documentText(*source, "name").value_or(QString());
        line.productId = documentText(*source, "id");
        line.barcode = documentText(*source, "barcode").value_or(QString());
        const boost::json::value* unit = source->if_contains("measurement");
        if (unit && unit->is_object())
            line.measurementName = documentText(unit->as_object(), "name").value_or(QString());
    }
    if (line.name.isEmpty())
        line.name = documentText(stored, "productName").value_or(QStringLiteral("Noma'lum"));
    const boost::json::object& prices = product && product->is_object() ? product->as_object() : stored;
    line.buyPrice = transferDecimal(prices.if_contains("buyPrice"));
    line.salePrice = transferDecimal(prices.if_contains("salePrice"));
    line.grossPrice = transferDecimal(prices.if_contains("grossPrice"));
    const std::optional<double> distributed =
        toolkit::numbers::read(stock::shownValue(stored.if_contains("distributedPrice")));
    line.distributedPrice = distributed.value_or(transferDecimal(stored.if_contains("buyPrice")));
    line.productExchangeId = documentText(stored, "productExchangeId");
    if (!line.productExchangeId)
        line.productExchangeId = documentText(stored, "id");
    line.productTypePriceId = documentText(stored, "productTypePriceId");
    line.quantityText = stock::shownValue(stored.if_contains("exchangeProductQuantity"));
    return line;
}

TransferDocument TransferDocument::fromStoredTransfer(const boost::json::object& transfer) {
    TransferDocument document;
    document.mode = isRequestTransfer(transfer) ? ExchangeOperationMode::request : ExchangeOperationMode::transfer;
    document.editedId = documentText(transfer, "id").value_or(QString());
    document.senderId = transferBranchId(transfer.if_contains("shippedBranch"));
    document.receiverId = transferBranchId(transfer.if_contains("receivedBranch"));
    document.statusId = transferBranchId(transfer.if_contains("exchangeStatus"));
    document.description = documentText(transfer, "description").value_or(QString());
    document.priceType = documentText(transfer, "priceType").value_or(kPriceBuy);
    const boost::json::value* date = transfer.if_contains("exchangeDate");
    document.date = date && date->is_number()
                        ? QDateTime::fromMSecsSinceEpoch(date->to_number<qint64>()).toLocalTime().date()
                        : QDate::currentDate();
    for (const boost::json::object& line : transferLines(transfer))
        document.lines.append(TransferLine::fromStoredLine(line));
    return document;
}

void TransferDocument::chooseDefaults(const QList<TransferBranch>& userBranches,
                                      const QList<TransferBranch>& businessBranches,
                                      const std::optional<QString>& preferredSender,
                                      const std::optional<QString>& firstStatus) {
    const std::optional<QString> firstUser =
        userBranches.isEmpty() ? std::nullopt : std::optional<QString>(userBranches.first().id);
    if (mode == ExchangeOperationMode::request) {
        receiverId = firstUser;
        senderId = firstOtherBranch(businessBranches, receiverId);
    } else {
        senderId = firstUser;
        for (const TransferBranch& branch : userBranches) {
            if (preferredSender && branch.id == *preferredSender)
                senderId = branch.id;
        }
        receiverId = firstOtherBranch(businessBranches, senderId);
    }
    statusId = firstStatus;
}

void TransferDocument::chooseSender(const QString& id, const QList<TransferBranch>& businessBranches) {
    senderId = id;
    if (receiverId == senderId)
        receiverId = firstOtherBranch(businessBranches, senderId);
    lines.clear();
}

void TransferDocument::chooseReceiver(const QString& id, const QList<TransferBranch>& businessBranches) {
    receiverId = id;
    if (senderId != receiverId)
        return;
    senderId = firstOtherBranch(businessBranches, receiverId);
    lines.clear();
}

void TransferDocument::choosePriceType(const QString& type) {
    if (type.isEmpty())
        return;
    priceType = type;
    if (priceType == kPriceCustom)
        return;
    for (TransferLine& line : lines)
        line.distributedPrice = priceOfType(priceType, line.buyPrice, line.salePrice, line.grossPrice);
}

int TransferDocument::findLine(const boost::json::object& product) const {
    const std::optional<QString> variant = documentText(product, "productTypePriceId");
    if (variant && !variant->isEmpty()) {
        for (int at = 0; at < lines.size(); ++at) {
            if (lines[at].productTypePriceId == variant)
                return at;
        }
        return -1;
    }
    std::optional<QString> productId = documentText(product, "productId");
    if (!productId)
        productId = documentText(product, "id");
    if (!productId)
        return -1;
    for (int at = 0; at < lines.size(); ++at) {
        const TransferLine& line = lines[at];
        if (line.productTypePriceId && !line.productTypePriceId->isEmpty())
            continue;
        if ((line.productId ? line.productId : line.productExchangeId) == productId)
            return at;
    }
    return -1;
}

double TransferDocument::priceFor(const boost::json::object& product) const {
    if (const int at = findLine(product); at >= 0)
        return lines[at].distributedPrice;
    return priceOfType(priceType, transferDecimal(product.if_contains("buyPrice")),
                       transferDecimal(product.if_contains("salePrice")),
                       transferDecimal(product.if_contains("grossPrice")));
}

void TransferDocument::addProduct(const boost::json::object& entry, const NumFormatConfig& format) {
    if (const int at = findLine(entry); at >= 0) {
        const double next = typedQuantity(format, lines[at].quantityText) + 1;
        lines[at].quantityText = QString::fromStdString(toolkit::json::formatDecimal(next));
        return;
    }
    TransferLine line = TransferLine::fromSearchEntry(entry, QStringLiteral("1"));
    line.distributedPrice = priceOfType(priceType, line.buyPrice, line.salePrice, line.grossPrice);
    lines.append(line);
}

void TransferDocument::setTableQuantity(const boost::json::object& product, double quantity,
                                        std::optional<double> typedPrice) {
    const int at = findLine(product);
    if (!(quantity > 0)) {
        if (at >= 0)
            lines.removeAt(at);
        return;
    }
    const QString text = QString::fromStdString(toolkit::json::formatDecimal(quantity));
    if (at >= 0) {
        lines[at].quantityText = text;
        return;
    }
    TransferLine line = TransferLine::fromSearchEntry(product, text);
    line.distributedPrice = typedPrice.value_or(priceFor(product));
    lines.append(line);
}

double TransferDocument::selectedQuantity(const boost::json::object& product, const NumFormatConfig& format) const {
    const int at = findLine(product);
    return at >= 0 ? typedQuantity(format, lines[at].quantityText) : 0.0;
}

double TransferDocument::total(const NumFormatConfig& format) const {
    double sum = 0;
    for (const TransferLine& line : lines)
        sum += typedQuantity(format, line.quantityText) * line.distributedPrice;
    return toolkit::numbers::roundMoney(sum);
}

std::variant<boost::json::object, QString> TransferDocument::saveBody(const QString& businessId,
                                                                      const NumFormatConfig& format) const {
    if (!senderId || !receiverId || lines.isEmpty())
        return QStringLiteral("⚠️ Barcha maydonlarni to‘ldiring!");
    boost::json::array entries;
    for (const TransferLine& line : lines) {
        const std::optional<double> quantity = kavsar::readTypedNumber(format, line.quantityText);
        if (!quantity || *quantity <= 0)
            return QStringLiteral("⚠️ Miqdor 0 dan katta son bo‘lishi kerak: ") + line.name;
        boost::json::object entry;
        const bool variant = line.productTypePriceId && !line.productTypePriceId->isEmpty();
        entry["productExchangeId"] = variant ? boost::json::value(nullptr)
                                             : optionalText(line.productId ? line.productId : line.productExchangeId);
        entry["productTypePriceId"] = optionalText(line.productTypePriceId);
        entry["name"] = toolkit::json::toJsonString(line.name);
        entry["buyPrice"] = line.buyPrice;
        entry["distributedPrice"] = toolkit::numbers::roundMoney(line.distributedPrice);
        entry["exchangeProductQuantity"] = *quantity;
        entries.push_back(std::move(entry));
    }
    boost::json::object body;
    body["shippedBranchId"] = toolkit::json::toJsonString(*senderId);
    body["receivedBranchId"] = toolkit::json::toJsonString(*receiverId);
    body["exchangeStatusId"] = optionalText(statusId);
    body["exchangeDate"] = toolkit::json::toJsonString(date.toString(QStringLiteral("yyyy-MM-dd")));
    body["description"] =
        toolkit::json::toJsonString(description.isEmpty() ? QStringLiteral("Izoh yo'q") : description);
    body["businessId"] = toolkit::json::toJsonString(businessId);
    body["priceType"] = toolkit::json::toJsonString(priceType);
    body["operationType"] = mode == ExchangeOperationMode::request ? "REQUEST" : "TRANSFER";
    body["exchangeProductDTOS"] = std::move(entries);
    return body;
}

namespace {

bool offered(const QList<TransferBranch>& branches, const std::optional<QString>& id) {
    return id && std::any_of(branches.cbegin(), branches.cend(),
                             [&id](const TransferBranch& branch) { return branch.id == *id; });
}

}  // namespace

boost::json::object TransferDocument::draftJson() const {
    boost::json::array kept;
    for (const TransferLine& line : lines) {
        kept.push_back(boost::json::object{{"productId", optionalText(line.productId)},
                                           {"productTypePriceId", optionalText(line.productTypePriceId)},
                                           {"name", toolkit::json::toJsonString(line.name)},
                                           {"measurementName", toolkit::json::toJsonString(line.measurementName)},
                                           {"amount", line.amount},
                                           {"barcode", toolkit::json::toJsonString(line.barcode)},
                                           {"buyPrice", line.buyPrice},
                                           {"salePrice", line.salePrice},
                                           {"grossPrice", line.grossPrice},
                                           {"distributedPrice", line.distributedPrice},
                                           {"quantityText", toolkit::json::toJsonString(line.quantityText)}});
    }
    return {{"request", mode == ExchangeOperationMode::request},
            {"senderId", optionalText(senderId)},
            {"receiverId", optionalText(receiverId)},
            {"statusId", optionalText(statusId)},
            {"date", toolkit::json::toJsonString(date.toString(Qt::ISODate))},
            {"description", toolkit::json::toJsonString(description)},
            {"priceType", toolkit::json::toJsonString(priceType)},
            {"lines", std::move(kept)}};
}

TransferDocument TransferDocument::fromDraft(const boost::json::value& json) {
    const toolkit::json::Reader reader(json, "transfer draft");
    TransferDocument document;
    document.mode = reader.boolean("request") ? ExchangeOperationMode::request : ExchangeOperationMode::transfer;
    document.senderId = reader.optional<QString>("senderId");
    document.receiverId = reader.optional<QString>("receiverId");
    document.statusId = reader.optional<QString>("statusId");
    document.date = QDate::fromString(reader.text("date"), Qt::ISODate);
    document.description = reader.text("description");
    document.priceType = reader.text("priceType", kPriceBuy);
    const boost::json::value* lines = reader.find("lines");
    if (!lines || !lines->is_array())
        return document;
    for (const boost::json::value& entry : lines->get_array()) {
        const toolkit::json::Reader line(entry, "transfer draft line");
        TransferLine kept;
        kept.productId = line.optional<QString>("productId");
        kept.productTypePriceId = line.optional<QString>("productTypePriceId");
        kept.name = line.text("name");
        kept.measurementName = line.text("measurementName");
        kept.amount = line.decimal("amount");
        kept.barcode = line.text("barcode");
        kept.buyPrice = line.decimal("buyPrice");
        kept.salePrice = line.decimal("salePrice");
        kept.grossPrice = line.decimal("grossPrice");
        kept.distributedPrice = line.decimal("distributedPrice");
        kept.quantityText = line.text("quantityText");
        document.lines.append(std::move(kept));
    }
    return document;
}

void TransferDocument::keepChoices(const TransferDocument& typed, const QList<TransferBranch>& userBranches,
                                   const QList<TransferBranch>& businessBranches, const QStringList& statusIds) {
    const bool request = mode == ExchangeOperationMode::request;
    std::optional<QString>& own = request ? receiverId : senderId;
    std::optional<QString>& other = request ? senderId : receiverId;
    const std::optional<QString>& typedOwn = request ? typed.receiverId : typed.senderId;
    const std::optional<QString>& typedOther = request ? typed.senderId : typed.receiverId;
    if (offered(userBranches, typedOwn))
        own = typedOwn;
    if (offered(businessBranches, typedOther) && typedOther != own)
        other = typedOther;
    else if (other == own)
        other = firstOtherBranch(businessBranches, own);
    if (typed.statusId && statusIds.contains(*typed.statusId))
        statusId = typed.statusId;
    if (senderId != typed.senderId)
        lines.clear();
}

}  // namespace kavsar::transfers
