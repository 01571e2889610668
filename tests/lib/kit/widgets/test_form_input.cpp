// How the pickers and number fields of a form take the mouse and the keyboard: the wheel
// over a picker the user has not clicked scrolls the form, and a number field gaining the
// focus by a click or Tab selects its value, so what is typed replaces it.

#include "core/translation/tr.h"
#include "kit/widgets/select_on_focus.h"
#include "kit/widgets/text_fields.h"
#include "kit/widgets/wheel_guard.h"
#include "support/main/test_main.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace kavsar;

namespace {

// A form taller than its scroll area, a picker of the kind asked for in its middle.
struct ScrolledForm {
    QScrollArea area;
    QWidget* picker = nullptr;
    QLineEdit* other = nullptr;

    explicit ScrolledForm(const QString& kind) {
        auto* form = new QWidget;
        auto* column = new QVBoxLayout(form);
        other = new QLineEdit(form);
        column->addWidget(other);
        column->addSpacing(400);
        if (kind == u"combo") {
            auto* box = new QComboBox(form);
            box->addItems({QStringLiteral("Lazzat"), QStringLiteral("Musaffo"), QStringLiteral("Nestle")});
            picker = box;
        } else if (kind == u"spin") {
            auto* box = new QSpinBox(form);
            box->setRange(0, 100);
            box->setValue(50);
            picker = box;
        } else {
            auto* box = new QDateEdit(QDate(2026, 12, 15), form);
            box->setCurrentSection(QDateTimeEdit::MonthSection);
            picker = box;
        }
        column->addWidget(picker);
        column->addSpacing(800);
        area.setWidget(form);
        area.setWidgetResizable(true);
        area.resize(300, 300);
    }

    QString value() const {
        if (auto* box = qobject_cast<QComboBox*>(picker))
            return box->currentText();
        if (auto* box = qobject_cast<QSpinBox*>(picker))
            return QString::number(box->value());
        return qobject_cast<QDateEdit*>(picker)->date().toString(Qt::ISODate);
    }

    // One notch away from the user over the picker, handed to the window as the window
    // system hands it over (the window finds the widget under the pointer).
    void turnWheelOverPicker() {
        QWindow* window = area.windowHandle();
        const QPoint global = picker->mapToGlobal(picker->rect().center());
        QWheelEvent wheel(window->mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // notify() keeps the event spontaneous, as the window system's own; sendEvent() would not.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(window, &wheel);
    }
};

// An active window with an empty field first and a number field holding `value` after it,
// the number field selecting its value on focus; the empty field has the focus.
struct NumberFieldWindow {
    explicit NumberFieldWindow(const QString& value) {
        auto* column = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        amount = new QLineEdit(value, &window);
        selectWholeTextOnFocus(*amount);
        column->addWidget(before);
        column->addWidget(amount);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    bool ready() {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        before->setFocus();
        return QTest::qWaitFor([this] { return before->hasFocus(); });
    }

    QWidget window;
    QLineEdit* before = nullptr;
    QLineEdit* amount = nullptr;
};

}  // namespace

class TestFormInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WheelGuard::install(*qApp); }

    void theWheelScrollsPastAnUnclickedPicker_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("turned");
        QTest::newRow("combo box") << "combo"
                                   << "Musaffo";
        QTest::newRow("spin box") << "spin"
                                  << "49";
        QTest::newRow("date edit") << "date"
                                   << "2026-11-15";
    }
    void theWheelScrollsPastAnUnclickedPicker() {
        QFETCH(QString, kind);
        QFETCH(QString, turned);
        ScrolledForm form(kind);
        form.area.show();
        QApplication::setActiveWindow(&form.area);
        QVERIFY(QTest::qWaitForWindowActive(&form.area));
        form.area.ensureWidgetVisible(form.picker);
        QScrollBar* bar = form.area.verticalScrollBar();
        const int scrolled = bar->value();
        QVERIFY(scrolled < bar->maximum());
        const QString before = form.value();

        form.other->setFocus();
        QTRY_VERIFY(form.other->hasFocus());
        form.turnWheelOverPicker();
        QCOMPARE(form.value(), before);
        QVERIFY(bar->value() > scrolled);
        QVERIFY(!form.picker->hasFocus());

        // Clicked (or tabbed to), the picker takes the wheel.
        form.area.ensureWidgetVisible(form.picker);
        form.picker->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(form.picker->hasFocus());
        const int focused = bar->value();
        form.turnWheelOverPicker();
        QCOMPARE(form.value(), turned);
        QCOMPARE(bar->value(), focused);
    }

    // The value of a number field is replaced by what is typed after a click or Tab into it;
    // a second click into the focused field places the cursor where it was clicked.
    void aNumberFieldSelectsItsValueOnFocus_data() {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("click") << false;
        QTest::newRow("tab") << true;
    }
    void aNumberFieldSelectsItsValueOnFocus() {
        QFETCH(bool, byTab);
        NumberFieldWindow form(QStringLiteral("50"));
        QVERIFY(form.ready());
        QLineEdit* amount = form.amount;
        if (byTab)
            QTest::keyClick(form.before, Qt::Key_Tab);
        else
            QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() - 4, amount->height() / 2));
        QTRY_VERIFY(amount->hasFocus());
        QTest::keyClicks(amount, QStringLiteral("10"));
        QCOMPARE(amount->text(), QStringLiteral("10"));

        QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(2, amount->height() / 2));
        QVERIFY(!amount->hasSelectedText());
        QTest::keyClicks(amount, QStringLiteral("7"));
        QCOMPARE(amount->text(), QStringLiteral("710"));
    }

    // A part of the value selected while the button is down (a drag) stays as selected.
    void aDraggedSelectionIsKept() {
        NumberFieldWindow form(QStringLiteral("12500"));
        QVERIFY(form.ready());
        QLineEdit* amount = form.amount;
        const int y = amount->height() / 2;
        QTest::mousePress(amount, Qt::LeftButton, {}, QPoint(2, y));
        amount->setSelection(0, 2);
        QTest::mouseRelease(amount, Qt::LeftButton, {}, QPoint(amount->width() / 3, y));
        QCOMPARE(amount->selectedText(), QStringLiteral("12"));
    }

    // The kit's number fields do so themselves.
    void theKitsNumberFieldsSelectTheirValue() {
        QTemporaryDir folder;
        QSettings store(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        Tr tr(store, QStringLiteral("uz"));
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        auto* quantity = new CustomQuantityInput(tr, {}, &window);
        auto* number =
            new IosTextField(QStringLiteral("Narx"), QString(), 1, 1, KeyboardType::number, {}, false, &window);
        column->addWidget(before);
        column->addWidget(quantity);
        column->addWidget(number);
        quantity->field()->setText(QStringLiteral("50"));
        number->setText(QStringLiteral("50"));
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (QLineEdit* field : {quantity->field(), number->lineField()}) {
            before->setFocus();
            QTRY_VERIFY(before->hasFocus());
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
            QTRY_VERIFY(field->hasFocus());
            QTest::keyClicks(field, QStringLiteral("10"));
            QCOMPARE(field->text(), QStringLiteral("10"));
        }
    }
};

KAVSAR_TEST_MAIN(TestFormInput)
#include "test_form_input.moc"
