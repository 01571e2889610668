#include "balance_fixture.h"

#include "features/balance_report/detail/snapshot_detail_dialog.h"
#include "features/balance_report/page/balance_widgets.h"
#include "features/balance_report/page/total_report_balance_page.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::balance_report;
using namespace kavsar::testing;

namespace {

const QString kPagePreview = QStringLiteral("/api/total-report-balance/preview/biz-1");
const QString kPageSave = QStringLiteral("/api/total-report-balance/save/biz-1");
const QString kPageHistory = QStringLiteral("/api/total-report-balance/get-by-business/biz-1");
const QString kPageBalances = QStringLiteral("/api/balance/get-balance/biz-1");

boost::json::object pageSnapshot(const QString& id, const QString& at, double tradeSum) {
    return balanceSnapshotJson(id, at, 1000000, tradeSum);
}

QStringList idsOf(const QList<TotalReportBalanceDto>& list) {
    QStringList ids;
    for (const TotalReportBalanceDto& snapshot : list)
        ids.append(snapshot.id.value_or(QStringLiteral("-")));
    return ids;
}

QString idOf(const std::optional<TotalReportBalanceDto>& snapshot) {
    return snapshot ? snapshot->id.value_or(QStringLiteral("-")) : QStringLiteral("none");
}

}  // namespace

class TestBalancePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<BalanceFixture>(); }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void nothingSavedYet() {
        serveHistory({});
        openPage();
        QCOMPARE(label(QStringLiteral("balanceHeaderTitle")), QStringLiteral("Biznes balansi"));
        QCOMPARE(label(QStringLiteral("balanceHeaderHint")),
                 QStringLiteral("Hozirgi holatni hisoblash uchun Start tugmasini bosing"));
        QVERIFY(!saveButton()->isVisibleTo(m_page.get()));
        for (int tab = 0; tab < TotalReportBalancePage::kTabCount; ++tab) {
            m_page->selectTab(tab);
            const QString expected = tab == TotalReportBalancePage::kHistoryTab
                                         ? QStringLiteral("Saqlangan snapshotlar yo‘q")
                                         : QStringLiteral("Hisobot hali hisoblanmagan");
            QCOMPARE(tabLabel(QStringLiteral("balanceEmptyReportTitle")), expected);
        }
    }

    void noBusiness() {
        runTask(m_fixture->shell.userStorage->setBusinessId(QString()));
        openPage();
        QCOMPARE(label(QStringLiteral("balanceErrorText")), QStringLiteral("Exception: Biznes maʼlumoti topilmadi"));
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("balanceErrorBanner"))->isVisibleTo(m_page.get()));
        m_page->findChild<QPushButton*>(QStringLiteral("balanceStartButton"))->click();
        QTest::qWait(100);
        QCOMPARE(m_fixture->server().requestCount(), 0);
        m_page->findChild<QToolButton*>(QStringLiteral("balanceErrorClose"))->click();
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("balanceErrorBanner"))->isVisibleTo(m_page.get()));
    }

    // A proxy's page in place of the history is a failed load, not a business with nothing saved.
    void aProxyPageForTheHistoryIsAFailure() {
        m_fixture->server().on("GET", kPageHistory,
                               FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
        openPage();
        QCOMPARE(label(QStringLiteral("balanceErrorText")), QStringLiteral("Server bilan aloqa yo‘q"));
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("balanceErrorBanner"))->isVisibleTo(m_page.get()));
    }

    // A preview is compared with the newest stored snapshot, saved once, and then no longer
    // offered for saving: another press would store a snapshot nobody looked at.
    void snapshotSaveAndComparison() {
        serveHistory({pageSnapshot("b", "2026-03-04T10:00:00", 300), pageSnapshot("a", "2026-03-01T10:00:00", 100)});
        m_fixture->server().on("GET", kPagePreview,
                               FakeResponse::json(200, balanceAnswer(pageSnapshot("", "2026-03-05T12:00:00", 500))));
        m_fixture->server().on("POST", kPageSave,
                               FakeResponse::json(200, balanceAnswer(pageSnapshot("c", "2026-03-05T12:01:00", 500))));
        openPage();
        QCOMPARE(idOf(m_page->state().latest), QStringLiteral("b"));
        QCOMPARE(idOf(m_page->state().previous), QStringLiteral("a"));
        QCOMPARE(label(QStringLiteral("balanceHeaderHint")), QStringLiteral("Oxirgi snapshot: 04.03.2026 10:00"));

        clickAndWait(QStringLiteral("balanceStartButton"), [this] { return m_page->state().shown.has_value(); });
        QCOMPARE(idOf(m_page->state().previous), QStringLiteral("b"));
        QCOMPARE(label(QStringLiteral("balanceHeaderHint")), QStringLiteral("Oxirgi snapshot: 05.03.2026 12:00"));
        QVERIFY(saveButton()->isVisibleTo(m_page.get()));

        // Loaded again while the preview is shown: still compared with the newest stored one.
        clickAndWait(QStringLiteral("balanceRefreshButton"), [this] { return !m_page->state().loading; });
        QTRY_VERIFY(!m_page->state().loading);
        QCOMPARE(idOf(m_page->state().previous), QStringLiteral("b"));
        QVERIFY(saveButton()->isVisibleTo(m_page.get()));
        // The period tab compares the preview's sales with the newest stored snapshot's.
        m_page->selectTab(3);
        QCOMPARE(comparisonValue(QStringLiteral("Savdo summasi"), QStringLiteral("balanceComparisonPrevious")),
                 QStringLiteral("300.00 so‘m"));
        QCOMPARE(comparisonValue(QStringLiteral("Savdo summasi"), QStringLiteral("balanceComparisonCurrent")),
                 QStringLiteral("500.00 so‘m"));

        clickAndWait(QStringLiteral("balanceSaveButton"), [this] { return m_page->state().shownIsSaved; });
        QCOMPARE(idOf(m_page->state().shown), QStringLiteral("c"));
        QCOMPARE(idOf(m_page->state().latest), QStringLiteral("c"));
        QCOMPARE(idOf(m_page->state().previous), QStringLiteral("b"));
        QCOMPARE(idsOf(m_page->state().history), (QStringList{"c", "b", "a"}));
        QVERIFY(!saveButton()->isVisibleTo(m_page.get()));
        QCOMPARE(m_fixture->requestsTo(kPageSave).size(), 1);
        QTRY_COMPARE(noticeText(), QStringLiteral("Balans hisoboti saqlandi"));

        // Loaded again after the save: the stored snapshot is compared with the one before it.
        serveHistory({pageSnapshot("c", "2026-03-05T12:01:00", 500), pageSnapshot("b", "2026-03-04T10:00:00", 300)});
        clickAndWait(QStringLiteral("balanceRefreshButton"), [this] { return !m_page->state().loading; });
        QTRY_VERIFY(!m_page->state().loading);
        QCOMPARE(idOf(m_page->state().previous), QStringLiteral("b"));
        QVERIFY(!saveButton()->isVisibleTo(m_page.get()));
    }

    void savedIdReplacesItsEntry() {
        serveHistory({pageSnapshot("x", "2026-03-04T10:00:00", 300), pageSnapshot("a", "2026-03-01T10:00:00", 100)});
        m_fixture->server().on("GET", kPagePreview,
                               FakeResponse::json(200, balanceAnswer(pageSnapshot("", "2026-03-05T12:00:00", 1))));
        m_fixture->server().on("POST", kPageSave,
                               FakeResponse::json(200, balanceAnswer(pageSnapshot("a", "2026-03-05T12:00:00", 1))));
        openPage();
        clickAndWait(QStringLiteral("balanceStartButton"), [this] { return m_page->state().shown.has_value(); });
        clickAndWait(QStringLiteral("balanceSaveButton"), [this] { return m_page->state().shownIsSaved; });
        QCOMPARE(idsOf(m_page->state().history), (QStringList{"a", "x"}));
    }

    void failedSaveKeepsThePreview() {
        serveHistory({});
        m_fixture->server().on("GET", kPagePreview,
                               FakeResponse::json(200, balanceAnswer(pageSnapshot("", "2026-03-05T12:00:00", 1))));
        m_fixture->server().on("POST", kPageSave,
                               FakeResponse::json(400, QByteArray("{\"message\":\"Saqlab bo‘lmadi\"}")));
        openPage();
        clickAndWait(QStringLiteral("balanceStartButton"), [this] { return m_page->state().shown.has_value(); });
        QVERIFY(!m_page->state().previous);
        saveButton()->click();
        QTRY_COMPARE(noticeText(), QStringLiteral("Saqlashda xatolik: Exception: Saqlab bo‘lmadi"));
        QTRY_VERIFY(!m_page->state().saving);
        QVERIFY(!m_page->state().shownIsSaved);
        QVERIFY(m_page->state().history.isEmpty());
        QVERIFY(saveButton()->isEnabled() && saveButton()->isVisibleTo(m_page.get()));
    }

    void failedPreviewKeepsTheSnapshot() {
        serveHistory({pageSnapshot("a", "2026-03-01T10:00:00", 100)});
        m_fixture->server().on("GET", kPagePreview, FakeResponse::json(200, QByteArray("{\"success\":false}")));
        openPage();
        m_page->findChild<QPushButton*>(QStringLiteral("balanceStartButton"))->click();
        QTRY_COMPARE(label(QStringLiteral("balanceErrorText")), QStringLiteral("Exception: So‘rov bajarilmadi"));
        QTRY_VERIFY(!m_page->state().previewing);
        QVERIFY(!m_page->state().shown);
        QCOMPARE(idOf(m_page->state().latest), QStringLiteral("a"));

        // The business stays known: "Start" asks again, for the same business.
        m_fixture->server().clearRequests();
        m_page->findChild<QPushButton*>(QStringLiteral("balanceStartButton"))->click();
        QVERIFY(m_fixture->server().waitForRequests(1));
        QCOMPARE(m_fixture->server().lastRequest().path, kPagePreview);
        QTRY_VERIFY(!m_page->state().previewing);
    }

    void historyOpensDetail() {
        serveHistory({pageSnapshot("", "2026-03-04T10:00:00", 300), pageSnapshot("a", "2026-03-01T10:00:00", 100)});
        m_fixture->server().on("GET", QStringLiteral("/api/total-report-balance/get-by-id/a"),
                               FakeResponse::json(200, balanceAnswer(pageSnapshot("a", "2026-03-01T10:00:00", 100))));
        openPage();
        m_page->selectTab(TotalReportBalancePage::kHistoryTab);
        QCOMPARE(tabLabel(QStringLiteral("balanceHistoryLine1")),
                 QStringLiteral("Tovar: 1 000 000.00 so‘m  •  Savdo: 300.00 so‘m"));
        QWidget* withoutId = m_page->currentTabBody()->findChild<QWidget*>(QStringLiteral("balanceHistoryCard_0"));
        QTest::mouseClick(withoutId, Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(m_fixture->requestsTo(QStringLiteral("/api/total-report-balance/get-by-id/")).size(), 0);
        QTest::mouseClick(m_page->currentTabBody()->findChild<QWidget*>(QStringLiteral("balanceHistoryCard_1")),
                          Qt::LeftButton);
        SnapshotDetailDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_page->findChild<SnapshotDetailDialog*>()) != nullptr);
        QCOMPARE(dialog->title(), QStringLiteral("Balans snapshoti · 01.03.2026 10:00"));
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("balanceDetailWait")) ||
                !m_page->findChild<QWidget*>(QStringLiteral("balanceDetailWait"))->isVisible());
        dialog->close();
    }

    void balanceTabReloads() {
        serveHistory({pageSnapshot("a", "2026-03-01T10:00:00", 100)});
        m_fixture->server().on("GET", kPageBalances, FakeResponse::json(500, QByteArray("{}")));
        openPage();
        m_page->selectTab(TotalReportBalancePage::kFlowTab);
        QCOMPARE(tabLabel(QStringLiteral("balanceEmptyText")), QStringLiteral("Balans maʼlumotlari topilmadi"));
        const boost::json::object row{{"payMethodName", "Naqd"}, {"currency", "SOM"}, {"balanceSumma", 250000.0}};
        m_fixture->server().on("GET", kPageBalances, FakeResponse::json(200, balanceAnswer(boost::json::array{row})));
        m_page->currentTabBody()->findChild<QPushButton*>(QStringLiteral("balanceReloadButton"))->click();
        QTRY_COMPARE(m_page->state().balanceRows.size(), std::size_t(1));
        QTRY_COMPARE(tabLabel(QStringLiteral("balanceFlowHeroTotal")), QStringLiteral("250 000.00 so‘m"));
        // The open page writes its sums anew in the number format just chosen.
        const auto restore =
            qScopeGuard([this] { runTask(m_fixture->formats.setOption(NumberFormatOption::spaceDot2)); });
        runTask(m_fixture->formats.setOption(NumberFormatOption::dotComma2));
        QTRY_COMPARE(tabLabel(QStringLiteral("balanceFlowHeroTotal")), QStringLiteral("250.000,00 so‘m"));
        m_page->selectTab(TotalReportBalancePage::kHistoryTab);
        QCOMPARE(tabLabel(QStringLiteral("balanceHistoryLine1")),
                 QStringLiteral("Tovar: 1.000.000,00 so‘m  •  Savdo: 100,00 so‘m"));
    }

    void headerFollowsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");
        QTest::newRow("inner 649") << 689 << false;
        QTest::newRow("inner 650") << 690 << true;
    }

    void headerFollowsWidth() {
        QFETCH(int, width);
        QFETCH(bool, beside);
        serveHistory({});
        openPage();
        QWidget* header = m_page->findChild<QWidget*>(QStringLiteral("balanceHeader"));
        m_page->resize(width, 800);
        QTRY_COMPARE(header->width(), width);
        QWidget* start = m_page->findChild<QWidget*>(QStringLiteral("balanceStartButton"));
        QWidget* title = m_page->findChild<QWidget*>(QStringLiteral("balanceHeaderTitle"));
        QTRY_COMPARE(start->y() < title->y() + title->height(), beside);
    }

    // Answers that arrive after the page is gone change nothing and show nothing.
    // Tab never stops on a control of a covered tab, and a switch moves the focus off the tab
    // it covers.
    void keyboardFocusSkipsCoveredTabs() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        column->addWidget(before);
        auto* pile = new TabPile(&window);
        pile->setMinimumSize(300, 200);
        column->addWidget(pile);
        QList<QLineEdit*> fields;
        QList<QWidget*> bodies;
        for (int i = 0; i < 2; ++i) {
            auto* body = new QWidget;
            auto* inside = new QVBoxLayout(body);
            fields.append(new QLineEdit(body));
            inside->addWidget(fields.last());
            pile->add(body);
            bodies.append(body);
        }
        pile->setCurrent(bodies[1]);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), fields[1]);
        pile->setCurrent(bodies[0]);
        QVERIFY(QApplication::focusWidget() != fields[1]);
        QVERIFY(!bodies[1]->isAncestorOf(QApplication::focusWidget()));
    }

    void lateAnswers() {
        serveHistory({pageSnapshot("a", "2026-03-01T10:00:00", 100)});
        m_fixture->server().holdAnswers(true);
        openPage(false);
        QVERIFY(m_fixture->server().waitForRequests(1));
        m_page.reset();
        m_fixture->server().releaseHeldAnswers();
        QTest::qWait(200);
        QVERIFY(!m_fixture->window.window()->findChild<QWidget*>(QStringLiteral("balanceMessage")));
    }

