#include "features/attendance/service/attendance_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"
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

// A read of the month and ranking pages: a refusal or a fault is told by the server's words or
// its status (server_call.h), never by its body, which may be a proxy's page or a stack trace;
// `phrase` names the operation in the log.
QCoro::Task<ServerAnswer> readAnswer(ApiClient& client, HttpRequest request, Accepts accepts, QString phrase) {
    try {
        QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), std::move(accepts));
        ServerAnswer answer = co_await calling;
        co_return answer;
    } catch (const std::exception& error) {
        logFailure(phrase, error);
        throw;
    }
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
        QCoro::Task<ServerAnswer> answering =
            readAnswer(client, std::move(request), Accepts::envelope(), QStringLiteral("❌ Error Fetching Data"));
        const ServerAnswer answer = co_await answering;
        const boost::json::object* month = answer.object().if_object();
        const boost::json::value* attendance = month ? month->if_contains("attendance") : nullptr;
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
    QCoro::Task<ServerAnswer> answering =
        readAnswer(m_client, std::move(request), Accepts::json(), QStringLiteral("Filiallarni olishda xatolik"));
    const ServerAnswer answer = co_await answering;
    if (const boost::json::array* list = answer.body().if_array())
        co_return branchesOf(*list);
    // Other screens of the same server read this list under the usual "object".
    co_return branchesOf(answer.objectArray());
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
    QCoro::Task<ServerAnswer> answering =
        readAnswer(m_client, std::move(request), Accepts::envelope(), QStringLiteral("Davomatni olishda xatolik"));
    const ServerAnswer answer = co_await answering;
    const boost::json::object* body = answer.body().if_object();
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
    QCoro::Task<ServerAnswer> answering = readAnswer(m_client, std::move(request), Accepts::envelope(),
                                                     QStringLiteral("Davomat reytingini olishda xatolik"));
    const ServerAnswer answer = co_await answering;
    co_return answer.read([&answer] { return AttendanceRankingResponseModel::fromJson(answer.body()); });
}

QCoro::Task<QList<BranchModel>> WorkTimeService::getBranches() {
    QCoro::Task<QString> reading = requiredToken(m_client);
    const QString token = co_await reading;
    HttpRequest request = bearer("GET", QStringLiteral("branch/get-all"), token);
    QCoro::Task<ServerAnswer> answering =
        readAnswer(m_client, std::move(request), Accepts::successTrue(), QStringLiteral("Filiallarni olishda xatolik"));
    const ServerAnswer answer = co_await answering;
    const boost::json::array* list = answer.object().if_array();
    co_return list ? branchesOf(*list) : QList<BranchModel>{};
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
    HttpResponse response = co_await sending;
    QList<boost::json::object> roles;
    try {
        const ServerAnswer answer = judgeAnswer(std::move(response), Accepts::successTrue());
        roles = objectsOf(answer.objectArray());
    } catch (const NetworkExceptions& refused) {
        logFailure(QStringLiteral("roles not loaded"), refused);
        throw PlainException(QStringLiteral("Lavozimlarni olishda xatolik"));
    }
    co_return roles;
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
