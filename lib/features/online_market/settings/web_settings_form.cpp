#include "features/online_market/settings/web_settings_form.h"

#include "features/online_market/widgets/market_common.h"
#include "kit/style/data_colours.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QRegularExpression>

#include <boost/json.hpp>

#include <algorithm>

namespace kavsar::online_market {

namespace {

constexpr qint64 kMinutesPerDay = 1440;
constexpr qint64 kLongestTerm = 525600;

const QStringList kDeliveryTypes{QStringLiteral("FREE"), QStringLiteral("PER_KM"),
                                 QStringLiteral("TAXI_CUSTOMER_PAYS")};
const QStringList kTimeTypes{QStringLiteral("CUSTOMER_CHOOSES"), QStringLiteral("BUSINESS_FIXED"),
                             QStringLiteral("PRODUCT_BASED")};

const boost::json::value* present(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

QString textOr(const boost::json::object& object, std::string_view key, const QString& fallback) {
    const boost::json::value* value = present(object, key);
    return value ? toolkit::json::anyAsText(*value, key) : fallback;
}

bool flag(const boost::json::object& object, std::string_view key, bool fallback) {
    const boost::json::value* value = present(object, key);
    if (!value)
        return fallback;
    if (!value->is_bool())
        throw toolkit::json::JsonTypeError(std::string(key), "bool", toolkit::json::kindName(*value));
    return value->get_bool();
}

void applyTerm(WebSettingsForm& form, const boost::json::object& record) {
    const qint64 minutes = readWholeNumber(textOr(record, "deliveryTimeMinutes", QString())).value_or(kMinutesPerDay);
    if (minutes > 0 && minutes % kMinutesPerDay == 0) {
        form.deliveryTermUnit = QStringLiteral("DAYS");
        form.deliveryTermValue = QString::number(minutes / kMinutesPerDay);
    } else {
        form.deliveryTermUnit = QStringLiteral("MINUTES");
        form.deliveryTermValue = QString::number(std::clamp(minutes, qint64(1), kLongestTerm));
    }
}

}  // namespace

QString field::branchOpen(const QString& branchId) {
    return QStringLiteral("branchOpen:") + branchId;
}

QString field::branchClose(const QString& branchId) {
    return QStringLiteral("branchClose:") + branchId;
}

void applyRecord(WebSettingsForm& form, const boost::json::object& record, const QList<BranchEntry>& branches) {
    WebSettingsForm next;
    const boost::json::value* colors = present(record, "buttonColors");
    boost::json::object colorObject;
    if (colors) {
        if (!colors->is_object())
            throw toolkit::json::JsonTypeError("buttonColors", "object", toolkit::json::kindName(*colors));
        colorObject = colors->get_object();
    }
    next.buttonColor = textOr(colorObject, "buttonColor", ThemeDefaults::buttonColor());
    next.appbarColor = textOr(colorObject, "appbarColor", ThemeDefaults::appbarColor());
    next.priceColor = textOr(colorObject, "priceColor", ThemeDefaults::priceColor());
    next.theme = textOr(record, "theme", QStringLiteral("THEME1"));
    next.showPriceProduct = flag(record, "showPriceProduct", true);
    next.showGrossPrice = flag(record, "showGrossPrice", false);
    next.deliveryType = textOr(record, "deliveryType", QString()).toUpper();
    const bool freeDelivery = flag(record, "freeDelivery", false);
    const bool paidDelivery = flag(record, "paidDelivery", false);
    if (!kDeliveryTypes.contains(next.deliveryType))
        next.deliveryType = paidDelivery && !freeDelivery ? QStringLiteral("PER_KM") : QStringLiteral("FREE");
    next.deliveryPrice = textOr(record, "deliveryPrice", QStringLiteral("0.0"));
    next.deliveryTimeType = textOr(record, "deliveryTimeType", QStringLiteral("BUSINESS_FIXED")).toUpper();
    if (!kTimeTypes.contains(next.deliveryTimeType))
        next.deliveryTimeType = QStringLiteral("BUSINESS_FIXED");
    applyTerm(next, record);
    next.radius = textOr(record, "marketRadiusKm", QStringLiteral("10.0"));
    next.openTime = _timeText(record.if_contains("marketOpenTime"));
    next.closeTime = _timeText(record.if_contains("marketCloseTime"));
    next.open24Hours = flag(record, "marketOpen24Hours", false);
    next.branchHours = branchHoursDrafts(record, branches);
    next.showClickPay = flag(record, "showClickPay", true);
    next.showOfflinePay = flag(record, "showOfflinePay", true);
    next.halolNasiyaEnabled = flag(record, "halolNasiyaEnabled", false);
    next.creditVerificationRequired = flag(record, "creditVerificationRequired", false);
    if (const boost::json::value* rules = present(record, "halolNasiyaRules"); rules && rules->is_array()) {
        for (const boost::json::value& rule : rules->get_array()) {
            if (rule.is_object())
                next.rules.append(WebHalolNasiyaRuleDraft::fromJson(rule.get_object()));
        }
    }
    next.clickService = textOr(record, "clickService", QString());
    next.clickMerchat = textOr(record, "clickMerchat", QString());
    next.secretKey = textOr(record, "secretKey", QString());
    next.subscription = flag(record, "subscription", true);
    next.productSale = flag(record, "productSale", true);
    next.bronQilish = flag(record, "bronQilish", false);
    next.offCount = flag(record, "offCount", true);
    form = std::move(next);
}

bool isHexColor(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^#?[0-9A-Fa-f]{6}$|^#?[0-9A-Fa-f]{8}$"));
    return hex.match(text).hasMatch();
}

FieldErrors fieldErrors(const WebSettingsForm& form) {
    FieldErrors errors;
    if (form.deliveryType == u"PER_KM") {
        const std::optional<double> price = readTypedNumber(form.deliveryPrice);
        if (!price || *price < 0)
            errors.insert(field::deliveryPrice, QStringLiteral("Noto‘g‘ri qiymat"));
    }
    if (form.deliveryTimeType == u"BUSINESS_FIXED") {
        const std::optional<qint64> term = readWholeNumber(form.deliveryTermValue);
        if (!term || *term < 1)
            errors.insert(field::deliveryTerm, QStringLiteral("Musbat son kiriting"));
    }
    const std::optional<double> radius = readTypedNumber(form.radius);
    if (!radius || *radius <= 0 || *radius > 1000)
        errors.insert(field::radius, QStringLiteral("Radius 0 dan katta va 1000 km dan oshmasin"));
    if (const auto message = validateMarketTime(form.open24Hours, form.openTime, form.closeTime))
        errors.insert(field::openTime, *message);
    if (const auto message = validateMarketTime(form.open24Hours, form.closeTime, form.openTime))
        errors.insert(field::closeTime, *message);
    for (const MarketBranchHoursDraft& draft : form.branchHours) {
        if (const auto message = validateMarketTime(draft.open24Hours, draft.openTime, draft.closeTime))
            errors.insert(field::branchOpen(draft.branchId), *message);
        if (const auto message = validateMarketTime(draft.open24Hours, draft.closeTime, draft.openTime))
            errors.insert(field::branchClose(draft.branchId), *message);
    }
    const QString hexMessage = QStringLiteral("Noto‘g‘ri HEX format");
    if (!isHexColor(form.buttonColor))
        errors.insert(field::buttonColor, hexMessage);
    if (!isHexColor(form.appbarColor))
        errors.insert(field::appbarColor, hexMessage);
    if (!isHexColor(form.priceColor))
        errors.insert(field::priceColor, hexMessage);
    return errors;
}

std::variant<WebSettingsValues, SaveRefusal> prepareSave(const WebSettingsForm& form) {
    if (FieldErrors errors = fieldErrors(form); !errors.isEmpty())
        return SaveRefusal{std::move(errors), {}};
    const std::optional<double> price = readTypedNumber(form.deliveryPrice);
    const std::optional<double> radius = readTypedNumber(form.radius);
    if (!radius)
        return SaveRefusal{};
    const bool fixedTerm = form.deliveryTimeType == u"BUSINESS_FIXED";
    const std::optional<qint64> term = readWholeNumber(form.deliveryTermValue);
    if (fixedTerm && (!term || *term <= 0))
        return SaveRefusal{{}, QStringLiteral("Yetkazish muddati 0 dan katta bo‘lishi kerak")};
    auto rules = serializeHalolNasiyaRules(form.rules);
    if (const auto* refused = std::get_if<RuleRefusal>(&rules))
        return SaveRefusal{{}, refused->message};
    auto hours = serializeMarketBranchHours(form.branchHours);
    if (const auto* refused = std::get_if<HoursRefusal>(&hours))
        return SaveRefusal{{}, refused->message};
    qint64 minutes = kMinutesPerDay;
    if (fixedTerm) {
        // Days beyond a year would overflow long before the limit; the limit comes first.
        const qint64 factor = form.deliveryTermUnit == u"DAYS" ? kMinutesPerDay : 1;
        minutes = *term > kLongestTerm / factor ? kLongestTerm : std::clamp(*term * factor, qint64(1), kLongestTerm);
    }
    WebSettingsValues values;
    values.buttonColor = form.buttonColor.trimmed();
    values.appbarColor = form.appbarColor.trimmed();
    values.priceColor = form.priceColor.trimmed();
    values.theme = form.theme;
    values.showPriceProduct = form.showPriceProduct;
    values.showGrossPrice = form.showGrossPrice;
    values.freeDelivery = form.deliveryType == u"FREE";
    values.paidDelivery = form.deliveryType == u"PER_KM";
    values.deliveryType = form.deliveryType;
    values.deliveryPrice = values.paidDelivery && price ? toolkit::numbers::roundMoney(*price) : 0.0;
    values.deliveryTimeType = form.deliveryTimeType;
    values.deliveryTimeMinutes = minutes;
    values.marketRadiusKm = *radius;
    values.marketOpenTime = form.openTime.trimmed();
    values.marketCloseTime = form.closeTime.trimmed();
    values.marketOpen24Hours = form.open24Hours;
    values.marketBranchHours = std::get<QList<MarketBranchHours>>(std::move(hours));
    values.showClickPay = form.showClickPay;
    values.showOfflinePay = form.showOfflinePay;
    values.halolNasiyaEnabled = form.halolNasiyaEnabled;
    values.creditVerificationRequired = form.creditVerificationRequired;
    values.halolNasiyaRules = std::get<QList<HalolNasiyaRule>>(std::move(rules));
    if (form.showClickPay) {
        values.clickService = form.clickService.trimmed();
        values.clickMerchat = form.clickMerchat.trimmed();
        values.secretKey = form.secretKey.trimmed();
    }
    values.subscription = form.subscription;
    values.productSale = form.productSale;
    values.bronQilish = form.bronQilish;
    values.offCount = form.offCount;
    return values;
}

}  // namespace kavsar::online_market
