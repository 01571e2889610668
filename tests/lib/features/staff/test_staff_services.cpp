#include "staff_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "features/staff/form/edit_staff_body.h"
#include "features/staff/models/staff_entry.h"
#include "features/staff/models/staff_models.h"
#include "features/staff/service/dismissal_service.h"
#include "features/staff/service/staff_service.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::staff;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

boost::json::object objectOf(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

const char* const kStoredEmployee =
    "{\"id\":\"e-1\",\"jobId\":7,\"firstName\":\"Ali\",\"lastName\":\"Valiyev\",\"username\":\"ali\","
    "\"password\":\"$2a$hash\",\"address\":\"Toshkent\",\"birthday\":631152000000,\"bonusesId\":[1],"
    "\"description\":null,\"probation\":{\"days\":30},\"workingTime\":\"FULL\",\"businessId\":\"biz-1\","
    "\"photoId\":\"ph-1\",\"roleId\":\"r-2\",\"hikvisionId\":\"12\"}";
const char* const kEditedBody =
    "{\"active\":true,\"address\":\"Toshkent\",\"arrivalTime\":\"09:00\",\"birthday\":631152000000,"
    "\"bonusesId\":[1],\"branchId\":[\"b-2\",\"b-1\"],\"branches\":[{\"id\":\"b-1\",\"name\":\"Markaz\"},"
    "{\"id\":\"b-2\",\"name\":\"Chilonzor\"}],\"businessId\":\"biz-1\",\"description\":null,"
    "\"email\":\"no-email@example.com\",\"enabled\":true,\"firstName\":\"Ali \",\"id\":\"e-1\",\"jobId\":7,"
    "\"lastName\":\"Valiyev\",\"leaveTime\":\"18:00\",\"password\":\"$2a$hash\",\"phoneNumber\":\"+998 (90) "
    "111-22-33\","
    "\"photoId\":\"ph-1\",\"probation\":{\"days\":30},\"roleId\":\"r-2\",\"roleName\":\"string\",\"salary\":0,"
    "\"sex\":true,\"username\":\"ali\",\"workingTime\":\"FULL\",\"hikvisionId\":\"77\"}";
const char* const kCreateBody =
    "{\"firstName\":\"Ali\",\"lastName\":\"\",\"username\":\"ali\",\"password\":\"p\",\"phoneNumber\":\"+998\","
    "\"arrivalTime\":\"\",\"leaveTime\":\"\",\"birthday\":\"\",\"roleId\":\"r-1\",\"branchId\":[\"b-2\",\"b-1\"],"
    "\"businessId\":\"biz-1\",\"photoId\":null,\"active\":true,\"enabled\":true}";

}  // namespace

