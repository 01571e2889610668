#include "features/org_structure/generator/config/organization_distributor.h"

#include "features/org_structure/generator/config/organization_hr.h"

#include <algorithm>
#include <iterator>

namespace kavsar::org_structure::organization_distributor {

namespace {

void appendRoles(RoleList& roles, RoleList more) {
    roles.insert(roles.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

RoleList generateVariant2Roles(const VariantConfig& config) {
    const auto& role = config.createRole;
    const CustomTitles& titles = config.customTitles;
    const qint64 total = config.total;
    RoleList roles;
    roles.push_back(role({.id = QStringLiteral("200"),
                          .title = QStringLiteral("Bosh Direktor (CEO)"),
                          .reportsTo = QStringLiteral("null"),
                          .count = 1,
                          .purpose = QStringLiteral("Uzoq muddatli strategiyani belgilash.")}));
    roles.push_back(role({.id = QStringLiteral("210"),
                          .title = QStringLiteral("Bosh Tijorat Direktor (CCO)"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("Savdo va Marketing rejalari uchun javobgarlik.")}));
    roles.push_back(role({.id = QStringLiteral("220"),
                          .title = QStringLiteral("Bosh Operatsiyalar Direktor (COO)"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("Logistika zanjirini optimallashtirish.")}));
    roles.push_back(role({.id = QStringLiteral("230"),
                          .title = QStringLiteral("Bosh Moliyaviy Direktor (CFO)"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("Moliyaviy rejalashtirish.")}));
    qint64 accountants = 0;
    if (config.maxAccountants >= 1) {
        accountants = std::min<qint64>(config.maxAccountants, 2);
        roles.push_back(role({.id = QStringLiteral("231"),
                              .title = QStringLiteral("Buxgalter"),
                              .reportsTo = QStringLiteral("230"),
                              .count = accountants,
                              .purpose = QStringLiteral("Kundalik moliyaviy operatsiyalarni yuritish.")}));
    }
    const organization_hr::HrRoles hr = organization_hr::generateHrVariant2Roles(role, total);
    appendRoles(roles, hr.roles);
    roles.push_back(role({.id = QStringLiteral("241"),
                          .title = QStringLiteral("Ofis Menejeri"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("Ma'muriy ishlar va hujjatlar oqimi.")}));
    roles.push_back(role({.id = QStringLiteral("250"),
                          .title = QStringLiteral("IT Mutaxassisi"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("Texnik qo'llab-quvvatlash.")}));

    const qint64 rest = std::max<qint64>(total - (4 + accountants) - hr.staffCount - 2, 0);
    const qint64 sales = roundShare(config.SALES_RATIO * static_cast<double>(rest));
    const qint64 marketing = roundShare(static_cast<double>(rest) * config.MARKETING_RATIO);
    const qint64 inventory = rest - sales - marketing;
    roles.reserve(roles.size() + teamRoleCount(sales, config.OPERATIONAL_SPAN) +
                  teamRoleCount(inventory, config.OPERATIONAL_SPAN) + 4);
    if (sales > 0) {
        appendRoles(roles,
                    config.createTeamStructure(
                        {.totalStaff = sales,
                         .spanOfControl = config.OPERATIONAL_SPAN,
                         .reportsToId = QStringLiteral("210"),
                         .staffTitle = titles.salesStaff,
                         .leadTitle = titles.salesLead,
                         .baseId = QStringLiteral("211"),
                         .leadPurpose = QStringLiteral("Savdo agentlarining yo'nalish va kvotalarini nazorat qilish."),
                         .staffPurpose = QStringLiteral(
                             "Belgilangan hududlarda mijozlar bilan ishlash va buyurtmalarni qabul qilish.")}));
    }
    if (marketing > 0) {
        roles.push_back(role({.id = QStringLiteral("212M"),
                              .title = QStringLiteral("Marketing Menejeri"),
                              .reportsTo = QStringLiteral("210"),
                              .count = 1,
                              .purpose = QStringLiteral("Brandni rivojlantirish va reklama kampaniyalarini boshqarish.")}));
        if (marketing - 1 > 0) {
            roles.push_back(role({.id = QStringLiteral("212DIG"),
                                  .title = QStringLiteral("Marketing Yordamchisi/SMM"),
                                  .reportsTo = QStringLiteral("212M"),
                                  .count = marketing - 1,
                                  .purpose = QStringLiteral("Ijtimoiy tarmoqlar va reklama e'lonlarini joylashtirish.")}));
        }
    }
    if (inventory > 0) {
        roles.push_back(role({.id = QStringLiteral("221L"),
                              .title = QStringLiteral("Logistika Menejeri"),
                              .reportsTo = QStringLiteral("220"),
                              .count = 1,
                              .purpose = QStringLiteral("Omborxona va transport operatsiyalarini boshqarish.")}));
        appendRoles(roles, config.createTeamStructure(
                               {.totalStaff = std::max<qint64>(inventory - 1, 0),
                                .spanOfControl = config.OPERATIONAL_SPAN,
                                .reportsToId = QStringLiteral("221L"),
                                .staffTitle = titles.inventoryStaff,
                                .leadTitle = titles.inventoryLead,
                                .baseId = QStringLiteral("222"),
                                .leadPurpose = QStringLiteral("Yuklarni tezkor va sifatli yetkazib berish jarayonini nazorat qilish."),
                                .staffPurpose = QStringLiteral("Mahsulotlarni mijozlarga yetkazib berish.")}));
    }
    balanceHeadCount(roles, total, titles.salesStaff);
    return roles;
}

RoleList generateVariant3Roles(const VariantConfig& config) {
    const auto& role = config.createRole;
    RoleList roles;
    if (config.variant2Roles) {
        roles.reserve(config.variant2Roles->size() + 6);
        roles = *config.variant2Roles;
    }
    std::erase_if(roles, [](const RoleModel& entry) { return entry.roleId == u"240A"; });
    std::erase_if(roles, [](const RoleModel& entry) { return entry.roleId == u"240"; });
    appendRoles(roles, organization_hr::generateHrVariant3Roles(role).roles);
    roles.push_back(role({.id = QStringLiteral("332"),
                          .title = QStringLiteral("Kassa Hisobi Mutaxassisi"),
                          .reportsTo = QStringLiteral("230"),
                          .count = 1,
                          .purpose = QStringLiteral("Naqd pul oqimi va kassa operatsiyalarini nazorat qilish.")}));
    roles.push_back(role({.id = QStringLiteral("323O"),
                          .title = QStringLiteral("Ombor Boshlig'i"),
                          .reportsTo = QStringLiteral("221L"),
                          .count = 1,
                          .purpose = QStringLiteral("Inventarizatsiyani nazorat qilish va saqlash jarayonlarini optimallashtirish.")}));
    roles.push_back(role({.id = QStringLiteral("313A"),
                          .title = QStringLiteral("Savdo Tahlilchisi"),
                          .reportsTo = QStringLiteral("210"),
                          .count = 1,
                          .purpose = QStringLiteral("Savdo natijalarini tahlil qilish, yo'nalish samaradorligini o'lchash.")}));
    balanceHeadCount(roles, config.total, config.customTitles.salesStaff);
    return roles;
}

RoleList generateVariant4Roles(const VariantConfig& config) {
    const auto& role = config.createRole;
    const CustomTitles& titles = config.customTitles;
    const qint64 total = config.total;
    RoleList roles;
    roles.push_back(role({.id = QStringLiteral("400"),
                          .title = QStringLiteral("Bosh Direktor (CEO)"),
                          .reportsTo = QStringLiteral("null"),
                          .count = 1,
                          .purpose = QStringLiteral("Kompaniyaning umumiy strategiyasini boshqarish.")}));
    roles.push_back(role({.id = QStringLiteral("410"),
                          .title = QStringLiteral("Savdo Direktori"),
                          .reportsTo = QStringLiteral("400"),
                          .count = 1,
                          .purpose = QStringLiteral("Savdo bo'limini boshqarish.")}));
    roles.push_back(role({.id = QStringLiteral("420"),
                          .title = QStringLiteral("Logistika Direktori"),
                          .reportsTo = QStringLiteral("400"),
                          .count = 1,
                          .purpose = QStringLiteral("Barcha Operatsion va Logistika jarayonlarini nazorat qilish.")}));
    roles.push_back(role({.id = QStringLiteral("430"),
                          .title = QStringLiteral("Moliya Direktori (CFO)"),
                          .reportsTo = QStringLiteral("400"),
                          .count = 1,
                          .purpose = QStringLiteral("Moliyaviy strategiya va nazorat.")}));
    appendRoles(roles, organization_hr::generateHrVariant4Roles(role, total).roles);

    const qint64 sales = roundShare(config.SALES_RATIO * static_cast<double>(total));
    const qint64 inventory = roundShare(static_cast<double>(total) * config.INVENTORY_RATIO);
    roles.reserve(roles.size() + teamRoleCount(sales, config.OPERATIONAL_SPAN) +
                  teamRoleCount(inventory, config.OPERATIONAL_SPAN) + 4);
    if (sales > 0) {
        roles.push_back(role({.id = QStringLiteral("411S"),
                              .title = QStringLiteral("Savdo Bo'limi Boshlig'i"),
                              .reportsTo = QStringLiteral("410"),
                              .count = 1,
                              .purpose = QStringLiteral("Kunlik savdo operatsiyalarini boshqarish.")}));
        appendRoles(roles, config.createTeamStructure({.totalStaff = sales,
                                                       .spanOfControl = config.OPERATIONAL_SPAN,
                                                       .reportsToId = QStringLiteral("411S"),
                                                       .staffTitle = titles.salesStaff,
                                                       .leadTitle = titles.salesLead,
                                                       .baseId = QStringLiteral("412"),
                                                       .leadPurpose = QStringLiteral("Kichik savdo guruhini boshqarish."),
                                                       .staffPurpose = QStringLiteral("Mijozlar bilan ishlash.")}));
    }
    if (inventory > 0) {
        roles.push_back(role({.id = QStringLiteral("421O"),
                              .title = QStringLiteral("Omborxona Boshlig'i"),
                              .reportsTo = QStringLiteral("420"),
                              .count = 1,
                              .purpose = QStringLiteral("Ombor zaxiralari va joylashtirishni boshqarish.")}));
        roles.push_back(role({.id = QStringLiteral("422L"),
                              .title = QStringLiteral("Transport Boshlig'i"),
                              .reportsTo = QStringLiteral("420"),
                              .count = 1,
                              .purpose = QStringLiteral("Avtopark va yetkazib berish marshrutlarini boshqarish.")}));
        appendRoles(roles, config.createTeamStructure({.totalStaff = std::max<qint64>(inventory - 2, 0),
                                                       .spanOfControl = config.OPERATIONAL_SPAN,
                                                       .reportsToId = QStringLiteral("422L"),
                                                       .staffTitle = titles.inventoryStaff,
                                                       .leadTitle = titles.inventoryLead,
                                                       .baseId = QStringLiteral("423"),
                                                       .leadPurpose = QStringLiteral("Marshrutlarni taqsimlash va nazorat qilish."),
                                                       .staffPurpose = QStringLiteral("Mahsulotlarni mijozlarga yetkazib berish.")}));
    }
    balanceHeadCount(roles, total, titles.salesStaff);
    return roles;
}

}  // namespace kavsar::org_structure::organization_distributor
