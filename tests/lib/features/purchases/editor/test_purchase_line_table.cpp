// The purchase's goods lines offscreen, over the editor's state container and the fake
// server: the two layouts, the fields and how they read and fill, the below-cost mark, the
// markup, the cards' details, the expiry date, and label printing to a fake printer.

#include "../purchase_fixture.h"
#include "features/labels/barcode_settings.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/purchase_form_controls.h"
#include "features/purchases/editor/view/purchase_line_table.h"
#include "features/settings/scales/scale_session_manager.h"
#include "kit/style/app_style.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::purchases::edit_purchase_event;
using namespace kavsar::testing;

namespace {

struct LineSpec {
    double buy = 10000;
    double sale = 12000;
    bool buyDollar = false;
    bool saleDollar = false;
};

ProductForTradeModel tableProduct(const QString& id, const LineSpec& spec = {}) {
    ProductForTradeModel p;
    p.productId = id;
    p.name = QStringLiteral("Mahsulot ") + id;
    p.barcode = QStringLiteral("478") + id;
    p.measurementName = QStringLiteral("dona");
    p.amount = 12;
    p.buyDollar = spec.buyDollar;
    p.saleDollar = spec.saleDollar;
    if (spec.buyDollar)
        p.buyPriceDollar = spec.buy;
    else
        p.buyPrice = spec.buy;
    if (spec.saleDollar)
        p.salePriceDollar = spec.sale;
    else
        p.salePrice = spec.sale;
    return p;
}

QStringList tableToasts() {
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLabel* label : top->findChildren<QLabel*>(QStringLiteral("appToastMessage")))
            texts.append(label->text());
    }
    return texts;
}

}  // namespace

Q_DECLARE_METATYPE(LineSpec)

class TestPurchaseLineTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        m_scales = std::make_unique<kavsar::settings::ScaleSessionManager>(*m_fixture->shell.client);
        m_bloc = std::make_unique<EditPurchaseBloc>(std::nullopt, *m_fixture->purchases, *m_fixture->users,
                                                    m_fixture->storage);
        m_bloc->add(DataLoaded{});
        QTRY_COMPARE(m_bloc->state().status, EditPurchaseStatus::success);
        QCOMPARE(m_bloc->state().currency, 12500.0);
    }
    void cleanup() {
        m_window.reset();
        m_bloc.reset();
        m_scales.reset();
        m_fixture.reset();
    }

    void withoutLinesOnlyThePlaceholderShows();
    void layoutFollowsTheWindowWidth_data();
    void layoutFollowsTheWindowWidth();
    void wideHeadingIsLightBlue();
    void fieldsAreFilledInTheNumberFormat_data();
    void fieldsAreFilledInTheNumberFormat();
    void sumsFollowTheChosenFormat_data();
    void sumsFollowTheChosenFormat();
    void typedNumbersReachTheLine_data();
    void typedNumbersReachTheLine();
    void saleBelowCostIsMarked_data();
    void saleBelowCostIsMarked();
    void markupIsShownFromTheSomPrices_data();
    void markupIsShownFromTheSomPrices();
    void markupSetsTheSalePrice_data();
    void markupSetsTheSalePrice();
    void rowHeightFollowsTheName_data();
    void rowHeightFollowsTheName();
    void priceModeRefillsPricesAndKeepsQuantities();
    void fieldsNotTypedIn_data();
    void fieldsNotTypedIn();
    void currencySwitchShowsThePriceInItsNewCurrency();
    void cardsShowTheirDetailsWhenOpened();
    void costCardsOnlyWithExtraCosts();
    void expiryIsPickedInACard();
    void labelCopies_data();
    void labelCopies();
    void labelsNeedATemplate();
    void labelsOfALineGoToThePrinter();

