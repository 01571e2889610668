#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "features/tasks/duties/additional_task_page.h"
#include "features/tasks/duties/additional_task_service.h"
#include "features/tasks/duties/task_assignment_page.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const char* const kDutyUsers =
    "{\"success\":true,\"object\":[{\"id\":\"u1\",\"firstName\":\"Ali\",\"lastName\":\"Valiyev\"},"
    "{\"id\":\"u2\",\"firstName\":\"Olim\",\"lastName\":\"Karimov\",\"photoId\":\"p2\"},"
    "{\"id\":\"u3\",\"firstName\":\"\",\"lastName\":\"Soliyeva\"}]}";

QByteArray dutyPage(int from, int count, std::optional<int> totalPages) {
    QByteArray content;
    for (int i = from; i < from + count; ++i)
        content += (content.isEmpty() ? "" : ",") + QByteArray("{\"id\":\"d") + QByteArray::number(i) +
                   "\",\"name\":\"Vazifa " + QByteArray::number(i) + "\",\"score\":" + QByteArray::number(i) + "}";
    QByteArray object = "{\"content\":[" + content + "]";
    if (totalPages)
        object += ",\"totalPages\":" + QByteArray::number(*totalPages);
    return "{\"success\":true,\"object\":" + object + "}}";
}

}  // namespace

