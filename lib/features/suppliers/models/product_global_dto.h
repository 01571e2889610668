#pragma once

// One good of a connected supplier's own catalogue, with its variants, as the supplier's
// catalogue page reads it. Every required field must be there with its kind, or the whole
// catalogue does not read.

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace boost::json {
class value;
}

namespace kavsar::suppliers {

struct ProductVariantDto {
    QString id;
    QString name;
    QString barcode;
    double salePrice = 0.0;
    double grossPrice = 0.0;
    std::optional<QString> photoId;

    static ProductVariantDto fromJson(const boost::json::value& value);
};

struct ProductGlobalDto {
    QString id;
    QString name;
    QString barcode;
    double salePrice = 0.0;
    double grossPrice = 0.0;
    std::optional<QString> photoId;
    QList<ProductVariantDto> variants;
    std::optional<QString> measurementName;

    static ProductGlobalDto fromJson(const boost::json::value& value);
};
BOOST_DESCRIBE_STRUCT(ProductGlobalDto, (), (photoId, variants, measurementName))

}  // namespace kavsar::suppliers
