#include "tests/toolkit/stomp/test_bytes.h"
#include "toolkit/stomp/stomp_frame.h"

#include <QTest>

using namespace toolkit::stomp;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(toolkit::stomp::StompFrame)

namespace toolkit::stomp {
// Readable failure messages: the frame in its wire form, octets escaped.
char* toString(const StompFrame& frame) {
    QByteArray text = frame.command.toUtf8();
    for (const auto& [name, value] : frame.headers) {
        text += " | " + name.toUtf8() + '=' + value.toUtf8();
    }
    text += " | body=" + frame.body.toPercentEncoding(" {}:\",");
    return qstrdup(text.constData());
}
}  // namespace toolkit::stomp
Q_DECLARE_METATYPE(toolkit::stomp::HeartBeat)

namespace {

QList<StompFrame> decodeAll(QByteArrayView bytes) {
    StompDecoder decoder;
    return decoder.feed(bytes);
}

// The frame as the decoder gives it back: with the content-length the encoder wrote.
StompFrame asReceived(StompFrame frame) {
    frame.headers.removeIf([](const auto& h) { return h.first == u"content-length"; });
    if (!frame.body.isEmpty()) {
        frame.headers.append({QStringLiteral("content-length"), QString::number(frame.body.size())});
    }
    return frame;
}

}  // namespace

class TestStompFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodeAndDecode_data() {
        QTest::addColumn<StompFrame>("frame");
        QTest::addColumn<QByteArray>("wire");

