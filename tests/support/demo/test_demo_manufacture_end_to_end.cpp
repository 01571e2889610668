// The program against the demo server, driven through its real pages offscreen: the owner
// signs in, adds a cost type to the second branch and finds it in that branch's list.

#include "demo_program.h"

#include "app/root/app.h"
#include "manufacture/edit_cost_type/edit_cost_type_dialog.h"
#include "manufacture/fetch_cost_type/fetch_cost_type_page.h"
#include "toolkit/router/router.h"
#include "ui_custom/async_paged_table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;

class TestDemoManufactureEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsACostType() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/cost-types"));
        manufacture::FetchCostTypePage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<manufacture::FetchCostTypePage*>()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->table().total(), 5, 10000);

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("costTypesAdd")), Qt::LeftButton);
        manufacture::EditCostTypeDialog* editor = nullptr;
        QTRY_VERIFY((editor = m_program.app().findChild<manufacture::EditCostTypeDialog*>()));
        QComboBox* branches = editor->findChild<QWidget*>(QStringLiteral("costTypeBranch"))->findChild<QComboBox*>();
        QTRY_COMPARE(branches->count(), 2);
        branches->setCurrentIndex(1);
        Q_EMIT branches->activated(1);
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("costTypeName")), QStringLiteral("Ijara"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("costTypeSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<manufacture::EditCostTypeDialog*>(), 10000);

        QComboBox* listed = page->findChild<QWidget*>(QStringLiteral("costTypesBranch"))->findChild<QComboBox*>();
        listed->setCurrentIndex(1);
        Q_EMIT listed->activated(1);
        QTRY_COMPARE_WITH_TIMEOUT(page->table().total(), 6, 10000);
        bool found = false;
        for (int row = 0; row < page->table().shownRows(); ++row) {
            auto* name = qobject_cast<QLabel*>(page->table().cellAt(row, 1));
            found = found || (name && name->text() == u"Ijara");
        }
        QVERIFY(found);
    }

private:
    demo::DemoProgram m_program;
};

QTEST_MAIN(TestDemoManufactureEndToEnd)
#include "test_demo_manufacture_end_to_end.moc"
