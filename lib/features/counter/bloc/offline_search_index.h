#pragma once

#include "core/records/products/product_for_trade_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace kavsar::counter {

// The branch's offline list made searchable per keystroke. A product's name matches when it
// holds every blank-separated word of the query; a code when it starts with the whole query.
// Each piece of one, two and three characters of the lower-cased names lists the products
// that hold it, so a query looks only at the products that hold its rarest piece, and the
// codes are sorted, so those starting with the query are one range. Built once per list.
class OfflineSearchIndex {
public:
    explicit OfflineSearchIndex(QList<ProductForTradeModel> products);

    // The list it was built from (shared, not copied).
    const QList<ProductForTradeModel>& products() const { return m_products; }

    // The positions of the products that match `query` (trimmed and lower-cased, not empty)
    // and that `keep` lets through: those whose name starts with the query first, then the
    // others, each group in list order.
    std::vector<qsizetype> find(const QString& query,
                                const std::function<bool(const ProductForTradeModel&)>& keep) const;

private:
    QStringView nameOf(qsizetype product) const;
    // The products holding `piece` (one to three characters) in their name, ascending; none
    // when no name holds it.
    std::optional<std::span<const quint32>> holding(QStringView piece) const;
    // The products whose name holds every word, ascending.
    std::vector<qsizetype> byName(const QStringList& words) const;
    // The products with a code starting with `query`, ascending.
    std::vector<qsizetype> byCode(const QString& query) const;

    QList<ProductForTradeModel> m_products;
    QString m_names;                      // the lower-cased names, one after another
    std::vector<qsizetype> m_nameStarts;  // where each name begins in m_names, and its end last
    // The products holding each piece, one run after another in m_holders (32 bits a
    // position: a branch's list stays far below 4e9); a piece's run is found through an
    // open-addressed table of the pieces' keys.
    struct Slot {
        quint64 key = 0;  // no piece has the key 0: its length is part of it
        quint32 piece = 0;
    };
    std::vector<Slot> m_slots;  // a power of two long, at most half full
    quint32 m_pieceCount = 0;
    std::vector<quint32> m_runStarts;  // where each piece's run begins in m_holders, and the end last
    std::vector<quint32> m_holders;
    // The number of the piece with `key`, a new one when it is new.
    quint32 pieceNumber(quint64 key);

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
