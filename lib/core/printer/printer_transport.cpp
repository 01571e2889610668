#include "core/printer/printer_transport.h"

#include "core/config/deployment_config.h"
#include "core/printer/lan_socket.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <optional>

Q_LOGGING_CATEGORY(lcPrinter, "kavsar.printer")

namespace kavsar {

namespace {

// One arg() call for both values, so a value holding "%2" is never taken for a place.
QString withValues(const QString& cause, const QStringList& values) {
    switch (values.size()) {
    case 0:
        return cause;
    case 1:
        return cause.arg(values[0]);
    default:
        return cause.arg(values[0], values[1]);
    }
}

}  // namespace

PrinterError::PrinterError(const QString& phrase, const QString& cause, const QStringList& values)
    : std::runtime_error((phrase + withValues(cause, values)).toStdString()),
      m_phrase(phrase),
      m_cause(cause),
      m_values(values) {}

QString PrinterError::text(const Tr& tr) const {
    return (m_phrase.isEmpty() ? QString() : tr.text(m_phrase)) +
           (m_cause.isEmpty() ? QString() : withValues(tr.text(m_cause), m_values));
}

QString shownPrinterReason(std::exception_ptr failure, const Tr& tr) {
    if (!failure)
        return shownReason(failure, tr);
    try {
        std::rethrow_exception(failure);
    } catch (const PrinterError& error) {
        return error.text(tr);
    } catch (...) {
        return shownReason(std::current_exception(), tr);
    }
}

namespace transport_detail {

// Turns on one line per printer: each job takes a ticket and goes when its number is served.
class PrinterLines : public QObject {
    Q_OBJECT
public:
    struct Line {
        quint64 next = 0;
        quint64 serving = 0;
    };
    QHash<QString, Line> lines;

Q_SIGNALS:
    void turnPassed();
};

PrinterLines& printerLines() {
    static PrinterLines lines;
    return lines;
}

class PrinterTurn {
public:
    explicit PrinterTurn(QString key) : m_key(std::move(key)) {
        PrinterLines::Line& line = printerLines().lines[m_key];
        m_ticket = line.next++;
    }
    PrinterTurn(const PrinterTurn&) = delete;
    PrinterTurn& operator=(const PrinterTurn&) = delete;
    ~PrinterTurn() {
        PrinterLines& all = printerLines();
        PrinterLines::Line& line = all.lines[m_key];
        ++line.serving;
        if (line.serving == line.next)
            all.lines.remove(m_key);
        QMetaObject::invokeMethod(&all, &PrinterLines::turnPassed, Qt::QueuedConnection);
    }

    bool isMine() const { return printerLines().lines.value(m_key).serving == m_ticket; }

private:
    QString m_key;
    quint64 m_ticket = 0;
};

QCoro::Task<void> awaitTurn(const PrinterTurn& turn) {
    while (!turn.isMine()) {
        auto passed = qCoro(&printerLines(), &PrinterLines::turnPassed);
        co_await std::move(passed);
    }
}

// One part over one TCP connection, driven by the socket's signals so that a refusal, a cut or
// a reset ends it when it happens instead of at the next time-out. The part is delivered only
// when every byte was written to a connection that stayed open, our side was then closed, and
// the printer closed its side in turn (it reads to the end of the job first).
class LanDelivery : public QObject {
    Q_OBJECT
public:
    LanDelivery(QByteArray bytes, QString host, quint16 port);
    ~LanDelivery() override;
    LanDelivery(const LanDelivery&) = delete;
    LanDelivery& operator=(const LanDelivery&) = delete;

    void start();
    bool isOver() const { return m_over; }
    // Absent when the printer has the whole part.
    const std::optional<QString>& failure() const { return m_failure; }

Q_SIGNALS:
    void over();

private:
    enum class Stage { connecting, writing, closing };

    void connected();
    void written(qint64 count);
    void lost();
    void timedOut();
    void endPart();
    void readAnswer();
    void finish(std::optional<QString> failure);

    QByteArray m_bytes;
    QString m_host;
    quint16 m_port = 0;
    QTcpSocket m_socket;
    QTimer m_deadline;
    Stage m_stage = Stage::connecting;
    qint64 m_written = 0;
    lan_socket::Handle m_copy = lan_socket::kNone;
    std::unique_ptr<QSocketNotifier> m_answer;
    bool m_over = false;
    std::optional<QString> m_failure;
};

LanDelivery::LanDelivery(QByteArray bytes, QString host, quint16 port)
    : m_bytes(std::move(bytes)), m_host(std::move(host)), m_port(port) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &LanDelivery::timedOut);
    connect(&m_socket, &QAbstractSocket::connected, this, &LanDelivery::connected);
    connect(&m_socket, &QAbstractSocket::bytesWritten, this, &LanDelivery::written);
    connect(&m_socket, &QAbstractSocket::errorOccurred, this, &LanDelivery::lost);
    connect(&m_socket, &QAbstractSocket::disconnected, this, &LanDelivery::lost);
}

