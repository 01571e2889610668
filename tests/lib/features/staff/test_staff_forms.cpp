#include "staff_fixture.h"
#include "support/http/kept_drafts.h"
#include "support/main/test_main.h"

#include "features/staff/form/add_staff_screen.h"
#include "features/staff/form/edit_staff_screen.h"
#include "features/staff/list/staff_screen.h"
#include "features/staff/widgets/hr_form_fields.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/fields/phone_text_field.h"
#include "kit/style/app_style.h"
#include "kit/widgets/custom_dropdown.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

using namespace kavsar;
using namespace kavsar::staff;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

const char* const kFormRoles =
    "{\"success\":true,\"object\":[{\"id\":\"r-0\",\"name\":\"ADMIN\"},{\"id\":\"r-1\",\"name\":\"Sotuvchi\"}]}";
const char* const kFormBranches =
    "{\"success\":true,\"object\":[{\"id\":\"b-1\",\"name\":\"Markaz\"},{\"id\":\"b-2\",\"name\":\"Chilonzor\"}]}";
const char* const kFormEmployee =
    "{\"success\":true,\"object\":{\"id\":\"e-1\",\"firstName\":\"Ali\",\"lastName\":\"Valiyev\",\"username\":\"ali\","
    "\"businessId\":\"biz-1\",\"roleId\":\"r-0\",\"arrivalTime\":\"09:00\",\"leaveTime\":\"18:00\","
    "\"branches\":[{\"id\":\"b-2\",\"name\":\"Chilonzor\"}],\"password\":\"hash\"}}";

QCheckBox* tickOf(QWidget& page, const QString& branchId) {
    for (CustomCheckboxTile* tile : page.findChildren<CustomCheckboxTile*>()) {
        if (tile->property("branchId").toString() == branchId)
            return tile->checkBox();
    }
    return nullptr;
}

// The page inside a stack, as the staff list opens it; the stack hears how it closed.
struct StackedForm {
    explicit StackedForm(const Tr& tr) : stack(tr, std::make_unique<QWidget>()) {}
    PageStack stack;
    std::optional<bool> closedWith;
    template <typename Page>
    Page* open(std::unique_ptr<Page> page) {
        Page* shown = page.get();
        stack.push(std::move(page), QStringLiteral("form"), [this](const std::any& result) {
            const bool* saved = std::any_cast<bool>(&result);
            closedWith = saved && *saved;
        });
        return shown;
    }
};

}  // namespace

