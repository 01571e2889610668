#pragma once

// A label scale on 127.0.0.1 for tests and the demo: it answers the scales' UDP protocol
// (identify, write PLU, read PLU) from a PLU table of its own, and can be told to refuse,
// to stay silent or to answer from another loopback address (127.0.0.2).

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class QUdpSocket;

namespace kavsar::testing {

struct FakeScaleSlot {
    quint32 itemCode = 0;
    QByteArray name;  // the 28 bytes as written
    quint32 price = 0;
    bool operator==(const FakeScaleSlot&) const = default;
};

struct FakeScaleDatagram {
    QByteArray data;
    QHostAddress sender;
    quint16 senderPort = 0;
};

class FakeScale : public QObject {
    Q_OBJECT
public:
    // How the scale answers.
    enum class Mode {
        Answer,          // as a scale does
        Silent,          // records the request and answers nothing (time-outs)
        FromOtherHost,   // answers only from 127.0.0.2 (a reply from the wrong sender)
        StrayThenAnswer  // first a datagram from 127.0.0.2, then the real answer
    };

    // On `preferredPort` of 127.0.0.1 when it is free, else on a free one.
    explicit FakeScale(QObject* parent = nullptr, quint16 preferredPort = 0);
    ~FakeScale() override;

    // Whether both sockets (127.0.0.1 and 127.0.0.2) were bound.
    bool isListening() const;
    quint16 port() const;
    QString address() const { return QStringLiteral("127.0.0.1"); }

    void setMode(Mode mode) { m_mode = mode; }
    void setDeviceName(const QByteArray& name) { m_deviceName = name; }
    // The status byte of the answers to `command` (0 = done); 0 again with clearRefusals.
    void refuse(quint8 command, quint8 status) { m_refusals.insert(command, status); }
    void clearRefusals() { m_refusals.clear(); }
    // Answers `command` only `delay` after it came, as a slow scale does (0: at once).
    void setReplyDelay(quint8 command, std::chrono::milliseconds delay) { m_delays.insert(command, delay); }
    // The item code the slot reads back with after a write (a scale that kept another one).
    void setReadBackItemCode(std::optional<quint32> code) { m_readBackItemCode = code; }
    // Replaces the whole answer to a request (nullopt: the usual answer).
    void setAnswerOverride(std::function<std::optional<QByteArray>(const QByteArray& request)> override) {
        m_override = std::move(override);
    }

    void setSlot(int plu, FakeScaleSlot slot) { m_slots.insert(plu, slot); }
    std::optional<FakeScaleSlot> slot(int plu) const;
    const QHash<int, FakeScaleSlot>& slots() const { return m_slots; }

    const QList<FakeScaleDatagram>& received() const { return m_received; }
    // The commands received, in order (0xFC, 0x50, 0x51).
    QList<quint8> commands() const;
    void clearReceived() { m_received.clear(); }
    // The access code of the last write or read.
    QByteArray lastAccessCode() const { return m_lastAccessCode; }

Q_SIGNALS:
    void requestReceived();

private:
    void readPending();
    QByteArray answerTo(const QByteArray& request);

    QUdpSocket* m_socket;
    QUdpSocket* m_other;
    Mode m_mode = Mode::Answer;
    QByteArray m_deviceName = "DEMO-SCALE";
    QHash<quint8, quint8> m_refusals;
    QHash<quint8, std::chrono::milliseconds> m_delays;
    std::optional<quint32> m_readBackItemCode;
    std::function<std::optional<QByteArray>(const QByteArray&)> m_override;
    QHash<int, FakeScaleSlot> m_slots;
    QList<FakeScaleDatagram> m_received;
    QByteArray m_lastAccessCode;
};

}  // namespace kavsar::testing
