// The small controls of the purchase form offscreen, over the editor's state container and
// the fake server: the currency switches, the expiry pill and its calendar, the purchase
// date, the note, and how typed numbers are read.

#include "../purchase_fixture.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/purchase_form_controls.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "support/main/test_main.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::purchases::edit_purchase_event;
using namespace kavsar::testing;

namespace {

const QByteArray kDatedPurchase =
    R"({"success":true,"object":{"purchase":{"id":"p-9","supplier":{"id":"s-2","name":"Sharq savdo"},)"
    R"("branch":{"id":"b-2","name":"Chilonzor"},"purchaseStatus":{"id":"gs-2","status":"YOLDA"},)"
    R"("date":1767225600000,"description":"Eski yuk"},"purchaseProductList":[]}})";

ProductForTradeModel controlsProduct(const QString& id) {
    ProductForTradeModel p;
    p.productId = id;
    p.name = QStringLiteral("Mahsulot ") + id;
    p.buyPrice = 1000;
    p.salePrice = 1200;
    return p;
}

}  // namespace

class TestPurchaseFormControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/p-9"), FakeResponse::json(200, kDatedPurchase));
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 400);
        new QVBoxLayout(m_window.get());
    }
    void cleanup() {
        m_window.reset();
        m_bloc.reset();
        m_fixture.reset();
    }

    void dollarSwitchShowsItsFlagAndReportsTheOpposite_data();
    void dollarSwitchShowsItsFlagAndReportsTheOpposite();
    void expiryPillShowsItsDay_data();
    void expiryPillShowsItsDay();
    void expiryCalendarOffersYesterdayTo2100();
    void expiryDayGoesToItsLineAfterOnChanged();
    void datePickerDatesOnlyAPurchaseWithoutDate_data();
    void datePickerDatesOnlyAPurchaseWithoutDate();
    void pickedDateIsSent();
    void noteStartsFromTheStateAndSendsEveryChange();
    void noteGrowsFromOneToThreeLines();
    void typedNumbersAreReadInTheChosenFormat_data();
    void typedNumbersAreReadInTheChosenFormat();

private:
    EditPurchaseBloc& loadedBloc(std::optional<QString> purchaseId = std::nullopt) {
        m_bloc = std::make_unique<EditPurchaseBloc>(std::move(purchaseId), *m_fixture->purchases, *m_fixture->users,
                                                    m_fixture->storage);
        m_bloc->add(DataLoaded{});
        [&] { QTRY_COMPARE(m_bloc->state().status, EditPurchaseStatus::success); }();
        return *m_bloc;
    }
    template <typename T>
    T* place(T* control) {
        m_window->layout()->addWidget(control);
        m_window->show();
        return control;
    }
    QDialog* calendarDialog() const { return m_window->findChild<QDialog*>(QStringLiteral("purchaseExpiryDialog")); }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<EditPurchaseBloc> m_bloc;
    std::unique_ptr<QWidget> m_window;
};

void TestPurchaseFormControls::dollarSwitchShowsItsFlagAndReportsTheOpposite_data() {
    QTest::addColumn<bool>("buySwitch");
    QTest::addColumn<bool>("flag");
    QTest::newRow("buy in dollars") << true << true;
    QTest::newRow("buy in so'm") << true << false;
    QTest::newRow("sale in dollars") << false << true;
    QTest::newRow("sale in so'm") << false << false;
}

void TestPurchaseFormControls::dollarSwitchShowsItsFlagAndReportsTheOpposite() {
    QFETCH(bool, buySwitch);
    QFETCH(bool, flag);
    qApp->setStyleSheet(AppStyle::styleSheet());
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QList<bool> buyHeard;
    QList<bool> saleHeard;
    auto* row = place(new DollarToggleRow(
        buySwitch ? flag : !flag, buySwitch ? !flag : flag, [&buyHeard](bool on) { buyHeard.append(on); },
        [&saleHeard](bool on) { saleHeard.append(on); }));
    QPushButton* pressed = buySwitch ? row->buyButton() : row->saleButton();
    QPushButton* other = buySwitch ? row->saleButton() : row->buyButton();
    // Drawn as the application draws it: a pixel clear of the switch's icon shows its fill.
    const auto filled = [](QPushButton* button) {
        return button->grab().toImage().pixelColor(button->width() / 2, 3) == AppColors::primary;
    };
    QCOMPARE(filled(pressed), flag);
    QCOMPARE(filled(other), !flag);
    QCOMPARE(pressed->width(), other->width());
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(buySwitch ? buyHeard : saleHeard, QList<bool>{!flag});
    QVERIFY((buySwitch ? saleHeard : buyHeard).isEmpty());
}

