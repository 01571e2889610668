// The referral pieces that need no server: money, the share tiers and the ladder's layout,
// phone numbers, the withdrawal form's checks and the promo card's assistant size.

#include "support/main/test_main.h"

#include "features/referral/view/withdraw_dialog.h"
#include "features/referral/widgets/outline_shadow.h"
#include "features/referral/widgets/referral_format.h"
#include "features/referral/widgets/referral_item_card.h"
#include "features/referral/widgets/tier_progress_card.h"
#include "kit/style/app_icons.h"
#include "shell/profile/widgets/referral_promo_card.h"

#include "core/translation/tr.h"

#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::referral;

namespace {

const QString kNbsp = QStringLiteral("\u00A0");

QString money(const char* digits) {
    return QString::fromUtf8(digits).replace(u' ', QChar(0x00A0)) + kNbsp + QStringLiteral("so'm");
}

}  // namespace

class TestReferralWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moneyHasNoDecimals_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << money("0");
        QTest::newRow("minimum") << 500000.0 << money("500 000");
        QTest::newRow("bonus") << 1250000.0 << money("1 250 000");
        QTest::newRow("half som rounds up") << 1500.5 << money("1 501");
        QTest::newRow("just under a half") << 1500.49 << money("1 500");
        QTest::newRow("binary form of .5 after cents") << 1234.4999999 << money("1 235");
        QTest::newRow("negative") << -2500.0 << (QStringLiteral("-") + money("2 500"));
        QTest::newRow("not a number") << std::nan("") << money("0");
    }
    void moneyHasNoDecimals() {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QSettings preferences(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QCOMPARE(formatMoney(tr, amount), expected);
        // The grouping stays in every language; the symbol is the language's.
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(formatMoney(tr, amount), QString(expected).replace(QStringLiteral("so'm"), QStringLiteral("сум")));
    }

    // n: share in the pill, missing businesses, share at the next threshold (0: none), progress %.
    void tiers_data() {
        QTest::addColumn<qint64>("referred");
        QTest::addColumn<int>("share");
        QTest::addColumn<qint64>("missing");
        QTest::addColumn<int>("nextShare");
        QTest::addColumn<int>("progress");
        QTest::newRow("0") << qint64(0) << 20 << qint64(20) << 30 << 0;
        QTest::newRow("19") << qint64(19) << 20 << qint64(1) << 30 << 95;
        QTest::newRow("20") << qint64(20) << 30 << qint64(30) << 40 << 0;
        QTest::newRow("25") << qint64(25) << 30 << qint64(25) << 40 << 17;
        QTest::newRow("49") << qint64(49) << 30 << qint64(1) << 40 << 97;
        QTest::newRow("50") << qint64(50) << 40 << qint64(50) << 50 << 0;
        QTest::newRow("150") << qint64(150) << 50 << qint64(50) << 50 << 50;
        QTest::newRow("199") << qint64(199) << 50 << qint64(1) << 50 << 99;
        QTest::newRow("200") << qint64(200) << 50 << qint64(0) << 0 << 100;
        QTest::newRow("250") << qint64(250) << 50 << qint64(0) << 0 << 100;
        QTest::newRow("negative") << qint64(-5) << 20 << qint64(25) << 30 << 0;
    }
    void tiers() {
        QFETCH(qint64, referred);
        QFETCH(int, share);
        QFETCH(qint64, missing);
        QFETCH(int, nextShare);
        QFETCH(int, progress);
        const TierStep step = tierStepFor(referred);
        QCOMPARE(step.share, share);
        QCOMPARE(step.missing, missing);
        QCOMPARE(step.nextShare.value_or(0), nextShare);
        QCOMPARE(step.nextThreshold.has_value(), nextShare != 0);
        QCOMPARE(step.progressPercent, progress);
    }

    void theLadderPlacesItsMilestones() {
        // 190 fills the whole track (the scale ends at 180) but has not reached 200.
        QCOMPARE(ProgressBarWithMilestones::fillFraction(190), 1.0);
        QCOMPARE(ProgressBarWithMilestones::fillFraction(-3), 0.0);
        QCOMPARE(ProgressBarWithMilestones::fillFraction(90), 0.5);
        const auto last = ProgressBarWithMilestones::placement(360, 190, 3);
        QVERIFY(!last.reached);
        QVERIFY(!last.active);
        QCOMPARE(last.sticker.right() + 1, 360);
        QCOMPARE(last.dot.right() + 1, 360);
        // The first sticker always shows fully; a reached milestone is green.
        const auto first = ProgressBarWithMilestones::placement(360, 0, 0);
        QVERIFY(first.active);
        QVERIFY(!first.reached);
        QVERIFY(ProgressBarWithMilestones::placement(360, 20, 0).reached);
        QCOMPARE(first.sticker.left(), 0);
        QCOMPARE(first.sticker.top(), 90 - 80 - 26);
        QCOMPARE(first.dot.top(), 90 - 10);
        QCOMPARE(first.label.top(), 90 + 22);
        // The 50 milestone stands at 50/180 of the width.
        QCOMPARE(ProgressBarWithMilestones::placement(360, 0, 1).dot.center().x(), 99);
        // Narrower than a sticker: every sticker and label starts at the left edge.
        for (int i = 0; i < 4; ++i) {
            const auto narrow = ProgressBarWithMilestones::placement(60, 300, i);
            QCOMPARE(narrow.sticker.left(), 0);
            QCOMPARE(narrow.label.left(), 0);
        }
    }

    void theCardFadesStickersNotReached() {
        ProgressBarWithMilestones bar(20);
        const QList<MilestoneSticker*> stickers = bar.stickers();
        QCOMPARE(stickers.size(), 4);
        QCOMPARE(stickers[0]->opacity(), 1.0);
        QCOMPARE(stickers[1]->opacity(), 0.55);
        QCOMPARE(stickers[3]->opacity(), 0.55);
        for (const Milestone& milestone : milestones())
            QVERIFY2(!QPixmap(QString::fromLatin1(milestone.image)).isNull(), milestone.image);
    }

    // The cards' shadow, blurred once for the card's outline: it lies evenly around the card,
    // lower by its offset, fades outward and reaches no further than its padding; the card is
    // drawn over it.
    void theOutlineShadowFallsAroundTheCard_data() {
        QTest::addColumn<double>("blur");
        QTest::addColumn<double>("offsetY");
        QTest::newRow("small, not offset") << 4.0 << 0.0;
        QTest::newRow("a referred business's card") << 12.0 << 3.0;
        QTest::newRow("the header card") << 24.0 << 8.0;
    }
    void theOutlineShadowFallsAroundTheCard() {
        QFETCH(double, blur);
        QFETCH(double, offsetY);
        const QColor blue(0, 0, 255);
        QWidget host;
        host.resize(320, 260);
        QPalette white = host.palette();
        white.setColor(QPalette::Window, Qt::white);
        host.setPalette(white);
        host.setAutoFillBackground(true);
        auto* card = new QWidget(&host);
        card->setGeometry(90, 70, 140, 100);
        QPalette filled = card->palette();
        filled.setColor(QPalette::Window, blue);
        card->setPalette(filled);
        card->setAutoFillBackground(true);
        castOutlineShadow(*card, blur, offsetY, QColor(0, 0, 0, 200));
        QImage image(host.size(), QImage::Format_ARGB32);
        image.fill(Qt::red);
        host.render(&image);
        const auto darkness = [&image](int x, int y) { return 255 - qGray(image.pixel(x, y)); };
        const int left = 90;
        const int right = 229;
        const int top = 70;
        const int bottom = 169;
        const int middle = 120;
        QCOMPARE(image.pixelColor(160, middle), blue);
        QCOMPARE(image.pixelColor(left, middle), blue);
        QCOMPARE(image.pixelColor(right, bottom), blue);
        // Two pixels out on either side, alike (the shadow is blurred from fewer pixels, so
        // within a few steps of grey).
        const int beside = darkness(left - 2, middle);
        QVERIFY2(beside > 10, qPrintable(QString::number(beside)));
        QVERIFY2(qAbs(beside - darkness(right + 2, middle)) <= 6,
                 qPrintable(QStringLiteral("%1 %2").arg(beside).arg(darkness(right + 2, middle))));
        // Fainter further out, and gone beyond the padding.
        QVERIFY(darkness(left - 2 - int(blur / 2), middle) < beside);
        const int reach = OutlineShadow::paddingFor(blur) + 2;
        QCOMPARE(darkness(left - reach, middle), 0);
        QCOMPARE(darkness(right + reach, middle), 0);
        QCOMPARE(darkness(160, bottom + int(offsetY) + reach), 0);
        QCOMPARE(darkness(160, top + int(offsetY) - reach), 0);
        // Under the card more than over it by its offset.
        const int under = darkness(160, bottom + 2);
        const int over = darkness(160, top - 2);
        if (offsetY > 0)
            QVERIFY2(under > over, qPrintable(QStringLiteral("%1 %2").arg(under).arg(over)));
        else
            QVERIFY2(qAbs(under - over) <= 6, qPrintable(QStringLiteral("%1 %2").arg(under).arg(over)));
    }

    void phonesAreSplit_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("dash") << "-" << QStringList();
        QTest::newRow("blanks") << "   " << QStringList();
        QTest::newRow("comma and blank") << "+998 90 123-45-67, 71 200 00 00"
                                         << QStringList{"+998 90 123-45-67", "71 200 00 00"};
        QTest::newRow("slash, blank, semicolon") << "901234567/ ;712000000" << QStringList{"901234567", "712000000"};
        QTest::newRow("comma then semicolon") << "901234567,;712000000" << QStringList{"901234567", "712000000"};
        QTest::newRow("only a comma") << "  ,  " << QStringList();
        QTest::newRow("bar") << "90 1|91 2" << QStringList{"90 1", "91 2"};
    }
    void phonesAreSplit() {
        QFETCH(QString, raw);
        QFETCH(QStringList, expected);
        QCOMPARE(ReferralItemCard::_splitPhones(raw), expected);
    }

    void aCallDialsOnlyDigitsAndPlus() {
        QCOMPARE(_GreenCallButton::_normalize(QStringLiteral("+998 (90) 123-45-67")), QStringLiteral("+998901234567"));
        QCOMPARE(_GreenCallButton::_normalize(QStringLiteral("tel 90x12")), QStringLiteral("9012"));
    }

    // withdrawable, typed name, card, amount -> can send, amount error.
    void theWithdrawalFormsChecks_data() {
        QTest::addColumn<double>("withdrawable");  // < 0: no summary loaded
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("canSubmit");
        QTest::addColumn<int>("error");
        using E = WithdrawChecks::AmountError;
        QTest::newRow("balance under the minimum") << 499999.0 << "Ali"
                                                   << "499999" << false << int(E::BelowMinimum);
        QTest::newRow("balance under the minimum, big amount") << 499999.0 << "Ali"
                                                               << "500000" << false << int(E::AboveLimit);
        QTest::newRow("within the limit") << 800000.0 << "Ali"
                                          << "500000" << true << int(E::None);
        QTest::newRow("above the limit") << 800000.0 << "Ali"
                                         << "800001" << false << int(E::AboveLimit);
        QTest::newRow("below the minimum") << 800000.0 << "Ali"
                                           << "1000" << false << int(E::BelowMinimum);
        QTest::newRow("empty amount") << 800000.0 << "Ali"
                                      << "" << false << int(E::None);
        QTest::newRow("blank name") << 800000.0 << "   "
                                    << "600000" << false << int(E::None);
        QTest::newRow("no summary") << -1.0 << "Ali"
                                    << "600000" << false << int(E::AboveLimit);
    }
    void theWithdrawalFormsChecks() {
        QFETCH(double, withdrawable);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(bool, canSubmit);
        QFETCH(int, error);
        std::optional<WithdrawalSummary> summary;
        if (withdrawable >= 0)
            summary = WithdrawalSummary{withdrawable, 0, withdrawable};
        const WithdrawChecks checks = WithdrawChecks::of(name, QStringLiteral("8600"), amount, summary, false);
        QCOMPARE(checks.canSubmit, canSubmit);
        QCOMPARE(int(checks.amountError), error);
        // Nothing can be sent while the form is busy.
        QVERIFY(!WithdrawChecks::of(name, QStringLiteral("8600"), amount, summary, true).canSubmit);
    }

    void thePromoCardsAssistantFollowsTheWidth_data() {
        QTest::addColumn<int>("innerWidth");
        QTest::addColumn<int>("side");
        QTest::newRow("359") << 359 << 72;
        QTest::newRow("360") << 360 << 96;
        QTest::newRow("519") << 519 << 96;
        QTest::newRow("520") << 520 << 120;
    }
    void thePromoCardsAssistantFollowsTheWidth() {
        QFETCH(int, innerWidth);
        QFETCH(int, side);
        QCOMPARE(ReferralPromoCard::animationSide(innerWidth), side);
    }

    // The card sizes its assistant from its own width as it is laid out.
    void thePromoCardResizesItsAssistant() {
        QTemporaryDir dir;
        QSettings preferences(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        ReferralPromoCard card(tr, {}, ReferralPromoPalette::standard(),
                               QString::fromLatin1(ReferralPromoCard::kWatermarkIcon));
        card.resize(359 + 32, 240);
        card.show();
        QCOMPARE(card.shownAnimationSide(), 72);
        card.resize(520 + 32, 240);
        QCOMPARE(card.shownAnimationSide(), 120);
        // The promo text fades in once it is shown.
        QTRY_COMPARE_WITH_TIMEOUT(card.textProgress(), 1.0, 5000);
    }

    void everyIconNamedExists() {
        for (const char* name :
             {"phone", "business", "style", "payments", "event_available", "event_busy", "sell",
              "account_balance_wallet", "hourglass_top", "person", "credit_card", "history", "verified", "refresh",
              "content_copy", "ondemand_video", "check_circle", "trending_up"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
    }
};

KAVSAR_TEST_MAIN(TestReferralWidgets)
#include "test_referral_widgets.moc"
