#include "features/counter/bloc/offline_search_index.h"

#include <algorithm>

namespace kavsar::counter {

namespace {

constexpr qsizetype kLongestPiece = 3;

// One to three UTF-16 units and their count, in one key.
quint64 pieceKey(QStringView piece) {
    quint64 key = static_cast<quint64>(piece.size()) << 48;
    for (qsizetype i = 0; i < piece.size(); ++i)
        key |= static_cast<quint64>(piece[i].unicode()) << (16 * (2 - i));
    return key;
}

}  // namespace

OfflineSearchIndex::OfflineSearchIndex(QList<ProductForTradeModel> products) : m_products(std::move(products)) {
    m_nameStarts.reserve(static_cast<std::size_t>(m_products.size()) + 1);
    for (const ProductForTradeModel& product : std::as_const(m_products)) {
        m_nameStarts.push_back(m_names.size());
        m_names.append(product.name.toLower());
    }
    m_nameStarts.push_back(m_names.size());

    for (qsizetype p = 0; p < m_products.size(); ++p) {
        const QStringView name = nameOf(p);
        for (qsizetype at = 0; at < name.size(); ++at) {
            for (qsizetype length = 1; length <= kLongestPiece && at + length <= name.size(); ++length) {
                std::vector<quint32>& holders = m_pieces[pieceKey(name.sliced(at, length))];
                // A piece found twice in one name lists its product once.
                if (holders.empty() || holders.back() != static_cast<quint32>(p))
                    holders.push_back(static_cast<quint32>(p));
            }
        }
        for (const QString& code : m_products[p].barcode.split(u',', Qt::SkipEmptyParts))
            m_codes.push_back({code.trimmed().toLower(), p});
    }
    std::sort(m_codes.begin(), m_codes.end(), [](const Code& a, const Code& b) {
        const int order = QStringView(a.code).compare(QStringView(b.code));
        return order != 0 ? order < 0 : a.product < b.product;
    });
}

QStringView OfflineSearchIndex::nameOf(qsizetype product) const {
    const std::size_t p = static_cast<std::size_t>(product);
    return QStringView(m_names).sliced(m_nameStarts[p], m_nameStarts[p + 1] - m_nameStarts[p]);
}

const std::vector<quint32>* OfflineSearchIndex::holding(QStringView piece) const {
    const auto found = m_pieces.find(pieceKey(piece));
    return found == m_pieces.end() ? nullptr : &found->second;
}

std::vector<qsizetype> OfflineSearchIndex::byName(const QStringList& words) const {
    // The words' rarest pieces; the rarest of all names the products worth looking at.
    const std::vector<quint32>* candidates = nullptr;
    for (const QString& word : words) {
        const qsizetype length = std::min(word.size(), kLongestPiece);
        const std::vector<quint32>* rarest = nullptr;
        for (qsizetype at = 0; at + length <= word.size(); ++at) {
            const std::vector<quint32>* holders = holding(QStringView(word).sliced(at, length));
            if (!holders)
                return {};
            if (!rarest || holders->size() < rarest->size())
                rarest = holders;
        }
        if (!candidates || rarest->size() < candidates->size())
            candidates = rarest;
    }
    std::vector<qsizetype> found;
    if (!candidates)
        return found;
    for (const quint32 p : *candidates) {
        const QStringView name = nameOf(p);
        if (std::all_of(words.begin(), words.end(), [name](const QString& word) { return name.contains(word); }))
            found.push_back(p);
    }
    return found;
}

std::vector<qsizetype> OfflineSearchIndex::byCode(const QString& query) const {
    std::vector<qsizetype> found;
    auto it = std::lower_bound(m_codes.begin(), m_codes.end(), query, [](const Code& code, const QString& q) {
        return QStringView(code.code).compare(q) < 0;
    });
    for (; it != m_codes.end() && it->code.startsWith(query); ++it)
        found.push_back(it->product);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::vector<qsizetype> OfflineSearchIndex::find(const QString& query,
                                                const std::function<bool(const ProductForTradeModel&)>& keep) const {
    const std::vector<qsizetype> names = byName(query.split(u' ', Qt::SkipEmptyParts));
    const std::vector<qsizetype> codes = byCode(query);
    std::vector<qsizetype> matches;
    matches.reserve(names.size() + codes.size());
    std::set_union(names.begin(), names.end(), codes.begin(), codes.end(), std::back_inserter(matches));

    std::vector<qsizetype> others;
    qsizetype starting = 0;
    for (const qsizetype p : matches) {
        if (!keep(m_products[p]))
            continue;
        if (nameOf(p).startsWith(query))
            matches[static_cast<std::size_t>(starting++)] = p;
        else
            others.push_back(p);
    }
    matches.resize(static_cast<std::size_t>(starting));
    matches.insert(matches.end(), others.begin(), others.end());
    return matches;
}

}  // namespace kavsar::counter
