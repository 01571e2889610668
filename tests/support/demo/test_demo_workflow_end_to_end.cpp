// The program against the demo server, driven through its real pages offscreen: the owner
// opens the first branch's workflow designer, renames a status, drops a new one on the
// canvas from the palette, draws a connection to it and makes it the sales status, saves,
// and finds the saved workflow shown again with the server's ids.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/view/workflow_config_screen.h"
#include "features/workflow/widgets/flow_node_item.h"
#include "features/workflow/widgets/workflow_canvas.h"
#include "shell/menus/service/menu_service.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::workflow;
using kavsar::testing::sendMouse;

namespace {

const boost::json::object* statusNamed(const boost::json::array& statuses, const char* name) {
    for (const boost::json::value& status : statuses) {
        if (status.as_object().at("name") == name)
            return &status.as_object();
    }
    return nullptr;
}

}  // namespace

class TestDemoWorkflowEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerDesignsTheWorkflow() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QString branchId = shop.branches.first().id;
        m_program.router().go(workflowRoute(branchId, shop.businessId));
        WorkflowConfigScreen* screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = m_program.app().findChild<WorkflowConfigScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(screen->loaded(), 10000);
        WorkflowProvider& provider = screen->provider();
        QCOMPARE(provider.statuses().size(), qsizetype(4));
        auto* canvas = screen->findChild<WorkflowCanvas*>();
        QCOMPARE(canvas->edgeCount(), qsizetype(3));

        // The second status pressed on the canvas and renamed in the panel.
        QWidget* viewport = canvas->viewport();
        const QPoint preparing = canvas->mapFromScene(provider.canvas().node("status-preparing")->centre);
        QTest::mousePress(viewport, Qt::LeftButton, {}, preparing);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, preparing);
        QTRY_COMPARE(provider.selectedNodeId(), std::optional<QString>(QStringLiteral("status-preparing")));
        auto* name = screen->findChild<QLineEdit*>(QStringLiteral("workflowStatusName"));
        QTRY_VERIFY(name->isVisible());
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Yigilmoqda"));
        QCOMPARE(provider.canvas().node("status-preparing")->text, QStringLiteral("Yigilmoqda"));

        // "Yetkazish" dragged from the palette onto the canvas.
        QWidget* entry = screen->findChild<QWidget*>(QStringLiteral("workflowPaletteEntry_2"));
        const QPoint from = entry->mapToGlobal(entry->rect().center());
        const QPoint to = viewport->mapToGlobal(QPoint(620, 300));
        sendMouse(entry, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(entry, QEvent::MouseMove, from + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(entry, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(entry, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(provider.statuses().size(), qsizetype(5));
        const StepStatusModel& added = provider.statuses().last();
        QCOMPARE(added.name, QStringLiteral("Yetkazish"));
        const QString addedId = added.id;
        QVERIFY(addedId.startsWith(QStringLiteral("temp_")));

        // A connection drawn from the renamed status's right handle onto the new one.
        const QPointF handle = provider.canvas().node("status-preparing")->centre + FlowNodeItem::handles()[1];
        const QPoint start = canvas->mapFromScene(handle);
        const QPoint end = canvas->mapFromScene(provider.canvas().node(addedId)->centre);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, end);
        sendMouse(viewport, QEvent::MouseMove, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
        QTRY_COMPARE(canvas->edgeCount(), qsizetype(4));

        // The new status takes the sale from the last one.
        provider.onElementPressed(addedId);
        QCheckBox* sale = nullptr;
        QTRY_VERIFY((sale = testing::findShown<QCheckBox>(QStringLiteral("workflowAction_CREATE_TRADE"))));
        sale->click();
        QVERIFY(!provider.status(QStringLiteral("status-delivered"))->hasAction(WorkflowActionType::CREATE_TRADE));

        const qsizetype before = m_program.server().requests().size();
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("workflowSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(screen->notice(), QStringLiteral("Muvaffaqiyatli saqlandi! ✅"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(screen->loaded() && !screen->saving(), 10000);

        // What went out: every status, the renamed one under its name, the new one with the
        // sale, and the drawn connection carrying the sale's action.
        boost::json::value body;
        for (qsizetype i = before; i < m_program.server().requests().size(); ++i) {
            if (m_program.server().requests()[i].path == QStringLiteral("/api/v1/workflow/save-all"))
                body = m_program.server().requests()[i].json();
        }
        QVERIFY(body.is_object());
        QCOMPARE(body.at("branchId"), boost::json::value(branchId.toStdString()));
        QCOMPARE(body.at("businessId"), boost::json::value(shop.businessId.toStdString()));
        const boost::json::array& statuses = body.at("statuses").as_array();
        QCOMPARE(statuses.size(), std::size_t(5));
        QVERIFY(statusNamed(statuses, "Yigilmoqda"));
        const boost::json::object* sent = statusNamed(statuses, "Yetkazish");
        QVERIFY(sent);
        QCOMPARE(sent->at("actions"), boost::json::value(boost::json::array{"CREATE_TRADE"}));
        bool drawn = false;
        for (const boost::json::value& move : body.at("transitions").as_array()) {
            const boost::json::object& m = move.as_object();
            if (m.at("fromNodeId") == "status-preparing" &&
                m.at("toNodeId") == boost::json::value(addedId.toStdString())) {
                drawn = true;
                QCOMPARE(m.at("actions").as_array().size(), std::size_t(1));
                QCOMPARE(m.at("actions").as_array()[0].as_object().at("runOnce"), boost::json::value(true));
            }
        }
        QVERIFY(drawn);

        // Shown again as the server keeps it: the new status under the server's id.
        QCOMPARE(provider.statuses().size(), qsizetype(5));
        QVERIFY(!provider.status(addedId));
        const StepStatusModel* stored = nullptr;
        for (const StepStatusModel& status : provider.statuses()) {
            if (status.name == QStringLiteral("Yetkazish"))
                stored = &status;
        }
        QVERIFY(stored);
        QVERIFY(!stored->id.startsWith(QStringLiteral("temp_")));
        QVERIFY(stored->hasAction(WorkflowActionType::CREATE_TRADE));
        QVERIFY(provider.status(QStringLiteral("status-preparing")));
        QCOMPARE(provider.status(QStringLiteral("status-preparing"))->name, QStringLiteral("Yigilmoqda"));
        QCOMPARE(canvas->edgeCount(), qsizetype(4));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoWorkflowEndToEnd)
#include "test_demo_workflow_end_to_end.moc"
