#include "features/org_structure/generator/config/organization_hr.h"

namespace kavsar::org_structure::organization_hr {

namespace {

constexpr FixedRole kHrSecondManager[] = {
    {"240", "HR Menejeri", "200", 1, "Kadrlar siyosatini boshqarish va mehnat qonunchiligiga rioya qilish."},
};

constexpr FixedRole kHrSecondCoordinator[] = {
    {"240A", "HR Koordinatori/Yollash Yordamchisi", "240", 1,
     "Hujjatlar oqimi, kadrlar hisobini yuritish va yollashga yordam berish."},
};

constexpr FixedRole kHrThird[] = {
    {"240", "HR Menejeri", "200", 1, "HR siyosatini boshqarish va bo'limning operatsiyalarini nazorat qilish."},
    {"341R", "Yollash Mutaxassisi (Recruiter)", "240", 1,
     "Yangi xodimlarni izlash, tanlash va yollash jarayonini boshqarish."},
    {"342S", "Kadrlar Ishi Mutaxassisi", "240", 1,
     "Mehnat shartnomalari, Mehnat Kodeksi talablarini bajarish va hujjatlar oqimini yuritish."},
};

constexpr FixedRole kHrFourth[] = {
    {"440", "HR Direktori (CHRO)", "400", 1, "Kadrlar siyosatini ishlab chiqish va strategik boshqarish."},
    {"440R", "Yollash Menejeri", "440", 1, "Yollash strategiyasi va jarayonlarini boshqarish."},
    {"440A", "Kadrlar Ma'muriyati Menejeri", "440", 1,
     "Hujjatlashtirish, ish haqi va imtiyozlar hisob-kitobini nazorat qilish."},
    {"440D", "O'qitish va Rivojlanish Mutaxassisi", "440", 1,
     "Xodimlarni o'qitish dasturlarini ishlab chiqish va motivatsiyani oshirish."},
};

}  // namespace

HrRoles generateHrVariant2Roles(const CreateRole& createRole, qint64 total) {
    HrRoles hr;
    appendFixedRoles(hr.roles, kHrSecondManager, createRole);
    if (total >= 30)
        appendFixedRoles(hr.roles, kHrSecondCoordinator, createRole);
    hr.staffCount = static_cast<qint64>(hr.roles.size());
    return hr;
}

HrRoles generateHrVariant3Roles(const CreateRole& createRole) {
    HrRoles hr;
    appendFixedRoles(hr.roles, kHrThird, createRole);
    hr.staffCount = 3;
    return hr;
}

HrRoles generateHrVariant4Roles(const CreateRole& createRole, qint64 total) {
    HrRoles hr;
    appendFixedRoles(hr.roles, kHrFourth, createRole);
    hr.staffCount = 4;
    const qint64 extra = roundShare(static_cast<double>(total) * 0.04) - 3;
    if (extra > 0) {
        hr.roles.push_back(createRole({.id = QStringLiteral("440S"),
                                       .title = QStringLiteral("HR Mutaxassisi/Koordinatori"),
                                       .reportsTo = QStringLiteral("440A"),
                                       .count = extra,
                                       .purpose = QStringLiteral("Kunlik HR ishlari, kadrlar hisobi va yordam.")}));
        hr.staffCount += extra;
    }
    return hr;
}

}  // namespace kavsar::org_structure::organization_hr
