#include "features/attendance/service/attendance_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/logged_failure.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QLoggingCategory>

namespace kavsar::attendance {

namespace {

Q_LOGGING_CATEGORY(lcAttendanceWire, "kavsar.attendance.service")

ServerRequest signedGet(QString path, QueryItems query, Accepts accepts) {
    ServerRequest request = ServerRequest::get(std::move(path), std::move(query), std::move(accepts));
    request.needsToken = true;
    return request;
}

// A read of the month and ranking pages: a refusal or a fault is told by the server's words or
// its status (server_call.h), never by its body, which may be a proxy's page or a stack trace;
// `phrase` names the operation in the log.
QCoro::Task<ServerAnswer> readAnswer(ApiClient& client, ServerRequest request, QString phrase) {
    return withFailureLogged(sendRequest(client, std::move(request)), std::move(phrase));
}

// Whether a write was taken: its accepted answer, none for a refusal; a write that got no answer
// or a fault of the server still fails.
QCoro::Task<bool> written(ApiClient& client, ServerRequest request) {
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    co_return answer.has_value();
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

QCoro::Task<std::optional<boost::json::array>> fetchEmployeeMonth(ApiClient& client, QString employeeId, int year,
                                                                  int month) {
    try {
        ServerRequest request = signedGet(
            QStringLiteral("workTime/oneuser/") + pathSegment(employeeId),
            {{QStringLiteral("year"), QString::number(year)}, {QStringLiteral("month"), QString::number(month)}},
            Accepts::envelope());
        QCoro::Task<ServerAnswer> answering =
            readAnswer(client, std::move(request), QStringLiteral("❌ Error Fetching Data"));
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
    QCoro::Task<ServerAnswer> answering = readAnswer(
        m_client, signedGet(QStringLiteral("branch/get-by-business/") + pathSegment(businessId), {}, Accepts::json()),
        QStringLiteral("Filiallarni olishda xatolik"));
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
    QCoro::Task<ServerAnswer> answering = readAnswer(
        m_client, signedGet(QStringLiteral("workTime/attendance/month/users"), std::move(query), Accepts::envelope()),
        QStringLiteral("Davomatni olishda xatolik"));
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
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("year"), QString::number(year)},
                     {QStringLiteral("month"), QString::number(month)}};
    if (branchId && !branchId->isEmpty())
        query.append({QStringLiteral("branchId"), *branchId});
    QCoro::Task<ServerAnswer> answering = readAnswer(
        m_client, signedGet(QStringLiteral("workTime/attendance/ranking"), std::move(query), Accepts::envelope()),
        QStringLiteral("Davomat reytingini olishda xatolik"));
    const ServerAnswer answer = co_await answering;
    co_return answer.read([&answer] { return AttendanceRankingResponseModel::fromJson(answer.body()); });
}

QCoro::Task<QList<BranchModel>> WorkTimeService::getBranches() {
    QCoro::Task<ServerAnswer> answering =
        readAnswer(m_client, signedGet(QStringLiteral("branch/get-all"), {}, Accepts::successTrue()),
                   QStringLiteral("Filiallarni olishda xatolik"));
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
    const QString failure = QStringLiteral("Ma’lumotlarni yuklashda xatolik");
    ServerRequest request = ServerRequest::get(
        QStringLiteral("lateness-setting/by-business/") + pathSegment(businessId), {}, Accepts::json());
    request.refused = [failure](const ServerRefusal&) { throw PlainException(failure); };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    const boost::json::array* list = answer.body().if_array();
    if (!list)
        throw PlainException(failure);
    co_return objectsOf(*list);
}

QCoro::Task<bool> LatenessService::add(LatenessRuleUpload rule) {
    return written(m_client, ServerRequest::post(QStringLiteral("lateness-setting"), boost::json::value(rule.toJson()),
                                                 Accepts::statusOnly()));
}

QCoro::Task<bool> LatenessService::remove(QString ruleId) {
    return written(m_client, ServerRequest::remove(QStringLiteral("lateness-setting/") + pathSegment(ruleId), {},
                                                   Accepts::statusOnly()));
}

QCoro::Task<QList<boost::json::object>> LatenessService::fetchRoleList(QString businessId) {
    ServerRequest request =
        signedGet(QStringLiteral("role/get-by-business/") + pathSegment(businessId), {}, Accepts::successTrue());
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        co_return answer.read([&answer] { return objectsOf(answer.objectArray()); });
    } catch (const ServerRefusal& refused) {
        logFailure(QStringLiteral("roles not loaded"), refused);
    } catch (const ServerFault& fault) {
        logFailure(QStringLiteral("roles not loaded"), fault);
    }
    throw PlainException(QStringLiteral("Lavozimlarni olishda xatolik"));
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
        // Any other answer below 500 leaves the branch out.
        Accepts accepts = Accepts::json();
        accepts.otherAnswersRefuse = true;
        ServerRequest request = ServerRequest::get(
            QStringLiteral("branches/") + pathSegment(branch.id) + QStringLiteral("/qrcodes"), {}, std::move(accepts));
        std::optional<ServerAnswer> answer;
        try {
            QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
            answer = co_await sending;
        } catch (const ServerRefusal& refused) {
            qCInfo(lcAttendanceWire).noquote() << "a branch's codes left out:" << refused.what();
            continue;
        }
        const boost::json::object* body = answer->body().if_object();
        if (!body)
            throw PlainException(QStringLiteral("QR kodlar javobi noto‘g‘ri"));
        codes.append(BranchQrCodes::fromAnswer(branch, *body));
    }
    co_return codes;
}

}  // namespace kavsar::attendance
