#pragma once

#include "core/records/products/product_for_trade_model.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace kavsar::counter {

// Whether a product is there to sell where selling below stock is not allowed.
inline bool isInStock(const ProductForTradeModel& product) {
    return product.amount > 0;
}

// Which products a search may offer: the business's setting to sell below stock.
enum class Sellable { inStockOnly, belowStockToo };

// The branch's offline list made searchable per keystroke. A product's name matches when it
// holds every blank-separated word of the query; a code when it starts with the whole query.
// Each piece of one, two and three characters of the lower-cased names lists the products
// that hold it, so a query looks only at the products that hold each word's rarest piece, and
// the codes are sorted, so those starting with the query are one range. Built once per list.
class OfflineSearchIndex {
public:
    explicit OfflineSearchIndex(QList<ProductForTradeModel> products);

    // The list it was built from (shared, not copied).
    const QList<ProductForTradeModel>& products() const { return m_products; }

    // The positions of the products that match `query` (trimmed and lower-cased, not empty)
    // and may be sold: those whose name starts with the query first, then the others, each
    // group in list order.
    std::vector<qsizetype> find(const QString& query, Sellable sellable) const;

private:
    // The pieces of names seen so far, each numbered from 0 in the order first seen, found by
    // their keys in an open-addressed table.
    class PieceTable {
    public:
        PieceTable();
        // The number of the piece with `key` (never 0: a key holds its length), a new one when
        // it is new.
        quint32 numberOf(quint64 key);
        std::optional<quint32> find(quint64 key) const;

    private:
        struct Slot {
            quint64 key = 0;  // no piece has the key 0: its length is part of it
            quint32 piece = 0;
        };
        std::vector<Slot> m_slots;  // a power of two long, at most half full
        quint32 m_count = 0;
    };

    struct SlicePieces;

    // The name pieces' runs, and the sorted codes; each writes only its own members.
    void indexNames();
    // The pieces of the names of `slice`'s products up to `end`.
    void cutIntoPieces(SlicePieces& slice, std::size_t end) const;
    void indexCodes();

    QStringView nameOf(qsizetype product) const {
        const std::size_t p = static_cast<std::size_t>(product);
        return QStringView(m_names).sliced(m_nameStarts[p], m_nameStarts[p + 1] - m_nameStarts[p]);
    }
    // The products holding `piece` (one to three characters) in their name, ascending; none
    // when no name holds it.
    std::optional<std::span<const quint32>> holding(QStringView piece) const;
    // The sellable products whose name holds every word of `query`, ascending: those whose
    // name starts with the query, and the others.
    struct NameMatches {
        std::vector<qsizetype> starting;
        std::vector<qsizetype> others;
    };
    NameMatches byName(const QString& query, Sellable sellable) const;
    // The products with a code starting with `query`, ascending.
    std::vector<qsizetype> byCode(const QString& query) const;

    QList<ProductForTradeModel> m_products;
    // Read per match instead of each product itself, whose records lie far apart in a long list.
    std::vector<bool> m_inStock;
    QString m_names;  // the lower-cased names, one after another
    // Where each name begins in m_names, and its end last (32 bits: the names of a list held in
    // memory stay far below 4e9 characters, and a narrow table is read quicker per match).
    std::vector<quint32> m_nameStarts;
    // The products holding each piece, one run after another in m_holders (32 bits a
    // position: a branch's list stays far below 4e9); a piece's run is found by its number.
    PieceTable m_pieces;
    std::vector<quint32> m_runStarts;  // where each piece's run begins in m_holders, and the end last
    std::vector<quint32> m_holders;

    QString m_codeText;  // every product's codes lower-cased, one after another
    struct Code {
        qsizetype start;
        qsizetype length;
        qsizetype product;
    };
    std::vector<Code> m_codes;  // trimmed, sorted by code, then by product
    QStringView codeOf(const Code& code) const { return QStringView(m_codeText).sliced(code.start, code.length); }
};

}  // namespace kavsar::counter
