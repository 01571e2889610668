#pragma once

// The records of stock-taking: a past count as the history lists it, one page of the
// products not counted in a period, and the line of a count in progress.

#include <boost/describe/class.hpp>
#include <boost/json/object.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace kavsar::stock_counts {

struct ReviziyaModel {
    QString id;
    QString userName;
    qint64 date = 0;  // milliseconds since the epoch
    QString comment;

    // "id", "userName" and "date" are required.
    static ReviziyaModel fromJson(const boost::json::value& json);
    bool operator==(const ReviziyaModel&) const = default;
};

struct UnrevisedSummaryModel {
    double totalHarm = 0;
    double totalBenefit = 0;
    double difference = 0;
    std::vector<boost::json::object> content;  // uncounted-product entries, as read
    int totalPages = 1;

    static UnrevisedSummaryModel fromJson(const boost::json::value& json);
    bool operator==(const UnrevisedSummaryModel&) const = default;
};

// One product of a count in progress.
struct CountLine {
    std::optional<QString> productId;
    std::optional<QString> productTypePriceId;
    QString name;
    QString measurementName;
    double amount = 0;  // the stock the server reported when the line was made
    // What the counted-amount field shows, which is what the line counts. A line starts blank:
    // only a number typed counts it, so a line saved untouched cannot set its stock to 1.
    QString quantityText;
    std::optional<QString> type;
    QString barcode;

    // From a branch product search entry; `searched` stands in for a missing barcode.
    static CountLine fromSearchEntry(const boost::json::object& entry, const QString& searched);
    // From an entry of the uncounted products.
    static CountLine fromUncounted(const boost::json::object& entry);

    // The counted amount; none for blank text and for text that is not a number.
    std::optional<double> quantity() const;
    bool operator==(const CountLine&) const = default;

    // The line as a kept draft holds it, and back; fromJson throws for what is no line.
    boost::json::object toJson() const;
    static CountLine fromJson(const boost::json::value& json);
};
BOOST_DESCRIBE_STRUCT(CountLine, (),
                      (productId, productTypePriceId, name, measurementName, amount, quantityText, type, barcode))

// Names and figures of an uncounted-product entry.
QString uncountedName(const boost::json::object& entry);
QString uncountedUnit(const boost::json::object& entry);
double uncountedStock(const boost::json::object& entry);

}  // namespace kavsar::stock_counts