LanDelivery::~LanDelivery() {
    // The socket's own destructor aborts it and signals that; nothing here listens any more.
    disconnect(&m_socket, nullptr, this, nullptr);
    m_answer.reset();
    if (m_copy != lan_socket::kNone)
        lan_socket::release(m_copy);
}

void LanDelivery::start() {
    m_deadline.start(kConnectTimeout);
    m_socket.connectToHost(m_host, m_port);
}

void LanDelivery::connected() {
    m_stage = Stage::writing;
    if (m_bytes.isEmpty()) {
        endPart();
        return;
    }
    m_deadline.start(kWriteTimeout);
    if (m_socket.write(m_bytes) != m_bytes.size())
        finish(m_socket.errorString());
}

void LanDelivery::written(qint64 count) {
    m_written += count;
    if (m_written < m_bytes.size() || m_socket.bytesToWrite() > 0) {
        m_deadline.start(kWriteTimeout);
        return;
    }
    endPart();
}

void LanDelivery::lost() {
    finish(m_socket.errorString());
}

void LanDelivery::timedOut() {
    switch (m_stage) {
    case Stage::connecting:
        finish(QStringLiteral("ulanish vaqti tugadi (3 s)"));
        return;
    case Stage::writing:
        finish(QStringLiteral("yozish vaqti tugadi"));
        return;
    case Stage::closing:
        finish(QStringLiteral("ulanishni yopib bo'lmadi"));
        return;
    }
}

// Called as the last byte reaches the system, before the event loop runs again, so a close
// or reset that came earlier has already ended the part through lost().
void LanDelivery::endPart() {
    // Qt reads the printer's reset as an orderly close; our own copy of the connection tells
    // them apart, and Qt lets go of its copy without closing the connection.
    m_copy = lan_socket::duplicate(m_socket.socketDescriptor());
    if (m_copy == lan_socket::kNone) {
        finish(qt_error_string(lan_socket::lastError()));
        return;
    }
    disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
    if (!lan_socket::endSending(m_copy)) {
        const int error = lan_socket::lastError();
        const int pending = lan_socket::pendingError(m_copy);
        finish(qt_error_string(pending != 0 ? pending : error));
        return;
    }
    m_stage = Stage::closing;
    m_deadline.start(kWriteTimeout);
    m_answer = std::make_unique<QSocketNotifier>(m_copy, QSocketNotifier::Read);
    connect(m_answer.get(), &QSocketNotifier::activated, this, &LanDelivery::readAnswer);
}

void LanDelivery::readAnswer() {
    for (;;) {
        int error = 0;
        switch (lan_socket::receive(m_copy, error)) {
        case lan_socket::Answer::bytes:
            // A printer may report its status; that is no answer to the job.
            continue;
        case lan_socket::Answer::nothingYet:
            return;
        case lan_socket::Answer::end: {
            // A reset that followed the close still fails the part.
            const int pending = lan_socket::pendingError(m_copy);
            finish(pending == 0 ? std::nullopt : std::optional<QString>(qt_error_string(pending)));
            return;
        }
        case lan_socket::Answer::failed:
            finish(qt_error_string(error));
            return;
        }
    }
}

void LanDelivery::finish(std::optional<QString> failure) {
    if (m_over)
        return;
    m_over = true;
    m_failure = std::move(failure);
    m_deadline.stop();
    disconnect(&m_socket, nullptr, this, nullptr);
    m_answer.reset();
    Q_EMIT over();
}

}  // namespace transport_detail

