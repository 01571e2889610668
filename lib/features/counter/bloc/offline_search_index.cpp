#include "features/counter/bloc/offline_search_index.h"

#include <algorithm>
#include <array>
#include <future>
#include <string_view>
#include <utility>

namespace kavsar::counter {

namespace {

constexpr qsizetype kLongestPiece = 3;
// The ASCII characters most names are written in, numbered from 1 (0: any other), so that
// a piece of them is a number of 6 bits a character below kCommonPieceSlots; the lengths
// differ in it, as no character is 0.
constexpr std::array<quint8, 0x80> kCommonCodes = [] {
    std::array<quint8, 0x80> codes{};
    const std::string_view common = " abcdefghijklmnopqrstuvwxyz0123456789'-.,/()%+&\"*:;#_!?=";
    for (std::size_t i = 0; i < common.size(); ++i)
        codes[static_cast<unsigned char>(common[i])] = static_cast<quint8>(i + 1);
    return codes;
}();
constexpr std::size_t kCommonCodeBase = 64;
static_assert(*std::max_element(kCommonCodes.begin(), kCommonCodes.end()) < kCommonCodeBase);
constexpr std::size_t kCommonPieceSlots = kCommonCodeBase * kCommonCodeBase * kCommonCodeBase;

std::size_t firstSlot(quint64 key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
}

// `text` lower-cased onto the end of `into`, as QString::toLower makes it; a text of ASCII
// alone (most names and codes) without a string of its own.
void appendLowered(QString& into, const QString& text) {
    const qsizetype start = into.size();
    into.resize(start + text.size());
    QChar* out = into.data() + start;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80) {
            into.resize(start);
            into.append(text.toLower());
            return;
        }
        *out++ = QChar(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
    }
}

// One to three UTF-16 units and their count, in one key.
quint64 pieceKey(QStringView piece) {
    quint64 key = static_cast<quint64>(piece.size()) << 48;
    for (qsizetype i = 0; i < piece.size(); ++i)
        key |= static_cast<quint64>(piece[i].unicode()) << (16 * (2 - i));
    return key;
}

// A code's first 16 UTF-16 units, a byte each, ordered as the codes are: two codes with
// different heads compare as their heads do. A unit that needs more than a byte is written as
// 0xFF and ends the head, so that codes alike up to it have the same head and are compared
// whole; a head is 0 past the code's end.
using CodeHead = std::pair<quint64, quint64>;

CodeHead codeHead(QStringView code) {
    quint64 bytes[2] = {0, 0};
    for (qsizetype i = 0; i < std::min<qsizetype>(code.size(), 16); ++i) {
        const char16_t unit = code[i].unicode();
        bytes[i / 8] |= static_cast<quint64>(std::min<char16_t>(unit, 0xFF)) << (8 * (7 - i % 8));
        if (unit >= 0xFF)
            break;
    }
    return {bytes[0], bytes[1]};
}

// Whether `text` holds `word` (not empty), and whether it starts with `start`, unit by unit as
// QStringView compares them: names are a few words long, where a plain look at each place
// is several times quicker than a general search's set-up, and a query may check a hundred
// thousand of them.
bool holds(QStringView text, QStringView word) {
    const char16_t first = word.front().unicode();
    const QStringView rest = word.sliced(1);
    for (qsizetype at = 0; at + word.size() <= text.size(); ++at) {
        if (text[at].unicode() == first && std::equal(rest.begin(), rest.end(), text.begin() + at + 1))
            return true;
    }
    return false;
}

bool beginsWith(QStringView text, QStringView start) {
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin());
}

// The products in both ascending runs, ascending.
std::vector<quint32> heldByBoth(std::span<const quint32> a, std::span<const quint32> b) {
    if (a.size() > b.size())
        std::swap(a, b);
    std::vector<quint32> both;
    both.reserve(a.size());
    // A run far shorter than the other is looked up in it; runs alike in length are merged.
    if (a.size() * 16 < b.size()) {
        auto from = b.begin();
        for (const quint32 p : a) {
            from = std::lower_bound(from, b.end(), p);
            if (from == b.end())
                break;
            if (*from == p)
                both.push_back(p);
        }
    } else {
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    }
    return both;
}

}  // namespace

OfflineSearchIndex::OfflineSearchIndex(QList<ProductForTradeModel> products) : m_products(std::move(products)) {
    // The codes and the names share nothing but the list, which both only read: the codes are
    // sorted on a thread of their own while the names are cut into pieces.
    std::future<void> codes = std::async(std::launch::async, [this] { indexCodes(); });
    indexNames();
    codes.get();
}

