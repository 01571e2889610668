#include "../stock/stock_fixture.h"
#include "support/http/kept_drafts.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/records/user/user_model.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "features/transfers/transfer_list_bloc.h"
#include "features/transfers/view/exchange_kanban_board.h"
#include "features/transfers/view/new_exchange_screen.h"
#include "features/transfers/view/transfer_list_page.h"
#include "features/transfers/widgets/editor_fields.h"
#include "features/transfers/widgets/price_input_cell.h"
#include "features/transfers/widgets/tinted_note.h"
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/field_frame.h"

#include <boost/json/value.hpp>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace kavsar;
using namespace kavsar::transfers;
using namespace kavsar::testing;

namespace {

// Narrower than the width from which the page shows the board until a view is picked.
constexpr int kListWidth = 800;

const QString kPagePath = QStringLiteral("/api/exchange-product-branch/get-my-allowed-exchanges");
const QString kSearchPath = QStringLiteral("/api/product/search/b-1");

boost::json::object incoming(const char* id, const char* createdBy) {
    return boost::json::object{
        {"id", id},
        {"createdAt", 10},
        {"createdById", createdBy},
        {"exchangeDate", 1765756800000},
        {"shippedBranch", {{"id", "b-9"}, {"name", "Sklad"}}},
        {"receivedBranch", {{"id", "b-1"}, {"name", "Markaz"}}},
        {"exchangeStatus", {{"id", 1}, {"status", "KUTILMOQDA"}}},
        {"exchangeProductList",
         boost::json::array{{{"exchangeProductQuantity", "2"}, {"buyPrice", "1500"}, {"productName", "Olma"}}}}};
}

void boardMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QWidget* shownBoardCard(QWidget* page, const QString& id) {
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("transferBoardCard_") + id)) {
        if (card->isVisible())
            return card;
    }
    return nullptr;
}

// Holds the card of `id` until it is lifted and lets it go over `column`.
void dropBoardCard(QWidget* page, const QString& id, const QString& column) {
    QWidget* card = nullptr;
    QTRY_VERIFY((card = shownBoardCard(page, id)));
    QWidget* target = page->findChild<QWidget*>(QStringLiteral("transferColumn_") + column);
    QVERIFY(target);
    const QPoint from = card->mapToGlobal(card->rect().center());
    const QPoint to = target->mapToGlobal(target->rect().center());
    boardMouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("transferDragGhost")));
    boardMouse(card, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    boardMouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The create menu of `page`, once it has risen to its place: a click needs its press and
// release on the same spot.
QWidget* risenCreateMenu(QWidget& page) {
    QWidget* menu = page.window()->findChild<QWidget*>(QStringLiteral("transferCreateMenu"));
    if (!menu)
        return nullptr;
    const auto risen = [menu] { return menu->y() + menu->height() == menu->parentWidget()->height(); };
    return QTest::qWaitFor(risen) ? menu : nullptr;
}

// A camera whose detections the test makes.
class ScriptedCamera : public kavsar::counter::CameraScanner {
public:
    using CameraScanner::CameraScanner;
    static inline QPointer<ScriptedCamera> last;

    void start() override { last = this; }
    void stop() override {}
    QWidget* createPreview(QWidget* parent) override { return new QWidget(parent); }
    void see(const QStringList& codes) { Q_EMIT detected(codes); }
};

// The pages' looks live in the application's sheet: a test of what a widget shows draws under it.
[[nodiscard]] auto underTheApplicationSheet() {
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(AppStyle::styleSheet());
    return qScopeGuard([before] { qApp->setStyleSheet(before); });
}

}  // namespace

class TestTransferPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<StockFixture>();
        // At b-1 every holder of the role "manager" may accept and reject waiting transfers.
        m_fixture->server.on(
            "GET", QStringLiteral("/api/exchange/workflow/config"), [](const RecordedRequest& request) {
                if (request.queryValue(QStringLiteral("branchId")) != QStringLiteral("b-1"))
                    return StockFixture::ok(boost::json::array{});
                boost::json::object audience{
                    {"roleName", "manager"}, {"allUsersInRole", true}, {"canAccept", true}, {"canReject", true}};
                return StockFixture::ok(
                    boost::json::array{{{"statusId", 1}, {"audiences", boost::json::array{audience}}}});
            });
        m_fixture->server.on("GET", kPagePath,
                             StockFixture::ok(boost::json::array{incoming("t-1", "u-7"), incoming("t-2", "u-1")}));
        UserModel user;
        user.id = QStringLiteral("u-1");
        user.role.name = QStringLiteral("Manager");
        runTask(m_fixture->userStorage->setUser(user));
    }
    void cleanup() { m_fixture.reset(); }

    void theBoardAnswersDroppedCardsAsTheRightsAllow_data() {
        QTest::addColumn<bool>("mayAccept");
        QTest::newRow("accept and reject") << true;
        QTest::newRow("reject only") << false;
    }
    void theBoardAnswersDroppedCardsAsTheRightsAllow() {
        QFETCH(bool, mayAccept);
        m_fixture->server.on(
            "GET", QStringLiteral("/api/exchange/workflow/config"), [mayAccept](const RecordedRequest& request) {
                if (request.queryValue(QStringLiteral("branchId")) != QStringLiteral("b-1"))
                    return StockFixture::ok(boost::json::array{});
                boost::json::object audience{
                    {"roleName", "manager"}, {"allUsersInRole", true}, {"canAccept", mayAccept}, {"canReject", true}};
                return StockFixture::ok(
                    boost::json::array{{{"statusId", 1}, {"audiences", boost::json::array{audience}}}});
            });
        m_fixture->server.on("PUT", QStringLiteral("/api/exchange-product-branch/accept/t-1"),
                             StockFixture::ok(nullptr));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(1100, 700);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        QVERIFY(page.boardShown());
        QTRY_VERIFY(shownBoardCard(&page, QStringLiteral("t-1")));
        // The user's own transfer waits for the other branch.
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("transferBoardAccept_t-2")));

        dropBoardCard(&page, QStringLiteral("t-1"), QStringLiteral("REJECTED_INCOMING"));
        QDialog* reason = nullptr;
        QTRY_VERIFY((reason = page.findChild<QDialog*>(QStringLiteral("transferRejectDialog"))));
        QTest::mouseClick(reason->findChild<QPushButton*>(QStringLiteral("transferRejectCancel")), Qt::LeftButton);

        dropBoardCard(&page, QStringLiteral("t-1"), QStringLiteral("ACCEPTED_INCOMING"));
        const QString accept = QStringLiteral("/api/exchange-product-branch/accept/t-1");
        if (mayAccept) {
            QTRY_COMPARE(m_fixture->sent("PUT", accept).size(), qsizetype(1));
        } else {
            QTest::qWait(100);
            QVERIFY(m_fixture->sent("PUT", accept).isEmpty());
        }
    }

    void pickingTheBoardShowsEveryTransfer() {
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(700, 600);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        // Narrow and not picked: the list.
        QVERIFY(!page.boardShown());
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-1")));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferChip_REJECTED_OUTGOING")),
                          Qt::LeftButton);
        QTRY_COMPARE(page.bloc().state().filter, QStringLiteral("REJECTED_OUTGOING"));
        QTRY_VERIFY(!page.bloc().state().loading);
        qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferViewBoard")), Qt::LeftButton);
        QVERIFY(page.boardShown());
        QTRY_COMPARE(page.bloc().state().filter, QStringLiteral("ALL"));
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + 1);
        QTRY_VERIFY(!page.bloc().state().loading);

        // Picked, the view no longer follows the width; the board again reloads nothing.
        page.resize(1200, 600);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferViewList")), Qt::LeftButton);
        QVERIFY(!page.boardShown());
        loads = m_fixture->sent("GET", kPagePath).size();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferViewBoard")), Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(m_fixture->sent("GET", kPagePath).size(), loads);
        QTRY_VERIFY(shownBoardCard(&page, QStringLiteral("t-1")));
    }

    // The two views are the joined segments of one switch, the shown view's segment filled;
    // a click on the filled one leaves it filled.
    void theViewSwitchFillsTheShownView() {
        const auto sheet = underTheApplicationSheet();
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(700, 600);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        auto* list = page.findChild<QPushButton*>(QStringLiteral("transferViewList"));
        auto* board = page.findChild<QPushButton*>(QStringLiteral("transferViewBoard"));
        QCOMPARE(list->parentWidget(), board->parentWidget());
        QCOMPARE(list->geometry().right() + 1, board->geometry().left());
        // The middle of a segment's bottom edge lies under its text.
        const auto tone = [](QPushButton* segment) {
            return segment->grab().toImage().pixelColor(segment->width() / 2, segment->height() - 2);
        };
        const QColor blue(0x21, 0x96, 0xF3);
        QCOMPARE(tone(list), blue);
        QCOMPARE(tone(board), QColor(Qt::white));
        QTest::mouseClick(board, Qt::LeftButton);
        QVERIFY(page.boardShown());
        QCOMPARE(tone(list), QColor(Qt::white));
        QCOMPARE(tone(board), blue);
        QTest::mouseClick(board, Qt::LeftButton);
        QVERIFY(page.boardShown());
        QVERIFY(board->isChecked() && !list->isChecked());
        QCOMPARE(tone(board), blue);
    }

    void theCardsOfferWhatTheRightsAllow() {
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("transferCard_t-2")));
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-1")));
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("transferReject_t-1")));
        // What the user made is answered by others.
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-2")));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("transferReject_t-2")));
    }

    void acceptingReloadsTheList() {
        m_fixture->server.on("PUT", QStringLiteral("/api/exchange-product-branch/accept/t-1"),
                             StockFixture::ok(nullptr));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QPushButton* accept = nullptr;
        QTRY_VERIFY((accept = page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-1"))));
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        QTest::mouseClick(accept, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + 1);
        QCOMPARE(m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/accept/t-1")).size(),
                 qsizetype(1));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("transferNotice"))->text().startsWith(QStringLiteral("✅ ")));
    }

    void rejectingAsksTheReason() {
        m_fixture->server.on("PUT", QStringLiteral("/api/exchange-product-branch/reject/t-1"),
                             StockFixture::ok(nullptr));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QPushButton* reject = nullptr;
        QTRY_VERIFY((reject = page.findChild<QPushButton*>(QStringLiteral("transferReject_t-1"))));
        QTest::mouseClick(reject, Qt::LeftButton);
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("transferRejectDialog"));
        QVERIFY(dialog);
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("transferRejectConfirm"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/reject/t-1")).isEmpty());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("transferRejectReason")),
                         QStringLiteral("Yaroqsiz"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/reject/t-1")).size(),
                     qsizetype(1));
    }

    // The eye button opens the details, and so does a tap on the card beside its buttons.
    void theDetailsShowTheLinesAndTheirTotal_data() {
        QTest::addColumn<bool>("byCard");
        QTest::newRow("eye button") << false;
        QTest::newRow("the card") << true;
    }
    void theDetailsShowTheLinesAndTheirTotal() {
        QFETCH(bool, byCard);
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QPushButton* details = nullptr;
        QTRY_VERIFY((details = page.findChild<QPushButton*>(QStringLiteral("transferDetails_t-1"))));
        if (byCard) {
            auto* card = page.findChild<QWidget*>(QStringLiteral("transferCard_t-1"));
            auto* route = card->findChild<QLabel*>(QStringLiteral("transferRoute"));
            QTest::mouseClick(route, Qt::LeftButton);
        } else {
            QTest::mouseClick(details, Qt::LeftButton);
        }
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("transferDetailsDialog"));
        QVERIFY(dialog);
        const QString total = dialog->findChild<QLabel*>(QStringLiteral("transferDetailTotal"))->text();
        QVERIFY2(total.endsWith(QStringLiteral("3") + QChar(0x00A0) + QStringLiteral("000 so'm")), qPrintable(total));
    }

    // The details name the route and show each line's price beside its total.
    void theDetailsNameTheRouteAndEachPrice() {
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QPushButton* details = nullptr;
        QTRY_VERIFY((details = page.findChild<QPushButton*>(QStringLiteral("transferDetails_t-1"))));
        QTest::mouseClick(details, Qt::LeftButton);
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("transferDetailsDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("transferDetailRoute"))->text(),
                 QStringLiteral("Sklad → Markaz"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("transferDetailDate"))->text(),
                 m_fixture->tr->text(QStringLiteral("transfer.date_prefix")).arg(QStringLiteral("2025-12-15")));
        auto* line = dialog->findChild<QFrame*>(QStringLiteral("transferDetailLine"));
        QVERIFY(line);
        const QString gap(QChar(0x00A0));
        QCOMPARE(line->findChild<QLabel*>(QStringLiteral("transferDetailName"))->text(), QStringLiteral("Olma"));
        QCOMPARE(line->findChild<QLabel*>(QStringLiteral("transferDetailQuantity"))->text(),
                 m_fixture->tr->text(QStringLiteral("transfer.quantity")) + QStringLiteral(" 2.0"));
        QCOMPARE(line->findChild<QLabel*>(QStringLiteral("transferDetailPrice"))->text(),
                 QStringLiteral("1") + gap + QStringLiteral("500 so'm"));
        QCOMPARE(line->findChild<QLabel*>(QStringLiteral("transferDetailLineTotal"))->text(),
                 QStringLiteral("3") + gap + QStringLiteral("000 so'm"));
    }

    // The reason and the details open in the frame every dialog shares, each titled once, and
    // Escape leaves either without sending anything.
    void theDialogsHaveTheSharedFrame_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("titleKey");
        QTest::newRow("reason") << "transferReject_t-1"
                                << "transferRejectDialog"
                                << "transfer.reason_title";
        QTest::newRow("details") << "transferDetails_t-1"
                                 << "transferDetailsDialog"
                                 << "transfer.details";
    }
    void theDialogsHaveTheSharedFrame() {
        QFETCH(QString, button);
        QFETCH(QString, dialogName);
        QFETCH(QString, titleKey);
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QPushButton* opener = nullptr;
        QTRY_VERIFY((opener = page.findChild<QPushButton*>(button)));
        const qsizetype sent = m_fixture->server.requests().size();
        QTest::mouseClick(opener, Qt::LeftButton);
        QPointer<AppDialog> dialog = page.findChild<AppDialog*>(dialogName);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), m_fixture->tr->text(titleKey));
        QList<QLabel*> titled;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == dialog->title())
                titled.append(label);
        }
        QCOMPARE(titled.size(), 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        QCOMPARE(m_fixture->server.requests().size(), sent);
    }

    // The document is saved where the user chose, under the proposed name; an empty or
    // refused document, or a cancelled choice, writes nothing.
    void theDocumentIsSavedWhereChosen_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("notice");
        const QByteArray pdf("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n");
        QTest::newRow("saved") << 200 << pdf << true << QStringLiteral("PDF fayl saqlandi");
        QTest::newRow("cancelled") << 200 << pdf << false << QString();
        QTest::newRow("empty document") << 200 << QByteArray() << false
                                        << QStringLiteral("PDF xatosi: PDF bo‘sh qaytdi");
    }
    void theDocumentIsSavedWhereChosen() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, choose);
        QFETCH(QString, notice);
        m_fixture->server.on("GET", QStringLiteral("/api/exchange-product-branch/t-1/pdf"),
                             FakeResponse::text(status, body, "application/pdf"));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QPushButton* details = nullptr;
        QTRY_VERIFY((details = page.findChild<QPushButton*>(QStringLiteral("transferDetails_t-1"))));
        QTest::mouseClick(details, Qt::LeftButton);
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("transferDetailsDialog"));
        QVERIFY(dialog);
        auto* print = dialog->findChild<QPushButton*>(QStringLiteral("transferDetailsPrint"));
        QVERIFY(print->isEnabled());
        QTest::mouseClick(print, Qt::LeftButton);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("omborlararo_otkazma_t-1.pdf"));
        if (!body.isEmpty()) {
            QFileDialog* chooser = nullptr;
            QTRY_VERIFY((chooser = page.findChild<QFileDialog*>(QStringLiteral("saveBytesDialog"))));
            QVERIFY2(chooser->selectedFiles().value(0).endsWith(QStringLiteral("/omborlararo_otkazma_t-1.pdf")),
                     qPrintable(chooser->selectedFiles().value(0)));
            if (choose) {
                chooser->selectFile(path);
                static_cast<QDialog*>(chooser)->accept();
            } else {
                chooser->reject();
            }
        }
        if (notice.isEmpty()) {
            QTRY_VERIFY(!page.findChild<QFileDialog*>(QStringLiteral("saveBytesDialog")));
            QTest::qWait(50);
            QVERIFY(page.noticeText().isEmpty());
        } else {
            // Within the notice's 3 s.
            QTRY_COMPARE_WITH_TIMEOUT(page.noticeText(), notice, 2500);
        }
        QFile saved(path);
        QCOMPARE(saved.exists(), choose);
        if (choose) {
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), body);
        }
    }

    // What the server sent is what lands on disk: the saved file opens as a PDF whose page
    // shows what was drawn on it.
    void theSavedDocumentReadsBackAsAPicture() {
        QByteArray document;
        {
            QBuffer sink(&document);
            sink.open(QIODevice::WriteOnly);
            QPdfWriter writer(&sink);
            writer.setResolution(72);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            painter.fillRect(QRect(0, 0, 200, 100), Qt::black);
        }
        m_fixture->server.on("GET", QStringLiteral("/api/exchange-product-branch/t-1/pdf"),
                             FakeResponse::text(200, document, "application/pdf"));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("transferCard_t-1")));
        page.savePdf(QStringLiteral("t-1"));
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY((chooser = page.findChild<QFileDialog*>(QStringLiteral("saveBytesDialog"))));
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("omborlararo_otkazma_t-1.pdf"));
        chooser->selectFile(path);
        static_cast<QDialog*>(chooser)->accept();
        QTRY_COMPARE(page.noticeText(), QStringLiteral("PDF fayl saqlandi"));
        QPdfDocument read;
        QCOMPARE(read.load(path), QPdfDocument::Error::None);
        QCOMPARE(read.pageCount(), 1);
        const QImage picture = read.render(0, QSize(200, 283));
        QVERIFY(!picture.isNull());
        // The drawn corner is black, the rest of the page blank (white or not painted).
        QCOMPARE(picture.pixelColor(5, 5), QColor(Qt::black));
        const QColor blank = picture.pixelColor(190, 270);
        QVERIFY2(blank.alpha() == 0 || blank == QColor(Qt::white), qPrintable(blank.name(QColor::HexArgb)));
    }

    void aTransferWithoutIdHasNoDocument() {
        boost::json::object transfer = incoming("t-3", "u-7");
        transfer.erase("id");
        m_fixture->server.on("GET", kPagePath, StockFixture::ok(boost::json::array{transfer}));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QPushButton* details = nullptr;
        QTRY_VERIFY((details = page.findChild<QPushButton*>(QStringLiteral("transferDetails_"))));
        QTest::mouseClick(details, Qt::LeftButton);
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("transferDetailsDialog"));
        QVERIFY(dialog);
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("transferDetailsPrint"))->isEnabled());
    }

    void aDropdownOffersEachIdOnce_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("value");  // empty: none
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("chosen");
        QTest::newRow("same id twice") << QStringList{"1", "2", "1"} << "1" << QStringList{"n0", "n1"} << 0;
        QTest::newRow("no id") << QStringList{"", "2"} << "2" << QStringList{"n1"} << 0;
        QTest::newRow("value not offered") << QStringList{"1", "2"} << "9" << QStringList{"n0", "n1"} << -1;
        QTest::newRow("no value") << QStringList{"1"} << QString() << QStringList{"n0"} << -1;
    }
    void aDropdownOffersEachIdOnce() {
        QFETCH(QStringList, ids);
        QFETCH(QString, value);
        QFETCH(QStringList, shown);
        QFETCH(int, chosen);
        QList<std::pair<QString, QString>> items;
        for (int i = 0; i < ids.size(); ++i)
            items.append({ids[i], QStringLiteral("n%1").arg(i)});
        QComboBox box;
        fillDropdown(box, items, value.isEmpty() ? std::nullopt : std::optional<QString>(value));
        QStringList names;
        for (int i = 0; i < box.count(); ++i)
            names << box.itemText(i);
        QCOMPARE(names, shown);
        QCOMPARE(box.currentIndex(), chosen);
    }

    void aPriceCellStartsFromItsPrice_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << QString();
        QTest::newRow("whole") << 1500.0 << QStringLiteral("1500");
        QTest::newRow("large whole") << 12000000.0 << QStringLiteral("12000000");
        QTest::newRow("fraction") << 12.5 << QStringLiteral("12.5");
    }
    void aPriceCellStartsFromItsPrice() {
        QFETCH(double, price);
        QFETCH(QString, text);
        const kavsar::NumFormatConfig format = kavsar::configOf(kavsar::NumberFormatOption::spaceDot2);
        PriceInputCell cell(*m_fixture->tr, price, format, [](double) {});
        QCOMPARE(cell.text(), text);
    }

    // Typed prices are read in the number format, a decimal comma included; what does not
    // read as a price leaves the line at its last one and marks the cell.
    void aTypedPriceIsReadInTheNumberFormat_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("taken");  // -1: nothing taken
        QTest::addColumn<bool>("marked");
        QTest::newRow("whole") << QStringLiteral("1500") << 1500.0 << false;
        QTest::newRow("decimal point") << QStringLiteral("12.5") << 12.5 << false;
        QTest::newRow("decimal comma") << QStringLiteral("12,5") << 12.5 << false;
        QTest::newRow("grouped") << QStringLiteral("1 500") << 1500.0 << false;
        QTest::newRow("letters") << QStringLiteral("abc") << -1.0 << true;
        QTest::newRow("negative") << QStringLiteral("-5") << -1.0 << true;
        QTest::newRow("not a number") << QStringLiteral("nan") << -1.0 << true;
        QTest::newRow("deleted") << QString() << -1.0 << false;
    }
    void aTypedPriceIsReadInTheNumberFormat() {
        QFETCH(QString, typed);
        QFETCH(double, taken);
        QFETCH(bool, marked);
        const kavsar::NumFormatConfig format = kavsar::configOf(kavsar::NumberFormatOption::spaceDot2);
        QList<double> prices;
        PriceInputCell cell(*m_fixture->tr, 700, format, [&prices](double price) { prices.append(price); });
        cell.selectAll();
        if (typed.isEmpty())
            QTest::keyClick(&cell, Qt::Key_Backspace);
        else
            QTest::keyClicks(&cell, typed);
        if (taken < 0)
            QVERIFY2(prices.isEmpty(), qPrintable(QString::number(prices.value(0))));
        else
            QCOMPARE(prices.value(prices.size() - 1, -1.0), taken);
        QCOMPARE(cell.property("invalid").toBool(), marked);
    }

    // Pulled down past its top by two notches of the wheel, the list reloads from its first
    // page; one notch, or a turn back down between them, does nothing.
    void pullingTheListDownReloadsIt_data() {
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<int>("reloads");
        QTest::newRow("one notch") << QList<int>{120} << 0;
        QTest::newRow("two notches") << QList<int>{120, 120} << 1;
        QTest::newRow("down between") << QList<int>{120, -120, 120} << 0;
        QTest::newRow("four notches") << QList<int>{120, 120, 120, 120} << 2;
    }
    void pullingTheListDownReloadsIt() {
        QFETCH(QList<int>, turns);
        QFETCH(int, reloads);
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("transferCard_t-2")));
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        QWidget* viewport = page.findChild<QListWidget*>(QStringLiteral("transferList"))->viewport();
        for (int turn : turns) {
            QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, turn),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QTest::qWait(100);
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + reloads);
        if (reloads > 0)
            QCOMPARE(m_fixture->sent("GET", kPagePath).last().queryValue(QStringLiteral("page")), QStringLiteral("0"));
    }

    // The hook reloads the list page made last, and is empty once no page holds it.
    void theRefreshHookFollowsTheShownPage() {
        QVERIFY(!BarzadanBazagaScreen::refreshHook);
        auto first = std::make_unique<BarzadanBazagaScreen>(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        QTRY_VERIFY(!first->bloc().state().loading);
        QVERIFY(BarzadanBazagaScreen::refreshHook);
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        BarzadanBazagaScreen::refreshHook();
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + 1);
        QCOMPARE(m_fixture->sent("GET", kPagePath).last().queryValue(QStringLiteral("page")), QStringLiteral("0"));
        auto second = std::make_unique<BarzadanBazagaScreen>(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        first.reset();
        QVERIFY(BarzadanBazagaScreen::refreshHook);
        second.reset();
        QVERIFY(!BarzadanBazagaScreen::refreshHook);
    }

    // In the warehouse keeper's workspace the editor opens as a tab; going back closes that
    // tab, not the one selected meanwhile, and the list is not reloaded for it.
    void theEditorTabClosesOnlyItself() {
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                             StockFixture::ok(boost::json::array{{{"id", "b-1"}, {"name", "Markaz"}}}));
        m_fixture->server.on("GET", QStringLiteral("/api/exchange/status/getAllStatus"),
                             StockFixture::ok(boost::json::array{}));
        kavsar::purchases::RoravuzuDashboardScreen workspace(
            *m_fixture->tr, [](int, const QString&) { return std::make_unique<QWidget>(); }, [] {}, &m_fixture->window);
        workspace.show();
        QVERIFY(kavsar::purchases::RoravuzuDashboardScreen::openTabHook);
        workspace.openTab(QStringLiteral("Boshqa"), [] { return std::make_unique<QWidget>(); });
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferAdd")), Qt::LeftButton);
        QWidget* menu = nullptr;
        QVERIFY((menu = risenCreateMenu(page)));
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("transferCreateRequest")), Qt::LeftButton);
        QTRY_COMPARE(workspace.tabCount(), 2);
        auto* editor = qobject_cast<NewExchangeScreen*>(workspace.tabPage(1));
        QVERIFY(editor);
        QCOMPARE(workspace.tabTitle(1), m_fixture->tr->text(QStringLiteral("transfer.add")));
        QVERIFY(!page.editor());
        workspace.openTab(QStringLiteral("Boshqa"), {});
        QCOMPARE(workspace.selected(), 0);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeBack")), Qt::LeftButton);
        QTRY_COMPARE(workspace.tabCount(), 1);
        QCOMPARE(workspace.tabTitle(0), QStringLiteral("Boshqa"));
        QTest::qWait(50);
        QCOMPARE(m_fixture->sent("GET", kPagePath).size(), loads);
    }

    // The editor opened from the create menu closes itself after a save, and the list the
    // page shows is loaded again; the page itself stays.
    void aTransferMadeFromTheCreateMenu() {
        serveEditorLists(4);
        m_fixture->server.on("POST", QStringLiteral("/api/exchange-product-branch"), StockFixture::ok(nullptr));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferAdd")), Qt::LeftButton);
        QWidget* menu = nullptr;
        QVERIFY((menu = risenCreateMenu(page)));
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("transferCreateTransfer")), Qt::LeftButton);
        QTRY_VERIFY(page.editor());
        NewExchangeScreen* editor = page.editor();
        QTRY_VERIFY(editor->bloc().state().loaded);
        addOlma(editor, QStringLiteral("2,5"));
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave")), Qt::LeftButton);
        QTRY_COMPARE(editor->message(), QStringLiteral("✅ Saqlandi!"));
        const boost::json::object body =
            m_fixture->sent("POST", QStringLiteral("/api/exchange-product-branch")).first().json().as_object();
        QCOMPARE(toolkit::json::toText(body.at("exchangeProductDTOS").as_array()[0].at("exchangeProductQuantity")),
                 std::string("2.5"));
        QCOMPARE(toolkit::json::toText(body.at("receivedBranchId")), std::string(R"("b-2")"));
        QPointer<NewExchangeScreen> closing(editor);
        QTRY_VERIFY_WITH_TIMEOUT(!closing, 5000);
        QVERIFY(!page.editor());
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + 1);
        QTRY_VERIFY(page.findChild<QListWidget*>(QStringLiteral("transferList"))->isVisibleTo(&page));
    }

    // A new transfer being entered when the server refuses the token opens again, as a new
    // transfer, in the same user's next transfer list page, once; another user's page opens
    // no editor.
    void aSessionEndedByTheServerKeepsTheNewTransfer() {
        serveEditorLists(4);
        m_fixture->server.on("POST", QStringLiteral("/api/exchange-product-branch"),
                             FakeResponse::json(401, QByteArray("{}")));
        KeptDrafts kept(*m_fixture, QString::fromLatin1(kTransferDraftKey));
        std::unique_ptr<BarzadanBazagaScreen> page;
        const auto open = [&] {
            page = std::make_unique<BarzadanBazagaScreen>(*m_fixture->client, *m_fixture->tr, &m_fixture->window,
                                                          &kept.drafts);
            page->resize(kListWidth, 700);
            page->show();
            (void)QTest::qWaitFor([&] { return !page->bloc().state().loading; }, 5000);
            // The kept transfer, if any, was looked for.
            QTest::qWait(50);
        };

        open();
        page->openEditor(ExchangeOperationMode::transfer, nullptr);
        QTRY_VERIFY(page->editor());
        NewExchangeScreen* editor = page->editor();
        QTRY_VERIFY(editor->bloc().state().loaded);
        addOlma(editor, QStringLiteral("2,5"));
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("newExchangeComment")),
                         QStringLiteral("Haftalik"));
        QTRY_COMPARE(editor->bloc().state().document.description, QStringLiteral("Haftalik"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave")), Qt::LeftButton);
        QTRY_VERIFY(kept.keptForTheUser());
        page.reset();

        QCOMPARE(kept.signIn(QStringLiteral("u-2")), QStringList());
        open();
        QVERIFY(!page->editor());
        page.reset();

        QCOMPARE(kept.signInAgain(), QStringList({kept.draftKey()}));
        m_fixture->server.on("POST", QStringLiteral("/api/exchange-product-branch"), StockFixture::ok(nullptr));
        open();
        QTRY_VERIFY(page->editor());
        editor = page->editor();
        QTRY_VERIFY(editor->bloc().state().loaded);
        const TransferDocument& document = editor->bloc().state().document;
        QVERIFY(!document.isEdit());
        QCOMPARE(document.receiverId, std::optional<QString>(QStringLiteral("b-2")));
        QCOMPARE(document.lines.size(), qsizetype(1));
        QCOMPARE(document.lines.first().quantityText, QStringLiteral("2,5"));
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("newExchangeComment"))->text(),
                 QStringLiteral("Haftalik"));
        QVERIFY(!kept.draftStands());
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave")), Qt::LeftButton);
        QTRY_COMPARE(editor->message(), QStringLiteral("✅ Saqlandi!"));
        const boost::json::object body =
            m_fixture->sent("POST", QStringLiteral("/api/exchange-product-branch")).last().json().as_object();
        QCOMPARE(toolkit::json::toText(body.at("exchangeProductDTOS").as_array()[0].at("exchangeProductQuantity")),
                 std::string("2.5"));
        page.reset();

        // Given back once.
        open();
        QVERIFY(!page->editor());
    }

    // The session ends while the transfers are being read for a new one whose answer was lost:
    // it may have been made, so it is not kept to be made again after the sign-in.
    void aTransferBeingLookedUpWhenTheSessionEndsIsNotKept() {
        serveEditorLists(4);
        bool posted = false;
        m_fixture->server.on("POST", QStringLiteral("/api/exchange-product-branch"), [&posted](const RecordedRequest&) {
            posted = true;
            return FakeResponse::drop();
        });
        m_fixture->server.on("GET", kPagePath, [&posted](const RecordedRequest&) {
            if (posted)
                return FakeResponse::json(401, QByteArray("{}")).withDelay(std::chrono::milliseconds(300));
            return StockFixture::ok(boost::json::array{});
        });
        KeptDrafts kept(*m_fixture, QString::fromLatin1(kTransferDraftKey));
        auto page = std::make_unique<BarzadanBazagaScreen>(*m_fixture->client, *m_fixture->tr, &m_fixture->window,
                                                           &kept.drafts);
        page->resize(kListWidth, 700);
        page->show();
        QTRY_VERIFY(!page->bloc().state().loading);
        page->openEditor(ExchangeOperationMode::transfer, nullptr);
        QTRY_VERIFY(page->editor());
        NewExchangeScreen* editor = page->editor();
        QTRY_VERIFY(editor->bloc().state().loaded);
        addOlma(editor, QStringLiteral("2,5"));
        QSignalSpy refused(&m_fixture->client->tokenStep(), &TokenStep::tokenRefused);
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + 1);
        QTRY_COMPARE(refused.size(), 1);
        // What the session's end keeps is written by then.
        QTest::qWait(100);
        QCOMPARE(m_fixture->sent("POST", QStringLiteral("/api/exchange-product-branch")).size(), 1);
        page.reset();
        QCOMPARE(kept.signInAgain(), QStringList());
    }

    void everyIconNamedExists() {
        for (const char* name :
             {"bolt",          "table_rows",    "search",          "search_off", "check_circle",   "qr_code_scanner",
              "inventory_2",   "delete",        "close",           "store",      "calendar_today", "outbox",
              "move_to_inbox", "chevron_right", "print",           "visibility", "arrow_back",     "drag_indicator",
              "check",         "edit",          "assignment_late", "swap_horiz", "local_shipping", "all_inbox",
              "download_done", "block"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
    }

    // The create menu rises from the window's bottom edge, at most 560 wide and centred, and
    // offers the two operations, each with its title and description; dismissed, it opens
    // nothing.
    void theCreateMenuOffersBothOperations_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("a click beside it") << false;
    }
    void theCreateMenuOffersBothOperations() {
        QFETCH(bool, byEscape);
        QWidget& window = m_fixture->window;
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferAdd")), Qt::LeftButton);
        QPointer<QWidget> menu = window.findChild<QWidget*>(QStringLiteral("transferCreateMenu"));
        QVERIFY(menu);
        QWidget* sheet = menu->parentWidget();
        const int place = sheet->height() - menu->height();
        QVERIFY(menu->y() > place);
        QTRY_COMPARE(menu->y(), place);
        QCOMPARE(menu->width(), 560);
        QCOMPARE(menu->x(), (sheet->width() - 560) / 2);
        for (const auto& [name, key] : {std::pair{"transferCreateTransfer", "transfer.send_product"},
                                        std::pair{"transferCreateRequest", "transfer.request_product"}}) {
            auto* choice = menu->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(choice);
            QCOMPARE(choice->findChild<QLabel*>(QStringLiteral("transferCreateChoiceTitle"))->text(),
                     m_fixture->tr->text(QLatin1String(key)));
            QCOMPARE(choice->findChild<QLabel*>(QStringLiteral("transferCreateChoiceText"))->text(),
                     m_fixture->tr->text(QLatin1String(key) + QStringLiteral("_description")));
        }
        if (byEscape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            QTest::mouseClick(sheet, Qt::LeftButton, Qt::NoModifier, QPoint(sheet->width() / 2, 10));
        QTRY_VERIFY(!menu);
        QTest::qWait(50);
        QVERIFY(!page.editor());
    }

    // Another language draws the board's columns anew with their titles in it.
    void theBoardFollowsTheLanguage() {
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferViewBoard")), Qt::LeftButton);
        auto* title = page.findChild<QLabel*>(QStringLiteral("transferColumnTitle_INCOMING"));
        QTRY_COMPARE(title->text(), m_fixture->tr->text(QStringLiteral("transfer.pending_incoming")));
        // Loaded and drawn: nothing but the language draws the board again.
        QTRY_VERIFY(!page.bloc().state().loading);
        QTRY_VERIFY(shownBoardCard(&page, QStringLiteral("t-1")));
        const QString before = title->text();
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QTRY_COMPARE(title->text(), QStringLiteral("Pending incoming"));
        QVERIFY(title->text() != before);
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

    // A pause in typing sends one search, for the whole text; one product found is added at
    // once and the field emptied.
    void typingSearchesOnceAfterAPause() {
        std::unique_ptr<NewExchangeScreen> editor = openEditor(1000);
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        QTest::keyClicks(search, QStringLiteral("ab"));
        QTest::qWait(200);
        QTest::keyClicks(search, QStringLiteral("c"));
        QTRY_COMPARE(editor->bloc().state().document.lines.size(), qsizetype(1));
        const QList<RecordedRequest> searches = m_fixture->sent("GET", kSearchPath);
        QCOMPARE(searches.size(), qsizetype(1));
        QCOMPARE(searches.first().queryValue(QStringLiteral("name")), QStringLiteral("abc"));
        QCOMPARE(editor->bloc().state().document.lines[0].quantityText, QStringLiteral("1"));
        QCOMPARE(search->text(), QString());
        QTest::qWait(700);
        QCOMPARE(m_fixture->sent("GET", kSearchPath).size(), qsizetype(1));
    }

    // The document's fields scroll away with the lines below them; the picking panel moves up
    // with them until it reaches the top of the view and stays there.
    void theFieldsScrollAwayAndThePickingPanelStays() {
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                             StockFixture::ok(boost::json::array{{{"id", "b-1"}, {"name", "Markaz"}},
                                                                 {{"id", "b-2"}, {"name", "Chilonzor"}}}));
        m_fixture->server.on("GET", QStringLiteral("/api/exchange/status/getAllStatus"),
                             StockFixture::ok(boost::json::array{{{"id", 1}, {"status", "KUTILMOQDA"}}}));
        TransferEditorInput input;
        for (int at = 0; at < 30; ++at) {
            TransferLine line;
            line.productId = QStringLiteral("p-%1").arg(at);
            line.name = QStringLiteral("Mahsulot %1").arg(at);
            line.amount = 10;
            line.quantityText = QStringLiteral("1");
            input.initialLines.append(line);
        }
        NewExchangeScreen editor(*m_fixture->client, *m_fixture->tr, input, &m_fixture->window);
        editor.resize(800, 600);
        editor.show();
        QTRY_VERIFY(editor.bloc().state().loaded);
        QTRY_VERIFY(editor.findChild<QWidget*>(QStringLiteral("newExchangeCard_29")));
        auto* scroll = editor.findChild<QScrollArea*>(QStringLiteral("newExchangeScroll"));
        auto* picking = editor.findChild<QWidget*>(QStringLiteral("newExchangePicking"));
        auto* comment = editor.findChild<QWidget*>(QStringLiteral("newExchangeComment"));
        QWidget* view = scroll->viewport();
        const auto topIn = [view](QWidget* shown) { return shown->mapTo(view, QPoint(0, 0)).y(); };
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // At the start the panel stands under the comment, over the first card.
        QVERIFY(topIn(picking) > topIn(comment));
        QCOMPARE(picking->height(), NewExchangeScreen::kPickingHeight);
        QVERIFY(topIn(editor.findChild<QWidget*>(QStringLiteral("newExchangeCard_0"))) >=
                topIn(picking) + picking->height());
        const int start = topIn(picking);

        scroll->verticalScrollBar()->setValue(40);
        QTRY_COMPARE(topIn(picking), start - 40);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QTRY_COMPARE(topIn(picking), 0);
        // The fields have gone above the view; the last card is in it, under the panel.
        QVERIFY(topIn(comment) + comment->height() <= 0);
        QWidget* last = editor.findChild<QWidget*>(QStringLiteral("newExchangeCard_29"));
        QVERIFY(topIn(last) >= picking->height());
        QVERIFY(topIn(last) + last->height() <= view->height());
        QVERIFY(picking->isVisible());

        scroll->verticalScrollBar()->setValue(0);
        QTRY_COMPARE(topIn(picking), start);
    }

    // While the branches load and while a save is out, a progress indicator stands alone: no
    // field and no save button; the save's answer brings the form back with its notice at the
    // top.
    void aProgressStandsAloneWhileLoadingAndSaving() {
        using namespace std::chrono_literals;
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                             StockFixture::ok(boost::json::array{{{"id", "b-1"}, {"name", "Markaz"}},
                                                                 {{"id", "b-2"}, {"name", "Chilonzor"}}})
                                 .withDelay(300ms));
        m_fixture->server.on("GET", QStringLiteral("/api/exchange/status/getAllStatus"),
                             StockFixture::ok(boost::json::array{{{"id", 1}, {"status", "KUTILMOQDA"}}}));
        m_fixture->server.on(
            "POST", QStringLiteral("/api/exchange-product-branch"),
            FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Omborda yetarli emas"})"))
                .withDelay(300ms));
        TransferEditorInput input;
        TransferLine line;
        line.productId = QStringLiteral("p-1");
        line.name = QStringLiteral("Olma");
        line.quantityText = QStringLiteral("2");
        input.initialLines.append(line);
        NewExchangeScreen editor(*m_fixture->client, *m_fixture->tr, input, &m_fixture->window);
        editor.resize(800, 600);
        editor.show();
        auto* busy = editor.findChild<QWidget*>(QStringLiteral("newExchangeBusy"));
        auto* save = editor.findChild<QPushButton*>(QStringLiteral("newExchangeSave"));
        auto* sender = editor.findChild<QWidget*>(QStringLiteral("newExchangeSender"));
        QVERIFY(busy->isVisible());
        QVERIFY(!save->isVisible());
        QVERIFY(!sender->isVisible());
        QTRY_VERIFY(editor.bloc().state().loaded);
        QTRY_VERIFY(save->isVisible());
        QVERIFY(!busy->isVisible());
        QVERIFY(sender->isVisible());

        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(busy->isVisible());
        QVERIFY(!save->isVisible());
        QTRY_COMPARE(editor.message(), QStringLiteral("❌ Xatolik: Omborda yetarli emas"));
        QTRY_VERIFY(save->isVisible() && save->isEnabled());
        QVERIFY(!busy->isVisible());
        auto* notice = editor.findChild<QWidget*>(QStringLiteral("newExchangeMessage"));
        QVERIFY(notice->isVisible());
        QVERIFY(notice->mapTo(&editor, QPoint(0, 0)).y() < sender->mapTo(&editor, QPoint(0, 0)).y());
        QCOMPARE(editor.bloc().state().document.lines.size(), qsizetype(1));
    }

    // A quick search that finds nothing says nothing; one that finds several offers them with
    // what each holds.
    void aQuickSearchOffersWhatItFound() {
        std::unique_ptr<NewExchangeScreen> editor = openEditor(5);
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        QTest::keyClicks(search, QStringLiteral("yo'q"));
        QTRY_COMPARE(m_fixture->sent("GET", kSearchPath).size(), qsizetype(1));
        QTest::qWait(100);
        QCOMPARE(editor->message(), QString());
        QVERIFY(editor->bloc().state().document.lines.isEmpty());
        QCOMPARE(search->text(), QStringLiteral("yo'q"));

        m_fixture->server.on("GET", kSearchPath,
                             StockFixture::ok(boost::json::array{
                                 {{"productId", "p-1"}, {"name", "Olma"}, {"amount", 4}, {"measurementName", "kg"}},
                                 {{"productId", "p-2"}, {"name", "Nok"}, {"amount", 7}, {"measurementName", "kg"}}}));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("o"));
        QDialog* pick = nullptr;
        QTRY_VERIFY((pick = editor->findChild<QDialog*>(QStringLiteral("exchangePickDialog"))));
        QStringList shown;
        for (QLabel* label : pick->findChildren<QLabel*>()) {
            if (label->text().startsWith(QStringLiteral("Miqdor: ")))
                shown << label->text();
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("Miqdor: 4 kg"), QStringLiteral("Miqdor: 7 kg")}));
        const QList<QCheckBox*> boxes = pick->findChildren<QCheckBox*>(QStringLiteral("exchangePickEntry"));
        QCOMPARE(boxes.size(), qsizetype(2));
        boxes[1]->setChecked(true);
        QTest::mouseClick(pick->findChild<QPushButton*>(QStringLiteral("exchangePickAdd")), Qt::LeftButton);
        QTRY_COMPARE(editor->bloc().state().document.lines.size(), qsizetype(1));
        QCOMPARE(editor->bloc().state().document.lines[0].productId, std::optional<QString>(QStringLiteral("p-2")));
        QCOMPARE(search->text(), QString());
    }

    // Found products stand in rows under a header from 760 wide, as cards below.
    void theTableLaysOutByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rows");
        QTest::newRow("759") << 759 << false;
        QTest::newRow("760") << 760 << true;
    }
    void theTableLaysOutByWidth() {
        QFETCH(int, width);
        std::unique_ptr<NewExchangeScreen> editor = openEditor(5);
        auto* table = editor->findChild<QWidget*>(QStringLiteral("newExchangeTable"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeTableMode")), Qt::LeftButton);
        QTRY_VERIFY(table->isVisible());
        // High enough that the found products need no scroll bar, which would take width.
        editor->resize(editor->width(), 1100);
        QTRY_COMPARE(editor->height(), 1100);
        editor->resize(editor->width() + width - table->width(), editor->height());
        QTRY_COMPARE(table->width(), width);
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch")), QStringLiteral("olma"));
        QWidget* found = nullptr;
        QTRY_VERIFY((found = editor->findChild<QWidget*>(QStringLiteral("transferTableResult_p-1"))));
        QTEST(bool(editor->findChild<QWidget*>(QStringLiteral("transferTableHeader"))), "rows");
        QFETCH(bool, rows);
        const QString stock = found->findChild<QLabel*>(QStringLiteral("transferTableStock"))->text();
        QCOMPARE(stock, rows ? QStringLiteral("5.0 kg") : QStringLiteral("Omborda: 5.0 kg"));
        QVERIFY(editor->bloc().state().document.lines.isEmpty());
    }

    // A quantity typed in a found product's box chooses it at that quantity; the chosen line
    // shows the same box text, and a quantity above a known stock is marked.
    void typingAQuantityInTheTable_data() {
        QTest::addColumn<int>("stock");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");  // empty: no line
        QTest::addColumn<bool>("over");
        QTest::newRow("within the stock") << 5 << "3"
                                          << "3.0" << false;
        QTest::newRow("a decimal comma") << 5 << "2,5"
                                         << "2.5" << false;
        QTest::newRow("above the stock") << 5 << "7"
                                         << "7.0" << true;
        QTest::newRow("above a stock of 0") << 0 << "7"
                                            << "7.0" << false;
        QTest::newRow("letters") << 5 << "abc"
                                 << "" << false;
        QTest::newRow("negative") << 5 << "-2"
                                  << "" << false;
    }
    void typingAQuantityInTheTable() {
        QFETCH(int, stock);
        QFETCH(QString, typed);
        QFETCH(QString, line);
        QFETCH(bool, over);
        std::unique_ptr<NewExchangeScreen> editor = openEditor(stock);
        editor->resize(600, 700);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeTableMode")), Qt::LeftButton);
        QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch")), QStringLiteral("olma"));
        QLineEdit* box = nullptr;
        QTRY_VERIFY((box = editor->findChild<QLineEdit*>(QStringLiteral("transferTableQuantity_result_p-1"))));
        box->setFocus();
        QTest::keyClicks(box, typed);
        QTRY_COMPARE(editor->bloc().state().document.lines.size(), qsizetype(line.isEmpty() ? 0 : 1));
        QTest::qWait(50);
        auto* result = editor->findChild<QFrame*>(QStringLiteral("transferTableResult_p-1"));
        QCOMPARE(result->property("tone").toString(), over ? QStringLiteral("over") : QStringLiteral("plain"));
        QCOMPARE(bool(result->findChild<QLabel*>(QStringLiteral("transferTableOver"))), over);
        // The box being typed in is still the one with the focus after the table was rebuilt.
        auto* typedIn = editor->findChild<QLineEdit*>(QStringLiteral("transferTableQuantity_result_p-1"));
        QCOMPARE(typedIn->text(), typed);
        QCOMPARE(QApplication::focusWidget(), typedIn);
        auto* chosen = editor->findChild<QFrame*>(QStringLiteral("transferTableSelected_p-1"));
        if (line.isEmpty()) {
            QVERIFY(!chosen);
            return;
        }
        QCOMPARE(editor->bloc().state().document.lines[0].quantityText, line);
        QCOMPARE(chosen->property("tone").toString(), over ? QStringLiteral("over") : QStringLiteral("selected"));
        QCOMPARE(chosen->findChild<QLineEdit*>(QStringLiteral("transferTableQuantity_selected_p-1"))->text(), typed);
    }

    // The table says what it shows; switching modes empties the field and the found products
    // and keeps the chosen lines.
    void theTableAndTheModeSwitch() {
        const auto sheet = underTheApplicationSheet();
        std::unique_ptr<NewExchangeScreen> editor = openEditor(5);
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        auto* quick = editor->findChild<QPushButton*>(QStringLiteral("newExchangeQuickMode"));
        auto* table = editor->findChild<QPushButton*>(QStringLiteral("newExchangeTableMode"));
        // The button of the current mode is filled; beside its text, its face shows the fill.
        const auto filled = [](QPushButton* button) {
            return button->grab().toImage().pixelColor(button->width() - 4, button->height() / 2) ==
                   QColor(0x21, 0x96, 0xF3);
        };
        QVERIFY(filled(quick));
        QVERIFY(!filled(table));
        QTest::mouseClick(table, Qt::LeftButton);
        QTRY_VERIFY(filled(table) && !filled(quick));
        QTRY_VERIFY(editor->findChild<QWidget*>(QStringLiteral("transferTableHint")));
        QTest::keyClicks(search, QStringLiteral("yo'q"));
        QVERIFY(!editor->findChild<QWidget*>(QStringLiteral("transferTableHint")));
        QVERIFY(editor->findChild<QWidget*>(QStringLiteral("transferTableNoResults")));
        QTRY_COMPARE(m_fixture->sent("GET", kSearchPath).size(), qsizetype(1));
        QTest::qWait(50);
        QVERIFY(editor->findChild<QWidget*>(QStringLiteral("transferTableNoResults")));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("olma"));
        QLineEdit* box = nullptr;
        QTRY_VERIFY((box = editor->findChild<QLineEdit*>(QStringLiteral("transferTableQuantity_result_p-1"))));
        QTest::keyClicks(box, QStringLiteral("2"));
        QTRY_VERIFY(editor->findChild<QWidget*>(QStringLiteral("transferTableSelected_p-1")));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeQuickMode")), Qt::LeftButton);
        QCOMPARE(search->text(), QString());
        QTRY_VERIFY(editor->findChild<QWidget*>(QStringLiteral("newExchangeCard_0")));
        QVERIFY(!editor->findChild<QWidget*>(QStringLiteral("newExchangeCard_1")));
        QVERIFY(!editor->findChild<QWidget*>(QStringLiteral("transferTableSelected_p-1")));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeTableMode")), Qt::LeftButton);
        QTRY_VERIFY(editor->findChild<QWidget*>(QStringLiteral("transferTableSelected_p-1")));
        QVERIFY(editor->bloc().state().tableResults.empty());
        QVERIFY(!editor->findChild<QWidget*>(QStringLiteral("transferTableResult_p-1")));
        QVERIFY(!editor->findChild<QWidget*>(QStringLiteral("transferTableHint")));
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("transferTableQuantity_selected_p-1"))->text(),
                 QStringLiteral("2"));
    }

    // Each chosen line is a card: its stock, a warning above it, the quantity as typed.
    void theCardsOfTheChosenLines_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("over");
        QTest::addColumn<QString>("total");
        QTest::newRow("the whole stock") << "4" << false << "4\u00A0000 so'm";
        QTest::newRow("above the stock") << "5" << true << "5\u00A0000 so'm";
        QTest::newRow("not a number") << "abc" << false << "0 so'm";
    }
    void theCardsOfTheChosenLines() {
        QFETCH(QString, typed);
        QFETCH(bool, over);
        std::unique_ptr<NewExchangeScreen> editor = openEditor(4);
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        QTest::keyClicks(search, QStringLiteral("olma"));
        QTest::keyClick(search, Qt::Key_Return);
        QLineEdit* quantity = nullptr;
        QTRY_VERIFY((quantity = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeQuantity_0"))));
        quantity->setFocus();
        quantity->selectAll();
        QTest::keyClicks(quantity, typed);
        QTRY_COMPARE(editor->bloc().state().document.lines[0].quantityText, typed);
        QTest::qWait(50);
        auto* card = editor->findChild<QFrame*>(QStringLiteral("newExchangeCard_0"));
        QCOMPARE(card->property("tone").toString(), over ? QStringLiteral("over") : QStringLiteral("plain"));
        QCOMPARE(bool(card->findChild<QLabel*>(QStringLiteral("newExchangeCardOver"))), over);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("newExchangeCardStock"))->text(),
                 QStringLiteral("Omborda: 4.0 kg"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("newExchangeCardPrice"))->text(),
                 QStringLiteral("Narx: 1\u00A0000 so'm"));
        QTEST(editor->findChild<QLabel*>(QStringLiteral("newExchangeTotal"))->text(), "total");
        auto* typedIn = card->findChild<QLineEdit*>(QStringLiteral("newExchangeQuantity_0"));
        QCOMPARE(typedIn->text(), typed);
        QCOMPARE(QApplication::focusWidget(), typedIn);
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("newExchangeRemove_0")), Qt::LeftButton);
        QTRY_VERIFY(editor->bloc().state().document.lines.isEmpty());
        QTRY_VERIFY(!editor->findChild<QWidget*>(QStringLiteral("newExchangeCard_0")));
    }

    // A scanned code adds one of the product that carries it; the camera is not heard while a
    // code is handled and for a moment after it.
    void scanningAddsTheProductOfTheCode() {
        std::unique_ptr<NewExchangeScreen> editor = openEditor(5, [] { return std::make_unique<ScriptedCamera>(); });
        m_fixture->server.on("GET", kSearchPath, [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("name")) != QStringLiteral("478"))
                return StockFixture::ok(boost::json::array{});
            return StockFixture::ok(boost::json::array{{{"productId", "p-1"}, {"name", "Olma"}, {"barcode", "4780"}},
                                                       {{"productId", "p-2"}, {"name", "Nok"}, {"barcode", "478"}}});
        });
        const auto lines = [&] { return editor->bloc().state().document.lines; };
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeScan")), Qt::LeftButton);
        QTRY_VERIFY(ScriptedCamera::last);
        auto* line = editor->findChild<QFrame*>(QStringLiteral("newExchangeScanLine"));
        QCOMPARE(line->property("handling").toBool(), false);
        ScriptedCamera::last->see({QString(), QStringLiteral("478")});
        QCOMPARE(line->property("handling").toBool(), true);
        QTRY_COMPARE(lines().size(), qsizetype(1));
        QCOMPARE(lines()[0].productId, std::optional<QString>(QStringLiteral("p-2")));
        QTRY_COMPARE(editor->message(), QStringLiteral("Qo‘shildi: Nok"));
        ScriptedCamera::last->see({QStringLiteral("478")});
        QTest::qWait(300);
        QCOMPARE(lines()[0].quantityText, QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(line->property("handling").toBool(), false, 3000);
        ScriptedCamera::last->see({QStringLiteral("478")});
        QTRY_COMPARE(lines()[0].quantityText, QStringLiteral("2.0"));
        QTRY_COMPARE_WITH_TIMEOUT(line->property("handling").toBool(), false, 3000);
        ScriptedCamera::last->see({QStringLiteral("999")});
        QTRY_COMPARE(editor->message(), QStringLiteral("Mahsulot topilmadi: 999"));
        QCOMPARE(lines().size(), qsizetype(1));

        // Closed while a code is handled and opened again: the next code counts.
        QTRY_COMPARE_WITH_TIMEOUT(line->property("handling").toBool(), false, 3000);
        ScriptedCamera::last->see({QStringLiteral("478")});
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeScannerClose")), Qt::LeftButton);
        QTRY_VERIFY(!ScriptedCamera::last);
        QTRY_COMPARE(lines()[0].quantityText, QStringLiteral("3.0"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeScan")), Qt::LeftButton);
        QTRY_VERIFY(ScriptedCamera::last);
        // The reopened scanner's own line says when the pause after the last code is over.
        auto* reopened = editor->findChild<QDialog*>(QStringLiteral("newExchangeScanner"));
        QVERIFY(reopened);
        QTRY_COMPARE_WITH_TIMEOUT(
            reopened->findChild<QFrame*>(QStringLiteral("newExchangeScanLine"))->property("handling").toBool(), false,
            3000);
        ScriptedCamera::last->see({QStringLiteral("478")});
        QTRY_COMPARE(lines()[0].quantityText, QStringLiteral("4.0"));
    }

    // A new transfer's title, field labels and save button come from the translations; a
    // request names its two branches in its own words.
    void theEditorNamesItsFields_data() {
        QTest::addColumn<bool>("request");
        QTest::newRow("transfer") << false;
        QTest::newRow("request") << true;
    }
    void theEditorNamesItsFields() {
        QFETCH(bool, request);
        std::unique_ptr<NewExchangeScreen> editor =
            openEditor(5, {}, {}, request ? ExchangeOperationMode::request : ExchangeOperationMode::transfer);
        const Tr& tr = *m_fixture->tr;
        const auto shown = [&editor](const char* name) {
            auto* label = editor->findChild<QLabel*>(QLatin1String(name));
            return label && label->isVisible() ? label->text() : QString();
        };
        QCOMPARE(shown("newExchangeTitle"),
                 request ? QStringLiteral("Mahsulot so‘rash") : tr.text(QStringLiteral("transfer.new_transfer")));
        QCOMPARE(shown("newExchangeSenderLabel"), request ? QStringLiteral("Mahsulot so‘raladigan filial")
                                                          : tr.text(QStringLiteral("transfer.sender_branch")));
        QCOMPARE(shown("newExchangeReceiverLabel"),
                 request ? QStringLiteral("So‘rovchi filial") : tr.text(QStringLiteral("transfer.receiver_branch")));
        QCOMPARE(shown("newExchangeStatusLabel"), tr.text(QStringLiteral("transfer.select_status")));
        QCOMPARE(shown("newExchangeCommentLabel"), tr.text(QStringLiteral("transfer.comment")));
        // A new document says what its operation does.
        auto* operation = editor->findChild<TintedNote*>(QStringLiteral("newExchangeOperation"));
        QVERIFY(operation->isVisible());
        QCOMPARE(operation->title(),
                 request ? QStringLiteral("Mahsulot so‘rovi") : QStringLiteral("Mahsulot yuborish"));
        QCOMPARE(operation->text(),
                 request ? QStringLiteral("Tanlangan filial tasdiqlagach mahsulotlar uning omboridan sizning "
                                          "filialingizga o‘tadi.")
                         : QStringLiteral("Qabul qiluvchi filial tasdiqlagach mahsulotlar uning omboriga o‘tadi."));
        QCOMPARE(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave"))->text(),
                 tr.text(QStringLiteral("transfer.submit")));
        for (const char* key : {"transfer.new_transfer", "transfer.sender_branch", "transfer.submit"})
            QVERIFY2(tr.text(QLatin1String(key)) != QLatin1String(key), key);
    }

    // Stock and found products belong to a sender: without one nothing is scanned.
    // Each field of the editor stands in a rounded box without a border line, its label inside
    // the box over the control; the price type has no label.
    void theFieldsStandInBorderlessBoxes_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::newRow("sender") << "newExchangeSender"
                                << "newExchangeSenderLabel";
        QTest::newRow("receiver") << "newExchangeReceiver"
                                  << "newExchangeReceiverLabel";
        QTest::newRow("status") << "newExchangeStatus"
                                << "newExchangeStatusLabel";
        QTest::newRow("price type") << "newExchangePriceType" << QString();
        QTest::newRow("comment") << "newExchangeComment"
                                 << "newExchangeCommentLabel";
    }
    void theFieldsStandInBorderlessBoxes() {
        QFETCH(QString, control);
        QFETCH(QString, label);
        std::unique_ptr<NewExchangeScreen> editor = openEditor(5);
        editor->setStyleSheet(AppStyle::styleSheet());
        auto* field = editor->findChild<QWidget*>(control);
        QVERIFY(field && field->isVisible());
        auto* box = qobject_cast<FieldFrame*>(field->parentWidget());
        QVERIFY(box);
        if (label.isEmpty()) {
            QVERIFY(box->findChildren<QLabel*>().isEmpty());
        } else {
            auto* title = editor->findChild<QLabel*>(label);
            QCOMPARE(title->parentWidget(), box);
            QVERIFY(title->isVisible());
            QVERIFY(title->geometry().bottom() < field->geometry().top());
        }
        // The box's fill reaches its edges, where a border line would be, but not its corners;
        // the control inside shows the same fill.
        // Laid out anew in the style sheet's sizes.
        QTRY_VERIFY(box->height() >= box->minimumSizeHint().height());
        // Drawn with what lies under it: a box alone paints its corners too.
        const QImage picture = editor->grab(QRect(box->mapTo(editor.get(), QPoint()), box->size())).toImage();
        const QColor fill(0xF3, 0xF4, 0xF6);
        QCOMPARE(picture.pixelColor(0, box->height() / 2), fill);
        QCOMPARE(picture.pixelColor(box->width() / 2, 0), fill);
        QCOMPARE(picture.pixelColor(box->width() / 2, box->height() - 1), fill);
        QVERIFY(picture.pixelColor(0, 0) != fill);
        QCOMPARE(picture.pixelColor(field->x() + 1, field->y() + field->height() - 2), fill);
    }

    // An edited transfer keeps its status: no status box, no empty box in its place.
    void anEditedTransferHasNoStatusBox() {
        std::unique_ptr<NewExchangeScreen> editor = openEditor(5, {}, boost::json::object{{"id", "t-1"}});
        auto* status = editor->findChild<QWidget*>(QStringLiteral("newExchangeStatus"));
        QVERIFY(qobject_cast<FieldFrame*>(status->parentWidget()));
        QVERIFY(!status->parentWidget()->isVisible());
        QVERIFY(editor->findChild<QWidget*>(QStringLiteral("newExchangePriceType"))->isVisible());
    }

    void theScannerWantsASender() {
        std::unique_ptr<NewExchangeScreen> editor = openEditor(
            5, [] { return std::make_unique<ScriptedCamera>(); }, boost::json::object{{"id", "t-1"}});
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeScan")), Qt::LeftButton);
        QCOMPARE(editor->message(), QStringLiteral("Skanerlashdan oldin filialni tanlang!"));
        QVERIFY(!editor->findChild<QDialog*>(QStringLiteral("newExchangeScanner")));
    }

    // A language chosen while the list is shown renames its controls at once and draws its
    // explanation and cards anew in it, without reading the list again.
    // Under the search a box explains the chosen filter, tinted with the filter's colour (8 %
    // over the page), with its title and text.
    void theChosenFilterIsExplained_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("all") << QStringLiteral("ALL") << QStringLiteral("transfer.all_title")
                             << QStringLiteral("transfer.all_description") << QColor(0x60, 0x7D, 0x8B);
        QTest::newRow("accepted incoming")
            << QStringLiteral("ACCEPTED_INCOMING") << QStringLiteral("transfer.accepted_incoming")
            << QStringLiteral("transfer.accepted_incoming_description") << QColor(0x4C, 0xAF, 0x50);
        QTest::newRow("rejected incoming")
            << QStringLiteral("REJECTED_INCOMING") << QStringLiteral("transfer.rejected_incoming")
            << QStringLiteral("transfer.rejected_incoming_description") << QColor(0xF4, 0x43, 0x36);
    }
    void theChosenFilterIsExplained() {
        QFETCH(QString, filter);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        if (filter != QStringLiteral("ALL")) {
            QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferChip_") + filter), Qt::LeftButton);
            QTRY_COMPARE(page.bloc().state().filter, filter);
        }
        auto* note = page.findChild<TintedNote*>(QStringLiteral("transferExplanation"));
        QTRY_COMPARE(note->title(), m_fixture->tr->text(title));
        QCOMPARE(note->text(), m_fixture->tr->text(text));
        const QImage shown = page.grab().toImage();
        const QPoint inside = note->mapTo(&page, QPoint(note->width() / 2, 3));
        const QColor under = shown.pixelColor(1, inside.y());
        const QColor tint = shown.pixelColor(inside);
        const auto blended = [&](int below, int over) { return qRound(below * 0.92 + over * 0.08); };
        QVERIFY2(std::abs(tint.red() - blended(under.red(), colour.red())) <= 3 &&
                     std::abs(tint.green() - blended(under.green(), colour.green())) <= 3 &&
                     std::abs(tint.blue() - blended(under.blue(), colour.blue())) <= 3,
                 qPrintable(tint.name() + QStringLiteral(" over ") + under.name()));
    }

    // The search field's clear button shows while it holds text; it empties the field, and the
    // list is loaded again without a product search.
    void theSearchClearButtonEmptiesTheField() {
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        auto* search = page.findChild<QLineEdit*>(QStringLiteral("transferSearch"));
        auto* clear = search->findChild<QAction*>(QStringLiteral("transferSearchClear"));
        QVERIFY(clear);
        QVERIFY(!clear->isVisible());
        QCOMPARE(clear->toolTip(), m_fixture->tr->text(QStringLiteral("transfer.clear_search")));
        QVERIFY(clear->toolTip() != QStringLiteral("transfer.clear_search"));
        QTest::keyClicks(search, QStringLiteral("olma"));
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).last().queryValue(QStringLiteral("productSearch")),
                     QStringLiteral("olma"));
        QVERIFY(clear->isVisible());
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        clear->trigger();
        QCOMPARE(search->text(), QString());
        QVERIFY(!clear->isVisible());
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + 1);
        QVERIFY(!m_fixture->sent("GET", kPagePath).last().rawQuery.contains("productSearch"));
    }

    // While the first page is on its way a progress indicator stands in place of the list; a
    // page asked for at the list's end shows one below the cards.
    void aProgressStandsForThePagesOnTheirWay() {
        using namespace std::chrono_literals;
        std::vector<boost::json::object> ten;
        for (int at = 0; at < 10; ++at)
            ten.push_back(incoming(QByteArray("t-" + QByteArray::number(at)).constData(), "u-7"));
        m_fixture->server.on("GET", kPagePath, [ten](const RecordedRequest& request) {
            const bool first = request.queryValue(QStringLiteral("page")) == QStringLiteral("0");
            return StockFixture::ok(first ? boost::json::array(ten.begin(), ten.end()) : boost::json::array{})
                .withDelay(first ? 300ms : 600ms);
        });
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        auto* loading = page.findChild<QWidget*>(QStringLiteral("transferLoading"));
        auto* list = page.findChild<QListWidget*>(QStringLiteral("transferList"));
        QTRY_VERIFY(loading->isVisible());
        QVERIFY(!list->isVisible());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("transferEmpty"))->isVisible());
        QTRY_VERIFY(list->isVisible());
        QVERIFY(!loading->isVisible());
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QTRY_VERIFY(page.bloc().state().loadingMore);
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("transferLoadingMore")));
        QTRY_VERIFY(!page.bloc().state().loadingMore);
        QTRY_VERIFY(!page.findChild<QWidget*>(QStringLiteral("transferLoadingMore")));
        QVERIFY(!loading->isVisible());
    }

    // Each counted chip carries its count in a round badge: white on the chosen chip, in the
    // chip's colour on the others; "ALL" has none.
    void theChipsCarryTheirCountsInRoundBadges() {
        const auto sheet = underTheApplicationSheet();
        m_fixture->server.on("GET", kPagePath,
                             StockFixture::ok(boost::json::object{{"data", boost::json::array{incoming("t-1", "u-7")}},
                                                                  {"counts", {{"pendingIncoming", "3"}}}}));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        // The chips drawn last: those of a drawing before are hidden until they are deleted.
        const auto chip = [&page](const char* key) -> QPushButton* {
            for (QPushButton* shown :
                 page.findChildren<QPushButton*>(QStringLiteral("transferChip_") + QLatin1String(key))) {
                if (shown->isVisible())
                    return shown;
            }
            return nullptr;
        };
        const auto badge = [&](const char* key) -> QLabel* {
            QPushButton* shown = chip(key);
            return shown ? shown->findChild<QLabel*>(QStringLiteral("transferChipCount")) : nullptr;
        };
        // The middle of a badge's top edge, and of a chip's, lies beside their texts.
        const auto tone = [](QWidget* shown) { return shown->grab().toImage().pixelColor(shown->width() / 2, 2); };
        QTRY_VERIFY(badge("INCOMING") && badge("INCOMING")->text() == QStringLiteral("3"));
        QVERIFY(chip("ALL") && !badge("ALL"));
        for (const char* key :
             {"OUTGOING", "ACCEPTED_INCOMING", "ACCEPTED_OUTGOING", "REJECTED_INCOMING", "REJECTED_OUTGOING"})
            QCOMPARE(badge(key)->text(), QStringLiteral("0"));
        const QColor deepOrange(0xFF, 0x57, 0x22);
        QCOMPARE(tone(badge("INCOMING")), deepOrange);
        QCOMPARE(tone(chip("INCOMING")), QColor(0xEE, 0xEE, 0xEE));

        QPointer<QPushButton> clicked = chip("INCOMING");
        QTest::mouseClick(clicked, Qt::LeftButton);
        QTRY_COMPARE(page.bloc().state().filter, QStringLiteral("INCOMING"));
        // Drawn anew with the choice.
        QTRY_VERIFY(!clicked && chip("INCOMING"));
        QVERIFY(chip("INCOMING")->isChecked());
        QCOMPARE(tone(badge("INCOMING")), QColor(Qt::white));
        QCOMPARE(tone(chip("INCOMING")), deepOrange);
        QCOMPARE(tone(badge("OUTGOING")), QColor(0x21, 0x96, 0xF3));
    }

    void theListFollowsTheLanguage() {
        Tr& tr = *m_fixture->tr;
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        BarzadanBazagaScreen page(*m_fixture->client, tr, &m_fixture->window);
        page.resize(kListWidth, 700);
        page.show();
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-1")));
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-1"))->text(),
                 QStringLiteral("Qabul qilish"));
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();

        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("transferTitle"))->text(),
                 QString::fromUtf8("Перемещения между филиалами"));
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("transferAdd"))->text(), QString::fromUtf8("+ Добавить"));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("transferSearch"))->placeholderText(),
                 QString::fromUtf8("Поиск по товару"));
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("transferViewList"))->text(), QString::fromUtf8("Список"));
        QTRY_VERIFY(page.findChild<TintedNote*>(QStringLiteral("transferExplanation"))
                        ->title()
                        .startsWith(QString::fromUtf8("Все перемещения")));
        QTRY_COMPARE(page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-1"))->text(),
                     QString::fromUtf8("Принять"));
        QCOMPARE(m_fixture->sent("GET", kPagePath).size(), loads);
    }

