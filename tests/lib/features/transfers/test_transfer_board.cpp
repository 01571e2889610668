// The transfer board on its own: where each transfer stands, which moves the columns take,
// which buttons a card carries, and the pages it asks for, with the page's functions
// replaced by recorders.

#include "features/transfers/view/exchange_kanban_board.h"
#include "kit/style/app_style.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"
#include "transfer_texts.h"

#include <boost/json/value.hpp>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

using namespace kavsar;
using namespace kavsar::transfers;

namespace {

boost::json::object parsed(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

// A transfer from b-9 to b-1; `approval` tells whether the user's branch must answer it.
boost::json::object boardTransfer(const char* id, const char* status, bool approval, const char* createdBy = "u-7") {
    boost::json::object transfer{{"id", id},
                                 {"createdById", createdBy},
                                 {"approval", approval},
                                 {"shippedBranch", {{"id", "b-9"}, {"name", "Sklad"}}},
                                 {"receivedBranch", {{"id", "b-1"}, {"name", "Markaz"}}},
                                 {"exchangeStatus", {{"id", 1}, {"status", status}}}};
    return transfer;
}

struct Recorded {
    QList<QPair<QString, QString>> actions;  // transfer id, action
    QStringList viewed;
    int loadMore = 0;
};

QString idOf(const boost::json::object& transfer) {
    return toolkit::json::toQString(transfer.at("id").as_string());
}

ExchangeKanbanInputs boardInputs(std::vector<boost::json::object> transfers, Recorded& recorded, bool rights = true) {
    ExchangeKanbanInputs inputs;
    inputs.transfers = std::move(transfers);
    inputs.perspective = [](const boost::json::object& transfer) {
        TransferPerspective perspective;
        perspective.isApprovalBranch = transfer.at("approval").as_bool();
        perspective.title = perspective.isApprovalBranch ? QStringLiteral("Javob kutilmoqda")
                                                         : QStringLiteral("Yuborilgan");
        return perspective;
    };
    inputs.currentUserId = QStringLiteral("u-1");
    inputs.action = [&recorded](const boost::json::object& transfer, const QString& action) {
        recorded.actions.append({idOf(transfer), action});
    };
    inputs.mayAccept = [rights](const boost::json::object&) { return rights; };
    inputs.mayReject = [rights](const boost::json::object&) { return rights; };
    inputs.mayEdit = [rights](const boost::json::object&) { return rights; };
    inputs.view = [&recorded](const boost::json::object& transfer) { recorded.viewed.append(idOf(transfer)); };
    inputs.loadMore = [&recorded] { ++recorded.loadMore; };
    return inputs;
}

void mouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QWidget* shownNamed(QWidget* board, const QString& name) {
    for (QWidget* widget : board->findChildren<QWidget*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Drawn, and the new cards shown: a layout shows what it takes at the next turn of the loop.
void drawBoard(ExchangeKanbanBoard& board, ExchangeKanbanInputs inputs) {
    board.build(std::move(inputs));
    QApplication::processEvents();
}

// Drawn by the application's sheet: an unlit column shows its grey below its cards.
bool columnLit(QWidget* board, const QString& key) {
    QFrame* column = board->findChild<QFrame*>(QStringLiteral("transferColumn_") + key);
    return column->grab().toImage().pixelColor(column->width() / 2, column->height() - 6) != QColor(0xF5, 0xF6, 0xF8);
}

}  // namespace

class TestTransferBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachTransferStandsInTheColumnOfItsStatusAndSide_data() {
        QTest::addColumn<QByteArray>("transfer");
        QTest::addColumn<QString>("column");
        QTest::newRow("accepted, lower case with a blank")
            << QByteArray(R"({"approval":true,"exchangeStatus":{"status":"qabul_qilingan "}})")
            << QStringLiteral("ACCEPTED_INCOMING");
        QTest::newRow("no status at all") << QByteArray(R"({"approval":false})") << QStringLiteral("OUTGOING");
        QTest::newRow("no status, incoming") << QByteArray(R"({"approval":true})") << QStringLiteral("INCOMING");
        QTest::newRow("own status when exchangeStatus is no object")
            << QByteArray(R"({"approval":false,"exchangeStatus":"x","status":"RAD_ETILGAN"})")
            << QStringLiteral("REJECTED_OUTGOING");
        QTest::newRow("exchangeStatus wins over status")
            << QByteArray(R"({"approval":true,"exchangeStatus":{"status":"RAD_ETILGAN"},"status":"QABUL_QILINGAN"})")
            << QStringLiteral("REJECTED_INCOMING");
        QTest::newRow("unknown status is pending")
            << QByteArray(R"({"approval":false,"status":"BUYURTMA_QILINGAN"})") << QStringLiteral("OUTGOING");
        QTest::newRow("accepted outgoing") << QByteArray(R"({"approval":false,"status":"QABUL_QILINGAN"})")
                                           << QStringLiteral("ACCEPTED_OUTGOING");
    }
    void eachTransferStandsInTheColumnOfItsStatusAndSide() {
        QFETCH(QByteArray, transfer);
        const boost::json::object shown = parsed(transfer.constData());
        QTEST(kanbanColumnKey(kanbanStatus(shown), shown.at("approval").as_bool()), "column");
    }

    void aPendingCardMovesOnlyToAnAnswerOfItsOwnDirection_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        const QStringList columns = kanbanColumns();
        QCOMPARE(columns, (QStringList{"INCOMING", "ACCEPTED_INCOMING", "REJECTED_INCOMING", "REJECTED_OUTGOING",
                                       "OUTGOING", "ACCEPTED_OUTGOING"}));
        const QSet<QPair<QString, QString>> allowed{{"INCOMING", "ACCEPTED_INCOMING"},
                                                    {"INCOMING", "REJECTED_INCOMING"},
                                                    {"OUTGOING", "ACCEPTED_OUTGOING"},
                                                    {"OUTGOING", "REJECTED_OUTGOING"}};
        for (const QString& from : columns) {
            for (const QString& to : columns)
                QTest::addRow("%s to %s", qPrintable(from), qPrintable(to)) << from << to << allowed.contains({from, to});
        }
    }
    void aPendingCardMovesOnlyToAnAnswerOfItsOwnDirection() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QTEST(kanbanCanDragTo(from, to), "allowed");
    }

