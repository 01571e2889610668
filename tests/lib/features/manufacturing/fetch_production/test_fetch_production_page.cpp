#include "../manufacture_fixture.h"
#include "../shown_texts.h"
#include "core/translation/tr.h"
#include "features/manufacturing/fetch_production/fetch_production_page.h"
#include "kit/style/error_and_retry.h"
#include "support/main/test_main.h"

#include <QHeaderView>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

QByteArray runJson(const QString& id) {
    return QStringLiteral(R"({"id":"%1","date":0,"product":{"id":"p","name":"Non %1","barcode":"478",)"
                          R"("measurementName":"dona"},"totalQuantity":12,"quantity":10,"invalid":2,)"
                          R"("contentPrice":1000,"totalPrice":1500,"status":"","description":""})")
        .arg(id)
        .toUtf8();
}

QByteArray pageJson(int from, int to, int total) {
    QByteArrayList runs;
    for (int i = from; i < to; ++i)
        runs << runJson(QStringLiteral("r%1").arg(i));
    return R"({"success":true,"object":{"totalItems":)" + QByteArray::number(total) + R"(,"getAllProduction":[)" +
           runs.join(',') + "]}}";
}

// One run with neither a product nor a type price.
const QByteArray kRunWithoutProduct =
    R"({"success":true,"object":{"totalItems":1,"getAllProduction":[{"id":"r9","date":0,"totalQuantity":2.5,)"
    R"("quantity":2,"invalid":0,"contentPrice":100,"totalPrice":150,"status":"","description":""}]}})";

}  // namespace

class TestFetchProductionPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ManufactureFixture>(); }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void rowsShowTheRun() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 1, 1)));
        ProductionGrid& grid = open();
        QTableWidget* table = grid.table();
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("#1"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Non r0"));
        QCOMPARE(table->item(0, 4)->text(), QStringLiteral("12.0 dona"));
        QCOMPARE(table->item(0, 5)->text(), QStringLiteral("10.0 dona"));
        QCOMPARE(table->item(0, 6)->text(), QStringLiteral("2 dona"));
        QCOMPARE(table->item(0, 9)->text(), QStringLiteral("—"));
        QCOMPARE(table->item(0, 10)->text(), QStringLiteral("—"));
        QCOMPARE(grid.findChild<QLabel*>(QStringLiteral("productionCount"))->text(),
                 QStringLiteral("1 / 1 ta ishlab chiqarish"));
        QCOMPARE(grid.findChild<QLabel*>(QStringLiteral("productionMore"))->text(),
                 QStringLiteral("Barcha ma’lumotlar yuklandi"));
        // At start the query carries an empty name.
        QVERIFY(m_fixture->server().lastRequest().target.contains("name=&"));
    }

    // The grid's and the cards' sums in the chosen number format, the shown ones anew when it changes.
    void sumsFollowTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("unitPrice");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "1 234 567.50" << "102 880.63";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "1.234.567,50" << "102.880,63";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "1,234,567.50" << "102,880.63";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "1 234 568" << "102 881";
    }
    void sumsFollowTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, content);
        QFETCH(QString, unitPrice);
        const QByteArray answer =
            R"({"success":true,"object":{"totalItems":1,"getAllProduction":[{"id":"r1","date":0,"totalQuantity":12,)"
            R"("quantity":10,"invalid":0,"contentPrice":1234567.5,"totalPrice":1234567.5,"status":"","description":""}]}})";
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"), FakeResponse::json(200, answer));
        NumberFormatStore& formats = *m_fixture->formats;
        const auto restore = qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        ProductionGrid& grid = open();
        QTRY_COMPARE(grid.runs().size(), 1);
        runTask(formats.setOption(option));
        QCOMPARE(grid.table()->item(0, ProductionGrid::kContentPriceColumn)->text(), content);
        QCOMPARE(grid.table()->item(0, ProductionGrid::kTotalPriceColumn)->text(), content);

        m_page->resize(480, 700);
        QWidget* card = nullptr;
        QTRY_VERIFY((card = m_page->findChild<QWidget*>(QStringLiteral("productionCard_r1"))));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("productionCardValue_2"))->text(), content);
        QVERIFY(card->findChild<QLabel*>(QStringLiteral("productionCardUnitPrice"))->text().endsWith(QStringLiteral(": ") + unitPrice));
        runTask(formats.setOption(option == NumberFormatOption::dotComma2 ? NumberFormatOption::commaDot2
                                                                          : NumberFormatOption::dotComma2));
        const QString other = option == NumberFormatOption::dotComma2 ? QStringLiteral("1,234,567.50")
                                                                      : QStringLiteral("1.234.567,50");
        QTRY_COMPARE(m_page->findChildren<QWidget*>(QStringLiteral("productionCard_r1")).size(), 1);
        card = m_page->findChild<QWidget*>(QStringLiteral("productionCard_r1"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("productionCardValue_2"))->text(), other);
    }

    // The next page comes on scrolling near the end; runs already shown are left out and the
    // numbering goes on.
    void scrollingLoadsTheNextPageWithoutRepeats() {
        m_fixture->server().on(
            "GET", QStringLiteral("/api/production/by-branch/b-1"), [](const RecordedRequest& request) {
                const int page = request.queryValue(QStringLiteral("page")).toInt();
                return FakeResponse::json(200, page == 0 ? pageJson(0, 20, 30) : pageJson(15, 30, 30));
            });
        ProductionGrid& grid = open();
        QCOMPARE(grid.runs().size(), 20);
        QVERIFY(grid.moreAvailable());
        QScrollBar* bar = grid.table()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(grid.runs().size(), 30);
        QCOMPARE(grid.table()->rowCount(), 30);
        QCOMPARE(grid.table()->item(20, 0)->text(), QStringLiteral("#21"));
        QCOMPARE(grid.table()->item(20, 2)->text(), QStringLiteral("Non r20"));
        QVERIFY(!grid.moreAvailable());
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("1"));
    }

    void emptyAnswerEndsThePaging() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 0, 57)));
        ProductionGrid& grid = open();
        QVERIFY(!grid.moreAvailable());
        QCOMPARE(grid.findChild<QLabel*>(QStringLiteral("productionCount"))->text(),
                 QStringLiteral("0 / 57 ta ishlab chiqarish"));
    }

    // A failed read of the runs, in the grid (wide) and in the cards (narrow), is told by the
    // kit's failure view in the user's words, never as a page without runs, and its retry reads
    // again.
    void aFailedReadIsToldWithARetry_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("grid, refused") << 1200 << 400 << "Xato";
        QTest::newRow("grid, forbidden") << 1200 << 403 << "Xato";
        QTest::newRow("grid, server error") << 1200 << 500 << "Xato";
        QTest::newRow("cards, forbidden") << 480 << 403 << "Xato";
        QTest::newRow("cards, server error") << 480 << 500 << "Xato";
    }

    void aFailedReadIsToldWithARetry() {
        QFETCH(int, width);
        QFETCH(int, status);
        QFETCH(QString, reason);
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(status, QByteArray(R"({"success":false,"message":"Xato"})")));
        m_page = std::make_unique<FetchProductionPage>(m_fixture->services(),
                                                       []() -> QCoro::Task<bool> { co_return false; });
        m_page->resize(width, 700);
        m_page->show();
        ErrorAndRetry* failure = nullptr;
        QTRY_VERIFY((failure = m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))) &&
                    failure->isVisible());
        const QString phrase = m_fixture->shell.tr->text(QStringLiteral("load_failure.phrase"));
        QVERIFY2(failure->message().startsWith(phrase), qPrintable(failure->message()));
        QVERIFY2(failure->message().contains(reason), qPrintable(failure->message()));
        QVERIFY(!m_page->findChild<QLabel*>(QStringLiteral("productionCardsEmpty")));
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 2, 2)));
        failure->findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
        if (width < FetchProductionPage::kNarrowBelow)
            QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("productionCard_r1")));
        else
            QTRY_COMPARE(m_page->grid().runs().size(), 2);
        QTRY_VERIFY(!m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
    }

    // Typing sends one search a second after the last key; an emptied box sends no name.
    void searchReachesTheServerOncePerPause() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 1, 1)));
        open();
        m_fixture->server().clearRequests();
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("productionsSearch"));
        QTest::keyClicks(search, QStringLiteral("non"));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->count("GET", QStringLiteral("/api/production/by-branch/b-1")), 1, 5000);
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("name")), QStringLiteral("non"));
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(search, Qt::Key_Backspace);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->count("GET", QStringLiteral("/api/production/by-branch/b-1")), 2, 5000);
        QVERIFY(!m_fixture->server().lastRequest().target.contains("name="));
    }

    // A search typed stays applied when another branch is chosen: that branch is asked with it.
    void anotherBranchKeepsTheSearch() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 1, 1)));
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-2"),
                               FakeResponse::json(200, pageJson(0, 1, 1)));
        open();
        QTest::keyClicks(m_page->findChild<QLineEdit*>(QStringLiteral("productionsSearch")), QStringLiteral("non"));
        QTRY_COMPARE_WITH_TIMEOUT(m_page->bloc().state().searchTerm, std::optional<QString>(QStringLiteral("non")),
                                  5000);
        m_page->bloc().add(
            kavsar::manufacturing::fetch_productions_event::BranchChanged{m_page->bloc().state().branches[1]});
        QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/production/by-branch/b-2")), 1);
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("name")), QStringLiteral("non"));
    }

    void savedRunReloadsTheList() {
        int pages = 0;
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               [&pages](const RecordedRequest&) {
                                   ++pages;
                                   return FakeResponse::json(200, pageJson(0, pages, pages));
                               });
        m_saved = true;
        ProductionGrid& grid = open();
        QCOMPARE(grid.runs().size(), 1);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("productionsAdd")), Qt::LeftButton);
        QTRY_COMPARE(grid.runs().size(), 2);
    }

    // A narrow window shows the first five runs as cards, and never asks for the grid's pages;
    // wide again, the grid starts from its first page.
    void aNarrowWindowShowsTheFirstRunsAsCards() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 5, 30)));
        m_page = std::make_unique<FetchProductionPage>(m_fixture->services(),
                                                       []() -> QCoro::Task<bool> { co_return false; });
        m_page->resize(480, 700);
        m_page->show();
        QWidget* card = nullptr;
        QTRY_VERIFY((card = m_page->findChild<QWidget*>(QStringLiteral("productionCard_r0"))));
        QVERIFY(m_page->isNarrow());
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("productionCard_r4")));
        QVERIFY(m_page->grid().isHidden());
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("productionCardName"))->text(), QStringLiteral("Non r0"));
        const QStringList expected{QStringLiteral("10.0 dona"), QStringLiteral("12.0 dona"), QStringLiteral("1 000.00"),
                                   QStringLiteral("1 500.00"),  QStringLiteral("2 dona"),    QStringLiteral("-")};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(card->findChild<QLabel*>(QStringLiteral("productionCardValue_%1").arg(i))->text(), expected[i]);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("productionCardUnitPrice"))->text(),
                 m_fixture->shell.tr->text(QStringLiteral("manufacture.unit_price")) + QStringLiteral(": ") +
                     QStringLiteral("125.00"));
        QTest::qWait(200);
        const auto sizesAsked = [this] {
            QStringList sizes;
            for (const RecordedRequest& request : m_fixture->server().requests()) {
                if (request.path == u"/api/production/by-branch/b-1")
                    sizes << request.queryValue(QStringLiteral("size"));
            }
            return sizes;
        };
        QVERIFY(!sizesAsked().isEmpty());
        QCOMPARE(sizesAsked().filter(QStringLiteral("20")), QStringList());

        m_page->resize(1200, 700);
        QTRY_COMPARE(sizesAsked().filter(QStringLiteral("20")), QStringList{QStringLiteral("20")});
        QTRY_VERIFY(!m_page->grid().isLoading() && m_page->grid().runs().size() == 5);
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("productionCards"))->isHidden());
    }

    // More runs on the server than a first page that does not fill the grid: nothing to scroll,
    // so no further page is asked for, while the footer still invites scrolling.
    void aShortFirstPageAsksForNoMore() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 3, 30)));
        ProductionGrid& grid = open();
        QCOMPARE(grid.runs().size(), 3);
        QTest::qWait(300);
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/production/by-branch/b-1")), 1);
        QCOMPARE(grid.findChild<QLabel*>(QStringLiteral("productionMore"))->text(),
                 QStringLiteral("Pastga scroll qiling"));
        QCOMPARE(grid.table()->verticalScrollBar()->maximum(), 0);
    }

    // A run of no known product: dashes for the product and its barcode and no unit in the
    // grid, the unknown product's text on its card.
    void aRunWithoutAProduct() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, kRunWithoutProduct));
        ProductionGrid& grid = open();
        QTableWidget* table = grid.table();
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("—"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("—"));
        QCOMPARE(table->item(0, 4)->text(), QStringLiteral("2.5"));
        QCOMPARE(table->item(0, 6)->text(), QStringLiteral("0"));
        m_page->resize(480, 700);
        QWidget* card = nullptr;
        QTRY_VERIFY((card = m_page->findChild<QWidget*>(QStringLiteral("productionCard_r9"))));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("productionCardName"))->text(),
                 m_fixture->shell.tr->text(QStringLiteral("manufacture.unknown_product")));
    }

    // The cards' place says when there is nothing to show.
    void theCardsSayWhenThereIsNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("no run") << 200 << pageJson(0, 0, 0) << "productionCardsEmpty"
                                << "manufacture.no_data";
    }
    void theCardsSayWhenThereIsNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        QFETCH(QString, key);
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(status, answer));
        m_page = std::make_unique<FetchProductionPage>(m_fixture->services(),
                                                       []() -> QCoro::Task<bool> { co_return false; });
        m_page->resize(480, 700);
        m_page->show();
        QLabel* shown = nullptr;
        QTRY_VERIFY((shown = m_page->findChild<QLabel*>(name)));
        QVERIFY(shown->text().startsWith(m_fixture->shell.tr->text(key)));
        QVERIFY(shown->text() != key);
    }

    // A language chosen while the runs are shown renames the search, the branch field and the
    // add button at once.
    void pageFollowsTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 1, 1)));
        open();
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("productionsSearch"));
        QCOMPARE(search->placeholderText(), QStringLiteral("Qidirish"));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(search->placeholderText(), QString::fromUtf8("Поиск"));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("productionsAdd"))->text(), QString::fromUtf8("Добавить"));
        QCOMPARE(m_page->findChild<QWidget*>(QStringLiteral("productionsBranch"))->findChild<QLabel*>()->text(),
                 QString::fromUtf8("Филиал"));
        // A title longer than its column ends in an ellipsis, whole in its tooltip, and comes
        // back whole when the column is widened.
        QTableWidget* table = m_page->findChild<QTableWidget*>(QStringLiteral("productionTable"));
        const QString planned = QString::fromUtf8("Плановое количество");
        QCOMPARE(table->horizontalHeaderItem(4)->toolTip(), planned);
        table->horizontalHeader()->resizeSection(4, 60);
        QVERIFY(table->horizontalHeaderItem(4)->text().endsWith(QChar(0x2026)));
        table->horizontalHeader()->resizeSection(4, 400);
        QCOMPARE(table->horizontalHeaderItem(4)->text(), planned);
    }

    void everyTextFollowsALanguageSwitch_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("grid, Russian") << QStringLiteral("ru") << false;
        QTest::newRow("grid, English") << QStringLiteral("en") << false;
        QTest::newRow("cards, Russian") << QStringLiteral("ru") << true;
        QTest::newRow("cards, English") << QStringLiteral("en") << true;
    }

    // Everything but the runs' own data changes with the language: the field, the button and
    // the search, the grid's headers, tool tips and footer, or the cards' labels.
    void everyTextFollowsALanguageSwitch() {
        QFETCH(QString, language);
        QFETCH(bool, narrow);
        m_fixture->server().on("GET", QStringLiteral("/api/production/by-branch/b-1"),
                               FakeResponse::json(200, pageJson(0, 2, 30)));
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        ProductionGrid& grid = open();
        QCOMPARE(grid.runs().size(), 2);
        if (narrow) {
            m_page->resize(480, 700);
            QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("productionCard_r1")));
        }
        const QStringList data{QStringLiteral("productionCardDate"), QStringLiteral("productionCardName"),
                               QStringLiteral("productionCardValue_")};
        const QMap<QString, QString> before = shownTexts(*m_page, data);
        QVERIFY(before.size() > 6);
        const qsizetype requests = m_fixture->server().requestCount();
        QVERIFY(tr.setLanguage(language));
        // "#" numbers the grid's rows in every language.
        const QStringList faults = untranslatedTexts(before, shownTexts(*m_page, data), {QStringLiteral("#")});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The texts are set anew from what was read; nothing is asked again.
        QCOMPARE(m_fixture->server().requestCount(), requests);
    }

private:
    ProductionGrid& open() {
        const bool saved = m_saved;
        m_page = std::make_unique<FetchProductionPage>(m_fixture->services(),
                                                       [saved]() -> QCoro::Task<bool> { co_return saved; });
        m_page->resize(1200, 500);
        m_page->show();
        (void)QTest::qWaitFor([this] { return m_page->bloc().state().branch && !m_page->grid().isLoading(); }, 5000);
        return m_page->grid();
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<FetchProductionPage> m_page;
    bool m_saved = false;
};

KAVSAR_TEST_MAIN(TestFetchProductionPage)
#include "test_fetch_production_page.moc"
