// The property panel over a provider: the name follows each keystroke, actions tick onto
// the end of the order and reorder by dragging, the sale moves between statuses with a
// notice, audiences are added and dropped whole, and the canvas clears the selection.

#include "support/demo/ui_testing.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/widgets/workflow_canvas.h"
#include "features/workflow/widgets/workflow_property_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::workflow;
using kavsar::testing::sendMouse;

namespace {

StepStatusModel panelStatus(const QString& id, QList<WorkflowActionType> actions = {}) {
    StepStatusModel s;
    s.id = id;
    s.name = QStringLiteral("Status ") + id;
    s.actions = std::move(actions);
    s.x = 200;
    s.y = 150;
    return s;
}

QStringList rowTitles(QWidget& panel) {
    QStringList titles;
    for (int row = 0;; ++row) {
        QWidget* shown = kavsar::testing::shownChild(&panel, QStringLiteral("workflowActionRow_%1").arg(row));
        if (!shown)
            return titles;
        titles << shown->findChild<QLabel*>(QStringLiteral("workflowActionTitle"))->text();
    }
}

QCheckBox* shownCheck(QWidget& panel, const QString& name) {
    return static_cast<QCheckBox*>(kavsar::testing::shownChild(&panel, name));
}

}  // namespace

class TestWorkflowPropertyPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
    }

    void init() {
        m_provider = std::make_unique<WorkflowProvider>();
        m_window = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(m_window.get());
        m_canvas = new WorkflowCanvas(*m_provider, m_window.get());
        row->addWidget(m_canvas, 1);
        m_panel = new WorkflowPropertyPanel(*m_provider, *m_tr, m_window.get());
        row->addWidget(m_panel);
        m_window->resize(1000, 900);
        m_window->show();
    }
    void cleanup() {
        m_window.reset();
        m_provider.reset();
    }

    void nameFollowsEveryKeystroke() {
        m_provider->setInitialData({panelStatus("A")}, {});
        QVERIFY(kavsar::testing::shownChild(m_panel, "workflowPanelEmpty"));
        m_provider->onElementPressed("A");
        auto* name = m_panel->findChild<QLineEdit*>("workflowStatusName");
        QVERIFY(name->isVisible());
        QCOMPARE(name->text(), QStringLiteral("Status A"));
        QCOMPARE(name->cursorPosition(), 8);
        QCOMPARE(m_panel->findChild<QLabel*>("workflowPanelTitle")->text(), QStringLiteral("Xususiyatlar"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, QStringLiteral("B"));
        QCOMPARE(m_provider->canvas().node("A")->text, QStringLiteral("Status B"));
        // The same field all along: made anew, it would lose the caret on every keystroke.
        QCOMPARE(m_panel->findChild<QLineEdit*>("workflowStatusName"), name);
        QCOMPARE(name->cursorPosition(), 8);
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(m_provider->status("A")->name, QString());  // an empty name is allowed
    }

    void tickedActionsGoToTheEnd() {
        m_provider->setInitialData(
            {panelStatus("A", {WorkflowActionType::CREATE_TRADE, WorkflowActionType::SEND_NOTIFICATION,
                               WorkflowActionType::SHOW_DATE_PICKER})},
            {});
        m_provider->onElementPressed("A");
        QCOMPARE(rowTitles(*m_panel),
                 (QStringList{"Savdoni amalga oshirish", "Xabarnoma yuborish", "Sanani belgilash"}));
        // An action from the server that no group offers has no box to untick.
        QVERIFY(!m_panel->findChild<QCheckBox*>("workflowAction_SHOW_DATE_PICKER"));
        shownCheck(*m_panel, "workflowAction_ADD_COMMENT")->click();
        QCoreApplication::processEvents();
        QCOMPARE(rowTitles(*m_panel).value(3), QStringLiteral("Izoh yozish"));
        shownCheck(*m_panel, "workflowAction_CREATE_TRADE")->click();
        QCoreApplication::processEvents();
        QCOMPARE(rowTitles(*m_panel).size(), 3);
        QVERIFY(!m_provider->status("A")->hasAction(WorkflowActionType::CREATE_TRADE));
    }

    void rowDraggedAboveTheFirst() {
        m_provider->setInitialData(
            {panelStatus("A", {WorkflowActionType::CREATE_TRADE, WorkflowActionType::ADD_COMMENT})}, {});
        m_provider->onElementPressed("A");
        QWidget* second = kavsar::testing::shownChild(m_panel, "workflowActionRow_1");
        QWidget* first = kavsar::testing::shownChild(m_panel, "workflowActionRow_0");
        QVERIFY(second && first);
        QWidget* title = second->findChild<QLabel*>("workflowActionTitle");
        const QPoint from = title->mapToGlobal(title->rect().center());
        const QPoint to = first->mapToGlobal(QPoint(first->width() / 2, 2));
        sendMouse(title, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(title, QEvent::MouseMove, from + QPoint(0, -20), Qt::NoButton, Qt::LeftButton);
        sendMouse(title, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(title, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(m_provider->status("A")->actions,
                     (QList<WorkflowActionType>{WorkflowActionType::ADD_COMMENT, WorkflowActionType::CREATE_TRADE}));
        QTRY_COMPARE(rowTitles(*m_panel), (QStringList{"Izoh yozish", "Savdoni amalga oshirish"}));
    }

    void saleMovesWithANotice() {
        m_provider->setInitialData({panelStatus("A", {WorkflowActionType::CREATE_TRADE}), panelStatus("B")}, {});
        m_provider->onElementPressed("B");
        QVERIFY(!kavsar::testing::shownChild(m_panel, "workflowSalesStatusBox"));
        shownCheck(*m_panel, "workflowAction_CREATE_TRADE")->click();
        QCoreApplication::processEvents();
        QVERIFY(!m_provider->status("A")->hasAction(WorkflowActionType::CREATE_TRADE));
        QVERIFY(kavsar::testing::shownChild(m_panel, "workflowSalesStatusBox"));
        QVERIFY(noticeShown(QStringLiteral("Savdoni amalga oshirish boshqa statusdan olib tashlandi.")));
    }

    void audiences() {
        m_provider->setInitialData({panelStatus("A")}, {});
        m_provider->setConfigOptions(
            {{QStringLiteral("r1"), QStringLiteral("Kassir")}, {QStringLiteral("r2"), QStringLiteral("Omborchi")}},
            {{QStringLiteral("u1"), QStringLiteral("r1"), QStringLiteral("Ali"), QStringLiteral("ali")}});
        m_provider->onElementPressed("A");
        auto roleCheck = [this](const char* role) {
            return static_cast<QCheckBox*>(kavsar::testing::shownChild(
                kavsar::testing::shownChild(m_panel, QString::fromLatin1(role)), QStringLiteral("workflowRoleCheck")));
        };
        roleCheck("workflowRole_r1")->click();
        QCoreApplication::processEvents();
        QCOMPARE(m_provider->status("A")->audiences,
                 (QList<WorkflowAudienceModel>{{QStringLiteral("r1"), QStringLiteral("Kassir"), true, {}}}));
        // Only some users of the role: the card opens on its users.
        m_provider->status("A")->audiences[0].allUsersInRole = false;
        m_provider->status("A")->audiences[0].userIds = {QStringLiteral("u1")};
        m_provider->notify();
        QVERIFY(shownCheck(*m_panel, "workflowUser_u1")->isChecked());
        shownCheck(*m_panel, "workflowUser_u1")->click();
        QCoreApplication::processEvents();
        QVERIFY(m_provider->status("A")->audiences[0].userIds.isEmpty());
        // Unticked, the role goes with its users; ticked again it starts with all of them.
        roleCheck("workflowRole_r1")->click();
        QCoreApplication::processEvents();
        QVERIFY(m_provider->status("A")->audiences.isEmpty());
        roleCheck("workflowRole_r1")->click();
        QCoreApplication::processEvents();
        QVERIFY(m_provider->status("A")->audiences[0].allUsersInRole);

        // A role without users, switched to some users only.
        roleCheck("workflowRole_r2")->click();
        QCoreApplication::processEvents();
        QWidget* card = kavsar::testing::shownChild(m_panel, "workflowRole_r2");
        static_cast<QAbstractButton*>(kavsar::testing::shownChild(card, "workflowRoleExpand"))->click();
        QCoreApplication::processEvents();
        card = kavsar::testing::shownChild(m_panel, "workflowRole_r2");
        static_cast<QAbstractButton*>(kavsar::testing::shownChild(card, "workflowAllUsers"))->click();
        QCoreApplication::processEvents();
        card = kavsar::testing::shownChild(m_panel, "workflowRole_r2");
        QVERIFY(kavsar::testing::shownChild(card, "workflowNoUsers"));
        QCOMPARE(m_provider->status("A")->audiences[1],
                 (WorkflowAudienceModel{QStringLiteral("r2"), QStringLiteral("Omborchi"), false, {}}));
    }

    void startOnlyMoves() {
        StepStatusModel a = panelStatus("A");
        a.start = true;
        m_provider->setInitialData({a, panelStatus("B")}, {});
        m_provider->onElementPressed("A");
        auto* start = static_cast<QAbstractButton*>(kavsar::testing::shownChild(m_panel, "workflowStartSwitch"));
        start->click();
        QCoreApplication::processEvents();
        QVERIFY(m_provider->status("A")->start);
        QVERIFY(
            static_cast<QAbstractButton*>(kavsar::testing::shownChild(m_panel, "workflowStartSwitch"))->isChecked());
        m_provider->onElementPressed("B");
        static_cast<QAbstractButton*>(kavsar::testing::shownChild(m_panel, "workflowStartSwitch"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!m_provider->status("A")->start);
        QVERIFY(m_provider->status("B")->start);
    }

    void deleteAndEmptyCanvasClearTheSelection() {
        m_provider->setInitialData({panelStatus("A"), panelStatus("B")}, {});
        m_provider->onElementPressed("A");
        static_cast<QAbstractButton*>(kavsar::testing::shownChild(m_panel, "workflowDeleteStatus"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!m_provider->status("A"));
        QVERIFY(kavsar::testing::shownChild(m_panel, "workflowPanelEmpty"));
        m_provider->onElementPressed("B");
        QTest::mouseClick(m_canvas->viewport(), Qt::LeftButton, {}, m_canvas->mapFromScene(QPointF(2000, 2000)));
        QVERIFY(!m_provider->selectedNodeId());
        QVERIFY(kavsar::testing::shownChild(m_panel, "workflowPanelEmpty"));
    }

private:
    static bool noticeShown(const QString& text) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QLabel* label : top->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == text)
                    return true;
            }
        }
        return false;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<WorkflowProvider> m_provider;
    std::unique_ptr<QWidget> m_window;
    WorkflowCanvas* m_canvas = nullptr;
    WorkflowPropertyPanel* m_panel = nullptr;
};

KAVSAR_TEST_MAIN(TestWorkflowPropertyPanel)
#include "test_workflow_property_panel.moc"