private:
    // The editor's branches and statuses, and a product search of b-1 that finds "Olma" with
    // `stock` kg for every text but "yo'q", which finds nothing.
    void serveEditorLists(int stock) {
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                             StockFixture::ok(boost::json::array{{{"id", "b-1"}, {"name", "Markaz"}},
                                                                 {{"id", "b-2"}, {"name", "Chilonzor"}}}));
        m_fixture->server.on("GET", QStringLiteral("/api/exchange/status/getAllStatus"),
                             StockFixture::ok(boost::json::array{{{"id", 1}, {"status", "KUTILMOQDA"}}}));
        m_fixture->server.on("GET", kSearchPath, [stock](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("name")) == QStringLiteral("yo'q"))
                return StockFixture::ok(boost::json::array{});
            return StockFixture::ok(boost::json::array{{{"productId", "p-1"},
                                                        {"name", "Olma"},
                                                        {"measurementName", "kg"},
                                                        {"amount", stock},
                                                        {"buyPrice", 1000}}});
        });
    }
    // "olma" searched in the quick mode, and `quantity` typed for its line.
    static void addOlma(NewExchangeScreen* editor, const QString& quantity) {
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        QTest::keyClicks(search, QStringLiteral("olma"));
        QTest::keyClick(search, Qt::Key_Return);
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeQuantity_0"))));
        field->selectAll();
        QTest::keyClicks(field, quantity);
        QTRY_COMPARE(editor->bloc().state().document.lines[0].quantityText, quantity);
    }
    // A new transfer from b-1 (or `transfer` edited) over serveEditorLists.
    std::unique_ptr<NewExchangeScreen> openEditor(int stock, kavsar::counter::CameraScannerFactory cameras = {},
                                                  std::optional<boost::json::object> transfer = {},
                                                  ExchangeOperationMode mode = ExchangeOperationMode::transfer) {
        serveEditorLists(stock);
        TransferEditorInput input;
        input.transfer = std::move(transfer);
        input.mode = mode;
        auto editor = std::make_unique<NewExchangeScreen>(*m_fixture->client, *m_fixture->tr, input, &m_fixture->window,
                                                          std::move(cameras));
        editor->resize(1000, 700);
        editor->show();
        // The screen draws a new state at the next turn of the event loop: the save button is
        // enabled only by a drawing that saw the branches read.
        [&] {
            QTRY_VERIFY(editor->bloc().state().loaded &&
                        editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave"))->isEnabled());
        }();
        m_fixture->server.clearRequests();
        return editor;
    }

    std::unique_ptr<StockFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestTransferPages)
#include "test_transfer_pages.moc"