private:
    PurchaseLineTable& open(int width) {
        PurchaseServices services{
            *m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
            *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
        // In a scrolling form, as the purchase page holds it: the wide table may be wider
        // than the window.
        m_window = std::make_unique<QScrollArea>();
        m_window->setWidgetResizable(true);
        auto* table = new PurchaseLineTable(*m_bloc, services);
        m_window->setWidget(table);
        m_window->resize(width, 700);
        m_window->show();
        return *table;
    }
    void addLines(const QList<LineSpec>& specs) {
        // Each new line goes on top: the first spec ends up first.
        for (qsizetype i = specs.size() - 1; i >= 0; --i)
            m_bloc->add(AddProduct{tableProduct(QString::number(i + 1), specs[i])});
        QTRY_COMPARE(m_bloc->state().lineIds.size(), specs.size());
    }
    const PurchaseProductsDto& line(int index) const {
        return m_bloc->state().purchaseUploadModel.purchaseProductsDto.at(index);
    }
    QWidget* wideCell(int row, int column) const {
        return m_window->findChild<QTableWidget*>(QStringLiteral("purchaseLines"))->cellWidget(row, column);
    }
    QLineEdit* wideField(int row, int column) const {
        QWidget* cell = wideCell(row, column);
        return cell ? cell->findChild<QLineEdit*>() : nullptr;
    }
    QList<QFrame*> cards() const { return m_window->findChildren<QFrame*>(QStringLiteral("purchaseLineCard")); }
    void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<kavsar::settings::ScaleSessionManager> m_scales;
    std::unique_ptr<EditPurchaseBloc> m_bloc;
    std::unique_ptr<QScrollArea> m_window;
};

void TestPurchaseLineTable::withoutLinesOnlyThePlaceholderShows() {
    open(1200);
    QVERIFY(m_window->findChild<QWidget*>(QStringLiteral("purchaseNoLines"))->isVisible());
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("purchaseNoLinesText"))->text(),
             m_fixture->shell.tr->text(QStringLiteral("Mahsulotlar qo'shilmagan")));
    QVERIFY(!m_window->findChild<QTableWidget*>(QStringLiteral("purchaseLines"))->isVisible());
    QVERIFY(!m_window->findChild<QScrollArea*>(QStringLiteral("purchaseLineCards"))->isVisible());
    addLines({{}});
    QTRY_VERIFY(m_window->findChild<QTableWidget*>(QStringLiteral("purchaseLines"))->isVisible());
    QVERIFY(!m_window->findChild<QWidget*>(QStringLiteral("purchaseNoLines"))->isVisible());
}

void TestPurchaseLineTable::layoutFollowsTheWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");
    QTest::newRow("900 wide") << 900 << false;
    QTest::newRow("901 wide") << 901 << true;
}

void TestPurchaseLineTable::layoutFollowsTheWindowWidth() {
    QFETCH(int, width);
    QFETCH(bool, wide);
    PurchaseLineTable& table = open(width);
    addLines({{}, {}});
    QTRY_COMPARE(table.isWide(), wide);
    auto* grid = m_window->findChild<QTableWidget*>(QStringLiteral("purchaseLines"));
    QCOMPARE(grid->isVisible(), wide);
    QCOMPARE(m_window->findChild<QScrollArea*>(QStringLiteral("purchaseLineCards"))->isVisible(), !wide);
    QCOMPARE(wide ? grid->rowCount() : int(cards().size()), 2);
    if (wide) {
        QStringList headings;
        for (int column = 0; column < grid->columnCount(); ++column)
            headings.append(grid->horizontalHeaderItem(column)->text());
        QCOMPARE(headings, (QStringList{QStringLiteral("Mahsulot"), QStringLiteral("Miqdori"),
                                        QStringLiteral("Olish narxi"), QStringLiteral("Marja %"),
                                        QStringLiteral("Sotish narxi"), QStringLiteral("Xarajat"),
                                        QStringLiteral("Jami"), QString()}));
        QVERIFY(grid->minimumWidth() >= 1150);
    }
    // What was typed survives the change of layout.
    QLineEdit* quantity = wide ? wideField(0, 1) : cards().first()->findChild<QLineEdit*>(QStringLiteral("lineQuantity"));
    type(quantity, QStringLiteral("7"));
    QTRY_COMPARE(line(0).purchasedQuantity, 7.0);
    m_window->resize(wide ? 900 : 901, 700);
    QTRY_COMPARE(table.isWide(), !wide);
    QLineEdit* again = !wide ? wideField(0, 1) : cards().first()->findChild<QLineEdit*>(QStringLiteral("lineQuantity"));
    QCOMPARE(again->text(), QStringLiteral("7"));
}

// Drawn as the application draws it: the general heading rule of the style sheet must not win
// over the goods table's own.
void TestPurchaseLineTable::wideHeadingIsLightBlue() {
    qApp->setStyleSheet(AppStyle::styleSheet());
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    open(1200);
    addLines({{}});
    auto* grid = m_window->findChild<QTableWidget*>(QStringLiteral("purchaseLines"));
    QTRY_VERIFY(grid->isVisible());
    QHeaderView* header = grid->horizontalHeader();
    const QImage drawn = header->grab().toImage();
    // Near the top left corner of the quantity column, clear of its centred title.
    const QPoint probe(header->sectionViewportPosition(1) + 3, 3);
    QCOMPARE(drawn.pixelColor(probe * drawn.devicePixelRatio()).name(), QStringLiteral("#e3f2fd"));
}

