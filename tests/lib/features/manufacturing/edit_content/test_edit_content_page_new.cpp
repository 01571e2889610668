#include "../manufacture_fixture.h"
#include "core/translation/tr.h"
#include "features/manufacturing/edit_content/edit_content_page_new.h"
#include "support/main/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

const QString kPut = QStringLiteral("/api/content/c-7");

// Biscuits: 10 from 3 of flour and 1 of sugar, gas and light as cost lines.
SingleContentModelNew biscuits(bool costEachOne) {
    ContentModelNew recipe;
    recipe.id = QStringLiteral("c-7");
    recipe.branch = {QStringLiteral("b-1"), QStringLiteral("Markaz")};
    recipe.product = {QStringLiteral("p-1"), QStringLiteral("Pechenye"), {}, 2000.0};
    recipe.quantity = 10;
    recipe.cost = 5000;
    recipe.costEachOne = costEachOne;
    recipe.contentPrice = 32500;
    recipe.totalPrice = 37500;
    ContentProductModelNew flour;
    flour.product = {QStringLiteral("p-2"), QStringLiteral("Un"), {}, 1234.5};
    flour.quantity = 3;
    flour.totalPrice = 30000;
    flour.measurementName = QStringLiteral("kg");
    ContentProductModelNew sugar;
    sugar.product = {QStringLiteral("p-3"), QStringLiteral("Shakar"), {}, 2600.0};
    sugar.quantity = 1;
    sugar.totalPrice = 2500;
    recipe.contentProducts = {flour, sugar};
    recipe.costGetDtoList = {{QStringLiteral("ct-1"), QStringLiteral("Gaz"), 3000.5},
                             {QStringLiteral("ct-2"), QStringLiteral("Svet"), 1999.5}};
    return {recipe};
}

QByteArray bodyOf(const QByteArray& quantity, const QByteArray& cost, const QByteArray& salary, const QByteArray& gas,
                  const QByteArray& costEachOne, const QByteArray& total) {
    return R"({"branchId":"b-1","contentPrice":32500.0,"contentProductDtoList":[)"
           R"({"byProduct":false,"productId":"p-2","quantity":3.0,"totalPrice":30000.0,"productWarehouseAmount":0.0},)"
           R"({"byProduct":false,"productId":"p-3","quantity":1.0,"totalPrice":2500.0,"productWarehouseAmount":0.0}],)"
           R"("cost":)" +
           cost + R"(,"salaryCost":)" + salary + R"(,"costDtoList":[{"costTypeId":"ct-1","sum":)" + gas +
           R"(},{"costTypeId":"ct-2","sum":1999.5}],"costEachOne":)" + costEachOne +
           R"(,"productId":"p-1","productTypePriceId":"","quantity":)" + quantity + R"(,"totalPrice":)" + total + "}";
}

void retype(QLineEdit* field, const QString& text) {
    QVERIFY(field);
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

}  // namespace

