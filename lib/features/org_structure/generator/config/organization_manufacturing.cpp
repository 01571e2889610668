#include "features/org_structure/generator/config/organization_manufacturing.h"

#include <algorithm>

namespace kavsar::org_structure::organization_manufacturing {

namespace {

constexpr FixedRole kFactorySecondHeads[] = {
    {"200", "Bosh Direktor (CEO)", "null", 1, "Strategiya."},
    {"220", "Bosh Operatsiyalar Direktor (COO)", "200", 1, "Zavod operatsiyalari."},
    {"221M", "Ishlab Chiqarish Boshlig'i", "220", 1,
     "Ishlab chiqarish liniyalarini boshqarish, xomashyo va tayyor mahsulot harakatini nazorat qilish."},
    {"222S", "Texnik Xizmat va Sanoat Xavfsizligi Mutaxassisi", "220", 1,
     "Uskunalarni sozlash, profilaktik ta'mirlash, Ishchilar xavfsizligi qoidalarini ta'minlash."},
};

// The three heads report to "420", which this variant does not hold.
constexpr FixedRole kFactoryFourthHeads[] = {
    {"421", "Ishlab Chiqarish Direksiyasi Rahbari", "420", 1,
     "Ishlab chiqarish rejalari, muddatlari va resurslarni taqsimlash."},
    {"422", "Texnik Xizmat va Xavfsizlik Rahbari", "420", 1,
     "Uskunalar ishlashini ta'minlash, Sanoat xavfsizligi va Ekologik qoidalarga rioya qilish."},
    {"424", "Sifat Boshqaruvi Rahbari (QA/QC)", "420", 1,
     "Mahsulot sifat standartlarini belgilash, ISO sertifikatlarini boshqarish va nuqsonlarni tahlil qilish."},
    {"422T", "Asosiy Texnik/Injener", "422", 1, "Murakkab uskunalar ta'miri va sozlash ishlarini bajarish."},
    {"422I", "Sanoat Xavfsizligi Injeneri", "422", 1,
     "Zavod xavfsizligi talablarini tekshirish, ishchilarni o'qitish va hodisalarni tekshirish."},
    {"424I", "Sifat Nazorati Inspektori", "424", 1,
     "Xomashyo va tayyor mahsulotni sinovdan o'tkazish, laboratoriya natijalarini qayd etish."},
};

// Every factory template is its fixed heads over one team of machine operators.
RoleList headsAndProduction(const VariantConfig& config, std::span<const FixedRole> heads, qint64 production,
                            const QString& leadTitle, const TeamPlan& plan) {
    RoleList roles;
    appendFixedRoles(roles, heads, config.createRole);
    roles.reserve(roles.size() + teamRoleCount(production, config.OPERATIONAL_SPAN));
    appendTeam(roles, config, production, QStringLiteral("Mashina Operatori/Ishchi"), leadTitle, plan);
    return roles;
}

}  // namespace

RoleList generateVariant2Roles(const VariantConfig& config) {
    const qint64 production =
        splitByShares(std::max<qint64>(config.total - 2, 0), config.SALES_RATIO, config.MARKETING_RATIO).rest;
    return headsAndProduction(config, kFactorySecondHeads, production,
                              QStringLiteral("Ishlab Chiqarish Usta (Supervisor)"),
                              {"221M", "223", "Ishlab chiqarish smenasini boshqarish va sifatni nazorat qilish.",
                               "Ishlab chiqarish operatsiyalarini bajarish/Tovarlarni qabul qilish."});
}

RoleList generateVariant3Roles(const VariantConfig&) {
    return {};
}

RoleList generateVariant4Roles(const VariantConfig& config) {
    const qint64 production = roundShare(std::max(0.0, static_cast<double>(config.total) * 0.4));
    return headsAndProduction(config, kFactoryFourthHeads, production, QStringLiteral("Shift Supervayzeri"),
                              {"421", "421S", "Ishlab chiqarish smenasini boshqarish, tezkor muammolarni hal qilish.",
                               "Mahsulot ishlab chiqarish liniyasida ishlash va sifatni kuzatish."});
}

}  // namespace kavsar::org_structure::organization_manufacturing
