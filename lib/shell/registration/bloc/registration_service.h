#pragma once

#include "core/api_client/http/http_client.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {

// What the phone check found out.
struct PhoneCheck {
    enum class Result { free, taken, failed };
    Result result = Result::failed;
    // For a failed check: the text the wizard shows.
    QString errorMessage;

    bool operator==(const PhoneCheck&) const = default;
};

// The answer of "business/create"; none when the server gave no answer.
struct CreationAnswer {
    std::optional<int> status;
    QByteArray body;
    // Why there was no answer.
    QString error;
};

// The registration's requests: straight to the server base address, without a bearer token
// and without the reachability probe, since nobody is signed in yet. No request or answer
// body is logged: the creation request carries the new owner's password.
class RegistrationService {
public:
    // `baseUrl` ends in "/".
    explicit RegistrationService(QUrl baseUrl, std::chrono::milliseconds phoneCheckLimit = std::chrono::seconds(10));

    // GET "auth/check-username": free only for status 200 with the body exactly "true". A
    // request without an answer throws HttpFailure.
    QCoro::Task<bool> checkUsernameAvailability(QString username);
    // GET "auth/check-phone" within its limit: free for status 200 with the trimmed body
    // "true"; another status or no answer is a failed check, never "taken".
    QCoro::Task<PhoneCheck> checkPhoneNumberAvailability(QString phone);
    // POST "business/create" with the registration request.
    QCoro::Task<CreationAnswer> createBusiness(boost::json::object request);

private:
    HttpClient m_client;
    HttpClient m_phoneClient;
};

}  // namespace kavsar
