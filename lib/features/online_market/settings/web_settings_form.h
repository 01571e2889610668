#pragma once

// What the market settings page holds between its load and its save, without widgets: the
// record applied to the fields, the checks the save runs and the values it sends.

#include "features/online_market/hours/branch_market_hours.h"
#include "features/online_market/settings/halol_nasiya_rules.h"
#include "features/online_market/settings/web_settings_service.h"

#include <QHash>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <variant>

namespace kavsar::online_market {

struct WebSettingsForm {
    QString buttonColor;
    QString appbarColor;
    QString priceColor;
    QString theme = QStringLiteral("THEME1");
    bool showPriceProduct = true;
    bool showGrossPrice = false;
    QString deliveryType = QStringLiteral("FREE");
    QString deliveryPrice = QStringLiteral("0");
    QString deliveryTimeType = QStringLiteral("BUSINESS_FIXED");
    QString deliveryTermValue = QStringLiteral("1");
    QString deliveryTermUnit = QStringLiteral("DAYS");
    QString radius = QStringLiteral("10");
    QString openTime;
    QString closeTime;
    bool open24Hours = false;
    QList<MarketBranchHoursDraft> branchHours;
    bool showClickPay = true;
    bool showOfflinePay = true;
    bool halolNasiyaEnabled = false;
    bool creditVerificationRequired = false;
    QList<WebHalolNasiyaRuleDraft> rules;
    QString clickService;
    QString clickMerchat;
    QString secretKey;
    bool subscription = true;
    bool productSale = true;
    bool bronQilish = false;
    bool offCount = true;

    bool operator==(const WebSettingsForm&) const = default;
};

// The names of the checked fields, as keys of FieldErrors.
namespace field {
inline const QString deliveryPrice = QStringLiteral("deliveryPrice");
inline const QString deliveryTerm = QStringLiteral("deliveryTerm");
inline const QString radius = QStringLiteral("radius");
inline const QString openTime = QStringLiteral("openTime");
inline const QString closeTime = QStringLiteral("closeTime");
inline const QString buttonColor = QStringLiteral("buttonColor");
inline const QString appbarColor = QStringLiteral("appbarColor");
inline const QString priceColor = QStringLiteral("priceColor");
// A branch card's times: "branchOpen:" or "branchClose:" + its branch id.
QString branchOpen(const QString& branchId);
QString branchClose(const QString& branchId);
}  // namespace field

using FieldErrors = QHash<QString, QString>;

// Fills the form from a record (every key missing when there is none). A value of the wrong
// type where a boolean or the colours are expected throws the JSON reader's error.
void applyRecord(WebSettingsForm& form, const boost::json::object& record, const QList<BranchEntry>& branches);

// "^#?" and 6 or 8 hexadecimal digits.
bool isHexColor(const QString& text);
FieldErrors fieldErrors(const WebSettingsForm& form);

// Why a save stops: the field messages to show under the fields, or one notice.
struct SaveRefusal {
    FieldErrors fields;
    QString notice;
};
std::variant<WebSettingsValues, SaveRefusal> prepareSave(const WebSettingsForm& form);

}  // namespace kavsar::online_market