class TestTaskDuties : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/user/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray(kDutyUsers)));
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
    }
    void cleanup() {
        m_window.reset();
        m_fixture.reset();
    }

    void recordsReadByTheirRules() {
        const boost::json::value withScore = toolkit::json::parse(
            std::string_view("{\"id\":5,\"name\":\"Kassa\",\"score\":7.9,\"assignedUsersCount\":2}"));
        QCOMPARE(AdditionalTaskModel::fromJson(withScore),
                 (AdditionalTaskModel{QStringLiteral("5"), QStringLiteral("Kassa"), QString(), 7}));
        QCOMPARE(TaskWithCount::fromJson(withScore),
                 (TaskWithCount{QStringLiteral("5"), QStringLiteral("Kassa"), QString(), 2}));
        const boost::json::value textScore = toolkit::json::parse(std::string_view("{\"id\":\"d\",\"score\":\"7\"}"));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, AdditionalTaskModel::fromJson(textScore));
        const boost::json::value noPhoto = toolkit::json::parse(std::string_view("{\"id\":\"u\",\"photoId\":null}"));
        QCOMPARE(SimpleUser::fromJson(noPhoto).photoId, std::optional<QString>());
    }

    void failuresOfTheHttpLayerCarryTheServersMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error with a message") << 500 << QByteArray("{\"message\":\"Baza band\"}")
                                                     << QStringLiteral("Baza band");
        QTest::newRow("refused with a message") << 400 << QByteArray("{\"success\":false,\"message\":\"Nom takror\"}")
                                                << QStringLiteral("Nom takror");
        QTest::newRow("refused without one") << 200 << QByteArray("{\"success\":false}")
                                             << QStringLiteral("Failed to create task");
    }
    void failuresOfTheHttpLayerCarryTheServersMessage() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_fixture->server.on("POST", QStringLiteral("/api/additional-task"), FakeResponse::json(status, answer));
        AdditionalTaskService service(*m_fixture->client);
        try {
            runTask(service.createTask(QStringLiteral("Kassa"), QString(), -3));
            QFAIL("a refusal was taken as done");
        } catch (const BackendFailure& failure) {
            QCOMPARE(failure.message(), message);
        }
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"name\":\"Kassa\",\"description\":\"\",\"score\":-3,\"businessId\":\"biz-1\"}"));
    }

    void editingSendsNoBusiness() {
        m_fixture->server.on("PUT", QStringLiteral("/api/additional-task/d1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        AdditionalTaskService service(*m_fixture->client);
        QVERIFY(runTask(service.editTask(QStringLiteral("d1"), QStringLiteral("Kassa"), QStringLiteral("izoh"), 4)));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.body, QByteArray("{\"name\":\"Kassa\",\"description\":\"izoh\",\"score\":4}"));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void theSearchFindsPartsOfEitherName_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("empty keeps all") << QString() << QStringList{"u1", "u2", "u3"};
        QTest::newRow("part of a first name, any case") << QStringLiteral("LI") << QStringList{"u1", "u2", "u3"};
        QTest::newRow("part of a last name") << QStringLiteral("karim") << QStringList{"u2"};
        QTest::newRow("not across both names") << QStringLiteral("ali val") << QStringList{};
        QTest::newRow("not trimmed") << QStringLiteral(" ali") << QStringList{};
    }
    void theSearchFindsPartsOfEitherName() {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        AdditionalTaskService service(*m_fixture->client);
        QStringList found;
        for (const SimpleUser& user : runTask(service.searchAllEmployees(query)))
            found << user.id;
        QCOMPARE(found, ids);
    }

    void pagingEndsWithTheLastOrAnEmptyPage_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<int>("pages");
        QTest::newRow("no totalPages ends after the first") << dutyPage(0, 10, std::nullopt) << 1;
        QTest::newRow("an empty page ends it") << dutyPage(0, 0, 5) << 1;
        QTest::newRow("two pages fill the view") << dutyPage(0, 2, 2) << 2;
    }
    void pagingEndsWithTheLastOrAnEmptyPage() {
        QFETCH(QByteArray, first);
        QFETCH(int, pages);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/additional-task/by-business/biz-1"),
                                [first](const RecordedRequest& request) {
                                    return request.queryValue(QStringLiteral("page")) == u"0"
                                               ? FakeResponse::json(200, first)
                                               : FakeResponse::json(200, dutyPage(2, 1, 2));
                                });
        AdditionalTaskPage page(*m_fixture->client, *m_fixture->tr, m_window.get());
        page.show();
        QTRY_VERIFY(!page.hasMore());
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requestCount(), pages);
        QCOMPARE(m_fixture->server.requests().first().rawQuery, QByteArray("page=0&size=10"));
    }

    void aRefreshWhileLoadingDoesNothing() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/additional-task/by-business/"),
                                FakeResponse::json(200, dutyPage(0, 3, 1)).withDelay(200ms));
        AdditionalTaskPage page(*m_fixture->client, *m_fixture->tr, m_window.get());
        page.show();
        page.loadTasks(true);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.tasks().size(), 3);
        QCOMPARE(m_fixture->server.requestCount(), 1);
    }

    void aScoreThatIsNoWholeNumberIsSavedAsZero_data() {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("text") << QStringLiteral("besh") << QByteArray("0");
        QTest::newRow("decimal") << QStringLiteral("2,5") << QByteArray("0");
        QTest::newRow("negative") << QStringLiteral("-4") << QByteArray("-4");
    }
    void aScoreThatIsNoWholeNumberIsSavedAsZero() {
        QFETCH(QString, score);
        QFETCH(QByteArray, sent);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/additional-task/by-business/"),
                                FakeResponse::json(200, dutyPage(0, 0, 0)));
        m_fixture->server.on("POST", QStringLiteral("/api/additional-task"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        AdditionalTaskPage page(*m_fixture->client, *m_fixture->tr, m_window.get());
        page.show();
        QTRY_VERIFY(!page.loading());
        page.openTaskDialog();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<QDialog>(QStringLiteral("taskDialogWidget"))));
        dialog->findChild<QPushButton*>(QStringLiteral("dutySave"))->click();
        // Both checks, nothing sent.
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("dutyNameError"))->isVisible());
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("dutyScoreError"))->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("dutyName"))->setText(QStringLiteral(" "));
        dialog->findChild<QLineEdit*>(QStringLiteral("dutyScore"))->setText(score);
        dialog->findChild<QPushButton*>(QStringLiteral("dutySave"))->click();
        QTRY_VERIFY(!findShown<QDialog>(QStringLiteral("taskDialogWidget")));
        QTRY_VERIFY(m_fixture->server.lastRequest().method == "POST" ||
                    m_fixture->server.requests().size() > 2);
        RecordedRequest post;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "POST")
                post = request;
        }
        QCOMPARE(post.body, "{\"name\":\" \",\"description\":\"\",\"score\":" + sent + ",\"businessId\":\"biz-1\"}");
    }

    // Duties that could not be read are no "no duties": the failure is told with a retry, which
    // shows them once they read.
    void aFailedListOfDutiesIsToldWithARetry_data() { addFailedLoadRows(); }
    void aFailedListOfDutiesIsToldWithARetry() {
        QFETCH(FakeResponse, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/additional-task/with-count/biz-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"content\":["
                                                                "{\"id\":\"d1\",\"name\":\"Navbatchilik\"}]}}")));
        failRequestsTo(m_fixture->server, {QStringLiteral("/api/additional-task/with-count/")}, failure);
        auto* page = new TaskAssignmentPage(*m_fixture->client, *m_fixture->tr, m_window.get());
        page->show();
        QTRY_VERIFY(shownLoadFailure(page));
        const QString told = shownLoadFailure(page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")), qPrintable(told));
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("assignmentPageEmpty"))->isVisibleTo(page));

        failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(retryShownLoad(page));
        QTRY_COMPARE(page->tasks().size(), 1);
        QTRY_VERIFY(!shownLoadFailure(page));
    }

    void aFailedRemovalPutsTheEmployeeBack() {
        serveAssignment(FakeResponse::json(500, QByteArray("{}")));
        AssignmentSheet* sheet = openSheet();
        QTRY_COMPARE(sheet->users().size(), 1);
        sheet->findChild<QToolButton*>(QStringLiteral("assignedRemove"))->click();
        QTRY_COMPARE(countOf("DELETE"), 1);
        QTRY_COMPARE(sheet->users().size(), 1);
        QTRY_COMPARE(noticeText(), QStringLiteral("Xatolik yuz berdi"));
    }

    void addingSendsOnePostPerEmployeeInTheOrderChosen() {
        serveAssignment(FakeResponse::json(200, QByteArray("{\"success\":true}")));
        m_fixture->server.route("POST", Match::Prefix, QStringLiteral("/api/additional-task/d1/assign/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true}")));
        AssignmentSheet* sheet = openSheet();
        QTRY_COMPARE(sheet->users().size(), 1);
        sheet->findChild<QPushButton*>(QStringLiteral("assignmentAddMore"))->click();
        AddUserDialog* picker = nullptr;
        QTRY_VERIFY((picker = findShown<AddUserDialog>(QStringLiteral("addUserDialog"))));
        // The employee already responsible is not offered.
        QTRY_COMPARE(picker->results().size(), 2);
        QVERIFY(!picker->findChild<QFrame*>(QStringLiteral("addUserRow_u1")));
        check(picker, "u3");
        check(picker, "u2");
        check(picker, "u3");
        check(picker, "u3");
        // A later search hides one; it stays chosen.
        picker->findChild<QLineEdit*>(QStringLiteral("addUserSearch"))->setText(QStringLiteral("karim"));
        QTRY_COMPARE(picker->results().size(), 1);
        QCOMPARE(picker->selectedIds(), (QStringList{QStringLiteral("u2"), QStringLiteral("u3")}));
        QCOMPARE(picker->findChild<QPushButton*>(QStringLiteral("addUserSave"))->text(),
                 m_fixture->tr->text(QStringLiteral("Saqlash")) + QStringLiteral(" (2)"));
        m_fixture->server.clearRequests();
        picker->findChild<QPushButton*>(QStringLiteral("addUserSave"))->click();
        QTRY_COMPARE(noticeText(), QStringLiteral("Xodimlar muvaffaqiyatli qo'shildi"));
        QStringList posted;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "POST") {
                posted << request.path;
                QVERIFY(request.body.isEmpty());
            }
        }
        QCOMPARE(posted, (QStringList{QStringLiteral("/api/additional-task/d1/assign/u2"),
                                      QStringLiteral("/api/additional-task/d1/assign/u3")}));
        // The owner hears of the change once the list of those responsible is read back.
        QTRY_COMPARE(m_changes, 1);
    }

