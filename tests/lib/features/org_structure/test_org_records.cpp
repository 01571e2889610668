#include "support/main/test_main.h"

#include "features/org_structure/models/org_role_node.h"
#include "features/org_structure/models/role_structure.h"
#include "features/org_structure/settings/chart_config.h"
#include "features/org_structure/settings/chart_options_sidebar.h"
#include "features/org_structure/utils/chart_curves.h"
#include "features/org_structure/utils/icon_catalogue.h"
#include "features/org_structure/utils/role_colour.h"
#include "kit/style/app_icons.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar::org_structure;

namespace {

boost::json::value parsed(const QByteArray& text) {
    return toolkit::json::parse(text);
}

const QColor kFallbackGreen = QColor::fromRgba(0xFF4CAF50);

}  // namespace

// The role records as the server sends and takes them, the colour code, the icon catalogue
// and the chart settings' rules.
class TestOrgRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("read");
        QTest::addColumn<uint>("argb");
        QTest::newRow("upper case") << QStringLiteral("#1E88E5") << true << 0xFF1E88E5u;
        QTest::newRow("lower case") << QStringLiteral("#1e88e5") << true << 0xFF1E88E5u;
        QTest::newRow("black keeps its zeros") << QStringLiteral("#000000") << true << 0xFF000000u;
        QTest::newRow("no hash") << QStringLiteral("1E88E5") << false << 0u;
        QTest::newRow("three digits") << QStringLiteral("#1E8") << false << 0u;
        QTest::newRow("eight digits") << QStringLiteral("#FF1E88E5") << false << 0u;
        QTest::newRow("not hexadecimal") << QStringLiteral("#12345G") << false << 0u;
        QTest::newRow("a sign the number reader would take") << QStringLiteral("#+12345") << false << 0u;
        QTest::newRow("blanks") << QStringLiteral("# 12345") << false << 0u;
    }
    void colourCodes() {
        QFETCH(QString, code);
        QFETCH(bool, read);
        QFETCH(uint, argb);
        const std::optional<QColor> colour = roleColourFromCode(code);
        QCOMPARE(colour.has_value(), read);
        if (read) {
            QCOMPARE(colour->rgba(), argb);
            QCOMPARE(roleColourCode(*colour), code.toUpper());
        }
    }

    void colourCodeDropsAlpha() { QCOMPARE(roleColourCode(QColor(0x05, 0x0A, 0xFF, 40)), QStringLiteral("#050AFF")); }

    void roleNodeRead_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("hasParent");
        QTest::addColumn<int>("usersCount");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<bool>("hasColourText");
        QTest::newRow("numeric id and a name only") << QByteArray("{\"id\":7,\"name\":\"Direktor\"}")
                                                    << QStringLiteral("7") << false << 0 << 0xFF4CAF50u << false;
        QTest::newRow("own colour, numeric parent, two users")
            << QByteArray(
                   "{\"id\":\"r2\",\"parentRole\":1,\"name\":\"Kassir\",\"users\":[{},{}],"
                   "\"roleColor\":\"#1e88e5\"}")
            << QStringLiteral("r2") << true << 2 << 0xFF1E88E5u << true;
        QTest::newRow("colour without hash falls back") << QByteArray("{\"id\":\"r3\",\"roleColor\":\"1E88E5\"}")
                                                        << QStringLiteral("r3") << false << 0 << 0xFF4CAF50u << true;
        // One bad code must not fail the whole chart: the role takes its fallback colour.
        QTest::newRow("six characters that are not hexadecimal fall back")
            << QByteArray("{\"id\":\"r4\",\"roleColor\":\"#ZZZZZZ\"}") << QStringLiteral("r4") << false << 0
            << 0xFF4CAF50u << true;
        QTest::newRow("null fields take their defaults")
            << QByteArray("{\"id\":\"r5\",\"parentRole\":null,\"users\":null,\"roleColor\":null}")
            << QStringLiteral("r5") << false << 0 << 0xFF4CAF50u << false;
    }
    void roleNodeRead() {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(bool, hasParent);
        QFETCH(int, usersCount);
        QFETCH(uint, colour);
        QFETCH(bool, hasColourText);
        const boost::json::value value = parsed(json);
        const OrgRoleNode node = OrgRoleNode::fromJson(value);
        const ChartItem item = node.toChartItem(kFallbackGreen);
        QCOMPARE(item.id, id);
        QCOMPARE(item.parent.has_value(), hasParent);
        QCOMPARE(item.usersCount, usersCount);
        QCOMPARE(item.color.rgba(), colour);
        QCOMPARE(item.colorHex.has_value(), hasColourText);
        QCOMPARE(item.colorHex, node.roleColor);
        QVERIFY(!item.isOffice);
    }

    // Each field of a role under its own key, its texts in their text form.
    void roleNodeFieldsUnderTheirKeys() {
        const boost::json::value value = parsed(
            "{\"id\":7,\"parentRole\":3,\"name\":true,\"description\":\"D\",\"isOffice\":true,\"users\":[{},1],"
            "\"roleColor\":\"#FF0000\",\"roleIcon\":5.5,\"rolePurpose\":[\"a\"],\"keyResponsibilities\":[]}");
        OrgRoleNode expected;
        expected.id = QStringLiteral("7");
        expected.parentRole = QStringLiteral("3");
        expected.name = QStringLiteral("true");
        expected.description = QStringLiteral("D");
        expected.isOffice = true;
        expected.users = boost::json::array{boost::json::object{}, 1};
        expected.roleColor = QStringLiteral("#FF0000");
        expected.roleIcon = QStringLiteral("5.5");
        expected.rolePurpose = boost::json::array{"a"};
        expected.keyResponsibilities = boost::json::array{};
        QCOMPARE(OrgRoleNode::fromJson(value), expected);
    }

    void roleNodeRefusesWrongKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("office as text") << QByteArray("{\"id\":1,\"isOffice\":\"yes\"}");
        QTest::newRow("users as object") << QByteArray("{\"id\":1,\"users\":{}}");
        QTest::newRow("purposes as text") << QByteArray("{\"id\":1,\"rolePurpose\":\"sell\"}");
        QTest::newRow("responsibilities as number") << QByteArray("{\"id\":1,\"keyResponsibilities\":3}");
        QTest::newRow("not an object") << QByteArray("[1]");
    }
    void roleNodeRefusesWrongKinds() {
        QFETCH(QByteArray, json);
        const boost::json::value value = parsed(json);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, OrgRoleNode::fromJson(value));
    }

    void chartItemListsAreTexts() {
        const boost::json::value value =
            parsed("{\"id\":1,\"rolePurpose\":[1,\"Sotish\"],\"keyResponsibilities\":[],\"description\":\"D\"}");
        const ChartItem item = OrgRoleNode::fromJson(value).toChartItem(kFallbackGreen);
        QCOMPARE(item.rolePurpose,
                 std::optional<QStringList>(QStringList{QStringLiteral("1"), QStringLiteral("Sotish")}));
        QCOMPARE(item.keyResponsibilities, std::optional<QStringList>(QStringList{}));
        QCOMPARE(item.description, std::optional<QString>(QStringLiteral("D")));
    }

    void structureReadAndWritten() {
        const boost::json::value value = parsed("{\"id\":\"r1\",\"rolePurpose\":[1,\"Mijozlar\"]}");
        const RoleStructure structure = RoleStructure::fromJson(value);
        QCOMPARE(structure.rolePurpose, (QStringList{QStringLiteral("1"), QStringLiteral("Mijozlar")}));
        QVERIFY(structure.keyResponsibilities.isEmpty());
        QCOMPARE(structure.toString(),
                 QStringLiteral("{\"id\":\"r1\",\"businessId\":null,\"name\":\"\",\"parentRoleId\":null,"
                                "\"rolePurpose\":[\"1\",\"Mijozlar\"],\"keyResponsibilities\":[],\"roleColor\":null,"
                                "\"roleIcon\":null}"));
        const boost::json::value again = toolkit::json::parse(structure.toString().toUtf8());
        QCOMPARE(RoleStructure::fromJson(again), structure);
    }

    // Each field by its kind: numbers where texts belong keep their digits, a null optional
    // text stays none while a null name reads as empty, and a list's null element is an empty
    // text.
    void structureFieldsReadLoosely_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("businessId");
        QTest::addColumn<std::optional<QString>>("roleColor");
        QTest::addColumn<QStringList>("keyResponsibilities");
        QTest::newRow("numbers as texts")
            << QByteArray("{\"id\":3,\"name\":12,\"businessId\":40,\"roleColor\":7,\"keyResponsibilities\":[5]}")
            << QStringLiteral("12") << std::optional<QString>(QStringLiteral("40"))
            << std::optional<QString>(QStringLiteral("7")) << QStringList{QStringLiteral("5")};
        QTest::newRow("nulls") << QByteArray(
                                      "{\"id\":\"r\",\"name\":null,\"businessId\":null,\"roleColor\":null,"
                                      "\"keyResponsibilities\":[null,\"A\"]}")
                               << QString() << std::optional<QString>() << std::optional<QString>()
                               << QStringList{QString(), QStringLiteral("A")};
    }
    void structureFieldsReadLoosely() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, businessId);
        QFETCH(std::optional<QString>, roleColor);
        QFETCH(QStringList, keyResponsibilities);
        const boost::json::value value = parsed(json);
        const RoleStructure structure = RoleStructure::fromJson(value);
        QCOMPARE(structure.name, name);
        QCOMPARE(structure.businessId, businessId);
        QCOMPARE(structure.roleColor, roleColor);
        QCOMPARE(structure.keyResponsibilities, keyResponsibilities);
    }

    void structureRefusesWrongKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("purposes as text") << QByteArray("{\"id\":1,\"rolePurpose\":\"sell\"}");
        QTest::newRow("responsibilities as object") << QByteArray("{\"id\":1,\"keyResponsibilities\":{}}");
        QTest::newRow("not an object") << QByteArray("[1]");
    }
    void structureRefusesWrongKinds() {
        QFETCH(QByteArray, json);
        const boost::json::value value = parsed(json);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, RoleStructure::fromJson(value));
    }

    void curveNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readBack");
        for (const ChartUtils::CurveChoice& choice : ChartUtils::curveChoices())
            QTest::newRow(qPrintable(choice.name)) << choice.name << choice.name;
        QTest::newRow("unknown is linear") << QStringLiteral("wobble") << QStringLiteral("linear");
    }
    void curveNames() {
        QFETCH(QString, name);
        QFETCH(QString, readBack);
        QCOMPARE(ChartUtils::getCurveName(ChartUtils::getCurveFromName(name)), readBack);
    }

    void patternTypes_data() {
        QTest::addColumn<QList<qreal>>("pattern");
        QTest::addColumn<int>("type");
        QTest::newRow("default") << QList<qreal>{8, 4} << int(DashPatternType::simple);
        QTest::newRow("first exactly 1 is dotted") << QList<qreal>{1, 3} << int(DashPatternType::dotted);
        QTest::newRow("first 1.5 is simple") << QList<qreal>{1.5, 3} << int(DashPatternType::simple);
        QTest::newRow("four elements") << QList<qreal>{15, 3, 3, 3} << int(DashPatternType::complex);
    }
    void patternTypes() {
        QFETCH(QList<qreal>, pattern);
        QFETCH(int, type);
        ChartConfig config;
        config.dashPattern = pattern;
        QCOMPARE(int(config.patternType()), type);
    }

    void patternElements_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<qreal>>("pattern");
        QTest::newRow("three pairs") << 6 << QList<qreal>{15, 3, 3, 3, 4, 4};
        QTest::newRow("one pair") << 2 << QList<qreal>{15, 3};
    }
    void patternElements() {
        QFETCH(int, count);
        QFETCH(QList<qreal>, pattern);
        QCOMPARE(ChartOptionsSidebar::resizedPattern({15, 3, 3, 3}, count), pattern);
    }

    void lineStroke() {
        ChartConfig config;
        config.lineThickness = 4.5;
        QCOMPARE(config.getLinePaint(Qt::blue).widthF(), 2.0);
        config.arrowStyle = ArrowStyle{true, config.dashPattern};
        QCOMPARE(config.getLinePaint(Qt::blue).widthF(), 4.5);
        QCOMPARE(config.getLinePaint(Qt::blue).capStyle(), Qt::RoundCap);
        config.dashPattern = {2, 2, 6, 2, 2, 6};
        config.updateDashedArrowStyle();
        QCOMPARE(config.arrowStyle.pattern, config.dashPattern);
    }

    void iconCatalogue() {
        QCOMPARE(allIconItems().front().name, QStringLiteral("work"));
        QCOMPARE(allIconItems().back().name, QStringLiteral("cloud_upload"));
        QCOMPARE(findIconItem(QStringLiteral("call_center"))->icon, QStringLiteral("support_agent"));
        QStringList keys;
        for (const IconItem& item : filterIconItems(QStringLiteral("STAR")))
            keys << item.name;
        QCOMPARE(keys,
                 (QStringList{QStringLiteral("star"), QStringLiteral("star_border"), QStringLiteral("star_half")}));
        QVERIFY(filterIconItems(QStringLiteral("zzz")).isEmpty());
        for (const IconItem& item : allIconItems())
            QVERIFY2(kavsar::AppIcons::exists(item.icon), qPrintable(item.icon));
        QVERIFY(kavsar::AppIcons::exists(defaultRoleIcon()));
    }
};

KAVSAR_TEST_MAIN(TestOrgRecords)
#include "test_org_records.moc"