class TestEditContentPageNew : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        m_closed.clear();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    // What is sent: the figures as typed, each line with the total it was stored with, and the
    // recipe's total by the cost rule over the typed figures.
    void saveSendsTheFormsFigures_data() {
        QTest::addColumn<bool>("costEachOne");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("untouched") << false << QString() << QString()
                                   << bodyOf("10.0", "5000.0", "0.0", "3000.5", "false", "37500.0");
        QTest::newRow("a quantity with a decimal comma")
            << false << "editContentNewQuantity"
            << "1,5" << bodyOf("1.5", "5000.0", "0.0", "3000.5", "false", "37500.0");
        QTest::newRow("a cost line's sum") << false << "editContentNewCostSum_0"
                                           << "250" << bodyOf("10.0", "5000.0", "0.0", "250.0", "false", "37500.0");
        QTest::newRow("a cost line's sum with its cents")
            << false << "editContentNewCostSum_0"
            << "1 234,56" << bodyOf("10.0", "5000.0", "0.0", "1234.56", "false", "37500.0");
        QTest::newRow("a salary in groups")
            << false << "editContentNewSalary"
            << "1 500,75" << bodyOf("10.0", "5000.0", "1500.75", "3000.5", "false", "39000.75");
        QTest::newRow("a blank salary") << false << "editContentNewSalary"
                                        << "" << bodyOf("10.0", "5000.0", "0.0", "3000.5", "false", "37500.0");
        // Per unit the additional costs count once for each piece of the batch.
        QTest::newRow("per unit") << true << QString() << QString()
                                  << bodyOf("10.0", "5000.0", "0.0", "3000.5", "true", "82500.0");
        QTest::newRow("per unit with a salary")
            << true << "editContentNewSalary"
            << "100" << bodyOf("10.0", "5000.0", "100.0", "3000.5", "true", "83500.0");
        QTest::newRow("per unit, a smaller batch")
            << true << "editContentNewQuantity"
            << "2.5" << bodyOf("2.5", "5000.0", "0.0", "3000.5", "true", "45000.0");
    }

    void saveSendsTheFormsFigures() {
        QFETCH(bool, costEachOne);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, body);
        m_fixture->server().on("PUT", kPut, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        open(biscuits(costEachOne));
        if (!field.isEmpty())
            retype(m_page->findChild<QLineEdit*>(field), typed);
        QTest::mouseClick(save(), Qt::LeftButton);
        QTRY_COMPARE(m_closed, QList<bool>{true});
        QCOMPARE(m_fixture->count("PUT", kPut), 1);
        QCOMPARE(m_fixture->server().lastRequest().body, body);
        QVERIFY(m_fixture->toasts().contains(QStringLiteral("Muvaffaqiyatli tahrirlandi")));
    }

    // The recipe read back after a save and saved again untouched sends the same figures, its
    // cost sums with their decimals.
    void aResaveKeepsEveryFigure() {
        m_fixture->server().on("PUT", kPut, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        open(biscuits(false));
        retype(m_page->findChild<QLineEdit*>(QStringLiteral("editContentNewCostSum_1")), QStringLiteral("1234,56"));
        retype(m_page->findChild<QLineEdit*>(QStringLiteral("editContentNewCost")), QStringLiteral("4234.56"));
        QTest::mouseClick(save(), Qt::LeftButton);
        QTRY_COMPARE(m_closed.size(), 1);
        const QByteArray first = m_fixture->server().lastRequest().body;
        const std::optional<ContentUploadModel> sent = m_page->record();
        QVERIFY(sent);

        SingleContentModelNew stored = biscuits(false);
        stored.content.cost = sent->cost;
        stored.content.totalPrice = sent->totalPrice;
        for (qsizetype i = 0; i < stored.content.costGetDtoList.size(); ++i)
            stored.content.costGetDtoList[i].sum = sent->costDtoList[i].sum;
        open(stored);
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("editContentNewCostSum_1"))->text(),
                 QStringLiteral("1234.56"));
        QTest::mouseClick(save(), Qt::LeftButton);
        QTRY_COMPARE(m_closed.size(), 2);
        QCOMPARE(m_fixture->server().lastRequest().body, first);
        QVERIFY(first.contains(R"("sum":1234.56)"));
    }

    // Text that is no number, or a batch of nothing, is never sent as 0.
    void aFieldWithoutANumberBlocksTheSave_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters in the quantity") << "editContentNewQuantity"
                                                 << "abc"
                                                 << "Miqdor: son kiriting";
        QTest::newRow("no quantity") << "editContentNewQuantity"
                                     << ""
                                     << "Miqdor: son kiriting";
        QTest::newRow("a quantity of 0") << "editContentNewQuantity"
                                         << "0"
                                         << "Miqdor 0 dan katta bo‘lishi kerak";
        QTest::newRow("a price with letters") << "editContentNewPrice"
                                              << "12a"
                                              << "Homashyo narxi: son kiriting";
        QTest::newRow("nan as the cost") << "editContentNewCost"
                                         << "nan"
                                         << "Qoʻshimcha xarajat: son kiriting";
        QTest::newRow("two commas in a cost line") << "editContentNewCostSum_1"
                                                   << "1,2,3"
                                                   << "Svet: son kiriting";
    }

    void aFieldWithoutANumberBlocksTheSave() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        m_fixture->server().on("PUT", kPut, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        open(biscuits(false));
        retype(m_page->findChild<QLineEdit*>(field), typed);
        QTest::mouseClick(save(), Qt::LeftButton);
        QFETCH(QString, message);
        QCOMPARE(m_fixture->toasts(), QStringList{message});
        QCOMPARE(m_fixture->count("PUT", kPut), 0);
        QVERIFY(m_closed.isEmpty());
        QCOMPARE(m_page->findChild<QLineEdit*>(field)->text(), typed);
    }

    // A refused save keeps the form open with what was typed; pressing again can succeed. While
    // the first save waits, a second press sends nothing.
    void aRefusalKeepsTheFormAndOneSaveAtATime() {
        int answers = 0;
        m_fixture->server().on("PUT", kPut, [&answers](const RecordedRequest&) {
            ++answers;
            return answers == 1 ? FakeResponse::json(500, QByteArray(R"({"success":false})"))
                                : FakeResponse::json(200, QByteArray(R"({"success":true})"))
                                      .withDelay(std::chrono::milliseconds(300));
        });
        open(biscuits(false));
        retype(m_page->findChild<QLineEdit*>(QStringLiteral("editContentNewSalary")), QStringLiteral("700"));
        QTest::mouseClick(save(), Qt::LeftButton);
        QTRY_VERIFY(m_fixture->toasts().contains(QStringLiteral("Xatolik yuz berdi")));
        QVERIFY(m_closed.isEmpty());
        QTRY_VERIFY(save()->isEnabled());
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("editContentNewSalary"))->text(), QStringLiteral("700"));

        QTest::mouseClick(save(), Qt::LeftButton);
        QVERIFY(!save()->isEnabled());
        QTest::mouseClick(save(), Qt::LeftButton);
        QTRY_COMPARE(m_closed, QList<bool>{true});
        QCOMPARE(m_fixture->count("PUT", kPut), 2);
    }

    void theBackArrowClosesWithoutSaving() {
        open(biscuits(false));
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("editContentNewBack")), Qt::LeftButton);
        QCOMPARE(m_closed, QList<bool>{false});
        QCOMPARE(m_fixture->count("PUT", kPut), 0);
    }

    // Prices as whole sums, a half away from zero; a line without a measurement shows "-" in
    // the table and nothing after its quantity on its card.
    void theLinesAsTableOrCards() {
        open(biscuits(false));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("editContentNewTitle"))->text(),
                 QStringLiteral("Mahsulot: Pechenye"));
        auto* table = m_page->findChild<QTableWidget*>(QStringLiteral("editContentNewLines"));
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("1235 so‘m"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("kg"));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("-"));
        QCOMPARE(table->item(1, 4)->text(), QStringLiteral("2500 so‘m"));
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("editContentNewQuantity"))->text(),
                 QStringLiteral("10.0"));
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("editContentNewSalary"))->text(), QStringLiteral("0.0"));

        m_page->resize(500, 700);
        QWidget* cards = m_page->findChild<QWidget*>(QStringLiteral("editContentNewCards"));
        QTRY_VERIFY(cards->isVisible());
        QVERIFY(!table->isVisible());
        QWidget* sugar = cards->findChild<QWidget*>(QStringLiteral("editContentNewCard_1"));
        QCOMPARE(sugar->findChild<QLabel*>(QStringLiteral("editContentNewCardText"))->text(),
                 QStringLiteral("Miqdor: 1.0\nNarxi: 2600 so‘m\nUmumiy: 2500 so‘m"));
        m_page->resize(700, 700);
        QTRY_VERIFY(table->isVisible());
    }

    // Switched with the form open and a quantity typed: the title, the headers, the cards and
    // the refusal of a field read in the new language, and the typed quantity stays.
    void theFormFollowsTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        open(biscuits(false));
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("editContentNewQuantity"));
        quantity->setText(QStringLiteral("abc"));
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("editContentNewTitle"))->text(),
                 QStringLiteral("Product: Pechenye"));
        auto* table = m_page->findChild<QTableWidget*>(QStringLiteral("editContentNewLines"));
        QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("Total"));
        QWidget* sugar = m_page->findChild<QWidget*>(QStringLiteral("editContentNewCard_1"));
        QCOMPARE(sugar->findChild<QLabel*>(QStringLiteral("editContentNewCardText"))->text(),
                 QStringLiteral("Quantity: 1.0\nPrice: 2600 UZS\nTotal: 2500 UZS"));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("editContentNewSave"))->text(), QStringLiteral("Save"));
        QCOMPARE(quantity->text(), QStringLiteral("abc"));
        QString problem;
        QVERIFY(!m_page->record(&problem));
        QCOMPARE(problem, QStringLiteral("Quantity: enter a number"));
    }

    void noCostLinesSendsAnEmptyList() {
        m_fixture->server().on("PUT", kPut, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        SingleContentModelNew recipe = biscuits(false);
        recipe.content.costGetDtoList.clear();
        open(recipe);
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("editContentNewCosts"))->findChild<QLineEdit*>());
        QTest::mouseClick(save(), Qt::LeftButton);
        QTRY_COMPARE(m_closed.size(), 1);
        QVERIFY(m_fixture->server().lastRequest().body.contains(R"("costDtoList":[],)"));
    }

private:
    void open(SingleContentModelNew recipe) {
        m_page = std::make_unique<EditContentPageNew>(
            std::move(recipe), QStringLiteral("c-7"), *m_fixture->manufacture, *m_fixture->shell.tr,
            [this](bool saved) { m_closed.append(saved); }, &m_fixture->window);
        m_page->resize(1000, 700);
        m_page->show();
    }
    QPushButton* save() const { return m_page->findChild<QPushButton*>(QStringLiteral("editContentNewSave")); }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<EditContentPageNew> m_page;
    QList<bool> m_closed;
};

KAVSAR_TEST_MAIN(TestEditContentPageNew)
#include "test_edit_content_page_new.moc"
