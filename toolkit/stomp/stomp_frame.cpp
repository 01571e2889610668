#include "toolkit/stomp/stomp_frame.h"

#include <algorithm>
#include <optional>

namespace toolkit::stomp {

namespace {

constexpr char kNul = '\0';
constexpr QStringView kContentLength = u"content-length";

// CONNECT and CONNECTED stay unescaped so that STOMP 1.0 peers can read them.
bool escapesHeaders(QStringView command) {
    return command != u"CONNECT" && command != u"CONNECTED";
}

QByteArray escape(const QString& text) {
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case ':':
            out += "\\c";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray unescape(QByteArrayView raw) {
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size()) {
            throw StompFrameError("header ends in an unfinished escape");
        }
        switch (raw[i]) {
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 'c':
            out += ':';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            throw StompFrameError("header holds an undefined escape");
        }
    }
    return out;
}

// What the decoder could not read back: NUL ends a frame, and text that is not valid
// UTF-16 (a lone surrogate) has no UTF-8 form.
void checkReadable(const QString& text) {
    if (text.contains(QChar(kNul)) || !QStringView(text).isValidUtf16()) {
        throw StompFrameError("a command or header cannot hold NUL or text that is not valid UTF-16");
    }
}

QByteArray verbatim(const QString& text, bool isName) {
    if (text.contains(u'\r') || text.contains(u'\n') || (isName && text.contains(u':'))) {
        throw StompFrameError("a CONNECT or CONNECTED header cannot hold an end of line or a colon in its name");
    }
    return text.toUtf8();
}

bool allDigits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<qsizetype> parseLength(const QString& text) {
    if (text.size() > 12 || !allDigits(text)) {
        return std::nullopt;
    }
    return text.toLongLong();
}

// A heart-beat figure in milliseconds: digits only, blanks around them allowed; figures
// too large for any timer are cut to the longest interval taken.
std::optional<qint64> parseHeartBeat(QStringView text) {
    QStringView digits = text.trimmed();
    if (!allDigits(digits)) {
        return std::nullopt;
    }
    while (digits.size() > 1 && digits.front() == u'0') {
        digits = digits.sliced(1);
    }
    if (digits.size() > 12) {
        return kMaxHeartBeat.count();
    }
    return std::min<qint64>(digits.toLongLong(), kMaxHeartBeat.count());
}

}  // namespace

QString StompFrame::header(QStringView name, const QString& fallback) const {
    for (const auto& [key, value] : headers) {
        if (key == name) {
            return value;
        }
    }
    return fallback;
}

bool StompFrame::hasHeader(QStringView name) const {
    return std::any_of(headers.begin(), headers.end(), [name](const auto& h) { return h.first == name; });
}

QByteArray encodeFrame(const StompFrame& frame) {
    if (frame.command.isEmpty() || frame.command.contains(u'\n') || frame.command.contains(u'\r')) {
        throw StompFrameError("a frame needs a one-line command");
    }
    checkReadable(frame.command);
    const bool escaped = escapesHeaders(frame.command);
    QByteArray out = frame.command.toUtf8();
    out += '\n';
    for (const auto& [name, value] : frame.headers) {
        if (name == kContentLength) {
            continue;
        }
        checkReadable(name);
        checkReadable(value);
        out += escaped ? escape(name) : verbatim(name, true);
        out += ':';
        out += escaped ? escape(value) : verbatim(value, false);
        out += '\n';
    }
    if (!frame.body.isEmpty()) {
        out += "content-length:" + QByteArray::number(frame.body.size()) + '\n';
    }
    out += '\n';
    out += frame.body;
    out += kNul;
    return out;
}

void StompDecoder::checkSize(qsizetype frameBytes) const {
    if (frameBytes > m_maxFrameSize) {
        throw StompFrameError("a frame is larger than the limit");
    }
}

