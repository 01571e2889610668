#include "features/counter/bloc/product_matches.h"

#include <algorithm>

namespace kavsar::counter {

ProductMatches::ProductMatches(QList<ProductForTradeModel> products) : m_source(std::move(products)) {}

ProductMatches::ProductMatches(QList<ProductForTradeModel> source, std::vector<qsizetype> positions)
    : m_source(std::move(source)), m_positions(std::make_shared<const std::vector<qsizetype>>(std::move(positions))) {}

QList<ProductForTradeModel> ProductMatches::mid(qsizetype from, qsizetype count) const {
    QList<ProductForTradeModel> copies;
    const qsizetype to = std::min(size(), from + std::max<qsizetype>(count, 0));
    copies.reserve(std::max<qsizetype>(to - from, 0));
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to; ++i)
        copies.append((*this)[i]);
    return copies;
}

bool ProductMatches::operator==(const ProductMatches& other) const {
    if (size() != other.size())
        return false;
    if (m_source.constData() == other.m_source.constData() && m_positions == other.m_positions)
        return true;
    return std::equal(begin(), end(), other.begin());
}

}  // namespace kavsar::counter
