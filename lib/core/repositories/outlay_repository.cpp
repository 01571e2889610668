#include "core/repositories/outlay_repository.h"

#include "core/repositories/trade_repository.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcOutlay, "kavsar.outlay", QtWarningMsg)

qint64 outlayCents(double amount) {
    return std::llround(amount * 100.0);
}

// What an expense's stored record shows of it, for telling a lost one from the others.
QString outlayKey(const OutlayUploadModel& outlay) {
    return QStringList{outlay.branchId, outlay.spenderId, outlay.paymentMethodId,
                       QString::number(outlayCents(outlay.totalSum)), outlay.description}
        .join(QChar(0x1f));
}

// A list under "object" of GET prefix + the stored business id.
template <toolkit::json::JsonRecord T>
QCoro::Task<QList<T>> businessList(ApiClient& client, QString prefix) {
    const QString business = co_await businessSegment(client);
    HttpRequest request = apiRequest("GET", prefix + business);
    co_return co_await client.fetchList<T>(std::move(request));
}

// The expenses of one type: "list" inside "object", which must be there.
struct OutlayPage {
    QList<OutlayModel> list;

    static OutlayPage fromJson(const boost::json::value& value) {
        const toolkit::json::Reader reader(value, "object");
        const boost::json::value* list = reader.find("list");
        if (!list)
            throw toolkit::json::JsonTypeError("list", "array", reader.object().contains("list") ? "null" : "missing");
        return {toolkit::json::readList<OutlayModel>(*list, "list")};
    }
};

// True on 200; any other answer is NoInternetConnection, as for a read.
QCoro::Task<bool> onlyOk(ApiClient& client, ServerRequest request) {
    request.accepts = Accepts::statusOnly();
    return sendInRequestShape(client, std::move(request), [](const HttpResponse&) { return true; });
}

}  // namespace

QCoro::Task<std::optional<QString>> fetchCarIdByUserId(ApiClient& client, QString userId) {
    ServerRequest request =
        ServerRequest::get(QStringLiteral("car/get-by-driver/") + pathSegment(userId), {}, Accepts::json());
    std::optional<ServerAnswer> answer;
    try {
        // A refusal is no car; the layer logs it.
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(client, std::move(request));
        answer = co_await sending;
    } catch (const NetworkExceptions& failure) {
        qCWarning(lcOutlay).noquote() << QStringLiteral("❌ API Xatolik: ") + failure.message();
        co_return std::nullopt;
    }
    // The driver's car is a bare object, no envelope.
    const boost::json::object* body = answer ? answer->body().if_object() : nullptr;
    if (!body || !body->contains("carId")) {
        qCWarning(lcOutlay).noquote() << QStringLiteral("❌ Car ID topilmadi!");
        co_return std::nullopt;
    }
    co_return toolkit::json::Reader(*body).optional<QString>("carId");
}

QCoro::Task<QList<OutlayCategoryForPlanningDto>> getOutlayCategoriesForPlanning(ApiClient& client) {
    const auto failed = [](int status) {
        return PlainException(QStringLiteral("Kategoriya olishda xatolik: %1").arg(status));
    };
    // The answer is a bare list, no envelope.
    ServerRequest request =
        ServerRequest::get(QStringLiteral("outlayCategory/for-planning/") + kBusinessIdSlot, {}, Accepts::json());
    request.accepts.otherAnswersRefuse = true;
    request.refused = [failed](const ServerRefusal& refusal) { throw failed(refusal.status()); };
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_array())
        throw failed(answer.status());
    co_return answer.read(
        [&answer] { return toolkit::json::readList<OutlayCategoryForPlanningDto>(answer.body(), "answer"); });
}

OutlayRepository::OutlayRepository(ApiClient& client, WriteClock now)
    : m_client(client), m_now(now ? std::move(now) : WriteClock([] { return QDateTime::currentDateTime(); })) {}

QCoro::Task<QList<OutlayModel>> OutlayRepository::fetchOutlaysByBusiness() {
    return inRepositoryShape<FetchOutlaysByBusinessFailure>(
        businessList<OutlayModel>(m_client, QStringLiteral("outlay/get-by-businessId/")));
}

