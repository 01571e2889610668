// The program against the demo server, driven through its real pages offscreen: the owner of a
// shop without a sales plan goes from the planning introduction into the wizard, answers its
// questions with the shop's own price statistics and two of its expense categories, and once
// the server took the plan the plan page sets it against what the shop sold; the planning
// entry now opens that page, and a month of the plan can be looked at on its own.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/reports/planning/plan_fact/branch_and_sales_details_page.h"
#include "features/reports/planning/view/planning_screen.h"
#include "features/reports/planning/widgets/plan_cards.h"
#include "features/reports/planning/widgets/plan_progress_cards.h"
#include "features/reports/planning/wizard/sales_plan_chat_screen.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::reports;

namespace {

QAbstractButton* shownButton(QWidget& root, const QString& name, const QString& value = {}) {
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>(name)) {
        if (!button->isVisible())
            continue;
        if (value.isEmpty() || button->property("choice").toString() == value ||
            button->property("categoryId").toString() == value)
            return button;
    }
    return nullptr;
}

// The planned count of the gauge the page shows now, -1 while it shows none.
int shownGaugePlan(QWidget& page) {
    for (const SalesGaugeChartCard* gauge : page.findChildren<SalesGaugeChartCard*>()) {
        if (gauge->isVisible())
            return gauge->plannedCount();
    }
    return -1;
}

}  // namespace

class TestDemoPlanningEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void theOwnerPlansAndSeesPlanAgainstFact() {
        m_program.router().go(QStringLiteral("/analytics"));
        PlanningScreen* intro = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((intro = m_program.app().findChild<PlanningScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!intro->loading(), 10000);
        for (int slide = 0; slide < 2; ++slide)
            intro->findChildren<QPushButton*>(QStringLiteral("planningNext")).value(slide)->click();
        intro->findChild<QPushButton*>(QStringLiteral("planningStart"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/planning-add"), 5000);

        SalesPlanChatScreen* wizard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((wizard = m_program.app().findChild<SalesPlanChatScreen*>()), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(wizard->messageTexts().size(), 1, 5000);
        QVERIFY(wizard->expenseCategories().size() >= 2);
        press(*wizard, QStringLiteral("planningDuration"));
        press(*wizard, QStringLiteral("planningChoice"), QStringLiteral("Kuz"));
        press(*wizard, QStringLiteral("planningChoice"), QStringLiteral("Chakana"));
        press(*wizard, QStringLiteral("planningChoice"), QStringLiteral("Do‘kon"));
        press(*wizard, QStringLiteral("planningChoice"), QStringLiteral("Shahar"));
        answer(*wizard, QStringLiteral("250000"));
        answer(*wizard, QStringLiteral("6"));
        // The statistics message shows the shop's own goods; the owner keeps them.
        press(*wizard, QStringLiteral("planningStatsNo"));
        QVERIFY(!wizard->form().averagePriceController.text().isEmpty());
        QVERIFY(wizard->form().averagePriceController.text() != QStringLiteral("0"));
        for (int i = 0; i < 2; ++i) {
            press(*wizard, QStringLiteral("planningCategory"), wizard->expenseCategories()[i].id);
            answer(*wizard, i == 0 ? QStringLiteral("24000000") : QStringLiteral("6000000"));
            press(*wizard, i == 0 ? QStringLiteral("planningMoreYes") : QStringLiteral("planningMoreNo"));
        }
        QTRY_COMPARE(wizard->currentStep(), PlanningStep::productCount);
        answer(*wizard, QStringLiteral("120"));
        answer(*wizard, QStringLiteral("8"));
        answer(*wizard, QStringLiteral("2"));
        answer(*wizard, QStringLiteral("0"));
        QCOMPARE(wizard->currentStep(), PlanningStep::customerCount);
        answer(*wizard, QStringLiteral("400"));
        answer(*wizard, QStringLiteral("700000"));

        // Accepted: the summary, then the plan page in the wizard's place.
        QTRY_COMPARE_WITH_TIMEOUT(wizard->submission(), PlanSubmission::accepted, 10000);
        QVERIFY(wizard->messageTexts().last().endsWith(QStringLiteral("Reja muvaffaqiyatli saqlandi!")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/planlar"), 10000);
        const boost::json::value sent = postedPlan();
        QVERIFY(sent.is_object());
        qint64 plannedCount = 0;
        for (const boost::json::value& month : sent.at("monthlyPlans").get_array())
            plannedCount += month.at("salesCount").to_number<qint64>();
        QCOMPARE(sent.at("customerCount").to_number<qint64>(), 400);
        QCOMPARE(sent.at("categoryExpenses").get_array().size(), 2u);

        BranchAndSalesDetailsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<BranchAndSalesDetailsPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasDetails() && !page->loading(), 10000);
        // The whole plan against what was sold since it was made: nothing yet, whatever the
        // shop sold on its days before.
        QTRY_COMPARE(shownGaugePlan(*page), int(plannedCount));
        QCOMPARE(page->findChild<SalesGaugeChartCard*>()->actualCount(), 0);
        QCOMPARE(page->findChildren<ExpenseCategoryDetailCard*>().size(), 2);
        QCOMPARE(page->findChildren<SingleDataCard*>().size(), 5);
        QCOMPARE(page->months().size(), 13);

        // One month of it: this month's plan only.
        const QString firstMonth = page->months().value(1);
        page->chooseMonth(firstMonth);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        QVERIFY(page->errorText().isEmpty());
        QTRY_COMPARE(shownGaugePlan(*page),
                     int(sent.at("monthlyPlans").get_array()[0].at("salesCount").to_number<qint64>()));

        // The planning entry now knows the business has a plan.
        m_program.router().go(QStringLiteral("/analytics"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.app().findChild<BranchAndSalesDetailsPage*>() &&
                                     !m_program.app().findChild<PlanningScreen*>(),
                                 10000);
    }

private:
    void press(QWidget& root, const QString& name, const QString& value = {}) {
        QAbstractButton* button = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((button = shownButton(root, name, value)), 5000);
        button->click();
    }
    void answer(SalesPlanChatScreen& wizard, const QString& text) {
        QLineEdit* field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((field = wizard.findChild<QLineEdit*>(QStringLiteral("planningInput"))) &&
                                     field->isVisible(),
                                 5000);
        field->setText(text);
        press(wizard, QStringLiteral("planningSend"));
    }
    boost::json::value postedPlan() {
        for (const testing::RecordedRequest& request : m_program.server().http().requests()) {
            if (request.method == "POST" && request.path == QStringLiteral("/api/planning"))
                return toolkit::json::parse(request.body);
        }
        return nullptr;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoPlanningEndToEnd)
#include "test_demo_planning_end_to_end.moc"
