#include "features/org_structure/generator/config/organization_distributor.h"

#include "features/org_structure/generator/config/organization_hr.h"

#include <algorithm>

namespace kavsar::org_structure::organization_distributor {

namespace {

constexpr FixedRole kDistributorSecondHeads[] = {
    {"200", "Bosh Direktor (CEO)", "null", 1, "Uzoq muddatli strategiyani belgilash."},
    {"210", "Bosh Tijorat Direktor (CCO)", "200", 1, "Savdo va Marketing rejalari uchun javobgarlik."},
    {"220", "Bosh Operatsiyalar Direktor (COO)", "200", 1, "Logistika zanjirini optimallashtirish."},
    {"230", "Bosh Moliyaviy Direktor (CFO)", "200", 1, "Moliyaviy rejalashtirish."},
};

constexpr FixedRole kDistributorSecondOffice[] = {
    {"241", "Ofis Menejeri", "200", 1, "Ma'muriy ishlar va hujjatlar oqimi."},
    {"250", "IT Mutaxassisi", "200", 1, "Texnik qo'llab-quvvatlash."},
};

constexpr FixedRole kDistributorSecondMarketingHead[] = {
    {"212M", "Marketing Menejeri", "210", 1, "Brandni rivojlantirish va reklama kampaniyalarini boshqarish."},
};

constexpr FixedRole kDistributorSecondLogisticsHead[] = {
    {"221L", "Logistika Menejeri", "220", 1, "Omborxona va transport operatsiyalarini boshqarish."},
};

constexpr FixedRole kDistributorThirdAdded[] = {
    {"332", "Kassa Hisobi Mutaxassisi", "230", 1, "Naqd pul oqimi va kassa operatsiyalarini nazorat qilish."},
    {"323O", "Ombor Boshlig'i", "221L", 1,
     "Inventarizatsiyani nazorat qilish va saqlash jarayonlarini optimallashtirish."},
    {"313A", "Savdo Tahlilchisi", "210", 1, "Savdo natijalarini tahlil qilish, yo'nalish samaradorligini o'lchash."},
};

constexpr FixedRole kDistributorFourthHeads[] = {
    {"400", "Bosh Direktor (CEO)", "null", 1, "Kompaniyaning umumiy strategiyasini boshqarish."},
    {"410", "Savdo Direktori", "400", 1, "Savdo bo'limini boshqarish."},
    {"420", "Logistika Direktori", "400", 1, "Barcha Operatsion va Logistika jarayonlarini nazorat qilish."},
    {"430", "Moliya Direktori (CFO)", "400", 1, "Moliyaviy strategiya va nazorat."},
};

constexpr FixedRole kDistributorFourthSalesHead[] = {
    {"411S", "Savdo Bo'limi Boshlig'i", "410", 1, "Kunlik savdo operatsiyalarini boshqarish."},
};

constexpr FixedRole kDistributorFourthStoreHeads[] = {
    {"421O", "Omborxona Boshlig'i", "420", 1, "Ombor zaxiralari va joylashtirishni boshqarish."},
    {"422L", "Transport Boshlig'i", "420", 1, "Avtopark va yetkazib berish marshrutlarini boshqarish."},
};

}  // namespace

RoleList generateVariant2Roles(const VariantConfig& config) {
    const CreateRole& role = config.createRole;
    const CustomTitles& titles = config.customTitles;
    const qint64 total = config.total;
    RoleList roles;
    appendFixedRoles(roles, kDistributorSecondHeads, role);
    const qint64 accountants = appendVariant2Accountants(roles, config);
    organization_hr::HrRoles hr = organization_hr::generateHrVariant2Roles(role, total);
    const qint64 hrStaff = hr.staffCount;
    appendRoles(roles, std::move(hr.roles));
    appendFixedRoles(roles, kDistributorSecondOffice, role);

    const auto [sales, marketing, inventory] = splitByShares(
        std::max<qint64>(total - (4 + accountants) - hrStaff - 2, 0), config.SALES_RATIO, config.MARKETING_RATIO);
    reserveForTeams(roles, config, sales, inventory, 4);
    appendTeam(roles, config, sales, titles.salesStaff, titles.salesLead,
               {"210", "211", "Savdo agentlarining yo'nalish va kvotalarini nazorat qilish.",
                "Belgilangan hududlarda mijozlar bilan ishlash va buyurtmalarni qabul qilish."});
    if (marketing > 0) {
        appendFixedRoles(roles, kDistributorSecondMarketingHead, role);
        if (marketing - 1 > 0) {
            roles.push_back(
                role({.id = QStringLiteral("212DIG"),
                      .title = QStringLiteral("Marketing Yordamchisi/SMM"),
                      .reportsTo = QStringLiteral("212M"),
                      .count = marketing - 1,
                      .purpose = QStringLiteral("Ijtimoiy tarmoqlar va reklama e'lonlarini joylashtirish.")}));
        }
    }
    if (inventory > 0) {
        appendFixedRoles(roles, kDistributorSecondLogisticsHead, role);
        appendTeam(roles, config, std::max<qint64>(inventory - 1, 0), titles.inventoryStaff, titles.inventoryLead,
                   {"221L", "222", "Yuklarni tezkor va sifatli yetkazib berish jarayonini nazorat qilish.",
                    "Mahsulotlarni mijozlarga yetkazib berish."});
    }
    balanceHeadCount(roles, total, titles.salesStaff);
    return roles;
}

RoleList generateVariant3Roles(const VariantConfig& config) {
    RoleList roles = copyOfVariant2(config, 6);
    std::erase_if(roles, [](const RoleModel& entry) { return entry.roleId == u"240A"; });
    std::erase_if(roles, [](const RoleModel& entry) { return entry.roleId == u"240"; });
    appendRoles(roles, organization_hr::generateHrVariant3Roles(config.createRole).roles);
    appendFixedRoles(roles, kDistributorThirdAdded, config.createRole);
    balanceHeadCount(roles, config.total, config.customTitles.salesStaff);
    return roles;
}

RoleList generateVariant4Roles(const VariantConfig& config) {
    const CreateRole& role = config.createRole;
    const CustomTitles& titles = config.customTitles;
    const qint64 total = config.total;
    RoleList roles;
    appendFixedRoles(roles, kDistributorFourthHeads, role);
    appendRoles(roles, organization_hr::generateHrVariant4Roles(role, total).roles);

    const qint64 sales = roundShare(config.SALES_RATIO * static_cast<double>(total));
    const qint64 inventory = roundShare(static_cast<double>(total) * config.INVENTORY_RATIO);
    reserveForTeams(roles, config, sales, inventory, 4);
    appendFourthSales(roles, config, sales, kDistributorFourthSalesHead);
    if (inventory > 0) {
        appendFixedRoles(roles, kDistributorFourthStoreHeads, role);
        appendTeam(roles, config, std::max<qint64>(inventory - 2, 0), titles.inventoryStaff, titles.inventoryLead,
                   {"422L", "423", "Marshrutlarni taqsimlash va nazorat qilish.",
                    "Mahsulotlarni mijozlarga yetkazib berish."});
    }
    balanceHeadCount(roles, total, titles.salesStaff);
    return roles;
}

}  // namespace kavsar::org_structure::organization_distributor