// The employee forms against the fake server: the creation with its branches in the order
// ticked and its checks, the edit that waits for what it sends back, and the time fields.
class TestStaffForms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::StaffFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-hr"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/role/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray(kFormRoles)));
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-all-by-business-id/biz-1"),
                             FakeResponse::json(200, QByteArray(kFormBranches)));
        m_fixture->server.on("GET", QStringLiteral("/api/auth/check-username"),
                             FakeResponse::json(200, QByteArray("true")));
        m_fixture->server.on("GET", QStringLiteral("/api/auth/check-phone"),
                             FakeResponse::json(200, QByteArray("true")));
        m_fixture->server.on("POST", QStringLiteral("/api/user"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":\"e-9\"}")));
    }

    // A new employee saved with branches: ticked B, then A, then A off and on again.
    void employeeSavedWithBranches() {
        StackedForm form(*m_fixture->tr);
        auto* page = form.open(std::make_unique<AddStaffScreen>(m_fixture->services()));
        QTRY_VERIFY(tickOf(*page, QStringLiteral("b-1")));
        QTRY_VERIFY(!page->busy());
        // The phone field asks for a number, not for a call.
        const QString phoneHint =
            page->findChild<PhoneTextField*>(QStringLiteral("staffPhone"))->input()->placeholderText();
        QCOMPARE(phoneHint, m_fixture->tr->text(QStringLiteral("phone_number")));
        QVERIFY(phoneHint != m_fixture->tr->text(QStringLiteral("hr_manager.phone")));
        auto* roles = page->findChild<CustomDropdownBase*>(QStringLiteral("staffRoleChoice"));
        QVERIFY(roles);
        QCOMPARE(roles->comboBox()->count(), 1);  // the admin role is not offered
        roles->comboBox()->setCurrentIndex(0);
        Q_EMIT roles->comboBox()->activated(0);
        tickOf(*page, QStringLiteral("b-2"))->click();
        tickOf(*page, QStringLiteral("b-1"))->click();
        tickOf(*page, QStringLiteral("b-1"))->click();
        tickOf(*page, QStringLiteral("b-1"))->click();
        page->findChild<CustomTextField*>(QStringLiteral("staffUsername"))->setText(QStringLiteral("yangi"));
        page->findChild<QPushButton*>(QStringLiteral("submitStaffButton"))->click();
        QTRY_VERIFY(m_fixture->server.lastRequest().method == "POST");
        const boost::json::value body = m_fixture->server.lastRequest().json();
        QCOMPARE(toolkit::json::toBytes(body.at("branchId")), QByteArray("[\"b-2\",\"b-1\"]"));
        QCOMPARE(toolkit::json::toBytes(body.at("roleId")), QByteArray("\"r-1\""));
        QCOMPARE(toolkit::json::toBytes(body.at("photoId")), QByteArray("null"));
        // A second press while the confirmation shows sends nothing more.
        page->findChild<QPushButton*>(QStringLiteral("submitStaffButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(form.closedWith, std::optional<bool>(true), 4000);
        qsizetype posts = 0;
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            posts += request.method == "POST";
        QCOMPARE(posts, qsizetype(1));
    }

    // Drawn as the application draws it: the form's branch boxes and its submit button keep the
    // larger font of the HR forms under the names the form gives them.
    void theFormsBoxesAndButtonKeepTheirLargerFont() {
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        StackedForm form(*m_fixture->tr);
        auto* page = form.open(std::make_unique<AddStaffScreen>(m_fixture->services()));
        QTRY_VERIFY(tickOf(*page, QStringLiteral("b-1")));
        QCheckBox* tick = tickOf(*page, QStringLiteral("b-1"));
        tick->ensurePolished();
        QCOMPARE(tick->font().pixelSize(), 16);
        auto* submit = page->findChild<QPushButton*>(QStringLiteral("submitStaffButton"));
        submit->ensurePolished();
        QCOMPARE(submit->font().pixelSize(), 16);
        QVERIFY(submit->font().bold());
    }

    // No role or no branch: nothing is sent.
    void roleAndBranchAreRequired() {
        StackedForm form(*m_fixture->tr);
        auto* page = form.open(std::make_unique<AddStaffScreen>(m_fixture->services()));
        QTRY_VERIFY(tickOf(*page, QStringLiteral("b-1")));
        QTRY_VERIFY(!page->busy());
        tickOf(*page, QStringLiteral("b-1"))->click();
        page->findChild<QPushButton*>(QStringLiteral("submitStaffButton"))->click();
        QTest::qWait(50);
        QVERIFY(m_fixture->server.lastRequest().method != "POST");
    }

    // An older availability answer that arrives last does not decide the error text.
    void newestAvailabilityAnswerWins() {
        m_fixture->server.route("GET", testing::Match::Exact, QStringLiteral("/api/auth/check-username"),
                                [](const testing::RecordedRequest& request) {
                                    const bool first = request.queryValue(QStringLiteral("username")) == u"a";
                                    FakeResponse answer = FakeResponse::json(200, QByteArray(first ? "false" : "true"));
                                    if (first)
                                        answer.withDelay(std::chrono::milliseconds(300));
                                    return answer;
                                });
        StackedForm form(*m_fixture->tr);
        auto* page = form.open(std::make_unique<AddStaffScreen>(m_fixture->services()));
        QTRY_VERIFY(!page->busy());
        auto* username = page->findChild<CustomTextField*>(QStringLiteral("staffUsername"));
        QTest::keyClicks(username->field(), QStringLiteral("ab"));
        QTest::qWait(500);
        QVERIFY(page->usernameAvailable());
        QVERIFY(!username->errorText());
    }

    // The edit waits for the record and the business's branches before it saves, then sends
    // the branches chosen.
    void editSavesOnlyWhatWasLoaded() {
        m_fixture->server.on("GET", QStringLiteral("/api/user/e-1"),
                             FakeResponse::json(200, QByteArray(kFormEmployee)));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/branch/get-all-by-business-id/biz-1"),
            FakeResponse::json(200, QByteArray(kFormBranches)).withDelay(std::chrono::milliseconds(400)));
        m_fixture->server.on("PUT", QStringLiteral("/api/user/e-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        StackedForm form(*m_fixture->tr);
        auto* page = form.open(std::make_unique<EditStaffScreen>(m_fixture->services(), QStringLiteral("e-1")));
        QTRY_VERIFY(page->recordLoaded());
        QVERIFY(!page->branchesLoaded());
        page->findChild<QPushButton*>(QStringLiteral("saveStaffButton"))->click();
        QTest::qWait(50);
        QVERIFY(m_fixture->server.lastRequest().method != "PUT");

        QTRY_VERIFY(page->branchesLoaded());
        QVERIFY(tickOf(*page, QStringLiteral("b-2"))->isChecked());
        // The stored role is an admin one: not offered, yet kept.
        auto* roles = page->findChild<CustomDropdownBase*>(QStringLiteral("editRoleChoice"));
        QCOMPARE(roles->comboBox()->currentIndex(), -1);
        tickOf(*page, QStringLiteral("b-1"))->click();
        page->findChild<QPushButton*>(QStringLiteral("saveStaffButton"))->click();
        QTRY_COMPARE(form.closedWith, std::optional<bool>(true));
        const boost::json::value body = m_fixture->server.lastRequest().json();
        QCOMPARE(toolkit::json::toBytes(body.at("branchId")), QByteArray("[\"b-2\",\"b-1\"]"));
        QCOMPARE(toolkit::json::toBytes(body.at("branches")),
                 QByteArray("[{\"id\":\"b-1\",\"name\":\"Markaz\"},{\"id\":\"b-2\",\"name\":\"Chilonzor\"}]"));
        QCOMPARE(toolkit::json::toBytes(body.at("roleId")), QByteArray("\"r-0\""));
        QCOMPARE(toolkit::json::toBytes(body.at("password")), QByteArray("\"hash\""));
    }

    // A new employee, or a stored one's change, typed when the server refuses the token comes
    // back in the same user's next form for it (the password never kept), once, and is what
    // is then sent; another user's form shows what it opens with.
    void aSessionEndedByTheServerKeepsTheTypedEmployee_data() {
        QTest::addColumn<bool>("editing");
        QTest::newRow("a new employee") << false;
        QTest::newRow("a stored employee's change") << true;
    }
    void aSessionEndedByTheServerKeepsTheTypedEmployee() {
        QFETCH(bool, editing);
        testing::KeptDrafts kept(
            *m_fixture, editing ? staffEditDraftKey(QStringLiteral("e-1")) : QString::fromLatin1(kNewStaffDraftKey));
        m_fixture->server.on("GET", QStringLiteral("/api/user/e-1"),
                             FakeResponse::json(200, QByteArray(kFormEmployee)));
        const QByteArray method = editing ? QByteArray("PUT") : QByteArray("POST");
        const QString path = editing ? QStringLiteral("/api/user/e-1") : QStringLiteral("/api/user");
        const QString names = editing ? QStringLiteral("edit") : QStringLiteral("staff");
        const QString ownField = editing ? QStringLiteral("editHikvision") : QStringLiteral("staffBirthday");
        const QString openedName = editing ? QStringLiteral("Ali") : QString();
        const QString submitName = editing ? QStringLiteral("saveStaffButton") : QStringLiteral("submitStaffButton");
        std::unique_ptr<StackedForm> form;
        const auto open = [&]() -> QWidget* {
            HrServices services = m_fixture->services();
            services.sessionDrafts = &kept.drafts;
            form = std::make_unique<StackedForm>(*m_fixture->tr);
            QWidget* page = nullptr;
            if (editing) {
                auto* edit = form->open(std::make_unique<EditStaffScreen>(services, QStringLiteral("e-1")));
                (void)QTest::qWaitFor([edit] { return edit->branchesLoaded() && !edit->busy(); }, 5000);
                page = edit;
            } else {
                auto* add = form->open(std::make_unique<AddStaffScreen>(services));
                (void)QTest::qWaitFor([add] { return tickOf(*add, QStringLiteral("b-1")) && !add->busy(); }, 5000);
                page = add;
            }
            return page;
        };
        const auto field = [&names](QWidget* page, const char* what) {
            return page->findChild<CustomTextField*>(names + QLatin1String(what));
        };

        m_fixture->server.on(method, path, FakeResponse::json(401, QByteArray("{}")));
        QWidget* page = open();
        field(page, "FirstName")->setText(QStringLiteral("Dilshod"));
        field(page, "Username")->setText(QStringLiteral("dilshod"));
        field(page, "Password")->setText(QStringLiteral("maxfiy-7"));
        page->findChild<CustomTextField*>(ownField)->setText(editing ? QStringLiteral("77")
                                                                     : QStringLiteral("1990-05-01"));
        if (!editing) {
            auto* roles = page->findChild<CustomDropdownBase*>(QStringLiteral("staffRoleChoice"));
            roles->comboBox()->setCurrentIndex(0);
            Q_EMIT roles->comboBox()->activated(0);
            tickOf(*page, QStringLiteral("b-2"))->click();
        }
        tickOf(*page, QStringLiteral("b-1"))->click();
        page->findChild<QPushButton*>(submitName)->click();
        QTRY_VERIFY(kept.keptForTheUser());
        QVERIFY(!kept.keptWork()->contains(QStringLiteral("maxfiy-7")));
        form.reset();

        // Another user signs in: nothing is given back.
        QCOMPARE(kept.signIn(QStringLiteral("u-2")), QStringList());
        page = open();
        QCOMPARE(field(page, "FirstName")->text(), openedName);
        form.reset();

        QCOMPARE(kept.signInAgain(), QStringList({kept.draftKey()}));
        m_fixture->server.on(method, path,
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":\"e-9\"}")));
        page = open();
        QCOMPARE(field(page, "FirstName")->text(), QStringLiteral("Dilshod"));
        QCOMPARE(field(page, "Username")->text(), QStringLiteral("dilshod"));
        QCOMPARE(field(page, "Password")->text(), QString());
        QCOMPARE(page->findChild<CustomTextField*>(ownField)->text(),
                 editing ? QStringLiteral("77") : QStringLiteral("1990-05-01"));
        QVERIFY(tickOf(*page, QStringLiteral("b-1"))->isChecked());
        QVERIFY(tickOf(*page, QStringLiteral("b-2"))->isChecked());
        QVERIFY(!kept.draftStands());
        field(page, "Password")->setText(QStringLiteral("maxfiy-7"));
        page->findChild<QPushButton*>(submitName)->click();
        QTRY_COMPARE(form->closedWith, std::optional<bool>(true));
        std::optional<boost::json::value> sent;
        for (const testing::RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method && request.path == path)
                sent = request.json();
        }
        QVERIFY(sent);
        const boost::json::value& body = *sent;
        QCOMPARE(toolkit::json::toBytes(body.at("firstName")), QByteArray("\"Dilshod\""));
        QCOMPARE(toolkit::json::toBytes(body.at("username")), QByteArray("\"dilshod\""));
        QCOMPARE(toolkit::json::toBytes(body.at("branchId")), QByteArray("[\"b-2\",\"b-1\"]"));
        QCOMPARE(toolkit::json::toBytes(body.at("roleId")), editing ? QByteArray("\"r-0\"") : QByteArray("\"r-1\""));
        form.reset();

        // Given back once: the next form shows what it opens with.
        page = open();
        QCOMPARE(field(page, "FirstName")->text(), openedName);
        form.reset();
    }

    // The server's refusals of an edit, each with its text; the form stays for another try.
    void editRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("faceIdError");
        QTest::newRow("face id taken") << 200
                                       << QByteArray("{\"success\":false,\"message\":\"HIKVISION ID ALREADY EXISTS\"}")
                                       << QStringLiteral("Xatolik: Hikvision ID band") << true;
        QTest::newRow("no message") << 200 << QByteArray("{\"success\":false}") << QStringLiteral("Xatolik yuz berdi")
                                    << false;
        QTest::newRow("not found") << 404 << QByteArray("{}") << QStringLiteral("Server xatosi: 404") << false;
        QTest::newRow("server error") << 503 << QByteArray("{}") << QStringLiteral("Tizim xatoligi") << false;
    }
    void editRefusals() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        QFETCH(bool, faceIdError);
        m_fixture->server.on("GET", QStringLiteral("/api/user/e-1"),
                             FakeResponse::json(200, QByteArray(kFormEmployee)));
        m_fixture->server.on("PUT", QStringLiteral("/api/user/e-1"), FakeResponse::json(status, answer));
        QWidget window;
        window.resize(600, 800);
        auto* page = new EditStaffScreen(m_fixture->services(), QStringLiteral("e-1"), &window);
        window.show();
        QTRY_VERIFY(page->branchesLoaded());
        page->findChild<QPushButton*>(QStringLiteral("saveStaffButton"))->click();
        QTRY_VERIFY(window.findChild<QLabel*>(QStringLiteral("noticeBarText")));
        QTRY_COMPARE(window.findChild<QLabel*>(QStringLiteral("noticeBarText"))->text(), notice);
        QVERIFY(!page->busy());
        auto* faceId = page->findChild<CustomTextField*>(QStringLiteral("editHikvision"));
        QCOMPARE(faceId->errorText().has_value(), faceIdError);
    }

    // A chosen time is written with hours, a colon and two-digit minutes in every language.
    void timeIsWrittenTheSameEverywhere_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("ru") << QStringLiteral("ru_RU");
        QTest::newRow("en US") << QStringLiteral("en_US");
        QTest::newRow("uz") << QStringLiteral("uz_UZ");
    }
    void timeIsWrittenTheSameEverywhere() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        QWidget window;
        auto* field =
            new TimePickerTextField(*m_fixture->tr, QStringLiteral("Kirish vaqti"), QStringLiteral("login"), &window);
        window.show();
        QTest::mouseClick(field->field(), Qt::LeftButton);
        QTimeEdit* picker = nullptr;
        QTRY_VERIFY((picker = window.findChild<QTimeEdit*>(QStringLiteral("timePicker"))));
        picker->setTime(QTime(7, 5));
        auto* buttons = window.findChild<QDialogButtonBox*>(QStringLiteral("hrPickerButtons"));
        buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(field->text(), QStringLiteral("07:05"));
        QLocale::setDefault(QLocale::c());
    }

    // The birthday picker offers 1900 to today, starts at 1 January 2000 and writes the chosen
    // day zero-padded; a cancel leaves the text as it was.
    void birthdayPicker_data() {
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("text");
        QTest::newRow("chosen") << QDate(2001, 1, 9) << true << "2001-01-09";
        QTest::newRow("today") << QDate::currentDate() << true
                               << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("cancelled") << QDate(1987, 3, 5) << false << "1999-12-31";
    }
    void birthdayPicker() {
        QFETCH(QDate, chosen);
        QFETCH(bool, confirmed);
        QFETCH(QString, text);
        QWidget window;
        auto* field = new BirthdayTextField(*m_fixture->tr, QStringLiteral("hr_manager.birthday"), &window);
        field->setText(QStringLiteral("1999-12-31"));
        window.show();
        QTest::mouseClick(field->field(), Qt::LeftButton);
        QCalendarWidget* calendar = nullptr;
        QTRY_VERIFY((calendar = window.findChild<QCalendarWidget*>(QStringLiteral("birthdayCalendar"))));
        QCOMPARE(calendar->selectedDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate::currentDate());
        calendar->setSelectedDate(chosen);
        auto* buttons = window.findChild<QDialogButtonBox*>(QStringLiteral("hrPickerButtons"));
        buttons->button(confirmed ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        QCOMPARE(field->text(), text);
    }

    // The photo tile shows a chosen file before a stored picture, and a placeholder without either.
    void photoTile() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("photo.png"));
        QImage(8, 8, QImage::Format_RGB32).save(path);
        const ImagePickerTile both(*m_fixture->tr, QFileInfo(path), m_fixture->images.get(), QStringLiteral("ph-1"),
                                   {});
        QCOMPARE(both.shown(), ImagePickerTile::Shown::file);
        const ImagePickerTile stored(*m_fixture->tr, std::nullopt, m_fixture->images.get(), QStringLiteral("ph-1"), {});
        QCOMPARE(stored.shown(), ImagePickerTile::Shown::stored);
        const ImagePickerTile neither(*m_fixture->tr, std::nullopt, m_fixture->images.get(), QString(), {});
        QCOMPARE(neither.shown(), ImagePickerTile::Shown::placeholder);
    }

private:
    std::unique_ptr<testing::StaffFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestStaffForms)
#include "test_staff_forms.moc"
