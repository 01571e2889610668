#include "features/orders/cars/service/car_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_call.h"
#include "core/repositories/lost_answer.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcCars, "kavsar.orders.cars")

// Every car is sent with this price, whatever the car.
constexpr double kCarPrice = 10000.0;

QCoro::Task<std::optional<HttpResponse>> sendLogged(ApiClient& client, HttpRequest request, const char* what) {
    try {
        QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
        HttpResponse response = co_await sending;
        if (response.status != 200)
            qCWarning(lcCars).noquote() << what << "refused:" << response.status << response.raw;
        co_return response;
    } catch (const std::exception& error) {
        qCWarning(lcCars).noquote() << what << "failed:" << error.what();
        co_return std::nullopt;
    }
}

// The accepted answer of `response`, none for any other (a refusal, a proxy's page, no answer).
std::optional<ServerAnswer> accepted(const std::optional<HttpResponse>& response, const Accepts& accepts) {
    if (!response)
        return std::nullopt;
    try {
        return judgeAnswer(*response, accepts);
    } catch (const std::exception& error) {
        qCWarning(lcCars).noquote() << "answer not taken:" << error.what();
    }
    return std::nullopt;
}

// The object rows of a list, the other elements skipped.
QList<boost::json::object> rowsOf(const boost::json::array& list) {
    QList<boost::json::object> rows;
    for (const boost::json::value& row : list) {
        if (const boost::json::object* entry = row.if_object())
            rows.append(*entry);
    }
    return rows;
}

// The "object" list of a 200 answer; none for any other answer.
std::optional<QList<boost::json::object>> objectList(const std::optional<HttpResponse>& response,
                                                     const Accepts& accepts = Accepts::envelope()) {
    const std::optional<ServerAnswer> answer = accepted(response, accepts);
    const boost::json::array* list = answer ? answer->object().if_array() : nullptr;
    if (!list)
        return std::nullopt;
    return rowsOf(*list);
}

}  // namespace

QCoro::Task<std::optional<QList<boost::json::object>>> readCars(ApiClient& client) {
    QCoro::Task<QString> business = client.businessId();
    const QString businessId = co_await business;
    // Signed out while the page was loading: there is no business left to ask about.
    if (businessId.isEmpty()) {
        qCWarning(lcCars) << "cars not asked for: no business id";
        co_return std::nullopt;
    }
    QCoro::Task<ServerAnswer> calling =
        callServer(client, apiRequest("GET", QStringLiteral("car/get-by-business/") + pathSegment(businessId)),
                   Accepts::envelope());
    const ServerAnswer answer = co_await calling;
    co_return rowsOf(answer.objectArray());
}

QCoro::Task<std::optional<QList<boost::json::object>>> fetchCars(ApiClient& client) {
    try {
        QCoro::Task<std::optional<QList<boost::json::object>>> reading = readCars(client);
        co_return co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcCars).noquote() << "cars failed:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<CarDeletion> deleteCar(ApiClient& client, QString id) {
    QCoro::Task<std::optional<HttpResponse>> sending =
        sendLogged(client, apiRequest("DELETE", QStringLiteral("car/") + pathSegment(id)), "car deletion");
    const std::optional<HttpResponse> response = co_await sending;
    if (!response)
        co_return CarDeletion::Failed;
    co_return response->status == 200 ? CarDeletion::Deleted : CarDeletion::Refused;
}

QCoro::Task<QList<boost::json::object>> fetchDrivers(ApiClient& client) {
    QCoro::Task<QString> business = client.businessId();
    const QString businessId = co_await business;
    QCoro::Task<std::optional<HttpResponse>> sending = sendLogged(
        client, apiRequest("GET", QStringLiteral("user/get-by-business/") + pathSegment(businessId)), "drivers");
    const std::optional<HttpResponse> response = co_await sending;
    // A refused answer, or one without "object", offers nobody.
    co_return objectList(response).value_or(QList<boost::json::object>());
}

