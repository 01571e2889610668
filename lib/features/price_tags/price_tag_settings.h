#pragma once

// The price tags' own settings: the tag's size, the store line, the font sizes and the
// network printer, stored as JSON text under "price_tag_prefs".

#include <QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

namespace kavsar {
class PersistentStorage;
}

namespace kavsar::price_tags {

struct PriceTagSettings {
    double widthMm = 58;
    double heightMm = 40;
    QString storeName = QStringLiteral("Mening Do'konim");
    double nameFontSize = 3;
    double priceFontSize = 4;
    double storeFontSize = 2;
    double pluFontSize = 2;
    QString printerIp = QStringLiteral("192.168.0.200");
    int printerPort = 9100;
    int widthOffset = 0;

    // A missing or null key takes its default, except the store name, which is then empty;
    // a value of the wrong kind throws toolkit::json::JsonTypeError.
    static PriceTagSettings fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PriceTagSettings&) const = default;
};

inline constexpr const char* kPriceTagSettingsKey = "price_tag_prefs";

// The stored settings, or the defaults when nothing (or nothing readable) is stored.
QCoro::Task<PriceTagSettings> loadPriceTagSettings(const PersistentStorage& storage);
QCoro::Task<void> savePriceTagSettings(const PersistentStorage& storage, PriceTagSettings settings);

}  // namespace kavsar::price_tags
