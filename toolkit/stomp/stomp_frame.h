#pragma once

// STOMP 1.2 frames and their wire form.
//
// A frame is a command line, header lines, an empty line, the body and a NUL octet.
// Header names and values are escaped (\r \n \c \\) in every frame except CONNECT and
// CONNECTED, which the protocol keeps unescaped for older peers. Bodies may hold NUL
// octets: the encoder always writes content-length for a non-empty body, and the decoder
// honours content-length when a frame has one. End-of-line octets between frames are
// heart-beats and are skipped.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace toolkit::stomp {

// Header names and values in the order they stand in the frame; a name may repeat.
using StompHeaders = QList<std::pair<QString, QString>>;

struct StompFrame {
    QString command;
    StompHeaders headers;
    QByteArray body;

    // The first occurrence wins, as the protocol says of repeated headers.
    QString header(QStringView name, const QString& fallback = {}) const;
    bool hasHeader(QStringView name) const;

    bool operator==(const StompFrame&) const = default;
};

// A frame that cannot be written, or received bytes that are no frame.
class StompFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The wire form of a frame. A content-length header of the caller is replaced by the
// body's real length. Throws StompFrameError when a CONNECT or CONNECTED header holds an
// octet those frames cannot carry (CR, LF, or ":" in a name), since writing it would
// inject a header, and when the command is empty or holds an end of line.
QByteArray encodeFrame(const StompFrame& frame);

// Splits a stream of received bytes into frames; a frame may arrive in pieces and one
// piece may hold several frames.
class StompDecoder {
public:
    // Adds received bytes and returns the frames they complete, in order. Throws
    // StompFrameError on bytes that are no frame; the stream cannot be resynchronised
    // after that, so the caller drops the connection and starts a new decoder.
    QList<StompFrame> feed(QByteArrayView data);

    // True while received bytes wait for the rest of their frame.
    bool hasPartialFrame() const { return !m_buffer.isEmpty(); }

private:
    QByteArray m_buffer;
};

// Heart-beat intervals; 0 means none.
struct HeartBeat {
    std::chrono::milliseconds outgoing{0};
    std::chrono::milliseconds incoming{0};

    bool operator==(const HeartBeat&) const = default;
};

// The "heart-beat" header value a client sends for these wishes ("10000,10000").
QString heartBeatHeader(HeartBeat wish);

// The intervals agreed with a server whose CONNECTED frame carried `serverHeader`: in each
// direction the larger of what the sender offers and the receiver wants, none when either
// side says 0. A missing or malformed header means the server takes no part in heart-beats.
HeartBeat negotiateHeartBeat(HeartBeat client, QStringView serverHeader);

}  // namespace toolkit::stomp
