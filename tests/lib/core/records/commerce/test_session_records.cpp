// The signed-in user's records (branch, user, role, business), the permission catalogue and
// the shared lenient readers.

#include "core/records/branch/branch_model.h"
#include "core/records/business/business_model.h"
#include "core/records/json/json_converters.h"
#include "core/records/json/nanstring_todouble.h"
#include "core/records/login/login_request_model.h"
#include "core/records/user/role_permissions.h"
#include "core/records/user/user_model.h"
#include "record_test_support.h"
#include "support/main/test_main.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <ctime>

using namespace kavsar;
using namespace records_test;
using toolkit::json::JsonTypeError;

namespace {

const QHash<QString, RoundTrip>& sessionRoundTrips() {
    static const QHash<QString, RoundTrip> table{
        {"TradeSettingModel", roundTripOf<TradeSettingModel>()},
        {"BranchModel", roundTripOf<BranchModel>()},
        {"Category", roundTripOf<Category>()},
        {"Business", roundTripOf<Business>()},
        {"Role", roundTripOf<Role>()},
        {"UserModel", roundTripOf<UserModel>()},
        {"BusinessModel", roundTripOf<BusinessModel>()},
    };
    return table;
}

constexpr std::string_view kBranchFlat = R"({"id":"b1","name":"Chilonzor","latitude":41.28,"longitude":69.2,
    "checkInQrCode":"in-1","checkOutQrCode":"out-1","phoneNumber":"+998901234567","secondPhoneNumber":null,
    "websiteUrl":null,"tradeSetting":{"activeDiscount":true,"maxDiscountPercent":15.0,"showOrder":false,
    "showHold":true,"showMixedPayment":true,"showFastPayment":false}})";

constexpr std::string_view kUser = R"({"id":"u1","createdAt":1700000000000,"updateAt":1700000005000,
    "firstName":"Aziz","lastName":"Karimov","username":"aziz","password":"","sex":true,
    "role":{"id":"r1","createdAt":1,"updateAt":2,"name":"Kassir","permissions":["ADD_TRADE","TRADER"],
      "business":{"id":"biz","createdAt":3,"updateAt":4,"name":"Do'kon","description":"","saleMinus":false,
        "delete":false,"cheapSellingPrice":true,"grossPriceControl":false,"editDays":3,"active":true,"category":null},
      "office":false,"dashboardConfig":"{}"},
    "business":{"id":"biz","createdAt":3,"updateAt":4,"name":"Do'kon","description":"Oziq-ovqat","saleMinus":true,
      "delete":false,"cheapSellingPrice":false,"grossPriceControl":true,"editDays":0,"active":true,
      "category":{"id":"c1","name":"Savdo","description":"","createdAt":5,"updateAt":6,"bannerImage":"",
        "thumbnailImage":"t.png"}},
    "branches":[{"id":"b1","name":"Chilonzor","latitude":0.0,"longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",
      "phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,"tradeSetting":null}],
    "active":true,"salary":3000000,"arrivalTime":"09:00","leaveTime":"18:00","enabled":true,
    "accountNonExpired":true,"accountNonLocked":true,"credentialsNonExpired":true,"grossPriceControlOneUser":false})";

}  // namespace

class TestSessionRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void branchShapes_data();
    void branchShapes();
    void wrappedAndFlatReadEqual();
    void defaults_data();
    void defaults();
    void mismatchFails_data();
    void mismatchFails();
    void integerTimestampsTruncate_data();
    void integerTimestampsTruncate();
    void loginRequestWritesTwoKeys();

    void catalogueHasEveryCategoryInOrder();
    void catalogueExactCodes();
    void restrictionFiltersFromFullCatalogue();
    void resetUndoesRestriction();
    void translationKeys();

    void decimalText_data();
    void decimalText();
    void integerText_data();
    void integerText();
    void wholeNumbers_data();
    void wholeNumbers();
    void onlyAPlainTrueIsTrue_data();
    void onlyAPlainTrueIsTrue();
    void isoDateTime_data();
    void isoDateTime();
    void formatsIsoDateTime();
    void dateTimeRangeIsChecked_data();
    void dateTimeRangeIsChecked();
    void localTimeInTheRepeatedHourReadsBackTheSameInstant();
    void otherDateTimeKindsGiveNone();
    void nanConverter_data();
    void nanConverter();
    void nanConverterRefusesOtherKinds_data();
    void nanConverterRefusesOtherKinds();
    void nanConverterRefusesNumbersBeyondADouble();
    void nanConverterWritesWhatItReads();

    void cleanup() { resetCategorizedPermissions(); }
};

