#include "features/orders/cars/service/car_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/rows_made_since.h"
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

// The accepted answer, none for any other (a refusal, a proxy's page, no answer).
QCoro::Task<std::optional<ServerAnswer>> answered(ApiClient& client, ServerRequest request, const char* what) {
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        ServerAnswer answer = co_await sending;
        co_return answer;
    } catch (const std::exception& error) {
        qCWarning(lcCars).noquote() << what << "not taken:" << error.what();
    }
    co_return std::nullopt;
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

// The "object" list of an accepted answer; none for any other answer.
std::optional<QList<boost::json::object>> objectList(const std::optional<ServerAnswer>& answer) {
    const boost::json::array* list = answer ? answer->object().if_array() : nullptr;
    if (!list)
        return std::nullopt;
    return rowsOf(*list);
}

ServerRequest carDetailsRequest(const QString& carId, QDate day, Accepts accepts = {}) {
    return ServerRequest::get(QStringLiteral("car/details/") + pathSegment(carId),
                              {{QStringLiteral("specificDate"), day.toString(QStringLiteral("yyyy-MM-dd"))}},
                              std::move(accepts));
}

}  // namespace

QCoro::Task<std::optional<QList<boost::json::object>>> readCars(ApiClient& client) {
    QCoro::Task<bool> business = client.hasBusiness();
    const bool signedIn = co_await business;
    // Signed out while the page was loading: there is no business left to ask about.
    if (!signedIn) {
        qCWarning(lcCars) << "cars not asked for: no business id";
        co_return std::nullopt;
    }
    QCoro::Task<ServerAnswer> calling =
        sendRequest(client, ServerRequest::get(QStringLiteral("car/get-by-business/") + kBusinessIdSlot));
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
    ServerRequest request = ServerRequest::remove(QStringLiteral("car/") + pathSegment(id), {}, Accepts::statusOnly());
    request.accepts.otherAnswersRefuse = true;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        co_await sending;
    } catch (const ServerRefusal& refused) {
        qCWarning(lcCars) << "car deletion refused:" << refused.status();
        co_return CarDeletion::Refused;
    } catch (const std::exception& error) {
        qCWarning(lcCars).noquote() << "car deletion failed:" << error.what();
        co_return CarDeletion::Failed;
    }
    co_return CarDeletion::Deleted;
}

QCoro::Task<QList<boost::json::object>> fetchDrivers(ApiClient& client) {
    QCoro::Task<std::optional<ServerAnswer>> sending =
        answered(client, ServerRequest::get(QStringLiteral("user/get-by-business/") + kBusinessIdSlot), "drivers");
    const std::optional<ServerAnswer> answer = co_await sending;
    // A refused answer, or one without "object", offers nobody.
    co_return objectList(answer).value_or(QList<boost::json::object>());
}

QCoro::Task<bool> submitCar(ApiClient& client, CarForm form) {
    ServerRequest request;
    if (form.carId.isEmpty()) {
        // The new car's form names the driver "driver"; the change below names it "driverId".
        MultipartForm parts{{"driver", {}, {}, form.driverId.toUtf8()},
                            {"model", {}, {}, form.model.toUtf8()},
                            {"color", {}, {}, form.color.toUtf8()},
                            {"carNumber", {}, {}, form.carNumber.toUtf8()},
                            {"businessId", {}, {}, kBusinessIdSlot.toUtf8()},
                            {"price", {}, {}, QByteArray(toolkit::json::formatDecimal(kCarPrice).c_str())}};
        if (form.photo)
            parts.append({"file", QStringLiteral("car_image.jpg"), "image/jpeg", *form.photo});
        request = ServerRequest::post(QStringLiteral("car"), std::move(parts));
    } else {
        boost::json::object body;
        body["driverId"] = toolkit::json::toJsonString(form.driverId);
        body["model"] = toolkit::json::toJsonString(form.model);
        body["color"] = toolkit::json::toJsonString(form.color);
        body["carNumber"] = toolkit::json::toJsonString(form.carNumber);
        body["businessId"] = toolkit::json::toJsonString(kBusinessIdSlot);
        body["price"] = kCarPrice;
        request = ServerRequest::put(QStringLiteral("car/") + pathSegment(form.carId), std::move(body));
        request.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    }
    request.accepts = Accepts::statusOnly();
    QCoro::Task<std::optional<ServerAnswer>> sending = answered(client, std::move(request), "car save");
    const std::optional<ServerAnswer> answer = co_await sending;
    co_return answer.has_value();
}

QCoro::Task<std::optional<boost::json::value>> fetchCarDetails(ApiClient& client, QString carId, QDate day) {
    // The page takes the details from any answer below 500 that carries "object", null included.
    QCoro::Task<std::optional<ServerAnswer>> sending =
        answered(client, carDetailsRequest(carId, day, Accepts::anyAnswerBelow500(Accepts::json())), "car details");
    const std::optional<ServerAnswer> answer = co_await sending;
    const boost::json::value* object = answer ? objectIn(answer->body().if_object()) : nullptr;
    if (!object) {
        if (answer)
            qCWarning(lcCars) << "car details answer without \"object\"";
        co_return std::nullopt;
    }
    co_return boost::json::value(*object);
}

QCoro::Task<std::optional<QList<boost::json::object>>> fetchPayMethods(ApiClient& client) {
    QCoro::Task<std::optional<ServerAnswer>> sending = answered(
        client, ServerRequest::get(QStringLiteral("paymethod/get-by-business/") + kBusinessIdSlot), "pay methods");
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer)
        co_return std::nullopt;
    co_return objectList(answer).value_or(QList<boost::json::object>());
}

QCoro::Task<std::optional<QList<std::pair<QString, QString>>>> fetchAllBranches(ApiClient& client) {
    ServerRequest request = ServerRequest::get(QStringLiteral("branch/get-all-by-business-id/") + kBusinessIdSlot, {},
                                               Accepts::successTrue());
    request.needsToken = true;
    QCoro::Task<std::optional<ServerAnswer>> sending = answered(client, std::move(request), "branches");
    const std::optional<ServerAnswer> answer = co_await sending;
    const std::optional<QList<boost::json::object>> rows = objectList(answer);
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
    ServerRequest request =
        ServerRequest::post(QStringLiteral("car/invoice"), expenseBody(expense), Accepts::statusOnly());
    request.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    request.accepts.otherAnswersRefuse = true;
    int status = 200;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        co_await sending;
    } catch (const ServerRefusal& refused) {
        status = refused.status();
    }
    co_return status;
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
    QCoro::Task<ServerAnswer> calling = sendRequest(client, carDetailsRequest(sought.expense.carId, day));
    const ServerAnswer answer = co_await calling;
    const qint64 since = WritesInDoubt::since(sought.sentAtMs);
    const qint64 cents = std::llround(sought.expense.amount * 100.0);
    const qsizetype held = answer.read([&answer, &sought, since, cents] {
        const toolkit::json::Reader details(answer.requiredObject(), "object");
        return countRowsMadeSince(details, "invoices", since, [&sought, cents](const toolkit::json::Reader& row) {
            return std::llround(row.decimal("amount", 0.0) * 100.0) == cents &&
                   row.anyAsText("description") == sought.expense.description;
        });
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