void TestPurchaseLineTable::fieldsAreFilledInTheNumberFormat_data() {
    QTest::addColumn<bool>("wide");
    QTest::newRow("table") << true;
    QTest::newRow("cards") << false;
}

// A quantity of 1 shows 1.000, a so'm price of 15000 shows 15 000, a dollar price 2.5 shows 2.500.
void TestPurchaseLineTable::fieldsAreFilledInTheNumberFormat() {
    QFETCH(bool, wide);
    open(wide ? 1200 : 800);
    addLines({{15000, 2.5, false, true}});
    QLineEdit* fields[3];
    if (wide) {
        QTRY_VERIFY(wideField(0, 4));
        fields[0] = wideField(0, 1);
        fields[1] = wideField(0, 2);
        fields[2] = wideField(0, 4);
        QCOMPARE(wideCell(0, 4)->findChild<QLabel*>(QStringLiteral("linePricePrefix"))->text(), QStringLiteral("$ "));
        QVERIFY(!wideCell(0, 2)->findChild<QLabel*>(QStringLiteral("linePricePrefix")));
    } else {
        QTRY_COMPARE(cards().size(), 1);
        for (int i = 0; i < 3; ++i)
            fields[i] = cards().first()->findChild<QLineEdit*>(
                QString::fromLatin1(i == 0 ? "lineQuantity" : i == 1 ? "lineBuyPrice" : "lineSalePrice"));
        QStringList captions;
        for (QLabel* caption : cards().first()->findChildren<QLabel*>(QStringLiteral("lineFieldCaption")))
            captions.append(caption->text());
        QCOMPARE(captions, (QStringList{QStringLiteral("Miqdori:"), QStringLiteral("Olish narxi (S):"),
                                        QStringLiteral("Sotish narxi ($):")}));
        QCOMPARE(fields[0]->placeholderText(), QStringLiteral("1.0"));
    }
    QCOMPARE(fields[0]->text(), QStringLiteral("1.000"));
    QCOMPARE(fields[1]->text(), QStringLiteral("15 000"));
    QCOMPARE(fields[2]->text(), QStringLiteral("2.500"));
}

void TestPurchaseLineTable::sumsFollowTheChosenFormat_data() {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<LineSpec>("spec");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const int dotComma = static_cast<int>(kavsar::NumberFormatOption::dotComma2);
    const int commaDot = static_cast<int>(kavsar::NumberFormatOption::commaDot2);
    QTest::newRow("table, dot comma") << true << LineSpec{34000, 40000} << dotComma << "34 000"
                                      << "34.000";
    QTest::newRow("table, comma dot") << true << LineSpec{1234567, 1300000} << commaDot << "1 234 567"
                                      << "1,234,567";
    QTest::newRow("card, dot comma") << false << LineSpec{34000, 40000} << dotComma << "34 000 So'm"
                                     << "34.000 So'm";
    QTest::newRow("card in dollars, dot comma") << false << LineSpec{2.5, 3, true, true} << dotComma << "2.500 $"
                                                << "2,500 $";
}

// A line's sum is written in the chosen number format, anew when it changes on the open form.
void TestPurchaseLineTable::sumsFollowTheChosenFormat() {
    QFETCH(bool, wide);
    QFETCH(LineSpec, spec);
    QFETCH(int, option);
    QFETCH(QString, before);
    QFETCH(QString, after);
    open(wide ? 1200 : 800);
    addLines({spec});
    const auto shownSum = [this, wide]() -> QString {
        if (wide) {
            auto* total = qobject_cast<QLabel*>(wideCell(0, 6));
            return total ? total->text() : QString();
        }
        for (InfoPill* pill : cards().value(0)->findChildren<InfoPill*>()) {
            if (pill->label() == QStringLiteral("Jami summa"))
                return pill->value();
        }
        return QString();
    };
    if (!wide) {
        QTRY_COMPARE(cards().size(), 1);
        cards().first()->findChild<QToolButton*>(QStringLiteral("lineCardInfo"))->click();
    }
    QTRY_COMPARE(shownSum(), before);
    runTask(m_fixture->formats->setOption(static_cast<kavsar::NumberFormatOption>(option)));
    QCOMPARE(shownSum(), after);
}