void TestSessionRecords::roundTrip_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    const auto same = [](const char* tag, const char* kind, std::string_view fixture) {
        QTest::newRow(tag) << kind << QByteArray(fixture.data(), qsizetype(fixture.size())) << normalized(fixture);
    };
    same("trade setting", "TradeSettingModel",
         R"({"activeDiscount":true,"maxDiscountPercent":12.5,"showOrder":false,"showHold":true,
             "showMixedPayment":false,"showFastPayment":true})");
    same("flat branch", "BranchModel", kBranchFlat);
    same("user with role, business and branches", "UserModel", kUser);
    same("business model", "BusinessModel",
         R"({"id":"biz","createdAt":1,"updateAt":2,"name":"Do'kon","description":"d","saleMinus":true,"delete":false,
             "cheapSellingPrice":false,"grossPriceControl":true,"editDays":7,"active":true})");

    QTest::newRow("lenient category")
        << "Category"
        << QByteArray(R"({"id":7,"name":true,"description":null,"createdAt":"12","updateAt":2.0,"bannerImage":1.5})")
        << normalized(R"({"id":"7","name":"true","description":"","createdAt":12,"updateAt":0,"bannerImage":"1.5",
                          "thumbnailImage":""})");
    QTest::newRow("category id read exactly")
        << "Category" << QByteArray(R"({"id":0e400,"name":6e88})")
        << normalized(R"({"id":"0.0","name":"6e+88","description":"","createdAt":0,"updateAt":0,"bannerImage":"",
                          "thumbnailImage":""})");
    QTest::newRow("category timestamp text that is no number")
        << "Category" << QByteArray(R"({"createdAt":"soon","updateAt":-5})")
        << normalized(R"({"id":"","name":"","description":"","createdAt":0,"updateAt":-5,"bannerImage":"",
                          "thumbnailImage":""})");
}

void TestSessionRecords::roundTrip() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(sessionRoundTrips().value(kind)(input.toStdString()), expected);
}

void TestSessionRecords::branchShapes_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("wrapped comes out flat")
        << QByteArray(R"({"branch":{"id":"b2","name":"Yunusobod","latitude":1.5,"longitude":2},
                          "tradeSetting":{"activeDiscount":true,"maxDiscountPercent":5}})")
        << normalized(R"({"id":"b2","name":"Yunusobod","latitude":1.5,"longitude":2.0,"checkInQrCode":"",
                          "checkOutQrCode":"","phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,
                          "tradeSetting":{"activeDiscount":true,"maxDiscountPercent":5.0,"showOrder":true,
                          "showHold":true,"showMixedPayment":true,"showFastPayment":true}})");
    QTest::newRow("wrapped with null settings ignores the inner ones")
        << QByteArray(R"({"branch":{"id":"b3","tradeSetting":{"activeDiscount":true}},"tradeSetting":null})")
        << normalized(R"({"id":"b3","name":"","latitude":0.0,"longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",
                          "phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,"tradeSetting":null})");
    QTest::newRow("branch key without settings reads flat")
        << QByteArray(R"({"branch":{"id":"inner","name":"inner"},"name":"outer"})")
        << normalized(R"({"id":"","name":"outer","latitude":0.0,"longitude":0.0,"checkInQrCode":"",
                          "checkOutQrCode":"","phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,
                          "tradeSetting":null})");
    QTest::newRow("flat with plural settings key")
        << QByteArray(R"({"id":"b4","tradeSettings":{"showHold":false}})")
        << normalized(R"({"id":"b4","name":"","latitude":0.0,"longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",
                          "phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,
                          "tradeSetting":{"activeDiscount":false,"maxDiscountPercent":0.0,"showOrder":true,
                          "showHold":false,"showMixedPayment":true,"showFastPayment":true}})");
    QTest::newRow("wrapped never looks at the plural key")
        << QByteArray(R"({"branch":{"id":"b5","tradeSettings":{"showHold":false}},"tradeSetting":null})")
        << normalized(R"({"id":"b5","name":"","latitude":0.0,"longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",
                          "phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,"tradeSetting":null})");
}

void TestSessionRecords::branchShapes() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(writeBack<BranchModel>(input.toStdString()), expected);
}

