#include "features/price_tags/price_tag_settings.h"

#include "core/storage/stored_json_record.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <limits>

Q_LOGGING_CATEGORY(lcPriceTagSettings, "kavsar.products.pricetags")

namespace kavsar::price_tags {

namespace {

void logUnreadablePriceTagSettings(const char* error) {
    qCWarning(lcPriceTagSettings).noquote() << QStringLiteral("❌ Narxnoma sozlamalarini o'qib bo'lmadi: ")
                                            << QString::fromUtf8(error);
}

int priceTagInteger(const toolkit::json::Reader& in, const char* key, int fallback) {
    const qint64 value = in.integer(key, fallback);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw toolkit::json::JsonTypeError(key, "32-bit integer", std::to_string(value));
    return static_cast<int>(value);
}

}  // namespace

PriceTagSettings PriceTagSettings::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader in(value, "PriceTagSettings");
    const PriceTagSettings d;
    PriceTagSettings out;
    out.widthMm = in.decimal("widthMm", d.widthMm);
    out.heightMm = in.decimal("heightMm", d.heightMm);
    out.storeName = in.text("storeName");
    out.nameFontSize = in.decimal("nameFontSize", d.nameFontSize);
    out.priceFontSize = in.decimal("priceFontSize", d.priceFontSize);
    out.storeFontSize = in.decimal("storeFontSize", d.storeFontSize);
    out.pluFontSize = in.decimal("pluFontSize", d.pluFontSize);
    out.printerIp = in.text("printerIp", d.printerIp);
    out.printerPort = priceTagInteger(in, "printerPort", d.printerPort);
    out.widthOffset = priceTagInteger(in, "widthOffset", d.widthOffset);
    return out;
}

boost::json::object PriceTagSettings::toJson() const {
    boost::json::object out;
    toolkit::json::put(out, "widthMm", widthMm);
    toolkit::json::put(out, "heightMm", heightMm);
    toolkit::json::put(out, "storeName", storeName);
    toolkit::json::put(out, "nameFontSize", nameFontSize);
    toolkit::json::put(out, "priceFontSize", priceFontSize);
    toolkit::json::put(out, "storeFontSize", storeFontSize);
    toolkit::json::put(out, "pluFontSize", pluFontSize);
    toolkit::json::put(out, "printerIp", printerIp);
    toolkit::json::put(out, "printerPort", printerPort);
    toolkit::json::put(out, "widthOffset", widthOffset);
    return out;
}

QCoro::Task<PriceTagSettings> loadPriceTagSettings(const PersistentStorage& storage) {
    return loadStoredRecord<PriceTagSettings>(storage, QString::fromLatin1(kPriceTagSettingsKey),
                                              logUnreadablePriceTagSettings);
}

QCoro::Task<void> savePriceTagSettings(const PersistentStorage& storage, PriceTagSettings settings) {
    return saveStoredRecord(storage, QString::fromLatin1(kPriceTagSettingsKey), std::move(settings));
}

}  // namespace kavsar::price_tags
