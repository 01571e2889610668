#include "core/network/http/http_transport.h"

#include "core/api_client/http/http_cancel.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslError>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include <QCoroNetworkReply>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcHttpTransport, "kavsar.http.transport", QtInfoMsg)

// The body of a request that must not reach the server twice. The network layer sends a
// request again when its connection closes before the answer, which for a POST the server
// may already have carried out: a sale would be booked twice. An upload that cannot be
// rewound makes that second send fail, and the caller reports the failure instead.
class OneShotUpload : public QIODevice {
public:
    OneShotUpload(QByteArray data, QObject* parent) : QIODevice(parent), m_data(std::move(data)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_data.size() - m_position + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* out, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, qint64(m_data.size()) - m_position);
        if (count <= 0)
            return -1;
        std::memcpy(out, m_data.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_position = 0;
};

// A quoted value of a part's Content-Disposition, encoded as browsers do: a quote or a line
// break in a file name would otherwise end the value or start a header of its own.
QByteArray dispositionValue(const QByteArray& text) {
    QByteArray value = text;
    value.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + value + '"';
}

QByteArray multipartBoundary() {
    QByteArray random(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    return "kavsar-" + random.toHex();
}

// The multipart/form-data body of a form, written here rather than by QHttpMultiPart so that
// it goes out like any other body (once, for a POST; see OneShotUpload).
QByteArray multipartBody(const MultipartForm& form, const QByteArray& boundary) {
    QByteArray body;
    for (const MultipartField& field : form) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + dispositionValue(field.name);
        if (!field.fileName.isEmpty())
            body += "; filename=" + dispositionValue(field.fileName.toUtf8());
        body += "\r\n";
        if (!field.contentType.isEmpty())
            body += "Content-Type: " + field.contentType + "\r\n";
        body += "\r\n" + field.data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

// Hands progress reports on without ever going back, and leaves out the empty reports the
// network layer makes for a request without a body. With a known total (the body we send)
// that total is reported: the network layer names the size of its first buffer at first.
class ProgressRelay {
public:
    ProgressRelay(HttpProgress report, qint64 knownTotal) : m_report(std::move(report)), m_total(knownTotal) {}
    void operator()(qint64 done, qint64 total) {
        if (m_total >= 0) {
            total = m_total;
            done = std::min(done, total);
        }
        if (!m_report || (done == 0 && total == 0) || done < m_done)
            return;
        m_done = done;
        m_report(done, total);
    }

private:
    HttpProgress m_report;
    qint64 m_total;
    qint64 m_done = 0;
};

bool isIdempotent(const QByteArray& method) {
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE" || method == "OPTIONS";
}

// A request with no effect on the server (a read): sending it again is always safe.
bool isRead(const HttpRequest& request) {
    return (request.method == "GET" || request.method == "HEAD" || request.method == "OPTIONS") &&
           std::holds_alternative<std::monostate>(request.body);
}

// The connection went away before this request was answered, in a way that says the server
// did not take it up: an HTTP/2 server closing a connection (GOAWAY, after its request limit)
// fails the streams it did not process and every request not yet started on it; a server
// closing a kept-alive HTTP/1.1 connection drops what was sent on it.
bool closedBeforeTakingIt(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::ContentReSendError || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::RemoteHostClosedError;
}

bool isTransportError(QNetworkReply::NetworkError error) {
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// No connection was made, so nothing of the request went out. A request that went out on a
// connection that then closed fails otherwise: a write is never sent again by Qt (its upload
// cannot be rewound), so a refusal cannot follow a first sending.
bool neverConnected(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
           error == QNetworkReply::ProxyConnectionRefusedError || error == QNetworkReply::ProxyNotFoundError;
}

HttpFailureKind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return HttpFailureKind::Cancel;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpFailureKind::BadCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::ContentReSendError:  // the connection closed before the answer
        return HttpFailureKind::ConnectionError;
    default:
        return HttpFailureKind::Unknown;
    }
}

// The first thing wrong with the server's certificate that a user can be told.
CertificateProblem problemOf(const QList<QSslError>& errors) {
    for (const QSslError& error : errors) {
        switch (error.error()) {
        case QSslError::CertificateExpired:
        case QSslError::CertificateNotYetValid:
            return CertificateProblem::Expired;
        case QSslError::HostNameMismatch:
            return CertificateProblem::OtherName;
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
        case QSslError::InvalidCaCertificate:
            return CertificateProblem::Untrusted;
        default:
            break;
        }
    }
    return errors.isEmpty() ? CertificateProblem::None : CertificateProblem::Other;
}

// Deletes the reply later, unless it is already gone with its manager.
struct ReplyOwner {
    QPointer<QNetworkReply> reply;
    ~ReplyOwner() {
        if (reply)
            reply->deleteLater();
    }
};

// Whether an answer with this status carries a body its Content-Length counts.
bool hasBody(int status) {
    return status >= 200 && status != 204 && status != 304;
}

bool isJsonType(const QByteArray& contentType) {
    return contentType.toLower().contains("json");
}

}  // namespace

struct QtHttpTransport::Attempt {
    std::variant<HttpResponse, HttpFailure> outcome;
    // No answer came because the connection was closed before the server took the request.
    bool closedBeforeAnswer = false;
};

QtHttpTransport::QtHttpTransport(QObject* owner) : m_manager(new QNetworkAccessManager(owner)) {}

QCoro::Task<std::variant<HttpResponse, HttpFailure>> QtHttpTransport::perform(HttpRequest request,
                                                                              HttpClientSettings settings) {
    Attempt attempt = co_await send(request, settings);
    // A read is sent once more, on a new connection; a write is never sent again here: its
    // outcome is not known and only a look-up in the server's records may decide.
    if (attempt.closedBeforeAnswer && isRead(request)) {
        qCInfo(lcHttpTransport).noquote() << request.path + QStringLiteral(
                                                                ": the connection closed before an answer; "
                                                                "sent again");
        // On its own HTTP/1.1 connection: the network layer puts a read sent again to the host
        // on the HTTP/2 connection that is closing, which never starts it.
        attempt = co_await send(std::move(request), std::move(settings), true);
    }
    co_return std::move(attempt.outcome);
}

QCoro::Task<QtHttpTransport::Attempt> QtHttpTransport::send(HttpRequest request, HttpClientSettings settings,
                                                            bool http1) {
    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (http1)
        networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    QByteArray data;
    if (const auto* json = std::get_if<boost::json::value>(&request.body)) {
        data = toolkit::json::toBytes(*json);
        if (!request.hasHeader("Content-Type"))
            request.setHeader("Content-Type", "application/json");
    } else if (const auto* bytes = std::get_if<QByteArray>(&request.body)) {
        data = *bytes;
    } else if (const auto* form = std::get_if<MultipartForm>(&request.body)) {
        const QByteArray boundary = multipartBoundary();
        data = multipartBody(*form, boundary);
        // The boundary must be in the content type, whatever the caller wrote there.
        request.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    }
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    if (request.cancel && request.cancel->isCancelled())
        co_return Attempt{HttpFailure(HttpFailureKind::Cancel, QStringLiteral("the request was cancelled"), request)};

    const qint64 bodySize = std::holds_alternative<std::monostate>(request.body) ? -1 : data.size();
    QNetworkReply* reply = nullptr;
    const bool atMostOnce = request.atMostOnce;
    // A request without a body is sent again by Qt whatever its method; one that must go out
    // at most once takes the one-shot upload too, empty, which Qt cannot rewind.
    if (std::holds_alternative<std::monostate>(request.body) && !atMostOnce) {
        reply = m_manager->sendCustomRequest(networkRequest, request.method);
    } else if (isIdempotent(request.method) && !atMostOnce) {
        reply = m_manager->sendCustomRequest(networkRequest, request.method, data);
    } else {
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, data.size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* upload = new OneShotUpload(std::move(data), nullptr);
        reply = m_manager->sendCustomRequest(networkRequest, request.method, upload);
        upload->setParent(reply);
    }
    const ReplyOwner owner{reply};
    const auto connectTimeout = settings.connectTimeout;
    const auto receiveTimeout = settings.receiveTimeout;
    const auto deadline = std::max(settings.requestDeadline, connectTimeout + receiveTimeout);
    const qint64 maxBodyBytes = settings.maxBodyBytes;

    // Connecting (TCP and, for https, the TLS handshake) ends when the request goes out;
    // from then on the receive time-out counts the silence between two pieces of answer.
    // The deadline and the size cap end an answer that never stops coming.
    std::optional<std::pair<HttpFailureKind, QString>> stopped;
    const auto stop = [&stopped, reply](HttpFailureKind kind, QString why) {
        if (!stopped)
            stopped.emplace(kind, std::move(why));
        reply->abort();
    };
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QTimer receiveTimer;
    receiveTimer.setSingleShot(true);
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, reply, [&stop, connectTimeout] {
        stop(HttpFailureKind::ConnectionTimeout,
             QStringLiteral("no connection within %1 ms").arg(connectTimeout.count()));
    });
    QObject::connect(&receiveTimer, &QTimer::timeout, reply, [&stop, receiveTimeout] {
        stop(HttpFailureKind::ReceiveTimeout, QStringLiteral("no answer within %1 ms").arg(receiveTimeout.count()));
    });
    QObject::connect(&deadlineTimer, &QTimer::timeout, reply, [&stop, deadline] {
        stop(HttpFailureKind::ReceiveTimeout, QStringLiteral("no complete answer within %1 ms").arg(deadline.count()));
    });
    const auto tooLarge = [&stop, maxBodyBytes] {
        stop(HttpFailureKind::Unknown, QStringLiteral("the answer is too large (over %1 bytes)").arg(maxBodyBytes));
    };
    const auto receiving = [&connectTimer, &receiveTimer, receiveTimeout] {
        connectTimer.stop();
        receiveTimer.start(receiveTimeout);
    };
    QObject::connect(reply, &QNetworkReply::uploadProgress, &connectTimer, [&connectTimer](qint64 sent, qint64) {
        if (sent > 0)
            connectTimer.stop();
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &receiveTimer, receiving);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &receiveTimer, [&, reply] {
        receiving();
        // Refused before any of the body arrives when the server announces its size.
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > maxBodyBytes)
            tooLarge();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &receiveTimer, [&, reply] {
        receiving();
        // What the reply holds, after any decompression: a small compressed answer may unpack
        // into far more.
        if (reply->bytesAvailable() > maxBodyBytes)
            tooLarge();
    });
    // The network layer sends six requests to a host at a time and holds the rest back
    // without a word; the connect time-out starts when a connection is really being made, so
    // a burst of requests waiting their turn is not failed for the wait (the deadline still
    // bounds it).
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &connectTimer,
                     [&connectTimer, connectTimeout] { connectTimer.start(connectTimeout); });
    deadlineTimer.start(deadline);
    if (request.cancel) {
        // Tied to a timer of this call, so a cancel after the end reaches nothing.
        QObject::connect(request.cancel.get(), &HttpCancel::cancelled, &deadlineTimer,
                         [&stop] { stop(HttpFailureKind::Cancel, QStringLiteral("the request was cancelled")); });
    }
    // Never ignored: a refused certificate ends the request before anything of it is sent.
    QList<QSslError> certificateErrors;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [&certificateErrors](const QList<QSslError>& errors) { certificateErrors = errors; });
    if (request.uploadProgress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, ProgressRelay(request.uploadProgress, bodySize));
    if (request.downloadProgress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, ProgressRelay(request.downloadProgress, -1));
    if (request.answerStarted) {
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                         [reply, started = request.answerStarted, told = false]() mutable {
                             const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                             if (told || !status.isValid())
                                 return;
                             told = true;
                             started(status.toInt());
                         });
    }

    co_await qCoro(reply).waitForFinished();
    if (!owner.reply)
        co_return Attempt{HttpFailure(HttpFailureKind::Cancel, QStringLiteral("the client was closed"), request)};
    connectTimer.stop();
    receiveTimer.stop();
    deadlineTimer.stop();

    if (stopped)
        co_return Attempt{HttpFailure(stopped->first, stopped->second, request)};
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportError(reply->error()) || !statusAttribute.isValid()) {
        if (reply->error() == QNetworkReply::NoError)
            co_return Attempt{
                HttpFailure(HttpFailureKind::BadResponse, QStringLiteral("answer without a status"), request)};
        HttpFailure failure(kindOf(reply->error()), reply->errorString(), request);
        if (failure.kind() == HttpFailureKind::BadCertificate) {
            failure.setCertificateProblem(problemOf(certificateErrors));
            failure.setNothingSent();
        } else if (neverConnected(reply->error())) {
            failure.setNothingSent();
        }
        co_return Attempt{std::move(failure), closedBeforeTakingIt(reply->error())};
    }

    HttpResponse response;
    response.status = statusAttribute.toInt();
    response.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.append({name, value});
    response.raw = reply->readAll();
    response.request = request;
    // The network layer may report a connection closed mid-body as a complete answer. Qt
    // drops Content-Length when it unpacks a compressed answer, so what is left counts the
    // bytes read here.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && hasBody(response.status) && response.raw.size() < announced.toLongLong()) {
        const QString message = QStringLiteral("the answer ended after %1 of %2 bytes")
                                    .arg(response.raw.size())
                                    .arg(announced.toLongLong());
        co_return Attempt{HttpFailure(HttpFailureKind::ConnectionError, message, request)};
    }
    const QString text = QString::fromUtf8(response.raw);
    switch (request.responseType) {
    case ResponseType::Json:
        if (isJsonType(response.header("Content-Type")) && !response.raw.trimmed().isEmpty()) {
            try {
                response.data = toolkit::json::parse(response.raw);
            } catch (const toolkit::json::JsonParseError& error) {
                // What the parser said is for the log; the failure names only what went wrong.
                qCWarning(lcHttpTransport).noquote() << request.path +
                                                            QStringLiteral(": the answer is not valid JSON: ") +
                                                            QString::fromUtf8(error.what());
                co_return Attempt{HttpFailure(HttpFailureKind::Unknown, QStringLiteral("the answer is not valid JSON"),
                                              request, std::move(response))};
            }
        } else if (!response.raw.isEmpty()) {
            response.data = toolkit::json::toJsonString(text);
        }
        break;
    case ResponseType::Text:
        response.data = toolkit::json::toJsonString(text);
        break;
    case ResponseType::Bytes:
        break;
    }

    const bool accepted =
        request.acceptStatus ? request.acceptStatus(response.status) : response.status > 0 && response.status <= 499;
    if (!accepted) {
        const QString message = QStringLiteral("status %1 not accepted").arg(response.status);
        co_return Attempt{HttpFailure(HttpFailureKind::BadResponse, message, request, std::move(response))};
    }
    co_return Attempt{std::move(response)};
}

}  // namespace kavsar
