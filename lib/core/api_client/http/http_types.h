#pragma once

// The request, answer and failure of the client's HTTP layer (HttpClient). Steps of the
// chain see and may change these on their way.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <boost/json.hpp>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kavsar {

class HttpCancel;

using QueryItems = QList<std::pair<QString, QString>>;
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// How the answer body is handed back: decoded JSON (when the server marks it as JSON,
// otherwise as a JSON string of its text), plain text, or raw bytes only.
enum class ResponseType { Json, Text, Bytes };

struct MultipartField {
    QByteArray name;
    QString fileName;  // empty for a plain field
    QByteArray contentType;
    QByteArray data;
};

using MultipartForm = QList<MultipartField>;

// How far a body has gone out or come in: the bytes so far and the whole, -1 while the whole
// is not known.
using HttpProgress = std::function<void(qint64 done, qint64 total)>;

// No body, a JSON value, raw bytes (with the caller's Content-Type) or a multipart form.
using HttpBody = std::variant<std::monostate, boost::json::value, QByteArray, MultipartForm>;

// How a request travels besides what it asks, alike for a call of the server layer
// (ServerRequest) and for the request of the HTTP client that carries it.
struct HttpDelivery {
    ResponseType responseType = ResponseType::Json;
    // The log step prints neither this request's body nor its answer's.
    bool hideBodies = false;
    // Called on the client's thread as the body goes out and as the answer's body comes in;
    // `done` never goes down.
    HttpProgress uploadProgress;
    HttpProgress downloadProgress;
    // Called once when the answer's status and headers are in, before its body.
    std::function<void(int status)> answerStarted;
    // Stops the request when cancelled (see HttpCancel); may be null.
    std::shared_ptr<HttpCancel> cancel;
    // The longest silence between two pieces of this request's answer, where the server is
    // known to think long (a generated text): in place of the client's receive time-out, its
    // deadline lengthened with it.
    std::optional<std::chrono::milliseconds> answerWait;
    // Whether a refused token (401, and a 403 where the request narrows its statuses) signs
    // the user out. A call to a service outside the session (a partner's platform) is refused
    // on its own account, not the session's.
    bool signsOutOnRefusal = true;
    // The request goes out at most once. Qt sends an idempotent method (a PUT) again by itself
    // when its connection closed before an answer, which would book twice a write that moves
    // money (see sendAtMostOnce).
    bool atMostOnce = false;
};

struct HttpRequest : HttpDelivery {
    QByteArray method = "GET";
    // Relative to the base address, joined as text; data segments encoded by pathSegment().
    // May carry a query of its own after "?", sent as given.
    QString path;
    QueryItems query;  // encoded by the client, in this order
    HttpHeaders headers;
    HttpBody body;
    // Which statuses come back as answers; empty: the client's rule (any status up to 499).
    std::function<bool(int)> acceptStatus;
    // Private data of the steps; never sent.
    QVariantMap extra;
    // The full address, set by the client before the steps see the request.
    QUrl url;

    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // Replaces every header of that name (case-insensitive), or appends it.
    void setHeader(const QByteArray& name, const QByteArray& value);
    bool isMultipart() const { return std::holds_alternative<MultipartForm>(body); }
    std::optional<QString> queryValue(const QString& name) const;
};

struct HttpResponse {
    int status = 0;
    QByteArray reason;  // the status line's phrase ("Payload Too Large"), as sent
    HttpHeaders headers;
    QByteArray raw;
    // The decoded body: null when there is none; for ResponseType::Json the JSON when the
    // answer is marked as JSON and its text as a string otherwise; for Text the text as a
    // string; for Bytes null (read `raw`).
    boost::json::value data;
    HttpRequest request;

    QByteArray header(const QByteArray& name) const;
};

enum class HttpFailureKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse,
    Cancel,
    ConnectionError,
    Unknown,
};

QString kindName(HttpFailureKind kind);

// Why the server's certificate was refused, as a user can be told it.
enum class CertificateProblem {
    None,
    Expired,    // or not yet valid
    OtherName,  // issued for another address
    Untrusted,  // signed by no authority this machine trusts
    Other,
};

// A failure of the HTTP layer: no connection, a time-out, a refused certificate, an answer
// the request does not accept, or a failure raised by a step. It may carry the answer.
class HttpFailure : public std::exception {
public:
    HttpFailure(HttpFailureKind kind, QString message, HttpRequest request,
                std::optional<HttpResponse> response = std::nullopt);

    HttpFailureKind kind() const noexcept { return m_kind; }
    const QString& message() const noexcept { return m_message; }
    const HttpRequest& request() const noexcept { return m_request; }
    const std::optional<HttpResponse>& response() const noexcept { return m_response; }
    const char* what() const noexcept override { return m_text.c_str(); }
    // For BadCertificate: what was wrong with it.
    CertificateProblem certificateProblem() const noexcept { return m_certificate; }
    void setCertificateProblem(CertificateProblem problem) noexcept { m_certificate = problem; }
    // The request never left this machine: no connection could be made (refused, no such
    // host) or the server's certificate was refused. A write that failed so is not stored.
    bool nothingSent() const noexcept { return m_nothingSent; }
    void setNothingSent() noexcept { m_nothingSent = true; }

private:
    HttpFailureKind m_kind;
    CertificateProblem m_certificate = CertificateProblem::None;
    bool m_nothingSent = false;
    QString m_message;
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
    std::string m_text;
};

}  // namespace kavsar
