#include "core/translation/tr.h"
#include "features/purchases/workspace/warehouse_edit_frame.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

class TestWarehouseEditFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_signedOut = 0;
        m_opener = std::make_unique<QWidget>();
        m_opener->resize(400, 300);
        m_opener->show();
        auto page = std::make_unique<QLineEdit>();
        page->setObjectName(QStringLiteral("framedPage"));
        m_frame = showInWarehouseFrame({*m_shell.tr, [this] { ++m_signedOut; }}, m_opener.get(), std::move(page),
                                       QStringLiteral("Xarid"));
        QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    }
    void cleanup() { m_opener.reset(); }

    void showsThePageUnderItsTitle();
    void anEntryOnlyClosesTheSideMenu();
    void backAndCloseCloseTheFrame_data();
    void backAndCloseCloseTheFrame();
    void signingOutAsksFirst();

private:
    void openMenu() {
        m_frame->findChild<QPushButton*>(QStringLiteral("warehouseFrameMenu"))->click();
        QVERIFY(m_frame->sideMenuOpen());
    }

    ShellFixture m_shell;
    std::unique_ptr<QWidget> m_opener;
    QPointer<WarehouseEditFrame> m_frame;
    int m_signedOut = 0;
};

void TestWarehouseEditFrame::showsThePageUnderItsTitle() {
    QCOMPARE(m_frame->findChild<QLabel*>(QStringLiteral("warehouseFrameTitle"))->text(), QStringLiteral("Xarid"));
    QWidget* page = m_frame->findChild<QLineEdit*>(QStringLiteral("framedPage"));
    QCOMPARE(m_frame->page(), page);
    QVERIFY(page->isVisible());
    QVERIFY(m_frame->isWindow());
    QCOMPARE(m_frame->parentWidget(), m_opener.get());
    QVERIFY(!m_frame->sideMenuOpen());
}

// The four entries name the warehouse's operations; choosing one leaves the page as it was.
void TestWarehouseEditFrame::anEntryOnlyClosesTheSideMenu() {
    auto* page = m_frame->findChild<QLineEdit*>(QStringLiteral("framedPage"));
    page->setText(QStringLiteral("yarim"));
    openMenu();
    const QList<QPushButton*> entries = m_frame->findChildren<QPushButton*>(QStringLiteral("warehouseFrameEntry"));
    QStringList keys;
    for (const QPushButton* entry : entries)
        keys.append(entry->property("entryKey").toString());
    QCOMPARE(keys, (QStringList{QStringLiteral("warehouse.purchases"), QStringLiteral("warehouse.products"),
                                QStringLiteral("warehouse.suppliers"), QStringLiteral("warehouse.transfers")}));
    for (QPushButton* entry : entries) {
        if (!m_frame->sideMenuOpen())
            openMenu();
        entry->click();
        QVERIFY(!m_frame->sideMenuOpen());
        QVERIFY(m_frame);
        QCOMPARE(m_frame->page(), page);
        QCOMPARE(page->text(), QStringLiteral("yarim"));
    }
}

void TestWarehouseEditFrame::backAndCloseCloseTheFrame_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("back arrow") << "warehouseFrameBack";
    QTest::newRow("close cross") << "warehouseFrameClose";
}

void TestWarehouseEditFrame::backAndCloseCloseTheFrame() {
    QFETCH(QString, button);
    m_frame->findChild<QPushButton*>(button)->click();
    QTRY_VERIFY(!m_frame);
    QVERIFY(m_opener->isVisible());
}

void TestWarehouseEditFrame::signingOutAsksFirst() {
    openMenu();
    const auto question = [this] { return m_frame->findChild<QWidget*>(QStringLiteral("confirmDialog")); };
    m_frame->findChild<QPushButton*>(QStringLiteral("warehouseFrameLogout"))->click();
    QTRY_VERIFY(question());
    question()->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel"))->click();
    QTRY_VERIFY(!question());
    QCOMPARE(m_signedOut, 0);
    m_frame->findChild<QPushButton*>(QStringLiteral("warehouseFrameLogout"))->click();
    QTRY_VERIFY(question());
    question()->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
    QTRY_COMPARE(m_signedOut, 1);
}

KAVSAR_TEST_MAIN(TestWarehouseEditFrame)
#include "test_warehouse_edit_frame.moc"