void TestPurchaseLineTable::typedNumbersReachTheLine_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("buyPrice");  // the line's so'm buy price afterwards
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("unreadable");
    const int spaceDot = static_cast<int>(kavsar::NumberFormatOption::spaceDot2);
    const int dotComma = static_cast<int>(kavsar::NumberFormatOption::dotComma2);
    QTest::newRow("dots group, comma decimal") << dotComma << 2 << QStringLiteral("1.234,5") << 1234.5 << 1.0 << false;
    QTest::newRow("a decimal comma in a quantity") << spaceDot << 1 << QStringLiteral("2,5") << 10000.0 << 2.5 << false;
    // Typed key by key, "1.2" reached the line before the second point.
    QTest::newRow("two points in a price") << spaceDot << 2 << QStringLiteral("1.2.3") << 1.2 << 1.0 << true;
    QTest::newRow("two points in a quantity") << spaceDot << 1 << QStringLiteral("1.2.3") << 10000.0 << 1.2 << true;
    QTest::newRow("letters in a price") << spaceDot << 4 << QStringLiteral("abc") << 10000.0 << 1.0 << true;
}

// Text that does not read sends nothing, stays as typed, is marked and blocks the save
// until it reads again.
void TestPurchaseLineTable::typedNumbersReachTheLine() {
    QFETCH(int, option);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(double, buyPrice);
    QFETCH(double, quantity);
    QFETCH(bool, unreadable);
    runTask(m_fixture->formats->setOption(static_cast<kavsar::NumberFormatOption>(option)));
    PurchaseLineTable& table = open(1200);
    addLines({{}});
    QTRY_VERIFY(wideField(0, column));
    QSignalSpy marks(&table, &PurchaseLineTable::unreadableChanged);
    const double saleBefore = line(0).salePrice;
    type(wideField(0, column), text);
    QTRY_COMPARE(line(0).buyPrice, buyPrice);
    QTRY_COMPARE(line(0).purchasedQuantity, quantity);
    QTest::qWait(20);
    QCOMPARE(line(0).salePrice, saleBefore);
    QCOMPARE(wideField(0, column)->text(), text);
    QCOMPARE(table.hasUnreadable(), unreadable);
    QCOMPARE(wideField(0, column)->property("unreadable").toBool(), unreadable);
    if (unreadable) {
        QVERIFY(!marks.isEmpty());
        type(wideField(0, column), QStringLiteral("3"));
        QTRY_VERIFY(!table.hasUnreadable());
    }
}

void TestPurchaseLineTable::saleBelowCostIsMarked_data() {
    QTest::addColumn<LineSpec>("spec");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("marked");
    QTest::newRow("12000 over 10000") << LineSpec{12000, 10000} << true << true;
    QTest::newRow("12000 over 10000, cards") << LineSpec{12000, 10000} << false << true;
    QTest::newRow("no sale price") << LineSpec{12000, 0} << true << false;
    QTest::newRow("sold above cost") << LineSpec{10000, 12000} << true << false;
    // One dollar at 12 500 is above 12 000 so'm.
    QTest::newRow("a dollar sale above a so'm buy") << LineSpec{12000, 1, false, true} << true << false;
    QTest::newRow("a dollar buy above a so'm sale") << LineSpec{1, 12000, true, false} << false << true;
}

void TestPurchaseLineTable::saleBelowCostIsMarked() {
    QFETCH(LineSpec, spec);
    QFETCH(bool, wide);
    QFETCH(bool, marked);
    qApp->setStyleSheet(AppStyle::styleSheet());
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    open(wide ? 1200 : 800);
    addLines({spec});
    QLineEdit* buy = nullptr;
    QLineEdit* sale = nullptr;
    if (wide) {
        QTRY_VERIFY(wideField(0, 4));
        buy = wideField(0, 2);
        sale = wideField(0, 4);
    } else {
        QTRY_COMPARE(cards().size(), 1);
        buy = cards().first()->findChild<QLineEdit*>(QStringLiteral("lineBuyPrice"));
        sale = cards().first()->findChild<QLineEdit*>(QStringLiteral("lineSalePrice"));
        const QList<QLabel*> captions = cards().first()->findChildren<QLabel*>(QStringLiteral("lineFieldCaption"));
        // Drawn as the application draws it: the caption's ink and the field's left border.
        QCOMPARE(captions.at(1)->palette().color(QPalette::WindowText) == QColor(0xD3, 0x2F, 0x2F), marked);
        const QColor border = sale->grab().toImage().pixelColor(0, sale->height() / 2);
        QCOMPARE(border.red() > 2 * border.green(), marked);
    }
    QCOMPARE(buy->property("belowCost").toBool(), marked);
    QCOMPARE(sale->property("belowCost").toBool(), marked);
    // The mark follows what is typed.
    if (marked) {
        type(buy, QStringLiteral("0,5"));
        QTRY_VERIFY(!sale->property("belowCost").toBool());
    }
}

