#include "core/api_client/steps/client_steps.h"

#include "core/api_client/http/log_masking.h"
#include "core/api_client/logging.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <chrono>

namespace kavsar {

Q_LOGGING_CATEGORY(lcHttp, "kavsar.http", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHttpBody, "kavsar.http.body", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHttpTiming, "kavsar.http.timing", QtWarningMsg)

namespace {

constexpr const char* kLogStartedAt = "_logStartedAt";

bool isProductSearch(const HttpRequest& request) {
    return request.extra.contains(QLatin1String(ProductSearchTimingStep::kStartedAt)) &&
           request.url.path().contains(QLatin1String("product/search/"));
}

qint64 elapsedSince(const HttpRequest& request) {
    return QDateTime::currentMSecsSinceEpoch() -
           request.extra.value(QLatin1String(ProductSearchTimingStep::kStartedAt)).toDateTime().toMSecsSinceEpoch();
}

qint64 steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 loggedElapsed(const HttpRequest& request) {
    return steadyMilliseconds() - request.extra.value(QLatin1String(kLogStartedAt)).toLongLong();
}

// Sign-in bodies carry the password going out and the token coming back.
bool hidesBodies(const HttpRequest& request) {
    return request.hideBodies || request.path.startsWith(QLatin1String("auth/"));
}

// Masking a body walks all of it: skip that work when nothing would be printed.
bool bodiesLogged() {
    return lcHttpBody().isDebugEnabled();
}

void printDetail(const QString& line) {
    qCDebug(lcHttpBody).noquote() << QLatin1String(LogStep::kPrefix) + line;
}

void printBody(const QStringList& lines) {
    for (const QString& line : lines)
        printDetail(QStringLiteral("  ") + line);
}

QString address(const HttpRequest& request) {
    return maskedAddress(request.url);
}

QString methodAndAddress(const HttpRequest& request) {
    return QString::fromLatin1(request.method) + u' ' + address(request);
}

}  // namespace

std::function<void()>& globalLogoutSlot() {
    static std::function<void()> slot;
    return slot;
}

QCoro::Task<void> FailureHook::onFailure(const HttpFailure& failure) {
    const int status = failure.response() ? failure.response()->status : 0;
    if ((status == 401 || status == 403) && failure.request().signsOutOnRefusal) {
        qCWarning(lcApi).noquote() << QStringLiteral("🚨 403 Xatolik (Global)! Logout...");
        if (const std::function<void()>& logout = globalLogoutSlot())
            logout();
    }
    co_return;
}

QCoro::Task<void> ProductSearchTimingStep::onRequest(HttpRequest& request) {
    request.extra.insert(QLatin1String(kStartedAt), QDateTime::currentDateTime());
    co_return;
}

QCoro::Task<std::optional<HttpFailure>> ProductSearchTimingStep::onResponse(const HttpResponse& response) {
    if (isProductSearch(response.request)) {
        const boost::json::object* body = response.data.if_object();
        const boost::json::value* object = body ? body->if_contains("object") : nullptr;
        const qsizetype items = object && object->is_array() ? static_cast<qsizetype>(object->get_array().size()) : 0;
        qCInfo(lcHttpTiming).noquote()
            << QStringLiteral("⏱️ PRODUCT SEARCH: %1 ms | status: %2 | items: %3 | search: %4")
                   .arg(elapsedSince(response.request))
                   .arg(response.status)
                   .arg(items)
                   .arg(response.request.queryValue(QStringLiteral("name")).value_or(QString()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> ProductSearchTimingStep::onFailure(const HttpFailure& failure) {
    if (isProductSearch(failure.request())) {
        qCInfo(lcHttpTiming).noquote() << QStringLiteral("❌ PRODUCT SEARCH ERROR: %1 ms | status: %2")
                                              .arg(elapsedSince(failure.request()))
                                              .arg(failure.response() ? QString::number(failure.response()->status)
                                                                      : QStringLiteral("null"));
    }
    co_return;
}

QCoro::Task<void> LogStep::onRequest(HttpRequest& request) {
    request.extra.insert(QLatin1String(kLogStartedAt), steadyMilliseconds());
    if (!bodiesLogged())
        co_return;
    printDetail(QStringLiteral("→ ") + methodAndAddress(request));
    printDetail(QStringLiteral("  options: response %1%2")
                    .arg(request.responseType == ResponseType::Json   ? QStringLiteral("json")
                         : request.responseType == ResponseType::Text ? QStringLiteral("text")
                                                                      : QStringLiteral("bytes"),
                         request.acceptStatus ? QStringLiteral(", own accepted statuses") : QString()));
    for (const QString& line : maskedHeaderLines(request.headers))
        printDetail(QStringLiteral("  ") + line);
    if (hidesBodies(request))
        printDetail(QStringLiteral("  [sign-in body not shown]"));
    else
        printBody(maskedBodyLines(request.body));
    co_return;
}

QCoro::Task<std::optional<HttpFailure>> LogStep::onResponse(const HttpResponse& response) {
    qCInfo(lcHttp).noquote() << QStringLiteral("%1← %2 %3 (%4 bytes, %5 ms)")
                                    .arg(QLatin1String(kPrefix))
                                    .arg(response.status)
                                    .arg(methodAndAddress(response.request))
                                    .arg(response.raw.size())
                                    .arg(loggedElapsed(response.request));
    if (!bodiesLogged())
        co_return std::nullopt;
    if (hidesBodies(response.request))
        printDetail(QStringLiteral("  [sign-in answer not shown]"));
    else
        printBody(maskedBodyLines(response));
    co_return std::nullopt;
}

QCoro::Task<void> LogStep::onFailure(const HttpFailure& failure) {
    qCWarning(lcHttp).noquote() << QStringLiteral("%1✖ %2: %3 (%4 ms)")
                                       .arg(QLatin1String(kPrefix), methodAndAddress(failure.request()),
                                            QString::fromUtf8(failure.what()))
                                       .arg(loggedElapsed(failure.request()));
    if (!bodiesLogged())
        co_return;
    if (const std::optional<HttpResponse>& response = failure.response()) {
        printDetail(QStringLiteral("  answer %1 from %2").arg(response->status).arg(address(response->request)));
        if (hidesBodies(failure.request()))
            printDetail(QStringLiteral("  [sign-in answer not shown]"));
        else
            printBody(maskedBodyLines(*response));
    }
    co_return;
}

}  // namespace kavsar