private:
    void serveAssignment(const FakeResponse& unassign) {
        m_fixture->server.on("GET", QStringLiteral("/api/additional-task/d1/users"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"u1\","
                                                                "\"firstName\":\"ali\",\"lastName\":\"Valiyev\"}]}")));
        m_fixture->server.on("DELETE", QStringLiteral("/api/additional-task/d1/unassign/u1"), unassign);
    }

    AssignmentSheet* openSheet() {
        m_changes = 0;
        auto* sheet = new AssignmentSheet(*m_fixture->client,
                                          TaskWithCount{QStringLiteral("d1"), QStringLiteral("Kassa"), QString(), 1},
                                          *m_fixture->tr, [this] { ++m_changes; }, m_window.get());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->show();
        return sheet;
    }

    static void check(AddUserDialog* picker, const char* userId) {
        QFrame* row = nullptr;
        QTRY_VERIFY((row = picker->findChild<QFrame*>(QStringLiteral("addUserRow_") + QLatin1String(userId))));
        const bool chosen = picker->selectedIds().contains(QLatin1String(userId));
        row->findChild<QCheckBox*>(QStringLiteral("addUserCheck"))->click();
        QTRY_COMPARE(picker->selectedIds().contains(QLatin1String(userId)), !chosen);
    }

    int countOf(const QByteArray& method) const {
        int count = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    QString noticeText() const {
        for (QFrame* bar : m_window->findChildren<QFrame*>(QStringLiteral("assignmentNotice"))) {
            if (bar->isVisible())
                return bar->findChild<QLabel*>(QStringLiteral("assignmentNoticeText"))->text();
        }
        return {};
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    int m_changes = 0;
};

KAVSAR_TEST_MAIN(TestTaskDuties)
#include "test_task_duties.moc"