    void theColumnsCountTheirCardsAndSayWhenEmpty() {
        Recorded recorded;
        ExchangeKanbanBoard board(testing::keyText);
        board.resize(1600, 1000);
        board.show();
        drawBoard(board, boardInputs({boardTransfer("t-1", "KUTILMOQDA", true), boardTransfer("t-2", "KUTILMOQDA", true),
                                 boardTransfer("t-3", "QABUL_QILINGAN", false)},
                                recorded));
        const QHash<QString, QString> counts{{"INCOMING", "2"},          {"ACCEPTED_INCOMING", "0"},
                                             {"REJECTED_INCOMING", "0"}, {"REJECTED_OUTGOING", "0"},
                                             {"OUTGOING", "0"},          {"ACCEPTED_OUTGOING", "1"}};
        for (const QString& key : kanbanColumns()) {
            QCOMPARE(board.findChild<QLabel*>(QStringLiteral("transferColumnCount_") + key)->text(), counts.value(key));
            QCOMPARE(board.findChild<QLabel*>(QStringLiteral("transferColumnTitle_") + key)->text().isEmpty(), false);
            auto* empty = qobject_cast<QLabel*>(shownNamed(&board, QStringLiteral("transferColumnEmpty_") + key));
            QCOMPARE(empty != nullptr, counts.value(key) == u"0");
            if (empty)
                QCOMPARE(empty->text(), QStringLiteral("transfer.no_data"));
        }
        auto* card = shownNamed(&board, QStringLiteral("transferBoardCard_t-1"));
        QVERIFY(card);
        QCOMPARE(card->parentWidget()->parentWidget()->parentWidget()->parentWidget()->objectName(),
                 QStringLiteral("transferColumn_INCOMING"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("transferBoardRoute"))->text(),
                 QStringLiteral("Sklad ➡️ Markaz"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("transferBoardStatus"))->text(),
                 QStringLiteral("transfer.status_pending"));
    }

