#pragma once

#include <QList>
#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::ai_sales {

// One product or service the AI seller may recommend in its answers.
struct AiCatalogItem {
    QString id;
    QString businessId;
    QString name;
    QList<QString> keywords;
    std::optional<QString> description;
    std::optional<double> price;
    std::optional<QString> actionCode;
    bool showPrice = true;
    bool active = true;
    QList<QString> imageIds;
    QList<QString> imageUrls;
    std::optional<QString> videoUrl;

    static AiCatalogItem fromJson(const boost::json::value& value);
    // Keys in the server's order; "id" only when set, "imageUrls" never (the server derives them).
    boost::json::object toJson() const;

    bool operator==(const AiCatalogItem&) const = default;
};
// The fields written as they are, in the server's order; each is read by its own rule.
BOOST_DESCRIBE_STRUCT(AiCatalogItem, (),
                      (businessId, name, keywords, description, price, actionCode, showPrice, active, imageIds,
                       videoUrl))

// The special order types the item form offers, with their labels; the first is the plain
// product or service (no code).
struct AiCatalogActionCode {
    QString code;
    QString label;
};
const QList<AiCatalogActionCode>& aiCatalogActionCodes();

}  // namespace kavsar::ai_sales
