#include "shell/tabs/tab_strip_calculator.h"
#include "support/main/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;

class TestTabStripCalculator : public QObject {
    Q_OBJECT

private:
    static void click(CalculatorPanel& panel, const QString& key) {
        const QString name = key == u"=" ? QStringLiteral("calculatorEquals") : QStringLiteral("calculatorKey_") + key;
        auto* button = panel.findChild<QPushButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

private Q_SLOTS:
    void evaluation_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");  // null: the expression does not match

        QTest::newRow("whole sum") << "12+3"
                                   << "15";
        QTest::newRow("spaces removed") << " 12 + 3 "
                                        << "15";
        QTest::newRow("half") << "7/2"
                              << "3.50";
        QTest::newRow("two negatives") << "-2*-3"
                                       << "6";
        QTest::newRow("binary fractions") << "0.1+0.2"
                                          << "0.30";
        QTest::newRow("third rounds down") << "1/3"
                                           << "0.33";
        QTest::newRow("two thirds round up") << "2/3"
                                             << "0.67";
        QTest::newRow("fixed rounding of the double") << "1.005*1"
                                                      << "1.00";
        QTest::newRow("negative result") << "10-12.25"
                                         << "-2.25";
        QTest::newRow("subtract a negative") << "-3--5"
                                             << "2";
        QTest::newRow("fraction making a whole") << "2.5*2"
                                                 << "5";
        QTest::newRow("division by zero") << "5/0"
                                          << "Xato";
        QTest::newRow("division by negative zero") << "5/-0"
                                                   << "Xato";
        QTest::newRow("zero by zero") << "0/0.0"
                                      << "Xato";
        QTest::newRow("negative zero has no sign") << "0*-1"
                                                   << "0";
        QTest::newRow("tiny negative has no sign") << "-0.001*1"
                                                   << "0.00";
        QTest::newRow("exponential from 10^21") << "1000000000000000000000*1"
                                                << "1e+21";
        QTest::newRow("exponential with a fraction") << "1500000000000000000000*10"
                                                     << "1.5e+22";
        QTest::newRow("negative exponential") << "-1000000000000000000000-1"
                                              << "-1e+21";
        QTest::newRow("just below 10^21") << "999999999999999868928+0"
                                          << "999999999999999868928";
        QTest::newRow("overflowing product") << "1" + QString(200, u'0') + "*1" + QString(200, u'0') << "Xato";
        QTest::newRow("overflowing number") << "9" + QString(400, u'9') + "-1"
                                            << "Xato";

        QTest::newRow("two operators") << "2+3*4" << QString();
        QTest::newRow("brackets") << "(2+3)" << QString();
        QTest::newRow("one number") << "5" << QString();
        QTest::newRow("leading plus") << "+5" << QString();
        QTest::newRow("bare fraction") << ".5+1" << QString();
        QTest::newRow("point without digits") << "1.+2" << QString();
        QTest::newRow("missing second number") << "5+" << QString();
        QTest::newRow("error text") << "Xato5" << QString();
        QTest::newRow("other digits") << QString::fromUtf8("١+٢") << QString();
        QTest::newRow("comma decimal") << "1,5+1" << QString();
        QTest::newRow("empty") << "" << QString();
    }

    void evaluation() {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        const std::optional<QString> result = evaluateCalculatorExpression(expression);
        if (expected.isNull()) {
            QCOMPARE(result, std::nullopt);
            return;
        }
        QCOMPARE(result, std::optional<QString>(expected));
    }

    void keysAreLaidOutRowByRow() {
        QCOMPARE(CalculatorPanel::keys(),
                 QStringList({"7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0", ".", "C", "+"}));
        CalculatorPanel panel;
        QCOMPARE(panel.width(), CalculatorPanel::kWidth);
        QCOMPARE(panel.field()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(panel.field()->placeholderText(), "0");
        for (const QString& key : CalculatorPanel::keys())
            QVERIFY(panel.findChild<QPushButton*>("calculatorKey_" + key));
    }

    void resultStartsTheNextOperation() {
        CalculatorPanel panel;
        for (const char* key : {"1", "2", "+", "3", "="})
            click(panel, key);
        QCOMPARE(panel.expression(), "15");
        click(panel, "+");
        click(panel, "2");
        QCOMPARE(panel.expression(), "15+2");
        click(panel, "=");
        QCOMPARE(panel.expression(), "17");
        QCOMPARE(panel.field()->cursorPosition(), 2);
    }

    void errorStaysUntilCleared() {
        CalculatorPanel panel;
        panel.field()->setText("5/0");
        panel.calculate();
        QCOMPARE(panel.expression(), "Xato");
        click(panel, "5");
        QCOMPARE(panel.expression(), "Xato5");
        click(panel, "=");
        QCOMPARE(panel.expression(), "Xato5");
        click(panel, "C");
        QCOMPARE(panel.expression(), "");
    }

    void keysAppendAtTheEndWhereverTheCaretIs() {
        CalculatorPanel panel;
        panel.field()->setText("12");
        panel.field()->setCursorPosition(1);
        click(panel, "3");
        QCOMPARE(panel.expression(), "123");
        QCOMPARE(panel.field()->cursorPosition(), 3);
    }

    void keyboardEvaluates_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
    }

    void keyboardEvaluates() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget window;
        auto* panel = new CalculatorPanel(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        panel->field()->setFocus();
        QTest::keyClicks(panel->field(), "7 * 6");
        QTest::keyClick(panel->field(), Qt::Key(key), modifiers);
        QCOMPARE(panel->expression(), "42");
        QVERIFY(panel->field()->hasFocus());

        // Free typing of something that is not one operation is left as typed.
        QTest::keyClicks(panel->field(), "+1+");
        QTest::keyClick(panel->field(), Qt::Key(key), modifiers);
        QCOMPARE(panel->expression(), "42+1+");
    }

    void expressionSurvivesHiding() {
        CalculatorPanel panel;
        panel.show();
        click(panel, "9");
        panel.hide();
        panel.show();
        QCOMPARE(panel.expression(), "9");
    }
};

KAVSAR_TEST_MAIN(TestTabStripCalculator)
#include "test_tab_strip_calculator.moc"