void TestPurchaseLineTable::markupIsShownFromTheSomPrices_data() {
    QTest::addColumn<LineSpec>("spec");
    QTest::addColumn<QString>("shown");
    QTest::newRow("10000 to 12000") << LineSpec{10000, 12000} << QStringLiteral("20.0");
    QTest::newRow("no buy price") << LineSpec{0, 12000} << QStringLiteral("0");
    QTest::newRow("sold below cost") << LineSpec{12000, 10000} << QStringLiteral("-16.7");
    QTest::newRow("a dollar sale at 12 500") << LineSpec{10000, 1, false, true} << QStringLiteral("25.0");
}

void TestPurchaseLineTable::markupIsShownFromTheSomPrices() {
    QFETCH(LineSpec, spec);
    QFETCH(QString, shown);
    open(1200);
    addLines({spec});
    QTRY_VERIFY(wideField(0, 3));
    QCOMPARE(wideField(0, 3)->objectName(), QStringLiteral("lineMargin"));
    QCOMPARE(wideField(0, 3)->text(), shown);
    QCOMPARE(PurchaseLineTable::marginText(spec.buy, 0), spec.buy > 0 ? QStringLiteral("-100.0") : QStringLiteral("0"));
}

void TestPurchaseLineTable::markupSetsTheSalePrice_data() {
    QTest::addColumn<LineSpec>("spec");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<double>("salePrice");  // so'm
    QTest::addColumn<double>("salePriceDollar");
    QTest::addColumn<QString>("shown");
    QTest::newRow("so'm sale") << LineSpec{10000, 11000} << QStringLiteral("25") << 12500.0 << 1.0
                               << QStringLiteral("12 500");
    QTest::newRow("dollar sale at 12 500") << LineSpec{10000, 3, false, true} << QStringLiteral("25") << 12500.0
                                           << 1.0 << QStringLiteral("1.000");
    QTest::newRow("a decimal comma") << LineSpec{10000, 11000} << QStringLiteral("2,5") << 10250.0 << 0.82
                                     << QStringLiteral("10 250");
    QTest::newRow("a markup that does not read") << LineSpec{10000, 11000} << QStringLiteral("x") << 11000.0 << 0.0
                                                 << QStringLiteral("11 000");
    QTest::newRow("no buy price") << LineSpec{0, 11000} << QStringLiteral("25") << 11000.0 << 0.0
                                  << QStringLiteral("11 000");
}

void TestPurchaseLineTable::markupSetsTheSalePrice() {
    QFETCH(LineSpec, spec);
    QFETCH(QString, margin);
    QFETCH(double, salePrice);
    QFETCH(double, salePriceDollar);
    QFETCH(QString, shown);
    open(1200);
    addLines({spec});
    QTRY_VERIFY(wideField(0, 3));
    type(wideField(0, 3), margin);
    QTest::keyClick(wideField(0, 3), Qt::Key_Return);
    QTRY_COMPARE(line(0).salePrice, salePrice);
    QCOMPARE(qRound(line(0).salePriceDollar * 100), qRound(salePriceDollar * 100));
    QCOMPARE(wideField(0, 4)->text(), shown);
    QVERIFY(!wideField(0, 4)->hasSelectedText());
}

void TestPurchaseLineTable::rowHeightFollowsTheName_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("height");
    QTest::newRow("no name") << 0 << 64;
    QTest::newRow("30 characters") << 30 << 64;
    QTest::newRow("31 characters") << 31 << 79;
    QTest::newRow("240 characters") << 240 << 169;
    QTest::newRow("300 characters") << 300 << 169;
}

void TestPurchaseLineTable::rowHeightFollowsTheName() {
    QFETCH(int, length);
    QFETCH(int, height);
    open(1200);
    ProductForTradeModel product = tableProduct(QStringLiteral("1"));
    product.name = QString(length, u'a');
    m_bloc->add(AddProduct{product});
    QTRY_VERIFY(wideField(0, 1));
    QCOMPARE(m_window->findChild<QTableWidget*>(QStringLiteral("purchaseLines"))->rowHeight(0), height);
    QCOMPARE(wideCell(0, 0)->findChild<QLabel*>(QStringLiteral("lineName"))->text(),
             length == 0 ? QStringLiteral("Nomsiz mahsulot") : product.name);
}

