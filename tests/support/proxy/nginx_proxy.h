#pragma once

// Debian's nginx (/usr/sbin/nginx, installed by scripts/setup) as the reverse proxy a shop puts
// in front of its server: a test starts it on a free 127.0.0.1 port in front of its own server
// on 127.0.0.1, and it answers as a real proxy does (its own 504 page when the server is slow,
// connections ended after keepalive_requests, gzip). Everything it writes (configuration, pid
// file, logs, temporary files) stays in a temporary folder of its own; it is stopped by its pid.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>

namespace kavsar::testing {

struct NginxSettings {
    // How long nginx waits for the server's answer before it answers 504 itself.
    std::chrono::milliseconds proxyReadTimeout{60000};
    // Requests nginx serves on one client connection before it closes it.
    int keepaliveRequests = 1000;
    // The largest request body it passes on, in nginx's notation ("1m", "64k"); larger: 413.
    QByteArray clientMaxBodySize = "1m";
    // The nginx to run.
    QString program = QStringLiteral("/usr/sbin/nginx");
    // A PEM certificate and its key: nginx then speaks TLS 1.2 and 1.3, and HTTP/2 to clients
    // that offer it, as a shop's proxy does. Empty: plain HTTP/1.1.
    QString certificateFile;
    QString keyFile;
    // The port on 127.0.0.1 of the server's WebSocket endpoint, where nginx passes "/ws" on with
    // the upgrade, as a shop's proxy does for live updates (wss:// with a certificate). 0: the
    // server's own port.
    quint16 webSocketUpstreamPort = 0;
};

// One line of nginx's access log.
struct ProxiedRequest {
    QByteArray method;
    QByteArray target;    // as the client sent it, query included
    int status = 0;       // what nginx answered the client
    QByteArray protocol;  // "HTTP/1.1", "HTTP/2.0"
    // What the server answered nginx ("200"), or what nginx made of it ("504" after its read
    // time-out); "-" when nginx answered without asking the server.
    QByteArray upstreamStatus;
    qint64 connection = 0;        // nginx's number of the client's connection
    int requestOnConnection = 0;  // 1 for a connection's first request
};

class NginxProxy {
public:
    explicit NginxProxy(quint16 upstreamPort, NginxSettings settings = {});
    ~NginxProxy();
    NginxProxy(const NginxProxy&) = delete;
    NginxProxy& operator=(const NginxProxy&) = delete;

    enum class Shutdown {
        graceful,  // SIGQUIT: nginx first finishes what it is serving
        fast,      // SIGTERM, as `nginx -s stop`: every connection ends at once, WebSockets too
    };

    // Starts nginx and waits until its port answers. False, with failure() saying why, when
    // nginx is not installed or did not come up.
    bool start();
    // Stops nginx by its pid and waits until it has gone; one still running after a few seconds
    // is killed. The destructor stops it gracefully.
    void stop(Shutdown how = Shutdown::graceful);
    // After stop(): nginx started anew on the port it had, with the same configuration, as a
    // shop's proxy comes back after a restart. False, with failure() saying why, when it did not
    // come up (another program may have taken the port meanwhile).
    bool startAgain();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    QString failure() const { return m_failure; }

    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    // "http://127.0.0.1:<port>" + path, "https://" with a certificate.
    QUrl url(const QString& path = QStringLiteral("/")) const;
    // "ws://127.0.0.1:<port>/ws", "wss://" with a certificate.
    QUrl webSocketUrl() const;
    // "http://127.0.0.1:<port>/api/", the REST client's base address through the proxy.
    QUrl apiBase() const { return url(QStringLiteral("/api/")); }

    // Every request nginx finished, in the order it finished them. nginx writes a request's line
    // just after it answered it, so the client may have the answer before the line is there.
    QList<ProxiedRequest> accessLog() const;
    // Runs the event loop until the log holds `count` requests in all, or the time is up.
    bool waitForLoggedRequests(qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    QString errorLog() const;

private:
    // One try on one port; false when nginx exited or did not answer in time.
    bool startOn(quint16 port);
    bool writeConfiguration(quint16 port);
    // The listen flags and TLS lines of a proxy with a certificate.
    QString tlsDirectives() const;
    QString path(const QString& name) const { return m_folder.filePath(name); }

    quint16 m_upstreamPort;
    NginxSettings m_settings;
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_failure;
};

}  // namespace kavsar::testing
