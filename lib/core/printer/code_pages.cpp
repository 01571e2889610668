#include "core/printer/code_pages.h"

#include <QHash>

#include <array>

namespace kavsar {

namespace {

// The characters of bytes 0x80..0xFF of each code page (0 where the page has none).
constexpr std::array<char16_t, 128> kCp866Upper{
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
};

constexpr std::array<char16_t, 128> kWindows1251Upper{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

using UpperHalf = std::array<char16_t, 128>;

QHash<char16_t, uchar> reverseOf(const UpperHalf& upper) {
    QHash<char16_t, uchar> bytes;
    for (int i = 0; i < 128; ++i) {
        if (upper[static_cast<std::size_t>(i)] != 0)
            bytes.insert(upper[static_cast<std::size_t>(i)], static_cast<uchar>(0x80 + i));
    }
    return bytes;
}

std::optional<QByteArray> encodeWithTable(const QString& text, const QHash<char16_t, uchar>& upper) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit < 0x80) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        const auto found = upper.constFind(unit);
        if (found == upper.constEnd())
            return std::nullopt;
        bytes.append(static_cast<char>(found.value()));
    }
    return bytes;
}

}  // namespace

QByteArray encodeReceiptCp866(const QString& text) {
    QByteArray bytes;
    appendReceiptCp866(bytes, text);
    return bytes;
}

void appendReceiptCp866(QByteArray& bytes, QStringView text) {
    // Written through the pointer: appending byte by byte checks capacity and sharing on
    // every character, which costs more than the mapping on a receipt of many lines.
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        int byte = 0x3F;
        if (u < 0x80)
            byte = u;
        else if (u >= 0x0410 && u <= 0x043F)
            byte = u - 0x390;
        else if (u >= 0x0440 && u <= 0x044F)
            byte = u - 0x360;
        else if (u == 0x0401)
            byte = 0xF0;
        else if (u == 0x0451)
            byte = 0xF1;
        // The Uzbek letters the code page lacks print as their base letters.
        else if (u == 0x0492)
            byte = 0x83;
        else if (u == 0x0493)
            byte = 0xA3;
        else if (u == 0x049A)
            byte = 0x8A;
        else if (u == 0x049B)
            byte = 0xAA;
        else if (u == 0x04B2)
            byte = 0x95;
        else if (u == 0x04B3)
            byte = 0xE5;
        *out++ = static_cast<char>(byte);
    }
}

std::optional<QByteArray> encodeToCharset(const QString& text, const QString& charset) {
    if (charset == QLatin1String("utf-8")) {
        for (const QChar ch : text) {
            if (ch.isSurrogate())
                return std::nullopt;
        }
        return text.toUtf8();
    }
    if (charset == QLatin1String("cp866")) {
        static const QHash<char16_t, uchar> cp866 = reverseOf(kCp866Upper);
        return encodeWithTable(text, cp866);
    }
    if (charset == QLatin1String("windows-1251")) {
        static const QHash<char16_t, uchar> windows1251 = reverseOf(kWindows1251Upper);
        return encodeWithTable(text, windows1251);
    }
    return std::nullopt;
}

QByteArray encodeWindows1251Lossy(const QString& text) {
    static const QHash<char16_t, uchar> windows1251 = reverseOf(kWindows1251Upper);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t point : text.toUcs4()) {
        char32_t base = point;
        // An accented Latin letter goes as its base letter ("é" as "e", "ş" as "s").
        if (point >= 0x80 && point < 0x10000) {
            const QString decomposed = QString(QChar(static_cast<char16_t>(point))).normalized(QString::NormalizationForm_D);
            if (decomposed.size() > 1 && decomposed.at(0).unicode() < 0x80 && decomposed.at(0).isLetter())
                base = decomposed.at(0).unicode();
        }
        if (base < 0x80) {
            bytes.append(static_cast<char>(base));
            continue;
        }
        const auto found = base < 0x10000 ? windows1251.constFind(static_cast<char16_t>(base)) : windows1251.constEnd();
        bytes.append(found == windows1251.constEnd() ? '?' : static_cast<char>(found.value()));
    }
    return bytes;
}

QString decodeWindows1251(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto unit = static_cast<uchar>(byte);
        if (unit < 0x80) {
            text.append(QChar(unit));
            continue;
        }
        const char16_t mapped = kWindows1251Upper[static_cast<std::size_t>(unit - 0x80)];
        text.append(mapped != 0 ? QChar(mapped) : QChar::ReplacementCharacter);
    }
    return text;
}

}  // namespace kavsar
