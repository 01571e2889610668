// The STOMP codec: received bytes, fed in pieces of any size, either decode or are refused with
// the codec's own error; every decoded frame is written and decoded again to the same frame (with
// the content-length the encoder adds); a heart-beat header of any text is negotiated without
// fault.

#include "toolkit/stomp/stomp_frame.h"

#include "fuzz_check.h"

#include <cstdint>

using namespace toolkit::stomp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte is the size of the pieces the rest arrives in.
    const qsizetype piece = data[0] % 64 + 1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));

    negotiateHeartBeat({std::chrono::milliseconds(10000), std::chrono::milliseconds(10000)},
                       QString::fromUtf8(bytes.first(std::min<qsizetype>(bytes.size(), 40))));

    StompDecoder decoder;
    QList<StompFrame> frames;
    try {
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            frames += decoder.feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    } catch (const StompFrameError&) {
        // Bytes that are no frame; the frames before them were decoded.
    }
    for (const StompFrame& frame : frames) {
        QByteArray wire;
        try {
            wire = encodeFrame(frame);
        } catch (const StompFrameError&) {
            continue;  // a frame the encoder refuses to write
        }
        // The encoder always writes the body's content-length.
        StompFrame expected = frame;
        expected.headers.removeIf([](const auto& h) { return h.first == u"content-length"; });
        if (!expected.body.isEmpty())
            expected.headers.append({QStringLiteral("content-length"), QString::number(expected.body.size())});
        StompDecoder again;
        const QList<StompFrame> back = again.feed(wire);
        FUZZ_CHECK(back.size() == 1 && back.front() == expected, "a decoded frame is written as " + wire.toStdString());
        FUZZ_CHECK(!again.hasPartialFrame(), "a written frame leaves bytes behind");
    }
    return 0;
}