void TestSessionRecords::wrappedAndFlatReadEqual() {
    const BranchModel flat = BranchModel::fromJson(json(kBranchFlat));
    boost::json::object inner = flat.toJson();
    const boost::json::value settings = inner.at("tradeSetting");
    inner.erase("tradeSetting");
    const boost::json::object wrapped{{"branch", inner}, {"tradeSetting", settings}};
    QVERIFY(BranchModel::fromJson(wrapped) == flat);
    QVERIFY(BranchModel::fromJson(flat.toJson()) == flat);
    QVERIFY(UserModel::fromJson(json(kUser)) == UserModel::fromJson(UserModel::fromJson(json(kUser)).toJson()));
}

void TestSessionRecords::defaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("settings show all controls")
        << "TradeSettingModel"
        << normalized(R"({"activeDiscount":false,"maxDiscountPercent":0.0,"showOrder":true,"showHold":true,
                          "showMixedPayment":true,"showFastPayment":true})");
    QTest::newRow("branch") << "BranchModel"
                            << normalized(R"({"id":"","name":"","latitude":0.0,"longitude":0.0,"checkInQrCode":"",
                                "checkOutQrCode":"","phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,
                                "tradeSetting":null})");
    const std::string business =
        R"({"id":"","createdAt":0,"updateAt":0,"name":"","description":"","saleMinus":false,"delete":false,
            "cheapSellingPrice":false,"grossPriceControl":false,"editDays":0,"active":false,"category":null})";
    QTest::newRow("business") << "Business" << normalized(business);
    QTest::newRow("user gets all-defaults role and business")
        << "UserModel"
        << normalized(R"({"id":"","createdAt":0,"updateAt":0,"firstName":"","lastName":"","username":"",
                          "password":"","sex":false,"role":{"id":"","createdAt":0,"updateAt":0,"name":"",
                          "permissions":[],"business":)" +
                      business + R"(,"office":false,"dashboardConfig":""},"business":)" + business +
                      R"(,"branches":[],"active":false,"salary":0,"arrivalTime":"","leaveTime":"","enabled":false,
                          "accountNonExpired":false,"accountNonLocked":false,"credentialsNonExpired":false,
                          "grossPriceControlOneUser":false})");
}

void TestSessionRecords::defaults() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, expected);
    QCOMPARE(sessionRoundTrips().value(kind)("{}"), expected);
    if (kind == "UserModel") {
        QCOMPARE(writeBack<UserModel>(R"({"branches":null,"role":null})"), expected);
        QVERIFY(UserModel::fromJson(json("{}")) == UserModel{});
    }
}

void TestSessionRecords::mismatchFails_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("key");

    QTest::newRow("timestamp sent as text") << "UserModel" << QByteArray(R"({"createdAt":"12"})") << "createdAt";
    QTest::newRow("number among the permission codes")
        << "UserModel" << QByteArray(R"({"role":{"permissions":["ADD_TRADE",5]}})") << "role.permissions[1]";
    QTest::newRow("id sent as number") << "BranchModel" << QByteArray(R"({"id":5})") << "id";
    QTest::newRow("wrapped branch that is no object")
        << "BranchModel" << QByteArray(R"({"branch":"b1","tradeSetting":null})") << "branch";
    QTest::newRow("settings that are no object")
        << "BranchModel" << QByteArray(R"({"tradeSettings":[]})") << "tradeSettings";
    QTest::newRow("boolean sent as text")
        << "TradeSettingModel" << QByteArray(R"({"showOrder":"true"})") << "showOrder";
    QTest::newRow("category that is no object") << "Business" << QByteArray(R"({"category":"Savdo"})") << "category";
    QTest::newRow("branch element of the wrong kind")
        << "UserModel" << QByteArray(R"({"branches":[{"id":"b1"},{"name":3}]})") << "branches[1].name";
    QTest::newRow("not an object") << "BusinessModel" << QByteArray("[]") << "";
    QTest::newRow("category id beyond a double") << "Category" << QByteArray(R"({"id":4e400})") << "id";
    QTest::newRow("category timestamp beyond a double")
        << "Category" << QByteArray(R"({"createdAt":[1e400]})") << "createdAt";
}

void TestSessionRecords::mismatchFails() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QString, key);
    try {
        sessionRoundTrips().value(kind)(input.toStdString());
        QFAIL("the read should fail");
    } catch (const JsonTypeError& error) {
        QCOMPARE(QString::fromStdString(error.key()), key);
    }
}

