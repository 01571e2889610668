#include "support/scale/fake_scale.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace kavsar::testing {

namespace {

quint32 fakeScaleLe(const QByteArray& bytes, qsizetype offset, int width) {
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value |= quint32(static_cast<quint8>(bytes[offset + i])) << (8 * i);
    return value;
}

void fakeScaleAppendLe(QByteArray& out, quint32 value, int width) {
    for (int i = 0; i < width; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

QByteArray replyHead(quint8 command, quint8 status) {
    QByteArray reply;
    reply.append(char(0x02));
    reply.append(char(0));
    reply.append(static_cast<char>(command));
    reply.append(static_cast<char>(status));
    return reply;
}

}  // namespace

FakeScale::FakeScale(QObject* parent, quint16 preferredPort)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_other(new QUdpSocket(this)) {
    if (!preferredPort || !m_socket->bind(QHostAddress::LocalHost, preferredPort, QAbstractSocket::DontShareAddress))
        m_socket->bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
    m_other->bind(QHostAddress(QStringLiteral("127.0.0.2")), 0);
    connect(m_socket, &QUdpSocket::readyRead, this, &FakeScale::readPending);
}

FakeScale::~FakeScale() = default;

bool FakeScale::isListening() const {
    return m_socket->state() == QAbstractSocket::BoundState && m_other->state() == QAbstractSocket::BoundState;
}

quint16 FakeScale::port() const {
    return m_socket->localPort();
}

std::optional<FakeScaleSlot> FakeScale::slot(int plu) const {
    const auto found = m_slots.constFind(plu);
    if (found == m_slots.constEnd())
        return std::nullopt;
    return *found;
}

QList<quint8> FakeScale::commands() const {
    QList<quint8> commands;
    for (const FakeScaleDatagram& datagram : m_received)
        commands.append(datagram.data.size() > 2 ? static_cast<quint8>(datagram.data[2]) : 0);
    return commands;
}

void FakeScale::readPending() {
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const QByteArray request = datagram.data();
        m_received.append({request, datagram.senderAddress(), static_cast<quint16>(datagram.senderPort())});
        Q_EMIT requestReceived();
        if (m_mode == Mode::Silent)
            continue;
        std::optional<QByteArray> answer = m_override ? m_override(request) : std::nullopt;
        if (!answer)
            answer = answerTo(request);
        if (answer->isEmpty())
            continue;
        const QHostAddress to = datagram.senderAddress();
        const auto toPort = static_cast<quint16>(datagram.senderPort());
        const auto command = static_cast<quint8>(request.size() > 2 ? request[2] : 0);
        if (const auto delay = m_delays.value(command, std::chrono::milliseconds(0)); delay.count() > 0) {
            QTimer::singleShot(delay, this,
                               [this, answer = *answer, to, toPort] { m_socket->writeDatagram(answer, to, toPort); });
            continue;
        }
        if (m_mode == Mode::FromOtherHost) {
            m_other->writeDatagram(*answer, to, toPort);
            continue;
        }
        if (m_mode == Mode::StrayThenAnswer)
            m_other->writeDatagram(*answer, to, toPort);
        m_socket->writeDatagram(*answer, to, toPort);
    }
}

QByteArray FakeScale::answerTo(const QByteArray& request) {
    if (request.size() < 3 || request[0] != 0x02)
        return {};
    const auto command = static_cast<quint8>(request[2]);
    const quint8 status = m_refusals.value(command, 0);
    QByteArray reply = replyHead(command, status);
    if (command == 0xFC) {
        reply.append(QByteArray(6, '\0'));
        reply.append(m_deviceName);
        return reply;
    }
    if (request.size() < 9)
        return {};
    m_lastAccessCode = request.mid(3, 4);
    const int plu = static_cast<int>(fakeScaleLe(request, 7, 2));
    if (command == 0x50) {
        if (request.size() < 86)
            return {};
        if (status == 0)
            m_slots.insert(plu, FakeScaleSlot{fakeScaleLe(request, 9, 4), request.mid(13, 28), fakeScaleLe(request, 69, 4)});
        return reply;
    }
    if (command != 0x51 || status != 0)
        return reply;
    const auto found = m_slots.constFind(plu);
    if (found == m_slots.constEnd())
        return replyHead(command, 140);
    fakeScaleAppendLe(reply, m_readBackItemCode.value_or(found->itemCode), 4);
    reply.append(found->name.leftJustified(28, '\0', true));
    reply.append(QByteArray(28, '\0'));
    fakeScaleAppendLe(reply, found->price, 4);
    reply.append(QByteArray(13, '\0'));
    return reply;
}

}  // namespace kavsar::testing
