#include "../manufacture_fixture.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/manufacturing/edit_production/edit_production_page.h"
#include "kit/style/error_and_retry.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

Q_DECLARE_METATYPE(kavsar::NumberFormatOption)

namespace {

// A recipe for 10 with 2.5 of flour (3 in stock) and a by-product line.
const QByteArray kRecipe =
    R"({"success":true,"object":{"id":"r-1","branch":{"id":"b-1","name":"Markaz"},)"
    R"("product":{"id":"p-non","name":"Non","barcode":"478","salePrice":3000},"quantity":10,"cost":0,)"
    R"("costEachOne":false,"contentPrice":25000,"totalPrice":25000,"contentProducts":[)"
    R"({"id":"l-1","product":{"id":"m-un","name":"Un","barcode":"1","salePrice":12000},"quantity":2.5,)"
    R"("totalPrice":25000,"byProduct":false,"lossProduct":false,"measurementName":"kg","productWarehouseAmount":3},)"
    R"({"id":"l-2","product":{"id":"m-kepak","name":"Kepak","barcode":"2","salePrice":400},"quantity":1,)"
    R"("totalPrice":300,"byProduct":true,"lossProduct":false,"measurementName":"kg","productWarehouseAmount":0}],)"
    R"("costGetDtoList":[]}})";

// The recipe's one cost line.
const QByteArray kRecipeCosts = R"("costGetDtoList":[{"costTypeId":"ct-1","costTypeName":"Gaz","sum":5000}])";

// Two employees of the branch found by name.
const QByteArray kEmployees = R"({"success":true,"object":{"content":[)"
                              R"({"id":"u-7","firstName":"Ali","lastName":"Valiyev","role":{"name":"Novvoy"}},)"
                              R"({"id":"u-8","firstName":"Vali","lastName":"Aliyev","role":{"name":"Usta"}}]}})";

// A product bought at 100 and sold at 150.
const QByteArray kOil =
    R"({"success":true,"object":[{"productId":"m-moy","name":"Moy","buyPrice":100,"salePrice":150}]})";

}  // namespace

class TestEditProductionPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        serveTheBranchLists();
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/r-1"), FakeResponse::json(200, kRecipe));
        m_fixture->server().on("POST", QStringLiteral("/api/production"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
        openWithTheRecipe();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    // The amount boxes take the amounts scaled to the run quantity, and the totals follow.
    void amountsFollowTheRunQuantity_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("flour");
        QTest::addColumn<double>("flourTotal");
        QTest::newRow("the recipe's own") << QString() << "2.5" << 25000.0;
        QTest::newRow("doubled") << "20"
                                 << "5" << 50000.0;
        QTest::newRow("a fraction") << "3"
                                    << "0.75" << 7500.0;
    }

    void amountsFollowTheRunQuantity() {
        QFETCH(QString, typed);
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        QCOMPARE(quantity->text(), QStringLiteral("10"));
        if (!typed.isEmpty()) {
            quantity->clear();
            QTest::keyClicks(quantity, typed);
        }
        QFETCH(QString, flour);
        QFETCH(double, flourTotal);
        auto* amount = m_page->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_0"));
        QTRY_COMPARE(amount->text(), flour);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList[0].totalPrice, flourTotal);
    }

    // A click into a filled box selects its number, so what is typed replaces it: 20 typed
    // into the quantity's 10 is 20, not 1020.
    void aClickedBoxTakesTheNumberTypedInPlaceOfItsOwn_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("the run's quantity") << "productionQuantity"
                                            << "20";
        QTest::newRow("a line's amount") << "productionLineAmount_0"
                                         << "4";
        QTest::newRow("the defective units") << "productionInvalid"
                                             << "3";
    }
    void aClickedBoxTakesTheNumberTypedInPlaceOfItsOwn() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        auto* field = m_page->findChild<QLineEdit*>(box);
        QVERIFY(field && !field->text().isEmpty());
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
    }

    // The clean cost and the total are drawn from the lines as the keystroke that rescaled them
    // left them, not from the lines before it.
    // Both are written in the chosen number format, anew when it changes on the open page.
    void theFiguresFollowTheRescaledLines_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("clean");
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("shown");
        // Flour at 10 000 a kg less the by-product at 400 a kg: 5 and 2 kg, then 0.75 and 0.3.
        QTest::newRow("doubled") << "20" << 49200.0 << NumberFormatOption::spaceDot2 << "49 200.00";
        QTest::newRow("a fraction") << "3" << 7380.0 << NumberFormatOption::dotComma2 << "7.380,00";
        QTest::newRow("doubled, comma dot") << "20" << 49200.0 << NumberFormatOption::commaDot2 << "49,200.00";
        QTest::newRow("a fraction, no decimals") << "3" << 7380.0 << NumberFormatOption::space0 << "7 380";
    }

    void theFiguresFollowTheRescaledLines() {
        QFETCH(QString, typed);
        QFETCH(double, clean);
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, shown);
        NumberFormatStore& formats = *m_fixture->formats;
        const auto backToTheDefault =
            qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        runTask(formats.setOption(option));
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        quantity->clear();
        QTest::keyClicks(quantity, typed);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.totalQuantity, typed.toDouble());
        QTRY_COMPARE(m_page->bloc().state().cleanRowMaterialPrice(), clean);
        const Tr& tr = *m_fixture->shell.tr;
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("productionClean"))->text(),
                 tr.text(QStringLiteral("edit_production.total_clean_cost")) + QStringLiteral(": ") + shown);
        // No extra costs: the total is the clean cost.
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("productionTotal"))->text(),
                 tr.text(QStringLiteral("edit_production.total_sum_args")) + QStringLiteral(": ") + shown);
    }

    // An amount box shows its amount in the chosen number format with the decimals it takes
    // (the by-product's 1 kg for a recipe of 10 is 0.2 kg in a run of 2, not the binary value's
    // 17 digits), and takes a typed amount in the same format.
    void amountsShowAndTypeInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("runQuantity");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("read");
        QTest::newRow("decimal point") << NumberFormatOption::spaceDot2 << "2"
                                       << "0.2"
                                       << "1.5" << 1.5;
        QTest::newRow("decimal comma") << NumberFormatOption::dotComma2 << "2"
                                       << "0,2"
                                       << "1,5" << 1.5;
        QTest::newRow("a format without decimals") << NumberFormatOption::space0 << "2"
                                                   << "0.2"
                                                   << "0.25" << 0.25;
        QTest::newRow("a whole amount") << NumberFormatOption::commaDot2 << "30"
                                        << "3"
                                        << "12" << 12.0;
    }

    void amountsShowAndTypeInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        NumberFormatStore& formats = *m_fixture->formats;
        // The choice is saved with the preferences every test shares.
        const auto backToTheDefault =
            qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        runTask(formats.setOption(option));
        openWithTheRecipe();
        QFETCH(QString, runQuantity);
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        quantity->clear();
        QTest::keyClicks(quantity, runQuantity);
        QFETCH(QString, shown);
        auto* byProduct = m_page->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_1"));
        QTRY_COMPARE(byProduct->text(), shown);
        QCOMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList[1].quantity,
                 byProduct->text().replace(u',', u'.').toDouble());

        QFETCH(QString, typed);
        QFETCH(double, read);
        byProduct->clear();
        QTest::keyClicks(byProduct, typed);
        QCOMPARE(byProduct->text(), typed);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList[1].quantity, read);
    }

    void shortStockIsMarkedOnMaterialsOnly() {
        auto* note = m_page->findChild<QLabel*>(QStringLiteral("productionLineShort_0"));
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("20"));
        QTRY_VERIFY(note->isVisible());
        m_page->findChild<QRadioButton*>(QStringLiteral("productionLineByProduct_0"))->click();
        QTRY_VERIFY(m_page->bloc().state().productionUploadModel.contentProductDtoList[0].byProduct);
        note = m_page->findChild<QLabel*>(QStringLiteral("productionLineShort_0"));
        QTRY_VERIFY(!note->isVisible());
    }

    void saveNeedsDescriptionAndShift() {
        auto* save = m_page->findChild<QPushButton*>(QStringLiteral("productionSave"));
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(m_page->findChild<QPlainTextEdit*>(QStringLiteral("productionDescription")),
                         QStringLiteral("Kechki"));
        QVERIFY(!save->isEnabled());
        auto* shift = m_page->findChild<QComboBox*>(QStringLiteral("productionShift"));
        shift->setCurrentIndex(1);
        Q_EMIT shift->activated(1);
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_closed, std::optional<bool>(true));
        const boost::json::object sent = m_fixture->server().lastRequest().json().as_object();
        QCOMPARE(sent.at("selectedSmen").as_string(), "NOCH");
        QCOMPARE(sent.at("description").as_string(), "Kechki");
        QVERIFY(!sent.at("date").as_string().empty());
    }

    // A refused save shows why and leaves the page as it was, to be saved again.
    void aRefusedSaveCanBeSentAgain() {
        m_fixture->server().on("POST", QStringLiteral("/api/production"),
                               FakeResponse::json(400, QByteArray(R"({"success":false,"object":null})")));
        QTest::keyClicks(m_page->findChild<QPlainTextEdit*>(QStringLiteral("productionDescription")),
                         QStringLiteral("Kechki"));
        auto* shift = m_page->findChild<QComboBox*>(QStringLiteral("productionShift"));
        shift->setCurrentIndex(2);
        Q_EMIT shift->activated(2);
        auto* save = m_page->findChild<QPushButton*>(QStringLiteral("productionSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(toastTexts().size(), 1);
        QVERIFY(!toastTexts().constFirst().isEmpty());
        QVERIFY(!m_closed);
        QTRY_VERIFY(save->isEnabled());
        QCOMPARE(m_page->findChild<QPlainTextEdit*>(QStringLiteral("productionDescription"))->toPlainText(),
                 QStringLiteral("Kechki"));
        QCOMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList.size(), 2);

        m_fixture->server().on("POST", QStringLiteral("/api/production"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_closed, std::optional<bool>(true));
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/production")), 2);
    }

    // Each check of the form shows its message while it fails, and the save waits for all.
    void eachCheckSaysWhatIsMissing() {
        const auto failing = [this] {
            QStringList shown;
            for (const char* name : {"productionContentCheck", "productionQuantityCheck", "productionDescriptionCheck",
                                     "productionShiftCheck"}) {
                if (m_page->findChild<QLabel*>(QString::fromLatin1(name))->isVisible())
                    shown << QString::fromLatin1(name);
            }
            return shown;
        };
        auto* save = m_page->findChild<QPushButton*>(QStringLiteral("productionSave"));
        QTRY_COMPARE(failing(), (QStringList{"productionDescriptionCheck", "productionShiftCheck"}));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("productionDescriptionCheck"))->text(),
                 m_fixture->shell.tr->text(QStringLiteral("edit_production.description_validator")));
        QTest::keyClicks(m_page->findChild<QPlainTextEdit*>(QStringLiteral("productionDescription")),
                         QStringLiteral("Kechki"));
        auto* shift = m_page->findChild<QComboBox*>(QStringLiteral("productionShift"));
        shift->setCurrentIndex(0);
        Q_EMIT shift->activated(0);
        QTRY_COMPARE(failing(), QStringList());
        QVERIFY(save->isEnabled());

        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        quantity->clear();
        QTRY_COMPARE(failing(), QStringList{"productionQuantityCheck"});
        QVERIFY(!save->isEnabled());
        // 0 is a quantity typed, unlike an empty box, though the run holds 0 for both.
        QTest::keyClicks(quantity, QStringLiteral("0"));
        QTRY_COMPARE(failing(), QStringList());

        // Back from making by hand, no recipe is chosen.
        auto* mode = m_page->findChild<QCheckBox*>(QStringLiteral("productionMode"));
        mode->click();
        mode->click();
        QTRY_VERIFY(failing().contains(QStringLiteral("productionContentCheck")));
        QVERIFY(!save->isEnabled());
    }

    // A line's amount, a cost sum and a lost line's amount may not be left empty: the box shows
    // its message and the save waits. A 0 typed in is an amount: it passes and is sent as 0.
    // The lost lines' boxes are off the form while the defective count is 0.
    void anEmptyBoxHoldsTheSave_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("field");
        QTest::newRow("line amount") << "productionLineAmount_0"
                                     << "edit_production.enter_price"
                                     << "contentProductDtoList"
                                     << "quantity";
        QTest::newRow("cost sum") << "productionCostSum_0"
                                  << "edit_production.add_cost_validate"
                                  << "costDtoList"
                                  << "sum";
        QTest::newRow("lost amount") << "productionLostAmount_0"
                                     << "edit_production.enter_price"
                                     << "lossContentProductDtoList"
                                     << "quantity";
    }

    void anEmptyBoxHoldsTheSave() {
        QFETCH(QString, box);
        QFETCH(QString, message);
        QFETCH(QString, list);
        QFETCH(QString, field);
        m_fixture->server().on(
            "GET", QStringLiteral("/api/content/new/r-1"),
            FakeResponse::json(200, QByteArray(kRecipe).replace(R"("costGetDtoList":[])", kRecipeCosts)));
        Q_EMIT m_page->findChild<QComboBox*>(QStringLiteral("productionContent"))->activated(0);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.costDtoList.size(), 1);
        auto* defects = m_page->findChild<QLineEdit*>(QStringLiteral("productionInvalid"));
        defects->clear();
        QTest::keyClicks(defects, QStringLiteral("1"));
        ProductForTradeModel yeast;
        yeast.productId = QStringLiteral("m-yog");
        yeast.name = QStringLiteral("Yog'");
        yeast.salePrice = 150;
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::ProductAdded{yeast});
        QTest::keyClicks(m_page->findChild<QPlainTextEdit*>(QStringLiteral("productionDescription")),
                         QStringLiteral("Kechki"));
        auto* shift = m_page->findChild<QComboBox*>(QStringLiteral("productionShift"));
        shift->setCurrentIndex(0);
        Q_EMIT shift->activated(0);
        auto* save = m_page->findChild<QPushButton*>(QStringLiteral("productionSave"));
        QTRY_VERIFY(save->isEnabled());

        QLineEdit* edited = nullptr;
        QTRY_VERIFY((edited = m_page->findChild<QLineEdit*>(box)));
        auto* check = m_page->findChild<QLabel*>(box + QStringLiteral("Check"));
        QVERIFY(check);
        QVERIFY(!check->isVisible());
        QCOMPARE(check->text(), message.contains(QLatin1Char('.')) ? m_fixture->shell.tr->text(message) : message);
        edited->selectAll();
        QTest::keyClick(edited, Qt::Key_Backspace);
        QTRY_VERIFY(check->isVisible());
        QVERIFY(!save->isEnabled());
        if (list == QStringLiteral("lossContentProductDtoList")) {
            QTest::keyClick(defects, Qt::Key_Backspace);
            QTRY_VERIFY(save->isEnabled());
            QVERIFY(!check->isVisible());
            QTest::keyClicks(defects, QStringLiteral("1"));
            QTRY_VERIFY(!save->isEnabled());
            QVERIFY(check->isVisible());
        }
        QTest::keyClicks(edited, QStringLiteral("0"));
        QTRY_VERIFY(save->isEnabled());
        QVERIFY(!check->isVisible());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_closed, std::optional<bool>(true));
        const boost::json::value sent = m_fixture->server().lastRequest().json();
        QCOMPARE(sent.at(list.toStdString()).at(0).at(field.toStdString()).to_number<double>(), 0.0);
    }

    // Employees found by name are added once each; their salaries are totalled on the card and
    // count in the extra costs; a cleared salary box is a salary of 0.
    void salariesCountInTheExtraCosts() {
        m_fixture->server().on("GET", QStringLiteral("/api/user/get-user-by-name/b-1"),
                               FakeResponse::json(200, kEmployees));
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("productionEmployeeSearch"));
        auto* found = m_page->findChild<QListWidget*>(QStringLiteral("productionEmployeeFound"));
        const auto pick = [&](int row) {
            QTest::keyClicks(search, QStringLiteral("li"));
            QTRY_COMPARE(found->count(), 2);
            QCOMPARE(found->item(0)->text(), QStringLiteral("Ali Valiyev (Novvoy)"));
            QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, found->visualItemRect(found->item(row)).center());
            QTRY_VERIFY(search->text().isEmpty());
        };
        pick(0);
        pick(1);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.employeeDtoList.size(), 2);
        pick(0);
        QTest::qWait(50);
        QCOMPARE(m_page->bloc().state().productionUploadModel.employeeDtoList.size(), 2);

        QLineEdit* first = nullptr;
        QTRY_VERIFY((first = m_page->findChild<QLineEdit*>(QStringLiteral("productionSalary_0"))));
        QTest::keyClicks(first, QStringLiteral("300000"));
        auto* second = m_page->findChild<QLineEdit*>(QStringLiteral("productionSalary_1"));
        QTest::keyClicks(second, QStringLiteral("200000"));
        auto* total = m_page->findChild<QLabel*>(QStringLiteral("productionSalaryTotal"));
        QTRY_COMPARE(total->text(),
                     QStringLiteral("Jami: 500 000.00 so'm"));
        QCOMPARE(m_page->bloc().state().additionalCosts(), 500000.0);
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("productionCostTotal"))->text(),
                 QStringLiteral("500 000.00 So'm"));

        second->selectAll();
        QTest::keyClick(second, Qt::Key_Backspace);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.employeeDtoList[1].salary, 0.0);
        QTRY_COMPARE(total->text(),
                     QStringLiteral("Jami: 300 000.00 so'm"));
    }

    // A product lost with the defects counts its sale price times its amount from the moment
    // it is shown; the same product is refused a second time; a defect count of 0 hides the
    // section and a count again shows it with its lines.
    void lostProductsAreValuedAndNotDoubled() {
        m_fixture->server().on("GET", QStringLiteral("/api/product/search/b-1"), FakeResponse::json(200, kOil));
        auto* defects = m_page->findChild<QLineEdit*>(QStringLiteral("productionInvalid"));
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("productionLostSearch"));
        QVERIFY(!search->isVisible());
        defects->clear();
        QTest::keyClicks(defects, QStringLiteral("2"));
        QTRY_VERIFY(search->isVisible());
        auto* found = m_page->findChild<QListWidget*>(QStringLiteral("productionFound"));
        const auto pick = [&] {
            QTest::keyClicks(search, QStringLiteral("Yo"));
            QTRY_COMPARE(found->count(), 1);
            QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, found->visualItemRect(found->item(0)).center());
            QTRY_VERIFY(search->text().isEmpty());
        };
        pick();
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.lossContentProductDtoList.size(), 1);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.lossContentProductDtoList[0].totalPrice, 150.0);
        auto* amount = m_page->findChild<QLineEdit*>(QStringLiteral("productionLostAmount_0"));
        QCOMPARE(amount->text(), QStringLiteral("1"));
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("2"));
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.lossContentProductDtoList[0].totalPrice, 300.0);
        QTRY_COMPARE(m_page->findChild<QLabel*>(QStringLiteral("productionLostPrice_0"))->text(),
                     QStringLiteral("300.00"));

        pick();
        QStringList toasts;
        QTRY_VERIFY(!(toasts = toastTexts()).isEmpty());
        QCOMPARE(toasts, QStringList{QStringLiteral("Mahsulot bor")});
        QCOMPARE(m_page->bloc().state().productionUploadModel.lossContentProductDtoList.size(), 1);

        defects->clear();
        QTest::keyClicks(defects, QStringLiteral("0"));
        QTRY_VERIFY(!search->isVisible());
        defects->clear();
        QTest::keyClicks(defects, QStringLiteral("2"));
        QTRY_VERIFY(search->isVisible());
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("productionLostAmount_0"))->text(), QStringLiteral("2"));
    }

    // A lost amount with decimals is shown with them when its table is drawn again (another
    // lost product added), and keeps its value.
    void aLostAmountKeepsItsDecimals() {
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::InvalidChanged{1});
        ProductForTradeModel oil;
        oil.productId = QStringLiteral("m-moy");
        oil.name = QStringLiteral("Moy");
        oil.salePrice = 100;
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::ProductAdded{oil});
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.lossContentProductDtoList.size(), 1);
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::LostProductAmountChanged{0, 1.5});
        ProductForTradeModel salt;
        salt.productId = QStringLiteral("m-tuz");
        salt.name = QStringLiteral("Tuz");
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::ProductAdded{salt});
        QTRY_VERIFY(m_page->findChild<QLineEdit*>(QStringLiteral("productionLostAmount_1")));
        QTRY_COMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("productionLostAmount_0"))->text(),
                     QStringLiteral("1.5"));
        QCOMPARE(m_page->bloc().state().productionUploadModel.lossContentProductDtoList[0].quantity, 1.5);
        QCOMPARE(m_page->bloc().state().productionUploadModel.lossContentProductDtoList[0].totalPrice, 150.0);
    }

    // From a recipe: clearing the run quantity makes every amount 0, a line added by hand too;
    // choosing the recipe again brings back its quantity, while the date picked stays as the
    // picker shows it. The cost lines come with the recipe: their type, add and delete are fixed.
    void aRecipeRunFollowsTheRecipe() {
        m_fixture->server().on(
            "GET", QStringLiteral("/api/content/new/r-1"),
            FakeResponse::json(200, QByteArray(kRecipe).replace(R"("costGetDtoList":[])", kRecipeCosts)));
        auto* recipe = m_page->findChild<QComboBox*>(QStringLiteral("productionContent"));
        Q_EMIT recipe->activated(0);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.costDtoList.size(), 1);
        QTRY_VERIFY(m_page->findChild<QComboBox*>(QStringLiteral("productionCostType_0")));
        QVERIFY(!m_page->findChild<QComboBox*>(QStringLiteral("productionCostType_0"))->isEnabled());
        for (QPushButton* button : m_page->findChild<QWidget*>(QStringLiteral("productionCostSum_0"))
                                       ->parentWidget()
                                       ->parentWidget()
                                       ->findChildren<QPushButton*>())
            QVERIFY2(!button->isEnabled(), qPrintable(button->text()));

        ProductForTradeModel salt;
        salt.productId = QStringLiteral("m-tuz");
        salt.name = QStringLiteral("Tuz");
        salt.buyPrice = 50;
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::ManualMaterialAdded{salt});
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList.size(), 3);
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        quantity->selectAll();
        QTest::keyClick(quantity, Qt::Key_Backspace);
        for (int row = 0; row < 3; ++row)
            QTRY_COMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_%1").arg(row))->text(),
                         QStringLiteral("0"));
        QTRY_COMPARE(m_page->bloc().state().cleanRowMaterialPrice(), 0.0);
        QCOMPARE(m_page->bloc().state().getAllTotalSum(), 0.0);

        QTest::keyClicks(quantity, QStringLiteral("7"));
        auto* date = m_page->findChild<QDateEdit*>(QStringLiteral("productionDate"));
        date->setDate(QDate(2024, 1, 15));
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.date, QStringLiteral("2024-01-15"));
        Q_EMIT recipe->activated(0);
        QTRY_COMPARE(quantity->text(), QStringLiteral("10"));
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList.size(), 2);
        QCOMPARE(date->date(), QDate(2024, 1, 15));
        QCOMPARE(m_page->bloc().state().productionUploadModel.date, QStringLiteral("2024-01-15"));
    }

    // Made by hand from the start: the material card says so without the recipe's note, a
    // search lists at most 20 of what it finds, the same material added again shows its new
    // amount, and the amounts stay whatever run quantity is typed.
    void aRunByHandKeepsItsAmounts() {
        QByteArray many = R"({"success":true,"object":[)";
        for (int i = 0; i < 25; ++i)
            many += (i ? "," : "") +
                    QStringLiteral(R"({"productId":"p-%1","name":"Mahsulot %1","buyPrice":10})").arg(i).toUtf8();
        many += "]}";
        m_fixture->server().on("GET", QStringLiteral("/api/product/search/b-1"), FakeResponse::json(200, many));
        auto* title = m_page->findChild<QLabel*>(QStringLiteral("productionMaterialTitle"));
        QCOMPARE(title->text(), QStringLiteral("Qo‘shimcha xomashyo"));
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("productionMaterialNote"))->isVisible());
        // A page on which no recipe was ever chosen.
        m_page = std::make_unique<EditProductionPage>(m_fixture->services(), [this](bool saved) { m_closed = saved; });
        m_page->resize(1200, 900);
        m_page->show();
        QTRY_COMPARE(m_page->findChild<QComboBox*>(QStringLiteral("productionContent"))->count(), 1);
        title = m_page->findChild<QLabel*>(QStringLiteral("productionMaterialTitle"));
        m_page->findChild<QCheckBox*>(QStringLiteral("productionMode"))->click();
        auto* found = m_page->findChild<QListWidget*>(QStringLiteral("productionFound"));
        const auto pick = [&](const char* searchName) {
            auto* search = m_page->findChild<QLineEdit*>(QLatin1String(searchName));
            QTest::keyClicks(search, QStringLiteral("Ma"));
            QTRY_COMPARE(found->count(), 20);
            QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, found->visualItemRect(found->item(0)).center());
            QTRY_VERIFY(search->text().isEmpty());
        };
        pick("productionManualSearch");
        QTRY_VERIFY(m_page->bloc().state().manualProduct.has_value());
        QTRY_VERIFY(title->isVisible());
        QCOMPARE(title->text(), QStringLiteral("Xomashyo tarkibi"));
        QVERIFY(!m_page->findChild<QLabel*>(QStringLiteral("productionMaterialNote"))->isVisible());
        pick("productionMaterialSearch");
        pick("productionMaterialSearch");
        QLineEdit* amount = nullptr;
        QTRY_VERIFY((amount = m_page->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_0"))));
        QTRY_COMPARE(amount->text(), QStringLiteral("2"));
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("30"));
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.totalQuantity, 30.0);
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_0"))->text(), QStringLiteral("2"));
        QCOMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList[0].quantity, 2.0);
    }

    // Until someone is added the staff box says so in place of the table, and again once the
    // last one is removed.
    void theStaffBoxSaysWhenNoOneIsAdded() {
        auto* none = m_page->findChild<QLabel*>(QStringLiteral("productionNoEmployees"));
        auto* table = m_page->findChild<QWidget*>(QStringLiteral("productionEmployees"));
        QVERIFY(none->isVisible());
        QVERIFY(!table->isVisible());
        QCOMPARE(none->text(), QStringLiteral("Hozircha xodimlar qo'shilmadi"));
        UserModel baker;
        baker.id = QStringLiteral("u-1");
        baker.firstName = QStringLiteral("Ali");
        baker.lastName = QStringLiteral("Valiyev");
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::EmployeeAdded{baker});
        QTRY_VERIFY(table->isVisible());
        QVERIFY(!none->isVisible());
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::EmployeeRemoved{0});
        QTRY_VERIFY(none->isVisible());
        QVERIFY(!table->isVisible());
    }

    // The run's main controls carry their labels on screen.
    void theControlsAreLabelled_data() {
        QTest::addColumn<QString>("key");
        for (const char* key :
             {"edit_production.branch_label", "edit_production.content_label", "edit_production.date_label",
              "edit_production.quantity_label", "edit_production.workshift_label"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void theControlsAreLabelled() {
        QFETCH(QString, key);
        const QString text = m_fixture->shell.tr->text(key);
        QVERIFY(text != key);
        bool shown = false;
        for (const QLabel* label : m_page->findChildren<QLabel*>())
            shown = shown || (label->isVisible() && label->text() == text);
        QVERIFY(shown);
    }

    // A language chosen while the run is edited renames the labels, the choices, the table's
    // header, the lines and the figures at once; what was typed stays.
    void theEditorFollowsTheLanguage() {
        Tr& tr = *m_fixture->shell.tr;
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("20"));
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.totalQuantity, 20.0);
        const QString uzbekSave = m_page->findChild<QPushButton*>(QStringLiteral("productionSave"))->text();
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(tr.text(QStringLiteral("edit_production.save")) == uzbekSave, false);
        const auto shownLabel = [this](const QString& text) {
            for (const QLabel* label : m_page->findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == text)
                    return true;
            }
            return false;
        };
        for (const char* key :
             {"edit_production.title", "edit_production.branch_label", "edit_production.content_label",
              "edit_production.date_label", "edit_production.quantity_label", "edit_production.workshift_label",
              "edit_production.not_enough", "edit_production.staff_title", "edit_production.no_employees"})
            QVERIFY2(shownLabel(tr.text(QString::fromLatin1(key))), key);
        QCOMPARE(m_page->findChild<QCheckBox*>(QStringLiteral("productionMode"))->text(),
                 tr.text(QStringLiteral("edit_production.mode_ready")));
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("productionEmployeeSearch"))->placeholderText(),
                 tr.text(QStringLiteral("edit_production.employee_search")));
        QCOMPARE(
            m_page->findChild<QTableWidget*>(QStringLiteral("productionEmployees"))->horizontalHeaderItem(0)->text(),
            tr.text(QStringLiteral("edit_production.employee_name")));
        QCOMPARE(m_page->findChild<QTableWidget*>(QStringLiteral("productionLost"))->horizontalHeaderItem(1)->text(),
                 tr.text(QStringLiteral("edit_production.used_amount")));
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("productionSalaryTotal"))
                    ->text()
                    .startsWith(tr.text(QStringLiteral("edit_production.salary_total")).section(u'%', 0, 0)));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("productionSave"))->text(),
                 tr.text(QStringLiteral("edit_production.save")));
        auto* shift = m_page->findChild<QComboBox*>(QStringLiteral("productionShift"));
        QCOMPARE(shift->itemText(1), tr.text(QStringLiteral("edit_production.workshift_noch")));
        QCOMPARE(shift->placeholderText(), tr.text(QStringLiteral("edit_production.workshift_hint")));
        auto* lines = m_page->findChild<QTableWidget*>(QStringLiteral("productionLines"));
        QCOMPARE(lines->horizontalHeaderItem(0)->text(),
                 tr.text(QStringLiteral("edit_production.table_header_composition")));
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("productionClean"))
                    ->text()
                    .startsWith(tr.text(QStringLiteral("edit_production.total_clean_cost")) + QStringLiteral(": ")));
        QCOMPARE(quantity->text(), QStringLiteral("20"));
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_0"))->text(), QStringLiteral("5"));
    }

    // Below 600 wide the fields stand two a row, a cost line's sum, type and delete button one
    // under the other, and the salaries' card takes the page's width.
    void theEditorStacksBelow600_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("599") << 599 << true;
        QTest::newRow("600") << 600 << false;
    }
    void theEditorStacksBelow600() {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        m_fixture->server().on(
            "GET", QStringLiteral("/api/content/new/r-1"),
            FakeResponse::json(200, QByteArray(kRecipe).replace(R"("costGetDtoList":[])", kRecipeCosts)));
        auto* recipe = m_page->findChild<QComboBox*>(QStringLiteral("productionContent"));
        Q_EMIT recipe->activated(0);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.costDtoList.size(), 1);
        m_page->resize(width, 900);
        QTRY_COMPARE(m_page->isNarrow(), narrow);
        QWidget* page = m_page.get();
        const auto top = [page](const char* name) {
            QWidget* shown = page->findChild<QWidget*>(QLatin1String(name));
            return shown ? shown->mapTo(page, QPoint()).y() : -1;
        };
        QTRY_COMPARE(top("productionDate") > top("productionBranch"), narrow);
        QTRY_COMPARE(top("productionCostType_0") > top("productionCostSum_0"), narrow);
        QCOMPARE(m_page->findChild<QWidget*>(QStringLiteral("productionStaff"))->maximumWidth(),
                 narrow ? QWIDGETSIZE_MAX : 600);

        // The lines: a table when wide, a card each when narrow, with the same amount box.
        QTRY_COMPARE(m_page->findChild<QWidget*>(QStringLiteral("productionLines"))->isVisible(), !narrow);
        QWidget* card = m_page->findChild<QWidget*>(QStringLiteral("productionLineCard_0"));
        QCOMPARE(card != nullptr && card->isVisible(), narrow);
        const Tr& tr = *m_fixture->shell.tr;
        if (narrow) {
            QStringList texts;
            for (const QLabel* label : card->findChildren<QLabel*>())
                texts << label->text();
            QVERIFY(texts.contains(tr.text(QStringLiteral("edit_production.table_header_composition")) +
                                   QStringLiteral(": Un")));
            QVERIFY(texts.contains(tr.text(QStringLiteral("edit_production.table_header_barcode")) +
                                   QStringLiteral(": 1")));
            const QString price = card->findChild<QLabel*>(QStringLiteral("productionLinePrice_0"))->text();
            QVERIFY(
                price.startsWith(tr.text(QStringLiteral("edit_production.table_header_price")) + QStringLiteral(": ")));
        }
        auto* amount = m_page->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_0"));
        QCOMPARE(card && card->isAncestorOf(amount), narrow);
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("4"));
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList[0].quantity, 4.0);

        // A lost product: a table row when wide, a card when narrow.
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::InvalidChanged{1});
        ProductForTradeModel yeast;
        yeast.productId = QStringLiteral("m-yog");
        yeast.name = QStringLiteral("Yog'");
        yeast.buyPrice = 100;
        yeast.amount = 7;
        m_page->bloc().add(kavsar::manufacturing::edit_production_event::ProductAdded{yeast});
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.lossContentProductDtoList.size(), 1);
        QTRY_COMPARE(m_page->findChild<QWidget*>(QStringLiteral("productionLost"))->isVisible(), !narrow);
        QWidget* lostCard = nullptr;
        QTRY_COMPARE(bool(lostCard = m_page->findChild<QWidget*>(QStringLiteral("productionLostCard_0"))), narrow);
        auto* lostAmount = m_page->findChild<QLineEdit*>(QStringLiteral("productionLostAmount_0"));
        QVERIFY(lostAmount);
        QCOMPARE(lostCard && lostCard->isAncestorOf(lostAmount), narrow);
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("productionLostPrice_0"))->text().startsWith(u"Narxi: "),
                 narrow);
    }

    // A failed read of the branch's recipes or cost types leaves its list empty, and the page
    // says the read failed, in the user's words, instead of reading as a branch without any;
    // its retry reads them again.
    void aFailedListIsToldWithARetry_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("recipes forbidden") << QStringLiteral("/api/content/by-branch/b-1")
                                           << FakeResponse::json(403, QByteArray(R"({"message":"Taqiqlangan"})"))
                                           << "Taqiqlangan";
        QTest::newRow("cost types failed")
            << QStringLiteral("/api/cost-type/get-by-branch/b-1") << FakeResponse::empty(500) << "500";
        // No reason beyond the phrase: the page is no answer of the server.
        QTest::newRow("recipes answered by a proxy")
            << QStringLiteral("/api/content/by-branch/b-1")
            << FakeResponse::text(200, "<html><body>Bad Gateway</body></html>", "text/html") << QString();
    }

    void aFailedListIsToldWithARetry() {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, reason);
        m_page.reset();
        m_fixture->server().on("GET", path, answer);
        m_page = std::make_unique<EditProductionPage>(m_fixture->services(), [](bool) {});
        m_page->resize(1200, 900);
        m_page->show();
        ErrorAndRetry* failure = nullptr;
        QTRY_VERIFY((failure = m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))));
        QVERIFY(failure->isVisible());
        QVERIFY2(failure->message().startsWith(m_fixture->shell.tr->text(QStringLiteral("load_failure.phrase"))),
                 qPrintable(failure->message()));
        QVERIFY2(failure->message().contains(reason), qPrintable(failure->message()));
        serveTheBranchLists();
        failure->findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QTRY_VERIFY(!m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
        QCOMPARE(m_page->findChild<QComboBox*>(QStringLiteral("productionContent"))->count(), 1);
    }