void OfflineSearchIndex::indexNames() {
    const std::size_t count = static_cast<std::size_t>(m_products.size());
    // One pass over the records, which lie far apart in a long list: reading each of them
    // costs more than the names' text growing a few times.
    m_inStock.reserve(count);
    m_nameStarts.reserve(count + 1);
    for (const ProductForTradeModel& product : std::as_const(m_products)) {
        m_inStock.push_back(isInStock(product));
        m_nameStarts.push_back(static_cast<quint32>(m_names.size()));
        appendLowered(m_names, product.name);
    }
    m_nameStarts.push_back(static_cast<quint32>(m_names.size()));

    // Each product's pieces, a piece held twice by one name listed once, as the pieces'
    // numbers one product after another; then every piece's run of products, in list order.
    // Small enough to stay in the nearest cache: a list's names hold a few thousand pieces.
    m_slots.resize(std::size_t{1} << 12);
    std::vector<quint32> pieces;
    // At most three pieces begin at each character.
    pieces.reserve(static_cast<std::size_t>(m_names.size()) * kLongestPiece);
    std::vector<quint32> productStarts;
    productStarts.reserve(count + 1);
    std::vector<quint32> lastHolder;
    std::vector<quint32> runLengths;
    // The numbers of the pieces made of common ASCII characters are kept by their characters
    // as well, which spares the table of keys all but a piece's first sight.
    constexpr quint32 kNone = ~quint32{0};
    std::vector<quint32> commonPieces(kCommonPieceSlots, kNone);
    for (std::size_t p = 0; p < count; ++p) {
        productStarts.push_back(static_cast<quint32>(pieces.size()));
        const QStringView name = nameOf(static_cast<qsizetype>(p));
        for (qsizetype at = 0; at < name.size(); ++at) {
            std::size_t slot = 0;
            for (qsizetype length = 1; length <= kLongestPiece && at + length <= name.size(); ++length) {
                const char16_t unit = name[at + length - 1].unicode();
                const quint8 code = unit < kCommonCodes.size() ? kCommonCodes[unit] : 0;
                slot = slot < kCommonPieceSlots && code != 0 ? slot * kCommonCodeBase + code : kCommonPieceSlots;
                quint32 piece = slot < kCommonPieceSlots ? commonPieces[slot] : kNone;
                if (piece == kNone) {
                    piece = pieceNumber(pieceKey(name.sliced(at, length)));
                    if (slot < kCommonPieceSlots)
                        commonPieces[slot] = piece;
                }
                if (piece == lastHolder.size()) {
                    lastHolder.push_back(static_cast<quint32>(p));
                    runLengths.push_back(1);
                } else if (lastHolder[piece] != p) {
                    lastHolder[piece] = static_cast<quint32>(p);
                    ++runLengths[piece];
                } else {
                    continue;
                }
                pieces.push_back(piece);
            }
        }
    }
    productStarts.push_back(static_cast<quint32>(pieces.size()));
    m_runStarts.resize(runLengths.size() + 1);
    for (std::size_t piece = 0; piece < runLengths.size(); ++piece)
        m_runStarts[piece + 1] = m_runStarts[piece] + runLengths[piece];
    m_holders.resize(pieces.size());
    std::vector<quint32> next(m_runStarts.begin(), m_runStarts.end() - 1);
    for (std::size_t p = 0; p < count; ++p) {
        for (quint32 i = productStarts[p]; i < productStarts[p + 1]; ++i)
            m_holders[next[pieces[i]]++] = static_cast<quint32>(p);
    }
}

void OfflineSearchIndex::indexCodes() {
    const std::size_t count = static_cast<std::size_t>(m_products.size());
    m_codes.reserve(count);
    for (std::size_t p = 0; p < count; ++p) {
        const qsizetype start = m_codeText.size();
        appendLowered(m_codeText, m_products.at(static_cast<qsizetype>(p)).barcode);
        for (const QStringView code : QStringView(m_codeText).sliced(start).tokenize(u',', Qt::SkipEmptyParts)) {
            const QStringView trimmed = code.trimmed();
            m_codes.push_back({trimmed.data() - m_codeText.constData(), trimmed.size(), static_cast<qsizetype>(p)});
        }
    }
    // Sorted by the codes' heads first, which decide most comparisons without reading the text.
    struct Headed {
        CodeHead head;
        Code code;
    };
    std::vector<Headed> headed;
    headed.reserve(m_codes.size());
    for (const Code& code : m_codes)
        headed.push_back({codeHead(codeOf(code)), code});
    std::sort(headed.begin(), headed.end(), [this](const Headed& a, const Headed& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int order = codeOf(a.code).compare(codeOf(b.code));
        return order != 0 ? order < 0 : a.code.product < b.code.product;
    });
    for (std::size_t i = 0; i < headed.size(); ++i)
        m_codes[i] = headed[i].code;
}

