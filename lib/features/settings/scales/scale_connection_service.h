#pragma once

// The label scales' binary protocol over UDP: identify, write one PLU slot (with read-back)
// and read one slot. Every exchange has a socket of its own, closed when it ends.

#include "core/api_client/exceptions/plain_exception.h"
#include "kit/style/format_exception.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace kavsar {
class Tr;
}

namespace kavsar::settings {

struct ScaleConnectionResult {
    bool success = false;
    // A translation key: shown in the interface language by scaleResultText.
    QString message;
    // Only a successful result carries these.
    std::optional<QString> deviceName;
    std::optional<QString> address;
    std::optional<int> port;
    // What the network or the system said, shown as it is after the message.
    QString detail;

    bool operator==(const ScaleConnectionResult&) const = default;
};

// The result's message in the interface language, its detail after a colon.
QString scaleResultText(const Tr& tr, const ScaleConnectionResult& result);

struct ScaleProductInfo {
    int itemCode = 0;
    QString name;

    bool operator==(const ScaleProductInfo&) const = default;
};

// An error status of the scale (1 to 255).
class ScaleProtocolException : public std::exception {
public:
    explicit ScaleProtocolException(int code);

    int code() const noexcept { return m_code; }
    // The code's text, also its translation key.
    const QString& reason() const noexcept { return m_reason; }
    // "Tarozi xatosi " + code + ": " + the code's text.
    QString text() const { return QString::fromStdString(m_text); }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    int m_code;
    QString m_reason;
    std::string m_text;
};

// A reply the service words itself: the text of translation key `key` with `values` in place
// of %1, %2, ...; its message is that text in Uzbek, the key's own language.
class ScaleRefusal : public PlainException {
public:
    explicit ScaleRefusal(const QString& key, const QStringList& values = {});

    const QString& key() const noexcept { return m_key; }
    const QStringList& values() const noexcept { return m_values; }

private:
    QString m_key;
    QStringList m_values;
};

// A value refused before anything is sent (an address, or a PLU, a code or a price out of the
// frame's range): the text of translation key `key` with the field's name as %1 and `values`
// after it; the name is shown through the key "scale.field." + `field`, so it follows the
// interface language too. Its message is the Uzbek text.
class ScaleValueRefusal : public FormatException {
public:
    explicit ScaleValueRefusal(const QString& key, const QString& field = {}, const QStringList& values = {});

    const QString& key() const noexcept { return m_key; }
    const QString& field() const noexcept { return m_field; }
    const QStringList& values() const noexcept { return m_values; }

private:
    QString m_key;
    QString m_field;
    QStringList m_values;
};

// A failure of the link to the scale, with its text as a user is shown it.
class ScaleLinkFailure : public std::runtime_error {
public:
    explicit ScaleLinkFailure(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// No reply within the exchange's time; the text is a translation key.
class ScaleTimeoutException : public ScaleLinkFailure {
public:
    using ScaleLinkFailure::ScaleLinkFailure;
};

// The socket could not be bound or the datagram not sent; the text is what the system said.
class ScaleSocketException : public ScaleLinkFailure {
public:
    using ScaleLinkFailure::ScaleLinkFailure;
};

// The text form a notice shows of a failure of the scale screens, in the interface language:
// the message of a plain error or of a value the protocol refuses, the scale's own text for an
// error status, and for a failed server request the server's message or the answer's status
// ("Noma'lum xatolik" when it has neither).
QString scaleErrorText(const Tr& tr, const std::exception& error);
QString scaleErrorText(const Tr& tr, std::exception_ptr error);

// Frames and fields of the protocol, shared by the service and its tests.
namespace scale_protocol {
inline constexpr char kStart = 0x02;
inline constexpr quint8 kIdentify = 0xFC;
inline constexpr quint8 kWritePlu = 0x50;
inline constexpr quint8 kReadPlu = 0x51;
inline constexpr int kNameBytes = 28;

// The text in Windows-1251, cut to `width` bytes or padded with 0x00.
QByteArray fixedText(const QString& text, int width);
// Up to the first 0x00, Windows-1251, control characters removed, blanks trimmed.
QString readFixedText(QByteArrayView bytes);
// Four dotted decimal parts of 0 to 255; none for anything else (IPv6, host names).
std::optional<quint32> parseIpv4(const QString& text);

QByteArray identifyRequest();
QByteArray writeRequest(const QByteArray& accessCode, int plu, int itemCode, const QString& name, int price);
QByteArray readRequest(const QByteArray& accessCode, int plu);
}  // namespace scale_protocol

struct ScaleTimings {
    std::chrono::milliseconds exchangeTimeout{1800};  // a write or read waits this long for its reply
    std::chrono::milliseconds readBackPause{120};     // between a write and its read-back
    quint16 localPort = 2000;                         // any free port when this one is taken
};

class ScaleConnectionService {
public:
    // The operator access code of the deployment settings.
    ScaleConnectionService();
    // `accessCode`: 4 ASCII digits.
    explicit ScaleConnectionService(QString accessCode, ScaleTimings timings = {});

    // Never fails: every failure is a result with success false and a message.
    QCoro::Task<ScaleConnectionResult> connect(QString ipAddress, int port, std::chrono::milliseconds timeout);
    // Done when the scale took the product and its slot reads back with the same item code.
    QCoro::Task<void> writeProduct(QString ipAddress, int itemCode, QString name, int plu, int port, int price);
    QCoro::Task<ScaleProductInfo> readProduct(QString ipAddress, int plu, int port);

private:
    // Takes everything by value: it never touches the service.
    static QCoro::Task<ScaleProductInfo> readSlot(QByteArray accessCode, ScaleTimings timings, QString ipAddress,
                                                  int plu, int port);

    QByteArray m_accessCode;
    ScaleTimings m_timings;
};

}  // namespace kavsar::settings
