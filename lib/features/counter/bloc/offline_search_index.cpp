#include "features/counter/bloc/offline_search_index.h"

#include <algorithm>
#include <array>
#include <future>
#include <string_view>
#include <thread>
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
// A slice of the names cut on a thread of its own holds at least this many products, and a
// list is cut in this many slices at the most.
constexpr std::size_t kProductsPerSlice = 20000;
constexpr std::size_t kMostSlices = 4;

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

// One slice of the list, read and cut into pieces on a thread of its own: its pieces are
// numbered by a table of the slice's own and made the list's numbers afterwards.
struct OfflineSearchIndex::SlicePieces {
    std::size_t first = 0;  // the slice's first product
    // The slice's lower-cased names and where each begins in them, and which products are in
    // stock, before they join the list's.
    QString names;
    std::vector<quint32> nameStarts;
    std::vector<bool> inStock;
    PieceTable numbers;
    std::vector<quint64> keys;  // each number's key
    // Each product's pieces, a piece held twice by one name listed once, one product after
    // another, and where each product's begin, the end last.
    std::vector<quint32> pieces;
    std::vector<quint32> productStarts;
    std::vector<quint32> runLengths;  // how many of the slice's products hold each piece
    std::vector<quint32> toList;      // each number's number in the whole list
    std::vector<quint32> nextHolder;  // where the slice's next holder of each piece goes in the list's runs
};

void OfflineSearchIndex::cutIntoPieces(SlicePieces& slice, std::size_t end) const {
    const std::size_t first = slice.first;
    // At most three pieces begin at each character.
    slice.pieces.reserve(static_cast<std::size_t>(m_nameStarts[end] - m_nameStarts[first]) * kLongestPiece);
    slice.productStarts.reserve(end - first + 1);
    std::vector<quint32> lastHolder;
    // The numbers of the pieces made of common ASCII characters are kept by their characters
    // as well, which spares the table of keys all but a piece's first sight.
    constexpr quint32 kNone = ~quint32{0};
    std::vector<quint32> commonPieces(kCommonPieceSlots, kNone);
    for (std::size_t p = first; p < end; ++p) {
        slice.productStarts.push_back(static_cast<quint32>(slice.pieces.size()));
        const QStringView name = nameOf(static_cast<qsizetype>(p));
        for (qsizetype at = 0; at < name.size(); ++at) {
            std::size_t common = 0;
            for (qsizetype length = 1; length <= kLongestPiece && at + length <= name.size(); ++length) {
                const char16_t unit = name[at + length - 1].unicode();
                const quint8 code = unit < kCommonCodes.size() ? kCommonCodes[unit] : 0;
                common = common < kCommonPieceSlots && code != 0 ? common * kCommonCodeBase + code : kCommonPieceSlots;
                quint32 piece = common < kCommonPieceSlots ? commonPieces[common] : kNone;
                if (piece == kNone) {
                    const quint64 key = pieceKey(name.sliced(at, length));
                    piece = slice.numbers.numberOf(key);
                    if (piece == slice.keys.size())
                        slice.keys.push_back(key);
                    if (common < kCommonPieceSlots)
                        commonPieces[common] = piece;
                }
                if (piece == lastHolder.size()) {
                    lastHolder.push_back(static_cast<quint32>(p));
                    slice.runLengths.push_back(1);
                } else if (lastHolder[piece] != p) {
                    lastHolder[piece] = static_cast<quint32>(p);
                    ++slice.runLengths[piece];
                } else {
                    continue;
                }
                slice.pieces.push_back(piece);
            }
        }
    }
    slice.productStarts.push_back(static_cast<quint32>(slice.pieces.size()));
}

