#pragma once

#include <QString>

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::settings {

// A branch's trade settings: which buttons the counter window shows and whether its sellers
// may give a discount. Read and sent under these keys, a missing one as the default here.
struct BranchTradeSetting {
    bool activeDiscount = false;
    double maxDiscountPercent = 0;
    bool showOrder = true;
    bool showHold = true;
    bool showMixedPayment = true;
    bool showFastPayment = true;
    bool showCloseCashbox = true;

    bool operator==(const BranchTradeSetting&) const = default;
};
BOOST_DESCRIBE_STRUCT(BranchTradeSetting, (),
                      (activeDiscount, maxDiscountPercent, showOrder, showHold, showMixedPayment, showFastPayment,
                       showCloseCashbox))

// A branch as the server lists it for the settings, with its trade settings.
struct Branch : BranchTradeSetting {
    QString id;
    QString name;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> secondPhoneNumber;
    std::optional<QString> websiteUrl;

    // The branch's own keys come from its "branch" object when the entry wraps it; the
    // trade settings always from the entry's "tradeSetting". A missing "id" or "name", or a
    // value of the wrong kind, throws toolkit::json::JsonTypeError.
    static Branch fromJson(const boost::json::value& value);

    bool operator==(const Branch&) const = default;
};

// A branch as the add and edit dialogs send it. The two pictures go only with an edit.
struct BranchDto : BranchTradeSetting {
    QString businessId;
    double latitude = 0;
    double longitude = 0;
    QString name;
    std::optional<QString> branchImage;  // a local file
    std::optional<QString> logo;         // a local file
    std::optional<QString> secondPhoneNumber;
    std::optional<QString> websiteUrl;

    // The phone number and the website only when set and not empty; never the files.
    boost::json::object toJson() const;

    bool operator==(const BranchDto&) const = default;
};

}  // namespace kavsar::settings
