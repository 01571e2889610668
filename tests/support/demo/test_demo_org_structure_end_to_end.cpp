// The program against the demo server, driven through its real pages offscreen: the owner
// opens the organisation structure from the HR home, adds a role under another one from its
// card's menu, sees it drawn under that role, and prints the chart to a PDF file.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/org_structure/live/org_chart_view.h"
#include "features/org_structure/live/org_structure_page.h"
#include "features/org_structure/widgets/org_dialogs.h"
#include "features/staff/home/hr_manager_home.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

namespace {

const QString kNewRole = QStringLiteral("Kassa nazoratchisi");

template <typename T>
T* shownWidget(QObject& root) {
    for (T* widget : root.findChildren<T*>()) {
        if (widget->isVisible())
            return widget;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* widget = qobject_cast<T*>(window); widget && widget->isVisible())
            return widget;
        for (T* widget : window->findChildren<T*>()) {
            if (widget->isVisible())
                return widget;
        }
    }
    return nullptr;
}

}  // namespace

class TestDemoOrgStructureEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsARoleUnderAnotherAndPrintsTheChart() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownWidget<staff::HrManagerHome>(m_program.app())) && !home->loading(),
                                 10000);
        clickTile(*home, m_program.app().tr().text(QStringLiteral("hr_manager.org_structure")));

        org_structure::OrgStructurePage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (page = shownWidget<org_structure::OrgStructurePage>(m_program.app())) && page->isLoaded(), 10000);
        org_structure::ChartController* chart = page->controller();
        const org_structure::ChartItems before = chart->items();
        QVERIFY(before.size() >= 2);
        // The seller's role, under the owner's in the demo's tree.
        int parentIndex = -1;
        for (int i = 0; i < before.size(); ++i) {
            if (before[i].name == QStringLiteral("Sotuvchi"))
                parentIndex = i;
        }
        QVERIFY(parentIndex >= 0);
        QVERIFY(before[parentIndex].parent.has_value());

        // Its card's menu, opened by a right click on the card as drawn.
        org_structure::OrgChartView* view = page->chartView();
        view->centreChart();
        const QRect card = view->cardRect(parentIndex);
        QVERIFY2(view->viewport()->rect().contains(card.center()), "the card is in sight");
        QContextMenuEvent click(QContextMenuEvent::Mouse, card.center(), view->viewport()->mapToGlobal(card.center()));
        QApplication::sendEvent(view->viewport(), &click);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = shownWidget<QMenu>(*page)));
        QAction* addChild = menu->findChild<QAction*>(QStringLiteral("orgMenu_add"));
        QVERIFY(addChild);
        addChild->trigger();
        org_structure::NodeDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownWidget<org_structure::NodeDialog>(*page)));
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("nodeParentChoice"))->currentText(),
                 before[parentIndex].name);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("nodeNameField")), kNewRole);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("nodeDialogAdd")), Qt::LeftButton);

        // The chart is read again and the new role hangs under the seller's.
        QTRY_VERIFY_WITH_TIMEOUT(
            page->isLoaded() && page->controller() != chart && page->controller()->items().size() == before.size() + 1,
            10000);
        chart = page->controller();
        const org_structure::ChartItems& items = chart->items();
        int added = -1;
        int parent = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].name == kNewRole)
                added = i;
            if (items[i].id == before[parentIndex].id)
                parent = i;
        }
        QVERIFY(added >= 0 && parent >= 0);
        QCOMPARE(items[added].parent, std::optional<QString>(items[parent].id));
        const org_structure::ChartLayout& layout = chart->layout();
        QCOMPARE(layout.parents[added], parent);
        QVERIFY(layout.boxes[added].top() > layout.boxes[parent].bottom());
        QVERIFY(layout.boxes[added].left() < layout.boxes[parent].right() + chart->options().nodeSpacing);
        bool joined = false;
        for (const org_structure::ChartEdge& edge : layout.edges)
            joined = joined || (edge.parent == parent && edge.child == added);
        QVERIFY(joined);

        // The chart printed from the side drawer, into a file chosen in the print dialog.
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("orgChartOptions")), Qt::LeftButton);
        QToolButton* actions = nullptr;
        QTRY_VERIFY((actions = page->findChild<QToolButton*>(QStringLiteral("chartSection_actions"))) &&
                    actions->isVisible());
        actions->click();
        QPushButton* exportPdf = page->findChild<QPushButton*>(QStringLiteral("chartExportPdf"));
        QTRY_VERIFY(exportPdf && exportPdf->isVisible());
        QTest::mouseClick(exportPdf, Qt::LeftButton);
        QPrintDialog* print = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((print = shownWidget<QPrintDialog>(m_program.app())), 10000);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("org-chart.pdf"));
        // The dialog's own choice of a PDF file, as a user makes it.
        auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        testing::activateIndex(printers, printers->count() - 1);
        auto* fileName = print->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(fileName);
        fileName->setText(path);
        print->accept();
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.contains("/Type /Page"));
        QVERIFY(pdf.contains("/Image"));

        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/login"), 10000);
    }

private:
    void clickTile(staff::HrManagerHome& home, const QString& title) {
        for (MenuGridCard* card : home.grid()->cards()) {
            if (card->entry().title == title) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no tile ") + title));
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoOrgStructureEndToEnd)
#include "test_demo_org_structure_end_to_end.moc"
