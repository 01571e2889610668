#include "features/attendance/service/attendance_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QLoggingCategory>

namespace kavsar::attendance {

namespace {

Q_LOGGING_CATEGORY(lcAttendanceWire, "kavsar.attendance.service")

HttpRequest bearer(QByteArray method, QString path, const QString& token, QueryItems query = {}, HttpBody body = {}) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query), std::move(body));
    request.setHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

QCoro::Task<QString> requiredToken(ApiClient& client) {
    QCoro::Task<std::optional<QString>> reading = storedToken(client);
    const std::optional<QString> token = co_await reading;
    if (!token)
        throw PlainException(QStringLiteral("Token topilmadi"));
    co_return std::move(*token);
}

QCoro::Task<HttpResponse> sendRequest(ApiClient& client, HttpRequest request) {
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

[[noreturn]] void refuse(const QString& phrase, const HttpResponse& response) {
    throw PlainException(phrase + QString::number(response.status) + u' ' + QString::fromUtf8(response.raw));
}

bool successTrue(const boost::json::object& body) {
    return successIsTrueIn(body);
}

// A branch list's items; one that cannot be read as a branch is left out.
QList<BranchModel> branchesOf(const boost::json::array& list) {
    QList<BranchModel> branches;
    for (const boost::json::value& item : list) {
        try {
            branches.append(BranchModel::fromJson(item));
        } catch (const std::exception& error) {
            qCWarning(lcAttendanceWire).noquote() << "a branch left out:" << error.what();
        }
    }
    return branches;
}

QList<boost::json::object> objectsOf(const boost::json::array& list) {
    QList<boost::json::object> objects;
    for (const boost::json::value& item : list) {
        if (item.is_object())
            objects.append(item.get_object());
    }
    return objects;
}

QString codeText(const boost::json::object& answer, std::string_view key) {
    return textOf(answer.if_contains(key)).value_or(QString());
}

}  // namespace

QCoro::Task<std::optional<QString>> storedToken(ApiClient& client) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!token || token->accessToken.isEmpty())
        co_return std::nullopt;
    co_return std::move(token->accessToken);
}

QCoro::Task<std::optional<boost::json::array>> fetchEmployeeMonth(ApiClient& client, QString employeeId, QString token,
                                                                  int year, int month) {
    try {
        HttpRequest request = bearer(
            "GET", QStringLiteral("workTime/oneuser/") + pathSegment(employeeId), token,
            {{QStringLiteral("year"), QString::number(year)}, {QStringLiteral("month"), QString::number(month)}});
        QCoro::Task<HttpResponse> sending = sendRequest(client, std::move(request));
        const HttpResponse response = co_await sending;
        if (response.status != 200) {
            qCWarning(lcAttendanceWire).noquote() << "❌ Error Fetching Data: " + QString::fromUtf8(response.raw);
            co_return std::nullopt;
        }
        const boost::json::object* body = response.data.if_object();
        const boost::json::value* object = body ? body->if_contains("object") : nullptr;
        const boost::json::value* attendance =
            object && object->is_object() ? object->get_object().if_contains("attendance") : nullptr;
        if (!attendance || !attendance->is_array()) {
            qCWarning(lcAttendanceWire).noquote() << "❌ Error Fetching Data: no attendance list in the answer";
            co_return std::nullopt;
        }
        co_return attendance->get_array();
    } catch (const std::exception& error) {
        qCWarning(lcAttendanceWire).noquote() << "❌ Error Fetching Data:" << error.what();
    }
    co_return std::nullopt;
}

