#pragma once

// The flat product line the counter and the product pickers work with: a product, or one
// variant of it.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QMetaType>
#include <QString>

#include <string_view>

namespace kavsar {

// Read only: the server sends lists of these, and nothing changes a record once built.
struct ProductForTradeModel {
    QString productId;
    // The variant (price entry) this line sells; empty when the line is the product itself.
    QString productTypePriceId;
    QString type;
    QString name;
    // One code, or several joined by ",".
    QString barcode;
    double buyPrice = 0.0;
    double salePrice = 0.0;
    double buyPriceDollar = 0.0;
    bool buyDollar = false;
    double salePriceDollar = 0.0;
    bool saleDollar = false;
    double grossPrice = 0.0;
    double grossPriceDollar = 0.0;
    // Stock at the branch the list was asked for.
    double amount = 0.0;
    double profitPercent = 0.0;
    QString measurementName;
    double minQuantity = 0.0;
    QString photoId;
    QString categoryId;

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
BOOST_DESCRIBE_STRUCT(ProductForTradeModel, (),
                      (productId, productTypePriceId, type, name, barcode, buyPrice, salePrice, buyPriceDollar,
                       buyDollar, salePriceDollar, saleDollar, grossPrice, grossPriceDollar, amount, profitPercent,
                       measurementName, minQuantity, photoId, categoryId))

}  // namespace kavsar

// Moved in memory as a whole when a list of them grows.
Q_DECLARE_TYPEINFO(kavsar::ProductForTradeModel, Q_RELOCATABLE_TYPE);
