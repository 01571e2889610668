#pragma once

// The permission codes the menus check, exactly as the roles store them. They belong to
// the permission catalogue (core/records/user/role_permissions.h); the menu tests check
// each of them against it.

#include <QString>

namespace kavsar::menu_codes {

inline const QString kViewReport = QStringLiteral("VIEW_REPORT");
inline const QString kViewCustomer = QStringLiteral("VIEW_CUSTOMER");
inline const QString kViewCustomerGroup = QStringLiteral("VIEW_CUSTOMER_GROUP");
inline const QString kViewLid = QStringLiteral("VIEW_LID");
inline const QString kAddCustomer = QStringLiteral("ADD_CUSTOMER");
inline const QString kViewMyTrade = QStringLiteral("VIEW_MY_TRADE");
inline const QString kAddTrade = QStringLiteral("ADD_TRADE");
inline const QString kViewSupplier = QStringLiteral("VIEW_SUPPLIER");
inline const QString kAddSupplier = QStringLiteral("ADD_SUPPLIER");
inline const QString kViewPurchase = QStringLiteral("VIEW_PURCHASE");
inline const QString kAddPurchase = QStringLiteral("ADD_PURCHASE");
// Marks the super administrator's content tools.
inline const QString kCreateSubscription = QStringLiteral("CREATE_SUBSCRIPTION");
inline const QString kViewProduct = QStringLiteral("VIEW_PRODUCT");
inline const QString kRevisionView = QStringLiteral("REVISION_VIEW");
inline const QString kBazadanBazagaView = QStringLiteral("BAZADAN_BAZAGA_VIEW");
inline const QString kViewExchange = QStringLiteral("VIEW_EXCHANGE");
inline const QString kEditExchange = QStringLiteral("EDIT_EXCHANGE");
inline const QString kGetProduction = QStringLiteral("GET_PRODUCTION");
inline const QString kCreateProduction = QStringLiteral("CREATE_PRODUCTION");
inline const QString kEditMyBusiness = QStringLiteral("EDIT_MY_BUSINESS");
inline const QString kViewCategory = QStringLiteral("VIEW_CATEGORY");
inline const QString kViewBrand = QStringLiteral("VIEW_BRAND");
inline const QString kAddProductType = QStringLiteral("ADD_PRODUCT_TYPE");
inline const QString kViewMeasurement = QStringLiteral("VIEW_MEASUREMENT");
inline const QString kViewOutlay = QStringLiteral("VIEW_OUTLAY");
inline const QString kViewOwnWaitings = QStringLiteral("VIEW_OWN_WAITINGS");
inline const QString kViewAllWaitings = QStringLiteral("VIEW_ALL_WAITINGS");
inline const QString kCarsView = QStringLiteral("CARS_VIEW");
inline const QString kGetContent = QStringLiteral("GET_CONTENT");
inline const QString kCreateContent = QStringLiteral("CREATE_CONTENT");
inline const QString kAddRole = QStringLiteral("ADD_ROLE");
inline const QString kViewUserAdmin = QStringLiteral("VIEW_USER_ADMIN");

}  // namespace kavsar::menu_codes
