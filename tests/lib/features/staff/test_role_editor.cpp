#include "staff_fixture.h"
#include "support/main/test_main.h"

#include "core/records/user/role_permissions.h"
#include "features/staff/roles/add_role_page.h"
#include "features/staff/roles/role_editor_model.h"
#include "features/staff/widgets/hr_form_fields.h"
#include "features/staff/widgets/page_stack.h"
#include "toolkit/json/json.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::staff;
using kavsar::testing::FakeResponse;

namespace {

const QString kRoleEditorBusiness = QStringLiteral("biz-1");
const QString kAllowedPath = QStringLiteral("/api/role/get-role-permissions/biz-1");

QByteArray codesAnswer(const QStringList& codes) {
    boost::json::array list;
    for (const QString& code : codes)
        list.push_back(toolkit::json::toJsonString(code));
    return toolkit::json::toBytes(boost::json::value(boost::json::object{{"success", true}, {"object", list}}));
}

QStringList allCatalogueCodes() {
    QStringList codes;
    for (const auto& [category, list] : fullPermissionCatalogue())
        codes << list;
    return codes;
}

QStringList autoCodesOf(const QString& position) {
    for (const auto& [code, codes] : roleBasedAutoPermissions()) {
        if (code == position)
            return codes;
    }
    return {};
}

const char* const kNewRoleBody =
    "{\"name\":\"Kassir\",\"permissions\":[\"VIEW_PRODUCT\",\"ADD_TRADE\"],\"description\":\"Kassada\","
    "\"businessId\":\"biz-1\",\"isOffice\":true,\"parentRole\":null,\"users\":[]}";
const char* const kStoredRole =
    "{\"success\":true,\"object\":{\"id\":\"r-7\",\"name\":\"Omborchi\",\"description\":\"Ombor ishlari\","
    "\"permissions\":[\"LEGACY_CODE\",\"VIEW_PRODUCT\"],\"isOffice\":false,"
    "\"parentRole\":{\"id\":\"r-1\",\"name\":\"Boshliq\"},\"users\":[{\"id\":\"u-3\"}]}}";
const char* const kUpdatedRoleBody =
    "{\"name\":\"Omborchi 2\",\"permissions\":[\"LEGACY_CODE\",\"VIEW_PRODUCT\",\"ADD_TRADE\"],"
    "\"description\":\"Ombor ishlari\",\"businessId\":\"biz-1\",\"isOffice\":false,"
    "\"parentRole\":{\"id\":\"r-1\",\"name\":\"Boshliq\"},\"users\":[{\"id\":\"u-3\"}]}";

}  // namespace

