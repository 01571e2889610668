#include "features/org_structure/generator/config/organization_sales.h"

#include <algorithm>
#include <iterator>

namespace kavsar::org_structure::organization_sales {

namespace {

void appendTeam(RoleList& roles, RoleList team) {
    roles.insert(roles.end(), std::make_move_iterator(team.begin()), std::make_move_iterator(team.end()));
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
                          .purpose = QStringLiteral("Ishlab chiqarish va Logistika jarayonlarini optimallashtirish.")}));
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
    roles.push_back(role({.id = QStringLiteral("240"),
                          .title = QStringLiteral("HR Menejeri"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("HR siyosati, yollash va xodimlar bilan ishlashni boshqarish.")}));
    roles.push_back(role({.id = QStringLiteral("241"),
                          .title = QStringLiteral("Ofis Menejeri"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("Ma'muriy ishlar, ofis resurslarini boshqarish va xujjatlar oqimi.")}));
    roles.push_back(role({.id = QStringLiteral("250"),
                          .title = QStringLiteral("IT Mutaxassisi"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("Texnik qo'llab-quvvatlash va infratuzilmani nazorat qilish.")}));

    const qint64 rest = std::max<qint64>(total - (4 + accountants) - 3, 0);
    const qint64 sales = roundShare(config.SALES_RATIO * static_cast<double>(rest));
    const qint64 marketing = roundShare(static_cast<double>(rest) * config.MARKETING_RATIO);
    const qint64 inventory = rest - sales - marketing;
    roles.reserve(roles.size() + teamRoleCount(sales, config.OPERATIONAL_SPAN) +
                  teamRoleCount(inventory, config.OPERATIONAL_SPAN) + 4);
    if (sales > 0) {
        appendTeam(roles, config.createTeamStructure(
                                   {.totalStaff = sales,
                                    .spanOfControl = config.OPERATIONAL_SPAN,
                                    .reportsToId = QStringLiteral("210"),
                                    .staffTitle = titles.salesStaff,
                                    .leadTitle = titles.salesLead,
                                    .baseId = QStringLiteral("211"),
                                    .leadPurpose = QStringLiteral("Savdo guruhining kunlik rejalarni bajarishini nazorat qilish."),
                                    .staffPurpose = QStringLiteral("Mijozlar bilan aloqalarni o'rnatish va savdo hajmini oshirish.")}));
    }
    if (marketing > 0) {
        roles.push_back(role({.id = QStringLiteral("212M"),
                              .title = QStringLiteral("Marketing Menejeri"),
                              .reportsTo = QStringLiteral("210"),
                              .count = 1,
                              .purpose = QStringLiteral("Marketing rejasini tuzish, byudjetni boshqarish va Brandni rivojlantirish.")}));
        const qint64 others = marketing - 1;
        if (others > 0) {
            const qint64 digital = roundShare(0.5 * static_cast<double>(others));
            const qint64 content = roundShare(static_cast<double>(others) * 0.3);
            const qint64 analysts = others - digital - content;
            if (digital > 0) {
                roles.push_back(role({.id = QStringLiteral("212DIG"),
                                      .title = QStringLiteral("Digital Marketing Mutaxassisi"),
                                      .reportsTo = QStringLiteral("212M"),
                                      .count = digital,
                                      .purpose = QStringLiteral("Ijtimoiy tarmoqlar, SEO va pulli reklamani boshqarish.")}));
            }
            if (content > 0) {
                roles.push_back(role({.id = QStringLiteral("212CONT"),
                                      .title = QStringLiteral("Kontent Yozuvchisi/Dizayner"),
                                      .reportsTo = QStringLiteral("212M"),
                                      .count = content,
                                      .purpose = QStringLiteral("Blog, video va vizual kontentni ishlab chiqish.")}));
            }
            if (analysts > 0) {
                roles.push_back(role({.id = QStringLiteral("212ANA"),
                                      .title = QStringLiteral("Marketing Tahlilchisi/PR"),
                                      .reportsTo = QStringLiteral("212M"),
                                      .count = analysts,
                                      .purpose = QStringLiteral("Reklama samaradorligini o'lchash va tashqi aloqalar.")}));
            }
        }
    }
    if (inventory > 0) {
        appendTeam(roles, config.createTeamStructure({.totalStaff = inventory,
                                                           .spanOfControl = config.OPERATIONAL_SPAN,
                                                           .reportsToId = QStringLiteral("220"),
                                                           .staffTitle = titles.inventoryStaff,
                                                           .leadTitle = titles.inventoryLead,
                                                           .baseId = QStringLiteral("221"),
                                                           .leadPurpose = QStringLiteral("Operatsion jarayonlar sifatini nazorat qilish."),
                                                           .staffPurpose = QStringLiteral("Tovarlarni qabul qilish.")}));
    }
    balanceHeadCount(roles, total, titles.salesStaff);
    return roles;
}

RoleList generateVariant3Roles(const VariantConfig& config) {
    const auto& role = config.createRole;
    RoleList roles;
    if (config.variant2Roles) {
        roles.reserve(config.variant2Roles->size() + 2);
        roles = *config.variant2Roles;
    }
    roles.push_back(role({.id = QStringLiteral("340R"),
                          .title = QStringLiteral("Yollash Mutaxassisi (Recruiter)"),
                          .reportsTo = QStringLiteral("240"),
                          .count = 1,
                          .purpose = QStringLiteral("Faoliyatni kengaytirish uchun kadrlar topish va yollashni boshqarish.")}));
    const qint64 accountants = std::min<qint64>(config.maxAccountants, 3);
    const auto accountant =
        std::find_if(roles.begin(), roles.end(), [](const RoleModel& entry) { return entry.roleId == u"231"; });
    if (accountant != roles.end() && accountant->count < accountants)
        accountant->count = accountants;
    roles.push_back(role({.id = QStringLiteral("332"),
                          .title = QStringLiteral("Moliya Tahlilchisi (Analyst)"),
                          .reportsTo = QStringLiteral("230"),
                          .count = 1,
                          .purpose = QStringLiteral("Byudjetlashtirish, moliyaviy prognozlash va investitsiyalarni tahlil qilish.")}));
    balanceHeadCount(roles, config.total, config.customTitles.salesStaff);
    return roles;
}

RoleList generateVariant4Roles(const VariantConfig& config) {
    const auto& role = config.createRole;
    const CustomTitles& titles = config.customTitles;
    RoleList roles;
    roles.push_back(role({.id = QStringLiteral("400"),
                          .title = QStringLiteral("Bosh Direktor (CEO)"),
                          .reportsTo = QStringLiteral("null"),
                          .count = 1,
                          .purpose = QStringLiteral("Kompaniyaning umumiy strategiyasini boshqarish.")}));
    roles.push_back(role({.id = QStringLiteral("410"),
                          .title = QStringLiteral("Bosh Tijorat Direktor (CCO)"),
                          .reportsTo = QStringLiteral("400"),
                          .count = 1,
                          .purpose = QStringLiteral("Barcha tijorat bo'limlarini boshqarish.")}));
    roles.push_back(role({.id = QStringLiteral("420"),
                          .title = QStringLiteral("Bosh Operatsiyalar Direktor (COO)"),
                          .reportsTo = QStringLiteral("400"),
                          .count = 1,
                          .purpose = QStringLiteral("Operatsion samaradorlikni ta'minlash.")}));
    roles.push_back(role({.id = QStringLiteral("430"),
                          .title = QStringLiteral("Bosh Moliyaviy Direktor (CFO)"),
                          .reportsTo = QStringLiteral("400"),
                          .count = 1,
                          .purpose = QStringLiteral("Global moliyaviy nazorat.")}));
    roles.push_back(role({.id = QStringLiteral("440"),
                          .title = QStringLiteral("HR Direktor"),
                          .reportsTo = QStringLiteral("400"),
                          .count = 1,
                          .purpose = QStringLiteral("Kadrlar siyosatini ishlab chiqish va strategik boshqarish.")}));
    roles.push_back(role({.id = QStringLiteral("450"),
                          .title = QStringLiteral("IT Bo'limi Boshlig'i"),
                          .reportsTo = QStringLiteral("400"),
                          .count = 1,
                          .purpose = QStringLiteral("Texnologik strategiyani boshqarish.")}));
    roles.push_back(role({.id = QStringLiteral("451"),
                          .title = QStringLiteral("Dasturchi/Tizim Adminstratori"),
                          .reportsTo = QStringLiteral("450"),
                          .count = 2,
                          .purpose = QStringLiteral("ERP va ichki tizimlarni rivojlantirish va qo'llab-quvvatlash.")}));

    const qint64 rest = std::max<qint64>(config.total - 8, 0);
    const qint64 sales = roundShare(config.SALES_RATIO * static_cast<double>(rest));
    const qint64 marketing = roundShare(static_cast<double>(rest) * config.MARKETING_RATIO);
    roles.reserve(roles.size() + teamRoleCount(sales, config.OPERATIONAL_SPAN) +
                  teamRoleCount(rest - sales - marketing, config.OPERATIONAL_SPAN) + 6);
    if (sales > 0) {
        roles.push_back(role({.id = QStringLiteral("411S"),
                              .title = QStringLiteral("Savdo Bo'limi Boshlig'i"),
                              .reportsTo = QStringLiteral("410"),
                              .count = 1,
                              .purpose = QStringLiteral("Savdo rejalari va strategiyasini amalga oshirish.")}));
        appendTeam(roles, config.createTeamStructure({.totalStaff = sales,
                                                           .spanOfControl = config.OPERATIONAL_SPAN,
                                                           .reportsToId = QStringLiteral("411S"),
                                                           .staffTitle = titles.salesStaff,
                                                           .leadTitle = titles.salesLead,
                                                           .baseId = QStringLiteral("412"),
                                                           .leadPurpose = QStringLiteral("Kichik savdo guruhini boshqarish."),
                                                           .staffPurpose = QStringLiteral("Mijozlar bilan ishlash.")}));
    }
    if (marketing > 0) {
        roles.push_back(role({.id = QStringLiteral("413M"),
                              .title = QStringLiteral("Marketing Direktor"),
                              .reportsTo = QStringLiteral("410"),
                              .count = 1,
                              .purpose = QStringLiteral("Global marketing strategiyasini boshqarish.")}));
        if (marketing - 1 > 0) {
            roles.push_back(role({.id = QStringLiteral("414DIG"),
                                  .title = QStringLiteral("Digital Marketing Boshlig'i"),
                                  .reportsTo = QStringLiteral("413M"),
                                  .count = 1,
                                  .purpose = QStringLiteral("Digital kanallarni strategik boshqarish.")}));
            roles.push_back(role({.id = QStringLiteral("414S"),
                                  .title = QStringLiteral("Marketing Mutaxassisi"),
                                  .reportsTo = QStringLiteral("414DIG"),
                                  .count = std::max<qint64>(marketing - 2, 1),
                                  .purpose = QStringLiteral("SMM, SEO va kontentni tayyorlash.")}));
        }
    }
    const qint64 inventory = rest - sales - marketing;
    if (inventory > 0) {
        roles.push_back(role({.id = QStringLiteral("421O"),
                              .title = QStringLiteral("Ombor Boshlig'i"),
                              .reportsTo = QStringLiteral("420"),
                              .count = 1,
                              .purpose = QStringLiteral("Omborxona inventarizatsiyasi va jarayonlarini boshqarish.")}));
        appendTeam(roles, config.createTeamStructure({.totalStaff = std::max<qint64>(inventory - 1, 0),
                                                           .spanOfControl = config.OPERATIONAL_SPAN,
                                                           .reportsToId = QStringLiteral("421O"),
                                                           .staffTitle = titles.inventoryStaff,
                                                           .leadTitle = titles.inventoryLead,
                                                           .baseId = QStringLiteral("422"),
                                                           .leadPurpose = QStringLiteral("Ombor guruhini nazorat qilish."),
                                                           .staffPurpose = QStringLiteral("Tovarlarni qabul qilish va tarqatish.")}));
    }
    balanceHeadCount(roles, config.total, titles.salesStaff);
    return roles;
}

}  // namespace kavsar::org_structure::organization_sales
