#pragma once

// A scriptable HTTP/1.1 server on 127.0.0.1 for tests (and for demo servers built on it).
//
// It parses requests itself, so every request is recorded exactly as it arrived: the raw
// request line with its target and query as sent, the headers in order, and the body
// (Content-Length or chunked). Answers come from routes: a method ("*" for any) and a
// path pattern (exact, prefix or regular expression, matched against the path as sent,
// percent-encoding included). Routes are tried from the most recently added, so a test
// can override a route set up earlier; the first that matches answers. A request no
// route matches gets 404 with a JSON body.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <boost/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

class QTcpServer;
class QTcpSocket;

namespace kavsar::testing {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

struct RecordedRequest {
    QByteArray requestLine;  // "GET /api/x?a=%2B HTTP/1.1", exactly as sent
    QByteArray method;
    QByteArray target;                              // "/api/x?a=%2B"
    QByteArray rawPath;                             // "/api/x", percent-encoding kept
    QByteArray rawQuery;                            // "a=%2B", empty when there is none
    QByteArray version;                             // "HTTP/1.1"
    QString path;                                   // rawPath percent-decoded
    QList<std::pair<QString, QString>> queryItems;  // decoded, in the order sent ("+" stays "+")
    HeaderList headers;                             // in the order sent
    QByteArray body;                                // de-chunked
    int connectionIndex = 0;                        // which connection (0 = first accepted) carried it

    // The first header of that name (case-insensitive), or an empty array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // The first query item of that name, decoded, or an empty text.
    QString queryValue(const QString& name) const;
    // The body parsed as JSON (throws on text that is not JSON).
    boost::json::value json() const;
};

struct FakeResponse {
    enum class Action {
        Answer,       // send status, headers and body
        Drop,         // close the connection without answering
        NeverAnswer,  // keep the connection open and never answer (receive time-outs)
    };

    int status = 200;
    QByteArray reason;  // empty: the usual phrase for the status
    HeaderList headers;
    QByteArray body;
    std::chrono::milliseconds delay{0};  // wait this long before answering (or dropping)
    Action action = Action::Answer;
    bool closeAfter = false;  // close the connection after this answer
    // The body goes out in pieces of `pieceSize` bytes, one every `pieceInterval` (a slow or
    // trickling server); 0 sends it at once.
    qsizetype pieceSize = 0;
    std::chrono::milliseconds pieceInterval{0};
    // With closeAfter: the connection closes this long after the last byte, not at once.
    std::chrono::milliseconds closeDelay{0};
    // The body is sent as one chunk (Transfer-Encoding: chunked) every `pieceInterval`, again
    // and again, and the answer never ends.
    bool endless = false;

