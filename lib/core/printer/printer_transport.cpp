#include "core/printer/printer_transport.h"

#include "core/config/deployment_config.h"

#include <QCoroAbstractSocket>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QTcpSocket>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

Q_LOGGING_CATEGORY(lcPrinter, "kavsar.printer")

namespace kavsar {

PrinterError::PrinterError(const QString& text) : std::runtime_error(text.toStdString()) {}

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

[[noreturn]] void failLan(const QString& cause) {
    const QString text = QStringLiteral("LAN Xatolik: ") + cause;
    qCWarning(lcPrinter).noquote() << QStringLiteral("❌ ") + text;
    throw PrinterError(text);
}

QCoro::Task<void> sendOverTcp(QByteArray bytes, QString host, int port) {
    qCInfo(lcPrinter).noquote() << QStringLiteral("🔌 LAN ulanish: %1:%2").arg(host).arg(port);
    QTcpSocket socket;
    socket.connectToHost(host, static_cast<quint16>(port));
    auto connecting = qCoro(socket).waitForConnected(kConnectTimeout);
    const bool connected = co_await std::move(connecting);
    if (!connected) {
        if (socket.state() != QAbstractSocket::UnconnectedState && socket.error() == QAbstractSocket::UnknownSocketError)
            failLan(QStringLiteral("ulanish vaqti tugadi (3 s)"));
        failLan(socket.errorString());
    }
    socket.write(bytes);
    while (socket.bytesToWrite() > 0) {
        auto writing = qCoro(socket).waitForBytesWritten(kWriteTimeout);
        const std::optional<qint64> written = co_await std::move(writing);
        if (!written)
            failLan(socket.error() == QAbstractSocket::UnknownSocketError ? QStringLiteral("yozish vaqti tugadi")
                                                                           : socket.errorString());
    }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState) {
        auto closing = qCoro(socket).waitForDisconnected(kWriteTimeout);
        const bool closed = co_await std::move(closing);
        if (!closed)
            failLan(QStringLiteral("ulanishni yopib bo'lmadi"));
    }
    if (socket.error() != QAbstractSocket::UnknownSocketError && socket.error() != QAbstractSocket::RemoteHostClosedError)
        failLan(socket.errorString());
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
            const QString cause = QString::fromUtf8(error.what());
            return cause.isEmpty() ? QStringLiteral("yozib bo'lmadi") : cause;
        }
    });
    auto finished = qCoro(writing).waitForFinished();
    const QString failure = co_await std::move(finished);
    if (!failure.isEmpty()) {
        const QString text = QStringLiteral("USB Share Xatolik: ") + failure;
        qCWarning(lcPrinter).noquote() << QStringLiteral("❌ ") + text;
        qCWarning(lcPrinter).noquote() << QStringLiteral(
            "⚠️ Maslahat: Windowsda printerni 'Sharing' bo'limidan 'Share' qiling va nomini to'g'ri yozing.");
        throw PrinterError(text);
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

using transport_detail::PrinterTurn;
using transport_detail::awaitTurn;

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
            refuse(QStringLiteral("LAN Xatolik: port 1 dan 65535 gacha bo'lishi kerak (%1)").arg(port));
        if (leavesLoopback(host))
            refuse(QStringLiteral("LAN Xatolik: %1 manzili loopback doirasidan tashqarida (KAVSAR_LOOPBACK_ONLY)").arg(host));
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
        refuse(QStringLiteral("Windowsda Bluetooth hozircha qo'llab-quvvatlanmaydi, iltimos USB yoki LAN tanlang."));
    }

    const bool network = settings.connectionType == ConnectionType::network;
    const QString host = settings.printerIp.value_or(QString()).trimmed();
    const int port = settings.printerPort.value_or(kDefaultPrinterPort);
    const QString path = sharedPrinterPath(settings.usbPrinterName.value_or(QString()));

    const PrinterTurn turn(key);
    QCoro::Task<void> waiting = awaitTurn(turn);
    co_await std::move(waiting);
    for (const QByteArray& part : job.parts) {
        QCoro::Task<void> sending = network ? sendOverTcp(part, host, port) : writeToShare(part, path);
        co_await std::move(sending);
        if (job.pauseAfterEachPart.count() > 0) {
            QCoro::Task<void> pause = QCoro::sleepFor(job.pauseAfterEachPart);
            co_await std::move(pause);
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
