#include "api_client/src/api_client/client_steps.h"

#include "api_client/logging.h"
#include "api_client/src/http/log_masking.h"

#include <QDateTime>
#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcHttp, "kavsar.http")

bool isProductSearch(const HttpRequest& request) {
    return request.extra.contains(QLatin1String(ProductSearchTimingStep::kStartedAt)) &&
           request.url.path().contains(QLatin1String("product/search/"));
}

qint64 elapsedSince(const HttpRequest& request) {
    return QDateTime::currentMSecsSinceEpoch() -
           request.extra.value(QLatin1String(ProductSearchTimingStep::kStartedAt)).toDateTime().toMSecsSinceEpoch();
}

// Sign-in bodies carry the password going out and the token coming back.
bool hidesBodies(const HttpRequest& request) {
    return request.hideBodies || request.path.startsWith(QLatin1String("auth/"));
}

// Masking a body walks all of it: skip that work when nothing would be printed.
bool logging() {
    return lcHttp().isDebugEnabled();
}

void print(const QString& line) {
    qCDebug(lcHttp).noquote() << QLatin1String(LogStep::kPrefix) + line;
}

void printBody(const QStringList& lines) {
    for (const QString& line : lines)
        print(QStringLiteral("  ") + line);
}

QString address(const HttpRequest& request) {
    return request.url.toDisplayString(QUrl::FullyEncoded);
}

}  // namespace

std::function<void()>& globalLogoutSlot() {
    static std::function<void()> slot;
    return slot;
}

QCoro::Task<void> FailureHook::onFailure(const HttpFailure& failure) {
    const int status = failure.response() ? failure.response()->status : 0;
    if (status == 401 || status == 403) {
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
        qCInfo(lcApi).noquote() << QStringLiteral("⏱️ PRODUCT SEARCH: %1 ms | status: %2 | items: %3 | search: %4")
                                       .arg(elapsedSince(response.request))
                                       .arg(response.status)
                                       .arg(items)
                                       .arg(response.request.queryValue(QStringLiteral("name")).value_or(QString()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> ProductSearchTimingStep::onFailure(const HttpFailure& failure) {
    if (isProductSearch(failure.request())) {
        qCInfo(lcApi).noquote() << QStringLiteral("❌ PRODUCT SEARCH ERROR: %1 ms | status: %2")
                                       .arg(elapsedSince(failure.request()))
                                       .arg(failure.response() ? QString::number(failure.response()->status)
                                                               : QStringLiteral("null"));
    }
    co_return;
}

QCoro::Task<void> LogStep::onRequest(HttpRequest& request) {
    if (!logging())
        co_return;
    print(QStringLiteral("→ %1 %2").arg(QString::fromLatin1(request.method), address(request)));
    print(QStringLiteral("  options: response %1%2")
              .arg(request.responseType == ResponseType::Json   ? QStringLiteral("json")
                   : request.responseType == ResponseType::Text ? QStringLiteral("text")
                                                                : QStringLiteral("bytes"),
                   request.acceptStatus ? QStringLiteral(", own accepted statuses") : QString()));
    for (const QString& line : maskedHeaderLines(request.headers))
        print(QStringLiteral("  ") + line);
    if (hidesBodies(request))
        print(QStringLiteral("  [sign-in body not shown]"));
    else
        printBody(maskedBodyLines(request.body));
    co_return;
}

QCoro::Task<std::optional<HttpFailure>> LogStep::onResponse(const HttpResponse& response) {
    if (!logging())
        co_return std::nullopt;
    print(QStringLiteral("← %1 %2").arg(response.status).arg(address(response.request)));
    if (hidesBodies(response.request))
        print(QStringLiteral("  [sign-in answer not shown]"));
    else
        printBody(maskedBodyLines(response));
    co_return std::nullopt;
}

QCoro::Task<void> LogStep::onFailure(const HttpFailure& failure) {
    if (!logging())
        co_return;
    print(QStringLiteral("✖ %1 %2: %3")
              .arg(QString::fromLatin1(failure.request().method), address(failure.request()),
                   QString::fromUtf8(failure.what())));
    if (const std::optional<HttpResponse>& response = failure.response()) {
        print(QStringLiteral("  answer %1 from %2").arg(response->status).arg(address(response->request)));
        if (hidesBodies(failure.request()))
            print(QStringLiteral("  [sign-in answer not shown]"));
        else
            printBody(maskedBodyLines(*response));
    }
    co_return;
}

}  // namespace kavsar
