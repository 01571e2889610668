#include "features/returns/returned_product_history.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "features/stock/stock_requests.h"
#include "kit/style/shown_units.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::returns {

namespace {

Q_LOGGING_CATEGORY(lcReturnedHistory, "kavsar.products.returned_history")

using toolkit::json::JsonTypeError;
using toolkit::json::kindName;

const boost::json::object& asObject(const boost::json::value& json) {
    if (!json.is_object())
        throw JsonTypeError("", "object", kindName(json));
    return json.as_object();
}

using toolkit::json::presentValue;

// A text taken from any value's text form.
QString anyText(const boost::json::object& object, std::string_view key) {
    return stock::shownValue(presentValue(object, key));
}

std::optional<QString> optionalText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    return value ? std::optional(stock::shownValue(value)) : std::nullopt;
}

const boost::json::array* listAt(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return nullptr;
    if (!value->is_array())
        throw JsonTypeError(std::string(key), "array", kindName(*value));
    return &value->as_array();
}

template <typename T>
QList<T> strictItems(const boost::json::object& object, std::string_view key) {
    QList<T> items;
    if (const boost::json::array* list = listAt(object, key)) {
        for (const boost::json::value& element : *list)
            items.append(T::fromJson(element));
    }
    return items;
}

template <typename T>
QList<T> objectItems(const boost::json::object& object, std::string_view key) {
    QList<T> items;
    if (const boost::json::array* list = listAt(object, key)) {
        for (const boost::json::value& element : *list) {
            if (element.is_object())
                items.append(T::fromJson(element));
        }
    }
    return items;
}

}  // namespace

ReturnedProductItem ReturnedProductItem::fromJson(const boost::json::value& json) {
    const boost::json::object& object = asObject(json);
    const toolkit::json::Reader reader(object);
    ReturnedProductItem item;
    item.id = anyText(object, "id");
    item.productName = anyText(object, "productName");
    item.barcode = anyText(object, "barcode");
    item.quantity = reader.decimal("quantity");
    item.unitPrice = reader.decimal("unitPrice");
    item.totalSum = reader.decimal("totalSum");
    item.reason = optionalText(object, "reason");
    item.invoice = optionalText(object, "invoice");
    return item;
}

ReturnedProductUser ReturnedProductUser::fromJson(const boost::json::value& json) {
    const boost::json::object& object = asObject(json);
    const toolkit::json::Reader reader(object);
    ReturnedProductUser user;
    user.firstName = reader.text("firstName");
    user.lastName = reader.text("lastName");
    user.userTotalSum = reader.decimal("userTotalSum");
    user.items = strictItems<ReturnedProductItem>(object, "items");
    return user;
}

ReturnedProductBatch ReturnedProductBatch::fromJson(const boost::json::value& json) {
    const boost::json::object& object = asObject(json);
    ReturnedProductBatch batch;
    batch.batchId = optionalText(object, "batchId");
    if (const boost::json::value* type = presentValue(object, "type"))
        batch.type = stock::shownValue(type);
    batch.branchId = anyText(object, "branchId");
    batch.branchName = anyText(object, "branchName");
    batch.firstName = anyText(object, "firstName");
    batch.lastName = anyText(object, "lastName");
    // The batch total may come as a number or as text holding one.
    if (const boost::json::value* total = presentValue(object, "totalSum")) {
        if (total->is_number())
            batch.totalSum = total->to_number<double>();
        else if (total->is_string())
            batch.totalSum = toolkit::json::numberFromText(std::string_view(total->as_string()));
    }
    batch.createdAt = anyText(object, "createdAt");
    batch.items = objectItems<ReturnedProductItem>(object, "items");
    return batch;
}

bool ReturnedProductBatch::isBulk() const {
    return type.toUpper() == u"BULK" || batchId.has_value() || items.size() > 1;
}

ReturnedProductDay ReturnedProductDay::fromJson(const boost::json::value& json) {
    const boost::json::object& object = asObject(json);
    const toolkit::json::Reader reader(object);
    ReturnedProductDay day;
    day.date = reader.text("date");
    day.dailyTotalSum = reader.decimal("dailyTotalSum");
    day.users = strictItems<ReturnedProductUser>(object, "users");
    day.groups = objectItems<ReturnedProductBatch>(object, "groups");
    return day;
}

QCoro::Task<std::optional<ReturnedHistoryPage>> ReturnedProductService::fetchReturnedProductsHistory(int page,
                                                                                                     QString search) {
    ApiClient& client = m_client;
    try {
        QCoro::Task<QList<BranchModel>> readingBranches = client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await readingBranches;
        QueryItems query{{QStringLiteral("businessId"), kBusinessIdSlot}};
        if (!branches.isEmpty())
            query.append({QStringLiteral("branchId"), branches.first().id});
        query.append({QStringLiteral("page"), QString::number(page)});
        query.append({QStringLiteral("size"), QStringLiteral("10")});
        if (const QString trimmed = search.trimmed(); !trimmed.isEmpty())
            query.append({QStringLiteral("search"), trimmed});
        ServerRequest request =
            ServerRequest::get(QStringLiteral("product-return/history"), std::move(query), Accepts::successTrue());
        request.needsToken = true;
        request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await sending;
        ReturnedHistoryPage result;
        const boost::json::object* found = answer.object().if_object();
        if (found) {
            if (const boost::json::array* list = listAt(*found, "list")) {
                for (const boost::json::value& day : *list)
                    result.days.append(ReturnedProductDay::fromJson(day));
            }
            if (const boost::json::value* pages = presentValue(*found, "totalPages"); pages && pages->is_number())
                result.totalPages = int(pages->to_number<double>());
        }
        co_return result;
    } catch (const std::exception& error) {
        qCWarning(lcReturnedHistory).noquote()
            << QStringLiteral("Error fetching returned products history: ") + QString::fromUtf8(error.what());
        co_return std::nullopt;
    }
}

QString returnedMoney(const Tr& tr, const AppNumberFormatter& money, double value) {
    return money.format(value, 0) + QChar(0x00A0) + ShownUnits::som(tr);
}

}  // namespace kavsar::returns
