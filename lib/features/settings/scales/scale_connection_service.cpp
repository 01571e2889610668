#include "features/settings/scales/scale_connection_service.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/config/deployment_config.h"
#include "core/printer/code_pages.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/format_exception.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <memory>

namespace kavsar::settings {

namespace {

using namespace scale_protocol;

QString protocolCodeText(int code) {
    switch (code) {
    case 11:
        return QStringLiteral("Tovar topilmadi.");
    case 12:
        return QStringLiteral("PLU raqami noto'g'ri.");
    case 13:
        return QStringLiteral("Tovar kodi noto'g'ri.");
    case 136:
        return QStringLiteral("Rasm raqami noto'g'ri.");
    case 140:
        return QStringLiteral("PLU bo'sh. Bu joyga yangi mahsulot yozish mumkin.");
    case 169:
        return QStringLiteral("Mahsulot xotirasi (SRAM) ishga tayyor emas yoki nosoz.");
    default:
        return QStringLiteral("Tarozi operatsiyani rad etdi.");
    }
}

void appendLe(QByteArray& out, quint32 value, int width) {
    for (int i = 0; i < width; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

quint32 readLe(QByteArrayView bytes, qsizetype offset, int width) {
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value |= quint32(static_cast<quint8>(bytes[offset + i])) << (8 * i);
    return value;
}

QByteArray frameOf(const QByteArray& payload) {
    QByteArray frame;
    frame.append(kStart);
    frame.append(static_cast<char>(payload.size()));
    frame.append(payload);
    return frame;
}

// A reply to another command of the protocol is the late answer of an earlier exchange that
// gave up waiting (its socket bound the same local port): it answers nothing asked here.
bool answersAnotherCommand(const QByteArray& reply, quint8 command) {
    if (reply.size() < 3 || (reply[0] != 0x02 && reply[0] != 0x03))
        return false;
    const auto answered = static_cast<quint8>(reply[2]);
    return answered != command && (answered == kIdentify || answered == kWritePlu || answered == kReadPlu);
}

bool replyShapeFits(const QByteArray& reply, quint8 command) {
    return reply.size() >= 4 && (reply[0] == 0x02 || reply[0] == 0x03) && static_cast<quint8>(reply[2]) == command;
}

QString withValues(QString text, const QStringList& values) {
    for (const QString& value : values)
        text = text.arg(value);
    return text;
}

void requireRange(qint64 value, qint64 lowest, qint64 highest, const char* label) {
    if (value >= lowest && value <= highest)
        return;
    throw ScaleValueRefusal(QStringLiteral("%1 %2 dan %3 gacha bo'lishi kerak"), QString::fromUtf8(label),
                            {QString::number(lowest), QString::number(highest)});
}

quint32 requireIpv4(const QString& ipAddress) {
    const std::optional<quint32> address = parseIpv4(ipAddress);
    if (!address)
        throw ScaleValueRefusal(QStringLiteral("IP manzil noto'g'ri"));
    return *address;
}

struct ScaleDatagram {
    QByteArray data;
    QString senderAddress;
    int senderPort = 0;
};

// A reply that came, answers `command` and reports no error; `unfit` is told for a reply of
// another shape.
void requireAcceptedReply(const std::optional<ScaleDatagram>& reply, quint8 command, const QString& unfit) {
    if (!reply)
        throw ScaleTimeoutException(QStringLiteral("Tarozi javobini kutish vaqti tugadi"));
    if (!replyShapeFits(reply->data, command))
        throw ScaleRefusal(unfit);
    if (const int status = static_cast<quint8>(reply->data[3]); status != 0)
        throw ScaleProtocolException(status);
}

// Binds without sharing the port, so no other socket on this computer takes the reply.
std::unique_ptr<QUdpSocket> bindScaleSocket(quint16 localPort) {
    auto socket = std::make_unique<QUdpSocket>();
    if (socket->bind(QHostAddress::AnyIPv4, localPort, QAbstractSocket::DontShareAddress))
        return socket;
    socket = std::make_unique<QUdpSocket>();
    if (socket->bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress))
        return socket;
    throw ScaleSocketException(socket->errorString());
}

// Sends `frame` to the scale and waits for the first datagram from the scale's address that
// may answer the frame's command; datagrams of any other sender, and late replies to other
// commands, are dropped. None when the time runs out.
QCoro::Task<std::optional<ScaleDatagram>> exchangeWithScale(quint32 scaleAddress, int port, QByteArray frame,
                                                            std::chrono::milliseconds timeout, quint16 localPort) {
    std::unique_ptr<QUdpSocket> socket = bindScaleSocket(localPort);
    const QHostAddress target(scaleAddress);
    if (socket->writeDatagram(frame, target, static_cast<quint16>(port)) != frame.size())
        throw ScaleSocketException(socket->errorString());
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        while (socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket->receiveDatagram();
            bool isIpv4 = false;
            // A dual-stack sender shows as ::ffff:a.b.c.d; its IPv4 form is compared.
            const quint32 sender = datagram.senderAddress().toIPv4Address(&isIpv4);
            if (datagram.isValid() && isIpv4 && sender == scaleAddress &&
                !answersAnotherCommand(datagram.data(), static_cast<quint8>(frame[2])))
                co_return ScaleDatagram{datagram.data(), QHostAddress(sender).toString(), datagram.senderPort()};
        }
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        if (remaining.count() <= 0)
            co_return std::nullopt;
        auto arrival = qCoro(socket.get(), &QUdpSocket::readyRead, remaining);
        const auto arrived = co_await std::move(arrival);
        if (!arrived && !socket->hasPendingDatagrams())
            co_return std::nullopt;
    }
}

}  // namespace

ScaleProtocolException::ScaleProtocolException(int code)
    : m_code(code),
      m_reason(protocolCodeText(code)),
      m_text(QStringLiteral("Tarozi xatosi %1: %2").arg(code).arg(m_reason).toStdString()) {}

ScaleRefusal::ScaleRefusal(const QString& key, const QStringList& values)
    : PlainException(withValues(key, values)), m_key(key), m_values(values) {}

ScaleValueRefusal::ScaleValueRefusal(const QString& key, const QString& field, const QStringList& values)
    : FormatException(withValues(key, field.isEmpty() ? values : QStringList{field} + values).toStdString()),
      m_key(key),
      m_field(field),
      m_values(values) {}

QString scaleErrorText(const Tr& tr, const std::exception& error) {
    if (const auto* refusal = dynamic_cast<const ScaleRefusal*>(&error))
        return withValues(tr.text(refusal->key()), refusal->values());
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->message();
    if (const auto* status = dynamic_cast<const ScaleProtocolException*>(&error))
        return tr.text(QStringLiteral("Tarozi xatosi %1: %2")).arg(status->code()).arg(tr.text(status->reason()));
    if (const auto* timeout = dynamic_cast<const ScaleTimeoutException*>(&error))
        return tr.text(timeout->text());
    // A refused value says what is wrong with it; the exception's type name is for no one.
    if (const auto* value = dynamic_cast<const ScaleValueRefusal*>(&error)) {
        QStringList shown = value->values();
        if (!value->field().isEmpty())
            shown.prepend(tr.text(QStringLiteral("scale.field.") + value->field()));
        return withValues(tr.text(value->key()), shown);
    }
    if (const auto* socket = dynamic_cast<const ScaleSocketException*>(&error))
        return socket->text();
    // A failure of a server request: the server's message or the status, never the reader's
    // or transport's own text, which is for the log.
    logFailure(QStringLiteral("scale"), error);
    return failureReason(error).value_or(tr.text(QStringLiteral("Noma'lum xatolik")));
}

QString scaleErrorText(const Tr& tr, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return scaleErrorText(tr, caught);
    } catch (...) {
        return tr.text(QStringLiteral("Noma'lum xatolik"));
    }
}

