#include "demo_catalogue.h"

#include "core/records/user/role_permissions.h"

#include <QUuid>

#include <array>

namespace kavsar::demo {

namespace {

struct Goods {
    const char16_t* name;
    double price;  // som per piece or per kilogram
    bool byWeight;
};

// A grocery's shelves; each row is sold in several sizes or kinds below.
constexpr std::array kGoods{
    Goods{u"Non", 4000, false},       Goods{u"Sut", 12000, false},
    Goods{u"Qatiq", 10000, false},    Goods{u"Tuxum (10 dona)", 18000, false},
    Goods{u"Choy", 25000, false},     Goods{u"Qahva", 65000, false},
    Goods{u"Shakar", 14000, true},    Goods{u"Guruch", 22000, true},
    Goods{u"Un", 9000, true},         Goods{u"Kartoshka", 6000, true},
    Goods{u"Piyoz", 5000, true},      Goods{u"Sabzi", 5500, true},
    Goods{u"Olma", 16000, true},      Goods{u"Banan", 24000, true},
    Goods{u"Go'sht", 95000, true},    Goods{u"Tovuq", 38000, true},
    Goods{u"Pishloq", 120000, true},  Goods{u"Yog'", 28000, false},
    Goods{u"Makaron", 11000, false},  Goods{u"Suv", 3000, false},
    Goods{u"Sharbat", 15000, false},  Goods{u"Shokolad", 13000, false},
    Goods{u"Pechenye", 17000, false}, Goods{u"Sovun", 7000, false},
    Goods{u"Shampun", 32000, false},
};

constexpr std::array kKinds{u"",     u" Premium", u" Ekonom", u" Oilaviy", u" Mini",     u" Maxi",
                            u" Bio", u" Klassik", u" Yangi",  u" Import",  u" Mahalliy", u" Sovg'a"};

// Ids in the server's own form (the attendance card reads only such ids), the same on every
// start.
QString demoUserId(const QString& login) {
    static const QUuid space(QStringLiteral("6f1c2a9e-3b7d-4e58-9a41-0c2d8e5b7f13"));
    return QUuid::createUuidV5(space, login).toString(QUuid::WithoutBraces);
}

UserModel demoUser(const QString& id, const QString& first, const QString& last, const QString& login,
                   const QString& roleName, QStringList permissions, const DemoCatalogue& shop) {
    UserModel user;
    user.id = id;
    user.firstName = first;
    user.lastName = last;
    user.username = login;
    user.role.id = id + QStringLiteral("-role");
    user.role.name = roleName;
    user.role.permissions = std::move(permissions);
    user.business.id = shop.businessId;
    user.business.name = shop.businessName;
    user.business.active = true;
    user.role.business = user.business;
    user.branches = shop.branches;
    user.active = true;
    user.enabled = true;
    user.accountNonExpired = true;
    user.accountNonLocked = true;
    user.credentialsNonExpired = true;
    return user;
}

QStringList ownerPermissions() {
    // Every code except the five staff positions, whose holders get their own dashboards.
    QStringList codes;
    for (const auto& [category, categoryCodes] : fullPermissionCatalogue()) {
        for (const QString& code : categoryCodes) {
            if (!coreRoles().contains(code) && !codes.contains(code))
                codes << code;
        }
    }
    return codes;
}

BranchModel branch(const QString& id, const QString& name) {
    BranchModel branch;
    branch.id = id;
    branch.name = name;
    branch.tradeSetting = TradeSettingModel{.activeDiscount = true,
                                            .maxDiscountPercent = 20,
                                            .showOrder = true,
                                            .showHold = true,
                                            .showMixedPayment = true,
                                            .showFastPayment = true};
    return branch;
}

QList<ProductForTradeModel> products(const DemoCatalogue& shop, int branchIndex) {
    QList<ProductForTradeModel> list;
    int serial = 0;
    for (const Goods& goods : kGoods) {
        for (const char16_t* kind : kKinds) {
            ++serial;
            ProductForTradeModel product;
            product.productId = QStringLiteral("p-%1").arg(serial, 4, 10, QLatin1Char('0'));
            product.type = QStringLiteral("PRODUCT");
            product.name = QString::fromUtf16(goods.name) + QString::fromUtf16(kind);
            // Weighed goods carry the five-digit code of the scale labels; the rest a shop code.
            product.barcode = goods.byWeight ? QStringLiteral("%1").arg(10000 + serial)
                                             : QStringLiteral("478%1").arg(1000000000 + serial);
            const double step = 1.0 + 0.05 * double(serial % kKinds.size());
            product.salePrice = std::round(goods.price * step / 100.0) * 100.0;
            product.buyPrice = std::round(product.salePrice * 0.8 / 100.0) * 100.0;
            // Priced in som: the dollar prices are the som prices at the day's rate, unrounded,
            // as the server derives them, so that a line of many pieces is not priced from a
            // rounded unit (50 × 5 200 / 12 650 = $20.55, not 50 × $0.41).
            product.salePriceDollar = product.salePrice / shop.dollarRate;
            product.buyPriceDollar = product.buyPrice / shop.dollarRate;
            product.grossPrice = product.salePrice * 0.9;
            product.grossPriceDollar = product.grossPrice / shop.dollarRate;
            product.amount = goods.byWeight ? 50.0 + serial % 40 : double(20 + (serial * 7 + branchIndex * 13) % 90);
            product.profitPercent = 25;
            product.measurementName = goods.byWeight ? QStringLiteral("kg") : QStringLiteral("dona");
            product.minQuantity = goods.byWeight ? 0.1 : 1;
            product.categoryId = QStringLiteral("c-%1").arg(&goods - kGoods.data() + 1);
            list << product;
        }
    }
    return list;
}

QList<CustomerTradeModel> customers(const DemoCatalogue& shop) {
    const std::array names{u"Aziza Karimova", u"Bobur Aliyev",    u"Dilshod Rahimov", u"Gulnora Tosheva",
                           u"Jasur Qodirov",  u"Kamola Usmonova", u"Laziz Ergashev",  u"Malika Yusupova",
                           u"Nodir Sobirov",  u"Ozoda Nazarova"};
    QList<CustomerTradeModel> list;
    int serial = 0;
    for (const char16_t* name : names) {
        ++serial;
        CustomerTradeModel customer;
        customer.id = QStringLiteral("cust-%1").arg(serial);
        customer.name = QString::fromUtf16(name);
        customer.toliqism = customer.name;
        customer.phoneNumber = QStringLiteral("+99890%1").arg(1000000 + serial * 111111);
        customer.branches = {shop.branches[serial % 2].id};
        customer.debt = serial % 3 == 0 ? 150000.0 * serial : 0.0;
        // Around Tashkent, for the customers map.
        customer.latitude = 41.24 + serial * 0.011;
        customer.longitude = 69.18 + (serial % 5) * 0.023;
        list << customer;
    }
    return list;
}

// The codes a role of the shop is given with its position, as the role editor grants them.
QStringList roleCodes(const QString& role) {
    static const QHash<QString, QStringList> codes{
        {QStringLiteral("DELIVERY"),
         {"CARS_VIEW", "CARS_DRIVER", "RECEIVE_WAITING_DELIVERY_PUSH", "DISTREBUTION", "DIST_STATUS_YETKAZILMOQDA",
          "DIST_STATUS_YETKAZILDI", "DIST_STATUS_QISMAN_YETKAZILDI", "DIST_STATUS_RAD_ETILDI", "VIEW_DELIVERY_WAITINGS",
          "VIEW_OWN_WAITINGS", "VIEW_BALANCE_HISTORY", "GET_LOSS", "VIEW_NAVIGATION", "VIEW_PRODUCT", "VIEW_SUPPLIER",
          "ADD_WORK_TIME", "GET_WORK_TIME", "VIEW_PAY_METHOD"}},
        {QStringLiteral("AGENT"),
         {"DISTREBUTION", "DIST_ADD", "DIST_EDIT", "DIST_STATUS_YANGI", "CARS_VIEW", "CARS_AGENT",
          "VIEW_AGENT_WAITINGS", "VIEW_OWN_WAITINGS", "ADD_TRADE", "EDIT_TRADE", "VIEW_MY_TRADE", "DELETE_MY_TRADE",
          "ADD_CUSTOMER", "VIEW_CUSTOMER", "VIEW_CUSTOMER_GROUP", "VIEW_PAY_METHOD", "VIEW_PRODUCT", "ADD_PURCHASE",
          "VIEW_PURCHASE", "VIEW_BRAND", "VIEW_LID", "VIEW_REPORT", "VIEW_BRANCH", "VIEW_USER", "VIEW_PAY_STATUS",
          "VIEW_PAY_METHOD_ADMIN"}},
        {QStringLiteral("TRADER"),
         {"ADD_TRADE", "EDIT_TRADE", "VIEW_TRADE", "VIEW_MY_TRADE", "DELETE_MY_TRADE", "ADD_CUSTOMER", "EDIT_CUSTOMER",
          "VIEW_CUSTOMER", "ADD_PURCHASE", "VIEW_PURCHASE", "VIEW_PRODUCT", "VIEW_CATEGORY", "VIEW_BRAND",
          "VIEW_PAY_METHOD", "VIEW_TAX", "ADD_PAY_STATUS", "VIEW_PAY_STATUS", "VIEW_BENEFIT_AND_LOST", "GET_EXCEL",
          "VIEW_DASHBOARD", "VIEW_PAY_METHOD_ADMIN"}},
        {QStringLiteral("ISHLAB_CHIQARUVVCHI"),
         {"ADD_STAGE", "EDIT_STAGE", "GET_STAGE", "CREATE_PRODUCTION", "GET_PRODUCTION", "ADD_TARKIB", "GET_TARKIB",
          "DELETE_TARKIB", "ADD_PRODUCT", "EDIT_PRODUCT", "VIEW_PRODUCT", "ADD_MEASUREMENT", "VIEW_MEASUREMENT",
          "VIEW_CATEGORY", "ADD_OUTLAY", "VIEW_OUTLAY", "ADD_PRODUCT_TYPE", "GET_PRODUCT_TYPE", "VIEW_SUPPLIER",
          "VIEW_REPORT"}},
        {QStringLiteral("RORAVUZU"),
         {"REVISION_VIEW", "REVISION_ADD", "BAZADAN_BAZAGA_VIEW", "BAZADAN_BAZAGA_ADD", "VIEW_WAREHOUSE_WAITINGS",
          "VIEW_OWN_WAITINGS", "ADD_PRODUCT", "EDIT_PRODUCT", "VIEW_PRODUCT", "VIEW_SUPPLIER", "ADD_MEASUREMENT",
          "VIEW_MEASUREMENT", "GET_PRODUCT_TYPE", "VIEW_CATEGORY", "ADD_LOSS", "GET_LOSS", "VIEW_BENEFIT_AND_LOST",
          "GET_EXCEL"}},
    };
    return codes.value(role);
}

}  // namespace

DemoCatalogue makeDemoCatalogue() {
    DemoCatalogue shop;
    shop.businessId = QStringLiteral("demo-business");
    shop.businessName = QStringLiteral("Kavsar demo do'koni");
    shop.branches = {branch(QStringLiteral("branch-1"), QStringLiteral("Markaziy filial")),
                     branch(QStringLiteral("branch-2"), QStringLiteral("Chilonzor filiali"))};
    shop.dollarRate = 12650;
    shop.scalePrefix = QStringLiteral("29");

    shop.accounts = {
        {QStringLiteral("owner"), QStringLiteral("owner123"), QStringLiteral("the owner: every permission"),
         demoUser(demoUserId(QStringLiteral("owner")), QStringLiteral("Sardor"), QStringLiteral("Mirzayev"),
                  QStringLiteral("owner"), QStringLiteral("Direktor"), ownerPermissions(), shop)},
    };
    // The shop names its roles in Uzbek, as the server keeps them.
    struct StaffAccount {
        const char16_t* code;
        const char16_t* login;
        const char16_t* roleName;
    };
    const std::array<StaffAccount, 5> staff{{
        {u"DELIVERY", u"delivery", u"Yetkazib beruvchi"},
        {u"AGENT", u"agent", u"Agent"},
        {u"TRADER", u"trader", u"Sotuvchi"},
        {u"ISHLAB_CHIQARUVVCHI", u"producer", u"Ishlab chiqaruvchi"},
        {u"RORAVUZU", u"warehouse", u"Omborchi"},
    }};
    for (const auto& [code, login, roleName] : staff) {
        const QString role = QString::fromUtf16(code);
        const QString name = QString::fromUtf16(login);
        QStringList permissions{role};
        permissions.append(roleCodes(role));
        // The warehouse keeper records the deliveries that arrive as purchases.
        if (role == u"RORAVUZU")
            permissions.append({QStringLiteral("ADD_PURCHASE"), QStringLiteral("VIEW_PURCHASE")});
        // The seller and the agent follow the tasks given to them.
        if (role == u"TRADER" || role == u"AGENT")
            permissions.append(QStringLiteral("GET_OWN_TASK"));
        shop.accounts.append({name, name + QStringLiteral("123"),
                              QStringLiteral("the ") + role + QStringLiteral(" role"),
                              demoUser(demoUserId(name), name.left(1).toUpper() + name.mid(1), QStringLiteral("Demo"),
                                       name, QString::fromUtf16(roleName), permissions, shop)});
    }

    for (int i = 0; i < shop.branches.size(); ++i)
        shop.products.insert(shop.branches[i].id, products(shop, i));
    shop.customers = customers(shop);
    shop.payMethods = {{QStringLiteral("pm-cash"), QStringLiteral("Naqd"), false},
                       {QStringLiteral("pm-card"), QStringLiteral("Plastik karta"), false},
                       {QStringLiteral("pm-dollar"), QStringLiteral("Dollar"), true}};
    shop.payStatuses = {{QStringLiteral("ps-paid"), QStringLiteral("TOLANGAN")},
                        {QStringLiteral("ps-debt"), QStringLiteral("TOLANMAGAN")},
                        {QStringLiteral("ps-partial"), QStringLiteral("QISMAN_TOLANGAN")}};
    return shop;
}

}  // namespace kavsar::demo
