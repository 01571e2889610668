#include "core/api_client/server_call.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/app_buttons.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/custom_dropdown.h"
#include "kit/widgets/custom_info_bar.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/elided_label.h"
#include "kit/widgets/field_frame.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/text_fields.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;

class TestUiCustom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dayPickerAnswersTheChosenDay_data();
    void dayPickerAnswersTheChosenDay();
    void buttonsRunTheirAction();
    void busyBarPageKeepsTheBarAtItsHeight();
    void dialogClosingRowLeavesConfirmToItsCaller_data();
    void dialogClosingRowLeavesConfirmToItsCaller();
    void tapFrameRunsOnAReleaseOverIt_data();
    void tapFrameRunsOnAReleaseOverIt();
    void tapFrameKeepsItsTapFromItsParents_data();
    void tapFrameKeepsItsTapFromItsParents();
    void gridTakesItsItemsInNewColumns_data();
    void gridTakesItsItemsInNewColumns();
    void iconButtonSaysWhatItDoesInTheLanguage();
    void toggleSwitchFlipsOnClickAndSpace();
    void infoBarStacksLabelOverContent();
    void infoBarContentTakesItsWidth_data();
    void infoBarContentTakesItsWidth();
    void dropdownSelectsAndReports();
    void dropdownWithUnknownValueHasNoChoice();
    void quantityInputTakesDigitsOnly();
    void quantityInputFollowsTheLanguage();
    void materialFieldCheck_data();
    void materialFieldCheck();
    void focusMarksTheBox();
    void phoneFieldFilters();
    void inputFilters_data();
    void inputFilters();
    void extractLimit();
    void iosCounter_data();
    void iosCounter();
    void iosKeyboard_data();
    void iosKeyboard();
    void videoId_data();
    void videoId();
    void badLinkShowsTheNotice();
    void dialogPlaysTheIdAndCloses();
    void dialogClosesOnOutsideClick();
    void elidedLabelCutsEachNewText_data();
    void elidedLabelCutsEachNewText();
    void loadFailureFollowsTheLanguage_data();
    void loadFailureFollowsTheLanguage();
    void lineFieldShowsItsPlaceholder_data();
    void lineFieldShowsItsPlaceholder();
    void sheetDrawnWidgetTakesItsGroundFromTheSheet();

private:
    QTemporaryDir m_dir;
};

void TestUiCustom::initTestCase() {
    AppStyle::apply(*qApp);
}

void TestUiCustom::dayPickerAnswersTheChosenDay_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QDate>("answer");
    QTest::newRow("OK") << "ok" << QDate(2026, 3, 5);
    QTest::newRow("Cancel") << "cancel" << QDate();
    QTest::newRow("Escape") << "escape" << QDate();
}

// The day picker opens in the shared dialog frame, on the day given, and answers the day
// chosen only when it was confirmed.
void TestUiCustom::dayPickerAnswersTheChosenDay() {
    QFETCH(QString, way);
    QFETCH(QDate, answer);
    QWidget window;
    window.resize(600, 500);
    window.show();
    std::optional<std::optional<QDate>> picked;
    auto picking = [](QWidget* over, std::optional<std::optional<QDate>>& out) -> QCoro::Task<void> {
        const DayPickerNames names{QStringLiteral("dayPicker"), QStringLiteral("dayPickerCalendar"),
                                   QStringLiteral("dayPickerOk")};
        QCoro::Task<std::optional<QDate>> shown =
            pickDay(over, QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 3, 1), names);
        out = co_await shown;
    };
    QCoro::Task<void> running = picking(&window, picked);
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = window.findChild<AppDialog*>(QStringLiteral("dayPicker"))));
    QVERIFY(dialog->isModal());
    auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("dayPickerCalendar"));
    QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 1));
    calendar->setSelectedDate(QDate(2026, 3, 5));
    if (way == u"ok")
        dialog->findChild<QPushButton*>(QStringLiteral("dayPickerOk"))->click();
    else if (way == u"cancel")
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    else
        QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(picked.has_value());
    QCOMPARE(picked->value_or(QDate()), answer);
    QTRY_VERIFY(!window.findChild<AppDialog*>(QStringLiteral("dayPicker")));
}