void TestPurchaseFormControls::expiryPillShowsItsDay_data() {
    QTest::addColumn<std::optional<QDateTime>>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << std::optional<QDateTime>() << QStringLiteral("Tanlang");
    QTest::newRow("5 March 2026") << std::optional<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(0, 0)))
                                  << QStringLiteral("2026-03-05");
    QTest::newRow("late in the day") << std::optional<QDateTime>(QDateTime(QDate(2027, 12, 31), QTime(23, 59)))
                                     << QStringLiteral("2027-12-31");
}

void TestPurchaseFormControls::expiryPillShowsItsDay() {
    QFETCH(std::optional<QDateTime>, date);
    QFETCH(QString, shown);
    EditPurchaseBloc& bloc = loadedBloc();
    auto* pill = place(new ProductExpirationPill(bloc, QStringLiteral("line-1"), date));
    QCOMPARE(pill->valueText(), shown);
    QCOMPARE(ProductExpirationPill::format(date), shown);
}

// Yesterday is the first day offered and 1 January 2100 the last; a dismissed calendar
// changes nothing.
void TestPurchaseFormControls::expiryCalendarOffersYesterdayTo2100() {
    EditPurchaseBloc& bloc = loadedBloc();
    bloc.add(AddProduct{controlsProduct(QStringLiteral("1"))});
    QTRY_COMPARE(bloc.state().lineIds.size(), 1);
    int heard = 0;
    auto* pill = place(new ProductExpirationPill(bloc, bloc.state().lineIds.first(), std::nullopt,
                                                 [&heard](const QDateTime&) { ++heard; }));
    QTest::mouseClick(pill, Qt::LeftButton);
    QDialog* picker = nullptr;
    QTRY_VERIFY((picker = calendarDialog()));
    auto* calendar = picker->findChild<QCalendarWidget*>();
    QCOMPARE(calendar->minimumDate(), QDate::currentDate().addDays(-1));
    QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    calendar->setSelectedDate(QDate::currentDate().addDays(-2));
    QCOMPARE(calendar->selectedDate(), QDate::currentDate().addDays(-1));
    picker->reject();
    QTRY_VERIFY(!calendarDialog());
    QTest::qWait(20);
    QCOMPARE(heard, 0);
    QVERIFY(!bloc.state().purchaseUploadModel.purchaseProductsDto.first().expirationDate);
}

// The owner hears the day before the line gets it; a line added while the calendar is open
// does not take the day of the line the pill belongs to.
void TestPurchaseFormControls::expiryDayGoesToItsLineAfterOnChanged() {
    EditPurchaseBloc& bloc = loadedBloc();
    bloc.add(AddProduct{controlsProduct(QStringLiteral("1"))});
    QTRY_COMPARE(bloc.state().lineIds.size(), 1);
    const QString lineId = bloc.state().lineIds.first();
    QList<bool> lineHadItWhenHeard;
    auto* pill = place(new ProductExpirationPill(bloc, lineId, std::nullopt, [&](const QDateTime&) {
        const EditPurchaseState& state = bloc.state();
        const qsizetype index = state.lineIds.indexOf(lineId);
        lineHadItWhenHeard.append(state.purchaseUploadModel.purchaseProductsDto.at(index).expirationDate.has_value());
    }));
    QTest::mouseClick(pill, Qt::LeftButton);
    QDialog* picker = nullptr;
    QTRY_VERIFY((picker = calendarDialog()));
    bloc.add(AddProduct{controlsProduct(QStringLiteral("2"))});
    QTRY_COMPARE(bloc.state().lineIds.indexOf(lineId), 1);
    const QDate day = QDate::currentDate().addDays(-1);
    picker->findChild<QCalendarWidget*>()->setSelectedDate(day);
    picker->accept();
    QTRY_VERIFY(bloc.state().purchaseUploadModel.purchaseProductsDto.at(1).expirationDate.has_value());
    QCOMPARE(lineHadItWhenHeard, QList<bool>{false});
    QCOMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.at(1).expirationDate->date(), day);
    QVERIFY(!bloc.state().purchaseUploadModel.purchaseProductsDto.at(0).expirationDate);
}

void TestPurchaseFormControls::datePickerDatesOnlyAPurchaseWithoutDate_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a new purchase on screen") << false << true;
    QTest::newRow("a new purchase not yet on screen") << false << false;
    QTest::newRow("a stored purchase with its date") << true << true;
}