void TestSessionRecords::integerTimestampsTruncate_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("positive fraction") << QByteArray(R"({"createdAt":12.9})") << qint64(12);
    QTest::newRow("negative fraction") << QByteArray(R"({"createdAt":-12.9})") << qint64(-12);
    QTest::newRow("integer") << QByteArray(R"({"createdAt":1700000000000})") << qint64(1700000000000);
}

void TestSessionRecords::integerTimestampsTruncate() {
    QFETCH(QByteArray, input);
    QFETCH(qint64, expected);
    QCOMPARE(UserModel::fromJson(json(input.toStdString())).createdAt, expected);
}

void TestSessionRecords::loginRequestWritesTwoKeys() {
    const LoginRequestModel request{"aziz", "s3cret"};
    QCOMPARE(text(request.toJson()), QByteArray(R"({"username":"aziz","password":"s3cret"})"));
}

void TestSessionRecords::catalogueHasEveryCategoryInOrder() {
    const PermissionCatalogue catalogue = categorizedPermissions();
    QCOMPARE(catalogue.size(), 50);
    QCOMPARE(catalogue.front().first, QString("main_position"));
    QCOMPARE(catalogue.back().first, QString("navigation"));
    QSet<QString> codes;
    qsizetype count = 0;
    for (const auto& [category, list] : catalogue) {
        count += list.size();
        for (const QString& code : list) {
            QVERIFY2(!codes.contains(code), qPrintable(code));
            QCOMPARE(code, code.toUpper());
            codes.insert(code);
        }
    }
    QCOMPARE(count, 241);

    QHash<QString, QStringList> byKey;
    for (const auto& [category, list] : catalogue)
        byKey.insert(category, list);
    QCOMPARE(byKey.value("profit_and_loss"), QStringList{"VIEW_BENEFIT_AND_LOST"});
    QCOMPARE(byKey.value("project_statuses"),
             (QStringList{"DELETE_PROJECT_STATUS", "GET_PROJECT_STATUS", "EDIT_PROJECT_STATUS", "ADD_PROJECT_STATUS"}));
    QCOMPARE(coreRoles(), (QStringList{"DELIVERY", "AGENT", "TRADER", "ISHLAB_CHIQARUVVCHI", "RORAVUZU"}));
}

void TestSessionRecords::catalogueExactCodes() {
    QSet<QString> codes;
    for (const auto& [category, list] : fullPermissionCatalogue())
        codes.unite(QSet<QString>(list.cbegin(), list.cend()));
    for (const char* code : {"ISHLAB_CHIQARUVVCHI", "DISTREBUTION", "VIEW_BENEFIT_AND_LOST", "REVISION_VIEW",
                             "BAZADAN_BAZAGA_ADD", "CARS_VIEW", "DIST_STATUS_RAD_ETILDI", "TANNARX"})
        QVERIFY2(codes.contains(code), code);
    QVERIFY(!codes.contains("add_trade"));
    QVERIFY(!codes.contains("DISTRIBUTION"));
    QVERIFY(!codes.contains("ISHLAB_CHIQARUVCHI"));
}

void TestSessionRecords::restrictionFiltersFromFullCatalogue() {
    restrictCategorizedPermissions({"ADD_TRADE", "VIEW_TRADE", "TRADER", "NOT_A_CODE"});
    PermissionCatalogue expected{{"main_position", {"TRADER"}}, {"trades", {"ADD_TRADE", "VIEW_TRADE"}}};
    QCOMPARE(categorizedPermissions(), expected);

    // A second business's allowance is not narrowed by the first one's.
    restrictCategorizedPermissions({"CARS_VIEW", "ADD_TRADE"});
    expected = {{"trades", {"ADD_TRADE"}}, {"vehicles", {"CARS_VIEW"}}};
    QCOMPARE(categorizedPermissions(), expected);
}

void TestSessionRecords::resetUndoesRestriction() {
    restrictCategorizedPermissions({"ADD_TRADE"});
    QCOMPARE(categorizedPermissions().size(), 1);
    resetCategorizedPermissions();
    QCOMPARE(categorizedPermissions(), fullPermissionCatalogue());
}