// The HR services against the fake server, the values the staff cards and actions read from
// an employee, and the body an edit sends back.
class TestStaffServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::StaffFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-hr"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
    }

    void createStaffBodyAndFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");  // empty: created
        QTest::newRow("created") << 200 << QByteArray("{\"success\":true,\"object\":\"e-9\"}") << QString();
        QTest::newRow("refused with the server's words")
            << 409 << QByteArray("{\"success\":false,\"message\":\"Bu login band\"}")
            << QStringLiteral("Bu login band");
        QTest::newRow("200 but not a success, no message")
            << 200 << QByteArray("{\"success\":false}") << QStringLiteral("Failed to create staff");
        QTest::newRow("an answer that is no object")
            << 400 << QByteArray("[1]") << QStringLiteral("Failed to create staff");
        QTest::newRow("server error with a message")
            << 500 << QByteArray("{\"message\":\"DB down\"}") << QStringLiteral("DB down");
    }
    void createStaffBodyAndFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        m_fixture->server.on("POST", QStringLiteral("/api/user"), FakeResponse::json(status, answer));
        StaffService service(*m_fixture->client);
        CreateStaffDto dto{QStringLiteral("Ali"),
                           {},
                           QStringLiteral("ali"),
                           QStringLiteral("p"),
                           QStringLiteral("+998"),
                           {},
                           {},
                           {},
                           std::nullopt,
                           QStringLiteral("r-1"),
                           {QStringLiteral("b-2"), QStringLiteral("b-1")},
                           QStringLiteral("biz-1")};
        QString caught;
        try {
            runTask(service.createStaff(dto));
        } catch (const BackendFailure& error) {
            caught = error.message();
        }
        QCOMPARE(caught, failure);
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray(kCreateBody));
    }

    void availability_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("free");
        QTest::newRow("true") << FakeResponse::json(200, QByteArray("true")) << true;
        QTest::newRow("false") << FakeResponse::json(200, QByteArray("false")) << false;
        QTest::newRow("a plain true, as the server sends it") << FakeResponse::text(200, "true") << true;
        QTest::newRow("a plain true with a line end") << FakeResponse::text(200, "true\n") << true;
        QTest::newRow("a plain false") << FakeResponse::text(200, "false") << false;
        QTest::newRow("the text true is not the value true")
            << FakeResponse::json(200, QByteArray("\"true\"")) << false;
        QTest::newRow("an envelope") << FakeResponse::json(200, QByteArray("{\"success\":true}")) << false;
        QTest::newRow("refused") << FakeResponse::json(404, QByteArray("true")) << false;
        QTest::newRow("no answer") << FakeResponse::drop() << false;
    }
    void availability() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, free);
        m_fixture->server.on("GET", QStringLiteral("/api/auth/check-username"), answer);
        StaffService service(*m_fixture->client);
        QCOMPARE(runTask(service.checkUsernameAvailable(QStringLiteral("a+b c"))), free);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("username")), QStringLiteral("a+b c"));
    }

    // A role list whose name is not text fails as a whole; ids of any kind are read as text.
    void rolesAndBranches() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/role/get-by-business/biz-1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":5,\"name\":\"Admin\"},"
                                               "{\"id\":\"r-2\",\"name\":\"Sotuvchi\"}]}")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/branch/get-all-by-business-id/biz-1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"b-1\",\"name\":3}]}")));
        StaffService service(*m_fixture->client);
        const QList<RoleModel> roles = runTask(service.fetchRoles());
        QCOMPARE(roles, (QList<RoleModel>{{QStringLiteral("5"), QStringLiteral("Admin")},
                                          {QStringLiteral("r-2"), QStringLiteral("Sotuvchi")}}));
        QCOMPARE(assignableRoles(roles), (QList<RoleModel>{{QStringLiteral("r-2"), QStringLiteral("Sotuvchi")}}));
        QString failure;
        try {
            runTask(service.fetchBranches());
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        QCOMPARE(failure, QStringLiteral("Branches could not be fetched"));
    }

    // The server's own "admin" role is shown by its title in the chosen language; a shop's own
    // role names are never translated.
    void roleNamesAsShown_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("admin, uz") << "uz" << "admin" << "Administrator";
        QTest::newRow("Admin, ru") << "ru" << "Admin" << "Администратор";
        QTest::newRow("ADMIN with blanks, en") << "en" << " ADMIN " << "Administrator";
        QTest::newRow("a shop's role") << "ru" << "Sotuvchi" << "Sotuvchi";
        QTest::newRow("a longer name") << "en" << "admin yordamchisi" << "admin yordamchisi";
        QTest::newRow("no name") << "en" << "" << "";
    }
    void roleNamesAsShown() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        QVERIFY(tr.setLanguage(language));
        const QString shown = shownRoleName(tr, name);
        tr.setLanguage(before);
        QCOMPARE(shown, expected);
    }

    // Warnings accept only 200; dismissal and restoring accept 201 too; nothing throws.
    void dismissalStatuses_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        for (const char* operation : {"warn", "unwarn", "dismiss", "restore"}) {
            const bool lenient = QByteArray(operation) == "dismiss" || QByteArray(operation) == "restore";
            QTest::addRow("%s 200", operation) << QString::fromLatin1(operation) << 200 << true;
            QTest::addRow("%s 201", operation) << QString::fromLatin1(operation) << 201 << lenient;
            QTest::addRow("%s 404", operation) << QString::fromLatin1(operation) << 404 << false;
            QTest::addRow("%s 500", operation) << QString::fromLatin1(operation) << 500 << false;
        }
    }
    void dismissalStatuses() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(bool, done);
        m_fixture->server.route("PUT", testing::Match::Prefix, QStringLiteral("/api/user/"),
                                FakeResponse::json(status, QByteArray("{}")));
        DismissalService service(*m_fixture->client);
        bool answered = false;
        QString path;
        if (operation == u"warn") {
            answered = runTask(service.addWarning(QStringLiteral("e 1"), QStringLiteral(" late ")));
            path = QStringLiteral("/api/user/warning/e 1");
        } else if (operation == u"unwarn") {
            answered = runTask(service.removeWarning(QStringLiteral("e 1")));
            path = QStringLiteral("/api/user/warning/remove/e 1");
        } else if (operation == u"dismiss") {
            answered =
                runTask(service.dismissUser(QStringLiteral("e 1"), QStringLiteral("ketdi"), QStringLiteral("GREEN")));
            path = QStringLiteral("/api/user/dismiss/e 1");
        } else {
            answered = runTask(service.restoreUser(QStringLiteral("e 1")));
            path = QStringLiteral("/api/user/restore/e 1");
        }
        QCOMPARE(answered, done);
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.path, path);
        if (operation == u"warn") {
            QCOMPARE(sent.queryItems,
                     (QList<std::pair<QString, QString>>{{"description", " late "}, {"status", "RED"}}));
        }
    }

    // A page's "content" or a bare list is read; a refusal, a fault or a proxy's page is a
    // failure, never a list of nobody.
    void dismissedList_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("failed");
        QTest::newRow("a page") << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"content\":[{\"id\":\"a\"},{\"id\":\"b\"}]}}"))
                                << QStringList{"a", "b"} << false;
        QTest::newRow("a bare list") << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"a\"},{\"id\":\"b\"}]}"))
                                     << QStringList{"a", "b"} << false;
        QTest::newRow("another shape") << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"items\":[]}}"))
                                       << QStringList{} << false;
        QTest::newRow("not a success") << FakeResponse::json(200, QByteArray("{\"success\":false,\"object\":[{\"id\":\"a\"}]}"))
                                       << QStringList{} << true;
        QTest::newRow("refused with a list")
            << FakeResponse::json(403, QByteArray("{\"success\":true,\"object\":[{\"id\":\"a\"}]}")) << QStringList{} << true;
        QTest::newRow("a proxy's page") << FakeResponse::text(200, "<html>Bad Gateway</html>", "text/html")
                                        << QStringList{} << true;
    }
    void dismissedList() {
        QFETCH(FakeResponse, answer);
        QFETCH(QStringList, ids);
        QFETCH(bool, failed);
        m_fixture->server.on("GET", QStringLiteral("/api/user/dismissed-list/biz-1"), answer);
        DismissalService service(*m_fixture->client);
        QStringList read;
        bool threw = false;
        try {
            for (const boost::json::object& entry : runTask(service.getDismissedUsers(QStringLiteral("biz-1"))))
                read << memberText(entry, "id").value_or(QString());
        } catch (const std::exception&) {
            threw = true;
        }
        QCOMPARE(threw, failed);
        QCOMPARE(read, ids);
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("page=0&size=100"));
    }

    // What the cards and actions read of an employee.
    void entryValues_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<int>("salaryKind");
        QTest::addColumn<QString>("salaryBranch");
        QTest::addColumn<QString>("chatBranch");  // "-" for none
        QTest::addColumn<QString>("branchLine");
        using K = SalaryBranch::Kind;
        QTest::newRow("warned, own branch") << QByteArray(
                                                   "{\"id\":\"e\",\"warningStatus\":\"RED\",\"branchId\":\"b-9\","
                                                   "\"branches\":[{\"id\":\"b-1\",\"name\":\"Markaz\"}]}")
                                            << true << int(K::direct) << "b-9"
                                            << "b-9"
                                            << "Markaz";
        QTest::newRow("lower case red is no warning; empty own branch still counts for pay")
            << QByteArray(
                   "{\"warningStatus\":\"red\",\"branchId\":\"\",\"branches\":[{\"id\":\"b-1\",\"name\":\"A\"},"
                   "{\"id\":\"b-2\",\"name\":\"B\"}]}")
            << false << int(K::direct) << ""
            << "b-1"
            << "A, B";
        QTest::newRow("no own branch, several to choose")
            << QByteArray(
                   "{\"branches\":[{\"id\":\"b-1\",\"name\":\"A\"},{\"id\":\"b-2\",\"name\":\"B\"},{\"id\":3,\"name\":"
                   "\"C\"}]}")
            << false << int(K::choose) << ""
            << "b-1"
            << "A, B, C";
        QTest::newRow("no branch at all") << QByteArray("{\"branches\":[]}") << false << int(K::none) << ""
                                          << "-"
                                          << "Filial topilmadi";
    }
    void entryValues() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, warned);
        QFETCH(int, salaryKind);
        QFETCH(QString, salaryBranch);
        QFETCH(QString, chatBranch);
        QFETCH(QString, branchLine);
        const StaffEntry read = StaffEntry::fromObject(objectOf(entry.constData()));
        QCOMPARE(read.warned, warned);
        const SalaryBranch pay = salaryBranchOf(read.json);
        QCOMPARE(int(pay.kind), salaryKind);
        QCOMPARE(pay.branchId, salaryBranch);
        QCOMPARE(taskChatBranchOf(read.json).value_or(QStringLiteral("-")), chatBranch);
        QCOMPARE(branchNames(read.json.if_contains("branches")), branchLine);
    }

    void age_data() {
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QString>("age");
        QTest::newRow("birthday today") << QDate(1990, 6, 15) << "36 yrs";
        QTest::newRow("birthday tomorrow") << QDate(1990, 6, 16) << "35 yrs";
        QTest::newRow("born tomorrow") << QDate(2026, 6, 16) << "-1 yrs";
        QTest::newRow("leap day") << QDate(2000, 2, 29) << "26 yrs";
    }
    void age() {
        QFETCH(QDate, born);
        QFETCH(QString, age);
        const QDateTime now(QDate(2026, 6, 15), QTime(10, 0));
        QCOMPARE(calculateAge(QDateTime(born, QTime(12, 0)).toMSecsSinceEpoch(), now), age);
        QCOMPARE(calculateAge(std::nullopt, now), QStringLiteral("N/A"));
    }

    // An edit sends the stored record back with the edited fields in place.
    void editBody() {
        EditStaffFields fields;
        fields.firstName = QStringLiteral("Ali ");
        fields.lastName = QStringLiteral("Valiyev");
        fields.username = QStringLiteral("ali");
        fields.phoneNumber = QStringLiteral("+998 (90) 111-22-33");
        fields.arrivalTime = QStringLiteral("09:00");
        fields.leaveTime = QStringLiteral("18:00");
        fields.roleId = QStringLiteral("r-2");
        fields.chosenBranchIds = {QStringLiteral("b-2"), QStringLiteral("b-1")};
        fields.businessBranches = {{QStringLiteral("b-1"), QStringLiteral("Markaz")},
                                   {QStringLiteral("b-2"), QStringLiteral("Chilonzor")},
                                   {QStringLiteral("b-3"), QStringLiteral("Yunusobod")}};
        fields.hikvisionId = QStringLiteral("  77 ");
        const boost::json::object record = objectOf(kStoredEmployee);
        QCOMPARE(toolkit::json::toBytes(boost::json::value(editStaffBody(record, fields))), QByteArray(kEditedBody));

        fields.newPassword = QStringLiteral("yangi");
        fields.uploadedPhotoId = QStringLiteral("ph-2");
        const boost::json::object changed = editStaffBody(record, fields);
        QCOMPARE(memberText(changed, "password"), QStringLiteral("yangi"));
        QCOMPARE(memberText(changed, "photoId"), QStringLiteral("ph-2"));
    }

private:
    std::unique_ptr<testing::StaffFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestStaffServices)
#include "test_staff_services.moc"
