#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/leads/board/lid_column_view.h"
#include "features/leads/board/lid_countdown_ticker.h"
#include "features/leads/board/lid_kanban_card.h"
#include "features/leads/board/lids_board.h"
#include "features/leads/detail/lid_detail_sheet.h"
#include "features/leads/edits/lid_edit_dialogs.h"
#include "features/leads/page/lids_page_state.h"
#include "features/leads/toolbar/lids_compact_toolbar.h"
#include "features/leads/toolbar/lids_toolbar.h"
#include "kit/style/app_style.h"
#include "shell/notifications/widgets/modal_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

LidItem boardLid(const QString& id, const QString& statusId) {
    LidItem lid;
    lid.id = id;
    lid.lidStatusId = statusId;
    lid.userName = QStringLiteral("Mijoz ") + id;
    return lid;
}

bool nearColour(QColor seen, QColor wanted) {
    return qAbs(seen.red() - wanted.red()) <= 3 && qAbs(seen.green() - wanted.green()) <= 3 &&
           qAbs(seen.blue() - wanted.blue()) <= 3;
}

// `colour` at `alpha` over `ground`.
QColor over(QColor colour, int alpha, QColor ground) {
    const auto mix = [alpha](int c, int g) { return g + (c - g) * alpha / 255; };
    return QColor(mix(colour.red(), ground.red()), mix(colour.green(), ground.green()),
                  mix(colour.blue(), ground.blue()));
}

LidStatus boardStatus(const QString& id, const QString& name) {
    LidStatus status;
    status.id = id;
    status.name = name;
    return status;
}

}  // namespace

class TestLidsBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_state = std::make_unique<LidsPageState>(*m_fixture->client, *m_fixture->tr);
        m_state->statuses = {boardStatus(QStringLiteral("s1"), QStringLiteral("Yangi")),
                             boardStatus(QStringLiteral("s2"), QStringLiteral("Uchrashuv"))};
        m_state->businessId = QStringLiteral("b1");
        m_state->loading = false;
    }
    void cleanup() {
        m_state.reset();
        m_fixture.reset();
    }

    void columnWidthsFollowTheBoard_data() {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("column");
        QTest::newRow("700 is clamped to 340") << 700 << 340;
        QTest::newRow("300 is clamped to 280") << 300 << 280;
        QTest::newRow("350 is 86 per cent") << 350 << 301;
        QTest::newRow("720 and up") << 720 << 310;
        QTest::newRow("unbounded") << -1 << 310;
    }
    void columnWidthsFollowTheBoard() {
        QFETCH(int, board);
        QFETCH(int, column);
        QCOMPARE(lidColumnWidth(board < 0 ? std::nullopt : std::optional<int>(board)), column);
    }

    void initialsAndProbabilityColours() {
        QCOMPARE(lidInitials(QStringLiteral("Nomsiz lid")), QStringLiteral("NL"));
        QCOMPARE(lidInitials(QStringLiteral("  aziza  ")), QStringLiteral("A"));
        QCOMPARE(lidInitials(QStringLiteral("ali vali soli")), QStringLiteral("AV"));
        QCOMPARE(lidInitials(QStringLiteral("   ")), QStringLiteral("L"));
        const QColor card(0x21, 0x96, 0xF3);
        QCOMPARE(lidProbabilityColor(69, card), QColor::fromRgba(0xFFF79009));
        QCOMPARE(lidProbabilityColor(70, card), QColor::fromRgba(0xFF12B76A));
        QCOMPARE(lidProbabilityColor(39, card), card);
    }

    // The card's looks come from the program's sheet and its column's tints: a white body,
    // initials on the status colour's light tint, the reason's pill on red's and the
    // probability bar in its band's green.
    void aCardTakesItsLooksFromTheSheets() {
        m_state->statuses[0].color = QStringLiteral("#7C3AED");
        LidItem lid = boardLid(QStringLiteral("a"), QStringLiteral("s1"));
        lid.rejectionReasonName = QStringLiteral("Qimmat");
        lid.purchaseProbability = 80;
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {lid});
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr);
        board.resize(1200, 700);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        auto* card = board.findChild<QWidget*>(QStringLiteral("lidCard_a"));
        QVERIFY(card);
        const QImage image = card->grab().toImage();
        const auto colourIn = [&](const QString& name, QPointF at) {
            auto* part = card->findChild<QWidget*>(name);
            const QPoint inside(int(at.x() * part->width()), int(at.y() * part->height()));
            return image.pixelColor(part->mapTo(card, inside));
        };
        // `colour` at `alpha` over white.
        const auto over = [](QColor colour, int alpha) {
            const auto mix = [alpha](int c) { return 255 + (c - 255) * alpha / 255; };
            return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
        };
        const auto near = [](QColor seen, QColor wanted) {
            return qAbs(seen.red() - wanted.red()) <= 3 && qAbs(seen.green() - wanted.green()) <= 3 &&
                   qAbs(seen.blue() - wanted.blue()) <= 3;
        };
        QCOMPARE(image.pixelColor(4, card->height() / 2), QColor(Qt::white));
        const QColor initials = colourIn(QStringLiteral("lidCardAvatar"), {0.5, 0.1});
        QVERIFY2(near(initials, over(QColor(0x7C, 0x3A, 0xED), 36)), qPrintable(initials.name()));
        const QColor reason = colourIn(QStringLiteral("lidCardReason"), {0.02, 0.5});
        QVERIFY2(near(reason, over(QColor(0xDC, 0x26, 0x26), 30)), qPrintable(reason.name()));
        const QColor bar = colourIn(QStringLiteral("lidCardProbabilityBar"), {0.1, 0.5});
        QVERIFY2(near(bar, QColor(0x12, 0xB7, 0x6A)), qPrintable(bar.name()));
    }

    // Under the program's sheet a column is grey until a card is dragged over it, then tinted
    // with its status's colour and framed in it, and back; its count sits on that colour.
    void aColumnTakesItsStatusColourWhileACardIsOverIt() {
        m_state->statuses[0].color = QStringLiteral("#7C3AED");
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr);
        board.resize(1200, 700);
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        auto* column = board.findChild<LidColumnView*>(QStringLiteral("lidColumn_s1"));
        QVERIFY(column);
        const QColor status(0x7C, 0x3A, 0xED);
        // Drawn over the board, as the tint is translucent: inside the frame clear of its rounded
        // corners and of what it holds, and on its left edge.
        const auto seenAt = [&board, column](QPoint at) {
            return board.grab().toImage().pixelColor(column->mapTo(&board, at));
        };
        const auto ground = [&] { return seenAt({column->width() / 2, column->height() - 4}); };
        const auto border = [&] { return seenAt({0, column->height() / 2}); };
        const QColor grey(0xF8, 0xF9, 0xFB);
        for (const bool hovered : {false, true, false}) {
            column->setHovered(hovered);
            const QColor seen = ground();
            const QColor wanted = hovered ? over(status, 24, board.palette().color(QPalette::Window)) : grey;
            QVERIFY2(
                nearColour(seen, wanted),
                qPrintable(QStringLiteral("hovered %1: %2, wanted %3").arg(hovered).arg(seen.name(), wanted.name())));
            const QColor edge = border();
            const QColor wantedEdge = hovered ? status : QColor(0xE4, 0xE7, 0xEC);
            QVERIFY2(nearColour(edge, wantedEdge), qPrintable(edge.name()));
        }
        auto* count = column->findChild<QLabel*>(QStringLiteral("lidColumnCount"));
        const QImage countImage = count->grab().toImage();
        QVERIFY2(nearColour(countImage.pixelColor(3, count->height() / 2), status),
                 qPrintable(countImage.pixelColor(3, count->height() / 2).name()));
    }

    // The purchase chance's bar follows its band as the slider moves: green from 70, amber from
    // 40, grey below.
    void theChanceBarTakesItsBandsColour_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("high") << 80 << QColor(0x12, 0xB7, 0x6A);
        QTest::newRow("edge of high") << 70 << QColor(0x12, 0xB7, 0x6A);
        QTest::newRow("middle") << 50 << QColor(0xF7, 0x90, 0x09);
        QTest::newRow("low") << 20 << QColor(0x66, 0x70, 0x85);
    }
    void theChanceBarTakesItsBandsColour() {
        QFETCH(int, value);
        QFETCH(QColor, colour);
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        // Opened on another band first, so that the colour has to follow the move.
        ProbabilityDialog dialog(value >= 40 ? 10 : 90, *m_fixture->tr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.slider()->setValue(value);
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("lidProbabilityBar"));
        QVERIFY(bar);
        const QImage image = bar->grab().toImage();
        const QColor seen = image.pixelColor(bar->width() / 20 + 2, bar->height() / 2);
        QVERIFY2(nearColour(seen, colour), qPrintable(seen.name()));
    }

    void cardsShowTheirRowsOnlyWithContent() {
        LidItem lid = boardLid(QStringLiteral("a"), QStringLiteral("s1"));
        lid.values = {{QStringLiteral("telefon"), QStringLiteral("998901112233")}};
        lid.purchaseProbability = 150;
        lid.rejectionReasonName = QStringLiteral("Qimmat");
        LidItem bare = boardLid(QStringLiteral("b"), QStringLiteral("s1"));
        bare.purchaseProbability = -5;
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {lid, bare});
        LidCardActions actions;
        actions.callPhone = [](const LidItem&, const QString&) {};
        LidsBoard board(*m_state, actions, *m_fixture->tr);
        board.resize(1200, 700);
        board.show();
        QWidget* full = board.findChild<QWidget*>(QStringLiteral("lidCard_a"));
        QWidget* empty = board.findChild<QWidget*>(QStringLiteral("lidCard_b"));
        QVERIFY(full && empty);
        QCOMPARE(full->findChild<QLabel*>(QStringLiteral("lidCardPhone"))->text(), QStringLiteral("998901112233"));
        QVERIFY(full->findChild<QPushButton*>(QStringLiteral("lidCardCall")));
        QVERIFY(full->findChild<QWidget*>(QStringLiteral("lidCardReason")));
        QCOMPARE(full->findChild<QLabel*>(QStringLiteral("lidCardProbability"))->text(), QStringLiteral("100%"));
        QVERIFY(!empty->findChild<QWidget*>(QStringLiteral("lidCardPhoneRow")));
        QVERIFY(!empty->findChild<QWidget*>(QStringLiteral("lidCardReason")));
        QCOMPARE(empty->findChild<QLabel*>(QStringLiteral("lidCardProbability"))->text(), QStringLiteral("0%"));
        QCOMPARE(empty->findChild<QLabel*>(QStringLiteral("lidCardDate"))->text(), QStringLiteral("-"));
    }

    // A name longer than the card ends in an ellipsis within its label, bold face included.
    void longNamesEndInAnEllipsis() {
        LidItem lid = boardLid("a", "s1");
        lid.userName = QStringLiteral("Ulug‘bek Saidov Abdurahmonovich Toshkentlik Mijoz");
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {lid});
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr);
        board.resize(1200, 700);
        board.show();
        QWidget* card = board.findChild<QWidget*>(QStringLiteral("lidCard_a"));
        QVERIFY(card);
        auto* title = card->findChild<QLabel*>(QStringLiteral("lidCardTitle"));
        QVERIFY(title);
        QTRY_VERIFY(title->text().endsWith(QChar(0x2026)));
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->width());
        QCOMPARE(title->toolTip(), lid.userName);
    }

    void headerCountsLoadMoreAndEmptyHint() {
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {boardLid("a", "s1"), boardLid("b", "s1")});
        m_state->lidsByStatus.insert(QStringLiteral("s2"), {});
        m_state->hasMoreByStatus.insert(QStringLiteral("s1"), true);
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr);
        board.resize(1200, 700);
        board.show();
        LidColumnView* filled = board.column(QStringLiteral("s1"));
        LidColumnView* empty = board.column(QStringLiteral("s2"));
        QVERIFY(filled && empty);
        QCOMPARE(filled->findChild<QLabel*>(QStringLiteral("lidColumnCount"))->text(), QStringLiteral("2 Leads"));
        QVERIFY(filled->findChild<QPushButton*>(QStringLiteral("lidColumnLoadMore"))->isVisible());
        QVERIFY(filled->findChild<QWidget*>(QStringLiteral("lidColumnSelectAll"))->isVisible());
        QVERIFY(empty->findChild<QWidget*>(QStringLiteral("lidColumnEmptyHint"))->isVisible());
        QVERIFY(!empty->findChild<QWidget*>(QStringLiteral("lidColumnSelectAll"))->isVisible());

        m_state->totalByStatus.insert(QStringLiteral("s1"), 57);
        m_state->loadingMoreStatuses.insert(QStringLiteral("s1"));
        board.refresh();
        QCOMPARE(filled->findChild<QLabel*>(QStringLiteral("lidColumnCount"))->text(), QStringLiteral("57 Leads"));
        QVERIFY(!filled->findChild<QPushButton*>(QStringLiteral("lidColumnLoadMore"))->isEnabled());
    }

    void unchangedCardsAreKeptAcrossRedraws() {
        QList<LidItem> lids;
        for (int index = 0; index < 30; ++index)
            lids.append(boardLid(QString::number(index), QStringLiteral("s1")));
        m_state->lidsByStatus.insert(QStringLiteral("s1"), lids);
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr);
        board.resize(1200, 700);
        board.show();
        QTRY_VERIFY(!board.column(QStringLiteral("s1"))->makingCards());
        const QList<LidKanbanCard*> before = board.column(QStringLiteral("s1"))->cards();
        QVERIFY(before.size() < 30);
        LidItem renamed = lids[1];
        renamed.userName = QStringLiteral("Yangi ism");
        m_state->replaceLidLocal(renamed);
        board.refresh();
        const QList<LidKanbanCard*> after = board.column(QStringLiteral("s1"))->cards();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after[0], before[0]);
        QVERIFY(after[1] != before[1]);
        QCOMPARE(after[1]->data().title, QStringLiteral("Yangi ism"));
    }

    // A column makes its cards a few at a time until its first ones are all there, in the
    // leads' order; scrolled to its end it makes the next ones.
    void cardsComeInSlicesAndScrollingAsksForMore() {
        QList<LidItem> lids;
        for (int index = 0; index < 30; ++index)
            lids.append(boardLid(QString::number(index), QStringLiteral("s1")));
        m_state->lidsByStatus.insert(QStringLiteral("s1"), lids);
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr);
        board.resize(1200, 700);
        board.show();
        LidColumnView* column = board.column(QStringLiteral("s1"));
        QVERIFY(column->makingCards());
        QCOMPARE(column->cards().size(), qsizetype(LidColumnView::kCardsPerTurn));
        QTRY_VERIFY(!column->makingCards());
        const auto ids = [column] {
            QStringList shown;
            for (const LidKanbanCard* card : column->cards())
                shown << card->data().lid.id;
            return shown;
        };
        QStringList expected;
        for (int index = 0; index < LidColumnView::kCardsAhead; ++index)
            expected << QString::number(index);
        QCOMPARE(ids(), expected);

        auto* scroll = column->findChild<QScrollArea*>(QStringLiteral("lidColumnScroll"));
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_VERIFY(column->cards().size() > LidColumnView::kCardsAhead);
        QTRY_VERIFY(!column->makingCards());
        for (int index = LidColumnView::kCardsAhead; index < 2 * LidColumnView::kCardsAhead; ++index)
            expected << QString::number(index);
        QCOMPARE(ids(), expected);
    }

    void tickingBoxesSelectAndTheBulkBarCounts() {
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {boardLid("a", "s1"), boardLid("b", "s1")});
        LidsBoard board(*m_state, LidCardActions{}, *m_fixture->tr);
        LidsToolbar toolbar(*m_state, LidToolbarActions{}, *m_fixture->tr);
        QObject::connect(m_state.get(), &LidsPageState::changed, &board, [&] {
            board.refresh();
            toolbar.refresh();
        });
        board.show();
        toolbar.show();
        QVERIFY(!toolbar.findChild<QWidget*>(QStringLiteral("lidsBulkBar"))->isVisible());
        board.findChild<QWidget*>(QStringLiteral("lidCard_a"))->findChild<QCheckBox*>()->click();
        QCOMPARE(m_state->selectedLidIds, QList<QString>{QStringLiteral("a")});
        QVERIFY(toolbar.findChild<QWidget*>(QStringLiteral("lidsBulkBar"))->isVisible());
        QCOMPARE(toolbar.findChild<QLabel*>(QStringLiteral("lidsBulkCount"))->text(), QStringLiteral("1 ta"));
    }

    void filtersShowOnlyKnownChoicesAndReload() {
        m_state->statuses.append(boardStatus(QStringLiteral("s3"), QStringLiteral("Yashirin")));
        m_state->statuses.last().hidden = true;
        m_state->sources = {LidSource{QStringLiteral("src1"), QStringLiteral("Instagram"), {}}};
        m_state->sourceFilterId = QStringLiteral("gone");
        m_state->metaFilterOptions.forms = {MetaLidFilterOption{QStringLiteral("f1"), QStringLiteral("f1"), 3},
                                            MetaLidFilterOption{QStringLiteral("f2"), QStringLiteral("Aksiya"), 4}};
        LidsToolbar toolbar(*m_state, LidToolbarActions{}, *m_fixture->tr);
        auto* source = toolbar.findChild<QComboBox*>(QStringLiteral("lidsSourceFilter"));
        QCOMPARE(source->currentIndex(), -1);
        QCOMPARE(toolbar.findChild<QComboBox*>(QStringLiteral("lidsStatusFilter"))->count(), 3);
        auto* forms = toolbar.findChild<QComboBox*>(QStringLiteral("lidsFormFilter"));
        QCOMPARE(forms->itemText(1), QStringLiteral("ID: f1"));
        QCOMPARE(forms->itemText(2), QStringLiteral("Aksiya (4)"));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        source->setCurrentIndex(1);
        Q_EMIT source->activated(1);
        QCOMPARE(m_state->sourceFilterId.value_or(QString()), QStringLiteral("src1"));
        QVERIFY(m_fixture->server.waitForRequests(1));
        source->setCurrentIndex(0);
        Q_EMIT source->activated(0);
        QVERIFY(!m_state->sourceFilterId);
    }

    void toolbarLayoutFollowsItsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::newRow("720 is the desktop") << 720 << false;
        QTest::newRow("719 is compact") << 719 << true;
        QTest::newRow("a phone's width") << 360 << true;
        QTest::newRow("wide") << 1400 << false;
    }
    void toolbarLayoutFollowsItsWidth() {
        QFETCH(int, width);
        QFETCH(bool, compact);
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {boardLid("a", "s1")});
        m_state->selectedLidIds = {QStringLiteral("a")};
        LidToolbarActions actions;
        actions.create = [] {};
        actions.showStatusManager = [] {};
        actions.showSourceManager = [] {};
        actions.showFieldManager = [] {};
        actions.showRejectionReasonManager = [] {};
        // The program's own sheet, whose button paddings decide what fits.
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        LidsToolbar toolbar(*m_state, actions, *m_fixture->tr);
        toolbar.show();
        // Through a wide layout and back, as a window is dragged narrower and wider.
        for (const int step : {1200, width, 1200, width}) {
            toolbar.resize(step, 200);
            QCoreApplication::processEvents();
        }
        QCOMPARE(toolbar.width(), width);
        QCOMPARE(toolbar.isCompact(), compact);
        QCOMPARE(toolbar.findChild<QWidget*>(QStringLiteral("lidsCompactToolbar"))->isVisible(), compact);
        QCOMPARE(toolbar.findChild<QWidget*>(QStringLiteral("lidsDesktopToolbar"))->isVisible(), !compact);
        QWidget* bulk = toolbar.findChild<QWidget*>(QStringLiteral("lidsBulkBar"));
        QVERIFY(bulk->isVisible());
        QCOMPARE(toolbar.findChildren<QWidget*>(QStringLiteral("lidsBulkBar")).size(), 1);
        QCOMPARE(bulk->parentWidget()->objectName(),
                 compact ? QStringLiteral("lidsCompactToolbar") : QStringLiteral("lidsDesktopToolbar"));
        if (compact)
            return;
        // Where the rows have less room, no button is squeezed below its text: the managers'
        // buttons take a line of their own.
        for (QPushButton* button :
             toolbar.findChild<QWidget*>(QStringLiteral("lidsDesktopToolbar"))->findChildren<QPushButton*>()) {
            if (button->isVisible())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
        }
        const QWidget* managers = toolbar.findChild<QWidget*>(QStringLiteral("lidsManagerButtons"));
        QVERIFY(managers->mapTo(&toolbar, QPoint(managers->width(), 0)).x() <= toolbar.width());
    }

    void activeFiltersShowAsPillsWithTheirFallbacks() {
        m_state->statuses.append(boardStatus(QStringLiteral("s3"), QStringLiteral("Yashirin")));
        m_state->statuses.last().hidden = true;
        m_state->metaFilterOptions.forms = {MetaLidFilterOption{QStringLiteral("f2"), QStringLiteral("Aksiya"), 4}};
        m_state->sourceFilterId = QStringLiteral("gone");
        m_state->metaFormFilterId = QStringLiteral("f2");
        m_state->metaAdFilterId = QStringLiteral("gone-ad");
        m_state->statusFilterId = QStringLiteral("s3");
        m_state->startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        m_state->globalSearchText = QStringLiteral("   ");
        LidsToolbar toolbar(*m_state, LidToolbarActions{}, *m_fixture->tr);
        toolbar.show();
        toolbar.resize(500, 200);
        QCoreApplication::processEvents();
        const auto pillTexts = [&] {
            QStringList texts;
            for (QLabel* label : toolbar.findChildren<QLabel*>(QStringLiteral("lidsFilterPillText")))
                texts.append(label->text());
            return texts;
        };
        const auto button = [&] {
            return toolbar.findChild<QPushButton*>(QStringLiteral("lidsMobileFilters"))->text();
        };
        // A gone source and ad read as their words; a hidden status keeps its name; one end of
        // the range and a search of spaces count for nothing.
        QCOMPARE(pillTexts(), (QStringList{"Manba", "Aksiya", "Reklama", "Yashirin"}));
        QCOMPARE(button(), QStringLiteral("Filter (4)"));
        QVERIFY(!toolbar.findChild<QWidget*>(QStringLiteral("lidsMobileSearchClear"))->isVisible());

        m_state->endDate = QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59));
        m_state->globalSearchText = QStringLiteral(" ali ");
        m_state->notifyChanged();
        toolbar.refresh();
        QCOMPARE(pillTexts(),
                 (QStringList{"Manba", "Aksiya", "Reklama", "Yashirin", "01.03.2026 - 01.03.2026", "ali"}));
        QCOMPARE(button(), QStringLiteral("Filter (6)"));
        QVERIFY(toolbar.findChild<QWidget*>(QStringLiteral("lidsMobileSearchClear"))->isVisible());

        m_state->sourceFilterId.reset();
        m_state->metaFormFilterId.reset();
        m_state->metaAdFilterId.reset();
        m_state->statusFilterId.reset();
        m_state->startDate.reset();
        m_state->globalSearchText.clear();
        toolbar.refresh();
        QCOMPARE(button(), QStringLiteral("Filter"));
        QVERIFY(!toolbar.findChild<QWidget*>(QStringLiteral("lidsFilterPills"))->isVisible());
    }

    void filterSheetEditsACopyUntilApplied() {
        m_state->sources = {LidSource{QStringLiteral("src1"), QStringLiteral("Instagram"), {}}};
        m_state->sourceFilterId = QStringLiteral("gone");
        m_state->statusFilterId = QStringLiteral("s2");
        m_state->startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        m_state->endDate = QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59));
        const LidFilterValues before = LidFilterValues::of(*m_state);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        LidsToolbar toolbar(*m_state, LidToolbarActions{}, *m_fixture->tr);
        toolbar.show();
        toolbar.resize(500, 600);
        QCoreApplication::processEvents();

        QPointer<ModalSheet> sheet = toolbar.compact()->showMobileFilters();
        QVERIFY(sheet);
        auto* source = sheet->findChild<QComboBox*>(QStringLiteral("lidsSheetSourceFilter"));
        QCOMPARE(source->currentText(), QStringLiteral("Barchasi"));
        QCOMPARE(sheet->findChild<QComboBox*>(QStringLiteral("lidsSheetStatusFilter"))->currentText(),
                 QStringLiteral("Uchrashuv"));
        QCOMPARE(sheet->findChild<QPushButton*>(QStringLiteral("lidsSheetDateRange"))->text(),
                 QStringLiteral("01.03.2026 - 02.03.2026"));
        sheet->findChild<QPushButton*>(QStringLiteral("lidsSheetClear"))->click();
        QCOMPARE(sheet->findChild<QPushButton*>(QStringLiteral("lidsSheetDateRange"))->text(),
                 QStringLiteral("Sana tanlanmagan"));
        QCOMPARE(sheet->findChild<QComboBox*>(QStringLiteral("lidsSheetStatusFilter"))->currentIndex(), 0);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!sheet);
        QCOMPARE(LidFilterValues::of(*m_state), before);
        QCoreApplication::processEvents();
        QCOMPARE(m_fixture->server.requests().size(), 0);

        // Applied, the copy becomes the page's filters: the changed source, and the status and
        // the dates it still held; the board reloads.
        sheet = toolbar.compact()->showMobileFilters();
        source = sheet->findChild<QComboBox*>(QStringLiteral("lidsSheetSourceFilter"));
        source->setCurrentIndex(1);
        Q_EMIT source->activated(1);
        QCOMPARE(LidFilterValues::of(*m_state), before);
        sheet->findChild<QPushButton*>(QStringLiteral("lidsSheetApply"))->click();
        QTRY_VERIFY(!sheet);
        LidFilterValues expected = before;
        expected.sourceId = QStringLiteral("src1");
        QCOMPARE(LidFilterValues::of(*m_state), expected);
        QVERIFY(m_fixture->server.waitForRequests(1));
    }

    void settingsSheetOpensTheChosenManager_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("opened");
        QTest::newRow("statuses") << "lidsManageStatuses"
                                  << "statuses";
        QTest::newRow("sources") << "lidsManageSources"
                                 << "sources";
        QTest::newRow("fields") << "lidsManageFields"
                                << "fields";
        QTest::newRow("rejection reasons") << "lidsManageReasons"
                                           << "rejection-reasons";
    }
    void settingsSheetOpensTheChosenManager() {
        QFETCH(QString, tile);
        QFETCH(QString, opened);
        QStringList runs;
        LidToolbarActions actions;
        actions.showStatusManager = [&] { runs.append(QStringLiteral("statuses")); };
        actions.showSourceManager = [&] { runs.append(QStringLiteral("sources")); };
        actions.showFieldManager = [&] { runs.append(QStringLiteral("fields")); };
        actions.showRejectionReasonManager = [&] { runs.append(QStringLiteral("rejection-reasons")); };
        LidsToolbar toolbar(*m_state, actions, *m_fixture->tr);
        toolbar.show();
        toolbar.resize(500, 600);
        QCoreApplication::processEvents();
        toolbar.findChild<QToolButton*>(QStringLiteral("lidsMobileSettings"))->click();
        QPointer<ModalSheet> sheet = toolbar.findChild<ModalSheet*>();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->findChildren<LidActionTile*>().size(), 4);
        QVERIFY(runs.isEmpty());
        QTest::mouseClick(sheet->findChild<LidActionTile*>(tile), Qt::LeftButton);
        QCOMPARE(runs, QStringList{opened});
        QTRY_VERIFY(!sheet);

        // Closed without a choice, nothing opens.
        sheet = toolbar.compact()->showMobileManageMenu();
        sheet->findChild<QToolButton*>(QStringLiteral("lidSheetClose"))->click();
        QTRY_VERIFY(!sheet);
        QCOMPARE(runs, QStringList{opened});
    }

    void sheetsCloseWithThePage() {
        QWidget window;
        window.resize(500, 600);
        auto* toolbar = new LidsToolbar(*m_state, LidToolbarActions{}, *m_fixture->tr, &window);
        toolbar->resize(500, 200);
        window.show();
        QCoreApplication::processEvents();
        QPointer<ModalSheet> filters = toolbar->compact()->showMobileFilters();
        QPointer<ModalSheet> settings = toolbar->compact()->showMobileManageMenu();
        QVERIFY(filters && settings);
        delete toolbar;
        QTRY_VERIFY(!filters && !settings);
    }

    void oneTickerDrivesEveryCountdown() {
        LidCountdownTicker ticker;
        QWidget host;
        for (int index = 0; index < 3; ++index) {
            auto* countdown =
                new LidCallbackCountdown(QDateTime::currentDateTime().addSecs(3600), *m_fixture->tr, &host);
            ticker.follow(countdown);
            for (QTimer* own : countdown->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
                QVERIFY(!own->isActive());
        }
        QCOMPARE(ticker.followed(), 3);
        delete host.findChildren<LidCallbackCountdown*>().first();
        ticker.tick();
        QCOMPARE(ticker.followed(), 2);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<LidsPageState> m_state;
};

KAVSAR_TEST_MAIN(TestLidsBoard)
#include "test_lids_board.moc"
