#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <optional>

namespace kavsar {

// Point-of-sale settings of a branch. The four controls are shown unless the server says
// otherwise.
struct TradeSettingModel {
    bool activeDiscount = false;
    double maxDiscountPercent = 0.0;
    bool showOrder = true;
    bool showHold = true;
    bool showMixedPayment = true;
    bool showFastPayment = true;

    static TradeSettingModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TradeSettingModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(TradeSettingModel, (),
                      (activeDiscount, maxDiscountPercent, showOrder, showHold, showMixedPayment, showFastPayment))

// A branch of the business. Read from either the flat shape (the writer's own) or the
// wrapped shape {"branch": {...}, "tradeSetting": {...}}; always written flat.
struct BranchModel {
    QString id;
    QString name;
    double latitude = 0.0;
    double longitude = 0.0;
    QString checkInQrCode;
    QString checkOutQrCode;
    std::optional<QString> phoneNumber;
    std::optional<QString> secondPhoneNumber;
    std::optional<QString> websiteUrl;
    std::optional<TradeSettingModel> tradeSetting;

    static BranchModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const BranchModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(BranchModel, (),
                      (id, name, latitude, longitude, checkInQrCode, checkOutQrCode, phoneNumber, secondPhoneNumber,
                       websiteUrl, tradeSetting))

}  // namespace kavsar
