#include "core/api_client/server_call.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcServerCall, "kavsar.api.answers", QtInfoMsg)

std::string callOf(const HttpResponse& response) {
    return (QString::fromLatin1(response.request.method) + u' ' + response.request.path).toStdString();
}

bool isHtmlPage(const HttpResponse& response) {
    if (response.header("Content-Type").toLower().contains("html"))
        return true;
    const QByteArray start = response.raw.trimmed().left(16).toLower();
    return start.startsWith("<!doctype") || start.startsWith("<html");
}

bool isJsonBody(const HttpResponse& response) {
    // The transport decodes only an answer marked as JSON; another one arrives as its text.
    return response.header("Content-Type").toLower().contains("json") && !response.raw.trimmed().isEmpty();
}

const boost::json::value& nullValue() {
    static const boost::json::value none;
    return none;
}

}  // namespace

namespace {

Accepts accepting(QList<int> statuses, Accepts::Body body, Accepts::Success success = Accepts::Success::NotRead) {
    Accepts accepts;
    accepts.statuses = std::move(statuses);
    accepts.body = body;
    accepts.success = success;
    return accepts;
}

}  // namespace

Accepts Accepts::envelope(QList<int> statuses) {
    return accepting(std::move(statuses), Body::Envelope);
}

Accepts Accepts::successTrue(QList<int> statuses) {
    return accepting(std::move(statuses), Body::Envelope, Success::MustBeTrue);
}

Accepts Accepts::json(QList<int> statuses) {
    return accepting(std::move(statuses), Body::Json);
}

Accepts Accepts::statusOnly(QList<int> statuses) {
    return accepting(std::move(statuses), Body::NotRead);
}

Accepts Accepts::anySuccessStatus() {
    QList<int> statuses;
    for (int status = 200; status < 300; ++status)
        statuses.append(status);
    return statusOnly(std::move(statuses));
}

Accepts Accepts::anyAnswerBelow500(Accepts accepts) {
    accepts.statuses.clear();
    for (int status = 100; status < 500; ++status)
        accepts.statuses.append(status);
    return accepts;
}

ServerRefusal::ServerRefusal(int status, std::optional<QString> serverMessage) : RefusedAnswer(status, serverMessage) {
    m_detail = "ServerRefusal: status " + std::to_string(status);
    if (serverMessage)
        m_detail += ": " + serverMessage->toStdString();
}

ServerFault::ServerFault(std::optional<int> shownStatus, std::optional<QString> serverMessage, QString detail)
    : NetworkExceptions(QString(), shownStatus, std::move(serverMessage)),
      m_detail("ServerFault: " + detail.toStdString()) {}

void AnswerFacts::keep(const HttpResponse& response) {
    m_reason = response.reason;
    m_bodyWasObject = response.data.is_object();
    m_words = serverWords(response);
}

ServerAnswer::ServerAnswer(HttpResponse response, bool nothingStored)
    : m_response(std::move(response)), m_nothing(nothingStored) {}

std::optional<QString> ServerAnswer::message() const {
    return m_nothing ? std::nullopt : acceptedMessage(m_response.data);
}

const boost::json::value& ServerAnswer::object() const {
    if (m_nothing)
        return nullValue();
    const boost::json::object* envelope = m_response.data.if_object();
    const boost::json::value* object = envelope ? envelope->if_contains("object") : nullptr;
    return object ? *object : nullValue();
}

boost::json::value ServerAnswer::takeObject() {
    boost::json::object* envelope = m_nothing ? nullptr : m_response.data.if_object();
    boost::json::value* object = envelope ? envelope->if_contains("object") : nullptr;
    return object ? std::move(*object) : boost::json::value();
}

const boost::json::value& ServerAnswer::requiredObject() const {
    const boost::json::value& value = object();
    if (value.is_null())
        throwShapeFault(toolkit::json::JsonTypeError("object", "object", "nothing"));
    return value;
}

const boost::json::array& ServerAnswer::objectArray() const {
    const boost::json::value& value = object();
    if (!value.is_array())
        throwShapeFault(toolkit::json::JsonTypeError("object", "array", toolkit::json::kindName(value)));
    return value.get_array();
}

QList<boost::json::object> ServerAnswer::objectElements() const {
    QList<boost::json::object> elements;
    if (object().is_null())
        return elements;
    for (const boost::json::value& element : objectArray()) {
        if (const boost::json::object* entry = element.if_object())
            elements.append(*entry);
    }
    return elements;
}

void ServerAnswer::throwShapeFault(const std::exception& error) const {
    throw ServerFault(
        std::nullopt, std::nullopt,
        QString::fromStdString(callOf(m_response)) + QStringLiteral(": ") + QString::fromUtf8(error.what()));
}

std::optional<QString> serverWords(const HttpResponse& response) {
    if (isHtmlPage(response))
        return std::nullopt;
    if (std::optional<QString> said = answerMessage(response.data))
        return said;
    const QByteArray raw = response.raw.trimmed();
    if (isJsonBody(response) || raw.isEmpty() || raw.startsWith('{') || raw.startsWith('[') || raw.contains('\n'))
        return std::nullopt;
    const QString text = QString::fromUtf8(raw);
    constexpr qsizetype kLongestLine = 200;
    if (text.size() > kLongestLine || saysOnlySuccess(text))
        return std::nullopt;
    return text;
}

