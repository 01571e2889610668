#include "core/printer/code_pages.h"

#include <array>
#include <bitset>
#include <memory>

namespace kavsar {

namespace {

using UpperHalf = std::array<char16_t, 128>;

// The characters of bytes 0x80..0xFF of each code page (0 where the page has none).
constexpr UpperHalf kCp437Upper{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

constexpr UpperHalf kCp850Upper{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Puts `count` consecutive characters from `first` on at bytes `at` on.
constexpr void putRun(UpperHalf& half, std::size_t at, char16_t first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        half[at - 0x80 + i] = static_cast<char16_t>(first + i);
}

// Puts the characters of bytes `at`..`at + count - 1` of the page `from` at the same bytes.
constexpr void putBytesOf(UpperHalf& half, const UpperHalf& from, std::size_t at, std::size_t count) {
    for (std::size_t i = at - 0x80; i < at - 0x80 + count; ++i)
        half[i] = from[i];
}

// Puts `characters` at bytes `at` on.
template <std::size_t N>
constexpr void putCharacters(UpperHalf& half, std::size_t at, const std::array<char16_t, N>& characters) {
    for (std::size_t i = 0; i < N; ++i)
        half[at - 0x80 + i] = characters[i];
}

// Bytes 0xF0..0xFF of code page 866: Ё ё Є є Ї ї Ў ў, then signs.
constexpr std::array<char16_t, 16> kCp866FromF0{
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
};

// Bytes 0x80..0xBF of Windows-1251: punctuation and the letters of the other Cyrillic alphabets.
constexpr std::array<char16_t, 64> kWindows1251ToBF{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// А, the first of the 64 letters А..я (the Russian alphabet without Ё ё), which Unicode holds
// in order.
constexpr char16_t kRussianAlphabet = 0x0410;

// А..п, the box drawing and blocks of code page 437, р..я, then Ё ё and the rest.
constexpr UpperHalf kCp866Upper = [] {
    UpperHalf half{};
    putRun(half, 0x80, kRussianAlphabet, 48);
    putBytesOf(half, kCp437Upper, 0xB0, 48);
    putRun(half, 0xE0, kRussianAlphabet + 48, 16);
    putCharacters(half, 0xF0, kCp866FromF0);
    return half;
}();

// Those bytes, then А..я.
constexpr UpperHalf kWindows1251Upper = [] {
    UpperHalf half{};
    putCharacters(half, 0x80, kWindows1251ToBF);
    putRun(half, 0xC0, kRussianAlphabet, 64);
    return half;
}();

// The nearest printable form of characters that printers' pages often lack; 0 for none.
char16_t nearestForm(char16_t unit) {
    switch (unit) {
    case 0x0492:  // Ғ ғ Қ қ Ҳ ҳ Ў ў: the base letters
        return 0x0413;
    case 0x0493:
        return 0x0433;
    case 0x049A:
        return 0x041A;
    case 0x049B:
        return 0x043A;
    case 0x04B2:
        return 0x0425;
    case 0x04B3:
        return 0x0445;
    case 0x040E:
        return 0x0423;
    case 0x045E:
        return 0x0443;
    case 0x2018:  // the apostrophes of Uzbek Latin (o‘ g‘ ʻ ʼ) and their kin
    case 0x2019:
    case 0x201B:
    case 0x02BB:
    case 0x02BC:
    case 0x02B9:
    case 0x2032:
    case 0x00B4:
        return u'\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x00AB:
    case 0x00BB:
    case 0x2033:
        return u'"';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
        return u'-';
    case 0x00A0:
    case 0x2007:
    case 0x2009:
    case 0x202F:
        return u' ';
    default:
        return 0;
    }
}

// Letters whose decomposition may start with a letter a page holds (é, ş, ӣ, ...).
bool mayDecompose(char32_t unit) {
    return (unit >= 0x00C0 && unit <= 0x024F) || (unit >= 0x0400 && unit <= 0x04FF) ||
           (unit >= 0x1E00 && unit <= 0x1EFF);
}

// One byte for every character of the Basic Multilingual Plane in a single-byte page: its own,
// that of its nearest form, or "?". Built once per page, so encoding is one look-up a unit.
class SingleBytePage {
public:
    explicit SingleBytePage(const UpperHalf* upper) {
        m_bytes.fill('?');
        std::bitset<0x10000> held;
        for (char16_t unit = 0; unit < 0x80; ++unit) {
            m_bytes[unit] = static_cast<char>(unit);
            held.set(unit);
        }
        if (upper) {
            for (std::size_t i = 0; i < upper->size(); ++i) {
                const char16_t unit = (*upper)[i];
                if (unit == 0)
                    continue;
                m_bytes[unit] = static_cast<char>(0x80 + i);
                held.set(unit);
            }
        }
        for (char32_t unit = 0x80; unit < 0x10000; ++unit) {
            if (held.test(unit))
                continue;
            const auto u16 = static_cast<char16_t>(unit);
            if (const char16_t near = nearestForm(u16); near != 0 && held.test(near)) {
                m_bytes[unit] = m_bytes[near];
                continue;
            }
            if (!mayDecompose(unit))
                continue;
            const QString parts = QString(QChar(u16)).normalized(QString::NormalizationForm_D);
            if (parts.size() > 1 && parts.at(0).isLetter() && held.test(parts.at(0).unicode()))
                m_bytes[unit] = m_bytes[parts.at(0).unicode()];
        }
    }

    char byteOf(char16_t unit) const { return m_bytes[unit]; }

private:
    std::array<char, 0x10000> m_bytes{};
};

const SingleBytePage& singleBytePage(PrinterCodePage page) {
    static const auto ascii = std::make_unique<SingleBytePage>(nullptr);
    static const auto cp437 = std::make_unique<SingleBytePage>(&kCp437Upper);
    static const auto cp850 = std::make_unique<SingleBytePage>(&kCp850Upper);
    static const auto cp866 = std::make_unique<SingleBytePage>(&kCp866Upper);
    static const auto windows1251 = std::make_unique<SingleBytePage>(&kWindows1251Upper);
    switch (page) {
    case PrinterCodePage::cp437:
        return *cp437;
    case PrinterCodePage::cp850:
        return *cp850;
    case PrinterCodePage::cp866:
        return *cp866;
    case PrinterCodePage::windows1251:
        return *windows1251;
    case PrinterCodePage::ascii:
    case PrinterCodePage::utf8:
        break;
    }
    return *ascii;
}

}  // namespace

std::optional<PrinterCodePage> printerCodePageNamed(const QString& name) {
    if (name == QLatin1String("utf-8"))
        return PrinterCodePage::utf8;
    if (name == QLatin1String("cp866"))
        return PrinterCodePage::cp866;
    if (name == QLatin1String("windows-1251"))
        return PrinterCodePage::windows1251;
    if (name == QLatin1String("cp437"))
        return PrinterCodePage::cp437;
    if (name == QLatin1String("cp850"))
        return PrinterCodePage::cp850;
    return std::nullopt;
}

QByteArray encodeForPrinter(QStringView text, PrinterCodePage page) {
    if (page == PrinterCodePage::utf8) {
        QString whole = text.toString();
        for (qsizetype i = 0; i < whole.size(); ++i) {
            const QChar ch = whole.at(i);
            if (ch.isHighSurrogate() && i + 1 < whole.size() && whole.at(i + 1).isLowSurrogate())
                ++i;
            else if (ch.isSurrogate())
                whole[i] = u'?';
        }
        return whole.toUtf8();
    }
    const SingleBytePage& table = singleBytePage(page);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A character beyond the plane is in no single-byte page: one "?" for the pair.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(table.byteOf(ch.unicode()));
    }
    return bytes;
}

QByteArray encodeReceiptCp866(const QString& text) {
    QByteArray bytes;
    appendReceiptCp866(bytes, text);
    return bytes;
}

void appendReceiptCp866(QByteArray& bytes, QStringView text) {
    // Written through the pointer: appending byte by byte checks capacity and sharing on
    // every character, which costs more than the mapping on a receipt of many lines.
    const SingleBytePage& table = singleBytePage(PrinterCodePage::cp866);
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    for (const QChar ch : text)
        *out++ = table.byteOf(ch.unicode());
}

QByteArray encodeWindows1251Lossy(const QString& text) {
    return encodeForPrinter(text, PrinterCodePage::windows1251);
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
