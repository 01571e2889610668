#include "features/org_structure/generator/config/organization_sales.h"

#include <algorithm>

namespace kavsar::org_structure::organization_sales {

namespace {

constexpr FixedRole kSalesSecondHeads[] = {
    {"200", "Bosh Direktor (CEO)", "null", 1, "Uzoq muddatli strategiyani belgilash."},
    {"210", "Bosh Tijorat Direktor (CCO)", "200", 1, "Savdo va Marketing rejalari uchun javobgarlik."},
    {"220", "Bosh Operatsiyalar Direktor (COO)", "200", 1,
     "Ishlab chiqarish va Logistika jarayonlarini optimallashtirish."},
    {"230", "Bosh Moliyaviy Direktor (CFO)", "200", 1, "Moliyaviy rejalashtirish."},
};

constexpr FixedRole kSalesSecondOffice[] = {
    {"240", "HR Menejeri", "200", 1, "HR siyosati, yollash va xodimlar bilan ishlashni boshqarish."},
    {"241", "Ofis Menejeri", "200", 1, "Ma'muriy ishlar, ofis resurslarini boshqarish va xujjatlar oqimi."},
    {"250", "IT Mutaxassisi", "200", 1, "Texnik qo'llab-quvvatlash va infratuzilmani nazorat qilish."},
};

constexpr FixedRole kSalesThirdRecruiter[] = {
    {"340R", "Yollash Mutaxassisi (Recruiter)", "240", 1,
     "Faoliyatni kengaytirish uchun kadrlar topish va yollashni boshqarish."},
};

constexpr FixedRole kSalesThirdAnalyst[] = {
    {"332", "Moliya Tahlilchisi (Analyst)", "230", 1,
     "Byudjetlashtirish, moliyaviy prognozlash va investitsiyalarni tahlil qilish."},
};

constexpr FixedRole kSalesFourthHeads[] = {
    {"400", "Bosh Direktor (CEO)", "null", 1, "Kompaniyaning umumiy strategiyasini boshqarish."},
    {"410", "Bosh Tijorat Direktor (CCO)", "400", 1, "Barcha tijorat bo'limlarini boshqarish."},
    {"420", "Bosh Operatsiyalar Direktor (COO)", "400", 1, "Operatsion samaradorlikni ta'minlash."},
    {"430", "Bosh Moliyaviy Direktor (CFO)", "400", 1, "Global moliyaviy nazorat."},
    {"440", "HR Direktor", "400", 1, "Kadrlar siyosatini ishlab chiqish va strategik boshqarish."},
    {"450", "IT Bo'limi Boshlig'i", "400", 1, "Texnologik strategiyani boshqarish."},
    {"451", "Dasturchi/Tizim Adminstratori", "450", 2, "ERP va ichki tizimlarni rivojlantirish va qo'llab-quvvatlash."},
};

constexpr FixedRole kSalesFourthSalesHead[] = {
    {"411S", "Savdo Bo'limi Boshlig'i", "410", 1, "Savdo rejalari va strategiyasini amalga oshirish."},
};

constexpr FixedRole kSalesFourthMarketingHead[] = {
    {"413M", "Marketing Direktor", "410", 1, "Global marketing strategiyasini boshqarish."},
};

constexpr FixedRole kSalesFourthDigitalHead[] = {
    {"414DIG", "Digital Marketing Boshlig'i", "413M", 1, "Digital kanallarni strategik boshqarish."},
};

constexpr FixedRole kSalesFourthStoreHead[] = {
    {"421O", "Ombor Boshlig'i", "420", 1, "Omborxona inventarizatsiyasi va jarayonlarini boshqarish."},
};

}  // namespace

RoleList generateVariant2Roles(const VariantConfig& config) {
    const CreateRole& role = config.createRole;
    const CustomTitles& titles = config.customTitles;
    const qint64 total = config.total;
    RoleList roles;
    appendFixedRoles(roles, kSalesSecondHeads, role);
    const qint64 accountants = appendVariant2Accountants(roles, config);
    appendFixedRoles(roles, kSalesSecondOffice, role);

    const auto [sales, marketing, inventory] =
        splitByShares(std::max<qint64>(total - (4 + accountants) - 3, 0), config.SALES_RATIO, config.MARKETING_RATIO);
    reserveForTeams(roles, config, sales, inventory, 4);
    appendTeam(roles, config, sales, titles.salesStaff, titles.salesLead,
               {"210", "211", "Savdo guruhining kunlik rejalarni bajarishini nazorat qilish.",
                "Mijozlar bilan aloqalarni o'rnatish va savdo hajmini oshirish."});
    if (marketing > 0) {
        roles.push_back(role(
            {.id = QStringLiteral("212M"),
             .title = QStringLiteral("Marketing Menejeri"),
             .reportsTo = QStringLiteral("210"),
             .count = 1,
             .purpose = QStringLiteral("Marketing rejasini tuzish, byudjetni boshqarish va Brandni rivojlantirish.")}));
        const qint64 others = marketing - 1;
        if (others > 0) {
            const qint64 digital = roundShare(0.5 * static_cast<double>(others));
            const qint64 content = roundShare(static_cast<double>(others) * 0.3);
            const FixedRole team[] = {
                {"212DIG", "Digital Marketing Mutaxassisi", "212M", digital,
                 "Ijtimoiy tarmoqlar, SEO va pulli reklamani boshqarish."},
                {"212CONT", "Kontent Yozuvchisi/Dizayner", "212M", content,
                 "Blog, video va vizual kontentni ishlab chiqish."},
                {"212ANA", "Marketing Tahlilchisi/PR", "212M", others - digital - content,
                 "Reklama samaradorligini o'lchash va tashqi aloqalar."},
            };
            for (const FixedRole& member : team) {
                if (member.count > 0)
                    appendFixedRoles(roles, std::span(&member, 1), role);
            }
        }
    }
    appendTeam(roles, config, inventory, titles.inventoryStaff, titles.inventoryLead,
               {"220", "221", "Operatsion jarayonlar sifatini nazorat qilish.", "Tovarlarni qabul qilish."});
    balanceHeadCount(roles, total, titles.salesStaff);
    return roles;
}

RoleList generateVariant3Roles(const VariantConfig& config) {
    RoleList roles = copyOfVariant2(config, 2);
    appendFixedRoles(roles, kSalesThirdRecruiter, config.createRole);
    const qint64 accountants = std::min<qint64>(config.maxAccountants, 3);
    const auto accountant =
        std::find_if(roles.begin(), roles.end(), [](const RoleModel& entry) { return entry.roleId == u"231"; });
    if (accountant != roles.end() && accountant->count < accountants)
        accountant->count = accountants;
    appendFixedRoles(roles, kSalesThirdAnalyst, config.createRole);
    balanceHeadCount(roles, config.total, config.customTitles.salesStaff);
    return roles;
}

RoleList generateVariant4Roles(const VariantConfig& config) {
    const CreateRole& role = config.createRole;
    const CustomTitles& titles = config.customTitles;
    RoleList roles;
    appendFixedRoles(roles, kSalesFourthHeads, role);

    const auto [sales, marketing, inventory] =
        splitByShares(std::max<qint64>(config.total - 8, 0), config.SALES_RATIO, config.MARKETING_RATIO);
    reserveForTeams(roles, config, sales, inventory, 6);
    appendFourthSales(roles, config, sales, kSalesFourthSalesHead);
    if (marketing > 0) {
        appendFixedRoles(roles, kSalesFourthMarketingHead, role);
        if (marketing - 1 > 0) {
            appendFixedRoles(roles, kSalesFourthDigitalHead, role);
            roles.push_back(role({.id = QStringLiteral("414S"),
                                  .title = QStringLiteral("Marketing Mutaxassisi"),
                                  .reportsTo = QStringLiteral("414DIG"),
                                  .count = std::max<qint64>(marketing - 2, 1),
                                  .purpose = QStringLiteral("SMM, SEO va kontentni tayyorlash.")}));
        }
    }
    if (inventory > 0) {
        appendFixedRoles(roles, kSalesFourthStoreHead, role);
        appendTeam(roles, config, std::max<qint64>(inventory - 1, 0), titles.inventoryStaff, titles.inventoryLead,
                   {"421O", "422", "Ombor guruhini nazorat qilish.", "Tovarlarni qabul qilish va tarqatish."});
    }
    balanceHeadCount(roles, config.total, titles.salesStaff);
    return roles;
}

}  // namespace kavsar::org_structure::organization_sales
