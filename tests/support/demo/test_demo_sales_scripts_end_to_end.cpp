// The program against the demo server, driven through its real pages offscreen: the owner
// builds a three-step sales script on the canvas: creates the script, adds three steps,
// names them, links them with replies, drags a card, and sees all of it saved and drawn.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/sales_scripts/canvas/sales_script_flow_canvas.h"
#include "features/sales_scripts/canvas/step_node_item.h"
#include "features/sales_scripts/pages/sales_script_detail_page.h"
#include "features/sales_scripts/pages/sales_scripts_page.h"
#include "features/sales_scripts/widgets/sales_script_form.h"
#include "features/sales_scripts/widgets/sales_script_reply_editor.h"
#include "features/sales_scripts/widgets/sales_script_step_panel.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::sales_scripts;
using kavsar::testing::findShown;
using kavsar::testing::sendMouse;

namespace {

const QString kScriptName = QStringLiteral("Konditsioner sotuvi");
const QStringList kStepTitles{QStringLiteral("Salomlashish"), QStringLiteral("Ehtiyoj"), QStringLiteral("Yopish")};

QPoint nodeCentre(const SalesScriptFlowCanvas& canvas, qsizetype index) {
    QGraphicsView* view = canvas.view();
    const QRectF card(canvas.node(index)->pos(), QSizeF(300, 60));
    return view->viewport()->mapToGlobal(view->mapFromScene(card.center()));
}

void tapNode(const SalesScriptFlowCanvas& canvas, qsizetype index) {
    QWidget* viewport = canvas.view()->viewport();
    const QPoint at = nodeCentre(canvas, index);
    sendMouse(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void setField(QWidget& root, const QString& name, const QString& text) {
    if (auto* line = root.findChild<QLineEdit*>(name)) {
        line->clear();
        QTest::keyClicks(line, text);
        return;
    }
    auto* area = root.findChild<QPlainTextEdit*>(name);
    QVERIFY2(area, qPrintable(name));
    area->setPlainText(text);
}

}  // namespace

class TestDemoSalesScriptsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerBuildsAThreeStepScriptOnTheCanvas() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/sales-scripts"));
        SalesScriptsPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = findShown<SalesScriptsPage>()) && !list->isLoading(), 10000);
        QVERIFY2(list->shownScripts().size() >= 2, "the demo shop's own scripts are listed");

        // The new script, by hand.
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("salesScriptsNew")), Qt::LeftButton);
        SalesScriptForm* form = nullptr;
        QTRY_VERIFY((form = findShown<SalesScriptForm>()));
        setField(*form, QStringLiteral("salesScriptFormName"), kScriptName);
        setField(*form, QStringLiteral("salesScriptFormPrompt"), QStringLiteral("Inverterli konditsionerlar, o‘rnatish bepul"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("salesScriptFormSubmit")), Qt::LeftButton);

        // The list opens the new script's own page, with an empty canvas.
        SalesScriptDetailPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<SalesScriptDetailPage>()) && !page->isLoading() && page->script(),
                                 10000);
        QVERIFY(m_program.router().currentLocation().startsWith(QStringLiteral("/sales-scripts/")));
        QCOMPARE(page->script()->name, kScriptName);
        SalesScriptFlowCanvas* canvas = page->canvas();
        QPushButton* emptyAdd = canvas->findChild<QPushButton*>(QStringLiteral("salesScriptCanvasAddStep"));
        QVERIFY(emptyAdd && emptyAdd->isVisible());

        // Three steps: the first from the empty canvas, the others from the header.
        QTest::mouseClick(emptyAdd, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->script()->steps.size(), 1, 10000);
        for (int added = 2; added <= 3; ++added) {
            QTRY_VERIFY(!page->isBusy());
            QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("salesScriptAddStep")), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(page->script()->steps.size(), added, 10000);
        }
        QTRY_VERIFY(!page->isBusy());
        QCOMPARE(canvas->displaySteps().size(), 3);

        // Each step named in its panel, and the first two linked on by a reply.
        for (int index = 0; index < 3; ++index) {
            tapNode(*canvas, index);
            QTRY_VERIFY(page->stepPanel() && page->stepPanel()->step().id == page->script()->steps[index].id);
            SalesScriptStepPanel* panel = page->stepPanel();
            setField(*panel, QStringLiteral("salesScriptStepTitle"), kStepTitles[index]);
            QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("salesScriptSaveStep")), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(page->script()->steps[index].title, kStepTitles[index], 10000);
            QTRY_VERIFY(!page->isBusy());
            if (index == 2)
                break;
            QTest::mouseClick(page->stepPanel()->findChild<QPushButton*>(QStringLiteral("salesScriptAddReply")),
                              Qt::LeftButton);
            SalesScriptReplyEditor* editor = nullptr;
            QTRY_VERIFY((editor = findShown<SalesScriptReplyEditor>()));
            setField(*editor, QStringLiteral("salesScriptReplyIntent"), QStringLiteral("Qiziqdi"));
            setField(*editor, QStringLiteral("salesScriptReplyAnswer"), QStringLiteral("Davom etamiz"));
            auto* next = editor->findChild<QComboBox*>(QStringLiteral("salesScriptReplyNextStep"));
            const int target = next->findData(*page->script()->steps[index + 1].id);
            QVERIFY(target > 0);
            testing::activateIndex(next, target);
            QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("salesScriptReplySave")), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(page->script()->steps[index].replies.size(), 1, 10000);
            QTRY_VERIFY(!page->isBusy());
        }
        QCOMPARE(canvas->arrowCount(), 2);

        // The last card dragged to the right and dropped: its place is saved.
        const qint64 before = page->script()->steps[2].positionX;
        QWidget* viewport = canvas->view()->viewport();
        const QPoint from = nodeCentre(*canvas, 2);
        sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            sendMouse(viewport, QEvent::MouseMove, from + QPoint(step * 10, 0), Qt::NoButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
        const qint64 dropped = page->script()->steps[2].positionX;
        QVERIFY2(dropped > before, "the card moved with the pointer");
        const QString movedId = *page->script()->steps[2].id;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const testing::RecordedRequest& request : m_program.server().http().requests()) {
                    if (request.method == "PUT" && request.path.endsWith(movedId) &&
                        request.json().at("positionX").as_int64() == dropped)
                        return true;
                }
                return false;
            }(),
            10000);

        // Read again from the server: three named steps, linked in order, the card where it was dropped.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("salesScriptReload")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->script(), 10000);
        const QList<SalesScriptStepDto>& steps = page->script()->steps;
        QCOMPARE(steps.size(), 3);
        for (int index = 0; index < 3; ++index)
            QCOMPARE(steps[index].title, kStepTitles[index]);
        QCOMPARE(steps[0].replies.front().nextStepId, steps[1].id);
        QCOMPARE(steps[1].replies.front().nextStepId, steps[2].id);
        QCOMPARE(steps[2].positionX, dropped);
        QCOMPARE(canvas->arrowCount(), 2);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoSalesScriptsEndToEnd)
#include "test_demo_sales_scripts_end_to_end.moc"