void TestUiCustom::buttonsRunTheirAction() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QStringList pressed;
    auto* add = new AddButton([&] { pressed << "add"; }, QStringLiteral("Qo'shish"), &window);
    auto* confirm = new ConfirmButton([&] { pressed << "confirm"; }, QStringLiteral("Buyurtmani yakunlash"), &window);
    auto* primary = new IosPrimaryButton([&] { pressed << "primary"; }, QStringLiteral("Davom etish"), &window);
    auto* ghost = new IosGhostButton([&] { pressed << "ghost"; }, &window);
    for (QWidget* button : {static_cast<QWidget*>(add), static_cast<QWidget*>(confirm), static_cast<QWidget*>(primary),
                            static_cast<QWidget*>(ghost)})
        layout->addWidget(button);
    window.resize(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (QPushButton* button : {static_cast<QPushButton*>(add), static_cast<QPushButton*>(confirm),
                                static_cast<QPushButton*>(primary), static_cast<QPushButton*>(ghost)})
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(pressed, (QStringList{"add", "confirm", "primary", "ghost"}));
    QCOMPARE(add->findChild<QLabel*>(QStringLiteral("addButtonLabel"))->text(), QStringLiteral("Qo'shish"));
    QCOMPARE(confirm->height(), 50);
    QCOMPARE(ghost->text(), QStringLiteral("Bekor qilish"));
    QCOMPARE(primary->height(), 48);
    // The full-width ones fill the row.
    QCOMPARE(confirm->width(), primary->width());
    QVERIFY(confirm->width() > add->width());
}

void TestUiCustom::dialogClosingRowLeavesConfirmToItsCaller_data() {
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("result");
    QTest::newRow("cancel closes") << "rowCancel" << false << int(QDialog::Rejected);
    QTest::newRow("confirm waits for its caller") << "rowConfirm" << true << -1;
}

// The closing row stands at the dialog's right end under its content, cancel first; cancel
// rejects the dialog, and confirm closes nothing by itself: what it sends may still be refused.
void TestUiCustom::dialogClosingRowLeavesConfirmToItsCaller() {
    QFETCH(QString, pressed);
    QFETCH(bool, open);
    QFETCH(int, result);
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    column->addWidget(field);
    QPushButton* confirm =
        addCancelAndConfirm(dialog, *column, {QStringLiteral("Bekor qilish"), QStringLiteral("rowCancel")},
                            {QStringLiteral("Saqlash"), QStringLiteral("rowConfirm")});
    int confirmed = 0;
    QObject::connect(confirm, &QPushButton::clicked, &dialog, [&confirmed] { ++confirmed; });
    dialog.setResult(-1);
    dialog.resize(500, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("rowCancel"));
    QVERIFY(cancel);
    QCOMPARE(confirm->objectName(), QStringLiteral("rowConfirm"));
    QCOMPARE(cancel->text(), QStringLiteral("Bekor qilish"));
    QCOMPARE(confirm->text(), QStringLiteral("Saqlash"));
    QCOMPARE(confirm->property("role").toString(), QStringLiteral("primary"));
    QVERIFY(cancel->property("role").toString().isEmpty());
    QVERIFY(cancel->geometry().top() > field->geometry().bottom());
    QVERIFY(cancel->geometry().right() < confirm->geometry().left());
    QVERIFY(cancel->geometry().left() > dialog.width() / 2);
    QTest::mouseClick(dialog.findChild<QPushButton*>(pressed), Qt::LeftButton);
    QCOMPARE(dialog.isVisible(), open);
    QCOMPARE(dialog.result(), result);
    QCOMPARE(confirmed, open ? 1 : 0);
}

void TestUiCustom::tapFrameRunsOnAReleaseOverIt_data() {
    QTest::addColumn<bool>("withAction");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releasedAt");
    QTest::addColumn<int>("runs");
    QTest::newRow("left, over it") << true << int(Qt::LeftButton) << QPoint(50, 30) << 1;
    QTest::newRow("left, at its last pixel") << true << int(Qt::LeftButton) << QPoint(99, 59) << 1;
    QTest::newRow("left, dragged off") << true << int(Qt::LeftButton) << QPoint(150, 30) << 0;
    QTest::newRow("right") << true << int(Qt::RightButton) << QPoint(50, 30) << 0;
    QTest::newRow("no action, left over it") << false << int(Qt::LeftButton) << QPoint(50, 30) << 0;
}