private:
    // The branch's one recipe and no cost types.
    void serveTheBranchLists() {
        m_fixture->server().on(
            "GET", QStringLiteral("/api/content/by-branch/b-1"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":"r-1","quantity":10,)"
                                               R"("product":{"id":"p-non","name":"Non"}}]})")));
        m_fixture->server().on("GET", QStringLiteral("/api/cost-type/get-by-branch/b-1"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
    }

    // A new page with the recipe chosen: its flour and by-product lines on show.
    void openWithTheRecipe() {
        m_closed.reset();
        m_page = std::make_unique<EditProductionPage>(m_fixture->services(), [this](bool saved) { m_closed = saved; });
        m_page->resize(1200, 900);
        m_page->show();
        auto* recipe = m_page->findChild<QComboBox*>(QStringLiteral("productionContent"));
        QTRY_COMPARE(recipe->count(), 1);
        recipe->setCurrentIndex(0);
        Q_EMIT recipe->activated(0);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList.size(), 2);
    }

    QStringList toastTexts() const {
        QStringList texts;
        for (QFrame* toast : m_page->findChildren<QFrame*>(QStringLiteral("appToast")))
            texts.append(toast->findChild<QLabel*>(QStringLiteral("appToastMessage"))->text());
        return texts;
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<EditProductionPage> m_page;
    std::optional<bool> m_closed;
};

KAVSAR_TEST_MAIN(TestEditProductionPage)
#include "test_edit_production_page.moc"