void TestSessionRecords::translationKeys() {
    QCOMPARE(permissionLabelKey("ADD_TRADE"), QString("hr_manager.add_trade"));
    QCOMPARE(permissionCategoryTitleKey("trades"), QString("hr_manager.category_trades"));
    QCOMPARE(permissionCategoryTooltipKey("trades"), QString("hr_manager.tooltip_trades_text"));
    QCOMPARE(permissionCategoryColoredTooltipKey("trades"), QString("hr_manager.tooltip_trades_text_colored"));
}

void TestSessionRecords::decimalText_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");
    QTest::newRow("decimal") << "12.5" << true << 12.5;
    QTest::newRow("blanks and sign") << " -3 " << true << -3.0;
    QTest::newRow("exponent") << "1e5" << true << 100000.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    for (const char* refused : {"nan", "NaN", "inf", "-inf", "Infinity", "1e400", "", "abc", "12,5", "0x10", "1.2.3"})
        QTest::newRow(refused) << refused << false << 0.0;
}

void TestSessionRecords::decimalText() {
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    const std::optional<double> value = parseDecimalText(input);
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QCOMPARE(*value, expected);
}

void TestSessionRecords::integerText_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("whole") << "12" << true << qint64(12);
    QTest::newRow("plus sign") << "+3" << true << qint64(3);
    QTest::newRow("negative") << "-7" << true << qint64(-7);
    QTest::newRow("decimal text") << "2.0" << false << qint64(0);
    QTest::newRow("overflow") << "9223372036854775808" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
}

void TestSessionRecords::integerText() {
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QFETCH(qint64, expected);
    const std::optional<qint64> value = parseIntegerText(input);
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QCOMPARE(*value, expected);
}

// A whole number only: what is not a JSON integer within range is refused, never rounded or
// parsed; missing and null are none.
void TestSessionRecords::onlyAPlainTrueIsTrue_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("on");
    QTest::newRow("true") << QByteArray(R"({"f":true})") << true;
    QTest::newRow("false") << QByteArray(R"({"f":false})") << false;
    QTest::newRow("missing") << QByteArray(R"({"g":true})") << false;
    QTest::newRow("null") << QByteArray(R"({"f":null})") << false;
    QTest::newRow("the word as text") << QByteArray(R"({"f":"true"})") << false;
    QTest::newRow("one") << QByteArray(R"({"f":1})") << false;
    QTest::newRow("true inside a list") << QByteArray(R"({"f":[true]})") << false;
    QTest::newRow("an object") << QByteArray(R"({"f":{"f":true}})") << false;
}

void TestSessionRecords::onlyAPlainTrueIsTrue() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, on);
    const boost::json::value value = toolkit::json::parse(answer);
    QCOMPARE(plainlyTrue(toolkit::json::Reader(value), "f"), on);
}

void TestSessionRecords::wholeNumbers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("outcome");  // the number, "none", or "fails: " and what was found
    QTest::newRow("integer") << QByteArray(R"({"n":12})") << QStringLiteral("12");
    QTest::newRow("negative") << QByteArray(R"({"n":-7})") << QStringLiteral("-7");
    QTest::newRow("largest") << QByteArray(R"({"n":9223372036854775807})") << QStringLiteral("9223372036854775807");
    QTest::newRow("missing") << QByteArray("{}") << QStringLiteral("none");
    QTest::newRow("null") << QByteArray(R"({"n":null})") << QStringLiteral("none");
    QTest::newRow("whole decimal") << QByteArray(R"({"n":5.0})") << QStringLiteral("fails: decimal");
    QTest::newRow("fraction") << QByteArray(R"({"n":2.5})") << QStringLiteral("fails: decimal");
    QTest::newRow("digits as text") << QByteArray(R"({"n":"3"})") << QStringLiteral("fails: string");
    QTest::newRow("boolean") << QByteArray(R"({"n":true})") << QStringLiteral("fails: boolean");
    QTest::newRow("beyond the range") << QByteArray(R"({"n":9223372036854775808})")
                                      << QStringLiteral("fails: integer out of range");
}

void TestSessionRecords::wholeNumbers() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, outcome);
    const boost::json::value value = toolkit::json::parse(answer);
    const toolkit::json::Reader reader(value);
    QString seen;
    try {
        const std::optional<qint64> number = optionalWholeNumber(reader.find("n"), "n");
        seen = number ? QString::number(*number) : QStringLiteral("none");
    } catch (const toolkit::json::JsonTypeError& error) {
        QCOMPARE(error.key(), std::string("n"));
        QCOMPARE(error.expected(), std::string("integer"));
        seen = QStringLiteral("fails: ") + QString::fromStdString(error.found());
    }
    QCOMPARE(seen, outcome);
}

