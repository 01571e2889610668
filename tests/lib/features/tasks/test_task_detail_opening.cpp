#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/tasks/board/task_detail_opening.h"
#include "features/tasks/board/task_management_service.h"
#include "features/tasks/detail/task_detail_dialog.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;

namespace {

const char* const kFound = "{\"success\":true,\"object\":{\"name\":\"Vitrina\",\"startDate\":0}}";

}  // namespace

class TestTaskDetailOpening : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_fixture->signIn();
    }
    void cleanup() {
        m_formats.reset();
        m_fixture.reset();
    }

    void opensOverItsPageOnlyForATaskRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("shown");
        QTest::newRow("found, modal") << 200 << QByteArray(kFound) << true << true;
        QTest::newRow("found, beside the window") << 200 << QByteArray(kFound) << false << true;
        QTest::newRow("not successful") << 200 << QByteArray("{\"success\":false,\"object\":{\"name\":\"V\"}}") << true
                                        << false;
        QTest::newRow("failed") << 500 << QByteArray("{}") << true << false;
    }
    void opensOverItsPageOnlyForATaskRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, modal);
        QFETCH(bool, shown);
        m_fixture->server.on("GET", QStringLiteral("/api/task/t1"), FakeResponse::json(status, answer));
        QWidget page;
        page.show();
        TaskManagementService service(*m_fixture->client);
        runTask(
            openTaskDetail(page, service, QStringLiteral("t1"), *m_fixture->tr, *m_formats, AttachmentStore{}, modal));
        auto* dialog = page.findChild<TaskDetailDialog*>();
        QCOMPARE(dialog != nullptr, shown);
        if (!dialog)
            return;
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->isModal(), modal);
        QCOMPARE(dialog->testAttribute(Qt::WA_DeleteOnClose), true);
    }

    void aPageGoneByTheAnswerGetsNoDialog() {
        m_fixture->server.on("GET", QStringLiteral("/api/task/t1"), FakeResponse::json(200, QByteArray(kFound)));
        m_fixture->server.holdAnswers(true);
        auto page = std::make_unique<QWidget>();
        TaskManagementService service(*m_fixture->client);
        QCoro::Task<void> opening =
            openTaskDetail(*page, service, QStringLiteral("t1"), *m_fixture->tr, *m_formats, AttachmentStore{}, true);
        QTRY_COMPARE(m_fixture->server.heldAnswerCount(), qsizetype(1));
        page.reset();
        m_fixture->server.releaseHeldAnswers();
        runTask(std::move(opening));
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TaskDetailDialog*>(top));
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
};

KAVSAR_TEST_MAIN(TestTaskDetailOpening)
#include "test_task_detail_opening.moc"