QCoro::Task<QList<OutlayModel>> OutlayRepository::fetchOutlaysByDate(QString date) {
    return inRepositoryShape<FetchOutlaysByDateFailure>([this, date]() -> QCoro::Task<QList<OutlayModel>> {
        const QString business = co_await businessSegment(m_client);
        HttpRequest request =
            apiRequest("GET", QStringLiteral("outlay/get-all-by-date/%1/%2").arg(business, pathSegment(date)));
        co_return co_await m_client.fetchList<OutlayModel>(std::move(request));
    });
}

QCoro::Task<QList<OutlayModel>> OutlayRepository::fetchOutlaysByBranch(QString branchId) {
    return inRepositoryShape<FetchOutlaysByBranchFailure>([this, branchId] {
        return m_client.fetchList<OutlayModel>(
            apiRequest("GET", QStringLiteral("outlay/get-by-branchId/") + pathSegment(branchId)));
    });
}

QCoro::Task<QList<OutlayModel>> OutlayRepository::fetchOutlaysByDateAndBranch(QString branchId, QString date) {
    return inRepositoryShape<FetchOutlaysByDateAndBranchFailure>([this, branchId, date] {
        return m_client.fetchList<OutlayModel>(apiRequest(
            "GET", QStringLiteral("outlay/get-by-date/%1/%2").arg(pathSegment(date), pathSegment(branchId))));
    });
}

QCoro::Task<QList<OutlayModel>> OutlayRepository::fetchOutlaysByType(QString branchId, std::optional<QString> type) {
    ServerRequest request = ServerRequest::get(QStringLiteral("outlay/type"),
                                     {{QStringLiteral("branchId"), branchId},
                                      {QStringLiteral("limit"), QStringLiteral("30")},
                                      {QStringLiteral("page"), QStringLiteral("1")},
                                      {QStringLiteral("type"), type.value_or(QStringLiteral("KITCHEN"))}});
    return inRepositoryShape<FetchOutlaysByTypeFailure>(sendInRequestShape(
        m_client, std::move(request),
        [](const HttpResponse& response) { return ApiClient::readObject<OutlayPage>(response).list; }));
}

QCoro::Task<QList<Product>> OutlayRepository::fetchOutlayTypeInfo(QString outlayId) {
    return inRepositoryShape<FetchOutlayTypeInfoFailure>([this, outlayId] {
        return m_client.fetchList<Product>(
            apiRequest("GET", QStringLiteral("outlay/type/info/") + pathSegment(outlayId)));
    });
}

QCoro::Task<QList<OutlayCategoryModel>> OutlayRepository::getOutlayCategory() {
    return inRepositoryShape<GetOutlayCategoryFailure>(
        businessList<OutlayCategoryModel>(m_client, QStringLiteral("outlayCategory/get-by-businessId/")));
}

QCoro::Task<QList<OutlayCategoryModel>> OutlayRepository::getOutlayCategoryByBranch(QString branchId) {
    return inRepositoryShape<GetOutlayCategoryByBranchFailure>([this, branchId] {
        return m_client.fetchList<OutlayCategoryModel>(
            apiRequest("GET", QStringLiteral("outlayCategory/get-by-branchId/") + pathSegment(branchId)));
    });
}

QCoro::Task<QList<CarModel>> OutlayRepository::fetchCars() {
    return inRepositoryShape<FetchCarsFailure>(
        businessList<CarModel>(m_client, QStringLiteral("car/get-by-business/")));
}

QCoro::Task<QList<PayMethodModel>> OutlayRepository::getPaymethods() {
    return inRepositoryShape<PaymethodsFailure>(kavsar::getPaymethods(m_client));
}

QCoro::Task<void> OutlayRepository::addOutlay(OutlayUploadModel outlay) {
    try {
        const boost::json::object body = outlay.toJson();
        qCInfo(lcOutlay).noquote() << QStringLiteral("addOutlay: Sending data to API - ") +
                                          QString::fromStdString(toolkit::json::toText(body));
        HttpRequest request = apiRequest("POST", QStringLiteral("outlay"), {}, body);
        const QList<int> accepted{200, 201};
        QCoro::Task<bool> sending = m_client.fetchAccepted(std::move(request), accepted);
        co_await sending;
        m_client.writesInDoubt().addKnown(QString::fromLatin1(kOutlayWrites), outlayKey(outlay),
                                          m_now().toMSecsSinceEpoch());
        qCInfo(lcOutlay).noquote() << QStringLiteral("addOutlay: accepted");
    } catch (const NetworkExceptions& error) {
        qCWarning(lcOutlay).noquote() << QStringLiteral("addOutlay: NetworkExceptions - ") + error.message();
        throw;
    } catch (const NoInternetConnection& error) {
        qCWarning(lcOutlay).noquote() << QStringLiteral("addOutlay: NoInternetConnection - ") +
                                             QString::fromUtf8(error.what());
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcOutlay).noquote() << QStringLiteral("addOutlay: Unknown error - ") +
                                             QString::fromUtf8(error.what());
        throw AddOutlayFailure(std::current_exception());
    }
}

