#include "core/translation/tr.h"
#include "features/purchases/list/view/purchase_editor_opening.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

// Where the list opens the editor, and what the frame's editor answers.
class TestPurchaseEditorOpening : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
    }
    void init() {
        m_opened.clear();
        m_editorIds.clear();
        m_close = {};
        m_frame = nullptr;
    }
    void cleanup() {
        RoravuzuDashboardScreen::openTabHook = {};
        RoravuzuDashboardScreen::closeTabAndRefreshPurchasesHook = {};
        delete m_frame;
    }

    void opensWhereTheListIs_data();
    void opensWhereTheListIs();
    void framedEditorAnswersItsOutcome_data();
    void framedEditorAnswersItsOutcome();
    void savedTabClosesAndRenewsThePurchasesTab();

private:
    PurchaseEditorPlaces places() {
        return PurchaseEditorPlaces{*m_tr,
                                    [this](std::optional<QString> id) -> QCoro::Task<bool> {
                                        m_opened.append(QStringLiteral("route"));
                                        m_editorIds.append(id.value_or(QStringLiteral("-")));
                                        co_return true;
                                    },
                                    [this](std::optional<QString> id, std::function<void(bool)> close) {
                                        m_editorIds.append(id.value_or(QStringLiteral("-")));
                                        m_close = std::move(close);
                                        return std::make_unique<QWidget>();
                                    },
                                    [this](QWidget*, std::unique_ptr<QWidget> page, const QString& title) -> QWidget* {
                                        m_opened.append(QStringLiteral("frame:") + title);
                                        auto* frame = new QWidget;
                                        frame->setAttribute(Qt::WA_DeleteOnClose);
                                        page.release()->setParent(frame);
                                        frame->show();
                                        m_frame = frame;
                                        return frame;
                                    }};
    }

    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
    QStringList m_opened;
    QStringList m_editorIds;
    std::function<void(bool)> m_close;
    QPointer<QWidget> m_frame;
};

void TestPurchaseEditorOpening::opensWhereTheListIs_data() {
    QTest::addColumn<bool>("inWorkspace");
    QTest::addColumn<bool>("tabHook");
    QTest::addColumn<QString>("purchaseId");
    QTest::addColumn<QString>("place");
    QTest::newRow("router: new") << false << true << QString() << QStringLiteral("route");
    QTest::newRow("router: change") << false << true << QStringLiteral("p-7") << QStringLiteral("route");
    QTest::newRow("workspace: new") << true << true << QString() << QStringLiteral("tab:purchases.add");
    QTest::newRow("workspace: change") << true << true << QStringLiteral("p-7")
                                       << QStringLiteral("frame:purchase.title");
    QTest::newRow("workspace without its hook: new")
        << true << false << QString() << QStringLiteral("frame:purchase.title");
}

void TestPurchaseEditorOpening::opensWhereTheListIs() {
    QFETCH(bool, inWorkspace);
    QFETCH(bool, tabHook);
    QFETCH(QString, purchaseId);
    QFETCH(QString, place);
    place.replace(QStringLiteral("purchases.add"), m_tr->text(QStringLiteral("purchases.add")));
    place.replace(QStringLiteral("purchase.title"), m_tr->text(QStringLiteral("purchase.title")));
    std::unique_ptr<QWidget> tabPage;
    if (tabHook) {
        RoravuzuDashboardScreen::openTabHook = [this, &tabPage](const QString& title,
                                                                RoravuzuDashboardScreen::PageBuilder build) {
            m_opened.append(QStringLiteral("tab:") + title);
            tabPage = build();
        };
    }
    const std::optional<QString> id = purchaseId.isEmpty() ? std::nullopt : std::optional<QString>(purchaseId);
    // Goes with this row, so a row that answers at once leaves no timer for the next one.
    QObject row;
    QTimer::singleShot(50, &row, [this] {
        if (m_close)
            m_close(false);
    });
    const bool saved = runTask(openPurchaseEditor(places(), nullptr, inWorkspace, id));
    QCOMPARE(m_opened, QStringList{place});
    QCOMPARE(m_editorIds, QStringList{purchaseId.isEmpty() ? QStringLiteral("-") : purchaseId});
    // Only the router's fake answers a save; a tab answers nothing, a frame closed unsaved false.
    QCOMPARE(saved, place == QStringLiteral("route"));
}

void TestPurchaseEditorOpening::framedEditorAnswersItsOutcome_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << QStringLiteral("save") << true;
    QTest::newRow("left unsaved") << QStringLiteral("leave") << false;
    QTest::newRow("frame closed by the user") << QStringLiteral("window") << false;
}

void TestPurchaseEditorOpening::framedEditorAnswersItsOutcome() {
    QFETCH(QString, how);
    QFETCH(bool, saved);
    QObject row;
    QTimer::singleShot(50, &row, [this, how] {
        if (how == QStringLiteral("window"))
            m_frame->close();
        else
            m_close(how == QStringLiteral("save"));
    });
    const bool answer = runTask(openPurchaseEditor(places(), nullptr, true, QStringLiteral("p-7")));
    QCOMPARE(answer, saved);
    QTRY_VERIFY(!m_frame);
}

void TestPurchaseEditorOpening::savedTabClosesAndRenewsThePurchasesTab() {
    std::unique_ptr<QWidget> tabPage;
    int renewed = 0;
    RoravuzuDashboardScreen::openTabHook = [&tabPage](const QString&, RoravuzuDashboardScreen::PageBuilder build) {
        tabPage = build();
    };
    RoravuzuDashboardScreen::closeTabAndRefreshPurchasesHook = [&renewed] { ++renewed; };
    QVERIFY(!runTask(openPurchaseEditor(places(), nullptr, true, std::nullopt)));
    QVERIFY(tabPage);
    QCOMPARE(renewed, 0);
    m_close(true);
    QCOMPARE(renewed, 1);
}

KAVSAR_TEST_MAIN(TestPurchaseEditorOpening)
#include "test_purchase_editor_opening.moc"
