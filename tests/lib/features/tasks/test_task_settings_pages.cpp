#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/tasks/statuses/task_settings_pages.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;

namespace {

const char* const kPageStatuses =
    "{\"success\":true,\"object\":[{\"id\":\"s1\",\"name\":\"Yangi\",\"color\":\"#4CAF50\",\"aBoolean\":true,"
    "\"rowNumber\":3,\"numberOfTask\":2},{\"id\":\"s2\",\"name\":\"Eski\"}]}";

}  // namespace

class TestTaskSettingsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Markaz"))});
        m_fixture->server.on("GET", QStringLiteral("/api/task/status/get-by-branchId/b1"),
                             FakeResponse::json(200, QByteArray(kPageStatuses)));
        m_fixture->server.on("GET", QStringLiteral("/api/task/type/get-by-branch/b1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"t1\","
                                                                "\"name\":\"Savdo\"}]}")));
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
    }
    void cleanup() {
        m_page.reset();
        m_window.reset();
        m_fixture.reset();
    }

    void statusesListWithTheirStripesAndCounts() {
        TaskSettingsPage& page = openPage(TaskSettingsPage::Kind::Statuses);
        QTRY_COMPARE(page.statuses().size(), 2);
        QTRY_VERIFY(page.findChild<QFrame*>(QStringLiteral("taskStatusRow_s2")));
        QVERIFY(page.findChild<QFrame*>(QStringLiteral("taskStatusRow_s2"))
                    ->findChild<QFrame*>(QStringLiteral("taskStatusRowStripe"))
                    ->styleSheet()
                    .contains(QStringLiteral("#000000")));
        QVERIFY(page.findChild<QFrame*>(QStringLiteral("taskStatusRow_s2"))
                    ->findChild<QLabel*>(QStringLiteral("taskStatusRowCount"))
                    ->text()
                    .contains(QStringLiteral("0")));
    }

    void theAddButtonStaysRoundUnderTheApplicationStyle_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("statuses") << int(TaskSettingsPage::Kind::Statuses);
        QTest::newRow("types") << int(TaskSettingsPage::Kind::Types);
    }
    void theAddButtonStaysRoundUnderTheApplicationStyle() {
        // The application's button rule gives every button a least height of one text line; a
        // size set on the widget alone was lowered to it and the round button became a flat bar.
        QFETCH(int, kind);
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        TaskSettingsPage& page = openPage(TaskSettingsPage::Kind(kind));
        auto* add = page.findChild<QPushButton*>(QStringLiteral("taskSettingsAdd"));
        QTRY_VERIFY(add->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(add->size(), QSize(56, 56));
    }

    void savingAStatusSendsWhatTheDialogHolds_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("new starts blue and active")
            << -1 << QByteArray("POST") << QStringLiteral("/api/task/status")
            << QByteArray("{\"name\":\"\",\"color\":\"#2196F3\",\"branchId\":\"b1\",\"aBoolean\":true}");
        QTest::newRow("edit keeps the order number")
            << 0 << QByteArray("PUT") << QStringLiteral("/api/task/status/s1/b1")
            << QByteArray(
                   "{\"name\":\"Yangi\",\"color\":\"#4CAF50\","
                   "\"aBoolean\":true,\"rowNumber\":3}");
        QTest::newRow("edit without an order number sends 1")
            << 1 << QByteArray("PUT") << QStringLiteral("/api/task/status/s2/b1")
            << QByteArray("{\"name\":\"Eski\",\"color\":\"#000000\",\"aBoolean\":false,\"rowNumber\":1}");
    }
    void savingAStatusSendsWhatTheDialogHolds() {
        QFETCH(int, row);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        TaskSettingsPage& page = openPage(TaskSettingsPage::Kind::Statuses);
        QTRY_COMPARE(page.statuses().size(), 2);
        m_fixture->server.on(method, path, FakeResponse::json(200, QByteArray("{}")));
        page.showAddOrEditDialog(row < 0 ? std::nullopt : std::optional(row));
        TaskStatusDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<TaskStatusDialog>(QStringLiteral("taskStatusDialog"))));
        dialog->findChild<QPushButton*>(QStringLiteral("taskStatusSave"))->click();
        QTRY_VERIFY(!findShown<TaskStatusDialog>(QStringLiteral("taskStatusDialog")));
        const RecordedRequest sent = lastOf(method);
        QCOMPARE(sent.path, path);
        QCOMPARE(sent.body, body);
        // The list is read again after the notice.
        QTRY_COMPARE(countOf("GET"), 2);
    }

    void aHalfTransparentColourIsStoredOpaque() {
        TaskSettingsPage& page = openPage(TaskSettingsPage::Kind::Statuses);
        QTRY_COMPARE(page.statuses().size(), 2);
        m_fixture->server.on("POST", QStringLiteral("/api/task/status"), FakeResponse::json(200, QByteArray("{}")));
        page.showAddOrEditDialog();
        TaskStatusDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<TaskStatusDialog>(QStringLiteral("taskStatusDialog"))));
        dialog->setSelectedColor(QColor::fromRgba(0x80ab12cd));
        dialog->findChild<QLineEdit*>(QStringLiteral("taskStatusName"))->setText(QStringLiteral("  Tekshiruv "));
        dialog->findChild<QPushButton*>(QStringLiteral("taskStatusSave"))->click();
        QTRY_COMPARE(countOf("POST"), 1);
        QCOMPARE(lastOf("POST").body,
                 QByteArray("{\"name\":\"Tekshiruv\",\"color\":\"#AB12CD\",\"branchId\":\"b1\",\"aBoolean\":true}"));
    }

    void aRefusedStatusSaveKeepsTheDialogOpen() {
        TaskSettingsPage& page = openPage(TaskSettingsPage::Kind::Statuses);
        QTRY_COMPARE(page.statuses().size(), 2);
        m_fixture->server.on("POST", QStringLiteral("/api/task/status"), FakeResponse::json(400, QByteArray("{}")));
        page.showAddOrEditDialog();
        TaskStatusDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<TaskStatusDialog>(QStringLiteral("taskStatusDialog"))));
        dialog->findChild<QLineEdit*>(QStringLiteral("taskStatusName"))->setText(QStringLiteral("Yangi"));
        dialog->findChild<QPushButton*>(QStringLiteral("taskStatusSave"))->click();
        QTRY_COMPARE(noticeText(), QStringLiteral("Xatolik: Vazifa statusini qo‘shishda xatolik: 400"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("taskStatusName"))->text(), QStringLiteral("Yangi"));
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("taskStatusSave"))->isEnabled());
        QCOMPARE(countOf("GET"), 1);
    }

    void typeSaves_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("posts");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<QString>("notice");
        QTest::newRow("blank does nothing") << QStringLiteral("   ") << 200 << 0 << true << QString();
        QTest::newRow("added") << QStringLiteral(" Savdo ") << 200 << 1 << false << QStringLiteral("task_types.added");
        QTest::newRow("refused keeps it open") << QStringLiteral("Savdo") << 409 << 1 << true
                                               << QStringLiteral("Xatolik: Vazifa turini qo‘shishda xatolik: 409");
    }
    void typeSaves() {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(int, posts);
        QFETCH(bool, stillOpen);
        QFETCH(QString, notice);
        TaskSettingsPage& page = openPage(TaskSettingsPage::Kind::Types);
        QTRY_COMPARE(page.types().size(), 1);
        m_fixture->server.on("POST", QStringLiteral("/api/task/type"), FakeResponse::json(status, QByteArray("{}")));
        page.showAddOrEditDialog();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = findShown<QDialog>(QStringLiteral("taskTypeDialog"))));
        dialog->findChild<QLineEdit*>(QStringLiteral("taskTypeName"))->setText(typed);
        dialog->findChild<QPushButton*>(QStringLiteral("taskTypeSave"))->click();
        if (!notice.isEmpty()) {
            const QString expected = notice.startsWith(QStringLiteral("task_")) ? m_fixture->tr->text(notice) : notice;
            QTRY_COMPARE(noticeText(), expected);
        } else {
            QTest::qWait(150);
        }
        QCOMPARE(countOf("POST"), posts);
        QCOMPARE(findShown<QDialog>(QStringLiteral("taskTypeDialog")) != nullptr, stillOpen);
        if (stillOpen && posts) {
            QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("taskTypeName"))->text(), typed);
            QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("taskTypeSave"))->isEnabled());
        }
        if (posts)
            QCOMPARE(lastOf("POST").body, QByteArray("{\"name\":\"Savdo\",\"branchId\":\"b1\"}"));
    }

    void withoutABranchNothingIsAskedAndAddingSaysSo_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("notice");
        QTest::newRow("status") << int(TaskSettingsPage::Kind::Statuses)
                                << QStringLiteral("Xatolik: Filial tanlanmagan");
        QTest::newRow("type") << int(TaskSettingsPage::Kind::Types) << QStringLiteral("Xabar matni...");
    }
    void withoutABranchNothingIsAskedAndAddingSaysSo() {
        QFETCH(int, kind);
        QFETCH(QString, notice);
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        TaskSettingsPage& page = openPage(static_cast<TaskSettingsPage::Kind>(kind));
        QTest::qWait(100);
        QVERIFY(!page.findChild<QComboBox*>(QStringLiteral("taskSettingsBranch"))->isVisible());
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("taskSettingsEmpty"))->isVisible());
        page.showAddOrEditDialog();
        if (kind == int(TaskSettingsPage::Kind::Statuses)) {
            TaskStatusDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = findShown<TaskStatusDialog>(QStringLiteral("taskStatusDialog"))));
            dialog->findChild<QPushButton*>(QStringLiteral("taskStatusSave"))->click();
        } else {
            QDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = findShown<QDialog>(QStringLiteral("taskTypeDialog"))));
            dialog->findChild<QLineEdit*>(QStringLiteral("taskTypeName"))->setText(QStringLiteral("Savdo"));
            dialog->findChild<QPushButton*>(QStringLiteral("taskTypeSave"))->click();
        }
        QTRY_COMPARE(noticeText(), notice);
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    // Each row's own buttons, their tips in the chosen language: one opens the row's record in its
    // dialog, the other asks before deleting that record.
    void aRowsButtonsEditAndDeleteItsRecord_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("editTip");
        QTest::addColumn<QString>("deleteTip");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("deleted");
        QTest::newRow("a status") << int(TaskSettingsPage::Kind::Statuses) << QStringLiteral("taskStatusRow_s2")
                                  << QStringLiteral("task_status.dialog_title_edit")
                                  << QStringLiteral("task_status.delete") << QStringLiteral("taskStatus")
                                  << QStringLiteral("Eski") << QStringLiteral("/api/task/status/s2");
        QTest::newRow("a type") << int(TaskSettingsPage::Kind::Types) << QStringLiteral("taskTypeRow_t1")
                                << QStringLiteral("task_types.edit_title") << QStringLiteral("task_types.delete")
                                << QStringLiteral("taskType") << QStringLiteral("Savdo")
                                << QStringLiteral("/api/task/type/t1");
    }
    void aRowsButtonsEditAndDeleteItsRecord() {
        QFETCH(int, kind);
        QFETCH(QString, row);
        QFETCH(QString, editTip);
        QFETCH(QString, deleteTip);
        QFETCH(QString, dialog);
        QFETCH(QString, name);
        QFETCH(QString, deleted);
        TaskSettingsPage& page = openPage(static_cast<TaskSettingsPage::Kind>(kind));
        QFrame* line = nullptr;
        QTRY_VERIFY((line = page.findChild<QFrame*>(row)));
        auto* edit = line->findChild<QToolButton*>(QStringLiteral("taskSettingsEdit"));
        auto* remove = line->findChild<QToolButton*>(QStringLiteral("taskSettingsDelete"));
        QVERIFY(edit && remove);
        QCOMPARE(edit->toolTip(), m_fixture->tr->text(editTip));
        QCOMPARE(remove->toolTip(), m_fixture->tr->text(deleteTip));

        edit->click();
        QDialog* editor = nullptr;
        QTRY_VERIFY((editor = findShown<QDialog>(dialog + QStringLiteral("Dialog"))));
        QCOMPARE(editor->findChild<QLineEdit*>(dialog + QStringLiteral("Name"))->text(), name);
        editor->findChild<QPushButton*>(dialog + QStringLiteral("Cancel"))->click();
        QTRY_VERIFY(!findShown<QDialog>(dialog + QStringLiteral("Dialog")));

        m_fixture->server.on("DELETE", deleted, FakeResponse::json(200, QByteArray("{}")));
        remove->click();
        QDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = findShown<QDialog>(QStringLiteral("confirmDialog"))));
        confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
        QTRY_COMPARE(countOf("DELETE"), 1);
        QCOMPARE(lastOf("DELETE").path, deleted);
    }

    void aRefusedListKeepsThePreviousOne() {
        TaskSettingsPage& page = openPage(TaskSettingsPage::Kind::Types);
        QTRY_COMPARE(page.types().size(), 1);
        m_fixture->server.on("GET", QStringLiteral("/api/task/type/get-by-branch/b1"),
                             FakeResponse::json(200, QByteArray("{\"success\":false}")));
        m_fixture->server.on("DELETE", QStringLiteral("/api/task/type/t1"), FakeResponse::json(200, QByteArray("{}")));
        page.confirmDelete(QStringLiteral("t1"));
        QDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = findShown<QDialog>(QStringLiteral("confirmDialog"))));
        confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
        QTRY_COMPARE(noticeText(),
                     QStringLiteral("Vazifa turlarini olishda xatolik: Vazifa turlarini olishda xatolik: 200"));
        QCOMPARE(page.types().size(), 1);
    }

private:
    TaskSettingsPage& openPage(TaskSettingsPage::Kind kind) {
        m_page = std::make_unique<TaskSettingsPage>(kind, *m_fixture->client, *m_fixture->tr, m_window.get());
        m_page->resize(900, 700);
        m_page->show();
        return *m_page;
    }

    RecordedRequest lastOf(const QByteArray& method) const {
        RecordedRequest found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method)
                found = request;
        }
        return found;
    }

    int countOf(const QByteArray& method) const {
        int count = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            count += request.method == method ? 1 : 0;
        return count;
    }

    QString noticeText() const {
        auto* bar = m_window->findChild<QFrame*>(QStringLiteral("taskSettingsNotice"), Qt::FindDirectChildrenOnly);
        auto* text =
            bar && bar->isVisible() ? bar->findChild<QLabel*>(QStringLiteral("taskSettingsNoticeText")) : nullptr;
        return text ? text->text() : QString();
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TaskSettingsPage> m_page;
};

KAVSAR_TEST_MAIN(TestTaskSettingsPages)
#include "test_task_settings_pages.moc"
