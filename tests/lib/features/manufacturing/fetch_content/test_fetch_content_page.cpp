#include "../manufacture_fixture.h"
#include "features/manufacturing/fetch_content/content_details_dialog.h"
#include "features/manufacturing/fetch_content/fetch_content_page.h"
#include "kit/widgets/async_paged_table.h"
#include "support/main/test_main.h"
#include "toolkit/charts/ring_chart.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

QByteArray recipesPage(int count, int total) {
    QByteArrayList content;
    for (int i = 0; i < count; ++i)
        content << QStringLiteral(
                       R"({"id":"c%1","branch":{"id":"b-1","name":"Markaz"},"product":{"id":"p","name":"Non"},)"
                       R"("quantity":5,"totalPrice":12500})")
                       .arg(i)
                       .toUtf8();
    return R"({"success":true,"object":{"content":[)" + content.join(',') + R"(],"totalElements":)" +
           QByteArray::number(total) + "}}";
}

QByteArray recipeInFull(double quantity, const boost::json::array& costs) {
    const boost::json::object flour{{"id", "l1"},
                                    {"product", {{"id", "u"}, {"name", "Un"}, {"barcode", "2"}, {"salePrice", 900}}},
                                    {"quantity", 2.5},
                                    {"totalPrice", 2250.4},
                                    {"byProduct", false},
                                    {"lossProduct", false},
                                    {"measurementName", "kg"}};
    const boost::json::object recipe{{"id", "c0"},
                                     {"branch", {{"id", "b-1"}, {"name", "Markaz"}}},
                                     {"product", {{"id", "p"}, {"name", "Non"}, {"barcode", "1"}, {"salePrice", 3000}}},
                                     {"quantity", quantity},
                                     {"cost", 4000},
                                     {"costEachOne", false},
                                     {"contentPrice", 8499.6},
                                     {"totalPrice", 12500},
                                     {"mainMeasurementName", "dona"},
                                     {"contentProducts", boost::json::array{flour}},
                                     {"costGetDtoList", costs}};
    return QByteArray::fromStdString(
        boost::json::serialize(boost::json::object{{"success", true}, {"object", recipe}}));
}

QList<toolkit::charts::RingSection> sectionsOf(QWidget* dialog) {
    auto* view = dialog->findChild<toolkit::charts::RingChart*>(QStringLiteral("contentDetailsChart"));
    return view ? view->sections() : QList<toolkit::charts::RingSection>{};
}

}  // namespace

class TestFetchContentPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ManufactureFixture>(); }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    // The sums in the format given, whichever it is, and the unit in the interface language.
    void rowTexts_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("totalPrice");
        QTest::addColumn<QString>("quantityText");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("unitPrice");
        QTest::newRow("five") << NumberFormatOption::spaceDot2 << 5.0 << 12500.0 << "5.0 dona"
                              << "12 500.00"
                              << "2 500.00";
        QTest::newRow("a fraction, dot comma") << NumberFormatOption::dotComma2 << 2.5 << 1234567.5 << "2.5 dona"
                                               << "1.234.567,50"
                                               << "493.827,00";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << 3.0 << 1000.0 << "3.0 dona"
                                   << "1,000.00"
                                   << "333.33";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << 4.0 << 1234566.0 << "4.0 dona"
                                     << "1 234 566"
                                     << "308 642";
        // A recipe that yields nothing has no unit price to divide out.
        QTest::newRow("nothing made") << NumberFormatOption::spaceDot2 << 0.0 << 1000.0 << "0.0 dona"
                                      << "1 000.00"
                                      << "-";
        QTest::newRow("in Russian") << NumberFormatOption::spaceDot2 << 5.0 << 12500.0 << "5.0 шт."
                                    << "12 500.00"
                                    << "2 500.00";
        QTest::newRow("in English") << NumberFormatOption::spaceDot2 << 5.0 << 12500.0 << "5.0 pcs"
                                    << "12 500.00"
                                    << "2 500.00";
    }

    void rowTexts() {
        QFETCH(NumberFormatOption, option);
        QFETCH(double, quantity);
        QFETCH(double, totalPrice);
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        const QByteArray tag(QTest::currentDataTag());
        QVERIFY(tr.setLanguage(tag == "in Russian"   ? QStringLiteral("ru")
                               : tag == "in English" ? QStringLiteral("en")
                                                     : QStringLiteral("uz")));
        ContentModel content;
        content.quantity = quantity;
        content.totalPrice = totalPrice;
        const ContentRowTexts texts = contentRowTexts(AppNumberFormatter(configOf(option)), tr, content);
        QTEST(texts.quantity, "quantityText");
        QTEST(texts.price, "price");
        QTEST(texts.unitPrice, "unitPrice");
        QCOMPARE(texts.name, QStringLiteral("-"));
        QCOMPARE(texts.section, QStringLiteral("-"));
    }

    // The server is asked for each page; the numbering restarts on every page, and another
    // branch starts again from its first page.
    void pagesAreAskedOfTheServer() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(10, 35)));
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-2"),
                               FakeResponse::json(200, recipesPage(1, 1)));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(1100, 600);
        m_page->show();
        QTRY_COMPARE(m_page->table().total(), 35);
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("0"));
        m_page->table().setRowsPerPage(10);
        auto* next = m_page->table().findChild<QPushButton*>(QStringLiteral("pagedTableNext"));
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(m_page->table().startIndex(), 10);
        QTRY_VERIFY(!m_page->table().isLoading());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(m_page->table().startIndex(), 20);
        QTRY_COMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("size")), QStringLiteral("10"));
        QTRY_VERIFY(!m_page->table().isLoading());
        QCOMPARE(qobject_cast<QLabel*>(m_page->table().cellAt(0, 0))->text(), QStringLiteral("1"));

        QComboBox* branch = m_page->findChild<QWidget*>(QStringLiteral("contentsBranch"))->findChild<QComboBox*>();
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QTRY_COMPARE(m_page->table().total(), 1);
        QCOMPARE(m_page->table().startIndex(), 0);
        QCOMPARE(m_fixture->server().lastRequest().path, QStringLiteral("/api/content/by-branch-pageable/b-2"));
    }

    void twoDeletesInARowBothReport() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(2, 2)));
        m_fixture->server().route("DELETE", Match::Prefix, QStringLiteral("/api/content/"),
                                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(1100, 600);
        m_page->show();
        QTRY_COMPARE(m_page->table().total(), 2);
        connect(&m_page->bloc(), &toolkit::bloc::BlocBase::stateChanged, m_page.get(),
                [this] { m_successes += m_page->bloc().state().status == FetchContentStatus::success ? 1 : 0; });
        m_page->bloc().add(kavsar::manufacturing::fetch_content_event::DeleteContent{QStringLiteral("c0")});
        QTRY_COMPARE(m_successes, 1);
        m_page->bloc().add(kavsar::manufacturing::fetch_content_event::DeleteContent{QStringLiteral("c1")});
        QTRY_COMPARE(m_successes, 2);
        QCOMPARE(m_fixture->count("DELETE", QStringLiteral("/api/content/c1")), 1);
    }

    // The details of a recipe from its row: figures as whole sums, the unit cost, the lines and
    // each cost's share of the additional costs; a ninth cost line is blue again.
    // The sums are whole so'm in the chosen number format.
    void detailsOfARecipe_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("lineTotal");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "8 500 soʻm"
                                   << "2 500 soʻm"
                                   << "2 250 so'm";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "8.500 soʻm"
                                   << "2.500 soʻm"
                                   << "2.250 so'm";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "8,500 soʻm"
                                   << "2,500 soʻm"
                                   << "2,250 so'm";
    }
    void detailsOfARecipe() {
        QFETCH(NumberFormatOption, option);
        NumberFormatStore& formats = *m_fixture->formats;
        const auto restore = qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        runTask(formats.setOption(option));
        boost::json::array costs;
        for (int i = 0; i < 9; ++i)
            costs.push_back(boost::json::object{{"costTypeId", "t" + std::to_string(i)},
                                                {"costTypeName", "Xarajat " + std::to_string(i)},
                                                {"sum", i == 0   ? 3000
                                                        : i == 1 ? 1000
                                                                 : 0}});
        QDialog* details = openDetails(recipeInFull(5, costs));
        QVERIFY(details);
        QCOMPARE(details->findChild<QLabel*>(QStringLiteral("contentDetailsTitle"))->text(), QStringLiteral("Non"));
        QCOMPARE(details->findChild<QLabel*>(QStringLiteral("contentDetailsQuantity"))->text(),
                 QStringLiteral("5.0 dona"));
        QTEST(details->findChild<QLabel*>(QStringLiteral("contentDetailsMaterial"))->text(), "material");
        QTEST(details->findChild<QLabel*>(QStringLiteral("contentDetailsUnit"))->text(), "unit");
        QCOMPARE(details->findChild<QLabel*>(QStringLiteral("contentDetailsLine_0"))->text(),
                 QStringLiteral("Un\n2.5 kg"));
        QTEST(details->findChild<QLabel*>(QStringLiteral("contentDetailsLineTotal_0"))->text(), "lineTotal");
        const QList<toolkit::charts::RingSection> sections = sectionsOf(details);
        QCOMPARE(sections.size(), 9);
        QCOMPARE(sections[0].lines, QStringList{QStringLiteral("75.0%")});
        QCOMPARE(sections[1].lines, QStringList{QStringLiteral("25.0%")});
        QCOMPARE(sections[8].color, sections[0].color);
        QVERIFY(sections[7].color != sections[0].color);
        QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("contentDetailsClose")), Qt::LeftButton);
        QTRY_VERIFY(!m_page->findChild<QDialog*>(QStringLiteral("contentDetailsDialog")));
    }

    void aRecipeThatYieldsNothingHasNoUnitCost() {
        QDialog* details = openDetails(recipeInFull(0, {}));
        QVERIFY(details);
        QVERIFY(!details->findChild<QWidget*>(QStringLiteral("contentDetailsUnitCost")));
        QVERIFY(!details->findChild<QWidget*>(QStringLiteral("contentDetailsChart")));
    }

    void detailsThatCannotBeReadShowAnAlert() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/c0"),
                               FakeResponse::json(404, QByteArray("{\"success\":false,\"message\":\"topilmadi\"}")));
        openPage();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("contentInfo_c0")), Qt::LeftButton);
        QDialog* alert = nullptr;
        QTRY_VERIFY((alert = m_page->findChild<QDialog*>(QStringLiteral("contentDetailsError"))));
        QTRY_VERIFY(!m_page->findChild<QDialog*>(QStringLiteral("contentDetailsLoading")));
        QVERIFY(alert->findChild<QLabel*>(QStringLiteral("contentDetailsErrorText"))
                    ->text()
                    .startsWith(QStringLiteral("Ma’lumot yuklanmadi: ")));
        QVERIFY(!m_page->findChild<QDialog*>(QStringLiteral("contentDetailsDialog")));
    }

    // While the recipe is read a wait in the shared frame shows, which the user cannot close;
    // the answer replaces it with the details.
    void theWaitForARecipeCannotBeClosed() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/c0"),
                               FakeResponse::json(200, recipeInFull(5, {})).withDelay(std::chrono::milliseconds(1000)));
        openPage();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("contentInfo_c0")), Qt::LeftButton);
        AppDialog* loading = nullptr;
        QTRY_VERIFY((loading = m_page->window()->findChild<AppDialog*>(QStringLiteral("contentDetailsLoading"))));
        QVERIFY(loading->findChild<QWidget*>(QStringLiteral("contentDetailsRing")));
        QVERIFY(!loading->isClosable());
        QTest::keyClick(loading, Qt::Key_Escape);
        QVERIFY(loading->isVisible());
        QTRY_VERIFY(m_page->findChild<QDialog*>(QStringLiteral("contentDetailsDialog")));
        QTRY_VERIFY(!m_page->findChild<QDialog*>(QStringLiteral("contentDetailsLoading")));
    }

    // The list closed while the recipe is read: its answer shows nothing.
    void aLateAnswerShowsNothing() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/c0"),
                               FakeResponse::json(200, recipeInFull(5, {})).withDelay(std::chrono::milliseconds(200)));
        openPage();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("contentInfo_c0")), Qt::LeftButton);
        QTRY_VERIFY(m_page->findChild<QDialog*>(QStringLiteral("contentDetailsLoading")));
        m_page.reset();
        QTest::qWait(400);
        for (QWidget* shown : QApplication::topLevelWidgets())
            QVERIFY(!shown->objectName().startsWith(QStringLiteral("contentDetails")));
    }

    // A narrow window lists the first 100 recipes as cards with the row's texts; a wide one
    // shows the table again.
    void aNarrowWindowShowsCards() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(3, 3)));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(480, 700);
        m_page->show();
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("contentCard_c2")));
        QVERIFY(m_page->isNarrow());
        QVERIFY(m_page->table().isHidden());
        bool askedForTheCards = false;
        for (const RecordedRequest& request : m_fixture->server().requests())
            askedForTheCards = askedForTheCards || (request.queryValue(QStringLiteral("page")) == u"0" &&
                                                    request.queryValue(QStringLiteral("size")) == u"100");
        QVERIFY(askedForTheCards);
        QWidget* card = m_page->findChild<QWidget*>(QStringLiteral("contentCard_c0"));
        const QStringList expected{QStringLiteral("Non"),
                                   QStringLiteral("-"),
                                   QStringLiteral("5.0 dona"),
                                   QStringLiteral("12 500.00"),
                                   QStringLiteral("2 500.00"),
                                   QStringLiteral("Markaz")};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(card->findChild<QLabel*>(QStringLiteral("contentCardValue_%1").arg(i))->text(), expected[i]);
        QVERIFY(card->findChild<QPushButton*>(QStringLiteral("contentCardDelete_c0")));
        // Deleting is offered in the cards alone.
        QVERIFY(!m_page->table().findChild<QPushButton*>(QStringLiteral("contentCardDelete_c0")));
        // The shown sums follow a change of the number format.
        NumberFormatStore& formats = *m_fixture->formats;
        const auto restore = qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        runTask(formats.setOption(NumberFormatOption::dotComma2));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("contentCardValue_3"))->text(), QStringLiteral("12.500,00"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("contentCardValue_4"))->text(), QStringLiteral("2.500,00"));

        m_page->resize(1100, 700);
        QTRY_VERIFY(m_page->table().isVisible());
        QVERIFY(!m_page->isNarrow());
        QTRY_VERIFY(!m_page->table().isLoading() && m_page->table().cellAt(0, 4));
        QCOMPARE(qobject_cast<QLabel*>(m_page->table().cellAt(0, 4))->text(), QStringLiteral("12.500,00"));
        runTask(formats.setOption(NumberFormatOption::commaDot2));
        QCOMPARE(qobject_cast<QLabel*>(m_page->table().cellAt(0, 4))->text(), QStringLiteral("12,500.00"));
        QCOMPARE(qobject_cast<QLabel*>(m_page->table().cellAt(0, 5))->text(), QStringLiteral("2,500.00"));
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("contentCards"))->isHidden());
    }

    // The hidden table reads nothing while the cards show, and its page once it shows again.
    void aNarrowWindowReadsOnlyTheCards() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(3, 3)));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(480, 700);
        m_page->show();
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("contentCard_c2")));
        QTest::qWait(200);
        const auto pageSizesAsked = [this] {
            QStringList sizes;
            for (const RecordedRequest& request : m_fixture->server().requests()) {
                if (request.path == u"/api/content/by-branch-pageable/b-1")
                    sizes << request.queryValue(QStringLiteral("size"));
            }
            return sizes;
        };
        QCOMPARE(pageSizesAsked(), QStringList{QStringLiteral("100")});

        m_page->resize(1100, 700);
        QTRY_COMPARE(pageSizesAsked(), (QStringList{QStringLiteral("100"), QStringLiteral("10")}));
        QTRY_VERIFY(m_page->findChild<QPushButton*>(QStringLiteral("contentInfo_c2")));
    }

    void aCardIsDeletedOnlyWhenConfirmed_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void aCardIsDeletedOnlyWhenConfirmed() {
        QFETCH(bool, confirmed);
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(2, 2)));
        m_fixture->server().route("DELETE", Match::Prefix, QStringLiteral("/api/content/"),
                                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(480, 700);
        m_page->show();
        QPushButton* remove = nullptr;
        QTRY_VERIFY((remove = m_page->findChild<QPushButton*>(QStringLiteral("contentCardDelete_c1"))));
        QTest::mouseClick(remove, Qt::LeftButton);
        QDialog* question = nullptr;
        QTRY_VERIFY((question = m_page->findChild<QDialog*>(QStringLiteral("confirmDialog"))));
        QVERIFY(question->maximumWidth() <= 368);
        const int readsBefore = m_fixture->count("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"));
        QTest::mouseClick(question->findChild<QPushButton*>(confirmed ? QStringLiteral("confirmDialogAccept")
                                                                      : QStringLiteral("confirmDialogCancel")),
                          Qt::LeftButton);
        if (confirmed) {
            QTRY_COMPARE(m_fixture->count("DELETE", QStringLiteral("/api/content/c1")), 1);
            // The cards are read again after the delete; the hidden table is not.
            QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/content/by-branch-pageable/b-1")),
                         readsBefore + 1);
            QTest::qWait(200);
            QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/content/by-branch-pageable/b-1")), readsBefore + 1);
        } else {
            QTest::qWait(200);
            QCOMPARE(m_fixture->count("DELETE", QStringLiteral("/api/content/c1")), 0);
        }
    }

    void cardsThatCannotBeReadSaySo() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(500, QByteArray(R"({"success":false,"message":"xato"})")));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(480, 700);
        m_page->show();
        QLabel* failed = nullptr;
        QTRY_VERIFY((failed = m_page->findChild<QLabel*>(QStringLiteral("contentCardsError"))));
        QCOMPARE(failed->text(), QStringLiteral("Xatolik yuz berdi"));
    }

    // A recipe without a unit of its own is counted in pieces, in the interface language.
    void detailsWithoutAUnitCountPieces() {
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QDialog* details = openDetails(recipeInFull(5, {}).replace(R"("mainMeasurementName":"dona",)", ""));
        QVERIFY(details);
        QCOMPARE(details->findChild<QLabel*>(QStringLiteral("contentDetailsQuantity"))->text(),
                 QStringLiteral("5.0 pcs"));
    }

    // A language chosen while the recipes are shown renames the add button and the table's
    // header at once.
    void pageFollowsTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        openPage();
        auto* header = m_page->findChild<QLabel*>(QStringLiteral("pagedTableHeader1"));
        QCOMPARE(header->text(), QStringLiteral("Tarkib"));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(header->text(), QString::fromUtf8("Рецепт"));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("contentsAdd"))->text(),
                 QString::fromUtf8("Добавить рецепт"));
        QCOMPARE(
            m_page->findChild<QWidget*>(QStringLiteral("contentsBranch"))->findChild<QComboBox*>()->placeholderText(),
            QString::fromUtf8("Выберите филиал"));
    }

    // The cards of a narrow window rename their captions at once, without reading again.
    void narrowCardsFollowTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(1, 1)));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(480, 700);
        m_page->show();
        QWidget* card = nullptr;
        QTRY_VERIFY((card = m_page->findChild<QWidget*>(QStringLiteral("contentCard_c0"))));
        auto* caption = card->findChild<QLabel*>(QStringLiteral("contentCardCaption_0"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("Tarkib: "));
        auto* quantity = card->findChild<QLabel*>(QStringLiteral("contentCardValue_2"));
        QCOMPARE(quantity->text(), QStringLiteral("5.0 dona"));
        const int reads = m_fixture->count("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(caption->text(), QString::fromUtf8("Состав: "));
        QCOMPARE(quantity->text(), QString::fromUtf8("5.0 шт."));
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(caption->text(), QStringLiteral("Recipe: "));
        QCOMPARE(quantity->text(), QStringLiteral("5.0 pcs"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("contentCardValue_0"))->text(), QStringLiteral("Non"));
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/content/by-branch-pageable/b-1")), reads);
    }

    void closedBeforeTheFirstAnswer() {
        const QString list = QStringLiteral("/api/content/by-branch-pageable/b-1");
        m_fixture->server().on("GET", list,
                               FakeResponse::json(200, recipesPage(1, 1)).withDelay(std::chrono::milliseconds(300)));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(1100, 600);
        m_page->show();
        QTRY_COMPARE(m_fixture->count("GET", list), 1);
        m_page.reset();
        // Asked after the held one, this answer comes after it too.
        QCOMPARE(runTask(m_fixture->manufacture->fetchContentPageable(QStringLiteral("b-1"), 0, 10)).totalElements,
                 qint64(1));
        for (QWidget* shown : QApplication::topLevelWidgets())
            QVERIFY(!shown->objectName().startsWith(QStringLiteral("content")));
    }

private:
    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<FetchContentPage> m_page;
    int m_successes = 0;

    void openPage() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(1, 1)));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->resize(1100, 600);
        m_page->show();
        QTRY_VERIFY(m_page->findChild<QPushButton*>(QStringLiteral("contentInfo_c0")));
    }

    QDialog* openDetails(const QByteArray& answer) {
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/c0"), FakeResponse::json(200, answer));
        openPage();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("contentInfo_c0")), Qt::LeftButton);
        QDialog* details = nullptr;
        [&] { QTRY_VERIFY((details = m_page->findChild<QDialog*>(QStringLiteral("contentDetailsDialog")))); }();
        return details;
    }
};

KAVSAR_TEST_MAIN(TestFetchContentPage)
#include "test_fetch_content_page.moc"
