#include "support/proxy/nginx_proxy.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>

namespace kavsar::testing {

namespace {

using namespace std::chrono_literals;

// A loaded machine running the suite side by side may take a while to start a program.
constexpr auto kStartWait = 20s;
// nginx finishes what it is serving on SIGQUIT; one still busy after this is killed.
constexpr auto kStopGrace = 5s;
// Another program may take the free port before nginx binds it; nginx then exits and the
// start tries another port.
constexpr int kPortTries = 5;

quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool accepts(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

// Every path is relative to the folder nginx is started in (its prefix). One process and no
// workers: a master running as root hands its workers to the `user` directive's account, which
// could not enter the test's private folder; a single process stays whoever runs the test, root
// or not, and owns its folders, and a kill leaves no worker behind holding the port. Every
// temporary path is named, since nginx creates the built-in ones under /var/lib/nginx at start,
// which only root may.
constexpr char kConfiguration[] = R"(daemon off;
master_process off;
pid nginx.pid;
error_log error.log info;
events {
    worker_connections 256;
}
http {
    log_format proxied '$connection $connection_requests $status $request_method $request_uri $server_protocol $upstream_status';
    access_log access.log proxied;
    client_body_temp_path client_body;
    proxy_temp_path proxy;
    fastcgi_temp_path fastcgi;
    uwsgi_temp_path uwsgi;
    scgi_temp_path scgi;
    gzip on;
    gzip_types application/json text/plain;
    map $http_upgrade $connection_upgrade {
        default upgrade;
        '' close;
    }
    upstream server_under_test {
        server 127.0.0.1:%2;
        keepalive 16;
    }
    server {
        listen 127.0.0.1:%1%6;
        keepalive_requests %3;
        client_max_body_size %4;
        location / {
            proxy_pass http://server_under_test;
            proxy_http_version 1.1;
            proxy_set_header Connection "";
            proxy_set_header Host $http_host;
            proxy_read_timeout %5ms;
        }
        # Live updates: the upgrade passed on, and a quiet connection kept for an hour.
        location = /ws {
            proxy_pass http://127.0.0.1:%7;
            proxy_http_version 1.1;
            proxy_set_header Upgrade $http_upgrade;
            proxy_set_header Connection $connection_upgrade;
            proxy_set_header Host $http_host;
            proxy_read_timeout 3600s;
            proxy_send_timeout 3600s;
        }
    }
}
)";

}  // namespace

NginxProxy::NginxProxy(quint16 upstreamPort, NginxSettings settings)
    : m_upstreamPort(upstreamPort), m_settings(std::move(settings)) {}

NginxProxy::~NginxProxy() {
    stop();
}

bool NginxProxy::start() {
    if (!QFileInfo(m_settings.program).isExecutable()) {
        m_failure = QStringLiteral("nginx is not installed (no %1): scripts/setup installs Debian's nginx package")
                        .arg(m_settings.program);
        return false;
    }
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder for nginx: ") + m_folder.errorString();
        return false;
    }
    for (int attempt = 0; attempt < kPortTries; ++attempt) {
        const quint16 port = freePort();
        if (port == 0) {
            m_failure = QStringLiteral("no free port on 127.0.0.1 for nginx");
            return false;
        }
        // Each try's failure tells its own story.
        QFile::remove(path(QStringLiteral("error.log")));
        if (startOn(port)) {
            m_port = port;
            m_failure.clear();
            return true;
        }
        if (!m_failure.contains(QLatin1String("Address already in use")))
            return false;
    }
    return false;
}

