// The program against the demo server, driven through its real pages offscreen: the owner
// looks after the shop's online-market customers. Every one of the sixty-four reviews is
// listed (two pages of the server's), the owner answers one; approves a shopper's identity
// check; and sends a push campaign that opens a product, then sees it at the top of the
// history. The exact bodies go out.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/market_care/campaigns/market_customer_campaign_page.h"
#include "features/market_care/reviews/care_widgets.h"
#include "features/market_care/reviews/market_reviews_page.h"
#include "features/market_care/verifications/market_customer_verifications_page.h"
#include "kit/widgets/multi_line_input.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::market_care;

namespace {

template <typename T>
T* shownCareChild(QObject& root, const QString& name) {
    for (T* widget : root.findChildren<T*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

void clickMiddle(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

}  // namespace

class TestDemoMarketCareEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerAnswersAReview() {
        m_program.router().go(QStringLiteral("/market-reviews"));
        MarketReviewsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownCareChild<MarketReviewsPage>(m_program.app(), QStringLiteral("marketReviewsPage"))),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && page->data(), 10000);
        // Past the first page of fifty.
        QCOMPARE(page->cards().size(), 64);
        QCOMPARE(page->data()->totalItems, 64);
        // The first product's picture comes from the server's download address, without the token.
        auto* picture = page->cards().first()->findChild<CarePicture*>(QStringLiteral("reviewProductImage"));
        QVERIFY(picture);
        QTRY_COMPARE_WITH_TIMEOUT(picture->state(), CarePicture::State::shown, 10000);
        bool fetched = false;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (request.path.startsWith(QStringLiteral("/api/attachment/download/care-photo-"))) {
                fetched = true;
                QVERIFY(!request.hasHeader("Authorization"));
            }
        }
        QVERIFY(fetched);
        const qint64 unansweredBefore = page->data()->unansweredCount;
        QVERIFY(unansweredBefore > 0);

        _BusinessReviewCard* card = nullptr;
        for (_BusinessReviewCard* candidate : page->cards()) {
            if (!candidate->review().answered()) {
                card = candidate;
                break;
            }
        }
        QVERIFY(card);
        const QString reviewId = card->review().id;
        clickMiddle(card->findChild<QPushButton*>(QStringLiteral("reviewOpenEditor")));
        QVERIFY(card->editing());
        QTest::keyClicks(card->replyField()->box(), QStringLiteral("  Rahmat, yana keling!  "));
        clickMiddle(card->findChild<QPushButton*>(QStringLiteral("reviewSave")));
        QTRY_VERIFY_WITH_TIMEOUT(!card->saving() && !card->editing(), 10000);