private:
    void serveHistory(const QList<boost::json::object>& snapshots) {
        boost::json::array list;
        for (const boost::json::object& snapshot : snapshots)
            list.push_back(snapshot);
        m_fixture->server().on("GET", kPageHistory, FakeResponse::json(200, balanceAnswer(list)));
        m_fixture->server().route("GET", Match::Exact, kPageBalances,
                                  FakeResponse::json(200, balanceAnswer(boost::json::array{})));
    }

    void openPage(bool wait = true) {
        m_page = std::make_unique<TotalReportBalancePage>(*m_fixture->shell.client, *m_fixture->shell.tr,
                                                          m_fixture->formats, &m_fixture->window);
        m_page->resize(m_fixture->window.size());
        m_page->show();
        if (wait)
            QTRY_VERIFY_WITH_TIMEOUT(!m_page->state().loading, 5000);
    }

    template <typename Done>
    void clickAndWait(const QString& name, Done done) {
        QAbstractButton* button = m_page->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(done(), 5000);
    }

    QPushButton* saveButton() const { return m_page->findChild<QPushButton*>(QStringLiteral("balanceSaveButton")); }

    QString label(const QString& name) const {
        auto* found = m_page->findChild<QLabel*>(name);
        return found ? found->text() : QStringLiteral("(no %1)").arg(name);
    }

    QString tabLabel(const QString& name) const {
        QWidget* body = m_page->currentTabBody();
        auto* found = body ? body->findChild<QLabel*>(name) : nullptr;
        return found ? found->text() : QStringLiteral("(no %1)").arg(name);
    }

    // A value of the comparison tile titled `title`.
    QString comparisonValue(const QString& title, const QString& name) const {
        for (QWidget* tile :
             m_page->currentTabBody()->findChildren<QWidget*>(QStringLiteral("balanceComparisonTile"))) {
            if (tile->findChild<QLabel*>(QStringLiteral("balanceComparisonTitle"))->text() == title)
                return tile->findChild<QLabel*>(name)->text();
        }
        return QStringLiteral("(no tile %1)").arg(title);
    }

    QString noticeText() const {
        auto* text = m_fixture->window.window()->findChild<QLabel*>(QStringLiteral("balanceMessageText"));
        return text ? text->text() : QString();
    }

    std::unique_ptr<BalanceFixture> m_fixture;
    std::unique_ptr<TotalReportBalancePage> m_page;
};

KAVSAR_TEST_MAIN(TestBalancePage)
#include "test_balance_page.moc"
