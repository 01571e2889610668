#pragma once

#include "core/records/products/product_for_trade_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <unordered_map>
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
    // The products holding `piece` (one to three characters) in their name, ascending.
    const std::vector<quint32>* holding(QStringView piece) const;
    // The products whose name holds every word, ascending.
    std::vector<qsizetype> byName(const QStringList& words) const;
    // The products with a code starting with `query`, ascending.
    std::vector<qsizetype> byCode(const QString& query) const;

    QList<ProductForTradeModel> m_products;
    QString m_names;                      // the lower-cased names, one after another
    std::vector<qsizetype> m_nameStarts;  // where each name begins in m_names, and its end last
    // The holders of each piece; 32 bits a position, as a branch's list stays far below 4e9.
    std::unordered_map<quint64, std::vector<quint32>> m_pieces;
    struct Code {
        QString code;
        qsizetype product;
    };
    std::vector<Code> m_codes;  // lower-cased and trimmed, sorted by code, then by product
};

}  // namespace kavsar::counter