QCoro::Task<bool> submitCar(ApiClient& client, CarForm form) {
    QCoro::Task<QString> business = client.businessId();
    const QString businessId = co_await business;
    HttpRequest request;
    if (form.carId.isEmpty()) {
        // The new car's form names the driver "driver"; the change below names it "driverId".
        MultipartForm parts{{"driver", {}, {}, form.driverId.toUtf8()},
                            {"model", {}, {}, form.model.toUtf8()},
                            {"color", {}, {}, form.color.toUtf8()},
                            {"carNumber", {}, {}, form.carNumber.toUtf8()},
                            {"businessId", {}, {}, businessId.toUtf8()},
                            {"price", {}, {}, QByteArray(toolkit::json::formatDecimal(kCarPrice).c_str())}};
        if (form.photo)
            parts.append({"file", QStringLiteral("car_image.jpg"), "image/jpeg", *form.photo});
        request = apiRequest("POST", QStringLiteral("car"), {}, std::move(parts));
    } else {
        boost::json::object body;
        body["driverId"] = toolkit::json::toJsonString(form.driverId);
        body["model"] = toolkit::json::toJsonString(form.model);
        body["color"] = toolkit::json::toJsonString(form.color);
        body["carNumber"] = toolkit::json::toJsonString(form.carNumber);
        body["businessId"] = toolkit::json::toJsonString(businessId);
        body["price"] = kCarPrice;
        request = apiRequest("PUT", QStringLiteral("car/") + pathSegment(form.carId), {}, std::move(body));
        request.setHeader("Content-Type", "application/json");
    }
    QCoro::Task<std::optional<HttpResponse>> sending = sendLogged(client, std::move(request), "car save");
    const std::optional<HttpResponse> response = co_await sending;
    co_return response && response->status == 200;
}

QCoro::Task<std::optional<boost::json::value>> fetchCarDetails(ApiClient& client, QString carId, QDate day) {
    HttpRequest request = apiRequest("GET", QStringLiteral("car/details/") + pathSegment(carId),
                                     {{QStringLiteral("specificDate"), day.toString(QStringLiteral("yyyy-MM-dd"))}});
    QCoro::Task<std::optional<HttpResponse>> sending = sendLogged(client, std::move(request), "car details");
    const std::optional<HttpResponse> response = co_await sending;
    const boost::json::object* body = response ? response->data.if_object() : nullptr;
    const boost::json::value* object = objectIn(body);
    if (!object) {
        if (response)
            qCWarning(lcCars) << "car details answer without \"object\"";
        co_return std::nullopt;
    }
    co_return boost::json::value(*object);
}

QCoro::Task<std::optional<QList<boost::json::object>>> fetchPayMethods(ApiClient& client) {
    QCoro::Task<QString> business = client.businessId();
    const QString businessId = co_await business;
    QCoro::Task<std::optional<HttpResponse>> sending =
        sendLogged(client, apiRequest("GET", QStringLiteral("paymethod/get-by-business/") + pathSegment(businessId)),
                   "pay methods");
    const std::optional<HttpResponse> response = co_await sending;
    if (!accepted(response, Accepts::envelope()))
        co_return std::nullopt;
    co_return objectList(response).value_or(QList<boost::json::object>());
}

QCoro::Task<std::optional<QList<std::pair<QString, QString>>>> fetchAllBranches(ApiClient& client) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!token) {
        qCWarning(lcCars) << "❌ Token topilmadi";
        co_return std::nullopt;
    }
    QCoro::Task<QString> business = client.businessId();
    const QString businessId = co_await business;
    QCoro::Task<std::optional<HttpResponse>> sending = sendLogged(
        client, apiRequest("GET", QStringLiteral("branch/get-all-by-business-id/") + pathSegment(businessId)),
        "branches");
    const std::optional<HttpResponse> response = co_await sending;
    const std::optional<QList<boost::json::object>> rows = objectList(response, Accepts::successTrue());
    if (!rows)
        co_return std::nullopt;
    QList<std::pair<QString, QString>> branches;
    for (const boost::json::object& row : *rows) {
        const toolkit::json::Reader reader(row);
        branches.append({reader.anyAsText("id"), reader.anyAsText("name")});
    }
    co_return branches;
}