void OfflineSearchIndex::indexNames() {
    const std::size_t count = static_cast<std::size_t>(m_products.size());
    // Reading the records, which lie far apart in a long list, and cutting the names are
    // bound by reading memory, so a long list is read and cut in slices at once, each on a
    // thread; a short one is not worth a thread's start.
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t sliceCount = std::clamp<std::size_t>(count / kProductsPerSlice, 1, std::min(cores, kMostSlices));
    std::vector<SlicePieces> slices(sliceCount);
    const auto sliceEnd = [&](std::size_t s) { return count * (s + 1) / sliceCount; };
    for (std::size_t s = 0; s < sliceCount; ++s)
        slices[s].first = count * s / sliceCount;
    const auto eachSlice = [&](auto&& work) {
        std::vector<std::future<void>> others;
        for (std::size_t s = 1; s < sliceCount; ++s)
            others.push_back(std::async(std::launch::async, [&, s] { work(slices[s], sliceEnd(s)); }));
        work(slices[0], sliceEnd(0));
        for (std::future<void>& other : others)
            other.get();
    };

    // One pass over each slice's records: reading each of them costs more than the names'
    // text growing a few times.
    eachSlice([this](SlicePieces& slice, std::size_t end) {
        slice.inStock.reserve(end - slice.first);
        slice.nameStarts.reserve(end - slice.first);
        for (std::size_t p = slice.first; p < end; ++p) {
            const ProductForTradeModel& product = m_products.at(static_cast<qsizetype>(p));
            slice.inStock.push_back(isInStock(product));
            slice.nameStarts.push_back(static_cast<quint32>(slice.names.size()));
            appendLowered(slice.names, product.name);
        }
    });
    qsizetype length = 0;
    for (const SlicePieces& slice : slices)
        length += slice.names.size();
    m_names.reserve(length);
    m_inStock.reserve(count);
    m_nameStarts.reserve(count + 1);
    for (SlicePieces& slice : slices) {
        const auto offset = static_cast<quint32>(m_names.size());
        for (const quint32 start : slice.nameStarts)
            m_nameStarts.push_back(offset + start);
        m_names.append(slice.names);
        m_inStock.insert(m_inStock.end(), slice.inStock.begin(), slice.inStock.end());
        slice.names = QString();
    }
    m_nameStarts.push_back(static_cast<quint32>(m_names.size()));
    eachSlice([this](SlicePieces& slice, std::size_t end) { cutIntoPieces(slice, end); });

    // The slices' numbers made the list's, in slice order, and every piece's run of products
    // laid out in list order: each slice's holders of a piece after the slices before it.
    std::vector<quint32> runLengths;
    for (SlicePieces& slice : slices) {
        slice.toList.reserve(slice.keys.size());
        for (std::size_t local = 0; local < slice.keys.size(); ++local) {
            const quint32 piece = m_pieces.numberOf(slice.keys[local]);
            if (piece == runLengths.size())
                runLengths.push_back(0);
            slice.toList.push_back(piece);
            runLengths[piece] += slice.runLengths[local];
        }
    }
    m_runStarts.resize(runLengths.size() + 1);
    for (std::size_t piece = 0; piece < runLengths.size(); ++piece)
        m_runStarts[piece + 1] = m_runStarts[piece] + runLengths[piece];
    m_holders.resize(m_runStarts.back());
    // Where each slice writes its first holder of each of its pieces: after the slices before it.
    std::vector<quint32> placed(m_runStarts.begin(), m_runStarts.end() - 1);
    for (SlicePieces& slice : slices) {
        slice.nextHolder.reserve(slice.keys.size());
        for (std::size_t local = 0; local < slice.keys.size(); ++local) {
            slice.nextHolder.push_back(placed[slice.toList[local]]);
            placed[slice.toList[local]] += slice.runLengths[local];
        }
    }
    eachSlice([this](SlicePieces& slice, std::size_t end) {
        for (std::size_t p = slice.first; p < end; ++p) {
            const std::size_t at = p - slice.first;
            for (quint32 i = slice.productStarts[at]; i < slice.productStarts[at + 1]; ++i)
                m_holders[slice.nextHolder[slice.pieces[i]]++] = static_cast<quint32>(p);
        }
    });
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

OfflineSearchIndex::PieceTable::PieceTable() : m_slots(std::size_t{1} << 12) {}

quint32 OfflineSearchIndex::PieceTable::numberOf(quint64 key) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = firstSlot(key, mask);
    while (m_slots[at].key != 0 && m_slots[at].key != key)
        at = (at + 1) & mask;
    if (m_slots[at].key == key)
        return m_slots[at].piece;
    const quint32 number = m_count++;
    m_slots[at] = {key, number};
    if (std::size_t{m_count} * 2 > m_slots.size()) {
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

std::optional<quint32> OfflineSearchIndex::PieceTable::find(quint64 key) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = firstSlot(key, mask); m_slots[at].key != 0; at = (at + 1) & mask) {
        if (m_slots[at].key == key)
            return m_slots[at].piece;
    }
    return std::nullopt;
}

std::optional<std::span<const quint32>> OfflineSearchIndex::holding(QStringView piece) const {
    const std::optional<quint32> number = m_pieces.find(pieceKey(piece));
    if (!number)
        return std::nullopt;
    return std::span<const quint32>(m_holders).subspan(m_runStarts[*number],
                                                       m_runStarts[*number + 1] - m_runStarts[*number]);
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
