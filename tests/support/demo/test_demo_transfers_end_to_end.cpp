// The program against the demo server, driven through its real pages offscreen: the owner
// sends goods from the first branch to the second, which leave the first branch at once; the
// server's announcement on the notification topic reloads the list live with the new transfer
// in it; then the owner accepts the transfer that the other branch sent (the creator of a
// transfer never answers it) by dragging its card onto the board's accepted column, and its
// goods arrive. The owner then gives a role the right to edit accepted transfers at one branch and
// finds it there when the rights page is opened again, and keeps a transfer's document.

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/repositories/trade_repository.h"

#include "features/purchases/workspace/warehouse_workspace.h"
#include "features/transfers/transfer_list_bloc.h"
#include "features/transfers/view/exchange_workflow_settings_page.h"
#include "features/transfers/view/new_exchange_screen.h"
#include "features/transfers/view/transfer_list_page.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using kavsar::testing::sendMouse;
using kavsar::testing::shownChild;

namespace {

bool listed(const kavsar::transfers::TransferListState& state, const QString& shippedBranch, const QString& createdBy) {
    for (const boost::json::object& row : state.rows) {
        if (toolkit::json::toQString(row.at("shippedBranch").at("id").as_string()) == shippedBranch &&
            toolkit::json::toQString(row.at("createdById").as_string()) == createdBy)
            return true;
    }
    return false;
}

QWidget* shownBoardCard(QWidget* page, const QString& id) {
    return shownChild(page, QStringLiteral("transferBoardCard_") + id);
}

// The stock of `product` in `branchId` as the program reads it: the branch's product search
// by its code; -1 when the branch does not list it.
double transferShelfAmount(demo::DemoProgram& program, const QString& branchId, const ProductForTradeModel& product) {
    for (const ProductForTradeModel& found :
         kavsar::testing::runTask(searchProductByBarcode(program.app().apiClient(), branchId, product.barcode))) {
        if (found.productId == product.productId)
            return found.amount;
    }
    return -1.0;
}

}  // namespace

class TestDemoTransfersEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerSendsGoodsAndAcceptsTheOtherBranchs() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.app().window()->resize(1400, 900);
        m_program.router().go(QStringLiteral("/base-to-base"));
        kavsar::transfers::BarzadanBazagaScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::transfers::BarzadanBazagaScreen*>()), 10000);
        // The window is wide: the board stands in place of the list.
        QTRY_VERIFY_WITH_TIMEOUT(page->boardShown(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QPushButton*>(QStringLiteral("transferBoardAccept_tr-seed-1")), 10000);
        QSignalSpy alerted(page, &kavsar::transfers::BarzadanBazagaScreen::alerted);

        const QString owner = m_program.server().catalogue().accounts.first().user.id;
        const QString first = m_program.server().catalogue().branches[0].id;
        const QString second = m_program.server().catalogue().branches[1].id;
        const ProductForTradeModel sent = m_program.server().catalogue().products.value(first).first();
        const QString code = sent.barcode;
        const double atFirst = transferShelfAmount(m_program, first, sent);
        const double atSecond = transferShelfAmount(m_program, second, sent);
        QVERIFY(atFirst >= 2.0 && atSecond >= 0.0);

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("transferAdd")), Qt::LeftButton);
        auto* menu = page->window()->findChild<QWidget*>(QStringLiteral("transferCreateMenu"));
        QVERIFY(menu);
        // Risen to its place: a click needs its press and release on the same spot.
        QTRY_COMPARE(menu->y() + menu->height(), menu->parentWidget()->height());
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("transferCreateTransfer")), Qt::LeftButton);
        QTRY_VERIFY(page->editor());
        QPointer<kavsar::transfers::NewExchangeScreen> editor(page->editor());
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().loaded, 10000);
        QCOMPARE(editor->bloc().state().document.senderId, std::optional<QString>(first));
        QCOMPARE(editor->bloc().state().document.receiverId, std::optional<QString>(second));
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        QTest::keyClicks(search, code);
        QTest::keyClick(search, Qt::Key_Return);
        QLineEdit* quantity = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((quantity = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeQuantity_0"))),
                                 10000);
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("2"));
        QTRY_COMPARE(editor->bloc().state().document.lines[0].quantityText, QStringLiteral("2"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(editor->message(), QStringLiteral("✅ Saqlandi!"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!editor, 5000);
        // On its way: gone from the first branch, not yet at the second.
        QCOMPARE(transferShelfAmount(m_program, first, sent), atFirst - 2);
        QCOMPARE(transferShelfAmount(m_program, second, sent), atSecond);

        // Announced by the server on the notification topic, not by the editor.
        QTRY_VERIFY_WITH_TIMEOUT(alerted.size() >= 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(listed(page->bloc().state(), first, owner), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shownBoardCard(page, QStringLiteral("tr-1")), 10000);
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("transferBoardAccept_tr-1")));

        // The other branch's waiting transfer brings 5 of its first product to the first branch.
        const ProductForTradeModel brought = m_program.server().catalogue().products.value(second).first();
        const double broughtBefore = transferShelfAmount(m_program, first, brought);
        const double broughtHeld = transferShelfAmount(m_program, second, brought);
        QWidget* card = nullptr;
        QTRY_VERIFY((card = shownBoardCard(page, QStringLiteral("tr-seed-1"))));
        QWidget* accepted = page->findChild<QWidget*>(QStringLiteral("transferColumn_ACCEPTED_INCOMING"));
        const QPoint from = card->mapToGlobal(card->rect().center());
        const QPoint to = accepted->mapToGlobal(accepted->rect().center());
        sendMouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("transferDragGhost")));
        sendMouse(card, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            page->findChild<QLabel*>(QStringLiteral("transferNotice"))->text().startsWith(QStringLiteral("✅ ")), 10000);
        // Moved by the server's answer, not by the drop.
        QTRY_VERIFY_WITH_TIMEOUT(shownBoardCard(page, QStringLiteral("tr-seed-1")) &&
                                     shownBoardCard(page, QStringLiteral("tr-seed-1"))
                                             ->parentWidget()
                                             ->parentWidget()
                                             ->parentWidget()
                                             ->parentWidget() == accepted,
                                 10000);
        // Waiting since the morning on the second branch's shelf: it leaves that shelf as it
        // reaches the first one.
        QCOMPARE(transferShelfAmount(m_program, first, brought), broughtBefore + 5);
        QCOMPARE(transferShelfAmount(m_program, second, brought), broughtHeld - 5);
    }

    void ownerGrantsARightAndKeepsADocument() {
        m_program.router().go(QStringLiteral("/exchange-workflow-settings"));
        kavsar::transfers::ExchangeWorkflowSettingsPage* rights = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (rights = m_program.app().findChild<kavsar::transfers::ExchangeWorkflowSettingsPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(rights->loaded(), 10000);
        // The accepted status has no rule yet.
        QPushButton* add = rights->findChild<QPushButton*>(QStringLiteral("transferRightsAdd_1"));
        QVERIFY(add);
        QTest::mouseClick(add, Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = rights->findChild<QDialog*>(QStringLiteral("transferRightsDialog"))));
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsAction_EDIT"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("transferRightsDialogAdd")), Qt::LeftButton);
        QTest::mouseClick(rights->findChild<QPushButton*>(QStringLiteral("transferRightsSave")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rights->notice(), QStringLiteral("O‘tkazma huquqlari saqlandi"), 10000);

        m_program.router().go(QStringLiteral("/base-to-base"));
        kavsar::transfers::BarzadanBazagaScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::transfers::BarzadanBazagaScreen*>()), 10000);
        QPushButton* details = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((details = page->findChild<QPushButton*>(QStringLiteral("transferBoardDetails_tr-seed-2"))),
                                 10000);
        QTest::mouseClick(details, Qt::LeftButton);
        auto* shown = page->findChild<QDialog*>(QStringLiteral("transferDetailsDialog"));
        QVERIFY(shown);
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("transferDetailsPrint")), Qt::LeftButton);
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chooser = page->findChild<QFileDialog*>(QStringLiteral("saveBytesDialog"))), 10000);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("omborlararo_otkazma_tr-seed-2.pdf"));
        chooser->selectFile(path);
        static_cast<QDialog*>(chooser)->accept();
        QTRY_COMPARE_WITH_TIMEOUT(page->noticeText(), QStringLiteral("PDF fayl saqlandi"), 10000);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray document = saved.readAll();
        QVERIFY(document.startsWith("%PDF-"));
        QVERIFY(document.contains("Otkazma tr-seed-2"));

        m_program.router().go(QStringLiteral("/exchange-workflow-settings"));
        QTRY_VERIFY_WITH_TIMEOUT(
            (rights = m_program.app().findChild<kavsar::transfers::ExchangeWorkflowSettingsPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(rights->loaded(), 10000);
        QStringList granted;
        for (const QLabel* label : rights->findChild<QWidget*>(QStringLiteral("transferRightsStatus_1"))
                                       ->findChildren<QLabel*>(QStringLiteral("transferRightsActions")))
            granted << label->text();
        QCOMPARE(granted, QStringList{QStringLiteral("Ko‘rish • Tahrir")});
    }

    // The warehouse keeper's workspace holds the transfer list as a section; its create menu
    // opens the editor as a tab of the workspace, and a request saved there closes that tab
    // and shows in the list.
    void warehouseKeeperRequestsGoodsInATab() {
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/login"), 10000);
        QVERIFY(m_program.signIn(QStringLiteral("warehouse"), QStringLiteral("warehouse123")));
        kavsar::purchases::RoravuzuDashboardScreen* workspace = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((workspace = m_program.app().findChild<kavsar::purchases::RoravuzuDashboardScreen*>()),
                                 10000);
        m_program.app().window()->resize(1400, 900);
        QTest::mouseClick(workspace->findChild<QWidget*>(QStringLiteral("warehouseCard4")), Qt::LeftButton);
        kavsar::transfers::BarzadanBazagaScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = workspace->findChild<kavsar::transfers::BarzadanBazagaScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->bloc().state().loading, 10000);
        const qsizetype before = page->bloc().state().rows.size();
        const int tabs = workspace->tabCount();

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("transferAdd")), Qt::LeftButton);
        QWidget* menu = nullptr;
        QTRY_VERIFY((menu = page->window()->findChild<QWidget*>(QStringLiteral("transferCreateMenu"))));
        QTRY_COMPARE(menu->y() + menu->height(), menu->parentWidget()->height());
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("transferCreateRequest")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(workspace->tabCount(), tabs + 1, 10000);
        QCOMPARE(workspace->tabTitle(tabs), m_program.app().tr().text(QStringLiteral("transfer.add")));
        QPointer<kavsar::transfers::NewExchangeScreen> editor =
            qobject_cast<kavsar::transfers::NewExchangeScreen*>(workspace->tabPage(tabs));
        QVERIFY(editor);
        QVERIFY(!page->editor());
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().loaded, 10000);
        const std::optional<QString> asked = editor->bloc().state().document.senderId;
        QVERIFY(asked);
        const auto stock = m_program.server().catalogue().products.value(*asked);
        QVERIFY(!stock.isEmpty());
        const QString code = stock.first().barcode;
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        QTest::keyClicks(search, code);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(editor->bloc().state().document.lines.size(), qsizetype(1), 10000);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!editor, 10000);
        QCOMPARE(workspace->tabCount(), tabs);
        QTRY_VERIFY_WITH_TIMEOUT(page->bloc().state().rows.size() == std::size_t(before) + 1, 10000);
        const boost::json::object& newest = page->bloc().state().rows.front();
        QCOMPARE(toolkit::json::toQString(newest.at("operationType").as_string()), QStringLiteral("REQUEST"));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoTransfersEndToEnd)
#include "test_demo_transfers_end_to_end.moc"