namespace scale_protocol {

QByteArray fixedText(const QString& text, int width) {
    QByteArray bytes = kavsar::encodeWindows1251Lossy(text).left(width);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

QString readFixedText(QByteArrayView bytes) {
    const qsizetype end = bytes.indexOf('\0');
    QString text = kavsar::decodeWindows1251(end < 0 ? bytes : bytes.first(end));
    text.removeIf([](QChar ch) { return ch.unicode() <= 0x1F; });
    return text.trimmed();
}

std::optional<quint32> parseIpv4(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    quint32 address = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (const QChar ch : part) {
            if (ch < u'0' || ch > u'9')
                return std::nullopt;
        }
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        address = (address << 8) | quint32(value);
    }
    return address;
}

QByteArray identifyRequest() {
    return frameOf(QByteArray(1, static_cast<char>(kIdentify)));
}

QByteArray writeRequest(const QByteArray& accessCode, int plu, int itemCode, const QString& name, int price) {
    QByteArray payload;
    payload.append(static_cast<char>(kWritePlu));
    payload.append(accessCode);
    appendLe(payload, quint32(plu), 2);
    appendLe(payload, quint32(itemCode), 4);
    payload.append(fixedText(name, kNameBytes));
    payload.append(QByteArray(kNameBytes, '\0'));  // the second name line
    appendLe(payload, quint32(price), 4);
    payload.append(QByteArray(4 * 2 + 1, '\0'));  // four 16-bit fields and one byte
    payload.append(QByteArray(4, '\0'));          // a 4-byte text
    return frameOf(payload);
}

QByteArray readRequest(const QByteArray& accessCode, int plu) {
    QByteArray payload;
    payload.append(static_cast<char>(kReadPlu));
    payload.append(accessCode);
    appendLe(payload, quint32(plu), 2);
    return frameOf(payload);
}

}  // namespace scale_protocol

QString scaleResultText(const Tr& tr, const ScaleConnectionResult& result) {
    const QString text = tr.text(result.message);
    // A detail of our own words is a translation key; the system's own text stays as it is.
    return result.detail.isEmpty() ? text : text + QStringLiteral(": ") + tr.text(result.detail);
}

