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
// body's real length. Throws StompFrameError for a frame that StompDecoder would not read
// back as it was: a command that is empty or holds an end of line, a command or header
// holding NUL or text that is not valid UTF-16 (lone surrogates, which UTF-8 cannot carry),
// and a CONNECT or CONNECTED header holding an octet those frames cannot carry (CR, LF, or
// ":" in a name), since writing it would inject a header.
QByteArray encodeFrame(const StompFrame& frame);

// Splits a stream of received bytes into frames; a frame may arrive in pieces and one
// piece may hold several frames. Each received byte is looked at once, however small the
// pieces, and a frame larger than the limit is refused.
class StompDecoder {
public:
    static constexpr qsizetype kDefaultMaxFrameSize = 16 * 1024 * 1024;

    explicit StompDecoder(qsizetype maxFrameSize = kDefaultMaxFrameSize) : m_maxFrameSize(maxFrameSize) {}

    // Adds received bytes and returns the frames they complete, in order. Throws
    // StompFrameError on bytes that are no frame, and on a frame (command, headers and
    // body) over the size limit, as soon as its announced length or its bytes so far
    // show it; the stream cannot be resynchronised after that, so the caller drops the
    // connection and starts a new decoder.
    QList<StompFrame> feed(QByteArrayView data);

    // True while received bytes wait for the rest of their frame.
    bool hasPartialFrame() const { return !m_buffer.isEmpty(); }

private:
    enum class Stage { Between, Command, Headers, Body };

    void checkSize(qsizetype frameBytes) const;
    void readCommand(QByteArrayView line);
    void readHeader(QByteArrayView line);
    void startBody();

    // Bytes from the start of the frame being read (or from the first unread heart-beat);
    // the positions below index into it.
    QByteArray m_buffer;
    qsizetype m_maxFrameSize;
    Stage m_stage = Stage::Between;
    qsizetype m_cursor = 0;  // everything before it has been looked at
    qsizetype m_frameStart = 0;
    qsizetype m_lineStart = 0;
    qsizetype m_bodyStart = 0;
    qsizetype m_bodyLength = -1;  // -1: no content-length, the body ends at the first NUL
    bool m_escaped = true;
    StompFrame m_frame;
};

// Heart-beat intervals; 0 means none.
struct HeartBeat {
    std::chrono::milliseconds outgoing{0};
    std::chrono::milliseconds incoming{0};

    bool operator==(const HeartBeat&) const = default;
};

// The "heart-beat" header value a client sends for these wishes ("10000,10000").
QString heartBeatHeader(HeartBeat wish);

// The longest heart-beat interval taken from either side; larger figures are cut to it.
inline constexpr std::chrono::milliseconds kMaxHeartBeat{std::chrono::hours(1)};

// The intervals agreed with a server whose CONNECTED frame carried `serverHeader`: in each
// direction the larger of what the sender offers and the receiver wants, none when either
// side says 0, and never more than kMaxHeartBeat. The header is two whole numbers of
// digits, a comma between them and blanks around them allowed; a missing or malformed
// header means the server takes no part in heart-beats.
HeartBeat negotiateHeartBeat(HeartBeat client, QStringView serverHeader);

}  // namespace toolkit::stomp
