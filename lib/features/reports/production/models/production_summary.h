#pragma once

// What the server reports of a period's production, product by product: one page of
// summaries, each with its runs, the raw materials they used and their cost items. Every key
// is required: a missing key, a null or a value of another kind fails the read of the whole
// answer (toolkit::json::JsonTypeError), so a page is never shown half read.

#include <QList>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

namespace kavsar::reports {

struct PageableDto {
    qint64 pageNumber = 0;
    qint64 pageSize = 0;
    bool paged = false;
    bool unpaged = false;

    static PageableDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PageableDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(PageableDto, (), (pageNumber, pageSize, paged, unpaged))

// One production run.
struct ProductionDetailDto {
    QString id;
    double contentPrice = 0.0;
    double cost = 0.0;
    double totalPrice = 0.0;
    double totalQuantity = 0.0;
    double quantity = 0.0;
    double invalid = 0.0;
    // "yyyy-MM-dd HH:mm:ss" in local time; epoch milliseconds from the server are turned into
    // that form as they are read, any other value into its text.
    QString createdAt;

    static ProductionDetailDto fromJson(const boost::json::value& value);
    // `createdAt` goes back as epoch milliseconds of the local date-time it reads as (its
    // text as it is when it does not read as one).
    boost::json::object toJson() const;
    bool operator==(const ProductionDetailDto&) const = default;
};
// `createdAt` is read and written by hand.
BOOST_DESCRIBE_STRUCT(ProductionDetailDto, (), (id, contentPrice, cost, totalPrice, totalQuantity, quantity, invalid))

struct MaterialUsageDto {
    QString name;
    double quantity = 0.0;
    double totalPrice = 0.0;
    double percentage = 0.0;

    static MaterialUsageDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const MaterialUsageDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(MaterialUsageDto, (), (name, quantity, totalPrice, percentage))

struct CostUsageDto {
    QString name;
    double total = 0.0;
    double percent = 0.0;

    static CostUsageDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CostUsageDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(CostUsageDto, (), (name, total, percent))

// One product over the period; every total is the server's.
struct ProductionSummaryDto {
    QList<QString> productionIds;
    QString productName;
    double contentPrice = 0.0;
    double cost = 0.0;
    double totalPrice = 0.0;
    double totalQuantity = 0.0;
    double quantity = 0.0;
    double invalid = 0.0;
    QList<ProductionDetailDto> productionDetails;
    QList<MaterialUsageDto> materialUsages;
    QList<CostUsageDto> costUsages;

    static ProductionSummaryDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionSummaryDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductionSummaryDto, (),
                      (productionIds, productName, contentPrice, cost, totalPrice, totalQuantity, quantity, invalid,
                       productionDetails, materialUsages, costUsages))

struct ProductionSummaryResponseDto {
    QList<ProductionSummaryDto> content;
    PageableDto pageable;
    qint64 totalPages = 0;
    qint64 totalElements = 0;
    bool last = false;
    qint64 size = 0;
    qint64 number = 0;
    bool first = false;
    bool empty = false;

    static ProductionSummaryResponseDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductionSummaryResponseDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductionSummaryResponseDto, (),
                      (content, pageable, totalPages, totalElements, last, size, number, first, empty))

}  // namespace kavsar::reports