// Another price mode refills both prices from the lines and leaves typed quantities alone.
void TestPurchaseLineTable::priceModeRefillsPricesAndKeepsQuantities() {
    open(1200);
    addLines({{}});
    QTRY_VERIFY(wideField(0, 4));
    type(wideField(0, 1), QStringLiteral("4"));
    type(wideField(0, 4), QStringLiteral("13000"));
    type(wideField(0, 2), QStringLiteral("11000"));
    QTRY_COMPARE(line(0).buyPrice, 11000.0);
    m_bloc->add(ChangePurchasePriceMode{PurchasePriceMode::dollar});
    QTRY_VERIFY(line(0).isBuyPriceDollar);
    QTRY_COMPARE(wideField(0, 2)->text(), QStringLiteral("0.880"));
    QCOMPARE(wideField(0, 4)->text(), QStringLiteral("13 000"));
    QCOMPARE(wideField(0, 1)->text(), QStringLiteral("4"));
    QCOMPARE(line(0).purchasedQuantity, 4.0);
}

void TestPurchaseLineTable::fieldsNotTypedIn_data() {
    QTest::addColumn<bool>("wide");
    QTest::newRow("table") << true;
    QTest::newRow("cards") << false;
}

// A quantity set right after its line was added (as a recognised list does) shows; an extra
// cost spread over the buy price leaves the buy price shown as it was written.
void TestPurchaseLineTable::fieldsNotTypedIn() {
    QFETCH(bool, wide);
    open(wide ? 1200 : 800);
    m_bloc->add(AddProduct{tableProduct(QStringLiteral("1"))});
    m_bloc->add(ProductAmountChanged{0, 5});
    QTRY_COMPARE(line(0).purchasedQuantity, 5.0);
    const auto field = [this, wide](const char* name, int column) {
        return wide ? wideField(0, column)
                    : m_window->findChild<QFrame*>(QStringLiteral("purchaseLineCard"))
                          ->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    QTRY_COMPARE(field("lineQuantity", 1)->text(), QStringLiteral("5.000"));
    if (!wide) {
        m_bloc->add(AddNewOutlay{});
        QTRY_VERIFY(m_window->findChild<QFrame*>(QStringLiteral("purchaseLineCostCard")));
    }
    QLineEdit* cost = wide ? wideField(0, 5)
                           : m_window->findChild<QFrame*>(QStringLiteral("purchaseLineCostCard"))
                                 ->findChild<QLineEdit*>(QStringLiteral("lineExtraCost"));
    type(cost, QStringLiteral("5000"));
    QTRY_COMPARE(line(0).buyPrice, 11000.0);
    QCOMPARE(field("lineBuyPrice", 2)->text(), QStringLiteral("10 000"));
    QCOMPARE(field("lineQuantity", 1)->text(), QStringLiteral("5.000"));
}

// A price switched to dollars shows its dollar value; what was unreadable in the old
// currency no longer blocks the save.
void TestPurchaseLineTable::currencySwitchShowsThePriceInItsNewCurrency() {
    PurchaseLineTable& table = open(1200);
    addLines({{25000, 30000}});
    QTRY_VERIFY(wideField(0, 2));
    type(wideField(0, 2), QStringLiteral("x"));
    QVERIFY(table.hasUnreadable());
    wideCell(0, 2)->findChild<QPushButton*>(QStringLiteral("lineBuyCurrency"))->click();
    QTRY_VERIFY(line(0).isBuyPriceDollar);
    QTRY_COMPARE(wideField(0, 2)->text(), QStringLiteral("2.000"));
    QVERIFY(!table.hasUnreadable());
    QCOMPARE(wideCell(0, 2)->findChild<QLabel*>(QStringLiteral("linePricePrefix"))->text(), QStringLiteral("$ "));
}

void TestPurchaseLineTable::cardsShowTheirDetailsWhenOpened() {
    open(800);
    addLines({{15000, 20000}, {2.5, 3, true, true}});
    QTRY_COMPARE(cards().size(), 2);
    QVERIFY(!m_window->findChild<DollarToggleRow*>());
    QToolButton* info = cards().at(1)->findChild<QToolButton*>(QStringLiteral("lineCardInfo"));
    QCOMPARE(info->toolTip(), QStringLiteral("Qo‘shimcha ma’lumot"));
    info->click();
    QTRY_VERIFY(cards().at(1)->findChild<DollarToggleRow*>());
    QVERIFY(!cards().at(0)->findChild<DollarToggleRow*>());
    QVERIFY(cards().at(1)->findChild<QToolButton*>(QStringLiteral("lineCardInfo"))->property("open").toBool());
    QCOMPARE(cards().at(1)->findChild<ProductExpirationPill*>()->valueText(), QStringLiteral("Tanlang"));
    QStringList pills;
    for (InfoPill* pill : cards().at(1)->findChildren<InfoPill*>()) {
        if (pill->parent()->objectName() == QStringLiteral("purchaseLinePills"))
            pills.append(pill->label() + u'=' + pill->value());
    }
    QCOMPARE(pills, (QStringList{QStringLiteral("Hozir mavjud=12 dona"), QStringLiteral("Shtrix=4782"),
                                 QStringLiteral("Jami summa=2.500 $")}));
    // The sum follows the quantity typed.
    type(cards().at(1)->findChild<QLineEdit*>(QStringLiteral("lineQuantity")), QStringLiteral("3"));
    QTRY_COMPARE(line(1).purchasedQuantity, 3.0);
    InfoPill* sum = nullptr;
    for (InfoPill* pill : cards().at(1)->findChildren<InfoPill*>())
        sum = pill->label() == QStringLiteral("Jami summa") ? pill : sum;
    QCOMPARE(sum->value(), QStringLiteral("7.500 $"));
    // The card's switch flips its line's sale currency.
    cards().at(1)->findChild<DollarToggleRow*>()->saleButton()->click();
    QTRY_VERIFY(!line(1).isSalePriceDollar);
    QTRY_VERIFY(cards().at(1)->findChild<DollarToggleRow*>());
    QVERIFY(!cards().at(1)->findChild<DollarToggleRow*>()->saleButton()->property("dollar").toBool());
    cards().at(1)->findChild<QToolButton*>(QStringLiteral("lineCardInfo"))->click();
    QTRY_VERIFY(!m_window->findChild<DollarToggleRow*>());
}

void TestPurchaseLineTable::costCardsOnlyWithExtraCosts() {
    open(800);
    addLines({{}, {}});
    QTRY_COMPARE(cards().size(), 2);
    QVERIFY(m_window->findChildren<QFrame*>(QStringLiteral("purchaseLineCostCard")).isEmpty());
    m_bloc->add(AddNewOutlay{});
    QList<QFrame*> costs;
    QTRY_COMPARE((costs = m_window->findChildren<QFrame*>(QStringLiteral("purchaseLineCostCard"))).size(), 2);
    QCOMPARE(costs.first()->findChild<QLabel*>(QStringLiteral("lineCostCaption"))->text(),
             QStringLiteral("Qo'shimcha xarajat : Mahsulot 1"));
    QLineEdit* cost = costs.first()->findChild<QLineEdit*>(QStringLiteral("lineExtraCost"));
    type(cost, QStringLiteral("5x00"));
    QCOMPARE(cost->text(), QStringLiteral("500"));
    QTRY_COMPARE(line(0).outlayAmount, 500.0);
    // The wide table always has its column.
    m_bloc->add(RemoveOutlay{m_bloc->state().purchaseUploadModel.purchaseOutlayDtoList.first().id});
    m_window->resize(1200, 700);
    QTRY_VERIFY(wideField(0, 5));
    QCOMPARE(wideField(0, 5)->objectName(), QStringLiteral("lineExtraCost"));
}

// A day picked in a card goes on that card's line alone.
void TestPurchaseLineTable::expiryIsPickedInACard() {
    open(800);
    addLines({{}, {}});
    QTRY_COMPARE(cards().size(), 2);
    cards().at(1)->findChild<QToolButton*>(QStringLiteral("lineCardInfo"))->click();
    ProductExpirationPill* pill = nullptr;
    QTRY_VERIFY((pill = cards().at(1)->findChild<ProductExpirationPill*>()));
    QTest::mouseClick(pill, Qt::LeftButton);
    QDialog* picker = nullptr;
    QTRY_VERIFY((picker = m_window->findChild<QDialog*>(QStringLiteral("purchaseExpiryDialog"))));
    const QDate day = QDate::currentDate().addDays(40);
    picker->findChild<QCalendarWidget*>()->setSelectedDate(day);
    picker->accept();
    QTRY_VERIFY(line(1).expirationDate);
    QCOMPARE(line(1).expirationDate->date(), day);
    QVERIFY(!line(0).expirationDate);
    QTRY_COMPARE(cards().at(1)->findChild<ProductExpirationPill*>()->valueText(),
                 day.toString(QStringLiteral("yyyy-MM-dd")));
    // The wide table has no expiry date.
    m_window->resize(1200, 700);
    QTRY_VERIFY(wideField(0, 1));
    QVERIFY(!m_window->findChild<ProductExpirationPill*>());
}

void TestPurchaseLineTable::labelCopies_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("copies");
    QTest::newRow("empty") << QString() << qint64(1);
    QTest::newRow("zero") << QStringLiteral("0") << qint64(1);
    QTest::newRow("seven") << QStringLiteral("7") << qint64(7);
    QTest::newRow("5000") << QStringLiteral("5000") << qint64(5000);
    QTest::newRow("99999") << QStringLiteral("99999") << qint64(5000);
}