void TestSessionRecords::isoDateTime_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QDateTime>("expected");  // invalid: none
    const QDate day(2024, 3, 5);
    QTest::newRow("date alone is local midnight") << "2024-03-05" << QDateTime(day, QTime(0, 0));
    QTest::newRow("local with milliseconds") << "2024-03-05T09:07:45.123" << QDateTime(day, QTime(9, 7, 45, 123));
    QTest::newRow("blank separator, no seconds") << "2024-03-05 09:07" << QDateTime(day, QTime(9, 7));
    QTest::newRow("microseconds") << "2024-03-05T09:07:45.123456" << QDateTime(day, QTime(9, 7, 45, 123));
    QTest::newRow("utc") << "2024-03-05T09:07:45Z" << QDateTime(day, QTime(9, 7, 45), Qt::UTC);
    QTest::newRow("offset kept") << "2024-03-05T09:07:45+05:00"
                                 << QDateTime(day, QTime(9, 7, 45), Qt::OffsetFromUTC, 5 * 3600);
    QTest::newRow("offset at the end of year 9999")
        << "9999-12-31T23:00:00-05:00" << QDateTime(QDate(9999, 12, 31), QTime(23, 0), Qt::OffsetFromUTC, -5 * 3600);
    QTest::newRow("no such offset hour") << "2024-03-05T09:07:45+24:00" << QDateTime();
    QTest::newRow("no such offset minute") << "2024-03-05T09:07:45+05:60" << QDateTime();
    QTest::newRow("five-digit year") << "29349-01-26T00:00:00.000" << QDateTime();
    QTest::newRow("day.month.year") << "05.03.2024" << QDateTime();
    QTest::newRow("no such day") << "2024-02-30" << QDateTime();
    QTest::newRow("no such hour") << "2024-03-05T25:00" << QDateTime();
    QTest::newRow("words") << "yesterday" << QDateTime();
}

void TestSessionRecords::isoDateTime() {
    QFETCH(QString, input);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> value = parseIsoDateTime(input);
    QCOMPARE(value.has_value(), expected.isValid());
    if (value) {
        QCOMPARE(*value, expected);
        QCOMPARE(value->timeSpec(), expected.timeSpec());
    }
}

void TestSessionRecords::formatsIsoDateTime() {
    QCOMPARE(formatIsoDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 45, 123))), QString("2024-03-05T09:07:45.123"));
    QCOMPARE(formatIsoDateTime(QDateTime(QDate(987, 1, 2), QTime(0, 0), Qt::UTC)), QString("0987-01-02T00:00:00.000Z"));
    // A time read with an offset is written with it, so it reads back as it came.
    const QString withOffset = QStringLiteral("9999-12-31T23:00:00.000-05:00");
    QCOMPARE(formatIsoDateTime(*parseIsoDateTime(withOffset)), withOffset);
    QCOMPARE(formatIsoDateTime(*parseIsoDateTime(u"2024-03-05T09:07:45+0530")),
             QString("2024-03-05T09:07:45.000+05:30"));
    QCOMPARE(text(isoDateTimeValue(std::nullopt)), QByteArray("null"));
}

void TestSessionRecords::dateTimeRangeIsChecked_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("reads");
    // In UTC: the first and last milliseconds of years 1 to 9999, the years the written form holds.
    QTest::newRow("last millisecond of 9999") << QByteArray(R"({"d":253402300799999})") << true;
    QTest::newRow("first millisecond of 10000") << QByteArray(R"({"d":253402300800000})") << false;
    QTest::newRow("first millisecond of year 1") << QByteArray(R"({"d":-62135596800000})") << true;
    QTest::newRow("before year 1") << QByteArray(R"({"d":-62135596800001})") << false;
    QTest::newRow("year 29349") << QByteArray(R"({"d":864000000000000})") << false;
    QTest::newRow("beyond the timestamp range") << QByteArray(R"({"d":8640000000000001})") << false;
    QTest::newRow("beyond 64 bits") << QByteArray(R"({"d":18446744073709551615})") << false;
}

void TestSessionRecords::dateTimeRangeIsChecked() {
    QFETCH(QByteArray, input);
    QFETCH(bool, reads);
    const boost::json::value read = json(input.toStdString());
    const toolkit::json::Reader reader(read);
    if (reads) {
        const std::optional<QDateTime> value = readDateTime(reader, "d");
        QVERIFY(value.has_value());
        QCOMPARE(parseIsoDateTime(formatIsoDateTime(*value)), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, readDateTime(reader, "d"));
    }
}