namespace {

void writeSharedPrinterFile(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_WIN
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(file.errorString().toStdString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(file.errorString().toStdString());
#else
    Q_UNUSED(path);
    Q_UNUSED(bytes);
    throw std::runtime_error("printer ulashmalari faqat Windowsda bor");
#endif
}

SharedPrinterWriter& sharedPrinterWriter() {
    static SharedPrinterWriter writer = writeSharedPrinterFile;
    return writer;
}

[[noreturn]] void failLan(const QString& cause, const QStringList& values = {}) {
    const PrinterError error(QStringLiteral("LAN Xatolik: "), cause, values);
    qCWarning(lcPrinter).noquote() << QStringLiteral("❌ ") + error.text();
    throw error;
}

QCoro::Task<void> sendOverTcp(QByteArray bytes, QString host, int port) {
    qCInfo(lcPrinter).noquote() << QStringLiteral("🔌 LAN ulanish: %1:%2").arg(host).arg(port);
    transport_detail::LanDelivery delivery(std::move(bytes), host, static_cast<quint16>(port));
    delivery.start();
    if (!delivery.isOver()) {
        auto ending = qCoro(&delivery, &transport_detail::LanDelivery::over);
        co_await std::move(ending);
    }
    if (delivery.failure())
        failLan(*delivery.failure());
    qCInfo(lcPrinter).noquote() << QStringLiteral("✅ LAN: Muvaffaqiyatli yuborildi");
}

QCoro::Task<void> writeToShare(QByteArray bytes, QString path) {
    qCInfo(lcPrinter).noquote() << QStringLiteral("🔌 USB (Share) ga yozish: ") + path;
    // The write to a share has no time-out of its own, so it runs off the event thread.
    QFuture<QString> writing = QtConcurrent::run([writer = sharedPrinterWriter(), path, bytes]() -> QString {
        try {
            writer(path, bytes);
            return {};
        } catch (const std::exception& error) {
            // The writer's own words (the file's error) are shown; a technical one is not.
            return *error.what() ? shownReason(error) : QStringLiteral("yozib bo'lmadi");
        }
    });
    auto finished = qCoro(writing).waitForFinished();
    const QString failure = co_await std::move(finished);
    if (!failure.isEmpty()) {
        const PrinterError error(QStringLiteral("USB Share Xatolik: "), failure);
        qCWarning(lcPrinter).noquote() << QStringLiteral("❌ ") + error.text();
        qCWarning(lcPrinter).noquote() << QStringLiteral(
            "⚠️ Maslahat: Windowsda printerni 'Sharing' bo'limidan 'Share' qiling va nomini to'g'ri yozing.");
        throw error;
    }
    qCInfo(lcPrinter).noquote() << QStringLiteral("✅ USB: Muvaffaqiyatli yuborildi");
}

// Under KAVSAR_LOOPBACK_ONLY (scripts/run, the tests) nothing leaves the machine: a printer
// address of the product's defaults (a private-range address) is refused, not tried.
bool leavesLoopback(const QString& host) {
    return qEnvironmentVariableIsSet("KAVSAR_LOOPBACK_ONLY") && !isLoopbackHost(host);
}

[[noreturn]] void refuse(const QString& text) {
    qCWarning(lcPrinter).noquote() << QStringLiteral("❌ ") + text;
    throw PrinterError(text);
}

}  // namespace

using transport_detail::awaitTurn;
using transport_detail::PrinterTurn;

SharedPrinterWriter installSharedPrinterWriter(SharedPrinterWriter writer) {
    SharedPrinterWriter previous = std::move(sharedPrinterWriter());
    sharedPrinterWriter() = std::move(writer);
    return previous;
}

QString sharedPrinterPath(const QString& name) {
    if (name.startsWith(QStringLiteral("\\\\")))
        return name;
    return QStringLiteral("\\\\localhost\\") + name;
}

QCoro::Task<void> printJob(PrintJob job, PrinterSettings settings) {
    QString key;
    switch (settings.connectionType) {
    case ConnectionType::network: {
        const QString host = settings.printerIp.value_or(QString()).trimmed();
        if (host.isEmpty())
            refuse(QStringLiteral("LAN IP kiritilmagan!"));
        const int port = settings.printerPort.value_or(kDefaultPrinterPort);
        if (port < 1 || port > 65535)
            failLan(QStringLiteral("port 1 dan 65535 gacha bo'lishi kerak (%1)"), {QString::number(port)});
        if (leavesLoopback(host))
            failLan(QStringLiteral("%1 manzili loopback doirasidan tashqarida (KAVSAR_LOOPBACK_ONLY)"), {host});
        key = QStringLiteral("tcp:%1:%2").arg(host).arg(port);
        break;
    }
    case ConnectionType::windowsUsb: {
        const QString name = settings.usbPrinterName.value_or(QString());
        if (name.isEmpty())
            refuse(QStringLiteral("USB Printer nomi tanlanmagan!"));
        key = QStringLiteral("share:") + sharedPrinterPath(name);
        break;
    }
    case ConnectionType::bluetooth:
        // Said of the system the program runs on, which is not always Windows.
#ifdef Q_OS_WIN
        refuse(QStringLiteral("Windowsda Bluetooth hozircha qo'llab-quvvatlanmaydi, iltimos USB yoki LAN tanlang."));
#else
        refuse(
            QStringLiteral("Bu kompyuterda Bluetooth hozircha qo'llab-quvvatlanmaydi, iltimos USB yoki LAN tanlang."));
#endif
    }

    const bool network = settings.connectionType == ConnectionType::network;
    const QString host = settings.printerIp.value_or(QString()).trimmed();
    const int port = settings.printerPort.value_or(kDefaultPrinterPort);
    const QString path = sharedPrinterPath(settings.usbPrinterName.value_or(QString()));

    const PrinterTurn turn(key);
    QCoro::Task<void> waiting = awaitTurn(turn);
    co_await std::move(waiting);
    for (qsizetype i = 0; i < job.parts.size(); ++i) {
        QCoro::Task<void> sending =
            network ? sendOverTcp(job.parts.at(i), host, port) : writeToShare(job.parts.at(i), path);
        co_await std::move(sending);
        const bool last = i + 1 == job.parts.size();
        const std::chrono::milliseconds pause =
            job.pauseAfterEachPart + (last ? std::chrono::milliseconds(0) : job.pauseBetweenParts);
        if (pause.count() > 0) {
            QCoro::Task<void> pausing = QCoro::sleepFor(pause);
            co_await std::move(pausing);
        }
    }
}

QCoro::Task<void> printBytes(QByteArray bytes, PrinterSettings settings) {
    PrintJob job;
    job.parts.append(std::move(bytes));
    QCoro::Task<void> sending = printJob(std::move(job), std::move(settings));
    co_await std::move(sending);
}

}  // namespace kavsar

#include "printer_transport.moc"