    // Which buttons a card carries: own pending transfers are never answered here unless by
    // an administrator; edit only on rejected ones; decided columns offer no answer.
    void aCardCarriesTheButtonsItsRightsAndColumnAllow_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("createdBy");
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QString>("buttons");  // a: accept, r: reject, e: edit; details always
        QTest::newRow("pending of another") << QStringLiteral("KUTILMOQDA") << QStringLiteral("u-7") << false << QStringLiteral("ar");
        QTest::newRow("pending of the user") << QStringLiteral("KUTILMOQDA") << QStringLiteral("u-1") << false << QStringLiteral("");
        QTest::newRow("pending of the administrator") << QStringLiteral("KUTILMOQDA") << QStringLiteral("u-1") << true << QStringLiteral("ar");
        QTest::newRow("rejected") << QStringLiteral("RAD_ETILGAN") << QStringLiteral("u-7") << false << QStringLiteral("e");
        QTest::newRow("accepted") << QStringLiteral("QABUL_QILINGAN") << QStringLiteral("u-7") << false << QStringLiteral("");
    }
    void aCardCarriesTheButtonsItsRightsAndColumnAllow() {
        QFETCH(QString, status);
        QFETCH(QString, createdBy);
        QFETCH(bool, administrator);
        Recorded recorded;
        ExchangeKanbanBoard board(testing::keyText);
        board.resize(1600, 1000);
        board.show();
        ExchangeKanbanInputs inputs = boardInputs(
            {boardTransfer("t-1", status.toUtf8().constData(), true, createdBy.toUtf8().constData())}, recorded);
        inputs.administrator = administrator;
        drawBoard(board, std::move(inputs));
        QString buttons;
        if (board.findChild<QPushButton*>(QStringLiteral("transferBoardAccept_t-1")))
            buttons += u'a';
        if (board.findChild<QPushButton*>(QStringLiteral("transferBoardReject_t-1")))
            buttons += u'r';
        if (board.findChild<QPushButton*>(QStringLiteral("transferBoardEdit_t-1")))
            buttons += u'e';
        QTEST(buttons, "buttons");
        QTest::mouseClick(board.findChild<QPushButton*>(QStringLiteral("transferBoardDetails_t-1")), Qt::LeftButton);
        QCOMPARE(recorded.viewed, QStringList{QStringLiteral("t-1")});

        // A card without an answer cannot be lifted.
        QWidget* card = shownNamed(&board, QStringLiteral("transferBoardCard_t-1"));
        const QPoint at = card->mapToGlobal(card->rect().center());
        mouse(card, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        const bool lifted =
            QTest::qWaitFor([&] { return board.findChild<QWidget*>(QStringLiteral("transferDragGhost")); }, 900);
        mouse(card, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(lifted, buttons.contains(u'a'));
    }

    // A waiting card says what the user's side must do; an answered one says how it ended.
    void aCardsHeadlineFollowsItsStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("approval");
        QTest::addColumn<QString>("headline");
        QTest::newRow("pending, to answer") << QStringLiteral("KUTILMOQDA") << true << QStringLiteral("Javob kutilmoqda");
        QTest::newRow("pending, sent") << QStringLiteral("KUTILMOQDA") << false << QStringLiteral("Yuborilgan");
        QTest::newRow("accepted by the user's branch")
            << QStringLiteral("QABUL_QILINGAN") << true << QStringLiteral("transfer.you_accepted");
        QTest::newRow("rejected by the user's branch")
            << QStringLiteral("RAD_ETILGAN") << true << QStringLiteral("transfer.you_rejected");
        QTest::newRow("accepted, seen by neither branch")
            << QStringLiteral("QABUL_QILINGAN") << false << QStringLiteral("transfer.transfer_accepted");
        QTest::newRow("unknown status keeps the perspective")
            << QStringLiteral("BUYURTMA_QILINGAN") << false << QStringLiteral("Yuborilgan");
    }
    void aCardsHeadlineFollowsItsStatus() {
        QFETCH(QString, status);
        QFETCH(bool, approval);
        Recorded recorded;
        ExchangeKanbanBoard board(testing::keyText);
        board.resize(1600, 1000);
        board.show();
        drawBoard(board, boardInputs({boardTransfer("t-1", status.toUtf8().constData(), approval)}, recorded));
        auto* headline = qobject_cast<QLabel*>(shownNamed(&board, QStringLiteral("transferBoardPerspective")));
        QVERIFY(headline);
        QTEST(headline->text(), "headline");
    }

    void theButtonsAskThePage() {
        Recorded recorded;
        ExchangeKanbanBoard board(testing::keyText);
        board.resize(1600, 1000);
        board.show();
        drawBoard(board, boardInputs({boardTransfer("t-1", "KUTILMOQDA", true), boardTransfer("t-2", "RAD_ETILGAN", false)},
                                recorded));
        QTest::mouseClick(board.findChild<QPushButton*>(QStringLiteral("transferBoardAccept_t-1")), Qt::LeftButton);
        QTest::mouseClick(board.findChild<QPushButton*>(QStringLiteral("transferBoardReject_t-1")), Qt::LeftButton);
        QTest::mouseClick(board.findChild<QPushButton*>(QStringLiteral("transferBoardEdit_t-2")), Qt::LeftButton);
        QTRY_COMPARE(recorded.actions.size(), 3);
        QCOMPARE(recorded.actions,
                 (QList<QPair<QString, QString>>{{"t-1", "accept"}, {"t-1", "reject"}, {"t-2", "edit"}}));
    }

    void aHeldCardIsDroppedOnlyWhereItsColumnAllows() {
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        Recorded recorded;
        ExchangeKanbanBoard board(testing::keyText);
        board.resize(1600, 1000);
        board.show();
        drawBoard(board, boardInputs({boardTransfer("t-1", "KUTILMOQDA", true), boardTransfer("t-2", "KUTILMOQDA", false)},
                                recorded));
        // "lit" or "dark": how the column looked under the held card; else what went wrong.
        const auto dropOn = [&](const QString& id, const QString& column) -> QString {
            QWidget* card = shownNamed(&board, QStringLiteral("transferBoardCard_") + id);
            QWidget* target = board.findChild<QWidget*>(QStringLiteral("transferColumn_") + column);
            const QPoint from = card->mapToGlobal(card->rect().center());
            const QPoint to = target->mapToGlobal(target->rect().center());
            mouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            // Lifted by holding, not by moving.
            mouse(card, QEvent::MouseMove, from + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
            if (board.findChild<QWidget*>(QStringLiteral("transferDragGhost")))
                return QStringLiteral("lifted by moving");
            if (!QTest::qWaitFor([&] { return board.findChild<QWidget*>(QStringLiteral("transferDragGhost")); }))
                return QStringLiteral("not lifted by holding");
            // The card left behind shows no buttons while it is held.
            if (card->findChild<QWidget*>(QStringLiteral("transferBoardButtons"))->isVisibleTo(card))
                return QStringLiteral("buttons shown while held");
            mouse(card, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            const bool lit = columnLit(&board, column);
            mouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
            if (board.findChild<QWidget*>(QStringLiteral("transferDragGhost")) || columnLit(&board, column))
                return QStringLiteral("not let go");
            return lit ? QStringLiteral("lit") : QStringLiteral("dark");
        };
        QCOMPARE(dropOn(QStringLiteral("t-1"), QStringLiteral("REJECTED_OUTGOING")), QStringLiteral("dark"));
        QCOMPARE(dropOn(QStringLiteral("t-1"), QStringLiteral("OUTGOING")), QStringLiteral("dark"));
        QTest::qWait(20);
        QVERIFY(recorded.actions.isEmpty());
        QCOMPARE(dropOn(QStringLiteral("t-2"), QStringLiteral("ACCEPTED_OUTGOING")), QStringLiteral("lit"));
        QTRY_COMPARE(recorded.actions,
                     (QList<QPair<QString, QString>>{{QStringLiteral("t-2"), QStringLiteral("ACCEPTED_OUTGOING")}}));
    }

    void aRedrawWhileACardIsHeldWaitsForItsRelease() {
        Recorded recorded;
        ExchangeKanbanBoard board(testing::keyText);
        board.resize(1600, 1000);
        board.show();
        drawBoard(board, boardInputs({boardTransfer("t-1", "KUTILMOQDA", true)}, recorded));
        QWidget* card = shownNamed(&board, QStringLiteral("transferBoardCard_t-1"));
        QWidget* target = board.findChild<QWidget*>(QStringLiteral("transferColumn_ACCEPTED_INCOMING"));
        const QPoint from = card->mapToGlobal(card->rect().center());
        const QPoint to = target->mapToGlobal(target->rect().center());
        mouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QTRY_VERIFY(board.findChild<QWidget*>(QStringLiteral("transferDragGhost")));
        drawBoard(board, boardInputs({boardTransfer("t-1", "KUTILMOQDA", true), boardTransfer("t-5", "KUTILMOQDA", true)},
                                recorded));
        QVERIFY(card->isVisible());
        QVERIFY(!shownNamed(&board, QStringLiteral("transferBoardCard_t-5")));
        mouse(card, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(recorded.actions,
                     (QList<QPair<QString, QString>>{{QStringLiteral("t-1"), QStringLiteral("ACCEPTED_INCOMING")}}));
        QTRY_VERIFY(shownNamed(&board, QStringLiteral("transferBoardCard_t-5")));
    }

    // The page's side: each load adds a page until an accepted outgoing transfer arrives.
    void theBoardAsksForPagesUntilEveryColumnHoldsACard() {
        Recorded recorded;
        ExchangeKanbanBoard board(testing::keyText);
        board.resize(1600, 1000);
        board.show();
        std::vector<boost::json::object> loaded{
            boardTransfer("t-1", "KUTILMOQDA", true),     boardTransfer("t-2", "QABUL_QILINGAN", true),
            boardTransfer("t-3", "RAD_ETILGAN", true),    boardTransfer("t-4", "RAD_ETILGAN", false),
            boardTransfer("t-5", "KUTILMOQDA", false)};
        int served = 0;
        std::function<void()> draw;
        draw = [&] {
            ExchangeKanbanInputs inputs = boardInputs(loaded, recorded);
            inputs.hasMore = served < 5;
            inputs.loadMore = [&] {
                ++recorded.loadMore;
                ++served;
                // The third page brings the accepted outgoing transfer.
                loaded.push_back(boardTransfer(served == 3 ? "t-9" : "t-x", served == 3 ? "QABUL_QILINGAN" : "KUTILMOQDA",
                                               served != 3));
                QMetaObject::invokeMethod(&board, [&] { draw(); }, Qt::QueuedConnection);
            };
            board.build(std::move(inputs));
        };
        draw();
        QTRY_COMPARE(served, 3);
        QTest::qWait(50);
        QCOMPARE(served, 3);
        QCOMPARE(board.findChild<QLabel*>(QStringLiteral("transferColumnCount_ACCEPTED_OUTGOING"))->text(),
                 QStringLiteral("1"));

        // Nothing more is asked for while a page is loading or when none is left.
        recorded.loadMore = 0;
        ExchangeKanbanInputs loading = boardInputs({}, recorded);
        loading.hasMore = true;
        loading.loadingMore = true;
        drawBoard(board, std::move(loading));
        QVERIFY(shownNamed(&board, QStringLiteral("transferColumnLoading")));
        ExchangeKanbanInputs finished = boardInputs({}, recorded);
        drawBoard(board, std::move(finished));
        QTest::qWait(30);
        QCOMPARE(recorded.loadMore, 0);
    }

    // The columns fill the height the page gives the board, less 12, and never fall below
    // 260: the page's scroll area then scrolls to their ends.
    void theColumnsTakeTheFreeHeight_data() {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<bool>("pageScrolls");
        QTest::newRow("tall") << 1000 << false;
        QTest::newRow("common") << 600 << false;
        QTest::newRow("below the least height") << 200 << true;
    }
    void theColumnsTakeTheFreeHeight() {
        QFETCH(int, pageHeight);
        QFETCH(bool, pageScrolls);
        Recorded recorded;
        QScrollArea page;
        page.setWidgetResizable(true);
        auto* board = new ExchangeKanbanBoard(testing::keyText);
        page.setWidget(board);
        page.resize(1600, pageHeight);
        page.show();
        drawBoard(*board, boardInputs({boardTransfer("t-1", "KUTILMOQDA", true)}, recorded));
        auto* row = board->findChild<QScrollArea*>(QStringLiteral("transferBoardRow"));
        const int expected = std::max(260, row->viewport()->height() - 12);
        for (const QString& key : kanbanColumns()) {
            auto* column = board->findChild<QFrame*>(QStringLiteral("transferColumn_") + key);
            QTRY_COMPARE(column->height(), expected);
            if (!pageScrolls)
                QVERIFY(column->mapTo(page.viewport(), QPoint(0, column->height())).y() <= page.viewport()->height());
        }
        QCOMPARE(page.verticalScrollBar()->maximum() > 0, pageScrolls);
        if (pageScrolls)
            QCOMPARE(expected, 260);
        else
            QVERIFY(expected > 260);
    }

    // A column's list turned past its end or its start moves the page's scroll area instead;
    // within the list it moves the list alone.
    void aListAtItsEndMovesThePage() {
        Recorded recorded;
        QScrollArea page;
        page.setWidgetResizable(true);
        auto* board = new ExchangeKanbanBoard(testing::keyText);
        page.setWidget(board);
        // Lower than the board's least height: the page scrolls.
        page.resize(1600, 200);
        page.show();
        std::vector<boost::json::object> many;
        for (int at = 0; at < 12; ++at)
            many.push_back(boardTransfer(QByteArray("t-" + QByteArray::number(at)).constData(), "KUTILMOQDA", true));
        drawBoard(*board, boardInputs(many, recorded));
        auto* list = board->findChild<QScrollArea*>(QStringLiteral("transferColumnList_INCOMING"));
        QScrollBar* outer = page.verticalScrollBar();
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        QVERIFY(outer->maximum() > 0);
        const auto turn = [&](int steps) {
            const QPointF at = list->viewport()->rect().center();
            QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list->viewport(), &wheel);
        };
        turn(1);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        QCOMPARE(outer->value(), 0);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        turn(1);
        QVERIFY(outer->value() > 0);
        const int moved = outer->value();
        turn(1000);
        QCOMPARE(outer->value(), outer->maximum());
        list->verticalScrollBar()->setValue(0);
        turn(-1);
        QCOMPARE(outer->value(), outer->maximum() - moved);
        turn(-1000);
        QCOMPARE(outer->value(), 0);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
    }
};

KAVSAR_TEST_MAIN(TestTransferBoard)
#include "test_transfer_board.moc"