void TestPurchaseLineTable::labelCopies() {
    QFETCH(QString, text);
    QFETCH(qint64, copies);
    QCOMPARE(PurchaseLineTable::labelCopies(text), copies);
}

void TestPurchaseLineTable::labelsNeedATemplate() {
    open(1200);
    addLines({{}});
    QTRY_VERIFY(wideCell(0, 7));
    auto* print = wideCell(0, 7)->findChild<QPushButton*>(QStringLiteral("linePrintLabels"));
    QCOMPARE(print->toolTip(), QStringLiteral("Etiketka chiqarish"));
    print->click();
    QTRY_VERIFY(tableToasts().contains(QStringLiteral("Avval dizayn shabloni yarating!")));
    QVERIFY(!m_window->findChild<QDialog*>(QStringLiteral("purchaseLabelPrintDialog")));
}

// The dialog offers the templates and the line's whole quantity; the job carries the line's
// name, barcode and shown sale price as many times as asked.
void TestPurchaseLineTable::labelsOfALineGoToThePrinter() {
    FakePrinter labelPrinter;
    kavsar::labels::BarcodeSettings settings;
    settings.printerKind = kavsar::labels::PrinterKind::labelTspl;
    settings.connectionType = kavsar::ConnectionType::network;
    settings.printerIp = QStringLiteral("127.0.0.1");
    settings.printerPort = labelPrinter.port();
    runTask(kavsar::labels::saveBarcodeSettings(m_fixture->storage, settings));
    const boost::json::object design = toolkit::json::parse(std::string_view(
        R"({"labelWidthMm":40.0,"labelHeightMm":30.0,"widgets":[{"id":"a","type":"text_product_name","x":0,"y":0,)"
        R"("width":120,"height":40,"properties":{"fontSize":12.0}}]})")).as_object();
    qint64 now = 1700000000000;
    kavsar::labels::LabelTemplateManager templates(m_fixture->storage, [&now] { return now++; });
    runTask(templates.saveTemplate(QStringLiteral("Kichik"), boost::json::object{{"labelWidthMm", 20.0}}));
    runTask(templates.saveTemplate(QStringLiteral("40x30"), design));

    open(1200);
    addLines({{}});
    type(wideField(0, 1), QStringLiteral("2,7"));
    QTRY_COMPARE(line(0).purchasedQuantity, 2.7);
    wideCell(0, 7)->findChild<QPushButton*>(QStringLiteral("linePrintLabels"))->click();
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_window->findChild<QDialog*>(QStringLiteral("purchaseLabelPrintDialog"))));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("purchaseLabelProduct"))->text(), QStringLiteral("Mahsulot 1"));
    auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("purchaseLabelTemplate"));
    QCOMPARE(choice->count(), 2);
    QCOMPARE(choice->currentText(), QStringLiteral("Kichik"));
    auto* copies = dialog->findChild<QLineEdit*>(QStringLiteral("purchaseLabelCopies"));
    QCOMPARE(copies->text(), QStringLiteral("2"));
    choice->setCurrentIndex(1);
    copies->selectAll();
    QTest::keyClicks(copies, QStringLiteral("3a"));
    QCOMPARE(copies->text(), QStringLiteral("3"));
    dialog->findChild<QPushButton*>(QStringLiteral("purchaseLabelPrint"))->click();
    QTRY_VERIFY(!m_window->findChild<QDialog*>(QStringLiteral("purchaseLabelPrintDialog")));
    QVERIFY(labelPrinter.waitForClosed(1));
    const QByteArray job = labelPrinter.allBytes();
    QVERIFY(job.startsWith("SIZE 40.00 mm,30.00 mm\r\n"));
    QCOMPARE(job.count("CLS\r\n"), 3);
    QVERIFY(job.contains("\"Mahsulot 1\""));
    QTRY_VERIFY(tableToasts().contains(QStringLiteral("✅ Etiketkalar Custom Dizayn asosida chop etildi!")));
}

KAVSAR_TEST_MAIN(TestPurchaseLineTable)
#include "test_purchase_line_table.moc"