        const testing::RecordedRequest* put = lastRequest("PUT", QStringLiteral("/api/market-reviews/") + reviewId +
                                                                     QStringLiteral("/reply"));
        QVERIFY(put);
        QCOMPARE(put->body, QByteArray(R"({"reply":"Rahmat, yana keling!"})"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("reviewReplyText"))->text(), QStringLiteral("Rahmat, yana keling!"));
        QVERIFY(card->findChild<QFrame*>(QStringLiteral("reviewReplyBox"))->isVisible());
        QCOMPARE(page->data()->unansweredCount, unansweredBefore - 1);
        QCOMPARE(messageShown(), QStringLiteral("Javob saqlandi"));
    }

    void ownerApprovesAVerification() {
        m_program.router().go(QStringLiteral("/market-customer-verifications"));
        MarketCustomerVerificationsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownCareChild<MarketCustomerVerificationsPage>(
                                      m_program.app(), QStringLiteral("marketCustomerVerificationsPage"))),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && !page->items().isEmpty(), 10000);
        const qsizetype pending = page->items().size();
        const QString id = page->items().first().id;
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = shownCareChild<QWidget>(*page, QStringLiteral("verificationCard"))), 10000);
        clickMiddle(card);
        QDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownCareChild<QDialog>(*page, QStringLiteral("verificationDetailsDialog"))), 10000);
        QCOMPARE(dialog->findChildren<QFrame*>(QStringLiteral("verificationDocument")).size(), 3);
        clickMiddle(dialog->findChild<QPushButton*>(QStringLiteral("verificationApprove")));
        QTRY_COMPARE_WITH_TIMEOUT(messageShown(), QStringLiteral("Mijoz tasdiqlandi"), 10000);

        const testing::RecordedRequest* post =
            lastRequest("POST", QStringLiteral("/api/market/credit-verifications/") + id + QStringLiteral("/review"));
        QVERIFY(post);
        QCOMPARE(post->body, QByteArray(R"({"businessId":")") + businessId().toUtf8() +
                                 QByteArray(R"(","status":"APPROVED"})"));
        // The pending list is read again without the approved one.
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && page->items().size() == pending - 1, 10000);
        for (const MarketCustomerVerificationItem& item : page->items())
            QVERIFY(item.id != id);
    }

    void ownerSendsAPushCampaign() {
        m_program.router().go(QStringLiteral("/market-customer-campaigns"));
        MarketCustomerCampaignPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownCareChild<MarketCustomerCampaignPage>(
                                      m_program.app(), QStringLiteral("marketCustomerCampaignPage"))),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && !page->history().isEmpty(), 10000);
        const qsizetype before = page->history().size();

        auto* title = page->findChild<QLineEdit*>(QStringLiteral("campaignTitleField"));
        title->setFocus();
        QTest::keyClicks(title, QStringLiteral("Dam olish kunlari aksiyasi"));
        auto* text = page->findChild<LimitedTextBox*>(QStringLiteral("campaignTextField"));
        QTest::keyClicks(text->box(), QStringLiteral("Shanba va yakshanba kunlari 15% chegirma!"));
        clickMiddle(page->findChild<QPushButton*>(QStringLiteral("campaignChip_PRODUCT")));
        auto* products = page->findChild<QComboBox*>(QStringLiteral("campaignProduct"));
        QVERIFY(products->isVisible() && products->count() > 1);
        products->setCurrentIndex(1);
        Q_EMIT products->activated(1);
        const QString productId = products->itemData(1).toString();
        const QString productName = products->itemText(1);
        clickMiddle(page->findChild<QPushButton*>(QStringLiteral("campaignSend")));
        QTRY_VERIFY_WITH_TIMEOUT(!page->sending(), 10000);
        QCOMPARE(messageShown(), QStringLiteral("Bildirishnoma barcha Market mijozlariga yuborildi"));

        const testing::RecordedRequest* post =
            lastRequest("POST", QStringLiteral("/api/market/campaigns/") + businessId());
        QVERIFY(post);
        QCOMPARE(post->body, QByteArray(R"({"title":"Dam olish kunlari aksiyasi",)"
                                        R"("message":"Shanba va yakshanba kunlari 15% chegirma!","productId":")") +
                                 productId.toUtf8() + QByteArray(R"(","scheduleType":"IMMEDIATE"})"));
        // The history read again holds it first, opening the chosen product.
        QCOMPARE(page->history().size(), before + 1);
        QCOMPARE(page->history().first().title, QStringLiteral("Dam olish kunlari aksiyasi"));
        QCOMPARE(page->history().first().productName, std::optional<QString>(productName));
        QCOMPARE(page->findChildren<QLabel*>(QStringLiteral("campaignHistoryTitle")).first()->text(),
                 QStringLiteral("Dam olish kunlari aksiyasi"));
        // The form is empty again for the next one.
        QCOMPARE(title->text(), QString());
        QCOMPARE(page->target(), QStringLiteral("NONE"));
    }

private:
    QString businessId() { return m_program.server().catalogue().businessId; }

    QString messageShown() {
        auto* text = shownCareChild<QLabel>(m_program.app(), QStringLiteral("careMessageText"));
        return text ? text->text() : QString();
    }

    const testing::RecordedRequest* lastRequest(const QByteArray& method, const QString& path) {
        m_sent = m_program.server().requests();
        const testing::RecordedRequest* found = nullptr;
        for (const testing::RecordedRequest& request : m_sent) {
            if (request.method == method && request.path == path)
                found = &request;
        }
        return found;
    }

    demo::DemoProgram m_program;
    QList<testing::RecordedRequest> m_sent;
};

KAVSAR_TEST_MAIN(TestDemoMarketCareEndToEnd)
#include "test_demo_market_care_end_to_end.moc"