namespace month {

QCoro::Task<QList<BranchModel>> WorkTimeService::getBranches(QString businessId) {
    QCoro::Task<QString> reading = requiredToken(m_client);
    const QString token = co_await reading;
    HttpRequest request = bearer("GET", QStringLiteral("branch/get-by-business/") + pathSegment(businessId), token);
    QCoro::Task<HttpResponse> sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    const QString phrase = QStringLiteral("Filiallarni olishda xatolik: ");
    if (response.status != 200)
        refuse(phrase, response);
    if (const boost::json::array* list = response.data.if_array())
        co_return branchesOf(*list);
    // Other screens of the same server read this list under the usual "object".
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* object = body ? body->if_contains("object") : nullptr;
    if (object && object->is_array())
        co_return branchesOf(object->get_array());
    refuse(phrase, response);
}

QCoro::Task<QList<UserMonthAttendance>> WorkTimeService::getUsersAttendanceByMonth(QString businessId, int year,
                                                                                   int month, int page,
                                                                                   std::optional<QString> branchId,
                                                                                   std::optional<QString> search) {
    QCoro::Task<QString> reading = requiredToken(m_client);
    const QString token = co_await reading;
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("year"), QString::number(year)},
                     {QStringLiteral("month"), QString::number(month)},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(kPageSize)}};
    if (branchId && !branchId->isEmpty())
        query.append({QStringLiteral("branchId"), *branchId});
    if (search && !search->trimmed().isEmpty())
        query.append({QStringLiteral("search"), search->trimmed()});
    qCInfo(lcAttendanceWire).noquote() << "📡 month attendance, page" << page << "of" << year << month;
    HttpRequest request = bearer("GET", QStringLiteral("workTime/attendance/month/users"), token, std::move(query));
    QCoro::Task<HttpResponse> sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    const boost::json::object* body = response.data.if_object();
    if (response.status != 200 || !body)
        refuse(QStringLiteral("Davomatni olishda xatolik: "), response);
    QList<UserMonthAttendance> rows;
    if (const boost::json::value* content = body->if_contains("content"); content && content->is_array()) {
        for (const boost::json::value& item : content->get_array()) {
            if (item.is_object())
                rows.append(UserMonthAttendance::fromJson(item));
        }
    }
    co_return rows;
}

}  // namespace month

namespace ranking {

QCoro::Task<AttendanceRankingResponseModel> WorkTimeService::getAttendanceRanking(QString businessId, int year,
                                                                                  int month,
                                                                                  std::optional<QString> branchId) {
    QCoro::Task<QString> reading = requiredToken(m_client);
    const QString token = co_await reading;
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("year"), QString::number(year)},
                     {QStringLiteral("month"), QString::number(month)}};
    if (branchId && !branchId->isEmpty())
        query.append({QStringLiteral("branchId"), *branchId});
    HttpRequest request = bearer("GET", QStringLiteral("workTime/attendance/ranking"), token, std::move(query));
    QCoro::Task<HttpResponse> sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    if (response.status != 200 || !response.data.is_object())
        refuse(QStringLiteral("Davomat reytingini olishda xatolik: "), response);
    co_return AttendanceRankingResponseModel::fromJson(response.data);
}

QCoro::Task<QList<BranchModel>> WorkTimeService::getBranches() {
    QCoro::Task<QString> reading = requiredToken(m_client);
    const QString token = co_await reading;
    HttpRequest request = bearer("GET", QStringLiteral("branch/get-all"), token);
    QCoro::Task<HttpResponse> sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* object = body ? body->if_contains("object") : nullptr;
    if (response.status != 200 || !body || !successTrue(*body))
        refuse(QStringLiteral("Filiallarni olishda xatolik: "), response);
    co_return object && object->is_array() ? branchesOf(object->get_array()) : QList<BranchModel>{};
}

}  // namespace ranking

boost::json::object LatenessRuleUpload::toJson() const {
    boost::json::object json;
    json["businessId"] = toolkit::json::toJsonString(businessId);
    json["branchId"] = toolkit::json::toJsonString(branchId);
    json["roleId"] = toolkit::json::toJsonString(roleId);
    json["minute"] = minute;
    json["score"] = score;
    json["name"] = toolkit::json::toJsonString(name);
    json["description"] = toolkit::json::toJsonString(description);
    return json;
}

