#include "shell/management/menu/management_menu.h"
#include "support/main/test_main.h"

#include "lib/shell/menus/menu_testing.h"

#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using namespace kavsar;
using kavsar::PageArgument;
using kavsar::testing::titles;
using kavsar::testing::u8;

Q_DECLARE_METATYPE(std::optional<ManagementPageIds>)

namespace {

const MenuCategory* managementEntry(const QList<MenuCategory>& menu, const QString& path) {
    const QList<MenuCategory>* level = &menu;
    const MenuCategory* found = nullptr;
    for (const QString& part : path.split(u'/')) {
        found = nullptr;
        for (const MenuCategory& entry : *level) {
            if (entry.title == part)
                found = &entry;
        }
        if (!found)
            return nullptr;
        level = &found->subMenu;
    }
    return found;
}

OpenPageAction pageOf(const QString& path) {
    const QList<MenuCategory> menu = ManagementMenuServices::getManagementMenu();
    const MenuCategory* entry = managementEntry(menu, path);
    if (!entry || !std::holds_alternative<OpenPageAction>(entry->onTap))
        qFatal("no page entry at %s", qPrintable(path));
    return std::get<OpenPageAction>(entry->onTap);
}

void visitAll(const QList<MenuCategory>& entries, int depth, const std::function<void(const MenuCategory&, int)>& f) {
    for (const MenuCategory& entry : entries) {
        f(entry, depth);
        visitAll(entry.subMenu, depth + 1, f);
    }
}

constexpr auto kFails = "<fails>";

}  // namespace

class TestManagementMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void treeHasFourSectionsAndThreeLevels() {
        const QList<MenuCategory> menu = ManagementMenuServices::getManagementMenu();
        QCOMPARE(titles(menu), QStringList({"Ai maslahatchi", u8("Rahbar bo‘limi"), "Hr bo'limi", "Online ofis"}));
        QCOMPARE(titles(menu.at(0).subMenu), QStringList({"Ai yordam", "AI biznes diagnostikasi"}));
        QCOMPARE(titles(menu.at(1).subMenu), QStringList({"Missiya & Qadriyatlar", "Biznes vizyon", "erp_planning"}));
        const QList<MenuCategory>& hr = menu.at(2).subMenu;
        QCOMPARE(titles(hr), QStringList({"Tashkiliy tuzilma", "Davomad", "Rekruting (Xodim topish)", "Standartlar",
                                          "Oylik va KPI lar", "Kadrlar bo'limi", "LMS darslik"}));
        QList<qsizetype> sizes;
        for (const MenuCategory& group : hr)
            sizes.append(group.subMenu.size());
        QCOMPARE(sizes, QList<qsizetype>({4, 3, 5, 1, 3, 2, 2}));
        QCOMPARE(titles(hr.at(2).subMenu), QStringList({"Vakansiyalar", "Nomzodlar", "hr_manager.recruiting_statuses",
                                                        "Adaptatsiya tasklari", "hr_manager.recruiting_settings"}));
        QVERIFY(menu.at(3).subMenu.isEmpty());
    }

    void everyEntryIsKnownByPictureOrGlyphNeverByRoute() {
        const QSet<QString> pictured = {"Ai maslahatchi", u8("Rahbar bo‘limi"), "Hr bo'limi", "Ai yordam",
                                        "erp_planning"};
        int count = 0;
        visitAll(ManagementMenuServices::getManagementMenu(), 1, [&](const MenuCategory& entry, int depth) {
            ++count;
            QVERIFY(depth <= 3);
            QVERIFY(entry.route.isEmpty());
            QVERIFY(entry.titleIsKey);
            QCOMPARE(entry.hasOnTap(), entry.subMenu.isEmpty());
            if (pictured.contains(entry.title)) {
                QVERIFY2(entry.imagePath.startsWith("assets/images/"), qPrintable(entry.title));
                QVERIFY(entry.icon.isEmpty());
            } else {
                QVERIFY2(!entry.icon.isEmpty(), qPrintable(entry.title));
                QVERIFY(entry.imagePath.isEmpty());
            }
        });
        QCOMPARE(count, 4 + 2 + 3 + 7 + 20);
    }

    void navigatingLeavesMatchTheMainMenu() {
        const QList<MenuCategory> menu = ManagementMenuServices::getManagementMenu();
        const auto path = [&](const QString& p) {
            return std::get<kavsar::NavigateAction>(managementEntry(menu, p)->onTap).path;
        };
        QCOMPARE(path("Ai maslahatchi/Ai yordam"), "/aigrid");
        QCOMPARE(path(u8("Rahbar bo‘limi/erp_planning")), "/analytics");
    }

    void pagesAreOpenedWithWhatTheyNeed_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QList<PageArgument>>("arguments");
        QTest::addColumn<bool>("readsBusinessId");

        const PageArgument client = PageArgument::Client;
        const PageArgument business = PageArgument::BusinessId;
        QTest::newRow("diagnostic") << "Ai maslahatchi/AI biznes diagnostikasi"
                                    << "DiagnosticDashboardPage" << QList{client, business} << true;
        QTest::newRow("org generator reads nothing") << "Hr bo'limi/Tashkiliy tuzilma/ORG struktura tuzish"
                                                     << "OrgGeneratorChatPage" << QList<PageArgument>{} << false;
        QTest::newRow("additional duties need but do not get the id")
            << u8("Hr bo'limi/Tashkiliy tuzilma/Qo‘shimcha vazifalar") << "AdditionalTaskPage" << QList{client} << true;
        QTest::newRow("qr screen reads nothing") << "Hr bo'limi/Davomad/Kelish-ketish QR"
                                                 << "QRScreen" << QList{client} << false;
        QTest::newRow("attendance") << "Hr bo'limi/Davomad/Ish tabeli"
                                    << "AttendancePage" << QList{business, client} << true;
        QTest::newRow("staff") << "Hr bo'limi/Kadrlar bo'limi/Amaldagi hodimlar"
                               << "StaffScreen" << QList{business, client} << true;
        QTest::newRow("exam takes the user id") << "Hr bo'limi/LMS darslik/Imtihondan o'tish"
                                                << "EmployeeLessonList" << QList{client, PageArgument::UserId} << true;
        QTest::newRow("online office") << "Online ofis"
                                       << "HrGroupChatRoomsPage" << QList{client, business} << true;
    }

    void pagesAreOpenedWithWhatTheyNeed() {
        QFETCH(QString, path);
        QFETCH(QString, page);
        QFETCH(QList<PageArgument>, arguments);
        QFETCH(bool, readsBusinessId);
        const OpenPageAction action = pageOf(path);
        QCOMPARE(action.page, page);
        QCOMPARE(action.arguments, arguments);
        QCOMPARE(action.readsBusinessId, readsBusinessId);
    }

    void eachCallBuildsTheSameTreeAnew() {
        QCOMPARE(ManagementMenuServices::getManagementMenu(), ManagementMenuServices::getManagementMenu());
    }

    void idsAreReadBeforeOpening_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("businessId");  // kFails: the read fails
        QTest::addColumn<QString>("userId");
        QTest::addColumn<std::optional<ManagementPageIds>>("expected");
        QTest::addColumn<int>("businessReads");
        QTest::addColumn<int>("userReads");

        const QString staff = "Hr bo'limi/Kadrlar bo'limi/Amaldagi hodimlar";
        const QString exam = "Hr bo'limi/LMS darslik/Imtihondan o'tish";
        const QString qr = "Hr bo'limi/Davomad/Kelish-ketish QR";
        const auto ids = [](QString b, QString u) { return std::optional(ManagementPageIds{b, u}); };
        const std::optional<ManagementPageIds> none;

        QTest::newRow("business id read") << staff << "b1"
                                          << "u1" << ids("b1", "") << 1 << 0;
        QTest::newRow("empty business id") << staff << ""
                                           << "u1" << none << 1 << 0;
        QTest::newRow("failed read") << staff << kFails << "u1" << none << 1 << 0;
        QTest::newRow("qr screen opens without reading") << qr << kFails << "" << ids("", "") << 0 << 0;
        QTest::newRow("exam with both ids") << exam << "b1"
                                            << "u1" << ids("b1", "u1") << 1 << 1;
        QTest::newRow("exam without user id") << exam << "b1"
                                              << "" << none << 1 << 1;
        QTest::newRow("exam stops at an empty business id") << exam << ""
                                                            << "u1" << none << 1 << 0;
        QTest::newRow("exam with a failed user read") << exam << "b1" << kFails << none << 1 << 1;
        QTest::newRow("additional duties need the id") << u8("Hr bo'limi/Tashkiliy tuzilma/Qo‘shimcha vazifalar") << ""
                                                       << "" << none << 1 << 0;
    }

    void idsAreReadBeforeOpening() {
        QFETCH(QString, path);
        QFETCH(QString, businessId);
        QFETCH(QString, userId);
        QFETCH(std::optional<ManagementPageIds>, expected);
        QFETCH(int, businessReads);
        QFETCH(int, userReads);

        int businessCount = 0;
        int userCount = 0;
        const auto reader = [](QString value, int& count) {
            return [value, &count]() -> QCoro::Task<QString> {
                ++count;
                if (value == kFails)
                    throw std::runtime_error("no token");
                co_return value;
            };
        };
        if ((businessId == kFails && businessReads > 0) || (userId == kFails && userReads > 0))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no token"));
        const std::optional<ManagementPageIds> result = QCoro::waitFor(
            prepareManagementPage(pageOf(path), reader(businessId, businessCount), reader(userId, userCount)));
        QCOMPARE(result, expected);
        QCOMPARE(businessCount, businessReads);
        QCOMPARE(userCount, userReads);
    }

    void diagnosticReportsAMissingBusinessId() {
        const auto empty = []() -> QCoro::Task<QString> { co_return QString(); };
        QTest::ignoreMessage(QtWarningMsg, "❌ Business ID topilmadi");
        QCOMPARE(QCoro::waitFor(prepareManagementPage(pageOf("Ai maslahatchi/AI biznes diagnostikasi"), empty, empty)),
                 std::nullopt);
        QTest::failOnWarning(QRegularExpression("."));
        QCOMPARE(QCoro::waitFor(prepareManagementPage(pageOf("Online ofis"), empty, empty)), std::nullopt);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestManagementMenu)
#include "test_management_menu.moc"
