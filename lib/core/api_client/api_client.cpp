#include "core/api_client/api_client.h"
#include "core/storage/writes_in_doubt.h"

#include "core/api_client/logging.h"
#include "core/api_client/server_call.h"
#include "core/api_client/steps/client_steps.h"
#include "core/storage/persistent_storage.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>

#include <stdexcept>

namespace kavsar {

Q_LOGGING_CATEGORY(lcApi, "kavsar.api", QtInfoMsg)

namespace {

struct ProcessWide {
    std::shared_ptr<QSettings> preferences;
    std::shared_ptr<CustomTokenStorage> tokenStorage;
    std::shared_ptr<TokenStep> tokenStep;
};

ProcessWide& processWide() {
    static ProcessWide state;
    return state;
}

const QString kBadAnswer = QStringLiteral("Noto‘g‘ri javob formati");

}  // namespace

ApiClientSettings ApiClientSettings::fromDeployment() {
    ApiClientSettings settings;
    settings.http.baseUrl = DeploymentConfig::current().apiBase;
    settings.checker = ReachabilityChecker::shared();
    return settings;
}

void ApiClient::init() {
    init(PersistentStorage::openPreferencesStore(), toolkit::protect::DataProtector());
}

void ApiClient::init(std::shared_ptr<QSettings> preferences, toolkit::protect::DataProtector protector) {
    ProcessWide& state = processWide();
    if (state.tokenStep)
        throw std::logic_error("ApiClient::init after the first client object was built");
    state.preferences = preferences;
    state.tokenStorage =
        std::make_shared<CustomTokenStorage>(PersistentStorage(std::move(preferences)), std::move(protector));
}

std::shared_ptr<QSettings> ApiClient::preferences() {
    return processWide().preferences;
}

CustomTokenStorage& ApiClient::customStorage() {
    if (!processWide().tokenStorage)
        throw std::logic_error("ApiClient::init has not completed");
    return *processWide().tokenStorage;
}

std::function<void()>& ApiClient::onGlobalLogout() {
    return globalLogoutSlot();
}

ApiClient::ApiClient(UserStorage& userStorage, ApiClientSettings settings, QObject* parent)
    : QObject(parent),
      m_userStorage(userStorage),
      m_networkInfo(settings.checker ? settings.checker : ReachabilityChecker::shared()),
      m_http(new HttpClient(settings.http, this)),
      m_writesInDoubt(std::make_unique<WritesInDoubt>(
          processWide().preferences, settings.http.baseUrl.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString())) {
    ProcessWide& state = processWide();
    if (!state.tokenStorage)
        throw std::logic_error("ApiClient built before ApiClient::init completed");
    if (!state.tokenStep)
        state.tokenStep = std::make_shared<TokenStep>(state.tokenStorage);
    m_tokenStep = state.tokenStep;
    m_http->addStep(std::make_shared<FailureHook>());
    m_http->addStep(std::make_shared<ProductSearchTimingStep>());
    m_http->addStep(m_tokenStep);
    m_http->addStep(std::make_shared<LogStep>());
}

ApiClient::~ApiClient() {
    // Replies ended by the HTTP client's end may resume sends that note a write in doubt: the
    // store they write to goes after it.
    delete m_http;
}

QMetaObject::Connection ApiClient::onAuthenticationStatus(QObject* context,
                                                          std::function<void(AuthenticationStatus)> listener) const {
    listener(m_tokenStep->status());
    return connect(m_tokenStep.get(), &TokenStep::statusChanged, context, std::move(listener));
}

QCoro::Task<std::optional<AccessToken>> ApiClient::currentToken() const {
    co_return co_await customStorage().read();
}

QCoro::Task<bool> ApiClient::hasToken() const {
    const std::optional<AccessToken> stored = co_await customStorage().read();
    co_return stored && !stored->accessToken.isEmpty();
}

QCoro::Task<QString> ApiClient::businessId() const {
    co_return co_await m_userStorage.fetchBusinessID();
}

QCoro::Task<bool> ApiClient::hasBusiness() const {
    const QString stored = co_await m_userStorage.fetchBusinessID();
    co_return !stored.isEmpty();
}

QCoro::Task<void> ApiClient::requireConnection() const {
    // The probe is shared by every client and may answer after this one was destroyed;
    // the request is then never made, and the caller must not go on to touch the client.
    const QPointer<const ApiClient> alive(this);
    // Awaited on a line of its own: GCC 12 miscompiles co_await inside a condition.
    const bool connected = co_await m_networkInfo.isConnected();
    if (!connected || !alive)
        throw NoInternetConnection();
}

void ApiClient::rethrowInErrorModel() {
    try {
        throw;
    } catch (const NoInternetConnection&) {
        throw;
    } catch (const NetworkExceptions&) {
        throw;
    } catch (const UnknownExceptions&) {
        throw;
    } catch (const toolkit::json::JsonTypeError&) {
        throw;
    } catch (const HttpFailure& failure) {
        throw NetworkExceptions::fromCode(failure).failure();
    } catch (const PlainException& error) {
        throw UnknownExceptions::fromMessage(error.text()).failure();
    } catch (const std::exception& error) {
        throw UnknownExceptions::fromMessage(QString::fromUtf8(error.what())).failure();
    }
}

const boost::json::value& ApiClient::objectOf(const HttpResponse& response) {
    if (response.status != 200)
        throw NoInternetConnection::forAnswer(response);
    const toolkit::json::Reader body(response.data, "answer");
    const boost::json::value* object = body.find("object");
    if (!object)
        throw toolkit::json::JsonTypeError("object", "object", body.has("object") ? "null" : "missing");
    return *object;
}

QCoro::Task<bool> ApiClient::fetchSuccess(HttpRequest request, QList<int> successStatuses) {
    return fetchVerdict(std::move(request), std::move(successStatuses), Refusal::no);
}

QCoro::Task<bool> ApiClient::fetchAccepted(HttpRequest request, QList<int> successStatuses) {
    return fetchVerdict(std::move(request), std::move(successStatuses), Refusal::failure);
}

QCoro::Task<void> ApiClient::fetchAcceptedAsRead(HttpRequest request, QList<int> successStatuses) {
    co_await fetchVerdict(std::move(request), std::move(successStatuses), Refusal::noData);
}

QCoro::Task<bool> ApiClient::fetchVerdict(HttpRequest request, QList<int> successStatuses, Refusal refusal) {
    co_await requireConnection();
    try {
        HttpResponse response;
        try {
            response = co_await m_http->send(std::move(request));
        } catch (const HttpFailure& failure) {
            // A refusal whose body does not read is still a refusal, told by its status; a 5xx
            // is no refusal whatever its body, and a write it answers may be stored.
            const bool unreadableRefusal = failure.kind() == HttpFailureKind::Unknown && failure.response() &&
                                           failure.response()->status > 0 && failure.response()->status < 500 &&
                                           !successStatuses.contains(failure.response()->status);
            if (refusal == Refusal::no || !unreadableRefusal)
                throw;
            response = *failure.response();
        }
        if (successStatuses.contains(response.status)) {
            // A page from what stands before the server (a proxy's "502 Bad Gateway" sent with
            // 200) stored nothing.
            judgeAnswer(std::move(response), Accepts::statusOnly(successStatuses));
            co_return true;
        }
        if (refusal == Refusal::failure)
            throw RefusedAnswer(response.status, answerMessage(response.data));
        if (refusal == Refusal::noData)
            throw NoInternetConnection::forAnswer(response);
        co_return false;
    } catch (...) {
        rethrowInErrorModel();
    }
}

QCoro::Task<UserModel> ApiClient::authenticate(LoginRequestModel login) {
    co_await requireConnection();
    try {
        HttpRequest request = apiRequest("POST", QStringLiteral("auth/login"), {}, login.toJson());
        request.hideBodies = true;
        const HttpResponse response = co_await m_http->send(std::move(request));
        if (response.status != 200)
            throw PlainException(kBadAnswer);
        const toolkit::json::Reader body(response.data, "answer");
        const boost::json::value* object = body.find("object");
        if (!object)
            throw toolkit::json::JsonTypeError("object", "object", "missing");
        const UserModel user = UserModel::fromJson(*object);
        // The token travels in "message"; without a usable one the session cannot start.
        const boost::json::value* message = body.find("message");
        if (!message || !message->is_string() || message->get_string().empty())
            throw PlainException(kBadAnswer);

        // The whole session is stored before the token: setting the token announces the
        // signed-in state, and the first screen and the menus are chosen from what is stored.
        co_await m_userStorage.setBranches(user.branches);
        co_await m_userStorage.setBusinessId(user.business.id);
        co_await m_userStorage.setUserId(user.id);
        co_await m_userStorage.setPermissions(user.role.permissions);
        co_await m_userStorage.setUser(user);
        AccessToken token;
        token.accessToken = toolkit::json::toQString(message->get_string());
        token.tokenType = QStringLiteral("bearer");
        co_await m_tokenStep->setToken(token);
        co_return user;
    } catch (...) {
        rethrowInErrorModel();
    }
}

QCoro::Task<void> ApiClient::unauthenticate() {
    co_await m_tokenStep->setToken(std::nullopt);
}

namespace {

void printTraders(const QString& branchId, const QList<UserModel>& traders) {
    qCDebug(lcApi).noquote() << QStringLiteral(
        "=================== SOTUVCHILAR (TRADERS) RO'YXATI ===================");
    qCDebug(lcApi).noquote() << QStringLiteral("Filial ID: ") + branchId;
    qCDebug(lcApi).noquote() << QStringLiteral("Jami topilgan sotuvchilar soni: %1").arg(traders.size());
    for (qsizetype i = 0; i < traders.size(); ++i) {
        const UserModel& trader = traders[i];
        qCDebug(lcApi).noquote() << QStringLiteral("%1. ID: %2 | Ism: %3 | Familiya: %4 | Username: %5 | Maosh: %6")
                                        .arg(i + 1)
                                        .arg(trader.id, trader.firstName, trader.lastName, trader.username)
                                        .arg(trader.salary);
    }
    qCDebug(lcApi).noquote() << QString(70, u'=');
}

}  // namespace

QCoro::Task<QList<UserModel>> ApiClient::getTradersByBranch(QString branchId) {
    try {
        const bool connected = co_await m_networkInfo.isConnected();
        if (!connected)
            co_return QList<UserModel>();
        HttpRequest request = apiRequest("GET", QStringLiteral("user/get-traders-by-branch/") + pathSegment(branchId));
        const HttpResponse response = co_await m_http->send(std::move(request));
        if (response.status != 200) {
            qCWarning(lcApi).noquote() << QStringLiteral("⚠️ Server xatosi (Trader): %1").arg(response.status);
            co_return QList<UserModel>();
        }
        const boost::json::value* object = nullptr;
        bool refused = response.data.is_null();
        if (!refused) {
            const toolkit::json::Reader body(response.data, "answer");
            const boost::json::value* success = body.find("success");
            refused = success && success->is_bool() && !success->get_bool();
            object = body.find("object");
        }
        if (refused || !object) {
            qCDebug(lcApi).noquote() << QStringLiteral("⚠️ Traderlar topilmadi, davom etamiz...");
            co_return QList<UserModel>();
        }
        if (!object->is_array())
            co_return QList<UserModel>();
        const QList<UserModel> traders = toolkit::json::readList<UserModel>(*object, "object");
        printTraders(branchId, traders);
        co_return traders;
    } catch (const std::exception& error) {
        qCWarning(lcApi).noquote() << QStringLiteral("⚠️ Traderlarni olishda xatolik: ") +
                                          QString::fromUtf8(error.what());
    }
    co_return QList<UserModel>();
}

QCoro::Task<QByteArray> ApiClient::downloadFile(QString path) {
    co_await requireConnection();
    try {
        HttpRequest request = apiRequest("GET", std::move(path));
        request.responseType = ResponseType::Bytes;
        const HttpResponse response = co_await m_http->send(std::move(request));
        if (response.status != 200)
            throw PlainException(QStringLiteral("Failed to download file: %1").arg(response.status));
        co_return std::move(response.raw);
    } catch (...) {
        rethrowInErrorModel();
    }
}

QString ApiClient::getImageUrl(const QString& id) const {
    return m_http->baseUrl().toString(QUrl::FullyEncoded) + QStringLiteral("attachment/download/") + pathSegment(id);
}

}  // namespace kavsar