// A state machine over the buffer: each call goes on where the previous one stopped, so no
// byte is searched twice however small the pieces, and consumed bytes leave the buffer
// once per call.
QList<StompFrame> StompDecoder::feed(QByteArrayView data) {
    // Grown by doubling: QByteArray's own growth reallocates on many small appends.
    const qsizetype needed = m_buffer.size() + data.size();
    if (m_buffer.capacity() < needed) {
        m_buffer.reserve(std::max(needed, 2 * m_buffer.capacity()));
    }
    m_buffer.append(data);
    QList<StompFrame> frames;
    const qsizetype size = m_buffer.size();
    bool waiting = false;
    while (!waiting) {
        switch (m_stage) {
        case Stage::Between:
            // Heart-beats: LF or CR LF between frames.
            while (m_cursor < size) {
                if (m_buffer[m_cursor] == '\n') {
                    ++m_cursor;
                } else if (m_buffer[m_cursor] == '\r' && m_cursor + 1 < size && m_buffer[m_cursor + 1] == '\n') {
                    m_cursor += 2;
                } else {
                    break;
                }
            }
            if (m_cursor >= size || (m_buffer[m_cursor] == '\r' && m_cursor + 1 == size)) {
                waiting = true;
                break;
            }
            m_frameStart = m_cursor;
            m_lineStart = m_cursor;
            m_frame = StompFrame{};
            m_stage = Stage::Command;
            break;
        case Stage::Command:
        case Stage::Headers: {
            const qsizetype lf = m_buffer.indexOf('\n', m_cursor);
            if (lf < 0) {
                m_cursor = size;
                checkSize(size - m_frameStart);
                waiting = true;
                break;
            }
            qsizetype lineEnd = lf;
            if (lineEnd > m_lineStart && m_buffer[lineEnd - 1] == '\r') {
                --lineEnd;
            }
            const QByteArrayView line = QByteArrayView(m_buffer).sliced(m_lineStart, lineEnd - m_lineStart);
            m_cursor = lf + 1;
            m_lineStart = m_cursor;
            if (m_stage == Stage::Command) {
                readCommand(line);
            } else if (line.isEmpty()) {
                startBody();
            } else {
                readHeader(line);
            }
            break;
        }
        case Stage::Body: {
            qsizetype bodyEnd = -1;
            if (m_bodyLength >= 0) {
                if (size - m_bodyStart <= m_bodyLength) {
                    waiting = true;
                    break;
                }
                bodyEnd = m_bodyStart + m_bodyLength;
                if (m_buffer[bodyEnd] != kNul) {
                    throw StompFrameError("the body is longer than its content-length");
                }
            } else {
                bodyEnd = m_buffer.indexOf(kNul, m_cursor);
                if (bodyEnd < 0) {
                    m_cursor = size;
                    checkSize(size - m_frameStart);
                    waiting = true;
                    break;
                }
            }
            m_frame.body = m_buffer.sliced(m_bodyStart, bodyEnd - m_bodyStart);
            frames.append(std::move(m_frame));
            m_frame = StompFrame{};
            m_cursor = bodyEnd + 1;
            m_stage = Stage::Between;
            break;
        }
        }
    }
    const qsizetype consumed = m_stage == Stage::Between ? m_cursor : m_frameStart;
    m_buffer.remove(0, consumed);
    m_cursor -= consumed;
    m_frameStart -= consumed;
    m_lineStart -= consumed;
    m_bodyStart -= consumed;
    return frames;
}

void StompDecoder::readCommand(QByteArrayView line) {
    m_frame.command = QString::fromUtf8(line);
    if (m_frame.command.isEmpty() || m_frame.command.contains(u'\r') || m_frame.command.contains(QChar(kNul))) {
        throw StompFrameError("a frame starts with no command");
    }
    m_escaped = escapesHeaders(m_frame.command);
    m_stage = Stage::Headers;
}

void StompDecoder::readHeader(QByteArrayView line) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) {
        throw StompFrameError("a header line has no colon");
    }
    const QByteArrayView name = line.first(colon);
    const QByteArrayView value = line.sliced(colon + 1);
    m_frame.headers.append({QString::fromUtf8(m_escaped ? unescape(name) : name.toByteArray()),
                            QString::fromUtf8(m_escaped ? unescape(value) : value.toByteArray())});
}

void StompDecoder::startBody() {
    m_bodyStart = m_cursor;
    m_bodyLength = -1;
    if (m_frame.hasHeader(kContentLength)) {
        const std::optional<qsizetype> length = parseLength(m_frame.header(kContentLength));
        if (!length) {
            throw StompFrameError("content-length is not a number of octets");
        }
        checkSize(m_bodyStart - m_frameStart + *length);
        m_bodyLength = *length;
    }
    m_stage = Stage::Body;
}

QString heartBeatHeader(HeartBeat wish) {
    return QString::number(wish.outgoing.count()) + u',' + QString::number(wish.incoming.count());
}

HeartBeat negotiateHeartBeat(HeartBeat client, QStringView serverHeader) {
    const QList<QStringView> parts = serverHeader.split(u',');
    if (parts.size() != 2) {
        return {};
    }
    const std::optional<qint64> serverSends = parseHeartBeat(parts[0]);
    const std::optional<qint64> serverWants = parseHeartBeat(parts[1]);
    if (!serverSends || !serverWants) {
        return {};
    }
    auto agree = [](std::chrono::milliseconds offer, std::chrono::milliseconds want) {
        if (offer.count() <= 0 || want.count() <= 0) {
            return std::chrono::milliseconds{0};
        }
        return std::min(std::max(offer, want), kMaxHeartBeat);
    };
    return {agree(client.outgoing, std::chrono::milliseconds{*serverWants}),
            agree(std::chrono::milliseconds{*serverSends}, client.incoming)};
}

}  // namespace toolkit::stomp