// A card answers a click as a button does: only a left press let go over it runs its action.
void TestUiCustom::tapFrameRunsOnAReleaseOverIt() {
    QFETCH(bool, withAction);
    QFETCH(int, button);
    QFETCH(QPoint, releasedAt);
    QFETCH(int, runs);
    QWidget window;
    window.resize(300, 200);
    int ran = 0;
    auto* card = new TapFrame(withAction ? std::function<void()>([&ran] { ++ran; }) : std::function<void()>(), &window);
    card->setGeometry(0, 0, 100, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A card with nothing to run does not promise a tap.
    QCOMPARE(card->cursor().shape(), withAction ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const auto pressed = Qt::MouseButton(button);
    QTest::mousePress(card, pressed, {}, QPoint(50, 30));
    QTest::mouseRelease(card, pressed, {}, releasedAt);
    QCOMPARE(ran, runs);
}

namespace {

// A list under its cards that counts the releases passed on to it.
class ReleaseCounter : public QWidget {
public:
    int releases = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        ++releases;
        QWidget::mouseReleaseEvent(event);
    }
};

}  // namespace

void TestUiCustom::tapFrameKeepsItsTapFromItsParents_data() {
    QTest::addColumn<bool>("letGoOnTap");
    QTest::addColumn<QPoint>("releasedAt");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("parentReleases");
    QTest::newRow("a tap") << false << QPoint(50, 30) << 1 << 0;
    QTest::newRow("a tap that draws the list anew") << true << QPoint(50, 30) << 1 << 0;
    QTest::newRow("dragged off") << false << QPoint(150, 30) << 0 << 1;
}

// A tap is the card's own, even when its action lets the card go at once; a release that is
// no tap goes on to the list under it.
void TestUiCustom::tapFrameKeepsItsTapFromItsParents() {
    QFETCH(bool, letGoOnTap);
    QFETCH(QPoint, releasedAt);
    QFETCH(int, runs);
    QFETCH(int, parentReleases);
    ReleaseCounter list;
    list.resize(300, 200);
    int ran = 0;
    QPointer<TapFrame> card;
    card = new TapFrame(
        [&] {
            ++ran;
            if (letGoOnTap)
                delete card.data();
        },
        &list);
    card->setGeometry(0, 0, 100, 60);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(50, 30));
    QTest::mouseRelease(card, Qt::LeftButton, {}, releasedAt);
    QCOMPARE(ran, runs);
    QCOMPARE(list.releases, parentReleases);
    QCOMPARE(card.isNull(), letGoOnTap);
}

void TestUiCustom::gridTakesItsItemsInNewColumns_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QList<QPoint>>("cells");
    // Each item's cell as (column, row).
    QTest::newRow("three to two") << 3 << 2 << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
    QTest::newRow("two to three") << 2 << 3 << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
    QTest::newRow("to one") << 3 << 1 << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
}

// Items laid out again row by row keep their order, and none stays behind in a cell of the
// old arrangement.
void TestUiCustom::gridTakesItsItemsInNewColumns() {
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QList<QPoint>, cells);
    QWidget window;
    auto* grid = new QGridLayout(&window);
    QList<QWidget*> items;
    for (int index = 0; index < cells.size(); ++index)
        items.append(new QLabel(QString::number(index), &window));
    placeInColumns(*grid, items, before);
    placeInColumns(*grid, items, after);
    QCOMPARE(grid->count(), items.size());
    for (int index = 0; index < items.size(); ++index) {
        QLayoutItem* item = grid->itemAtPosition(cells[index].y(), cells[index].x());
        QVERIFY(item);
        QCOMPARE(item->widget(), items[index]);
    }
}