quint32 OfflineSearchIndex::pieceNumber(quint64 key) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = firstSlot(key, mask);
    while (m_slots[at].key != 0 && m_slots[at].key != key)
        at = (at + 1) & mask;
    if (m_slots[at].key == key)
        return m_slots[at].piece;
    const quint32 number = m_pieceCount++;
    m_slots[at] = {key, number};
    if (std::size_t{m_pieceCount} * 2 > m_slots.size()) {
        std::vector<Slot> slots(m_slots.size() * 2);
        const std::size_t wider = slots.size() - 1;
        for (const Slot& slot : m_slots) {
            if (slot.key == 0)
                continue;
            std::size_t to = firstSlot(slot.key, wider);
            while (slots[to].key != 0)
                to = (to + 1) & wider;
            slots[to] = slot;
        }
        m_slots = std::move(slots);
    }
    return number;
}

std::optional<std::span<const quint32>> OfflineSearchIndex::holding(QStringView piece) const {
    const quint64 key = pieceKey(piece);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = firstSlot(key, mask); m_slots[at].key != 0; at = (at + 1) & mask) {
        if (m_slots[at].key == key) {
            const quint32 number = m_slots[at].piece;
            return std::span<const quint32>(m_holders).subspan(m_runStarts[number],
                                                               m_runStarts[number + 1] - m_runStarts[number]);
        }
    }
    return std::nullopt;
}

OfflineSearchIndex::NameMatches OfflineSearchIndex::byName(const QString& query, Sellable sellable) const {
    const QStringList words = query.split(u' ', Qt::SkipEmptyParts);
    // Each word's rarest piece: a name holding the word holds it.
    std::vector<std::span<const quint32>> runs;
    for (const QString& word : words) {
        const qsizetype length = std::min(word.size(), kLongestPiece);
        std::optional<std::span<const quint32>> rarest;
        for (qsizetype at = 0; at + length <= word.size(); ++at) {
            const std::optional<std::span<const quint32>> holders = holding(QStringView(word).sliced(at, length));
            if (!holders)
                return {};
            if (!rarest || holders->size() < rarest->size())
                rarest = holders;
        }
        runs.push_back(*rarest);
    }
    if (runs.empty())
        return {};
    // The products worth looking at hold every word's rarest piece; two common words often
    // meet in few names, and narrowing their runs first spares reading the others' names.
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    std::span<const quint32> candidates = runs.front();
    std::vector<quint32> narrowed;
    for (std::size_t r = 1; r < runs.size() && !candidates.empty(); ++r) {
        narrowed = heldByBoth(candidates, runs[r]);
        candidates = narrowed;
    }
    // A word no longer than a piece is that piece: every candidate holds it already.
    QStringList unchecked;
    for (const QString& word : words) {
        if (word.size() > kLongestPiece)
            unchecked.append(word);
    }
    // Each name is read once, for its words and its start together: in a long list the
    // names a query finds lie far apart, and reading one costs more than the checks on it.
    NameMatches found;
    for (const quint32 p : candidates) {
        if (sellable == Sellable::inStockOnly && !m_inStock[p])
            continue;
        const QStringView name = nameOf(p);
        if (!std::all_of(unchecked.begin(), unchecked.end(), [name](const QString& word) { return holds(name, word); }))
            continue;
        (beginsWith(name, query) ? found.starting : found.others).push_back(p);
    }
    return found;
}

std::vector<qsizetype> OfflineSearchIndex::byCode(const QString& query) const {
    std::vector<qsizetype> found;
    auto it = std::lower_bound(m_codes.begin(), m_codes.end(), query,
                               [this](const Code& code, const QString& q) { return codeOf(code).compare(q) < 0; });
    for (; it != m_codes.end() && codeOf(*it).startsWith(query); ++it)
        found.push_back(it->product);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::vector<qsizetype> OfflineSearchIndex::find(const QString& query, Sellable sellable) const {
    NameMatches names = byName(query, sellable);
    // A name that starts with the query holds each of its words, so a product found by its
    // code alone joins the others, unless its name has put it among the starting ones.
    std::vector<qsizetype> codes;
    for (const qsizetype p : byCode(query)) {
        if ((sellable == Sellable::belowStockToo || m_inStock[static_cast<std::size_t>(p)]) &&
            !std::binary_search(names.starting.begin(), names.starting.end(), p))
            codes.push_back(p);
    }
    std::vector<qsizetype> matches = std::move(names.starting);
    matches.reserve(matches.size() + names.others.size() + codes.size());
    std::set_union(names.others.begin(), names.others.end(), codes.begin(), codes.end(), std::back_inserter(matches));
    return matches;
}

}  // namespace kavsar::counter
