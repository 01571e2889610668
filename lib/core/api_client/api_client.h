#pragma once

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/exceptions/unknown_exceptions.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/network_info/network_info.h"
#include "core/api_client/steps/token_step.h"
#include "core/api_client/token_storage/custom_token_storage.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/records/login/login_request_model.h"
#include "core/records/user/user_model.h"
#include "toolkit/json/json.h"
#include "toolkit/protect/protect.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace kavsar {

class WritesInDoubt;

struct ApiClientSettings {
    HttpClientSettings http;
    std::shared_ptr<ReachabilityChecker> checker;

    // The server base address of the deployment settings, 30 s to connect and 30 s to
    // receive, and the process-wide reachability checker.
    static ApiClientSettings fromDeployment();
};

// The one way to the REST server. Every client object has its own HTTP client and
// reachability probe with the same chain of steps (failure hook, product-search timing,
// the process-wide token step, log); all share the token step, the token store and the
// session store, so a token set or removed through one is seen by all.
class ApiClient : public QObject {
    Q_OBJECT

public:
    // Opens the per-user preferences store and sets up the process-wide token store; must
    // complete before the first client object is built.
    static void init();
    // The same over a given store and protector (tests: files in a temporary folder).
    static void init(std::shared_ptr<QSettings> preferences, toolkit::protect::DataProtector protector);
    // The preferences store that init opened.
    static std::shared_ptr<QSettings> preferences();
    // The process-wide token store (ApiClient._customStorage); feature services that send
    // requests of their own take the bearer token from here.
    static CustomTokenStorage& customStorage();
    // The process-wide logout callback, called for a failure answered 401 or 403.
    static std::function<void()>& onGlobalLogout();

    // Throws std::logic_error when init has not completed.
    explicit ApiClient(UserStorage& userStorage, ApiClientSettings settings = ApiClientSettings::fromDeployment(),
                       QObject* parent = nullptr);
    ~ApiClient() override;

    // The HTTP client with the chain: for requests of one's own (no probe, no conversion).
    HttpClient& http() const { return *m_http; }
    UserStorage& userStorage() const { return m_userStorage; }
    const NetworkInfoImpl& networkInfo() const { return m_networkInfo; }
    TokenStep& tokenStep() const { return *m_tokenStep; }
    // The writes of money and stock whose answer said nothing, for every form and across
    // restarts (kept in the preferences store).
    WritesInDoubt& writesInDoubt() const { return *m_writesInDoubt; }

    AuthenticationStatus authenticationStatus() const { return m_tokenStep->status(); }
    // The listener hears the current status at once, then every change while `context` lives.
    QMetaObject::Connection onAuthenticationStatus(QObject* context,
                                                   std::function<void(AuthenticationStatus)> listener) const;

    // The stored token, read from the token store (not from the token step's memory).
    QCoro::Task<std::optional<AccessToken>> currentToken() const;
    // Whether a token that is not blank is stored: for the pages that open only while signed
    // in, and leave signing their calls to the layer.
    QCoro::Task<bool> hasToken() const;
    QCoro::Task<QString> businessId() const;
    // Whether a business id is stored: for the calls that ask nothing without one, and leave
    // the id itself to the layer (kBusinessIdSlot).
    QCoro::Task<bool> hasBusiness() const;

    // Sign-in: POST "auth/login"; stores the branches, business id, user id, permission codes
    // and user record, then sets the token, which announces the signed-in state. An answer
    // without a usable token fails like a bad answer and stores nothing.
    QCoro::Task<UserModel> authenticate(LoginRequestModel login);
    // Forgets the token: deletes the stored one and reports unauthenticated.
    QCoro::Task<void> unauthenticate();

    // The sellers of a branch. Never fails: offline, a refused answer or any failure is the
    // empty list (and a console line).
    QCoro::Task<QList<UserModel>> getTradersByBranch(QString branchId);

    // GET `path` (with its own query) as raw bytes.
    QCoro::Task<QByteArray> downloadFile(QString path);
    // The address of a stored attachment; no request is made.
    QString getImageUrl(const QString& id) const;

    // --- the request shape, for the client operations ------------------------------------

    // NoInternetConnection when the probe answers false, or when the client was destroyed
    // while the probe ran.
    QCoro::Task<void> requireConnection() const;

    // Inside catch (...): raises the current exception as the error model has it. A
    // failure of the HTTP client becomes NetworkExceptions::fromCode's; the error model's
    // own types and type mismatches of the answer pass as they are; anything else becomes
    // UnknownExceptions with its text ("Exception: " + message for a PlainException).
    [[noreturn]] static void rethrowInErrorModel();

    // The record under "object" of a 200 answer; any other status is NoInternetConnection
    // (with that status and the server's message).
    template <toolkit::json::JsonRecord T>
    static T readObject(const HttpResponse& response) {
        return T::fromJson(objectOf(response));
    }
    template <toolkit::json::JsonRecord T>
    static QList<T> readObjectList(const HttpResponse& response) {
        return toolkit::json::readList<T>(objectOf(response), "object");
    }

    // Probe, send, read "object" as T (or a list of T), failures converted.
    template <toolkit::json::JsonRecord T>
    QCoro::Task<T> fetchObject(HttpRequest request) {
        co_await requireConnection();
        try {
            const HttpResponse response = co_await m_http->send(std::move(request));
            co_return readObject<T>(response);
        } catch (...) {
            rethrowInErrorModel();
        }
    }
    template <toolkit::json::JsonRecord T>
    QCoro::Task<QList<T>> fetchList(HttpRequest request) {
        co_await requireConnection();
        try {
            const HttpResponse response = co_await m_http->send(std::move(request));
            co_return readObjectList<T>(response);
        } catch (...) {
            rethrowInErrorModel();
        }
    }
    // Probe, send; true when the status is one of `successStatuses`, false for another
    // answer; failures converted.
    QCoro::Task<bool> fetchSuccess(HttpRequest request, QList<int> successStatuses = {200});
    // The same, but another answer is a RefusedAnswer with its status and the server's
    // message ("Bunday tur bor"), so the caller can say why: true or a failure, never false.
    QCoro::Task<bool> fetchAccepted(HttpRequest request, QList<int> successStatuses = {200});
    // The same, for the changes whose refusal is told as no data: another answer is
    // NoInternetConnection with its status and the server's message.
    QCoro::Task<void> fetchAcceptedAsRead(HttpRequest request, QList<int> successStatuses = {200});

Q_SIGNALS:
    // The business's dollar rate was changed on the server (the settings' change, once the
    // server confirmed it): pages that convert with a rate they read take this one.
    void dollarRateChanged(double rate);

private:
    enum class Refusal { no, failure, noData };
    QCoro::Task<bool> fetchVerdict(HttpRequest request, QList<int> successStatuses, Refusal refusal);
    // The answer's "object" after the 200 check; a missing one is a type mismatch.
    static const boost::json::value& objectOf(const HttpResponse& response);

    UserStorage& m_userStorage;
    NetworkInfoImpl m_networkInfo;
    HttpClient* m_http;
    std::shared_ptr<TokenStep> m_tokenStep;
    std::unique_ptr<WritesInDoubt> m_writesInDoubt;
};

}  // namespace kavsar
