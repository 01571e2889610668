#include "features/seller_dashboard/service/check_in_procedure.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "kit/map/position_provider.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <stdexcept>

namespace kavsar::seller_dashboard {

Q_LOGGING_CATEGORY(lcCheckIn, "kavsar.attendance.check_in")

namespace {

const QString kUnexpectedFailure = QStringLiteral("❌ Xatolik yuz berdi: ");
const QString kServerFailure = QStringLiteral("❌ Server bilan bog‘lanishda xato: ");

}  // namespace

// A run's own failure, shown with the text given.
class CheckInStop : public std::exception {
public:
    explicit CheckInStop(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "check-in stopped"; }

private:
    QString m_message;
};

// The failure text of a read that went wrong outside the run's own rules.
class CheckInFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExpectedAttendanceTimes {
    std::optional<QString> arrival;
    std::optional<QString> leave;
};

namespace {

std::optional<QString> timeText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw CheckInFailure(std::string(key) + " is not text");
    return toolkit::json::toQString(value->get_string());
}

// The answer of GET "user/<id>": only "object" → "arrivalTime" and "leaveTime" count.
ExpectedAttendanceTimes readExpectedTimes(const ServerAnswer& answer) {
    const boost::json::value& object = answer.object();
    if (object.is_null())
        return {};
    if (!object.is_object())
        throw CheckInFailure("the user's object is not a JSON object");
    return {timeText(object.as_object(), "arrivalTime"), timeText(object.as_object(), "leaveTime")};
}

boost::json::object recordBody(const QString& userId, const AttendanceQr& qr, const GeoPoint& position, bool isCheckIn,
                               const std::optional<QString>& reason) {
    boost::json::object body;
    body["userID"] = toolkit::json::toJsonString(userId);
    body["branchID"] = toolkit::json::toJsonString(qr.branchId);
    body["latitude"] = position.latitude;
    body["longitude"] = position.longitude;
    body["checkIn"] = isCheckIn;
    if (reason)
        body["description"] = toolkit::json::toJsonString(*reason);
    else
        body["description"] = nullptr;
    return body;
}

// The record is taken only as 200 with "success" true. A refusal is told by the server's
// message; a body that is no JSON object, by its own words, never by its reader.
ServerRequest recordRequest(boost::json::object body) {
    Accepts accepts = Accepts::successTrue();
    accepts.otherAnswersRefuse = true;
    ServerRequest request =
        ServerRequest::post(QStringLiteral("workTime/check-in-out"), boost::json::value(std::move(body)), accepts);
    request.refused = [](const ServerRefusal& refusal) {
        throw CheckInStop(QStringLiteral("❌ ") + refusal.serverMessage().value_or(QStringLiteral("Noma'lum xato")));
    };
    return request;
}

}  // namespace

CheckInEnvironment CheckInEnvironment::withDefaults() const {
    CheckInEnvironment environment = *this;
    environment.devices = devices.withDefaults();
    if (!environment.now)
        environment.now = [] { return QDateTime::currentDateTime(); };
    return environment;
}

QCoro::Task<bool> handleCheckInOrOut(QPointer<QWidget> context, ApiClient& apiClient, bool isCheckIn,
                                     CheckInEnvironment environment) {
    const CheckInEnvironment env = environment.withDefaults();
    if (!env.prompts)
        co_return false;
    CheckInPrompts& prompts = *env.prompts;
    try {
        auto scanning = env.devices.scanner->scan(context);
        const QString scanned = co_await scanning;
        if (!context)
            co_return false;
        const AttendanceQrReading reading = readAttendanceQr(scanned);
        if (!reading.qr)
            throw CheckInStop(reading.error);
        const AttendanceQr qr = *reading.qr;

        PositionProvider& location = *env.devices.location;
        auto askingService = location.isServiceEnabled();
        const bool switchedOn = co_await askingService;
        if (!switchedOn)
            throw std::runtime_error("Joylashuv xizmati mavjud emas");
        auto checking = location.checkPermission();
        PositionProvider::Permission permission = co_await checking;
        if (permission == PositionProvider::Permission::denied) {
            auto requesting = location.requestPermission();
            permission = co_await requesting;
            if (permission == PositionProvider::Permission::denied)
                throw CheckInStop(QStringLiteral("❌ GPS ruxsat berilmagan"));
        }
        if (permission == PositionProvider::Permission::deniedForever)
            throw CheckInStop(QStringLiteral("❌ GPS butunlay bloklangan"));
        auto positioning = location.currentPosition();
        const std::optional<GeoPoint> read = co_await positioning;
        if (!context)
            co_return false;
        if (!read)
            throw std::runtime_error("Joylashuv xizmati mavjud emas");
        const GeoPoint position = *read;
        // A position that is no place on earth must never be measured or sent.
        if (!isValidPosition(position.latitude, position.longitude))
            throw CheckInFailure("the device position is not valid");

        const double distance = calculateDistance(position.latitude, position.longitude, qr.latitude, qr.longitude);
        if (distance > kAttendanceMaxDistance) {
            auto closed = prompts.showOutOfRange(context);
            co_await closed;
            co_return false;
        }

        auto readingUserId = apiClient.userStorage().fetchUserId();
        const QString userId = co_await readingUserId;
        if (!context)
            co_return false;
        if (userId.isEmpty())
            throw CheckInStop(QStringLiteral("❌ Foydalanuvchi ID topilmadi"));

        auto askingUser = sendRequest(
            apiClient, ServerRequest::get(QStringLiteral("user/") + pathSegment(userId), {}, Accepts::envelope()));
        const ServerAnswer userAnswer = co_await askingUser;
        if (!context)
            co_return false;
        const ExpectedAttendanceTimes times = readExpectedTimes(userAnswer);
        const QDateTime now = env.now();
        const QDateTime expectedArrival = expectedMoment(times.arrival, now.date(), QTime(8, 0));
        const QDateTime expectedLeave = expectedMoment(times.leave, now.date(), QTime(17, 0));

        std::optional<QString> reason;
        if (const std::optional<AttendanceReason> needed =
                attendanceReasonNeeded(isCheckIn, now, expectedArrival, expectedLeave)) {
            auto asking = prompts.askReason(context, *needed, now);
            reason = co_await asking;
            if (!context)
                co_return false;
            if (!reason)
                throw CheckInStop(QStringLiteral("❌ Izoh kiritish majburiy!"));
        }

        try {
            auto sending = sendRequest(apiClient, recordRequest(recordBody(userId, qr, position, isCheckIn, reason)));
            co_await sending;
        } catch (const CheckInStop&) {
            throw;
        } catch (const ServerFault& fault) {
            if (!fault.statusCode())
                throw CheckInStop(QStringLiteral("❌ Server javobi noto‘g‘ri formatda"));
            throw CheckInStop(kServerFailure + shownReason(std::current_exception()));
        } catch (const std::exception&) {
            throw CheckInStop(kServerFailure + shownReason(std::current_exception()));
        }
        if (!context)
            co_return false;
        auto confirmed = prompts.showSuccess(context, isCheckIn);
        co_await confirmed;
        co_return true;
    } catch (const CheckInStop& stop) {
        if (context)
            prompts.showNoticeBar(context, stop.message());
    } catch (const std::exception& failure) {
        qCWarning(lcCheckIn) << "check-in failed:" << failure.what();
        if (context)
            prompts.showNoticeBar(context, kUnexpectedFailure + shownReason(std::current_exception()));
    }
    co_return false;
}

}  // namespace kavsar::seller_dashboard