ScaleConnectionService::ScaleConnectionService()
    : ScaleConnectionService(DeploymentConfig::current().scaleAccessCode) {}

ScaleConnectionService::ScaleConnectionService(QString accessCode, ScaleTimings timings)
    : m_accessCode(accessCode.toLatin1()), m_timings(timings) {}

QCoro::Task<ScaleConnectionResult> ScaleConnectionService::connect(QString ipAddress, int port,
                                                                   std::chrono::milliseconds timeout) {
    const std::optional<quint32> address = parseIpv4(ipAddress);
    if (!address)
        co_return ScaleConnectionResult{false, QStringLiteral("IP manzil noto'g'ri"), {}, {}, {}, {}};
    try {
        auto exchange = exchangeWithScale(*address, port, identifyRequest(), timeout, m_timings.localPort);
        const std::optional<ScaleDatagram> reply = co_await std::move(exchange);
        if (!reply)
            co_return ScaleConnectionResult{
                false, QStringLiteral("Tarozi javob bermadi. U bir xil Wi-Fi tarmog'ida ekanini tekshiring."),
                {},    {},
                {},    {}};
        if (!replyShapeFits(reply->data, kIdentify) || reply->data[3] != 0)
            co_return ScaleConnectionResult{
                false, QStringLiteral("Tarozi javob bermadi. IP manzil yoki UDP portni tekshiring."), {}, {}, {}, {}};
        const QString name =
            reply->data.size() > 10 ? readFixedText(QByteArrayView(reply->data).sliced(10)) : QString();
        ScaleConnectionResult result{true, QStringLiteral("Tarozi ulandi"), {}, reply->senderAddress, reply->senderPort,
                                     {}};
        if (!name.isEmpty())
            result.deviceName = name;
        co_return result;
    } catch (const ScaleSocketException& error) {
        co_return ScaleConnectionResult{false, QStringLiteral("Tarmoqqa ulanish xatosi"), {}, {}, {}, error.text()};
    } catch (const std::exception& error) {
        co_return ScaleConnectionResult{false, QStringLiteral("Ulanishda xatolik"), {}, {}, {}, shownReason(error)};
    }
}

QCoro::Task<void> ScaleConnectionService::writeProduct(QString ipAddress, int itemCode, QString name, int plu, int port,
                                                       int price) {
    // Copied before the first await: the service may go with its owner while a write runs.
    const QByteArray accessCode = m_accessCode;
    const ScaleTimings timings = m_timings;
    const quint32 address = requireIpv4(ipAddress);
    requireRange(plu, 1, 65535, "PLU");
    requireRange(itemCode, 1, 999999, "Tovar kodi");
    requireRange(price, 0, 999999, "Narx");
    const QByteArray frame = writeRequest(accessCode, plu, itemCode, name, price);
    auto exchange = exchangeWithScale(address, port, frame, timings.exchangeTimeout, timings.localPort);
    const std::optional<ScaleDatagram> reply = co_await std::move(exchange);
    requireAcceptedReply(reply, kWritePlu, QStringLiteral("Tarozi yozish buyrug'iga to'g'ri javob bermadi"));
    auto pause = QCoro::sleepFor(timings.readBackPause);
    co_await std::move(pause);
    auto readBack = readSlot(accessCode, timings, ipAddress, plu, port);
    const ScaleProductInfo stored = co_await std::move(readBack);
    if (stored.itemCode != itemCode)
        throw ScaleRefusal(QStringLiteral("Tarozi yozuvni qabul qildi, lekin PLU %1 qayta tekshiruvdan o'tmadi."),
                           {QString::number(plu)});
}

QCoro::Task<ScaleProductInfo> ScaleConnectionService::readProduct(QString ipAddress, int plu, int port) {
    auto reading = readSlot(m_accessCode, m_timings, ipAddress, plu, port);
    const ScaleProductInfo info = co_await std::move(reading);
    co_return info;
}

QCoro::Task<ScaleProductInfo> ScaleConnectionService::readSlot(QByteArray accessCode, ScaleTimings timings,
                                                               QString ipAddress, int plu, int port) {
    const quint32 address = requireIpv4(ipAddress);
    requireRange(plu, 1, 65535, "PLU");
    const QByteArray frame = readRequest(accessCode, plu);
    auto exchange = exchangeWithScale(address, port, frame, timings.exchangeTimeout, timings.localPort);
    const std::optional<ScaleDatagram> reply = co_await std::move(exchange);
    requireAcceptedReply(reply, kReadPlu, QStringLiteral("Tarozi PLU o'qish buyrug'iga javob bermadi"));
    if (reply->data.size() < 81)
        throw ScaleRefusal(QStringLiteral("Tarozi PLU ma'lumotini to'liq qaytarmadi"));
    const QByteArrayView data(reply->data);
    co_return ScaleProductInfo{static_cast<int>(readLe(data, 4, 4)), readFixedText(data.sliced(8, kNameBytes))};
}

}  // namespace kavsar::settings