boost::json::object expenseBody(const CarExpense& expense) {
    boost::json::object body;
    body["id"] = toolkit::json::toJsonString(expense.carId);
    body["type"] = "EXPENSIVE";
    body["amount"] = toolkit::numbers::roundMoney(expense.amount);
    body["branch"] = toolkit::json::toJsonString(expense.branchId);
    body["pay"] = toolkit::json::toJsonString(expense.payMethodId);
    body["description"] =
        expense.description.isEmpty() ? boost::json::value(nullptr) : toolkit::json::toJsonString(expense.description);
    body["mileage"] = 0;
    return body;
}

QCoro::Task<int> submitExpense(ApiClient& client, CarExpense expense) {
    HttpRequest request = apiRequest("POST", QStringLiteral("car/invoice"), {}, expenseBody(expense));
    request.setHeader("Content-Type", "application/json");
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    if (response.status != 200)
        qCWarning(lcCars).noquote() << "expense refused:" << response.status << response.raw;
    co_return std::move(response.status);
}

namespace {

struct SentExpense {
    CarExpense expense;
    qint64 sentAtMs = 0;

    QString key() const {
        return expense.carId + u'\n' + QString::number(std::llround(expense.amount * 100.0)) + u'\n' +
               expense.description;
    }
};

// How many of the car's expenses on the day `sought` was sent are it: its amount and note,
// made since it was sent (an expense without a time may be it). Failures of the read, and
// an answer without the details, are raised.
QCoro::Task<qsizetype> countCarExpenses(ApiClient& client, SentExpense sought) {
    const QDate day = QDateTime::fromMSecsSinceEpoch(sought.sentAtMs).date();
    HttpRequest request = apiRequest("GET", QStringLiteral("car/details/") + pathSegment(sought.expense.carId),
                                     {{QStringLiteral("specificDate"), day.toString(QStringLiteral("yyyy-MM-dd"))}});
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), Accepts::envelope());
    const ServerAnswer answer = co_await calling;
    const qint64 since = WritesInDoubt::since(sought.sentAtMs);
    const qint64 cents = std::llround(sought.expense.amount * 100.0);
    const qsizetype held = answer.read([&answer, &sought, since, cents] {
        const toolkit::json::Reader details(answer.requiredObject(), "object");
        qsizetype count = 0;
        const boost::json::value* invoices = details.find("invoices");
        if (!invoices)
            return count;
        if (!invoices->is_array())
            throw toolkit::json::JsonTypeError("invoices", "array", toolkit::json::kindName(*invoices));
        for (const boost::json::value& entry : invoices->get_array()) {
            const toolkit::json::Reader row(entry, "invoices");
            const boost::json::value* createdAt = row.find("createdAt");
            const bool inTime = !createdAt || !createdAt->is_int64() || createdAt->get_int64() >= since;
            if (inTime && std::llround(row.decimal("amount", 0.0) * 100.0) == cents &&
                row.anyAsText("description") == sought.expense.description)
                ++count;
        }
        return count;
    });
    co_return held;
}

}  // namespace

struct CarExpenseSender::State {
    explicit State(WritesInDoubt& doubts) : writes(doubts, QStringLiteral("car-expense")) {}
    WriteOnce writes;
};

CarExpenseSender::CarExpenseSender(WritesInDoubt& doubts) : m_state(std::make_shared<State>(doubts)) {}

CarExpenseSender::~CarExpenseSender() = default;

QCoro::Task<WriteResult> CarExpenseSender::send(ApiClient& client, CarExpense expense) {
    const SentExpense sent{expense, QDateTime::currentMSecsSinceEpoch()};
    const SendWrite submit = [&client, expense]() -> QCoro::Task<QString> {
        auto submitting = submitExpense(client, expense);
        const int status = co_await std::move(submitting);
        if (status != 200)
            throw CarExpenseRefused(status);
        co_return QString();
    };
    // The details are asked for the day the expense was sent, the day they list it under.
    const CountWrites count = [&client, sent](qint64) { return countCarExpenses(client, sent); };
    return m_state->writes.send(sent.key(), submit, count);
}

}  // namespace kavsar::orders