    static FakeResponse json(int status, const boost::json::value& body);
    static FakeResponse json(int status, const QByteArray& jsonText);
    static FakeResponse text(int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
    static FakeResponse empty(int status);
    static FakeResponse drop();
    static FakeResponse neverAnswer();
    // The answer's head announces the whole body, but only its first half goes out before the
    // connection closes: an answer cut half-way.
    static FakeResponse cutHalfWay(FakeResponse whole);
    // A 200 whose chunked body repeats `piece` every `interval` for as long as the client reads.
    static FakeResponse endlessStream(const QByteArray& piece, std::chrono::milliseconds interval,
                                      const QByteArray& contentType = "application/json");

    FakeResponse& withDelay(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    FakeResponse& withHeader(const QByteArray& name, const QByteArray& value) {
        headers.append({name, value});
        return *this;
    }
    FakeResponse& inPieces(qsizetype size, std::chrono::milliseconds interval) {
        pieceSize = size;
        pieceInterval = interval;
        return *this;
    }
    FakeResponse& closingAfter(std::chrono::milliseconds pause) {
        closeAfter = true;
        closeDelay = pause;
        return *this;
    }
};

using Handler = std::function<FakeResponse(const RecordedRequest&)>;
// Sees each answer after its route made it (the route's work is done) and gives the answer
// that goes out: the same, or one dropped, cut or late as a real network loses answers.
using AnswerFilter = std::function<FakeResponse(const RecordedRequest&, FakeResponse)>;

enum class Match { Exact, Prefix, Regex };

class FakeHttpServer : public QObject {
    Q_OBJECT

public:
    explicit FakeHttpServer(QObject* parent = nullptr);
    ~FakeHttpServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one. False when the port cannot be bound.
    bool listen(quint16 port = 0);
    // The same over TLS with a PEM certificate (chain) and its unencrypted RSA key, as a shop's
    // server or proxy presents them: url() names https. False when the files do not read.
    bool listenTls(const QString& certificateFile, const QString& keyFile, quint16 port = 0);
    quint16 port() const;
    // "http://127.0.0.1:<port>" + path.
    QUrl url(const QString& path = QStringLiteral("/")) const;
    // "http://127.0.0.1:<port>/api/", the REST client's base address.
    QUrl apiBase() const { return url(QStringLiteral("/api/")); }

    // Routes. The method "*" matches any method.
    void route(const QByteArray& method, Match match, const QString& pattern, Handler handler);
    void route(const QByteArray& method, Match match, const QString& pattern, const FakeResponse& response);
    // Shorthands for an exact path.
    void on(const QByteArray& method, const QString& path, Handler handler);
    void on(const QByteArray& method, const QString& path, const FakeResponse& response);
    void clearRoutes();
    // One filter at a time; an empty one lets every answer through.
    void setAnswerFilter(AnswerFilter filter) { m_answerFilter = std::move(filter); }

    // Every request received so far, in arrival order.
    QList<RecordedRequest> requests() const { return m_requests; }
    qsizetype requestCount() const { return m_requests.size(); }
    RecordedRequest lastRequest() const;
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until `count` requests in all have arrived, or the time is up.
    bool waitForRequests(qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // While holding, each request is recorded and answered by its route at once, but the
    // answer waits (its connection takes no further request) until releaseHeldAnswers():
    // the server has done its work and only the answer is late, as on a slow network, so
    // the routes' effects and what they report keep the order the requests came in.
    void holdAnswers(bool hold) { m_holding = hold; }
    // Sends the held answers in the order their requests came (each then as its response
    // says: delayed, dropped, never); an answer whose connection the client closed is gone.
    void releaseHeldAnswers();
    qsizetype heldAnswerCount() const { return m_held.size(); }

    // Connections accepted so far (keep-alive reuse shows as fewer connections than requests).
    int connectionCount() const { return m_connectionCount; }
    // Closes every open connection (a server going away mid-conversation).
    void closeAllConnections();

Q_SIGNALS:
    void requestReceived(const kavsar::testing::RecordedRequest& request);

private:
    struct Route {
        QByteArray method;
        Match match;
        QString pattern;
        QRegularExpression regex;
        Handler handler;
    };
    struct Connection;
    struct HeldAnswer {
        std::weak_ptr<Connection> connection;
        RecordedRequest request;
        FakeResponse response;
    };

    void accept();
    void readFrom(const std::shared_ptr<Connection>& connection);
    void process(std::shared_ptr<Connection> held);
    FakeResponse answerFor(const RecordedRequest& request) const;
    bool deliver(const std::shared_ptr<Connection>& shared, const RecordedRequest& request,
                 const FakeResponse& response);
    void respond(Connection& connection, const RecordedRequest& request, const FakeResponse& response);
    void stream(Connection& connection, const FakeResponse& response, bool keepAlive);
    void forget(QTcpSocket* socket);

    QTcpServer* m_server;
    bool m_tls = false;
    QList<Route> m_routes;
    AnswerFilter m_answerFilter;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket*, std::shared_ptr<Connection>> m_connections;
    int m_connectionCount = 0;
    bool m_holding = false;
    QList<HeldAnswer> m_held;
};

}  // namespace kavsar::testing

// Tests hand answers around as row data.
Q_DECLARE_METATYPE(kavsar::testing::FakeResponse)
