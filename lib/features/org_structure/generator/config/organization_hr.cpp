#include "features/org_structure/generator/config/organization_hr.h"

namespace kavsar::org_structure::organization_hr {

HrRoles generateHrVariant2Roles(const CreateRole& createRole, qint64 total) {
    HrRoles hr;
    hr.roles.push_back(createRole({.id = QStringLiteral("240"),
                                   .title = QStringLiteral("HR Menejeri"),
                                   .reportsTo = QStringLiteral("200"),
                                   .count = 1,
                                   .purpose = QStringLiteral("Kadrlar siyosatini boshqarish va mehnat qonunchiligiga rioya qilish.")}));
    hr.staffCount = 1;
    if (total >= 30) {
        hr.roles.push_back(createRole({.id = QStringLiteral("240A"),
                                       .title = QStringLiteral("HR Koordinatori/Yollash Yordamchisi"),
                                       .reportsTo = QStringLiteral("240"),
                                       .count = 1,
                                       .purpose = QStringLiteral("Hujjatlar oqimi, kadrlar hisobini yuritish va yollashga yordam berish.")}));
        hr.staffCount = 2;
    }
    return hr;
}

HrRoles generateHrVariant3Roles(const CreateRole& createRole) {
    HrRoles hr;
    hr.roles.push_back(createRole({.id = QStringLiteral("240"),
                                   .title = QStringLiteral("HR Menejeri"),
                                   .reportsTo = QStringLiteral("200"),
                                   .count = 1,
                                   .purpose = QStringLiteral("HR siyosatini boshqarish va bo'limning operatsiyalarini nazorat qilish.")}));
    hr.roles.push_back(createRole({.id = QStringLiteral("341R"),
                                   .title = QStringLiteral("Yollash Mutaxassisi (Recruiter)"),
                                   .reportsTo = QStringLiteral("240"),
                                   .count = 1,
                                   .purpose = QStringLiteral("Yangi xodimlarni izlash, tanlash va yollash jarayonini boshqarish.")}));
    hr.roles.push_back(createRole({.id = QStringLiteral("342S"),
                                   .title = QStringLiteral("Kadrlar Ishi Mutaxassisi"),
                                   .reportsTo = QStringLiteral("240"),
                                   .count = 1,
                                   .purpose = QStringLiteral("Mehnat shartnomalari, Mehnat Kodeksi talablarini bajarish va hujjatlar "
                                                             "oqimini yuritish.")}));
    hr.staffCount = 3;
    return hr;
}

HrRoles generateHrVariant4Roles(const CreateRole& createRole, qint64 total) {
    HrRoles hr;
    hr.roles.push_back(createRole({.id = QStringLiteral("440"),
                                   .title = QStringLiteral("HR Direktori (CHRO)"),
                                   .reportsTo = QStringLiteral("400"),
                                   .count = 1,
                                   .purpose = QStringLiteral("Kadrlar siyosatini ishlab chiqish va strategik boshqarish.")}));
    hr.roles.push_back(createRole({.id = QStringLiteral("440R"),
                                   .title = QStringLiteral("Yollash Menejeri"),
                                   .reportsTo = QStringLiteral("440"),
                                   .count = 1,
                                   .purpose = QStringLiteral("Yollash strategiyasi va jarayonlarini boshqarish.")}));
    hr.roles.push_back(createRole({.id = QStringLiteral("440A"),
                                   .title = QStringLiteral("Kadrlar Ma'muriyati Menejeri"),
                                   .reportsTo = QStringLiteral("440"),
                                   .count = 1,
                                   .purpose = QStringLiteral("Hujjatlashtirish, ish haqi va imtiyozlar hisob-kitobini nazorat qilish.")}));
    hr.roles.push_back(createRole({.id = QStringLiteral("440D"),
                                   .title = QStringLiteral("O'qitish va Rivojlanish Mutaxassisi"),
                                   .reportsTo = QStringLiteral("440"),
                                   .count = 1,
                                   .purpose = QStringLiteral("Xodimlarni o'qitish dasturlarini ishlab chiqish va motivatsiyani oshirish.")}));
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
