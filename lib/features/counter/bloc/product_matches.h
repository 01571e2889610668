#pragma once

#include "core/records/products/product_for_trade_model.h"

#include <QList>

#include <iterator>
#include <memory>
#include <vector>

namespace kavsar::counter {

// Found products: a whole list, or a chosen order of some of a list's products. A search of
// the branch's offline list may find tens of thousands; they are kept as positions in the
// (shared) list, so publishing them copies no product, and a view copies only what it shows.
class ProductMatches {
public:
    ProductMatches() = default;
    // Every product of `products`, in its order (not explicit: a list is its own matches).
    ProductMatches(QList<ProductForTradeModel> products);
    // The products of `source` at `positions`, in that order.
    ProductMatches(QList<ProductForTradeModel> source, std::vector<qsizetype> positions);

    qsizetype size() const { return m_positions ? static_cast<qsizetype>(m_positions->size()) : m_source.size(); }
    bool isEmpty() const { return size() == 0; }
    const ProductForTradeModel& operator[](qsizetype i) const {
        return m_source[m_positions ? (*m_positions)[static_cast<std::size_t>(i)] : i];
    }
    const ProductForTradeModel& first() const { return (*this)[0]; }
    // Copies of the products from `from`, at most `count` of them.
    QList<ProductForTradeModel> mid(qsizetype from, qsizetype count) const;
    QList<ProductForTradeModel> toList() const { return mid(0, size()); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ProductForTradeModel;
        using difference_type = qsizetype;
        using pointer = const ProductForTradeModel*;
        using reference = const ProductForTradeModel&;

        const_iterator() = default;
        const_iterator(const ProductMatches* matches, qsizetype at) : m_matches(matches), m_at(at) {}
        reference operator*() const { return (*m_matches)[m_at]; }
        pointer operator->() const { return &(*m_matches)[m_at]; }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++m_at;
            return was;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        const ProductMatches* m_matches = nullptr;
        qsizetype m_at = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The same products in the same order. Two results of one search are told equal without
    // looking at their products.
    bool operator==(const ProductMatches& other) const;

private:
    QList<ProductForTradeModel> m_source;
    // None: the whole of m_source.
    std::shared_ptr<const std::vector<qsizetype>> m_positions;
};

}  // namespace kavsar::counter
