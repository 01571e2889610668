#include "../outlay_fixture.h"
#include "../outlay_testing.h"
#include "core/translation/tr.h"
#include "features/expenses/construction_outlay/construction_outlay_page.h"
#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_bloc.h"
#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_dialog.h"
#include "features/expenses/kitchen_outlay/item_outlays_page.h"
#include "features/expenses/kitchen_outlay/kitchen_outlay_bloc.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/async_paged_table.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;

namespace {

QByteArray typedList(int count) {
    boost::json::array list;
    for (int i = 0; i < count; ++i) {
        boost::json::object outlay{{"id", QStringLiteral("k-%1").arg(i).toStdString()},
                                   {"description", QStringLiteral("Xarid %1").arg(i).toStdString()},
                                   {"totalSum", 1500.25},
                                   {"updateAt", QDateTime(QDate(2026, 3, 5), QTime(9, 7), Qt::UTC).toMSecsSinceEpoch()},
                                   {"branch", boost::json::object{{"id", "b-1"}, {"name", "Markaz"}}}};
        if (i > 0)
            outlay["paymentMethod"] = boost::json::object{{"id", "pm-1"}, {"type", "Naqd"}};
        list.push_back(outlay);
    }
    return QByteArray::fromStdString(
        toolkit::json::toText(boost::json::object{{"object", boost::json::object{{"list", list}}}}));
}

}  // namespace

class TestItemOutlaysPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<OutlayFixture>();
        m_fixture->server().on("GET", QStringLiteral("/api/outlay/type"), FakeResponse::json(200, typedList(25)));
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/paymethod/"),
                                  FakeResponse::json(200, QByteArray(R"({"object":[]})")));
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void asksForTheKindOfThePage_data() {
        QTest::addColumn<bool>("construction");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("header");
        QTest::newRow("kitchen") << false << QByteArray("/api/outlay/type?branchId=b-1&limit=30&page=1&type=KITCHEN")
                                 << "Oshxona xarajatlar";
        QTest::newRow("construction") << true
                                      << QByteArray("/api/outlay/type?branchId=b-1&limit=30&page=1&type=CONSTRUCTION")
                                      << "Qurilish xarajatlari";
    }

    void asksForTheKindOfThePage() {
        QFETCH(bool, construction);
        openPage(construction);
        QFETCH(QString, header);
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("itemOutlaysHeader"))->text(), header);
        AsyncPagedTable& table = m_page->table();
        QCOMPARE(table.total(), 25);
        for (int page = 0; page < 2; ++page) {
            QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("pagedTableNext")), Qt::LeftButton);
            QTRY_VERIFY(!table.isLoading());
        }
        QCOMPARE(table.shownRows(), 5);
        QCOMPARE(cellText(table.cellAt(0, 0)), QStringLiteral("1"));
        QCOMPARE(cellText(table.cellAt(4, 0)), QStringLiteral("5"));
        QCOMPARE(cellText(table.cellAt(0, 1)), QStringLiteral("Xarid 20"));
        QCOMPARE(cellText(table.cellAt(0, 2)), QStringLiteral("1 500.25"));
        QCOMPARE(cellText(table.cellAt(0, 3)), QStringLiteral("Naqd"));
        QCOMPARE(cellText(table.cellAt(0, 4)), QStringLiteral("05.03.2026 9:07"));
        QFETCH(QByteArray, target);
        for (const RecordedRequest& request : m_fixture->server().requests()) {
            if (request.path == QStringLiteral("/api/outlay/type"))
                QCOMPARE(request.target, target);
        }
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/outlay/type")), 3);
        // A format chosen with the list open writes the sums anew (the page shown is asked for again).
        runTask(m_fixture->formats->setOption(NumberFormatOption::dotComma2));
        QTRY_COMPARE(cellText(m_page->table().cellAt(0, 2)), QStringLiteral("1.500,25"));
    }

    // Switched with the list shown: the heading, the column titles, the branch field and the
    // buttons read in the new language, and the rows stay as they are.
    void textsFollowTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        openPage(true);
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("itemOutlaysHeader"))->text(),
                 QString::fromUtf8("Расходы на строительство"));
        AsyncPagedTable& table = m_page->table();
        QCOMPARE(table.findChild<QLabel*>(QStringLiteral("pagedTableHeader1"))->text(), QString::fromUtf8("Описание"));
        QCOMPARE(table.findChild<QLabel*>(QStringLiteral("pagedTableHeader3"))->text(),
                 QString::fromUtf8("Способ оплаты"));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("itemOutlaysAdd"))->text(),
                 QString::fromUtf8("Добавить"));
        QWidget* branch = m_page->findChild<QWidget*>(QStringLiteral("itemOutlaysBranch"));
        QStringList labels;
        for (const QLabel* label : branch->findChildren<QLabel*>())
            labels << label->text();
        QVERIFY2(labels.contains(QString::fromUtf8("Филиал")), qPrintable(labels.join(u", ")));
        QCOMPARE(cellText(table.cellAt(0, 1)), QStringLiteral("Xarid 0"));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("itemOutlayEdit_k-1"))->toolTip(),
                 QString::fromUtf8("Изменить"));
    }

    // The edit button keeps a button's size inside its taller, wider cell.
    void theEditButtonIsAButtonNotItsCell() {
        openPage(true);
        auto* edit = m_page->findChild<QPushButton*>(QStringLiteral("itemOutlayEdit_k-1"));
        QVERIFY(edit);
        QTRY_VERIFY(edit->isVisible());
        QWidget* cell = edit->parentWidget();
        QVERIFY(cell->height() > edit->height());
        QVERIFY(edit->width() <= 40 && edit->height() <= 40);
        QVERIFY(edit->iconSize().width() < edit->width());
    }

    void expenseWithoutPayMethodShowsAnEmptyCell() {
        openPage(false);
        QCOMPARE(cellText(m_page->table().cellAt(0, 3)), QString());
    }

    void onlyAnotherBranchReloads() {
        openPage(false);
        const int before = m_fixture->count("GET", QStringLiteral("/api/outlay/type"));
        auto* combo = m_page->findChild<QWidget*>(QStringLiteral("itemOutlaysBranch"))->findChild<QComboBox*>();
        combo->setCurrentIndex(0);
        Q_EMIT combo->activated(0);
        QTest::qWait(100);
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/outlay/type")), before);
        combo->setCurrentIndex(1);
        Q_EMIT combo->activated(1);
        QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/outlay/type")), before + 1);
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("branchId")), QStringLiteral("b-2"));
    }

    void editorsOpenWithThePagesKind_data() {
        QTest::addColumn<bool>("construction");
        QTest::addColumn<QString>("button");
        QTest::newRow("kitchen add") << false << "itemOutlaysAdd";
        QTest::newRow("construction add") << true << "itemOutlaysAdd";
        QTest::newRow("construction edit") << true << "itemOutlayEdit_k-1";
    }

    void editorsOpenWithThePagesKind() {
        QFETCH(bool, construction);
        QFETCH(QString, button);
        openPage(construction);
        QTest::mouseClick(m_page->findChild<QPushButton*>(button), Qt::LeftButton);
        EditKitchenOutlayDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture->dialog<EditKitchenOutlayDialog>(QStringLiteral("editKitchenOutlayDialog"))));
        QCOMPARE(dialog->bloc().state().kitchenUploadModel.status,
                 construction ? QStringLiteral("CONSTRUCTION") : QStringLiteral("KITCHEN"));
        QCOMPARE(dialog->bloc().state().initialOutlay.has_value(), button != QStringLiteral("itemOutlaysAdd"));
        dialog->reject();
    }

    void failuresShowTheErrorView_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("branches");
        QTest::addColumn<QString>("message");
        QTest::newRow("server error") << 500 << true << "Xatolik yuz berdi: 500";
        QTest::newRow("refused") << 403 << true << "Malumot mavjud emas: 403";
        QTest::newRow("broken answer") << 200 << true << "Xatolik yuz berdi";
        QTest::newRow("no branch stored") << 200 << false << "Xatolik yuz berdi";
    }

    void failuresShowTheErrorView() {
        QFETCH(int, status);
        QFETCH(bool, branches);
        if (!branches)
            m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        m_fixture->server().on("GET", QStringLiteral("/api/outlay/type"),
                               FakeResponse::json(status, QByteArray(R"({"object":{}})")));
        m_page = makeKitchenOutlayPage(m_fixture->services());
        m_page->setParent(&m_fixture->window);
        m_page->show();
        QTRY_VERIFY(m_page->table().hasError());
        QTest::qWait(50);
        auto* error = m_page->findChild<ErrorAndRetry*>();
        QVERIFY(error);
        QTEST(error->message(), "message");
        if (branches) {
            m_fixture->server().on("GET", QStringLiteral("/api/outlay/type"), FakeResponse::json(200, typedList(2)));
            QTest::mouseClick(error->findChild<QPushButton*>(), Qt::LeftButton);
            QTRY_COMPARE(m_page->table().shownRows(), 2);
        }
    }

    // Without a branch the table fails before anything is asked, so the retry shows the failure
    // again while its button is still delivering the click: the button stays until then.
    void retryWithoutABranchFailsAgain() {
        m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        m_page = makeKitchenOutlayPage(m_fixture->services());
        m_page->setParent(&m_fixture->window);
        m_page->show();
        QTRY_VERIFY(m_page->table().hasError());
        const QPointer<QPushButton> retry = m_page->findChild<ErrorAndRetry*>()->findChild<QPushButton*>();
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY2(retry, "the retry button was deleted inside its own click");
        QVERIFY(m_page->table().hasError());
        QTRY_VERIFY(!retry);
        const QList<ErrorAndRetry*> shown = m_page->findChildren<ErrorAndRetry*>();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->message(), QStringLiteral("Xatolik yuz berdi"));
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/outlay/type")), 0);
    }

    void closedBeforeTheFirstAnswer_data() {
        QTest::addColumn<bool>("construction");
        QTest::newRow("kitchen") << false;
        QTest::newRow("construction") << true;
    }

    void closedBeforeTheFirstAnswer() {
        QFETCH(bool, construction);
        m_fixture->server().on("GET", QStringLiteral("/api/outlay/type"),
                               FakeResponse::json(200, typedList(3)).withDelay(std::chrono::milliseconds(300)));
        m_page = construction ? makeConstructionOutlayPage(m_fixture->services())
                              : makeKitchenOutlayPage(m_fixture->services());
        m_page->setParent(&m_fixture->window);
        m_page->show();
        QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/outlay/type")), 1);
        m_page.reset();
        // Asked after the held one, this answer comes after it too.
        QCOMPARE(runTask(m_fixture->outlays->fetchOutlaysByType(QStringLiteral("b-1"))).size(), 3);
        QVERIFY(m_fixture->window.findChildren<QWidget*>().isEmpty());
        QVERIFY(m_fixture->toasts().isEmpty());
    }

private:
    void openPage(bool construction) {
        m_page = construction ? makeConstructionOutlayPage(m_fixture->services())
                              : makeKitchenOutlayPage(m_fixture->services());
        m_page->setParent(&m_fixture->window);
        m_page->show();
        QTRY_COMPARE(m_page->table().total(), 25);
        QTRY_VERIFY(!m_page->table().isLoading());
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::unique_ptr<ItemOutlaysPage> m_page;
};

KAVSAR_TEST_MAIN(TestItemOutlaysPage)
#include "test_item_outlays_page.moc"