// On the autumn change day in New York 01:30 happens twice, first at -04:00, then at -05:00.
void TestSessionRecords::localTimeInTheRepeatedHourReadsBackTheSameInstant() {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    tzset();
    const auto restore = qScopeGuard([&zone] {
        qputenv("TZ", zone);
        tzset();
    });
    const qint64 first = QDateTime(QDate(2024, 11, 3), QTime(5, 30), Qt::UTC).toMSecsSinceEpoch();
    QStringList texts;
    for (const qint64 instant : {first, first + 3600 * 1000}) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime);
        QCOMPARE(local.time(), QTime(1, 30));
        const QString text = formatIsoDateTime(local);
        const std::optional<QDateTime> back = parseIsoDateTime(text);
        QVERIFY(back.has_value());
        QCOMPARE(back->toMSecsSinceEpoch(), instant);
        QCOMPARE(formatIsoDateTime(*back), text);
        texts.append(text);
    }
    QVERIFY(texts.contains(QStringLiteral("2024-11-03T01:30:00.000-04:00")) ||
            texts.contains(QStringLiteral("2024-11-03T01:30:00.000-05:00")));
    // An hour that happens once keeps the form without a zone.
    QCOMPARE(formatIsoDateTime(QDateTime(QDate(2024, 11, 3), QTime(3, 30))), QString("2024-11-03T03:30:00.000"));
}

void TestSessionRecords::otherDateTimeKindsGiveNone() {
    const boost::json::value decimalAndFlag = json(R"({"d":1.5,"b":true})");
    const toolkit::json::Reader decimal(decimalAndFlag);
    QVERIFY(!readDateTime(decimal, "d").has_value());
    QVERIFY(!readDateTime(decimal, "b").has_value());
}

void TestSessionRecords::nanConverter_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<double>("expected");
    QTest::newRow("NaN text") << QByteArray(R"("NaN")") << 0.0;
    QTest::newRow("empty text") << QByteArray(R"("")") << 0.0;
    QTest::newRow("numeric text keeps its number") << QByteArray(R"("12.5")") << 12.5;
    QTest::newRow("whole numeric text") << QByteArray(R"("12")") << 12.0;
    QTest::newRow("integer") << QByteArray("12") << 12.0;
    QTest::newRow("decimal") << QByteArray("-0.25") << -0.25;
    QTest::newRow("text beyond a double") << QByteArray(R"("1e400")") << 0.0;
    QTest::newRow("infinity text") << QByteArray(R"("inf")") << 0.0;
}

void TestSessionRecords::nanConverter() {
    QFETCH(QByteArray, input);
    QFETCH(double, expected);
    const double value = NaNStringToDoubleConverter::fromJson(json(input.toStdString()));
    QCOMPARE(value, expected);
}

void TestSessionRecords::nanConverterRefusesOtherKinds_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("boolean") << QByteArray("true") << "Invalid input for true";
    QTest::newRow("null") << QByteArray("null") << "Invalid input for null";
    QTest::newRow("array") << QByteArray("[1]") << "Invalid input for [1]";
}

void TestSessionRecords::nanConverterRefusesOtherKinds() {
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    try {
        NaNStringToDoubleConverter::fromJson(json(input.toStdString()));
        QFAIL("the conversion should fail");
    } catch (const JsonFormatError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

// 1e400 would become infinity, which no writer can put back.
void TestSessionRecords::nanConverterRefusesNumbersBeyondADouble() {
    for (const char* input : {"1e400", "-1e400"}) {
        try {
            NaNStringToDoubleConverter::fromJson(json(input), "profit");
            QFAIL("an infinite profit was read");
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.key(), std::string("profit"));
        }
    }
}

// What was read is written back unchanged and reads back the same.
void TestSessionRecords::nanConverterWritesWhatItReads() {
    QCOMPARE(text(NaNStringToDoubleConverter::toJson(12.5)), QByteArray("12.5"));
    QCOMPARE(NaNStringToDoubleConverter::fromJson(
                 NaNStringToDoubleConverter::toJson(NaNStringToDoubleConverter::fromJson(json(R"("NaN")")))),
             0.0);
}

KAVSAR_TEST_GUILESS_MAIN(TestSessionRecords)
#include "test_session_records.moc"
