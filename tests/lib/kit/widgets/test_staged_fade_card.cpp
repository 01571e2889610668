// A card's parts fade in one after another, and only once the card is on screen.
#include "kit/widgets/staged_fade_card.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

namespace {

class TwoPartCard : public StagedFadeCard {
public:
    explicit TwoPartCard(bool fading) {
        auto* column = new QVBoxLayout(this);
        auto* heading = new QLabel(QStringLiteral("heading"), this);
        auto* figure = new QLabel(QStringLiteral("figure"), this);
        column->addWidget(heading);
        column->addWidget(figure);
        if (fading)
            fadeIn({heading, figure});
    }
};

}  // namespace

class TestStagedFadeCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itsPartsFadeInOnlyOnceShown();
    void aCardWithoutPartsIsShownAsItIs();
};

void TestStagedFadeCard::itsPartsFadeInOnlyOnceShown() {
    TwoPartCard card(true);
    QCOMPARE(card.opacityOf(0), 0.0);
    QTest::qWait(400);
    // Not on screen yet: nothing has begun.
    QCOMPARE(card.opacityOf(0), 0.0);
    card.show();
    QTRY_VERIFY(card.opacityOf(0) > 0);
    // The second part follows the first, not with it.
    QCOMPARE(card.opacityOf(1), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(card.opacityOf(1), 1.0, 3000);
    QCOMPARE(card.opacityOf(0), 1.0);
}

void TestStagedFadeCard::aCardWithoutPartsIsShownAsItIs() {
    TwoPartCard card(false);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
}

KAVSAR_TEST_MAIN(TestStagedFadeCard)
#include "test_staged_fade_card.moc"
