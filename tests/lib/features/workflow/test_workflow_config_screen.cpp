// The designer against the fake server: it saves only a workflow it read whole, sends the
// drawn workflow as one body, reads it back after a save so new statuses are not sent
// twice, and refuses a second sales status.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/view/workflow_config_screen.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::workflow;

namespace {

const QByteArray kStoredWorkflow(R"({"success":true,"object":{"statuses":[)"
                                 R"({"id":"s1","name":"Yangi","orderNumber":1,"start":true,"x":200,"y":100},)"
                                 R"({"id":"s2","name":"Tayyor","orderNumber":2,"x":200,"y":300}],)"
                                 R"("transitions":[{"fromStatusId":"s1","toStatusId":"s2"}]}})");
const QByteArray kTwoSales(R"({"success":true,"object":{"statuses":[)"
                           R"({"id":"s1","name":"A","actions":["CREATE_TRADE"]},)"
                           R"({"id":"s2","name":"B","actions":["CREATE_TRADE"]}],"transitions":[]}})");
const QByteArray kDesignerOptions(R"({"object":{"roles":[{"id":"r1","name":"Kassir"}],"users":[]}})");

class DesignerFixture {
public:
    DesignerFixture() {
        fixture.signIn();
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/workflow/full-data/"),
                             [this](const RecordedRequest&) { return FakeResponse::json(200, stored); });
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/workflow/config-options"),
                             FakeResponse::json(200, kDesignerOptions));
        fixture.server.route(
            "POST", Match::Exact, QStringLiteral("/api/v1/workflow/save-all"),
            [this](const RecordedRequest&) { return FakeResponse::json(saveStatus, QByteArray("{}")); });
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        tr = std::make_unique<Tr>(*settings, QStringLiteral("uz_UZ"));
    }

    std::unique_ptr<WorkflowConfigScreen> open(const QString& branchId = QStringLiteral("br-1")) {
        auto screen = std::make_unique<WorkflowConfigScreen>(*fixture.client, *tr, branchId, QStringLiteral("biz-1"));
        screen->resize(1200, 700);
        screen->show();
        return screen;
    }

    QList<RecordedRequest> saves() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : fixture.server.requests()) {
            if (request.method == "POST")
                found << request;
        }
        return found;
    }
    qsizetype reads() const {
        qsizetype count = 0;
        for (const RecordedRequest& request : fixture.server.requests())
            count += request.path.startsWith(QStringLiteral("/api/v1/workflow/full-data/")) ? 1 : 0;
        return count;
    }

    ClientFixture fixture;
    QByteArray stored = kStoredWorkflow;
    int saveStatus = 200;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<Tr> tr;
};

}  // namespace

class TestWorkflowConfigScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void failedReadsCannotBeSaved_data() {
        QTest::addColumn<bool>("workflowFails");
        QTest::addColumn<QString>("notice");
        QTest::newRow("workflow refused") << true << "Ish jarayoni yuklanmadi, shuning uchun uni saqlab bo‘lmaydi";
        QTest::newRow("workflow refused, told why")
            << true << "Ish jarayoni yuklanmadi, shuning uchun uni saqlab bo‘lmaydi: Filial topilmadi";
        QTest::newRow("options fail") << false << "Xatolik: 500";
    }
    void failedReadsCannotBeSaved() {
        QFETCH(bool, workflowFails);
        QFETCH(QString, notice);
        DesignerFixture designer;
        if (workflowFails)
            designer.stored = QTest::currentDataTag() == QByteArrayLiteral("workflow refused")
                                  ? QByteArray(R"({"success":false})")
                                  : QByteArray(R"({"success":false,"message":"Filial topilmadi"})");
        else
            designer.fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/workflow/config-options"),
                                          FakeResponse::json(500, QByteArray(R"({})")));
        auto screen = designer.open();
        QTRY_VERIFY(!screen->loading() && designer.fixture.server.requestCount() == 2);
        QTRY_COMPARE(screen->notice(), notice);
        QVERIFY(!screen->loaded());
        // Nothing is shown of what did arrive, and the save would wipe the stored workflow.
        QVERIFY(screen->provider().statuses().isEmpty());
        QVERIFY(!screen->findChild<QToolButton*>("workflowSave")->isEnabled());
        QVERIFY(screen->findChild<QToolButton*>("workflowRetry")->isVisible());
        screen->save();
        screen->dropEntry(QStringLiteral("Oddiy bosqich"), screen->mapToGlobal(QPoint(600, 300)));
        QVERIFY(screen->provider().statuses().isEmpty());
        QTest::qWait(50);
        QVERIFY(designer.saves().isEmpty());

        // Read again once the server answers.
        designer.stored = kStoredWorkflow;
        designer.fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/workflow/config-options"),
                                      FakeResponse::json(200, kDesignerOptions));
        QTest::mouseClick(screen->findChild<QToolButton*>("workflowRetry"), Qt::LeftButton);
        QTRY_VERIFY(screen->loaded());
        QCOMPARE(screen->provider().statuses().size(), qsizetype(2));
    }

    // Under the program's sheet a notice's ground says what it tells: orange without a branch,
    // red for a failed read, then green once a save went through on the same page.
    void aNoticeIsColouredByWhatItSays() {
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        const auto ground = [](WorkflowConfigScreen& screen) {
            auto* notice = screen.findChild<QLabel*>(QStringLiteral("workflowNotice"));
            return notice->grab().toImage().pixelColor(2, notice->height() / 2);
        };
        DesignerFixture designer;
        {
            auto screen = designer.open(QString());
            QTRY_VERIFY(!screen->notice().isEmpty());
            QCOMPARE(ground(*screen), QColor(0xF5, 0x7C, 0x00));
        }
        designer.stored = QByteArray(R"({"success":false})");
        auto screen = designer.open();
        QTRY_VERIFY(!screen->notice().isEmpty());
        QCOMPARE(ground(*screen), QColor(0xD3, 0x2F, 0x2F));
        designer.stored = kStoredWorkflow;
        QTest::mouseClick(screen->findChild<QToolButton*>("workflowRetry"), Qt::LeftButton);
        QTRY_VERIFY(screen->loaded());
        screen->save();
        QTRY_COMPARE(screen->notice(), QStringLiteral("Muvaffaqiyatli saqlandi! ✅"));
        QCOMPARE(ground(*screen), QColor(0x38, 0x8E, 0x3C));
    }

    void withoutABranchNothingIsAsked() {
        DesignerFixture designer;
        auto screen = designer.open(QString());
        QTRY_VERIFY(!screen->notice().isEmpty());
        QVERIFY(screen->notice().startsWith(QStringLiteral("Filial tanlanmagan")));
        // The notice stays: only opening the page for a branch can help, so no retry is offered.
        QTest::qWait(3500);
        QVERIFY(screen->notice().startsWith(QStringLiteral("Filial tanlanmagan")));
        QVERIFY(!screen->findChild<QToolButton*>("workflowRetry")->isVisible());
        QVERIFY(!screen->findChild<QToolButton*>("workflowSave")->isEnabled());
        QCOMPARE(designer.fixture.server.requestCount(), 0);
    }

    void savesTheDrawnWorkflowAndReadsItBack() {
        DesignerFixture designer;
        auto screen = designer.open();
        QTRY_VERIFY(screen->loaded());
        WorkflowProvider& provider = screen->provider();
        QCOMPARE(provider.roles().size(), qsizetype(1));
        const QString added = provider.addNode(QStringLiteral("Sotuv bosqichi"), QPointF(500, 500));
        QVERIFY(provider.connectNodes(QStringLiteral("s2"), added));
        provider.onElementPressed(added);
        QCoreApplication::processEvents();
        auto* sale = screen->findChild<QCheckBox*>("workflowAction_CREATE_TRADE");
        QVERIFY(sale);
        sale->click();
        QCOMPARE(provider.canvas().node(added)->text, QStringLiteral("✓ Sotuv bosqichi"));

        // After the save the server holds the new status under its own id.
        designer.stored =
            QByteArray(R"({"success":true,"object":{"statuses":[)"
                       R"({"id":"s1","name":"Yangi","orderNumber":1,"start":true},)"
                       R"({"id":"s3","name":"Sotuv bosqichi","orderNumber":3,"actions":["CREATE_TRADE"]}],)"
                       R"("transitions":[]}})");
        const qsizetype readsBefore = designer.reads();
        QTest::mouseClick(screen->findChild<QToolButton*>("workflowSave"), Qt::LeftButton);
        screen->save();  // a second press while the first is out sends nothing
        QVERIFY(screen->saving());
        QTRY_COMPARE(designer.saves().size(), qsizetype(1));
        const QByteArray expected(
            R"({"businessId":"biz-1","branchId":"br-1","statuses":[)"
            R"({"id":"s1","name":"Yangi","color":"#2196F3","orderNumber":1,"start":true,"final":false,)"
            R"("viewPermission":null,"x":200.0,"y":100.0,"actions":[],"hideIfActionsExists":[],"audiences":[]},)"
            R"({"id":"s2","name":"Tayyor","color":"#2196F3","orderNumber":2,"start":false,"final":false,)"
            R"("viewPermission":null,"x":200.0,"y":300.0,"actions":[],"hideIfActionsExists":[],"audiences":[]},)"
            R"({"id":"ADDED","name":"Sotuv bosqichi","color":"#2196F3","orderNumber":3,"start":false,"final":false,)"
            R"("viewPermission":null,"x":500.0,"y":500.0,"actions":["CREATE_TRADE"],"hideIfActionsExists":[],)"
            R"("audiences":[]}],"transitions":[)"
            R"({"fromNodeId":"s1","toNodeId":"s2","fromStatusName":"Yangi","toStatusName":"Tayyor",)"
            R"("requiredPermission":null,"actions":[]},)"
            R"({"fromNodeId":"s2","toNodeId":"ADDED","fromStatusName":"Tayyor","toStatusName":"Sotuv bosqichi",)"
            R"("requiredPermission":null,"actions":[)"
            R"({"actionType":"CREATE_TRADE","executionOrder":1,"requiredAction":true,"runOnce":true}]}]})");
        QCOMPARE(designer.saves()[0].body, QByteArray(expected).replace("ADDED", added.toUtf8()));
        QTRY_COMPARE(screen->notice(), QStringLiteral("Muvaffaqiyatli saqlandi! ✅"));
        QTRY_VERIFY(screen->loaded() && !screen->saving());
        QCOMPARE(designer.reads(), readsBefore + 1);
        QVERIFY(!provider.status(added));
        QVERIFY(provider.status(QStringLiteral("s3")));

        // The next save sends the server's ids only.
        screen->save();
        QTRY_COMPARE(designer.saves().size(), qsizetype(2));
        QVERIFY(!designer.saves()[1].body.contains("temp_"));
    }

    void refusedSaveKeepsTheWork() {
        DesignerFixture designer;
        designer.saveStatus = 409;
        auto screen = designer.open();
        QTRY_VERIFY(screen->loaded());
        const QString added = screen->provider().addNode(QStringLiteral("Yetkazish"), QPointF(300, 600));
        const qsizetype readsBefore = designer.reads();
        screen->save();
        QTRY_COMPARE(screen->notice(), QStringLiteral("Saqlanmadi: 409"));
        QVERIFY(!screen->saving());
        QVERIFY(screen->findChild<QToolButton*>("workflowSave")->isEnabled());
        QVERIFY(screen->provider().status(added));
        QCOMPARE(designer.reads(), readsBefore);
    }

    void twoSalesStatusesAreRefused() {
        DesignerFixture designer;
        designer.stored = kTwoSales;
        auto screen = designer.open();
        QTRY_VERIFY(screen->loaded());
        screen->save();
        QCOMPARE(screen->notice(),
                 QStringLiteral("Savdoni amalga oshirish faqat bitta statusga biriktirilishi mumkin"));
        QVERIFY(!screen->saving());
        QTest::qWait(50);
        QVERIFY(designer.saves().isEmpty());
    }

    void paletteEntryDroppedOnTheCanvas() {
        DesignerFixture designer;
        designer.stored = QByteArray(R"({"success":true,"object":{"statuses":[],"transitions":[]}})");
        auto screen = designer.open();
        QTRY_VERIFY(screen->loaded());
        QWidget* canvas = screen->findChild<QWidget*>("workflowCanvas");
        screen->dropEntry(QStringLiteral("Oddiy bosqich"), canvas->mapToGlobal(QPoint(150, 120)));
        QCOMPARE(screen->provider().statuses().size(), qsizetype(1));
        const StepStatusModel& status = screen->provider().statuses()[0];
        QCOMPARE(status.name, QStringLiteral("Oddiy bosqich"));
        QVERIFY(status.start);
        QVERIFY(status.id.startsWith(QStringLiteral("temp_")));
        // Outside the canvas nothing is made.
        screen->dropEntry(QStringLiteral("Oddiy bosqich"), screen->mapToGlobal(QPoint(20, 300)));
        QCOMPARE(screen->provider().statuses().size(), qsizetype(1));
    }
};

KAVSAR_TEST_MAIN(TestWorkflowConfigScreen)
#include "test_workflow_config_screen.moc"
