// The program against the demo server, driven through its real pages offscreen: the owner opens
// the structure generator from the HR home, answers the chat for a shop of 25 people, opens the
// proposed variant 2 as a chart and adds and renames roles in it.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/org_structure/chat/org_generator_chat_page.h"
#include "features/org_structure/preview/edit_role_sheet.h"
#include "features/org_structure/preview/org_chart_screen.h"
#include "features/staff/home/hr_manager_home.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::org_structure;

namespace {

template <typename T>
T* shownOrgPage(App& app) {
    for (T* page : app.findChildren<T*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

void clickOrgCard(const OrgChartScreen& screen, const QString& title, std::optional<RoleCardItem::Action> action) {
    for (RoleCardItem* card : screen.cards()) {
        if (card->card().shownTitle != title)
            continue;
        const QPointF inCard = action ? card->actionRect(*action).center() : QPointF(card->card().rect.width() / 2, 10);
        screen.view()->centerOn(card);
        QTest::mouseClick(screen.view()->viewport(), Qt::LeftButton, {},
                          screen.view()->mapFromScene(card->mapToScene(inCard)));
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no card ") + title));
}

}  // namespace

class TestDemoOrgGeneratorEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerProposesAStructureAndReworksIt() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownOrgPage<staff::HrManagerHome>(m_program.app())) && !home->loading(), 10000);
        const QString tile = m_program.app().tr().text(QStringLiteral("hr_manager.org_generator"));
        MenuGridCard* generatorTile = nullptr;
        for (MenuGridCard* card : home->grid()->cards()) {
            if (card->entry().title == tile)
                generatorTile = card;
        }
        QVERIFY(generatorTile);
        QTest::mouseClick(generatorTile, Qt::LeftButton);

        OrgGeneratorChatPage* chat = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chat = shownOrgPage<OrgGeneratorChatPage>(m_program.app())), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(chat->step(), ChatStep::selectCategory, 5000);
        QTest::mouseClick(chat->findChild<QPushButton*>(QStringLiteral("categoryChip1")), Qt::LeftButton);
        QLineEdit* field = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
        QTRY_VERIFY(field->isVisible());
        QTest::keyClicks(field, QStringLiteral("25"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(chat->step(), ChatStep::selectAnalysisType);
        QTest::mouseClick(chat->findChild<QPushButton*>(QStringLiteral("automaticChoice")), Qt::LeftButton);
        QCOMPARE(chat->variants().size(), std::size_t(4));
        const QList<QPushButton*> views = chat->findChildren<QPushButton*>(QStringLiteral("viewVariant"));
        QCOMPARE(views.size(), qsizetype(4));

        QTest::mouseClick(views.at(1), Qt::LeftButton);
        OrgChartScreen* chart = chat->preview();
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        QCOMPARE(chart->findChild<QLabel*>(QStringLiteral("orgChartTitle"))->text(),
                 QStringLiteral("Org Chart — variant2 – Ajratilgan Funksiyalar (O'rta)"));
        const std::size_t before = chat->variants().at(1)->roles.size();

        // A lawyer under the chief, then the office manager renamed.
        clickOrgCard(*chart, QStringLiteral("Bosh Direktor (CEO)"), RoleCardItem::Action::add);
        QTRY_VERIFY(chart->sheet() && chart->sheet()->isVisible());
        chart->sheet()->titleField().setText(QStringLiteral("Yurist"));
        QTest::mouseClick(chart->sheet()->findChild<QPushButton*>(QStringLiteral("roleSaveButton")), Qt::LeftButton);
        QTRY_VERIFY(!chart->sheet());
        QCOMPARE(chat->variants().at(1)->roles.size(), before + 1);
        QCOMPARE(chat->variants().at(1)->roles.back().reportsTo, std::optional<QString>(QStringLiteral("200")));

        clickOrgCard(*chart, QStringLiteral("Ofis Menejeri"), std::nullopt);
        QTRY_VERIFY(chart->sheet() && chart->sheet()->isVisible());
        QLineEdit& title = chart->sheet()->titleField();
        title.selectAll();
        QTest::keyClicks(&title, QStringLiteral("Ofis Boshqaruvchisi"));
        QTest::mouseClick(chart->sheet()->findChild<QPushButton*>(QStringLiteral("roleSaveButton")), Qt::LeftButton);
        QTRY_VERIFY(!chart->sheet());
        QStringList titles;
        for (const RoleModel& role : chat->variants().at(1)->roles)
            titles.append(role.title);
        QVERIFY(titles.contains(QStringLiteral("Ofis Boshqaruvchisi")));
        QVERIFY(!titles.contains(QStringLiteral("Ofis Menejeri")));

        // Back in the chat, the variant keeps what the chart changed.
        QTest::mouseClick(chart->findChild<QToolButton*>(QStringLiteral("orgChartBack")), Qt::LeftButton);
        QTRY_VERIFY(!chat->preview());
        QVERIFY(chat->isVisible());
        QCOMPARE(chat->variants().at(1)->roles.size(), before + 1);
        QVERIFY(chat->findChildren<QLabel*>(QStringLiteral("variantSubtitle"))
                    .at(1)
                    ->text()
                    .endsWith(QStringLiteral("| %1 lavozim").arg(before + 1)));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoOrgGeneratorEndToEnd)
#include "test_demo_org_generator_end_to_end.moc"