// The role editor: the automatic codes of the core positions, the catalogue the server
// allows, and the exact bodies of a new role and an update.
class TestRoleEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::StaffFixture>(); }

    void init() {
        resetCategorizedPermissions();
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-hr"));
        m_fixture->setSession(kRoleEditorBusiness, QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", kAllowedPath, FakeResponse::json(200, codesAnswer(allCatalogueCodes())));
        m_fixture->server.on("POST", QStringLiteral("/api/role"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        m_fixture->server.on("PUT", QStringLiteral("/api/role/r-7"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
    }

    void cleanup() { resetCategorizedPermissions(); }

    // Granting and taking back positions and codes, one table of steps each.
    void toggles_data() {
        QTest::addColumn<QStringList>("steps");  // "+CODE" grants, "-CODE" takes back
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("lastAdded");
        const QStringList agent = autoCodesOf(QStringLiteral("AGENT"));
        const QStringList trader = autoCodesOf(QStringLiteral("TRADER"));
        QStringList agentThenTrader =
            QStringList{QStringLiteral("AGENT")} + agent + QStringList{QStringLiteral("TRADER")};
        int traderOnly = 0;
        for (const QString& code : trader) {
            if (!agentThenTrader.contains(code)) {
                agentThenTrader << code;
                ++traderOnly;
            }
        }
        QTest::newRow("trader after agent counts only its own codes")
            << QStringList{"+AGENT", "+TRADER"} << agentThenTrader << traderOnly;
        QStringList afterAgentOut = agentThenTrader;
        afterAgentOut.removeOne(QStringLiteral("AGENT"));
        for (const QString& code : agent)
            afterAgentOut.removeOne(code);
        QTest::newRow("taking agent back drops its codes though trader stays")
            << QStringList{"+AGENT", "+TRADER", "-AGENT"} << afterAgentOut << 0;
        QVERIFY(!afterAgentOut.contains(QStringLiteral("ADD_TRADE")));
        QTest::newRow("a granted position still appends what is missing")
            << QStringList{"+TRADER", "-ADD_TRADE", "+TRADER"} <<
            [&] {
                QStringList codes = QStringList{QStringLiteral("TRADER")} + trader;
                codes.removeOne(QStringLiteral("ADD_TRADE"));
                codes << QStringLiteral("ADD_TRADE");
                return codes;
            }()
            << 1;
        QTest::newRow("a plain code has no automatic codes")
            << QStringList{"+VIEW_PRODUCT", "+VIEW_PRODUCT"} << QStringList{"VIEW_PRODUCT"} << 0;
    }
    void toggles() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(int, lastAdded);
        RoleEditorModel model;
        int added = 0;
        for (const QString& step : steps)
            added = model.toggle(step.mid(1), step.startsWith(u'+'));
        QCOMPARE(model.selected(), expected);
        QCOMPARE(added, lastAdded);
    }

    // The allowed codes shape the catalogue and the automatic table; each restriction starts
    // from the built-in catalogue, so a wider one later shows what an earlier one hid.
    void allowedCodes() {
        RoleEditorModel model;
        model.applyAllowed({QStringLiteral("AGENT"), QStringLiteral("TRADER"), QStringLiteral("ADD_TRADE"),
                            QStringLiteral("VIEW_PRODUCT")});
        QStringList positions;
        for (const auto& [position, codes] : model.autoTable()) {
            positions << position;
            QCOMPARE(codes, QStringList({QStringLiteral("ADD_TRADE"), QStringLiteral("VIEW_PRODUCT")}));
        }
        QCOMPARE(positions, QStringList({QStringLiteral("AGENT"), QStringLiteral("TRADER")}));
        QCOMPARE(model.toggle(QStringLiteral("DELIVERY"), true), 0);
        QCOMPARE(categorizedPermissions().first().second,
                 QStringList({QStringLiteral("AGENT"), QStringLiteral("TRADER")}));

        RoleEditorModel wider;
        wider.applyAllowed(allCatalogueCodes());
        QCOMPARE(categorizedPermissions(), fullPermissionCatalogue());
        QCOMPARE(wider.autoTable(), roleBasedAutoPermissions());
    }

    // A new role: the body the server receives, byte for byte.
    void newRoleBody() {
        AddRolePage page(m_fixture->services(), kRoleEditorBusiness);
        QTRY_VERIFY(!page.loading());
        page.findChild<CustomTextField*>(QStringLiteral("roleNameField"))->setText(QStringLiteral("  Kassir "));
        page.findChild<CustomTextField*>(QStringLiteral("roleDescriptionField"))->setText(QStringLiteral("Kassada "));
        page.switchOf(QStringLiteral("VIEW_PRODUCT"))->click();
        page.switchOf(QStringLiteral("ADD_TRADE"))->click();
        QSignalSpy saved(&page, &AddRolePage::saved);
        page.findChild<QPushButton*>(QStringLiteral("saveRoleButton"))->click();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray(kNewRoleBody));
    }

    // An update keeps what the editor does not show: the description, the office flag, the
    // parent role and the users, and codes no card has.
    void updateKeepsTheStoredRole() {
        m_fixture->server.on("GET", QStringLiteral("/api/role/r-7"), FakeResponse::json(200, QByteArray(kStoredRole)));
        AddRolePage page(m_fixture->services(), kRoleEditorBusiness, QStringLiteral("r-7"), QStringLiteral("Omborchi"));
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.switchOf(QStringLiteral("LEGACY_CODE")) == nullptr);
        QVERIFY(page.switchOf(QStringLiteral("VIEW_PRODUCT"))->isChecked());
        page.findChild<CustomTextField*>(QStringLiteral("roleNameField"))->setText(QStringLiteral("Omborchi 2"));
        page.switchOf(QStringLiteral("ADD_TRADE"))->click();
        QSignalSpy saved(&page, &AddRolePage::saved);
        page.findChild<QPushButton*>(QStringLiteral("saveRoleButton"))->click();
        QTRY_COMPARE(saved.count(), 1);
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.method, QByteArray("PUT"));
        QCOMPARE(sent.body, QByteArray(kUpdatedRoleBody));
    }

    // A role that could not be loaded is never saved: the save would clear it on the server.
    void unloadedRoleIsNotSaved_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("dialogText");
        QTest::newRow("refused") << 404 << QByteArray("{\"success\":false}") << QStringLiteral("404");
        QTest::newRow("not a success") << 200 << QByteArray("{\"success\":false}")
                                       << QStringLiteral("Ruxsatlarni yuklashda xatolik!");
    }
    void unloadedRoleIsNotSaved() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, dialogText);
        m_fixture->server.on("GET", QStringLiteral("/api/role/r-7"), FakeResponse::json(status, answer));
        AddRolePage page(m_fixture->services(), kRoleEditorBusiness, QStringLiteral("r-7"), QStringLiteral("Omborchi"));
        QTRY_VERIFY(!page.loading());
        QTRY_VERIFY(page.findChild<QLabel*>(QStringLiteral("roleErrorText")));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("roleErrorText"))->text().contains(dialogText));
        page.switchOf(QStringLiteral("VIEW_PRODUCT"))->click();
        page.findChild<QPushButton*>(QStringLiteral("saveRoleButton"))->click();
        QTest::qWait(100);
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            QVERIFY2(request.method != "PUT", request.requestLine.constData());
    }

    // Without the allowed codes the catalogue and the automatic table stay whole.
    void failedAllowedCodesKeepEverything() {
        m_fixture->server.on("GET", kAllowedPath, FakeResponse::json(500, QByteArray("{}")));
        AddRolePage page(m_fixture->services(), kRoleEditorBusiness);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(categorizedPermissions(), fullPermissionCatalogue());
        page.switchOf(QStringLiteral("RORAVUZU"))->click();
        QCOMPARE(page.model().selected(),
                 QStringList{QStringLiteral("RORAVUZU")} + autoCodesOf(QStringLiteral("RORAVUZU")));
    }

    // The notice of the codes a position brings along agrees with its count in every language.
    void automaticCodesNoticeAgreesWithItsCount_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("alreadyChosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ru, one") << "ru" << 17 << "1 автоматическое разрешение добавлено";
        QTest::newRow("ru, few") << "ru" << 16 << "2 автоматических разрешения добавлено";
        QTest::newRow("ru, many") << "ru" << 0 << "18 автоматических разрешений добавлено";
        QTest::newRow("en, one") << "en" << 17 << "1 automatic permission added";
        QTest::newRow("en, many") << "en" << 0 << "18 automatic permissions added";
        QTest::newRow("uz") << "uz" << 16 << "2 ta avtomatik ruxsat qo‘shildi";
    }
    void automaticCodesNoticeAgreesWithItsCount() {
        QFETCH(QString, language);
        QFETCH(int, alreadyChosen);
        QFETCH(QString, expected);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        QWidget window;
        window.resize(700, 800);
        auto* page = new AddRolePage(m_fixture->services(), kRoleEditorBusiness, {}, {}, &window);
        window.show();
        QTRY_VERIFY(!page->loading());
        const QStringList codes = autoCodesOf(QStringLiteral("RORAVUZU"));
        QCOMPARE(codes.size(), qsizetype(18));
        for (const QString& code : codes.first(alreadyChosen))
            page->switchOf(code)->click();
        page->switchOf(QStringLiteral("RORAVUZU"))->click();
        QTRY_VERIFY(window.findChild<QLabel*>(QStringLiteral("noticeBarText")));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("noticeBarText"))->text(), expected);
    }

    // Opening the editor, for a new role or a stored one, leaves the user's language and its
    // stored choice as they were, and the page speaks that language.
    void openingKeepsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("stored");
        QTest::newRow("en, new role") << "en" << false;
        QTest::newRow("ru, stored role") << "ru" << true;
    }
    void openingKeepsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(bool, stored);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        const QString expectedSave = tr.text(QStringLiteral("rollar.save"));
        QVERIFY(expectedSave != QStringLiteral("rollar.save"));
        m_fixture->server.on("GET", QStringLiteral("/api/role/r-7"), FakeResponse::json(200, QByteArray(kStoredRole)));
        QSignalSpy changes(&tr, &Tr::languageChanged);
        AddRolePage page(m_fixture->services(), kRoleEditorBusiness,
                         stored ? std::optional<QString>(QStringLiteral("r-7")) : std::nullopt,
                         stored ? std::optional<QString>(QStringLiteral("Omborchi")) : std::nullopt);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(tr.language(), language);
        QCOMPARE(ApiClient::preferences()->value(QLatin1String(Tr::kLocaleKey)).toString(), language);
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("saveRoleButton"))->text(), expectedSave);
    }

    // A search that matches nothing hides every row and keeps every card.
    void searchKeepsTheCards() {
        AddRolePage page(m_fixture->services(), kRoleEditorBusiness);
        QTRY_VERIFY(!page.loading());
        auto* search = page.findChild<CustomTextField*>(QStringLiteral("permissionSearchField"));
        QTest::keyClicks(search->field(), QStringLiteral("zzqx"));
        QVERIFY(!page.rowShown(QStringLiteral("VIEW_PRODUCT")));
        QCOMPARE(page.findChildren<QWidget*>(QStringLiteral("permissionCard")).size(),
                 fullPermissionCatalogue().size());
        search->field()->selectAll();
        QTest::keyClick(search->field(), Qt::Key_Backspace);
        QVERIFY(page.rowShown(QStringLiteral("VIEW_PRODUCT")));
    }

    // A name of blanks or no code stops the save before anything is sent.
    void incompleteRoleIsRefused() {
        AddRolePage page(m_fixture->services(), kRoleEditorBusiness);
        QTRY_VERIFY(!page.loading());
        page.findChild<CustomTextField*>(QStringLiteral("roleNameField"))->setText(QStringLiteral("   "));
        page.switchOf(QStringLiteral("VIEW_PRODUCT"))->click();
        page.findChild<QPushButton*>(QStringLiteral("saveRoleButton"))->click();
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.lastRequest().method, QByteArray("GET"));
    }

private:
    std::unique_ptr<testing::StaffFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestRoleEditor)
#include "test_role_editor.moc"
