// The structure generator's output, role by role, for the kinds of business and head-counts
// where its rules turn: the small businesses of variant 1, the team split, the accountant
// allowance, the HR sub-structures, balancing, and the bound on the head-count.

#include "support/main/test_main.h"

#include "features/org_structure/generator/organization_generator.h"

#include <QTest>

#include <stdexcept>

using namespace kavsar::org_structure;

namespace {

// One role as "id<superior×count"; the head has no "<".
QString describeGeneratedRole(const RoleModel& role) {
    QString text = role.roleId;
    if (role.reportsTo)
        text += u'<' + *role.reportsTo;
    return text + u'×' + QString::number(role.count);
}

QStringList describeGeneratedRoles(const RoleList& roles) {
    QStringList lines;
    for (const RoleModel& role : roles)
        lines.append(describeGeneratedRole(role));
    return lines;
}

qint64 generatedHeadSum(const RoleList& roles) {
    qint64 sum = 0;
    for (const RoleModel& role : roles)
        sum += role.count;
    return sum;
}

const RoleModel* generatedRole(const RoleList& roles, const QString& id) {
    for (const RoleModel& role : roles) {
        if (role.roleId == id)
            return &role;
    }
    return nullptr;
}

}  // namespace

class TestOrgGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void variantsWholeRoleLists_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("roles");

        QTest::newRow("one person") << "retail" << qint64(1) << 0 << "1" << QStringList{"100×1", "1<100×0"};
        QTest::newRow("four people") << "service" << qint64(4) << 0 << "4" << QStringList{"100×1", "1<100×3"};
        QTest::newRow("five people, still universal") << "retail" << qint64(5) << 0 << "5-20"
                                                      << QStringList{"100×1", "1<100×4"};
        QTest::newRow("nine people") << "retail" << qint64(9) << 0 << "5-20" << QStringList{"100×1", "1<100×8"};
        QTest::newRow("ten people get departments")
            << "retail" << qint64(10) << 0 << "5-20"
            << QStringList{"100×1",    "101<100×1",  "102<100×1", "103<102×1", "104A<100×1",
                           "104B<100×1", "105<101×2", "106<101×1", "107<102×1"};
        QTest::newRow("twelve people, marketing 1.5 rounds up")
            << "retail" << qint64(12) << 0 << "5-20"
            << QStringList{"100×1",    "101<100×1",  "102<100×1", "103<102×1", "104A<100×1",
                           "104B<100×1", "105<101×3", "106<101×2", "107<102×1"};
        QTest::newRow("retail sixty, variant 2")
            << "retail" << qint64(60) << 1 << "20-49"
            << QStringList{"200×1",         "210<200×1",     "220<200×1",     "230<200×1",     "231<230×2",
                           "240<200×1",     "241<200×1",     "250<200×1",     "211TL1<210×1",  "211TL1S<211TL1×6",
                           "211TL2<210×1",  "211TL2S<211TL2×6", "211TL3<210×1", "211TL3S<211TL3×6", "211TL4<210×1",
                           "211TL4S<211TL4×6", "212M<210×1",  "212DIG<212M×6", "212CONT<212M×4", "212ANA<212M×2",
                           "221TL1<220×1",  "221TL1S<221TL1×4", "221TL2<220×1", "221TL2S<221TL2×4"};
        QTest::newRow("distributor sixty, variant 3 swaps the HR roles")
            << "distributor" << qint64(60) << 2 << "50-74"
            << QStringList{"200×1",         "210<200×1",        "220<200×1",        "230<200×1",
                           "231<230×2",     "241<200×1",        "250<200×1",        "211TL1<210×1",
                           "211TL1S<211TL1×2", "211TL2<210×1",   "211TL2S<211TL2×6", "211TL3<210×1",
                           "211TL3S<211TL3×5", "212M<210×1",     "212DIG<212M×7",    "221L<220×1",
                           "222TL1<221L×1", "222TL1S<222TL1×6", "222TL2<221L×1",    "222TL2S<222TL2×6",
                           "222TL3<221L×1", "222TL3S<222TL3×6", "240<200×1",        "341R<240×1",
                           "342S<240×1",    "332<230×1",        "323O<221L×1",      "313A<210×1"};
        QTest::newRow("manufacturing sixty, variant 2 short of the head-count")
            << "manufacturing" << qint64(60) << 1 << "20-49"
            << QStringList{"200×1",         "220<200×1",        "221M<220×1",       "222S<220×1",
                           "223TL1<221M×1", "223TL1S<223TL1×6", "223TL2<221M×1",    "223TL2S<223TL2×6",
                           "223TL3<221M×1", "223TL3S<223TL3×5", "223TL4<221M×1",    "223TL4S<223TL4×5"};
        QTest::newRow("manufacturing sixty, variant 4 under an absent head")
            << "manufacturing" << qint64(60) << 3 << "75+"
            << QStringList{"421<420×1",         "422<420×1",          "424<420×1",          "422T<422×1",
                           "422I<422×1",        "424I<424×1",         "421STL1<421×1",      "421STL1S<421STL1×5",
                           "421STL2<421×1",     "421STL2S<421STL2×5", "421STL3<421×1",      "421STL3S<421STL3×5",
                           "421STL4<421×1",     "421STL4S<421STL4×5"};
        QTest::newRow("manufacturing, variant 3 holds no roles")
            << "manufacturing" << qint64(60) << 2 << "50-74" << QStringList{};
        QTest::newRow("retail nine, variant 3 sales staff below zero")
            << "retail" << qint64(9) << 2 << "50-74"
            << QStringList{"200×1", "210<200×1", "220<200×1", "230<200×1", "231<230×1", "240<200×1",
                           "241<200×1", "250<200×1", "211S<210×-1", "340R<240×1", "332<230×1"};
        QTest::newRow("distributor five, variant 4 sales staff far below zero")
            << "distributor" << qint64(5) << 3 << "75+"
            << QStringList{"400×1",     "410<400×1",  "420<400×1",  "430<400×1", "440<400×1", "440R<440×1",
                           "440A<440×1", "440D<440×1", "411S<410×1", "412S<411S×-6", "421O<420×1", "422L<420×1"};
    }

    // The generator's proposal for a kind of business and head-count, role by role.
    void variantsWholeRoleLists() {
        QFETCH(QString, type);
        QFETCH(qint64, total);
        QFETCH(int, variant);
        QFETCH(QString, size);
        QFETCH(QStringList, roles);

        const OrganizationStructures result = generateOrganizationStructures(QStringLiteral("Do'kon"), type, total);
        QCOMPARE(result.business, QStringLiteral("Do'kon"));
        QCOMPARE(result.businessId, type);
        QVERIFY(variant < static_cast<int>(result.structures.size()));
        const StructureVariant& shown = result.structures[static_cast<std::size_t>(variant)];
        QCOMPARE(shown.recommendedSize, size);
        QCOMPARE(describeGeneratedRoles(shown.roles), roles);
    }

    void variantTypesAndTitles_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("salesStaff");

        const QStringList four{QStringLiteral("variant1 – Boshlang'ich (Minimal)"),
                               QStringLiteral("variant2 – Ajratilgan Funksiyalar (O'rta)"),
                               QStringLiteral("variant3 – Guruhlash (Katta)"),
                               QStringLiteral("variant4 – Korporativ Maksimal (Giant)")};
        const QStringList one{four.first()};
        QTest::newRow("retail") << "retail" << qint64(40) << four << "Sotuvchi-Konsultant";
        QTest::newRow("distributor") << "distributor" << qint64(40) << four << "Savdo Agenti (Agent)";
        QTest::newRow("service") << "service" << qint64(40) << four << "Mijozlar bilan ishlash menejeri";
        QTest::newRow("code in other letters is unknown") << "Retail" << qint64(40) << four << "Savdo Mutaxassisi";
        QTest::newRow("empty code") << "" << qint64(40) << four << "Savdo Mutaxassisi";
        QTest::newRow("four people, one variant") << "retail" << qint64(4) << one << "";
    }

    // The variants' names, and the sales staff title the kind of business gives variant 1's role 105.
    void variantTypesAndTitles() {
        QFETCH(QString, type);
        QFETCH(qint64, total);
        QFETCH(QStringList, types);
        QFETCH(QString, salesStaff);

        const OrganizationStructures result = generateOrganizationStructures(QStringLiteral("B"), type, total);
        QStringList shownTypes;
        for (const StructureVariant& variant : result.structures)
            shownTypes.append(variant.type);
        QCOMPARE(shownTypes, types);
        const RoleModel* sales = generatedRole(result.structures.front().roles, QStringLiteral("105"));
        QCOMPARE(sales ? sales->title : QString(), salesStaff);
    }

    // Only the generator's own numbering in front is left out of the name the translations know.
    void variantTypeNameDropsTheNumbering_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en dash") << "variant1 – Boshlang'ich (Minimal)" << "Boshlang'ich (Minimal)";
        QTest::newRow("two digits, hyphen") << "variant12 - Guruhlash (Katta)" << "Guruhlash (Katta)";
        QTest::newRow("em dash, no spaces") << "variant3—Katta" << "Katta";
        QTest::newRow("no numbering") << "Analiz Natijasi (Sizning Hozirgi Tuzilmangiz)"
                                      << "Analiz Natijasi (Sizning Hozirgi Tuzilmangiz)";
        QTest::newRow("numbering inside") << "Eski variant1 – A" << "Eski variant1 – A";
        QTest::newRow("a word, no dash") << "variant1 A" << "variant1 A";
        QTest::newRow("empty") << "" << "";
    }
    void variantTypeNameDropsTheNumbering() {
        QFETCH(QString, type);
        QFETCH(QString, shown);
        QCOMPARE(variantTypeName(type), shown);
    }

    void createTeamStructureSplits_data() {
        QTest::addColumn<qint64>("staff");
        QTest::addColumn<QStringList>("roles");

        QTest::newRow("nobody") << qint64(0) << QStringList{};
        QTest::newRow("below zero") << qint64(-3) << QStringList{};
        QTest::newRow("one team without a lead") << qint64(6) << QStringList{"211S<P×6"};
        QTest::newRow("one lead and six") << qint64(7) << QStringList{"211TL1<P×1", "211TL1S<211TL1×6"};
        QTest::newRow("two teams of three")
            << qint64(8) << QStringList{"211TL1<P×1", "211TL1S<211TL1×3", "211TL2<P×1", "211TL2S<211TL2×3"};
        QTest::newRow("three teams of four")
            << qint64(15)
            << QStringList{"211TL1<P×1", "211TL1S<211TL1×4", "211TL2<P×1", "211TL2S<211TL2×4", "211TL3<P×1",
                           "211TL3S<211TL3×4"};
        QTest::newRow("larger teams first")
            << qint64(20)
            << QStringList{"211TL1<P×1", "211TL1S<211TL1×6", "211TL2<P×1", "211TL2S<211TL2×6", "211TL3<P×1",
                           "211TL3S<211TL3×5"};
        QTest::newRow("two leads alone") << qint64(2) << QStringList{"211S<P×2"};
    }

    void createTeamStructureSplits() {
        QFETCH(qint64, staff);
        QFETCH(QStringList, roles);
        const RoleList team = createTeamStructure({.totalStaff = staff,
                                                   .spanOfControl = 6,
                                                   .reportsToId = QStringLiteral("P"),
                                                   .staffTitle = QStringLiteral("Staff"),
                                                   .leadTitle = QStringLiteral("Lead"),
                                                   .baseId = QStringLiteral("211"),
                                                   .leadPurpose = QStringLiteral("lp"),
                                                   .staffPurpose = QStringLiteral("sp")});
        QCOMPARE(describeGeneratedRoles(team), roles);
        for (const RoleModel& role : team) {
            QCOMPARE(role.title, role.roleId.endsWith(u'S') ? QStringLiteral("Staff")
                                                            : QStringLiteral("Lead (%1)").arg(role.roleId.mid(5)));
            QVERIFY(role.count <= 6);
        }
    }

    // Team ten of base 211 has the staff id 211TL10S: numbers are written without leading zeros.
    void teamNumbersPastNine() {
        const RoleList team = createTeamStructure({.totalStaff = 70,
                                                   .spanOfControl = 6,
                                                   .reportsToId = QStringLiteral("P"),
                                                   .staffTitle = QStringLiteral("Staff"),
                                                   .leadTitle = QStringLiteral("Lead"),
                                                   .baseId = QStringLiteral("211"),
                                                   .leadPurpose = QString(),
                                                   .staffPurpose = QString()});
        QCOMPARE(describeGeneratedRole(team.back()), QStringLiteral("211TL10S<211TL10×6"));
        QCOMPARE(team[team.size() - 2].title, QStringLiteral("Lead (10)"));
    }

    void accountantsByHeadCount_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("second");
        QTest::addColumn<qint64>("third");

        QTest::newRow("19") << qint64(19) << qint64(1) << qint64(1);
        QTest::newRow("20") << qint64(20) << qint64(2) << qint64(2);
        QTest::newRow("49") << qint64(49) << qint64(2) << qint64(2);
        QTest::newRow("50") << qint64(50) << qint64(2) << qint64(3);
    }

    // Variant 1 keeps one accountant; variant 2 allows two; variant 3 three, on its own copy.
    void accountantsByHeadCount() {
        QFETCH(qint64, total);
        QFETCH(qint64, second);
        QFETCH(qint64, third);
        const OrganizationStructures result = generateOrganizationStructures(QStringLiteral("B"), QStringLiteral("retail"), total);
        QCOMPARE(generatedRole(result.structures[0].roles, QStringLiteral("103"))->count, qint64(1));
        QCOMPARE(generatedRole(result.structures[1].roles, QStringLiteral("231"))->count, second);
        QCOMPARE(generatedRole(result.structures[2].roles, QStringLiteral("231"))->count, third);
    }

    // Variant 3 balances its own copy: variant 2 keeps its counts.
    void variantThreeLeavesVariantTwo() {
        const OrganizationStructures result = generateOrganizationStructures(QStringLiteral("B"), QStringLiteral("retail"), 60);
        const RoleList& second = result.structures[1].roles;
        const RoleList& third = result.structures[2].roles;
        QCOMPARE(generatedRole(second, QStringLiteral("211TL1S"))->count, qint64(6));
        QCOMPARE(generatedRole(third, QStringLiteral("211TL1S"))->count, qint64(3));
        QCOMPARE(generatedRole(third, QStringLiteral("231"))->count, qint64(3));
        QVERIFY(!generatedRole(second, QStringLiteral("340R")));
        QCOMPARE(generatedRole(third, QStringLiteral("340R"))->reportsTo, std::optional<QString>(QStringLiteral("240")));
        QCOMPARE(generatedHeadSum(second), qint64(60));
        QCOMPARE(generatedHeadSum(third), qint64(60));
    }

    void distributorLargeVariantFour() {
        const OrganizationStructures result =
            generateOrganizationStructures(QStringLiteral("B"), QStringLiteral("distributor"), 100);
        const RoleList& roles = result.structures[3].roles;
        QCOMPARE(generatedRole(roles, QStringLiteral("440S"))->count, qint64(1));
        QCOMPARE(generatedRole(roles, QStringLiteral("412TL1S"))->count, qint64(11));
        QVERIFY(generatedRole(roles, QStringLiteral("412TL6")));
        QVERIFY(!generatedRole(roles, QStringLiteral("412TL7")));
        QVERIFY(generatedRole(roles, QStringLiteral("423TL7")));
        QVERIFY(!generatedRole(roles, QStringLiteral("423TL8")));
        QCOMPARE(*generatedRole(roles, QStringLiteral("423TL1"))->reportsTo, QStringLiteral("422L"));
        QCOMPARE(generatedHeadSum(roles), qint64(100));
    }

    void headCountSums_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<qint64>>("sums");

        QTest::newRow("retail 5") << "retail" << qint64(5) << QList<qint64>{5, 8, 10, 8};
        QTest::newRow("retail 7") << "retail" << qint64(7) << QList<qint64>{7, 8, 10, 8};
        QTest::newRow("retail 8") << "retail" << qint64(8) << QList<qint64>{8, 8, 10, 8};
        QTest::newRow("retail 9") << "retail" << qint64(9) << QList<qint64>{9, 9, 9, 9};
        QTest::newRow("manufacturing 60") << "manufacturing" << qint64(60) << QList<qint64>{60, 30, 0, 30};
        QTest::newRow("service 333") << "service" << qint64(333) << QList<qint64>{333, 333, 333, 333};
        QTest::newRow("distributor 87") << "distributor" << qint64(87) << QList<qint64>{87, 87, 87, 87};
    }

    // The people each variant accounts for: balanced to the head-count, or the fixed roles
    // where a small business cannot fill them.
    void headCountSums() {
        QFETCH(QString, type);
        QFETCH(qint64, total);
        QFETCH(QList<qint64>, sums);
        const OrganizationStructures result = generateOrganizationStructures(QStringLiteral("B"), type, total);
        QList<qint64> shown;
        for (const StructureVariant& variant : result.structures)
            shown.append(generatedHeadSum(variant.roles));
        QCOMPARE(shown, sums);
    }

    // Variant 1 accounts for every person, whatever the kind and the head-count.
    void variantOneAddsUpEverywhere() {
        for (const QString& type : {QStringLiteral("retail"), QStringLiteral("distributor"),
                                   QStringLiteral("manufacturing"), QStringLiteral("service"), QStringLiteral("x")}) {
            for (qint64 total = 1; total <= 400; ++total) {
                const OrganizationStructures result = generateOrganizationStructures(QStringLiteral("B"), type, total);
                if (generatedHeadSum(result.structures.front().roles) != total)
                    QFAIL(qPrintable(QStringLiteral("%1 of %2 people").arg(type).arg(total)));
            }
        }
    }

    void hrRolesAppearWithSize_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("coordinator");
        QTest::addColumn<bool>("hrStaff");

        QTest::newRow("29") << qint64(29) << false << false;
        QTest::newRow("30") << qint64(30) << true << false;
        QTest::newRow("87") << qint64(87) << true << false;
        QTest::newRow("88") << qint64(88) << true << true;
    }

    void hrRolesAppearWithSize() {
        QFETCH(qint64, total);
        QFETCH(bool, coordinator);
        QFETCH(bool, hrStaff);
        const OrganizationStructures result =
            generateOrganizationStructures(QStringLiteral("B"), QStringLiteral("distributor"), total);
        QCOMPARE(generatedRole(result.structures[1].roles, QStringLiteral("240A")) != nullptr, coordinator);
        QCOMPARE(generatedRole(result.structures[3].roles, QStringLiteral("440S")) != nullptr, hrStaff);
    }

    // The default texts every role carries, and the head's missing superior.
    void roleDefaults() {
        const RoleModel role = createRole(
            {.id = QStringLiteral("9"), .title = QStringLiteral("T"), .reportsTo = QStringLiteral("null"), .count = 2, .purpose = QStringLiteral("P")});
        QCOMPARE(role.responsibilities, (QStringList{QStringLiteral("Vazifalarni bajarish"), QStringLiteral("Hisobot berish")}));
        QCOMPARE(role.requirements, QStringLiteral("Tegishli sohada tajriba va malaka."));
        QCOMPARE(role.authorities, QStringLiteral("Bo'lim doirasida qaror qabul qilish."));
        QVERIFY(!role.reportsTo);
        QCOMPARE(role.jobPurpose, QStringLiteral("P"));
    }

    void copyWithKeepsWhatIsNotGiven() {
        const RoleModel role = createRole(
            {.id = QStringLiteral("9"), .title = QStringLiteral("T"), .reportsTo = QStringLiteral("1"), .count = 2, .purpose = QStringLiteral("P")});
        const RoleModel renamed = role.copyWith({.title = QStringLiteral("New"), .reportsTo = std::nullopt});
        QCOMPARE(renamed.title, QStringLiteral("New"));
        QCOMPARE(renamed.reportsTo, std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(renamed.count, qint64(2));
        QCOMPARE(renamed.jobPurpose, QStringLiteral("P"));
        QCOMPARE(role.title, QStringLiteral("T"));
    }

    // The bound on the head-count: the largest business is proposed for, one more is refused.
    void headCountIsBounded() {
        const OrganizationStructures largest =
            generateOrganizationStructures(QStringLiteral("B"), QStringLiteral("retail"), kMaxHeadCount);
        QCOMPARE(generatedHeadSum(largest.structures[1].roles), kMaxHeadCount);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 generateOrganizationStructures(QStringLiteral("B"), QStringLiteral("retail"), kMaxHeadCount + 1));
    }

    void roundsHalvesAwayFromZero_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("2.5") << 2.5 << qint64(3);
        QTest::newRow("-2.5") << -2.5 << qint64(-3);
        QTest::newRow("3.3") << 3.3 << qint64(3);
        QTest::newRow("0.25 x 6") << 0.25 * 6 << qint64(2);
    }

    void roundsHalvesAwayFromZero() {
        QFETCH(double, value);
        QFETCH(qint64, rounded);
        QCOMPARE(roundShare(value), rounded);
    }
};

KAVSAR_TEST_MAIN(TestOrgGenerator)
#include "test_org_generator.moc"