QCoro::Task<std::optional<QString>> OutlayRepository::findLostOutlay(OutlayUploadModel outlay, qint64 sentAtMs) {
    QCoro::Task<QList<OutlayModel>> read = fetchOutlaysByBranch(outlay.branchId);
    const QList<OutlayModel> stored = co_await read;
    const qint64 cents = outlayCents(outlay.totalSum);
    const auto held = std::count_if(stored.begin(), stored.end(), [&](const OutlayModel& entry) {
        return entry.createdAt >= WritesInDoubt::since(sentAtMs) && entry.spender.id == outlay.spenderId &&
               entry.paymentMethod.id == outlay.paymentMethodId && outlayCents(entry.totalSum) == cents &&
               entry.description == outlay.description;
    });
    if (!m_client.writesInDoubt().claim(QString::fromLatin1(kOutlayWrites), outlayKey(outlay), sentAtMs, held))
        co_return std::nullopt;
    co_return QString();
}

QCoro::Task<bool> OutlayRepository::copyOutlay(QString outlayId) {
    return inRepositoryShape<CopyOutlayFailure>(onlyOk(
        m_client, ServerRequest::get(QStringLiteral("outlay/copyOutlay"), {{QStringLiteral("outlayId"), outlayId}})));
}

QCoro::Task<bool> OutlayRepository::deleteOutlay(QString outlayId) {
    return inRepositoryShape<DeleteOutlayFailure>([this, outlayId] {
        return onlyOk(m_client, ServerRequest::remove(QStringLiteral("outlay/") + pathSegment(outlayId)));
    });
}

QCoro::Task<void> OutlayRepository::addOutlayType(KitchenUploadModel outlay) {
    return inRepositoryShape<AddOutlayTypeFailure>([this, outlay] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("POST", QStringLiteral("outlay/add-type"), {}, outlay.toJson()), {200, 201}));
    });
}

QCoro::Task<void> OutlayRepository::editOutlayType(KitchenUploadModel outlay, QString outlayId) {
    return inRepositoryShape<EditOutlayTypeFailure>([this, outlay, outlayId] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("PUT", QStringLiteral("outlay/type/") + pathSegment(outlayId), {}, outlay.toJson()),
            {200, 201}));
    });
}

QCoro::Task<void> OutlayRepository::addOutlayCategory(OutlayCategoryUploadModel category) {
    return inRepositoryShape<AddOutlayCategoryFailure>([this, category] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("POST", QStringLiteral("outlayCategory"), {}, category.toJson()), {200, 201}));
    });
}

QCoro::Task<void> OutlayRepository::editOutlayCategory(QString categoryId, OutlayCategoryUploadModel category) {
    return inRepositoryShape<EditOutlayCategoryFailure>([this, categoryId, category] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("PUT", QStringLiteral("outlayCategory/") + pathSegment(categoryId), {}, category.toJson()),
            {200, 201}));
    });
}

QCoro::Task<bool> OutlayRepository::deleteOutlayCategory(QString categoryId) {
    return inRepositoryShape<DeleteOutlayFailure>([this, categoryId] {
        return onlyOk(m_client, ServerRequest::remove(QStringLiteral("outlayCategory/") + pathSegment(categoryId)));
    });
}

QCoro::Task<void> OutlayRepository::addCar(CarUploadModel car) {
    return inRepositoryShape<AddCarFailure>([this, car] {
        return whenAccepted(
            m_client.fetchAccepted(apiRequest("POST", QStringLiteral("car"), {}, car.toJson()), {200, 201}));
    });
}

QCoro::Task<void> OutlayRepository::addCarInvoice(CarInvoiceModel invoice) {
    return inRepositoryShape<AddCarInvoiceFailure>([this, invoice] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("POST", QStringLiteral("car/invoice"), {}, invoice.toJson()), {200, 201}));
    });
}

}  // namespace kavsar
