// The profile's small widgets: the typing text, the raised gradient button and the
// sales-channel card.

#include "shell/profile/widgets/action_3d_button.h"
#include "shell/profile/widgets/sales_boost_widget.h"
#include "shell/profile/widgets/sales_channel_card.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QTest>

using kavsar::Action3DButton;
using kavsar::AnimatedText;
using kavsar::SalesChannelCard;

class ProfilWidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingDuration_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("empty") << 0 << 1000;
        QTest::newRow("5 characters") << 5 << 1000;
        QTest::newRow("30 characters") << 30 << 3000;
        QTest::newRow("50 characters") << 50 << 5000;
        QTest::newRow("80 characters") << 80 << 5000;
    }
    void typingDuration() {
        QFETCH(int, length);
        QFETCH(int, milliseconds);
        QCOMPARE(AnimatedText::durationFor(length).count(), milliseconds);
    }

    void typingShowsTheShareOfTheText() {
        const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
        AnimatedText typing(text);
        typing.showProgress(0.5);
        QCOMPARE(typing.text(), text.left(15));
        typing.showProgress(1.0);
        QCOMPARE(typing.text(), text);
        typing.showProgress(0.0);
        QCOMPARE(typing.text(), QString());
    }

    void typingRunsOnceWhenShown() {
        AnimatedText typing(QStringLiteral("12345"));
        typing.show();
        QVERIFY(typing.text().size() < 5);
        QTRY_COMPARE_WITH_TIMEOUT(typing.text(), QStringLiteral("12345"), 3000);
        typing.hide();
        typing.show();
        QCOMPARE(typing.text(), QStringLiteral("12345"));
    }

    void gradientTuning_data() {
        QTest::addColumn<qreal>("lightness");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("rest") << 0.5 << false << false << 0.5;
        QTest::newRow("hovered") << 0.5 << true << false << 0.54;
        QTest::newRow("pressed wins over hovered") << 0.5 << true << true << 0.46;
        QTest::newRow("clamped at the top") << 0.98 << true << false << 1.0;
        QTest::newRow("clamped at the bottom") << 0.02 << false << true << 0.0;
    }
    void gradientTuning() {
        QFETCH(qreal, lightness);
        QFETCH(bool, hovered);
        QFETCH(bool, pressed);
        QFETCH(qreal, expected);
        QLinearGradient gradient(0, 0, 1, 0);
        gradient.setColorAt(0, QColor::fromHslF(0.6, 0.8, lightness));
        gradient.setColorAt(0.7, QColor::fromHslF(0.1, 0.5, lightness));
        const QLinearGradient tuned = Action3DButton::tuneGradient(gradient, hovered, pressed);
        QCOMPARE(tuned.stops().size(), 2);
        QCOMPARE(tuned.stops()[1].first, 0.7);
        QCOMPARE(tuned.start(), gradient.start());
        QCOMPARE(tuned.finalStop(), gradient.finalStop());
        for (const auto& stop : tuned.stops())
            QVERIFY2(qAbs(stop.second.lightnessF() - expected) < 0.005,
                     qPrintable(QString::number(stop.second.lightnessF())));
    }

    void leavingWhileHeldClearsBothLooks() {
        int taps = 0;
        Action3DButton button(QIcon(), QStringLiteral("label"), QLinearGradient(), [&taps] { ++taps; });
        button.resize(240, 52);
        button.show();
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(&button, &enter);
        QTest::mousePress(&button, Qt::LeftButton);
        QVERIFY(button.hovered());
        QVERIFY(button.pressed());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        QVERIFY(!button.hovered());
        QVERIFY(!button.pressed());
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(taps, 0);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void channelCardShowsPlainTextAndTaps() {
        int taps = 0;
        SalesChannelCard card(
            QStringLiteral("<b>Sell</b>"), QStringLiteral(":/profil/telegram3d.svg"), [&taps] { ++taps; },
            QStringLiteral("ready"));
        card.resize(300, SalesChannelCard::kHeight);
        card.show();
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("channelTitle"))->textFormat(), Qt::PlainText);
        QVERIFY(!card.findChild<QLabel*>(QStringLiteral("channelImage"))->pixmap().isNull());
        QTest::mouseClick(&card, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }
};

KAVSAR_TEST_MAIN(ProfilWidgetsTest)
#include "test_profile_widgets.moc"