// An icon-only button is flat and names what it does in the chosen language, now and after a
// change of language.
void TestUiCustom::iconButtonSaysWhatItDoesInTheLanguage() {
    QSettings settings(m_dir.filePath(QStringLiteral("icon.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("en_US"));
    QWidget parent;
    QToolButton* button =
        iconToolButton(&parent, QStringLiteral("rowDelete"), AppStyle::icon(QStringLiteral("delete"), Qt::red, 20), tr,
                       QStringLiteral("delete"));
    QCOMPARE(button->parent(), &parent);
    QCOMPARE(button->objectName(), QStringLiteral("rowDelete"));
    QVERIFY(button->autoRaise());
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->toolTip(), tr.text(QStringLiteral("delete")));
    const QString english = button->toolTip();
    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    QCOMPARE(button->toolTip(), tr.text(QStringLiteral("delete")));
    QVERIFY(button->toolTip() != english);
}

void TestUiCustom::infoBarStacksLabelOverContent() {
    auto* label = new QLabel(QStringLiteral("Mijoz"));
    auto* content = new QLabel(QStringLiteral("Ali Valiyev"));
    CustomInfoBar bar(label, content);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(content->geometry().top() - label->geometry().bottom() - 1, 4);
    QCOMPARE(label->geometry().left(), content->geometry().left());
}

// A field inside the bar spans it, one of a fixed width keeps it at the start edge; without a
// label the content starts at the top.
void TestUiCustom::infoBarContentTakesItsWidth_data() {
    QTest::addColumn<int>("fixedWidth");
    QTest::addColumn<int>("width");
    QTest::newRow("stretching") << 0 << 360;
    QTest::newRow("fixed") << 100 << 100;
}

void TestUiCustom::infoBarContentTakesItsWidth() {
    QFETCH(int, fixedWidth);
    auto* field = new QLineEdit;
    if (fixedWidth > 0)
        field->setFixedWidth(fixedWidth);
    CustomInfoBar bar(nullptr, field);
    bar.resize(360, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(field->geometry().left(), 0);
    QCOMPARE(field->geometry().top(), 0);
    QTEST(field->width(), "width");
}

void TestUiCustom::dropdownSelectsAndReports() {
    using Dropdown = CustomDropdown<int>;
    QList<int> chosen;
    Dropdown dropdown(
        QStringLiteral("Filial"), 2,
        {{1, QStringLiteral("Markaz")}, {2, QStringLiteral("Chilonzor")}, {3, QStringLiteral("Yunusobod")}},
        [&](const int& value) { chosen << value; }, QStringLiteral("check"));
    QCOMPARE(dropdown.comboBox()->currentText(), QStringLiteral("Chilonzor"));
    QCOMPARE(dropdown.findChild<QLabel*>(QStringLiteral("customDropdownLabel"))->text(), QStringLiteral("Filial"));
    QCOMPARE(dropdown.findChild<QFrame*>(QStringLiteral("customDropdownBox"))->height(), 48);
    // Setting the index from the program is no choice of the user.
    dropdown.comboBox()->setCurrentIndex(0);
    QVERIFY(chosen.isEmpty());
    Q_EMIT dropdown.comboBox()->activated(2);
    Q_EMIT dropdown.comboBox()->activated(2);
    QCOMPARE(chosen, (QList<int>{3, 3}));
}

void TestUiCustom::dropdownWithUnknownValueHasNoChoice() {
    CustomDropdown<QString> dropdown(QString(), QStringLiteral("gone"), {{QStringLiteral("a"), QStringLiteral("A")}},
                                     [](const QString&) {});
    QCOMPARE(dropdown.comboBox()->currentIndex(), -1);
    QVERIFY(!dropdown.findChild<QLabel*>(QStringLiteral("customDropdownLabel")));
    CustomDropdown<QString> none(QString(), std::nullopt, {{QStringLiteral("a"), QStringLiteral("A")}},
                                 [](const QString&) {});
    QCOMPARE(none.comboBox()->currentIndex(), -1);
}

void TestUiCustom::quantityInputTakesDigitsOnly() {
    QSettings settings(m_dir.filePath(QStringLiteral("q.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("en_US"));
    QStringList changes;
    CustomQuantityInput input(tr, [&](const QString& text) { changes << text; });
    input.show();
    input.field()->setFocus();
    QTest::keyClicks(input.field(), QStringLiteral("1a2-3.4"));
    QCOMPARE(input.field()->text(), QStringLiteral("1234"));
    QCOMPARE(changes, (QStringList{"1", "12", "123", "1234"}));
    QKeyEvent otherDigit(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("٥"));
    QApplication::sendEvent(input.field(), &otherDigit);
    QCOMPARE(input.field()->text(), QStringLiteral("1234"));
}

void TestUiCustom::quantityInputFollowsTheLanguage() {
    QSettings settings(m_dir.filePath(QStringLiteral("l.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("en_US"));
    CustomQuantityInput input(tr, {});
    auto* label = input.findChild<QLabel*>(QStringLiteral("customQuantityLabel"));
    auto* unit = input.findChild<QLabel*>(QStringLiteral("customQuantityUnit"));
    QCOMPARE(label->text(), tr.text(QStringLiteral("custom_quantity_input_total.total_production_quantity")));
    QVERIFY(label->text() != QStringLiteral("custom_quantity_input_total.total_production_quantity"));
    const QString english = unit->text();
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    QCOMPARE(unit->text(), tr.text(QStringLiteral("custom_quantity_input_total.unit")));
    QVERIFY(unit->text() != english);
    QCOMPARE(input.field()->placeholderText(), tr.text(QStringLiteral("custom_quantity_input_total.quantity")));
}

void TestUiCustom::materialFieldCheck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");  // empty: passes

    QTest::newRow("empty") << ""
                           << "Please enter Ism";
    QTest::newRow("a blank passes") << " "
                                    << "";
    QTest::newRow("text") << "Ali"
                          << "";
}

void TestUiCustom::materialFieldCheck() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    MaterialTextFieldWrapper field(QStringLiteral("Ism"), QStringLiteral("check"));
    field.show();
    field.field()->setText(text);
    const std::optional<QString> result = field.validate();
    auto* box = field.findChild<FieldFrame*>(QStringLiteral("materialFieldBox"));
    auto* shown = field.findChild<QLabel*>(QStringLiteral("materialFieldError"));
    QCOMPARE(result.value_or(QString()), error);
    QCOMPARE(box->error(), !error.isEmpty());
    QCOMPARE(shown->isVisible(), !error.isEmpty());
    // Fixing the text and checking again clears the error.
    field.field()->setText(QStringLiteral("Vali"));
    QVERIFY(!field.validate());
    QVERIFY(!box->error());
}

void TestUiCustom::focusMarksTheBox() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* phone = new PhoneTextFieldWrapper(QStringLiteral("Telefon"), {}, {}, nullptr, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(phone);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* box = phone->findChild<FieldFrame*>(QStringLiteral("phoneFieldBox"));
    phone->field()->setFocus();
    QTRY_VERIFY(box->focused());
    other->setFocus();
    QTRY_VERIFY(!box->focused());
}

void TestUiCustom::phoneFieldFilters() {
    QStringList changes;
    auto* prefix = new QLabel(QStringLiteral("+998"));
    PhoneTextFieldWrapper phone(
        QStringLiteral("Telefon"), {AllowFilter{QRegularExpression(QStringLiteral("[0-9]"))}, LengthLimitingFilter{9}},
        [&](const QString& text) { changes << text; }, prefix);
    phone.show();
    QCOMPARE(prefix->parentWidget()->objectName(), QStringLiteral("phoneFieldBox"));
    QTest::keyClicks(phone.field(), QStringLiteral("90 123-45-67 89"));
    QCOMPARE(phone.field()->text(), QStringLiteral("901234567"));
    QCOMPARE(changes.last(), QStringLiteral("901234567"));
}

void TestUiCustom::inputFilters_data() {
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");

    QTest::newRow("under the limit") << false << "ab"
                                     << "abc"
                                     << "abc";
    QTest::newRow("at the limit keeps its text") << false << "abcde"
                                                 << "abcdef"
                                                 << "abcde";
    QTest::newRow("a paste is cut to the limit") << false << "ab"
                                                 << "ab1234567"
                                                 << "ab123";
    QTest::newRow("over the limit from the program is cut on the next edit") << false << "abcdefg"
                                                                             << "abcdefgh"
                                                                             << "abcde";
    QTest::newRow("digits kept, then the limit") << true << ""
                                                 << "a1b2c3d4e5f6"
                                                 << "12345";
    QTest::newRow("a character outside the basic plane is not split")
        << false << "abcd" << QString("abcd" + QString::fromUtf8("😀")) << "abcd";
}

void TestUiCustom::inputFilters() {
    QFETCH(bool, digitsOnly);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QList<InputFilter> filters;
    if (digitsOnly)
        filters.append(AllowFilter{QRegularExpression(QStringLiteral("[0-9]"))});
    filters.append(LengthLimitingFilter{5});
    QTEST(applyInputFilters(filters, before, after), "expected");
}

void TestUiCustom::extractLimit() {
    QCOMPARE(IosTextField::_extractLimit({}), std::nullopt);
    QCOMPARE(IosTextField::_extractLimit({AllowFilter{QRegularExpression(QStringLiteral("."))}}), std::nullopt);
    QCOMPARE(IosTextField::_extractLimit({AllowFilter{QRegularExpression(QStringLiteral("."))},
                                          LengthLimitingFilter{320}, LengthLimitingFilter{10}}),
             std::optional<int>(320));
}

void TestUiCustom::iosCounter_data() {
    QTest::addColumn<int>("maxLines");
    QTest::newRow("one line") << 1;
    QTest::newRow("text area") << 8;
}

void TestUiCustom::iosCounter() {
    QFETCH(int, maxLines);
    IosTextField field(QStringLiteral("Tavsif"), QStringLiteral("Yozing"), 1, maxLines, std::nullopt,
                       {LengthLimitingFilter{320}}, true);
    field.show();
    auto* counter = field.findChild<QLabel*>(QStringLiteral("iosTextFieldCounter"));
    QVERIFY(counter);
    QCOMPARE(counter->text(), QStringLiteral("0 / 320"));
    QWidget* editor = maxLines == 1 ? static_cast<QWidget*>(field.lineField()) : field.areaField();
    editor->setFocus();
    QTest::keyClicks(editor, QString(325, u'a'));
    QCOMPARE(field.text().size(), 320);
    QCOMPARE(counter->text(), QStringLiteral("320 / 320"));
    QVERIFY(!counter->property("exceeded").toBool());
    // Text set by the program is not cut, and the counter shows it is over.
    field.setText(QString(321, u'b'));
    QCOMPARE(field.text().size(), 321);
    QCOMPARE(counter->text(), QStringLiteral("321 / 320"));
    QVERIFY(counter->property("exceeded").toBool());
    QCOMPARE(counter->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFB42318));
}

void TestUiCustom::iosKeyboard_data() {
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<std::optional<KeyboardType>>("given");
    QTest::addColumn<KeyboardType>("expected");

    QTest::newRow("one line") << 1 << std::optional<KeyboardType>() << KeyboardType::text;
    QTest::newRow("eight lines") << 8 << std::optional<KeyboardType>() << KeyboardType::multiline;
    QTest::newRow("given type wins") << 1 << std::optional<KeyboardType>(KeyboardType::number) << KeyboardType::number;
}

void TestUiCustom::iosKeyboard() {
    QFETCH(int, maxLines);
    QFETCH(std::optional<KeyboardType>, given);
    IosTextField field(QStringLiteral("Izoh"), QString(), 1, maxLines, given, {}, true);
    QTEST(field.keyboardType(), "expected");
    QCOMPARE(field.lineField() != nullptr, maxLines == 1);
    // No limit, no counter.
    QVERIFY(!field.findChild<QLabel*>(QStringLiteral("iosTextFieldCounter")));
}

void TestUiCustom::videoId_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("id");  // empty: none

    QTest::newRow("bare id") << "dQw4w9WgXcQ"
                             << "dQw4w9WgXcQ";
    QTest::newRow("bare id with a bad character") << "dQw4w9WgX/Q"
                                                  << "";
    QTest::newRow("watch") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ"
                           << "dQw4w9WgXcQ";
    QTest::newRow("watch with parameters after the id") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s&list=x"
                                                        << "dQw4w9WgXcQ";
    QTest::newRow("mobile") << "https://m.youtube.com/watch?v=dQw4w9WgXcQ"
                            << "dQw4w9WgXcQ";
    QTest::newRow("music") << "https://music.youtube.com/watch?v=dQw4w9WgXcQ"
                           << "dQw4w9WgXcQ";
    QTest::newRow("no www") << "https://youtube.com/watch?v=dQw4w9WgXcQ"
                            << "dQw4w9WgXcQ";
    QTest::newRow("shorts") << "https://www.youtube.com/shorts/abcdefghijk?feature=share"
                            << "abcdefghijk";
    QTest::newRow("embed") << "https://www.youtube.com/embed/abc_def-123"
                           << "abc_def-123";
    QTest::newRow("privacy-enhanced embed") << "https://www.youtube-nocookie.com/embed/abc_def-123"
                                            << "abc_def-123";
    QTest::newRow("short link") << "https://youtu.be/dQw4w9WgXcQ?si=xyz"
                                << "dQw4w9WgXcQ";
    QTest::newRow("trimmed") << "  https://youtu.be/dQw4w9WgXcQ \n"
                             << "dQw4w9WgXcQ";
    QTest::newRow("plain http refused") << "http://www.youtube.com/watch?v=dQw4w9WgXcQ"
                                        << "";
    QTest::newRow("another site") << "https://example.com/watch?v=dQw4w9WgXcQ"
                                  << "";
    QTest::newRow("look-alike host") << "https://youtube.com.example.com/watch?v=dQw4w9WgXcQ"
                                     << "";
    QTest::newRow("id too short") << "https://youtu.be/dQw4w9"
                                  << "";
    QTest::newRow("id too long") << "https://youtu.be/dQw4w9WgXcQQ"
                                 << "";
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUiCustom::videoId() {
    QFETCH(QString, link);
    QTEST(YouTubeDialogButton::videoIdFromLink(link).value_or(QString()), "id");
}

void TestUiCustom::badLinkShowsTheNotice() {
    QWidget window;
    window.resize(600, 400);
    auto* layout = new QVBoxLayout(&window);
    auto* button =
        new YouTubeDialogButton(QStringLiteral("https://example.com/v"), QStringLiteral("Video"), {}, {}, &window);
    layout->addWidget(button);
    window.show();
    QCOMPARE(button->toolTip(), QStringLiteral("YouTube videoni ochish"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto* notice = window.findChild<QLabel*>(QStringLiteral("appNotice"));
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Video URL noto'g'ri"));
    QVERIFY(!window.findChild<QDialog*>(QStringLiteral("youTubeDialog")));
}

void TestUiCustom::dialogPlaysTheIdAndCloses() {
    QWidget window;
    window.resize(600, 800);
    window.show();
    QString playedId;
    QPointer<QWidget> player;
    const VideoPlayerFactory factory = [&](const QString& id, QWidget* parent) {
        playedId = id;
        player = new QWidget(parent);
        return player.data();
    };
    QCoro::Task<void> task =
        YouTubeDialogButton::showYouTubeDialog(&window, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"), factory);
    QCOMPARE(playedId, QStringLiteral("dQw4w9WgXcQ"));
    auto* dialog = window.findChild<QDialog*>(QStringLiteral("youTubeDialog"));
    QVERIFY(dialog && dialog->isVisible());
    auto* frame = dialog->findChild<QWidget*>(QStringLiteral("youTubeFrame"));
    QCOMPARE(frame->width() * 16, frame->height() * 9);
    QVERIFY(!task.isReady());
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("youTubeClose")), Qt::LeftButton);
    QVERIFY(task.isReady());
    // The player lives exactly as long as the dialog.
    QTRY_VERIFY(player.isNull());
}

void TestUiCustom::dialogClosesOnOutsideClick() {
    QWidget window;
    window.resize(900, 900);
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new QPushButton(QStringLiteral("page"), &window);
    bool pagePressed = false;
    connect(outside, &QPushButton::clicked, [&] { pagePressed = true; });
    layout->addWidget(outside);
    window.show();
    QCoro::Task<void> task = YouTubeDialogButton::showYouTubeDialog(&window, QStringLiteral("dQw4w9WgXcQ"));
    auto* dialog = window.findChild<QDialog*>(QStringLiteral("youTubeDialog"));
    QVERIFY(dialog);
    // Without a player the frame offers the video in the browser.
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("youTubeOpenInBrowser")));
    QTest::mouseClick(outside, Qt::LeftButton);
    QVERIFY(task.isReady());
    QVERIFY(!pagePressed);
}

// A click or Space flips the switch and reports it, the knob sliding over; a value set from
// the code moves the knob at once and reports no click; a disabled switch stays put.
void TestUiCustom::toggleSwitchFlipsOnClickAndSpace() {
    ToggleSwitch toggle(QStringLiteral("On"));
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
    QVERIFY(toggle.width() > toggle.fontMetrics().horizontalAdvance(QStringLiteral("On")) + 38);
    QSignalSpy clicked(&toggle, &QAbstractButton::clicked);
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(toggle.width() - 2, toggle.height() / 2));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().first().toBool(), true);
    QVERIFY(toggle.isChecked());
    // The state shown after the click holds the same value: the knob slides on.
    toggle.setChecked(true);
    QVERIFY(toggle.knobPosition() < 1.0);
    QTRY_COMPARE(toggle.knobPosition(), 1.0);

    toggle.setFocus();
    QTest::keyClick(&toggle, Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
    QVERIFY(!toggle.isChecked());
    QTRY_COMPARE(toggle.knobPosition(), 0.0);

    toggle.setChecked(true);
    QCOMPARE(toggle.knobPosition(), 1.0);
    QCOMPARE(clicked.count(), 2);
    toggle.setChecked(false);
    QCOMPARE(toggle.knobPosition(), 0.0);

    toggle.setEnabled(false);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QVERIFY(!toggle.isChecked());
    QCOMPARE(clicked.count(), 2);
}

// A text given after the label has its width (a change of language) is cut to that width at
// once, its whole kept as the tooltip; one that fits is shown whole.
void TestUiCustom::elidedLabelCutsEachNewText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits") << QStringLiteral("Kassa") << false;
    QTest::newRow("too long") << QStringLiteral("Bugungi xarajatlar hali kiritilmagan, ularni kiriting") << true;
    QTest::newRow("long Russian") << QStringLiteral("Сегодняшние расходы ещё не внесены, внесите их сейчас") << true;
}

void TestUiCustom::elidedLabelCutsEachNewText() {
    QFETCH(QString, text);
    QFETCH(bool, cut);
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    auto* label = new ElidedLabel(QStringLiteral("Sarlavha"), &holder);
    column->addWidget(label);
    holder.setFixedWidth(160);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    const int width = label->width();
    label->setFullText(text);
    QCOMPARE(label->width(), width);
    QCOMPARE(label->fullText(), text);
    QCOMPARE(label->toolTip(), text);
    QCOMPARE(label->text().endsWith(QChar(0x2026)), cut);
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= width);
    if (!cut)
        QCOMPARE(label->text(), text);
}

// In a stack, which gives each page its whole area, the bar keeps its own height at the top.
void TestUiCustom::busyBarPageKeepsTheBarAtItsHeight() {
    QStackedWidget stack;
    stack.addWidget(busyBarPage(&stack, QStringLiteral("loading")));
    stack.resize(400, 600);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    auto* bar = stack.findChild<QProgressBar*>(QStringLiteral("loading"));
    QVERIFY(bar);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->y(), 0);
    QCOMPARE(bar->height(), bar->sizeHint().height());
    QCOMPARE(bar->width(), 400);
}

KAVSAR_TEST_MAIN(TestUiCustom)
Q_DECLARE_METATYPE(std::exception_ptr)

// A failed read in the page's place: the phrase and the reason in the interface's language, the
// server's own words kept as it said them, and the button's label; all follow a change of language.
void TestUiCustom::loadFailureFollowsTheLanguage_data() {
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("uzbek");
    QTest::addColumn<QString>("russian");
    QTest::newRow("a proxy's page") << std::make_exception_ptr(ServerFault(std::nullopt, std::nullopt, "html"))
                                    << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Server bilan aloqa yo‘q")
                                    << QStringLiteral("Не удалось загрузить данные: Нет связи с сервером");
    QTest::newRow("a server fault") << std::make_exception_ptr(ServerFault(500, std::nullopt, "status 500"))
                                    << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: 500")
                                    << QStringLiteral("Не удалось загрузить данные: 500");
    QTest::newRow("the server's words") << std::make_exception_ptr(ServerRefusal(403, QStringLiteral("Ruxsat yo‘q")))
                                        << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Ruxsat yo‘q")
                                        << QStringLiteral("Не удалось загрузить данные: Ruxsat yo‘q");
}

void TestUiCustom::loadFailureFollowsTheLanguage() {
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, uzbek);
    QFETCH(QString, russian);
    QSettings settings(m_dir.filePath(QStringLiteral("f.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("uz"));
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    int retries = 0;
    QWidget page;
    auto* view = static_cast<ErrorAndRetry*>(loadFailureView(
        tr, failure, [&retries] { ++retries; }, &page));
    auto* button = view->findChild<QPushButton*>(QStringLiteral("errorAndRetryButton"));
    QCOMPARE(view->objectName(), QStringLiteral("loadFailure"));
    QCOMPARE(view->message(), uzbek);
    QCOMPARE(button->text(), QStringLiteral("Qayta urinish"));
    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    QCOMPARE(view->message(), russian);
    QCOMPARE(button->text(), QStringLiteral("Повторить"));
    button->click();
    QCOMPARE(retries, 1);
}

#include "test_kit_widgets.moc"

// A text field shows its placeholder while empty: one given as is stays, one given by its key is
// the key's text in the interface language and follows a change of it.
void TestUiCustom::lineFieldShowsItsPlaceholder_data() {
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("uzbek");
    QTest::addColumn<QString>("russian");
    QTest::newRow("as is") << false << QStringLiteral("search") << QStringLiteral("search") << QStringLiteral("search");
    QTest::newRow("by key") << true << QStringLiteral("search") << QStringLiteral("Qidirish") << QStringLiteral("Поиск");
}

void TestUiCustom::lineFieldShowsItsPlaceholder() {
    QFETCH(bool, byKey);
    QFETCH(QString, placeholder);
    QFETCH(QString, uzbek);
    QFETCH(QString, russian);
    QSettings settings(m_dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("uz"));
    QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    QWidget page;
    QLineEdit* field = byKey ? lineField(&page, QStringLiteral("nameField"), tr, placeholder)
                             : lineField(&page, QStringLiteral("nameField"), placeholder);
    QCOMPARE(field->parentWidget(), &page);
    QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("nameField")), field);
    QVERIFY(field->text().isEmpty());
    QCOMPARE(field->placeholderText(), uzbek);
    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    QCOMPARE(field->placeholderText(), russian);
}

// The sheet's ground for a widget named in it is painted; the widget asks for it from the start,
// as a widget of a class of its own would have to.
void TestUiCustom::sheetDrawnWidgetTakesItsGroundFromTheSheet() {
    QWidget page;
    page.setStyleSheet(QStringLiteral("QWidget#band { background: rgb(10, 120, 200); }"));
    QWidget* band = sheetDrawnWidget(&page, QStringLiteral("band"));
    QCOMPARE(band->parentWidget(), &page);
    QCOMPARE(band->objectName(), QStringLiteral("band"));
    QVERIFY(band->testAttribute(Qt::WA_StyledBackground));
    band->resize(40, 20);
    page.resize(60, 40);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage shot = band->grab().toImage();
    QCOMPARE(shot.pixelColor(20, 10), QColor(10, 120, 200));
}
