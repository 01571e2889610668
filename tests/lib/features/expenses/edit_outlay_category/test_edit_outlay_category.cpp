#include "../outlay_fixture.h"
#include "features/expenses/edit_outlay_category/edit_outlay_category_bloc.h"
#include "features/expenses/edit_outlay_category/edit_outlay_category_dialog.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;

class TestEditOutlayCategory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<OutlayFixture>(); }
    void cleanup() {
        m_task.reset();
        m_fixture.reset();
    }

    void savesTheCategory_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("new") << false << "Gaz" << QByteArray("POST /api/outlayCategory")
                             << QByteArray(R"({"branchId":"b-2","title":"Gaz"})");
        // Any character counts: a title of blanks is a title.
        QTest::newRow("new, blanks") << false << "  " << QByteArray("POST /api/outlayCategory")
                                     << QByteArray(R"({"branchId":"b-2","title":"  "})");
        QTest::newRow("renamed") << true << "!" << QByteArray("PUT /api/outlayCategory/c-1")
                                 << QByteArray(R"({"branchId":"b-2","title":"Ijara!"})");
    }

    void savesTheCategory() {
        QFETCH(bool, existing);
        QFETCH(QString, typed);
        m_fixture->server().on("POST", QStringLiteral("/api/outlayCategory"), FakeResponse::json(201, kOk));
        m_fixture->server().on("PUT", QStringLiteral("/api/outlayCategory/c-1"), FakeResponse::json(200, kOk));
        EditOutlayCategoryDialog* dialog = open(existing ? std::optional(category()) : std::nullopt);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("outlayCategoryTitle"))->text(),
                 existing ? QStringLiteral("Ijara") : QString());
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("outlayCategorySave"));
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("outlayCategoryTitle")), typed);
        // No branch yet: the category without one starts with none chosen and nothing sent.
        QVERIFY(!save->isEnabled());
        QCOMPARE(dialog->bloc().state().outlayCategoryUploadModel.branchId, QString());
        chooseBranch(dialog, 1);
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(runTask(std::move(*m_task)));
        const RecordedRequest sent = m_fixture->server().lastRequest();
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, body);
        QCOMPARE(sent.method + ' ' + sent.target, request);
        QCOMPARE(sent.body, body);
        QVERIFY(m_fixture->toasts().contains(m_fixture->shell.tr->text(QStringLiteral("expense.success_message"))));
    }

    void emptyTitleCannotSave() {
        EditOutlayCategoryDialog* dialog = open(category());
        chooseBranch(dialog, 0);
        auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("outlayCategoryTitle"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("outlayCategorySave"));
        QVERIFY(save->isEnabled());
        title->selectAll();
        QTest::keyClick(title, Qt::Key_Delete);
        QVERIFY(!save->isEnabled());
    }

    void refusalsAreFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << 400 << "Saqlanmadi: server so'rovni qabul qilmadi: xato";
        QTest::newRow("unavailable: the server's message after the phrase") << 503 << "Xatolik yuz berdi: xato";
    }

    void refusalsAreFailures() {
        QFETCH(int, status);
        m_fixture->server().on("POST", QStringLiteral("/api/outlayCategory"),
                               FakeResponse::json(status, QByteArray(R"({"success":false,"message":"xato"})")));
        EditOutlayCategoryDialog* dialog = open();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("outlayCategoryTitle")), QStringLiteral("Gaz"));
        chooseBranch(dialog, 0);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("outlayCategorySave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(dialog->bloc().state().status, EditOutlayCategoryStatus::failure);
        QTEST(m_fixture->toasts().value(m_fixture->toasts().size() - 1), "toast");
        QVERIFY(!m_task->isReady());
        QVERIFY(save->isEnabled());
        // A second failure shows its own toast.
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->toasts().size(), 2);
    }

    void exitIsFalse() {
        EditOutlayCategoryDialog* dialog = open();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("outlayCategoryExit")), Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(!runTask(std::move(*m_task)));
        QCOMPARE(m_fixture->server().requestCount(), 0);
    }

private:
    static OutlayCategoryModel category() { return {QStringLiteral("c-1"), QStringLiteral("Ijara"), std::nullopt}; }

    EditOutlayCategoryDialog* open(std::optional<OutlayCategoryModel> initial = std::nullopt) {
        m_task.emplace(showEditOutlayCategoryDialog(&m_fixture->window, m_fixture->services(), std::move(initial)));
        auto* dialog = m_fixture->dialog<EditOutlayCategoryDialog>(QStringLiteral("editOutlayCategoryDialog"));
        if (dialog)
            (void)QTest::qWaitFor([dialog] { return dialog->bloc().state().branches.size() == 2; }, 5000);
        return dialog;
    }
    void chooseBranch(EditOutlayCategoryDialog* dialog, int index) {
        auto* combo = dialog->findChild<QWidget*>(QStringLiteral("outlayCategoryBranch"))->findChild<QComboBox*>();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::optional<QCoro::Task<bool>> m_task;
};

KAVSAR_TEST_MAIN(TestEditOutlayCategory)
#include "test_edit_outlay_category.moc"
