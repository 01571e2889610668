// The program against the demo server, driven through its real pages offscreen: the owner
// signs in, records an expense under a category made on the spot, and finds it in the
// list of the day.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/expenses/edit_outlay_category/edit_outlay_category_dialog.h"
#include "features/expenses/edit_outlays/edit_outlay_dialog.h"
#include "features/expenses/fetch_outlays/fetch_outlays_page.h"
#include "kit/widgets/async_paged_table.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using kavsar::testing::activateIndex;

namespace {

QComboBox* comboOf(QWidget* parent, const QString& name) {
    QWidget* field = parent->findChild<QWidget*>(name);
    return field ? field->findChild<QComboBox*>() : nullptr;
}

bool chooseText(QComboBox* combo, const QString& text) {
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0)
        return false;
    activateIndex(combo, index);
    return true;
}

}  // namespace

class TestDemoOutlaysEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerRecordsAnExpenseWithANewCategory() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/outlays"));
        kavsar::expenses::FetchOutlaysPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::expenses::FetchOutlaysPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->table().total() > 0, 10000);

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("outlaysAdd")), Qt::LeftButton);
        kavsar::expenses::EditOutlayDialog* editor = nullptr;
        QTRY_VERIFY((editor = m_program.app().findChild<kavsar::expenses::EditOutlayDialog*>()));
        QComboBox* categories = comboOf(editor, QStringLiteral("editOutlayCategory"));
        QTRY_VERIFY_WITH_TIMEOUT(categories->count() > 0, 10000);

        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("editOutlayAddCategory")), Qt::LeftButton);
        kavsar::expenses::EditOutlayCategoryDialog* adder = nullptr;
        QTRY_VERIFY((adder = editor->findChild<kavsar::expenses::EditOutlayCategoryDialog*>()));
        QTest::keyClicks(adder->findChild<QLineEdit*>(QStringLiteral("outlayCategoryTitle")),
                         QStringLiteral("Reklama"));
        QComboBox* branches = comboOf(adder, QStringLiteral("outlayCategoryBranch"));
        QTRY_VERIFY(branches->count() > 0);
        QVERIFY(chooseText(branches, m_program.server().catalogue().branches.first().name));
        QTest::mouseClick(adder->findChild<QPushButton*>(QStringLiteral("outlayCategorySave")), Qt::LeftButton);

        // The editor reloads its lists and offers the new category.
        QTRY_VERIFY_WITH_TIMEOUT(categories->findText(QStringLiteral("Reklama")) >= 0, 10000);
        QVERIFY(chooseText(categories, QStringLiteral("Reklama")));
        QComboBox* paymethods = comboOf(editor, QStringLiteral("editOutlayPaymethod"));
        paymethods->setCurrentIndex(0);
        Q_EMIT paymethods->activated(0);
        pickToday(editor->findChild<QLineEdit*>(QStringLiteral("outlayDateField")));
        auto* amount = editor->findChild<QLineEdit*>(QStringLiteral("editOutlayAmount"));
        amount->setFocus();
        QTest::keyClicks(amount, QStringLiteral("75000"));
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("editOutlayDescription")),
                         QStringLiteral("Bannerlar"));
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("editOutlaySave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<kavsar::expenses::EditOutlayDialog*>(), 10000);

        // The list of the day shows it.
        pickToday(page->findChild<QLineEdit*>(QStringLiteral("outlayDateField")));
        QTRY_VERIFY_WITH_TIMEOUT(cardWith(page, QStringLiteral("Bannerlar")), 10000);
        QFrame* card = cardWith(page, QStringLiteral("Bannerlar"));
        bool sumShown = false;
        for (QLabel* label : card->findChildren<QLabel*>())
            sumShown = sumShown || label->text().endsWith(QStringLiteral(": 75 000.00"));
        QVERIFY(sumShown);
    }

private:
    void pickToday(QLineEdit* field) {
        QVERIFY(field);
        QTest::mouseClick(field, Qt::LeftButton);
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = m_program.app().findChild<QDialog*>(QStringLiteral("outlayDatePickerDialog"))));
        picker->findChild<QCalendarWidget*>()->setSelectedDate(QDate::currentDate());
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("outlayDatePickerOk")), Qt::LeftButton);
        QCOMPARE(field->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    }
    static QFrame* cardWith(QWidget* page, const QString& description) {
        for (QFrame* card : page->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^outlayCard_")))) {
            for (QLabel* label : card->findChildren<QLabel*>()) {
                if (label->text().endsWith(QStringLiteral(": ") + description))
                    return card;
            }
        }
        return nullptr;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoOutlaysEndToEnd)
#include "test_demo_outlays_end_to_end.moc"