        QTest::newRow("send with body") << StompFrame{"SEND", {{"destination", "/app/x"}}, "hello"}
                                        << bytes("SEND\ndestination:/app/x\ncontent-length:5\n\nhello\0");
        QTest::newRow("no body, no content-length")
            << StompFrame{"SUBSCRIBE", {{"id", "sub-0"}, {"destination", "/topic/a"}}, {}}
            << bytes("SUBSCRIBE\nid:sub-0\ndestination:/topic/a\n\n\0");
        QTest::newRow("escaped value and name")
            << StompFrame{"SEND", {{"k:1", "a:b\nc\rd\\e"}}, {}} << bytes("SEND\nk\\c1:a\\cb\\nc\\rd\\\\e\n\n\0");
        QTest::newRow("connect keeps colons and backslashes")
            << StompFrame{"CONNECT", {{"accept-version", "1.2"}, {"Authorization", "Bearer a:b\\c"}}, {}}
            << bytes("CONNECT\naccept-version:1.2\nAuthorization:Bearer a:b\\c\n\n\0");
        QTest::newRow("NUL inside the body") << StompFrame{"MESSAGE", {{"subscription", "sub-1"}}, bytes("a\0b")}
                                             << bytes("MESSAGE\nsubscription:sub-1\ncontent-length:3\n\na\0b\0");
        QTest::newRow("caller's content-length is replaced")
            << StompFrame{"SEND", {{"content-length", "99"}, {"destination", "/q"}}, "abc"}
            << bytes("SEND\ndestination:/q\ncontent-length:3\n\nabc\0");
        QTest::newRow("utf-8 header and body") << StompFrame{"SEND", {{"destination", "/topic/oʻzbek"}}, "Салом"}
                                               << bytes(
                                                      "SEND\ndestination:/topic/o\xca\xbbzbek\ncontent-length:10\n\n"
                                                      "\xd0\xa1\xd0\xb0\xd0\xbb\xd0\xbe\xd0\xbc\0");
        QTest::newRow("empty value and trailing space")
            << StompFrame{"SEND", {{"a", ""}, {"b", "x "}}, {}} << bytes("SEND\na:\nb:x \n\n\0");
    }
    void encodeAndDecode() {
        QFETCH(StompFrame, frame);
        QFETCH(QByteArray, wire);
        QCOMPARE(encodeFrame(frame), wire);
        const QList<StompFrame> decoded = decodeAll(wire);
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(decoded.first(), asReceived(frame));
    }

    void encodeRefuses_data() {
        QTest::addColumn<StompFrame>("frame");
        QTest::newRow("line feed in a CONNECT value")
            << StompFrame{"CONNECT", {{"Authorization", "Bearer x\nreceipt:1"}}, {}};
        QTest::newRow("carriage return in a CONNECTED value") << StompFrame{"CONNECTED", {{"server", "a\rb"}}, {}};
        QTest::newRow("colon in a CONNECT name") << StompFrame{"CONNECT", {{"a:b", "c"}}, {}};
        QTest::newRow("empty command") << StompFrame{"", {}, {}};
        QTest::newRow("command with a line feed") << StompFrame{"SEND\nx:y", {}, {}};
        const QString nul(QChar(0));
        const QString loneSurrogate(QChar(0xDC00));
        QTest::newRow("NUL in the command") << StompFrame{"SEND" + nul, {}, {}};
        QTest::newRow("NUL in a value") << StompFrame{"SEND", {{"destination", "/q" + nul + "x"}}, {}};
        QTest::newRow("NUL in a name") << StompFrame{"SEND", {{nul, "v"}}, {}};
        QTest::newRow("NUL in a CONNECT value") << StompFrame{"CONNECT", {{"login", "a" + nul}}, {}};
        QTest::newRow("lone surrogate in the command") << StompFrame{"SEND" + loneSurrogate, {}, {}};
        QTest::newRow("lone surrogate in a value") << StompFrame{"SEND", {{"destination", loneSurrogate}}, "b"};
        QTest::newRow("lone surrogate in a CONNECT name") << StompFrame{"CONNECT", {{loneSurrogate, "v"}}, {}};
    }
    void encodeRefuses() {
        QFETCH(StompFrame, frame);
        QVERIFY_THROWS_EXCEPTION(StompFrameError, encodeFrame(frame));
    }

    void decode_data() {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QList<StompFrame>>("frames");

        QTest::newRow("heart-beats around and between frames")
            << bytes("\n\r\nRECEIPT\nreceipt-id:1\n\n\0\n\n\nRECEIPT\nreceipt-id:2\n\n\0\r\n")
            << QList<StompFrame>{{"RECEIPT", {{"receipt-id", "1"}}, {}}, {"RECEIPT", {{"receipt-id", "2"}}, {}}};
        QTest::newRow("only heart-beats") << QByteArray("\n\n\r\n") << QList<StompFrame>{};
        QTest::newRow("CR LF line ends") << bytes("MESSAGE\r\ndestination:/t\r\n\r\nbody\0")
                                         << QList<StompFrame>{{"MESSAGE", {{"destination", "/t"}}, "body"}};
        QTest::newRow("connected is not unescaped")
            << bytes("CONNECTED\nserver:a\\cb\n\n\0") << QList<StompFrame>{{"CONNECTED", {{"server", "a\\cb"}}, {}}};
        QTest::newRow("repeated header kept in order")
            << bytes("MESSAGE\nfoo:1\nfoo:2\n\n\0") << QList<StompFrame>{{"MESSAGE", {{"foo", "1"}, {"foo", "2"}}, {}}};
        QTest::newRow("content-length of zero") << bytes("MESSAGE\ncontent-length:0\n\n\0")
                                                << QList<StompFrame>{{"MESSAGE", {{"content-length", "0"}}, {}}};
        QTest::newRow("body without content-length ends at the first NUL")
            << bytes("ERROR\nmessage:bad\n\nfirst\0second\0")
            << QList<StompFrame>{{"ERROR", {{"message", "bad"}}, "first"}};
    }
    void decode() {
        QFETCH(QByteArray, wire);
        QFETCH(QList<StompFrame>, frames);
        StompDecoder decoder;
        QCOMPARE(decoder.feed(wire), frames);
    }

    void firstOccurrenceWins() {
        const StompFrame frame{"MESSAGE", {{"foo", "1"}, {"foo", "2"}}, {}};
        QCOMPARE(frame.header(u"foo"), QStringLiteral("1"));
        QCOMPARE(frame.header(u"bar", QStringLiteral("none")), QStringLiteral("none"));
        QVERIFY(!frame.hasHeader(u"bar"));
    }

    // Every way of cutting a stream into two pieces, and byte by byte, gives the same frames.
    void framesInPieces_data() {
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("content-length with NUL")
            << (encodeFrame({"MESSAGE", {{"subscription", "sub-0"}}, bytes("x\0y\0")}) + "\n" +
                encodeFrame({"MESSAGE", {{"subscription", "sub-1"}}, "z"}));
        QTest::newRow("CR LF and no content-length")
            << bytes("\r\nERROR\r\nmessage:m\r\n\r\nbody\0\r\nRECEIPT\r\nreceipt-id:7\r\n\r\n\0");
    }
    void framesInPieces() {
        QFETCH(QByteArray, wire);
        const QList<StompFrame> whole = decodeAll(wire);
        QCOMPARE(whole.size(), 2);
        for (qsizetype cut = 0; cut <= wire.size(); ++cut) {
            StompDecoder decoder;
            QList<StompFrame> got = decoder.feed(QByteArrayView(wire).first(cut));
            got += decoder.feed(QByteArrayView(wire).sliced(cut));
            QCOMPARE(got, whole);
            QVERIFY(!decoder.hasPartialFrame());
        }
        StompDecoder bytewise;
        QList<StompFrame> got;
        for (char c : wire) {
            got += bytewise.feed(QByteArrayView(&c, 1));
        }
        QCOMPARE(got, whole);
    }

    // What the decoder accepts, the encoder writes so that it decodes to the same frame, with
    // the content-length it always writes (or it refuses to write it).
    void decodedFramesEncodeBack_data() {
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("bytes that are not UTF-8 in the command and a name, NULs after the body")
            << QByteArray::fromBase64("Q09OTkVD/1RFRAp2LXQ67m9uOjEuMgpoZXJzaWVhcmF0OjEwMDAwLDEwMwoKYQBiAAoAYgAK");
    }
    void decodedFramesEncodeBack() {
        QFETCH(QByteArray, wire);
        StompDecoder decoder;
        QList<StompFrame> frames;
        try {
            for (qsizetype at = 0; at < wire.size(); at += 8)
                frames += decoder.feed(QByteArrayView(wire).sliced(at, std::min<qsizetype>(8, wire.size() - at)));
        } catch (const StompFrameError&) {
        }
        for (const StompFrame& frame : frames) {
            QByteArray written;
            try {
                written = encodeFrame(frame);
            } catch (const StompFrameError&) {
                continue;
            }
            const QList<StompFrame> back = decodeAll(written);
            QCOMPARE(back.size(), 1);
            QCOMPARE(back.front(), asReceived(frame));
        }
    }

    void incompleteFrameWaits() {
        StompDecoder decoder;
        QVERIFY(decoder.feed("MESSAGE\ncontent-length:4\n\nab").isEmpty());
        QVERIFY(decoder.hasPartialFrame());
        // A NUL inside the announced length is body, not the end of the frame.
        QVERIFY(decoder.feed(bytes("\0c")).isEmpty());
        const QList<StompFrame> frames = decoder.feed(bytes("\0"));
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.first().body, bytes("ab\0c"));
        QVERIFY(!decoder.hasPartialFrame());
    }

    // What a peer announces or sends beyond the limit is refused as soon as it shows, before
    // the rest is buffered.
    void framesOverTheLimitAreRefused_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<bool>("refused");
        const QByteArray head = "MESSAGE\ndestination:/t\n";  // 23 octets; with the empty line, 24
        // 43 octets up to the body: 981 octets of body make 1024 in all.
        QTest::newRow("announced length far over the limit")
            << QList<QByteArray>{"MESSAGE\ncontent-length:999999999999\n\n"} << true;
        QTest::newRow("announced length just over the limit")
            << QList<QByteArray>{head + "content-length:982\n\n"} << true;
        QTest::newRow("announced length at the limit")
            << QList<QByteArray>{head + "content-length:981\n\n", QByteArray(981, 'x') + bytes("\0")} << false;
        QTest::newRow("body without length growing past the limit")
            << QList<QByteArray>{head + "\n", QByteArray(600, 'x'), QByteArray(600, 'x')} << true;
        QTest::newRow("endless header line") << QList<QByteArray>{"MESSAGE\n", QByteArray(1100, 'h')} << true;
        QTest::newRow("body without length at the limit")
            << QList<QByteArray>{head + "\n", QByteArray(1000, 'x'), bytes("\0")} << false;
    }
    void framesOverTheLimitAreRefused() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(bool, refused);
        StompDecoder decoder(1024);
        QList<StompFrame> frames;
        try {
            for (const QByteArray& piece : pieces) {
                frames += decoder.feed(piece);
            }
        } catch (const StompFrameError&) {
            QVERIFY(refused);
            return;
        }
        QVERIFY(!refused);
        QCOMPARE(frames.size(), 1);
    }

    // A large body in small pieces, with and without content-length, comes out whole.
    void largeBodyInSmallPieces_data() {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("content-length") << true;
        QTest::newRow("ends at NUL") << false;
    }
    void largeBodyInSmallPieces() {
        QFETCH(bool, withLength);
        QByteArray body(1024 * 1024, 'b');
        for (qsizetype i = 0; i < body.size(); i += 97) {
            body[i] = char('a' + i % 26);
        }
        const QByteArray wire = withLength ? encodeFrame({"MESSAGE", {{"subscription", "sub-0"}}, body}) + "\n"
                                           : "MESSAGE\nsubscription:sub-0\n\n" + body + bytes("\0\n");
        StompDecoder decoder;
        QList<StompFrame> frames;
        for (qsizetype at = 0; at < wire.size(); at += 64) {
            frames += decoder.feed(QByteArrayView(wire).sliced(at, std::min<qsizetype>(64, wire.size() - at)));
        }
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames.first().body, body);
        QVERIFY(!decoder.hasPartialFrame());
    }

    void malformed_data() {
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("undefined escape") << bytes("MESSAGE\na:b\\t\n\n\0");
        QTest::newRow("unfinished escape") << bytes("MESSAGE\na:b\\\n\n\0");
        QTest::newRow("header without colon") << bytes("MESSAGE\nabc\n\n\0");
        QTest::newRow("content-length not a number") << bytes("MESSAGE\ncontent-length:abc\n\n\0");
        QTest::newRow("negative content-length") << bytes("MESSAGE\ncontent-length:-1\n\n\0");
        QTest::newRow("body longer than content-length") << bytes("MESSAGE\ncontent-length:1\n\nab\0");
        QTest::newRow("stray carriage return") << bytes("\rMESSAGE\n\n\0");
        QTest::newRow("frame without command") << bytes("\0\n\n\0");
    }
    void malformed() {
        QFETCH(QByteArray, wire);
        StompDecoder decoder;
        QVERIFY_THROWS_EXCEPTION(StompFrameError, decoder.feed(wire));
    }

    void negotiate_data() {
        QTest::addColumn<HeartBeat>("client");
        QTest::addColumn<QString>("server");
        QTest::addColumn<HeartBeat>("agreed");
        QTest::newRow("both ways, larger wins")
            << HeartBeat{10000ms, 10000ms} << "5000,20000" << HeartBeat{20000ms, 10000ms};
        QTest::newRow("server takes no part") << HeartBeat{10000ms, 10000ms} << "0,0" << HeartBeat{0ms, 0ms};
        QTest::newRow("client sends none") << HeartBeat{0ms, 5000ms} << "4000,4000" << HeartBeat{0ms, 5000ms};
        QTest::newRow("client wants none") << HeartBeat{5000ms, 0ms} << "4000,4000" << HeartBeat{5000ms, 0ms};
        QTest::newRow("server sends only") << HeartBeat{10000ms, 10000ms} << "3000,0" << HeartBeat{0ms, 10000ms};
        QTest::newRow("spaces around numbers") << HeartBeat{100ms, 100ms} << " 200 , 50 " << HeartBeat{100ms, 200ms};
        QTest::newRow("missing header") << HeartBeat{10000ms, 10000ms} << "" << HeartBeat{0ms, 0ms};
        QTest::newRow("malformed header") << HeartBeat{10000ms, 10000ms} << "ten,ten" << HeartBeat{0ms, 0ms};
        QTest::newRow("negative numbers") << HeartBeat{10000ms, 10000ms} << "-1,5" << HeartBeat{0ms, 0ms};
        // Figures beyond a timer's range are cut to an hour, never wrapped.
        QTest::newRow("server sends every 2^31 ms")
            << HeartBeat{10000ms, 10000ms} << "2147483648,0" << HeartBeat{0ms, 3600000ms};
        QTest::newRow("server wants every 2^32 ms")
            << HeartBeat{10000ms, 10000ms} << "0,4294967296" << HeartBeat{3600000ms, 0ms};
        QTest::newRow("more digits than any integer")
            << HeartBeat{5000ms, 10000ms} << "99999999999999999999999,0009000" << HeartBeat{9000ms, 3600000ms};
        QTest::newRow("client wish over the cap") << HeartBeat{5h, 5h} << "1,1" << HeartBeat{3600000ms, 3600000ms};
        QTest::newRow("bytes after a NUL")
            << HeartBeat{10000ms, 10000ms} << QString("0,4294967296" + QString(QChar(0)) + "7") << HeartBeat{0ms, 0ms};
        QTest::newRow("plus sign") << HeartBeat{10000ms, 10000ms} << "+5000,5000" << HeartBeat{0ms, 0ms};
        QTest::newRow("exponent") << HeartBeat{10000ms, 10000ms} << "1e3,1e3" << HeartBeat{0ms, 0ms};
        QTest::newRow("three figures") << HeartBeat{10000ms, 10000ms} << "1,2,3" << HeartBeat{0ms, 0ms};
        QTest::newRow("empty figure") << HeartBeat{10000ms, 10000ms} << ",5000" << HeartBeat{0ms, 0ms};
    }
    void negotiate() {
        QFETCH(HeartBeat, client);
        QFETCH(QString, server);
        QFETCH(HeartBeat, agreed);
        const HeartBeat got = negotiateHeartBeat(client, server);
        QCOMPARE(got.outgoing.count(), agreed.outgoing.count());
        QCOMPARE(got.incoming.count(), agreed.incoming.count());
    }

    void wishHeader() { QCOMPARE(heartBeatHeader({10000ms, 5000ms}), QStringLiteral("10000,5000")); }
};

int runStompFrameTests(int argc, char** argv) {
    TestStompFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stomp_frame.moc"
