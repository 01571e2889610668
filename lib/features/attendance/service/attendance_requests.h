#pragma once

// The wire of the attendance pages. Each page builds its own small client over the shared
// REST client and drops it with the page; requests go through the server layer, signed with the
// stored token where the page needs one.
//
// The month and ranking reads fail as the layer judges them (core/api_client/server_call.h): a
// refusal with the server's words or its status, a fault of the server, a transport failure;
// never with the answer's body. The lateness rules' operations keep their own phrases.

#include "core/records/branch/branch_model.h"
#include "features/attendance/models/attendance_ranking_model.h"
#include "features/attendance/models/work_time_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::attendance {

// One employee's records of a month for the calendar: GET "workTime/oneuser/{id}" with
// "year" and "month" (1 to 12, no leading zero), signed with the stored token. The "attendance"
// list of the answer's "object"; none (and a console line) for another status, a body that is
// not JSON or of another shape, or a failure of the transport.
QCoro::Task<std::optional<boost::json::array>> fetchEmployeeMonth(ApiClient& client, QString employeeId, int year,
                                                                  int month);

namespace month {

// The monthly staff attendance's client.
class WorkTimeService {
public:
    explicit WorkTimeService(ApiClient& client) : m_client(client) {}

    // GET "branch/get-by-business/{businessId}": the branches of a JSON list body (or of the
    // list under "object").
    QCoro::Task<QList<BranchModel>> getBranches(QString businessId);
    // GET "workTime/attendance/month/users" with "businessId", "year", "month", "page",
    // "size" = 10, then "branchId" when given and not empty, then "search" trimmed when not
    // empty: the "content" of the answer.
    QCoro::Task<QList<UserMonthAttendance>> getUsersAttendanceByMonth(QString businessId, int year, int month, int page,
                                                                      std::optional<QString> branchId,
                                                                      std::optional<QString> search);

    static constexpr int kPageSize = 10;

private:
    ApiClient& m_client;
};

}  // namespace month

namespace ranking {

// The attendance ranking's client; shares only its name with the monthly one.
class WorkTimeService {
public:
    explicit WorkTimeService(ApiClient& client) : m_client(client) {}

    // GET "workTime/attendance/ranking" with "businessId", "year", "month" and "branchId"
    // only when given and not empty; the body itself is the ranking.
    QCoro::Task<AttendanceRankingResponseModel> getAttendanceRanking(QString businessId, int year, int month,
                                                                     std::optional<QString> branchId);
    // GET "branch/get-all": the "object" list of a successful answer.
    QCoro::Task<QList<BranchModel>> getBranches();

private:
    ApiClient& m_client;
};

}  // namespace ranking

// A lateness rule as the page sends it, keys in the server's order.
struct LatenessRuleUpload {
    QString businessId;
    QString branchId;
    QString roleId;
    qint64 minute = 0;
    double score = 0;
    QString name;
    QString description = QStringLiteral("Kechikish balli");

    boost::json::object toJson() const;
};

// The lateness rules' client.
class LatenessService {
public:
    explicit LatenessService(ApiClient& client) : m_client(client) {}

    // GET "lateness-setting/by-business/{businessId}": the list body; "Ma’lumotlarni
    // yuklashda xatolik" otherwise.
    QCoro::Task<QList<boost::json::object>> getAll(QString businessId);
    // POST "lateness-setting": true on 200, false for another answer.
    QCoro::Task<bool> add(LatenessRuleUpload rule);
    // DELETE "lateness-setting/{id}": true on 200, false for another answer.
    QCoro::Task<bool> remove(QString ruleId);
    // GET "role/get-by-business/{businessId}": the "object" list of a successful answer;
    // "Lavozimlarni olishda xatolik" otherwise, "Token topilmadi" without a token.
    QCoro::Task<QList<boost::json::object>> fetchRoleList(QString businessId);

private:
    ApiClient& m_client;
};

// A branch's two check-in codes as the server answers GET "branches/{id}/qrcodes".
struct BranchQrCodes {
    QString id;
    QString name;
    QString qrCheckIn;  // the answer's code, empty when missing
    QString qrCheckOut;
    QString qrCheckInText;  // the code, or the branch id + "|check-in" when missing
    QString qrCheckOutText;

    static BranchQrCodes fromAnswer(const BranchModel& branch, const boost::json::object& answer);
    bool operator==(const BranchQrCodes&) const = default;
};

// The codes of every branch in turn; a branch answered with another status below 500 is left
// out. Fails when a request fails or a 200 body is not a JSON map.
QCoro::Task<QList<BranchQrCodes>> fetchBranchQrCodes(ApiClient& client, QList<BranchModel> branches);

}  // namespace kavsar::attendance
