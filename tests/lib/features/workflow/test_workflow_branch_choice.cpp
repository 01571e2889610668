// The menu's way into the designer: one of the stored branches is picked and the designer
// opens on it; with none stored nothing opens.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/workflow/view/workflow_branch_choice.h"
#include "kit/widgets/app_dialog.h"

#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::workflow;

namespace {

BranchModel storedBranch(const QString& id, const QString& name) {
    BranchModel branch;
    branch.id = id;
    branch.name = name;
    return branch;
}

}  // namespace

class TestWorkflowBranchChoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picksAStoredBranch() {
        ClientFixture fixture;
        fixture.setSession(QStringLiteral("biz 1"), QStringLiteral("u1"), {},
                           {storedBranch(QStringLiteral("b-1"), QStringLiteral("Markaziy")),
                            storedBranch(QStringLiteral("b&2"), QStringLiteral("Chilonzor"))});
        QSettings store(fixture.filePath(QStringLiteral("choice.ini")), QSettings::IniFormat);
        Tr tr(store, QStringLiteral("uz_UZ"));
        QWidget window;
        window.show();
        QStringList opened;
        chooseWorkflowBranch(&window, *fixture.client, tr, [&opened](const QString& route) { opened << route; });
        AppDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<AppDialog*>(QStringLiteral("workflowBranchChoice"))));
        QCOMPARE(dialog->title(), QStringLiteral("Filialni tanlang"));
        QCOMPARE(dialog->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^workflowBranch_"))).size(),
                 qsizetype(2));
        dialog->findChild<QPushButton*>(QStringLiteral("workflowBranch_b&2"))->click();
        QCOMPARE(opened, QStringList{QStringLiteral("/workflow_config_screen?branchId=b%262&businessId=biz%201")});
    }

    void noStoredBranchOpensNothing() {
        ClientFixture fixture;
        fixture.setSession(QStringLiteral("biz"), QStringLiteral("u1"), {}, {});
        QSettings store(fixture.filePath(QStringLiteral("choice.ini")), QSettings::IniFormat);
        Tr tr(store, QStringLiteral("uz_UZ"));
        QWidget window;
        window.show();
        bool opened = false;
        chooseWorkflowBranch(&window, *fixture.client, tr, [&opened](const QString&) { opened = true; });
        QTest::qWait(100);
        QVERIFY(!window.findChild<AppDialog*>());
        QVERIFY(!opened);
    }
};

KAVSAR_TEST_MAIN(TestWorkflowBranchChoice)
#include "test_workflow_branch_choice.moc"