bool NginxProxy::startOn(quint16 port) {
    if (!writeConfiguration(port))
        return false;
    QFile::remove(path(QStringLiteral("nginx.pid")));
    m_process.setProgram(m_settings.program);
    m_process.setArguments({QStringLiteral("-p"), m_folder.path() + u'/', QStringLiteral("-c"),
                            QStringLiteral("nginx.conf"), QStringLiteral("-e"), QStringLiteral("error.log")});
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes or is killed at its time-out takes nginx with it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start();
    if (!m_process.waitForStarted(int(std::chrono::milliseconds(kStartWait).count()))) {
        m_failure = QStringLiteral("nginx could not be started: ") + m_process.errorString();
        return false;
    }
    const QByteArray pid = QByteArray::number(m_process.processId());
    // nginx writes its pid file once it holds its port, so a port that answers is its own.
    const auto listening = [&] {
        QFile pidFile(path(QStringLiteral("nginx.pid")));
        return pidFile.open(QIODevice::ReadOnly) && pidFile.readAll().trimmed() == pid && accepts(port);
    };
    const bool up = QTest::qWaitFor([&] { return m_process.state() != QProcess::Running || listening(); },
                                    int(std::chrono::milliseconds(kStartWait).count()));
    if (up && m_process.state() == QProcess::Running)
        return true;
    const bool exited = m_process.state() != QProcess::Running;
    stop();
    m_failure = (exited ? QStringLiteral("nginx exited at start (status %1)").arg(m_process.exitCode())
                        : QStringLiteral("nginx did not answer on 127.0.0.1:%1 within %2 s")
                              .arg(port)
                              .arg(std::chrono::seconds(kStartWait).count())) +
                QStringLiteral(":\n") + QString::fromUtf8(m_process.readAll()) + errorLog();
    return false;
}

QString NginxProxy::tlsDirectives() const {
    if (m_settings.certificateFile.isEmpty())
        return {};
    return QStringLiteral(
               " ssl http2;\n        ssl_certificate %1;\n        ssl_certificate_key %2;\n"
               "        ssl_protocols TLSv1.2 TLSv1.3")
        .arg(m_settings.certificateFile, m_settings.keyFile);
}

bool NginxProxy::writeConfiguration(quint16 port) {
    QFile file(path(QStringLiteral("nginx.conf")));
    const QByteArray text = QString::fromLatin1(kConfiguration)
                                .arg(port)
                                .arg(m_upstreamPort)
                                .arg(m_settings.keepaliveRequests)
                                .arg(QString::fromLatin1(m_settings.clientMaxBodySize))
                                .arg(m_settings.proxyReadTimeout.count())
                                .arg(tlsDirectives())
                                .arg(m_settings.webSocketUpstreamPort ? m_settings.webSocketUpstreamPort
                                                                      : m_upstreamPort)
                                .toUtf8();
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size())
        return true;
    m_failure = QStringLiteral("nginx's configuration could not be written: ") + file.errorString();
    return false;
}

bool NginxProxy::startAgain() {
    if (m_port == 0) {
        m_failure = QStringLiteral("nginx was never started");
        return false;
    }
    stop();
    if (!startOn(m_port))
        return false;
    m_failure.clear();
    return true;
}

void NginxProxy::stop(Shutdown how) {
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), how == Shutdown::fast ? SIGTERM : SIGQUIT);
    // The test's own server usually runs on this thread: the event loop keeps turning so that
    // it can answer what nginx still finishes.
    if (QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; },
                        int(std::chrono::milliseconds(kStopGrace).count())))
        return;
    m_process.kill();
    m_process.waitForFinished(int(std::chrono::milliseconds(kStopGrace).count()));
}

QUrl NginxProxy::url(const QString& path) const {
    const QString scheme = m_settings.certificateFile.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_port).arg(path));
}

QUrl NginxProxy::webSocketUrl() const {
    const QString scheme = m_settings.certificateFile.isEmpty() ? QStringLiteral("ws") : QStringLiteral("wss");
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/ws").arg(scheme).arg(m_port));
}

QList<ProxiedRequest> NginxProxy::accessLog() const {
    QList<ProxiedRequest> requests;
    QFile file(path(QStringLiteral("access.log")));
    if (!file.open(QIODevice::ReadOnly))
        return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 7)
            continue;
        ProxiedRequest request;
        request.connection = fields[0].toLongLong();
        request.requestOnConnection = fields[1].toInt();
        request.status = fields[2].toInt();
        request.method = fields[3];
        request.target = fields[4];
        request.protocol = fields[5];
        // "502, 504" when nginx asked more than once.
        request.upstreamStatus = fields.mid(6).join(' ');
        requests << request;
    }
    return requests;
}

bool NginxProxy::waitForLoggedRequests(qsizetype count, std::chrono::milliseconds timeout) const {
    return QTest::qWaitFor([&] { return accessLog().size() >= count; }, int(timeout.count()));
}

QString NginxProxy::errorLog() const {
    QFile file(path(QStringLiteral("error.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace kavsar::testing
