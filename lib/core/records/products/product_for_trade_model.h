#pragma once

// The flat product line the counter and the product pickers work with: a product, or one
// variant of it.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <string_view>

namespace kavsar {

#define KAVSAR_PRODUCT_FOR_TRADE_MODEL_FIELDS(FIELD)                                            \
    FIELD(QString, productId, {})                                                               \
    /* The variant (price entry) this line sells; empty when the line is the product itself. */ \
    FIELD(QString, productTypePriceId, {})                                                      \
    FIELD(QString, type, {})                                                                    \
    FIELD(QString, name, {})                                                                    \
    /* One code, or several joined by ",". */                                                   \
    FIELD(QString, barcode, {})                                                                 \
    FIELD(double, buyPrice, 0.0)                                                                \
    FIELD(double, salePrice, 0.0)                                                               \
    FIELD(double, buyPriceDollar, 0.0)                                                          \
    FIELD(bool, buyDollar, false)                                                               \
    FIELD(double, salePriceDollar, 0.0)                                                         \
    FIELD(bool, saleDollar, false)                                                              \
    FIELD(double, grossPrice, 0.0)                                                              \
    FIELD(double, grossPriceDollar, 0.0)                                                        \
    /* Stock at the branch the list was asked for. */                                           \
    FIELD(double, amount, 0.0)                                                                  \
    FIELD(double, profitPercent, 0.0)                                                           \
    FIELD(QString, measurementName, {})                                                         \
    FIELD(double, minQuantity, 0.0)                                                             \
    FIELD(QString, photoId, {})                                                                 \
    FIELD(QString, categoryId, {})

// Read only: the server sends lists of these, and nothing changes a record once built.
struct ProductForTradeModel {
    KAVSAR_PRODUCT_FOR_TRADE_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductForTradeModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductForTradeModel&) const = default;

    // The product list straight from the JSON text of an answer, without building the
    // document first: the branch's whole list, read for selling offline, runs to tens of
    // thousands of lines. With `member` empty the text is the list itself; otherwise it is an
    // object whose member of that name holds the list (missing or null: no products), and
    // its other members are only checked for syntax.
    //
    // Agrees exactly with parsing the text and reading it through fromJson, that is with
    // readList<ProductForTradeModel>(parse(text), "") for no member and with
    // Reader(parse(text), "answer").list<ProductForTradeModel>(member) for one: the same
    // records, the same JsonTypeError (key path, expected and found kind), JsonParseError
    // for text that is not JSON, a later duplicate key winning over an earlier one.
    static QList<ProductForTradeModel> listFromJsonText(std::string_view text, std::string_view member = {});
};
KAVSAR_DESCRIBE_FIELDS(ProductForTradeModel, (), KAVSAR_PRODUCT_FOR_TRADE_MODEL_FIELDS)

}  // namespace kavsar

// Moved in memory as a whole when a list of them grows.
Q_DECLARE_TYPEINFO(kavsar::ProductForTradeModel, Q_RELOCATABLE_TYPE);
