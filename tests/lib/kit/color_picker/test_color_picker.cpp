#include "kit/color_picker/color_picker_dialog.h"
#include "support/main/test_main.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

using namespace kavsar;

class TestColorPicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offersTheColoursInOrder();
    void choices_data();
    void choices();
};

void TestColorPicker::offersTheColoursInOrder() {
    const QList<QColor> colors = pickerColors();
    QCOMPARE(colors.size(), 21);
    QCOMPARE(colors.first().rgba(), 0xFFF44336u);
    QCOMPARE(colors[5].rgba(), 0xFF2196F3u);
    QCOMPARE(colors[19].rgba(), 0xFF000000u);
    QCOMPARE(colors.last().rgba(), 0xFFFFFFFFu);
    QVERIFY(!colors.contains(ColorPickerDialog::kInitialColor));
    for (const QColor& color : colors)
        QCOMPARE(color.alpha(), 255);
}

void TestColorPicker::choices_data() {
    QTest::addColumn<int>("block");  // -1: none clicked
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hasResult");
    QTest::addColumn<quint32>("result");

    QTest::newRow("save at once gives the opening colour") << -1 << "colorPickerSave" << true << 0xFF443A49u;
    QTest::newRow("blue then save") << 5 << "colorPickerSave" << true << 0xFF2196F3u;
    QTest::newRow("blue then leave gives none") << 5 << "colorPickerLeave" << false << 0u;
}

void TestColorPicker::choices() {
    QFETCH(int, block);
    QFETCH(QString, button);
    QWidget window;
    window.show();
    QCoro::Task<std::optional<QColor>> task = showColorPickerDialog(&window);
    auto* dialog = window.findChild<ColorPickerDialog*>(QStringLiteral("colorPickerDialog"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Rang tanlang"));
    QVERIFY(dialog->isModal());
    const QList<QAbstractButton*> blocks = dialog->findChildren<QAbstractButton*>(QRegularExpression("^colorBlock"));
    QCOMPARE(blocks.size(), 21);
    for (QAbstractButton* each : blocks)
        QVERIFY(!each->isChecked());
    if (block >= 0) {
        auto* chosen = dialog->findChild<QAbstractButton*>(QStringLiteral("colorBlock%1").arg(block));
        QTest::mouseClick(chosen, Qt::LeftButton);
        QVERIFY(chosen->isChecked());
        QCOMPARE(dialog->findChildren<QAbstractButton*>(QRegularExpression("^colorBlock")).count(chosen), 1);
        int checked = 0;
        for (QAbstractButton* each : blocks)
            checked += each->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(task.isReady());
    const std::optional<QColor> result = QCoro::waitFor(task);
    QFETCH(bool, hasResult);
    QCOMPARE(result.has_value(), hasResult);
    if (hasResult)
        QTEST(result->rgba(), "result");
}

KAVSAR_TEST_MAIN(TestColorPicker)
#include "test_color_picker.moc"