QCoro::Task<QList<boost::json::object>> LatenessService::getAll(QString businessId) {
    QCoro::Task<std::optional<QString>> reading = storedToken(m_client);
    const std::optional<QString> stored = co_await reading;
    const QString token = stored.value_or(QString());
    HttpRequest request =
        bearer("GET", QStringLiteral("lateness-setting/by-business/") + pathSegment(businessId), token);
    QCoro::Task<HttpResponse> sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    const boost::json::array* list = response.data.if_array();
    if (response.status != 200 || !list)
        throw PlainException(QStringLiteral("Ma’lumotlarni yuklashda xatolik"));
    co_return objectsOf(*list);
}

QCoro::Task<bool> LatenessService::add(LatenessRuleUpload rule) {
    QCoro::Task<std::optional<QString>> reading = storedToken(m_client);
    const std::optional<QString> stored = co_await reading;
    const QString token = stored.value_or(QString());
    HttpRequest request =
        bearer("POST", QStringLiteral("lateness-setting"), token, {}, boost::json::value(rule.toJson()));
    QCoro::Task<HttpResponse> sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    co_return response.status == 200;
}

QCoro::Task<bool> LatenessService::remove(QString ruleId) {
    QCoro::Task<std::optional<QString>> reading = storedToken(m_client);
    const std::optional<QString> stored = co_await reading;
    const QString token = stored.value_or(QString());
    HttpRequest request = bearer("DELETE", QStringLiteral("lateness-setting/") + pathSegment(ruleId), token);
    QCoro::Task<HttpResponse> sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    co_return response.status == 200;
}

QCoro::Task<QList<boost::json::object>> LatenessService::fetchRoleList(QString businessId) {
    QCoro::Task<QString> reading = requiredToken(m_client);
    const QString token = co_await reading;
    HttpRequest request = bearer("GET", QStringLiteral("role/get-by-business/") + pathSegment(businessId), token);
    QCoro::Task<HttpResponse> sending = sendRequest(m_client, std::move(request));
    const HttpResponse response = co_await sending;
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* object = body ? body->if_contains("object") : nullptr;
    if (response.status != 200 || !body || !successTrue(*body) || !object || !object->is_array())
        throw PlainException(QStringLiteral("Lavozimlarni olishda xatolik"));
    co_return objectsOf(object->get_array());
}

BranchQrCodes BranchQrCodes::fromAnswer(const BranchModel& branch, const boost::json::object& answer) {
    BranchQrCodes codes;
    codes.id = branch.id;
    codes.name = branch.name;
    codes.qrCheckIn = codeText(answer, "checkInQrCode");
    codes.qrCheckOut = codeText(answer, "checkOutQrCode");
    const bool hasIn = answer.if_contains("checkInQrCode") && !answer.at("checkInQrCode").is_null();
    const bool hasOut = answer.if_contains("checkOutQrCode") && !answer.at("checkOutQrCode").is_null();
    codes.qrCheckInText = hasIn ? codes.qrCheckIn : branch.id + QStringLiteral("|check-in");
    codes.qrCheckOutText = hasOut ? codes.qrCheckOut : branch.id + QStringLiteral("|check-out");
    return codes;
}

QCoro::Task<QList<BranchQrCodes>> fetchBranchQrCodes(ApiClient& client, QList<BranchModel> branches) {
    QList<BranchQrCodes> codes;
    for (const BranchModel& branch : branches) {
        HttpRequest request =
            apiRequest("GET", QStringLiteral("branches/") + pathSegment(branch.id) + QStringLiteral("/qrcodes"));
        QCoro::Task<HttpResponse> sending = sendRequest(client, std::move(request));
        const HttpResponse response = co_await sending;
        if (response.status != 200)
            continue;
        const boost::json::object* body = response.data.if_object();
        if (!body)
            throw PlainException(QStringLiteral("QR kodlar javobi noto‘g‘ri"));
        codes.append(BranchQrCodes::fromAnswer(branch, *body));
    }
    co_return codes;
}

}  // namespace kavsar::attendance
