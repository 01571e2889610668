// The program against the demo server, driven through its real pages offscreen: the owner
// opens the leads board, drags a lead into another stage, narrows a column by its search,
// and deletes two ticked leads at once; a reload shows what the server kept.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "support/http/run_task.h"
#include "ui_testing.h"

#include "features/leads/board/lid_column_view.h"
#include "features/leads/board/lids_board.h"
#include "features/leads/page/lids_page.h"
#include "features/leads/page/lids_page_state.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::leads;
using kavsar::testing::findShown;
using kavsar::testing::sendMouse;

namespace {

QString leadStatusId(const LidsPageState& state, const QString& name) {
    for (const LidStatus& status : state.statuses) {
        if (status.name == name)
            return status.id;
    }
    return {};
}

QStringList leadIdsIn(const LidsPageState& state, const QString& statusId) {
    QStringList ids;
    for (const LidItem& lid : state.lidsByStatus.value(statusId))
        ids.append(lid.id);
    return ids;
}

}  // namespace

class TestDemoLeadsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerMovesSearchesAndDeletesLeads() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/lids"));
        LidsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<LidsPage>()) && !page->state().loading && page->state().page, 10000);
        LidsPageState& state = page->state();
        QVERIFY(!state.error);
        const QString fresh = leadStatusId(state, QStringLiteral("Yangi murojaat"));
        const QString meeting = leadStatusId(state, QStringLiteral("Uchrashuv"));
        QVERIFY(!fresh.isEmpty() && !meeting.isEmpty());
        // The hidden archive has no column.
        QVERIFY(!page->board()->column(leadStatusId(state, QStringLiteral("Arxiv"))));

        dragFirstLead(*page, fresh, meeting);
        narrowTheNewColumn(*page, fresh);
        deleteTwoTickedLeads(*page, meeting);
        m_program.app().authenticationBloc().add(LoggedOut{});
    }

private:
    void dragFirstLead(LidsPage& page, const QString& from, const QString& to) {
        LidsPageState& state = page.state();
        const QString moved = leadIdsIn(state, from).value(0);
        QVERIFY(!moved.isEmpty());
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = testing::shownChild(&page, QStringLiteral("lidCard_") + moved)), 10000);
        QWidget* target = page.board()->column(to);
        QVERIFY(target);
        const QPoint start = card->mapToGlobal(QPoint(card->width() / 2, 20));
        const QPoint over = target->mapToGlobal(target->visibleRegion().boundingRect().center());
        sendMouse(card, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        QTest::qWait(650);
        for (int step = 1; step <= 4; ++step)
            sendMouse(card, QEvent::MouseMove, start + (over - start) * step / 4, Qt::NoButton, Qt::LeftButton);
        sendMouse(card, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE_WITH_TIMEOUT(leadIdsIn(state, to).value(0), moved, 10000);
        QVERIFY(!leadIdsIn(state, from).contains(moved));
        testing::runTask(state.load());
        QVERIFY(leadIdsIn(state, to).contains(moved));
        QVERIFY(!leadIdsIn(state, from).contains(moved));
    }

    void narrowTheNewColumn(LidsPage& page, const QString& statusId) {
        LidsPageState& state = page.state();
        LidColumnView* column = page.board()->column(statusId);
        QVERIFY(column);
        auto* search = column->findChild<QLineEdit*>(QStringLiteral("lidColumnSearch"));
        QVERIFY(search);
        const LidItem wanted = state.lidsByStatus.value(statusId).value(1);
        const QString name = state.itemTitle(wanted);
        QTest::keyClicks(search, name);
        QTRY_COMPARE_WITH_TIMEOUT(leadIdsIn(state, statusId), QStringList{wanted.id}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(state.reloadingStatuses.isEmpty(), 10000);
        auto* clear = column->findChild<QWidget*>(QStringLiteral("lidColumnSearchClear"));
        QVERIFY(clear && clear->isVisible());
        QTest::mouseClick(clear, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(leadIdsIn(state, statusId).size() > 1, 10000);
    }

    void deleteTwoTickedLeads(LidsPage& page, const QString& statusId) {
        LidsPageState& state = page.state();
        const QStringList before = leadIdsIn(state, statusId);
        QVERIFY(before.size() >= 2);
        for (const QString& id : before.mid(0, 2)) {
            QWidget* card = testing::shownChild(&page, QStringLiteral("lidCard_") + id);
            QVERIFY(card);
            auto* tick = card->findChild<QCheckBox*>(QStringLiteral("lidCardSelect"));
            QVERIFY(tick);
            QTest::mouseClick(tick, Qt::LeftButton);
        }
        QCOMPARE(state.selectedLidIds.size(), 2);
        QPushButton* remove = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((remove = findShown<QPushButton>(QStringLiteral("lidsBulkDelete"))), 5000);
        QSignalSpy snacks(&state, &LidsPageState::snackShown);
        QTest::mouseClick(remove, Qt::LeftButton);
        QPushButton* yes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((yes = findShown<QPushButton>(QStringLiteral("confirmDialogAccept"))), 5000);
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!snacks.isEmpty(), 10000);
        QCOMPARE(snacks.last().at(0).toString(), QStringLiteral("2 ta lid o‘chirildi"));
        QVERIFY(!leadIdsIn(state, statusId).contains(before[0]));
        testing::runTask(state.load());
        QVERIFY(!leadIdsIn(state, statusId).contains(before[0]));
        QVERIFY(!leadIdsIn(state, statusId).contains(before[1]));
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoLeadsEndToEnd)
#include "test_demo_leads_end_to_end.moc"
