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

QByteArray verbatim(const QString& text, bool isName) {
    if (text.contains(u'\r') || text.contains(u'\n') || (isName && text.contains(u':'))) {
        throw StompFrameError("a CONNECT or CONNECTED header cannot hold an end of line or a colon in its name");
    }
    return text.toUtf8();
}

std::optional<qsizetype> parseLength(const QString& text) {
    if (text.isEmpty() || text.size() > 12 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    return text.toLongLong();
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
    const bool escaped = escapesHeaders(frame.command);
    QByteArray out = frame.command.toUtf8();
    out += '\n';
    for (const auto& [name, value] : frame.headers) {
        if (name == kContentLength) {
            continue;
        }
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

QList<StompFrame> StompDecoder::feed(QByteArrayView data) {
    m_buffer.append(data);
    QList<StompFrame> frames;
    qsizetype pos = 0;
    const qsizetype size = m_buffer.size();

    // Returns the end of the line starting at `from` (the index of its LF), or -1 when
    // the line is not complete yet; `content` receives the line without CR LF.
    auto readLine = [&](qsizetype from, QByteArrayView& content) -> qsizetype {
        const qsizetype lf = m_buffer.indexOf('\n', from);
        if (lf < 0) {
            return -1;
        }
        qsizetype end = lf;
        if (end > from && m_buffer[end - 1] == '\r') {
            --end;
        }
        content = QByteArrayView(m_buffer).sliced(from, end - from);
        return lf;
    };

    while (true) {
        // Heart-beats: LF or CR LF between frames.
        while (pos < size) {
            if (m_buffer[pos] == '\n') {
                ++pos;
            } else if (m_buffer[pos] == '\r' && pos + 1 < size && m_buffer[pos + 1] == '\n') {
                pos += 2;
            } else {
                break;
            }
        }
        if (pos >= size || (m_buffer[pos] == '\r' && pos + 1 == size)) {
            break;
        }

        QByteArrayView line;
        qsizetype cursor = readLine(pos, line);
        if (cursor < 0) {
            break;
        }
        StompFrame frame;
        frame.command = QString::fromUtf8(line);
        if (frame.command.isEmpty() || frame.command.contains(u'\r') || frame.command.contains(QChar(kNul))) {
            throw StompFrameError("a frame starts with no command");
        }
        const bool escaped = escapesHeaders(frame.command);

        bool headersComplete = false;
        while (true) {
            const qsizetype lf = readLine(cursor + 1, line);
            if (lf < 0) {
                break;
            }
            cursor = lf;
            if (line.isEmpty()) {
                headersComplete = true;
                break;
            }
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) {
                throw StompFrameError("a header line has no colon");
            }
            const QByteArrayView name = line.first(colon);
            const QByteArrayView value = line.sliced(colon + 1);
            frame.headers.append({QString::fromUtf8(escaped ? unescape(name) : name.toByteArray()),
                                  QString::fromUtf8(escaped ? unescape(value) : value.toByteArray())});
        }
        if (!headersComplete) {
            break;
        }

        const qsizetype bodyStart = cursor + 1;
        qsizetype bodyEnd = -1;
        if (frame.hasHeader(kContentLength)) {
            const std::optional<qsizetype> length = parseLength(frame.header(kContentLength));
            if (!length) {
                throw StompFrameError("content-length is not a number of octets");
            }
            if (size - bodyStart <= *length) {
                break;
            }
            bodyEnd = bodyStart + *length;
            if (m_buffer[bodyEnd] != kNul) {
                throw StompFrameError("the body is longer than its content-length");
            }
        } else {
            bodyEnd = m_buffer.indexOf(kNul, bodyStart);
            if (bodyEnd < 0) {
                break;
            }
        }
        frame.body = m_buffer.sliced(bodyStart, bodyEnd - bodyStart);
        frames.append(std::move(frame));
        pos = bodyEnd + 1;
    }
    m_buffer.remove(0, pos);
    return frames;
}

QString heartBeatHeader(HeartBeat wish) {
    return QString::number(wish.outgoing.count()) + u',' + QString::number(wish.incoming.count());
}

HeartBeat negotiateHeartBeat(HeartBeat client, QStringView serverHeader) {
    const QList<QStringView> parts = serverHeader.split(u',');
    if (parts.size() != 2) {
        return {};
    }
    bool sendsOk = false;
    bool wantsOk = false;
    const qint64 serverSends = parts[0].trimmed().toLongLong(&sendsOk);
    const qint64 serverWants = parts[1].trimmed().toLongLong(&wantsOk);
    if (!sendsOk || !wantsOk || serverSends < 0 || serverWants < 0) {
        return {};
    }
    auto agree = [](std::chrono::milliseconds offer, qint64 want) {
        if (offer.count() == 0 || want == 0) {
            return std::chrono::milliseconds{0};
        }
        return std::max(offer, std::chrono::milliseconds{want});
    };
    return {agree(client.outgoing, serverWants),
            agree(std::chrono::milliseconds{serverSends}, client.incoming.count())};
}

}  // namespace toolkit::stomp