void TestPurchaseFormControls::datePickerDatesOnlyAPurchaseWithoutDate() {
    QFETCH(bool, stored);
    QFETCH(bool, shown);
    EditPurchaseBloc& bloc = loadedBloc(stored ? std::optional<QString>(QStringLiteral("p-9")) : std::nullopt);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    auto* picker = new PurchaseDatePicker(bloc, *m_fixture->shell.tr, m_window.get());
    m_window->layout()->addWidget(picker);
    if (shown)
        m_window->show();
    QTest::qWait(50);
    const qint64 date = bloc.state().purchaseUploadModel.date;
    if (stored) {
        QCOMPARE(date, 1767225600000);
        QCOMPARE(picker->field()->date(), QDateTime::fromMSecsSinceEpoch(1767225600000).date());
    } else if (shown) {
        QVERIFY(date >= before && date <= QDateTime::currentMSecsSinceEpoch());
        QCOMPARE(picker->field()->date(), QDate::currentDate());
    } else {
        QCOMPARE(date, 0);
    }
    // A form cleared later is a new purchase again: dated once more.
    if (shown) {
        bloc.add(ClearForm{});
        QTRY_VERIFY(bloc.state().purchaseUploadModel.date >= before);
    }
}

void TestPurchaseFormControls::pickedDateIsSent() {
    EditPurchaseBloc& bloc = loadedBloc(QStringLiteral("p-9"));
    auto* picker = place(new PurchaseDatePicker(bloc, *m_fixture->shell.tr));
    const QDate day(2026, 2, 14);
    picker->field()->setFocus();
    picker->field()->setDate(day);
    QTRY_COMPARE(QDateTime::fromMSecsSinceEpoch(bloc.state().purchaseUploadModel.date).date(), day);
}

// The note of a stored purchase is there when the field appears; typing sends the whole
// text, the clear button an empty one, and a note the form replaced is shown.
void TestPurchaseFormControls::noteStartsFromTheStateAndSendsEveryChange() {
    EditPurchaseBloc& bloc = loadedBloc(QStringLiteral("p-9"));
    auto* note = place(new DescriptionTextfield(bloc, *m_fixture->shell.tr));
    QCOMPARE(note->field()->toPlainText(), QStringLiteral("Eski yuk"));
    QCOMPARE(note->field()->placeholderText(), m_fixture->shell.tr->text(QStringLiteral("purchase_form.note_hint")));
    note->field()->setFocus();
    note->field()->moveCursor(QTextCursor::End);
    QTest::keyClicks(note->field(), QStringLiteral(", 3 qop"));
    QTRY_COMPARE(bloc.state().purchaseUploadModel.description, QStringLiteral("Eski yuk, 3 qop"));
    QTest::mouseClick(note->clearButton(), Qt::LeftButton);
    QVERIFY(note->field()->toPlainText().isEmpty());
    QTRY_VERIFY(bloc.state().purchaseUploadModel.description.isEmpty());
    note->field()->clearFocus();
    bloc.add(DescriptionChanged{QStringLiteral("Qoralamadan")});
    QTRY_COMPARE(note->field()->toPlainText(), QStringLiteral("Qoralamadan"));
}

void TestPurchaseFormControls::noteGrowsFromOneToThreeLines() {
    EditPurchaseBloc& bloc = loadedBloc();
    auto* note = place(new DescriptionTextfield(bloc, *m_fixture->shell.tr));
    const int one = note->field()->height();
    note->field()->setPlainText(QStringLiteral("a\nb\nc"));
    const int three = note->field()->height();
    note->field()->setPlainText(QStringLiteral("a\nb\nc\nd\ne"));
    QVERIFY(three > one);
    QCOMPARE(note->field()->height(), three);
    QTRY_COMPARE(bloc.state().purchaseUploadModel.description, QStringLiteral("a\nb\nc\nd\ne"));
}

void TestPurchaseFormControls::typedNumbersAreReadInTheChosenFormat_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("read");
    const int spaceDot = static_cast<int>(kavsar::NumberFormatOption::spaceDot2);
    const int dotComma = static_cast<int>(kavsar::NumberFormatOption::dotComma2);
    QTest::newRow("grouped with blanks") << spaceDot << QStringLiteral("15 000") << std::optional<double>(15000);
    QTest::newRow("a decimal comma") << spaceDot << QStringLiteral("2,5") << std::optional<double>(2.5);
    QTest::newRow("two points") << spaceDot << QStringLiteral("1.2.3") << std::optional<double>();
    QTest::newRow("nan") << spaceDot << QStringLiteral("nan") << std::optional<double>();
    QTest::newRow("dots group, comma decimal") << dotComma << QStringLiteral("1.234,5") << std::optional<double>(1234.5);
}

void TestPurchaseFormControls::typedNumbersAreReadInTheChosenFormat() {
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(std::optional<double>, read);
    runTask(m_fixture->formats->setOption(static_cast<kavsar::NumberFormatOption>(option)));
    QCOMPARE(readPurchaseNumber(*m_fixture->formats, text), read);
}

KAVSAR_TEST_MAIN(TestPurchaseFormControls)
#include "test_purchase_form_controls.moc"
