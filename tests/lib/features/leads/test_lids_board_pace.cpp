#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/leads/board/lid_column_view.h"
#include "features/leads/board/lids_board.h"
#include "features/leads/page/lids_page_state.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

LidStatus paceStatus(const QString& id, const QString& name) {
    LidStatus status;
    status.id = id;
    status.name = name;
    return status;
}

LidItem paceLid(const QString& id, const QString& statusId) {
    LidItem lid;
    lid.id = id;
    lid.lidStatusId = statusId;
    lid.userName = QStringLiteral("Mijoz ") + id;
    return lid;
}

}  // namespace

class TestLidsBoardPace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_state = std::make_unique<LidsPageState>(*m_fixture->client, *m_fixture->tr);
        m_state->statuses = {paceStatus(QStringLiteral("s1"), QStringLiteral("Yangi")),
                             paceStatus(QStringLiteral("s2"), QStringLiteral("Uchrashuv")),
                             paceStatus(QStringLiteral("s3"), QStringLiteral("Sotildi"))};
        m_state->businessId = QStringLiteral("b1");
        m_state->loading = false;
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {paceLid(QStringLiteral("a"), QStringLiteral("s1"))});
        m_state->lidsByStatus.insert(QStringLiteral("s3"), {paceLid(QStringLiteral("c"), QStringLiteral("s3"))});
    }
    void cleanup() {
        m_state.reset();
        m_fixture.reset();
    }

    // Paced, a board makes no column in the redraw that finds the statuses and then one column a
    // turn of the event loop, each in its status's place, and tells once that the last is made.
    void aPacedBoardMakesOneColumnATurn() {
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr, nullptr, LidColumnPace::onePerTurn);
        QSignalSpy made(&board, &LidsBoard::columnsMade);
        QVERIFY(!board.column(QStringLiteral("s1")));
        QVERIFY(board.makingColumns());
        const auto turnsUntil = [&board](const char* id) {
            QElapsedTimer waited;
            waited.start();
            while (!board.column(QString::fromLatin1(id)) && waited.elapsed() < 5000)
                QCoreApplication::processEvents();
            return board.column(QString::fromLatin1(id)) != nullptr;
        };
        QVERIFY(turnsUntil("s1"));
        QVERIFY(!board.column(QStringLiteral("s2")));
        QVERIFY(turnsUntil("s2"));
        QVERIFY(!board.column(QStringLiteral("s3")));
        QTRY_VERIFY(!board.makingColumns());
        QCOMPARE(made.size(), 1);
        QVERIFY(board.findChild<QWidget*>(QStringLiteral("lidCard_a")));
        QVERIFY(board.findChild<QWidget*>(QStringLiteral("lidCard_c")));
        board.resize(1200, 700);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        const auto left = [&board](const char* id) { return board.column(QString::fromLatin1(id))->x(); };
        QVERIFY2(left("s1") < left("s2") && left("s2") < left("s3"),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(left("s1")).arg(left("s2")).arg(left("s3"))));
        board.refresh();
        QVERIFY(!board.makingColumns());
        QCOMPARE(made.size(), 1);
    }

    // Unpaced, as a board on its own is, every column is there as soon as the board is.
    void anUnpacedBoardMakesEveryColumnAtOnce() {
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr);
        for (const char* id : {"s1", "s2", "s3"})
            QVERIFY2(board.column(QString::fromLatin1(id)), id);
        QVERIFY(!board.makingColumns());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<LidsPageState> m_state;
};

KAVSAR_TEST_MAIN(TestLidsBoardPace)
#include "test_lids_board_pace.moc"