ServerAnswer judgeAnswer(HttpResponse response, const Accepts& accepts) {
    const int status = response.status;
    const std::string call = callOf(response);
    if (isHtmlPage(response)) {
        // What stands between us and the server answered; its page is not for users.
        const bool accepted = accepts.statuses.contains(status) || accepts.nothingStatuses.contains(status);
        throw ServerFault(accepted ? std::nullopt : std::optional<int>(status), std::nullopt,
                          QString::fromStdString(call) + QStringLiteral(": an HTML page with status %1").arg(status))
            .about(response);
    }
    if (accepts.nothingStatuses.contains(status))
        return ServerAnswer(std::move(response), true);
    const std::optional<QString> said = answerMessage(response.data);
    if (!accepts.statuses.contains(status)) {
        if ((status >= 400 && status <= 499) || (accepts.otherAnswersRefuse && status > 0 && status < 500))
            throw ServerRefusal(status, said).about(response);
        throw ServerFault(status > 0 ? std::optional<int>(status) : std::nullopt, said,
                          QString::fromStdString(call) + QStringLiteral(": status %1").arg(status))
            .about(response);
    }
    const bool envelope = accepts.body == Accepts::Body::Envelope;
    // No body is a null value; a body of another kind than JSON does not read.
    const bool empty = response.raw.trimmed().isEmpty();
    if (accepts.body != Accepts::Body::NotRead && !empty && !isJsonBody(response))
        throw ServerFault(std::nullopt, std::nullopt,
                          QString::fromStdString(call) + QStringLiteral(": the body is not JSON"))
            .about(response);
    if (envelope && !response.data.is_object())
        throw ServerFault(std::nullopt, std::nullopt,
                          QString::fromStdString(call) + QStringLiteral(": the body is not an object"))
            .about(response);
    if (accepts.body != Accepts::Body::NotRead && accepts.success != Accepts::Success::NotRead) {
        const boost::json::object* body = response.data.if_object();
        const boost::json::value* success = body ? body->if_contains("success") : nullptr;
        const bool yes = success && success->is_bool() && success->get_bool();
        const bool no = success && success->is_bool() && !success->get_bool();
        if (no || (accepts.success == Accepts::Success::MustBeTrue && !yes))
            throw ServerRefusal(status, said).about(response);
    }
    return ServerAnswer(std::move(response));
}

RefusalStep refusedAsPlain(QString fallback, bool statusAfter) {
    return [fallback = std::move(fallback), statusAfter](const ServerRefusal& refusal) {
        throw PlainException(
            refusal.serverMessage().value_or(statusAfter ? fallback + QString::number(refusal.status()) : fallback));
    };
}

ServerAnswer judgeAnswer(HttpResponse response, const Accepts& accepts, const RefusalStep& refused) {
    try {
        return judgeAnswer(std::move(response), accepts);
    } catch (const ServerRefusal& refusal) {
        refused(refusal);
        throw;
    }
}

std::optional<ServerAnswer> acceptedAnswer(HttpResponse response, const Accepts& accepts) {
    try {
        return judgeAnswer(std::move(response), accepts);
    } catch (const ServerRefusal& refusal) {
        qCDebug(lcServerCall).noquote() << refusal.what();
    } catch (const ServerFault& fault) {
        qCDebug(lcServerCall).noquote() << fault.what();
    }
    return std::nullopt;
}

namespace {

// Inside catch (...) around a send of the HTTP client: see sendOverClient.
[[noreturn]] void rethrowJudged(const Accepts& accepts) {
    try {
        throw;
    } catch (const HttpFailure& failure) {
        if (!failure.response() || failure.response()->status <= 0 || failure.kind() == HttpFailureKind::Cancel)
            throw NetworkExceptions::fromCode(failure).failure();
        HttpResponse response = *failure.response();
        if (failure.kind() == HttpFailureKind::Unknown && accepts.statuses.contains(response.status)) {
            // Labelled JSON but unreadable: on an accepted status there is nothing to read.
            qCWarning(lcServerCall).noquote() << QString::fromStdString(callOf(response)) << failure.message();
            throw ServerFault(std::nullopt, std::nullopt, failure.message());
        }
        // A refused answer that does not read is told by its status alone.
        if (failure.kind() == HttpFailureKind::Unknown)
            response.data = nullptr;
        Accepts refusing = accepts;
        refusing.statuses.removeAll(response.status);
        refusing.nothingStatuses.removeAll(response.status);
        judgeAnswer(std::move(response), refusing);
        throw ServerFault(std::nullopt, std::nullopt, failure.message());
    }
}

}  // namespace

QCoro::Task<HttpResponse> sendOverClient(ApiClient& client, HttpRequest request, Accepts accepts) {
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
        response = co_await sending;
    } catch (...) {
        rethrowJudged(accepts);
    }
    co_return response;
}

QCoro::Task<ServerAnswer> callServer(ApiClient& client, HttpRequest request, Accepts accepts) {
    QCoro::Task<HttpResponse> sending = sendOverClient(client, std::move(request), accepts);
    HttpResponse response = co_await sending;
    co_return judgeAnswer(std::move(response), accepts);
}

QCoro::Task<ServerAnswer> callServer(ApiClient& client, HttpRequest request, Accepts accepts, RefusalStep refused) {
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), std::move(accepts));
    try {
        ServerAnswer answer = co_await calling;
        co_return answer;
    } catch (const ServerRefusal& refusal) {
        refused(refusal);
        throw;
    }
}

QCoro::Task<ServerAnswer> callServerWithToken(ApiClient& client, HttpRequest request, Accepts accepts) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    request.setHeader("Authorization", "Bearer " + (token ? token->accessToken.toUtf8() : QByteArray()));
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), std::move(accepts));
    co_return co_await calling;
}

QCoro::Task<HttpRequest> withRequiredToken(ApiClient& client, HttpRequest request) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!token || token->accessToken.isEmpty())
        throw PlainException(QStringLiteral("Token topilmadi"));
    request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    co_return request;
}

}  // namespace kavsar
