// The market reviews against the fake server: what is read of a review and of a page, the
// search's query, every page loaded (not only the first fifty), the refusals' texts, the
// answer's exact request; and the page offscreen: its summary and stars, the answer written on
// a card (never blank, never past 4000 characters, never sent twice), failures kept on screen,
// the newest search winning, and product pictures only over http(s).

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/market_care/reviews/care_values.h"
#include "features/market_care/reviews/care_widgets.h"
#include "features/market_care/reviews/market_reviews_page.h"
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/multi_line_input.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::market_care;
using namespace kavsar::testing;

namespace {

const QString kReviews = QStringLiteral("/api/market-reviews/business/biz-1");

boost::json::object review(int index, bool answered = false) {
    boost::json::object item{{"id", QStringLiteral("r-%1").arg(index).toStdString()},
                             {"productId", "p-1"},
                             {"productName", "Olma sharbati"},
                             {"authorName", "Dilnoza"},
                             {"rating", 4},
                             {"comment", "Yaxshi"},
                             {"createdAt", "2026-03-05T10:15:00Z"}};
    if (answered)
        item["businessReply"] = "Rahmat!";
    return item;
}

// `total` reviews, 50 a page, as the server pages them.
Handler pagedReviews(int total, qint64 unanswered = 7) {
    return [total, unanswered](const RecordedRequest& request) {
        const int page = request.queryValue(QStringLiteral("page")).toInt();
        const int pages = (total + 49) / 50;
        boost::json::array reviews;
        for (int i = page * 50; i < std::min(total, page * 50 + 50); ++i)
            reviews.push_back(review(i));
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"reviews", reviews},
                                                                              {"totalItems", total},
                                                                              {"totalPages", pages},
                                                                              {"hasNext", page + 1 < pages},
                                                                              {"averageRating", 4.26},
                                                                              {"unansweredCount", unanswered}}));
    };
}

QString failureOf(auto task) {
    try {
        runTask(std::move(task));
    } catch (const std::exception& error) {
        return careFailureText(error);
    }
    return {};
}

template <typename T>
T* child(QWidget& root, const char* name) {
    return root.findChild<T*>(QString::fromLatin1(name));
}

QString messageShown(QWidget& page) {
    auto* text = page.window()->findChild<QLabel*>(QStringLiteral("careMessageText"));
    return text ? text->text() : QString();
}

}  // namespace

class TestMarketReviews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppStyle::apply(*qApp);
        DialogFrame::install(*qApp);
    }
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<MarketReviewService>(*m_fixture->client);
    }
    void cleanup() {
        m_page.reset();
        m_service.reset();
        m_fixture.reset();
    }

    void whatIsReadOfAReview() {
        const MarketReviewItem bare = MarketReviewItem::fromJson(boost::json::object{{"id", 12}, {"rating", nullptr}});
        QCOMPARE(bare.id, QStringLiteral("12"));
        QCOMPARE(bare.productName, QStringLiteral("Mahsulot"));
        QCOMPARE(bare.authorName, QStringLiteral("Mijoz"));
        QCOMPARE(bare.rating, 0);
        QVERIFY(!bare.productPhotoUrl && !bare.businessReply);
        QVERIFY(std::abs(bare.createdAt.secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(MarketReviewItem::fromJson(boost::json::object{{"rating", "3"}}).rating, 3);
        QCOMPARE(MarketReviewItem::fromJson(boost::json::object{{"rating", 4.9}}).rating, 4);
        QCOMPARE(MarketReviewItem::fromJson(boost::json::object{{"rating", "a lot"}}).rating, 0);
        QCOMPARE(MarketReviewItem::fromJson(boost::json::object{{"createdAt", 1772705700000}}).createdAt.toUTC(),
                 QDateTime(QDate(2026, 3, 5), QTime(10, 15), Qt::UTC));
        QCOMPARE(MarketReviewItem::fromJson(boost::json::object{{"createdAt", "2026-03-05T15:15:00+05:00"}})
                     .createdAt.toUTC(),
                 QDateTime(QDate(2026, 3, 5), QTime(10, 15), Qt::UTC));
        // Blanks are no answer.
        QVERIFY(!MarketReviewItem::fromJson(boost::json::object{{"businessReply", "  "}}).answered());
        QVERIFY(MarketReviewItem::fromJson(boost::json::object{{"businessReply", "Rahmat"}}).answered());

        const MarketReviewPageData page = MarketReviewPageData::fromJson(
            boost::json::object{{"reviews", boost::json::array{review(1), 7, "x", review(2)}},
                                {"totalItems", "12"},
                                {"hasNext", "true"},
                                {"averageRating", "4.5"},
                                {"unansweredCount", 3.7}});
        QCOMPARE(page.reviews.size(), 2);
        QCOMPARE(page.totalItems, 12);
        QCOMPARE(page.totalPages, 0);
        QVERIFY(!page.hasNext);
        QCOMPARE(page.averageRating, 4.5);
        QCOMPARE(page.unansweredCount, 3);
        // Reviews that are no list are none, and the figures beside them are still read.
        const MarketReviewPageData odd =
            MarketReviewPageData::fromJson(boost::json::object{{"reviews", review(1)}, {"totalItems", 5}});
        QVERIFY(odd.reviews.isEmpty());
        QCOMPARE(odd.totalItems, 5);
    }

    void theSearchIsSentTrimmedOrNotAtAll() {
        m_fixture->server.on("GET", kReviews, pagedReviews(1));
        runTask(m_service->fetch(QStringLiteral("biz-1"), QStringLiteral("   ")));
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("page=0&size=50"));
        runTask(m_service->fetch(QStringLiteral("biz-1"), QStringLiteral("  olma  ")));
        QCOMPARE(m_fixture->server.lastRequest().rawQuery, QByteArray("page=0&size=50&search=olma"));
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void everyPageIsLoaded() {
        m_fixture->server.on("GET", kReviews, pagedReviews(120));
        const MarketReviewPageData all = runTask(m_service->fetchAll(QStringLiteral("biz-1"), QString()));
        QCOMPARE(all.reviews.size(), 120);
        QCOMPARE(all.totalItems, 120);
        QCOMPARE(all.reviews.last().id, QStringLiteral("r-119"));
        QCOMPARE(m_fixture->server.requestCount(), 3);
        const QList<RecordedRequest> sent = m_fixture->server.requests();
        QCOMPARE(sent[2].queryValue(QStringLiteral("page")), QStringLiteral("2"));
    }

    void aServerThatKeepsSayingMoreCannotHoldTheLoad() {
        // "More" with an empty page, and "more" past the page count, both end the load.
        m_fixture->server.on("GET", kReviews, [](const RecordedRequest& request) {
            const bool first = request.queryValue(QStringLiteral("page")) == u"0";
            return FakeResponse::json(
                200,
                boost::json::value(boost::json::object{
                    {"reviews", first ? boost::json::array{review(1)} : boost::json::array{}}, {"hasNext", true}}));
        });
        QCOMPARE(runTask(m_service->fetchAll(QStringLiteral("biz-1"), QString())).reviews.size(), 1);
        QCOMPARE(m_fixture->server.requestCount(), 2);
        m_fixture->server.clearRequests();
        m_fixture->server.on("GET", kReviews, [](const RecordedRequest&) {
            return FakeResponse::json(
                200, boost::json::value(boost::json::object{
                         {"reviews", boost::json::array{review(1)}}, {"totalPages", 2}, {"hasNext", true}}));
        });
        QCOMPARE(runTask(m_service->fetchAll(QStringLiteral("biz-1"), QString())).reviews.size(), 2);
        QCOMPARE(m_fixture->server.requestCount(), 2);
    }

    void refusalsCarryTheServersMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("message") << 403 << QByteArray(R"({"message":"Ruxsat yo‘q"})") << QStringLiteral("Ruxsat yo‘q");
        QTest::newRow("null message") << 400 << QByteArray(R"({"message":null})")
                                      << QStringLiteral("Market kommentlari yuklanmadi");
        QTest::newRow("list body") << 200 << QByteArray("[]") << QStringLiteral("Market kommentlari yuklanmadi");
        // The status, not the client's own English for it.
        QTest::newRow("server failure") << 503 << QByteArray("{}") << QStringLiteral("503");
    }
    void refusalsCarryTheServersMessage() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        m_fixture->server.on("GET", kReviews, FakeResponse::json(status, body));
        QCOMPARE(failureOf(m_service->fetch(QStringLiteral("biz-1"), QString())), expected);
    }

    void theAnswerIsSentTrimmed() {
        m_fixture->server.on("PUT", QStringLiteral("/api/market-reviews/r%201%2F2/reply"),
                             FakeResponse::json(200, boost::json::value(review(1, true))));
        const MarketReviewItem stored =
            runTask(m_service->reply(QStringLiteral("  Rahmat!  "), QStringLiteral("r 1/2")));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        // The id stays one path segment.
        QCOMPARE(sent.rawPath, QByteArray("/api/market-reviews/r%201%2F2/reply"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent.body, QByteArray(R"({"reply":"Rahmat!"})"));
        QCOMPARE(stored.businessReply, std::optional<QString>(QStringLiteral("Rahmat!")));
    }

    void theStars_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("icons");
        const QString full = QStringLiteral("star"), half = QStringLiteral("star_half"),
                      empty = QStringLiteral("star_border");
        QTest::newRow("4.26") << 4.26 << QStringList{full, full, full, full, empty};
        QTest::newRow("4.5") << 4.5 << QStringList{full, full, full, full, half};
        QTest::newRow("0") << 0.0 << QStringList{empty, empty, empty, empty, empty};
        QTest::newRow("5") << 5.0 << QStringList{full, full, full, full, full};
    }
    void theStars() {
        QFETCH(double, value);
        QFETCH(QStringList, icons);
        QCOMPARE(_Stars::iconsFor(value), icons);
    }

    void everyIconNamedExists() {
        for (const char* name : {"star", "star_half", "star_border", "shopping_bag", "rate_review", "error_outline",
                                 "search", "arrow_forward", "refresh", "send", "edit", "reply", "hourglass_top"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
    }

    void thePageListsEveryReviewUnderTheSummary() {
        m_fixture->server.on("GET", kReviews, pagedReviews(120, 9));
        MarketReviewsPage& page = openPage();
        QCOMPARE(page.cards().size(), 120);
        QCOMPARE(child<QLabel>(page, "marketReviewsSummary")->text(), QStringLiteral("120 ta komment · 4.3 / 5"));
        QCOMPARE(child<QLabel>(page, "marketReviewsUnanswered")->text(), QStringLiteral("9 ta javobsiz"));
        QCOMPARE(child<_Stars>(page, "marketReviewsIntroStars")->icons().last(), QStringLiteral("star_border"));
        const _BusinessReviewCard* card = page.cards().first();
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("reviewAuthorLine"))->text(),
                 QStringLiteral("Dilnoza · 05.03.2026"));
        QVERIFY(child<QToolButton>(page, "marketReviewsRefresh")->isEnabled());
    }

    void anAnswerIsSavedOnceAndRecountsTheSummary() {
        // One unanswered review among those listed, though the server counts more.
        m_fixture->server.on("GET", kReviews,
                             FakeResponse::json(200, boost::json::value(boost::json::object{
                                                         {"reviews", boost::json::array{review(1), review(2, true)}},
                                                         {"totalItems", 2},
                                                         {"unansweredCount", 5}})));
        MarketReviewsPage& page = openPage();
        _BusinessReviewCard* card = page.cards().first();
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("reviewOpenEditor")), Qt::LeftButton);
        QVERIFY(card->editing());
        auto* save = card->findChild<QPushButton*>(QStringLiteral("reviewSave"));
        // Blanks are not sent.
        QTest::keyClicks(card->replyField()->box(), QStringLiteral("   "));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(!card->saving());
        card->replyField()->setText(QStringLiteral("Rahmat, yana keling!"));

        m_fixture->server.on("PUT", QStringLiteral("/api/market-reviews/r-1/reply"), [](const RecordedRequest&) {
            boost::json::object stored = review(1);
            stored["businessReply"] = "Rahmat, yana keling!";
            return FakeResponse::json(200, boost::json::value(stored));
        });
        m_fixture->server.holdAnswers(true);
        m_fixture->server.clearRequests();
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(m_fixture->server.waitForRequests(1));
        QVERIFY(card->saving());
        QVERIFY(!save->isEnabled());
        QCOMPARE(save->text(), QStringLiteral("Saqlanmoqda"));
        // A second press, and a direct call, while the first is out send nothing.
        QTest::mouseClick(save, Qt::LeftButton);
        card->_save();
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requestCount(), 1);
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTRY_VERIFY(!card->saving());

        QVERIFY(!card->editing());
        QCOMPARE(messageShown(page), QStringLiteral("Javob saqlandi"));
        QVERIFY(card->findChild<QFrame*>(QStringLiteral("reviewReplyBox"))->isVisible());
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("reviewReplyText"))->text(),
                 QStringLiteral("Rahmat, yana keling!"));
        QCOMPARE(card->findChild<QPushButton*>(QStringLiteral("reviewOpenEditor"))->text(),
                 QStringLiteral("Javobni tahrirlash"));
        QCOMPARE(page.data()->unansweredCount, 0);
        QVERIFY(!child<QLabel>(page, "marketReviewsUnanswered")->isVisible());
    }

    void aFailedAnswerKeepsTheEditorAndTheText() {
        m_fixture->server.on(
            "GET", kReviews,
            FakeResponse::json(200, boost::json::value(boost::json::object{{"reviews", boost::json::array{review(1)}},
                                                                           {"totalItems", 1}})));
        m_fixture->server.on("PUT", QStringLiteral("/api/market-reviews/r-1/reply"),
                             FakeResponse::json(400, QByteArray(R"({"message":"Javob juda uzun"})")));
        MarketReviewsPage& page = openPage();
        _BusinessReviewCard* card = page.cards().first();
        card->openEditor();
        card->replyField()->setText(QStringLiteral("Rahmat"));
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("reviewSave")), Qt::LeftButton);
        QTRY_COMPARE(messageShown(page), QStringLiteral("Javob juda uzun"));
        QTRY_VERIFY(!card->saving());
        QVERIFY(card->editing());
        QCOMPARE(card->replyField()->text(), QStringLiteral("Rahmat"));
        QCOMPARE(card->findChild<QPushButton*>(QStringLiteral("reviewSave"))->text(), QStringLiteral("Javob berish"));
        QVERIFY(!page.data()->reviews.first().answered());
        // Cancelling keeps what was typed for the next time.
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("reviewCancel")), Qt::LeftButton);
        QVERIFY(!card->editing());
        card->openEditor();
        QCOMPARE(card->replyField()->text(), QStringLiteral("Rahmat"));
    }

    void theAnswerStopsAt4000Characters() {
        LimitedTextBox box(4000, 2, 4);
        box.setText(QString(3999, u'a'));
        box.box()->moveCursor(QTextCursor::End);
        QTest::keyClicks(box.box(), QStringLiteral("bc"));
        QCOMPARE(box.text().size(), 4000);
        QVERIFY(box.text().endsWith(u'b'));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("careTextCounter"))->text(), QStringLiteral("4000 / 4000"));
        // A paste past the limit is cut where it went in.
        box.setText(QStringLiteral("xy"));
        box.box()->moveCursor(QTextCursor::Start);
        box.box()->insertPlainText(QString(4005, u'z'));
        QCOMPARE(box.text().size(), 4000);
        QVERIFY(box.text().endsWith(QStringLiteral("zxy")));
    }

    void failuresStayOnScreen() {
        m_fixture->server.on("GET", kReviews, FakeResponse::json(500, QByteArray("{}")));
        MarketReviewsPage& page = openPage();
        // Nothing loaded yet: the error view with a retry.
        auto* stack = page.findChild<QStackedWidget*>();
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("marketReviewsErrorView"));
        auto* box = stack->currentWidget()->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
        QVERIFY(box);
        QCOMPARE(box->message(), QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: 500"));

        m_fixture->server.on("GET", kReviews, pagedReviews(2));
        QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.cards().size(), 2);
        QVERIFY(!page.errorText());

        // A failed refresh keeps the list and adds the red line; the next load removes it.
        m_fixture->server.on("GET", kReviews, FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat yo‘q"})")));
        QTest::mouseClick(child<QToolButton>(page, "marketReviewsRefresh"), Qt::LeftButton);
        QTRY_VERIFY(!page.loading());
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("marketReviewsScroll"));
        QCOMPARE(page.cards().size(), 2);
        QVERIFY(child<QLabel>(page, "marketReviewsErrorLine")->isVisible());
        QCOMPARE(child<QLabel>(page, "marketReviewsErrorLine")->text(), QStringLiteral("Ruxsat yo‘q"));
        m_fixture->server.on("GET", kReviews, pagedReviews(2));
        runTask(page._load());
        QVERIFY(!child<QLabel>(page, "marketReviewsErrorLine")->isVisible());
    }

    void theNewestSearchWins() {
        m_fixture->server.on("GET", kReviews, pagedReviews(0));
        MarketReviewsPage& page = openPage();
        m_fixture->server.on("GET", kReviews, [](const RecordedRequest& request) {
            const bool old = request.queryValue(QStringLiteral("search")) == u"eski";
            boost::json::object item = review(old ? 1 : 2);
            item["productName"] = old ? "Eski" : "Yangi";
            return FakeResponse::json(200,
                                      boost::json::value(boost::json::object{{"reviews", boost::json::array{item}}}))
                .withDelay(std::chrono::milliseconds(old ? 400 : 0));
        });
        auto* search = child<QLineEdit>(page, "marketReviewsSearch");
        search->setText(QStringLiteral("eski"));
        QTest::keyClick(search, Qt::Key_Return);
        search->setText(QStringLiteral("yangi"));
        QTest::mouseClick(child<QToolButton>(page, "marketReviewsSearchGo"), Qt::LeftButton);
        QTRY_VERIFY(!page.loading());
        QTest::qWait(600);
        QCOMPARE(page.data()->reviews.size(), 1);
        QCOMPARE(page.data()->reviews.first().productName, QStringLiteral("Yangi"));
    }

    void aPageClosedBetweenTwoPagesOfReviews() {
        m_fixture->server.on("GET", kReviews, pagedReviews(120));
        m_fixture->server.holdAnswers(true);
        m_page = std::make_unique<MarketReviewsPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"));
        QVERIFY(m_fixture->server.waitForRequests(1));
        m_fixture->server.releaseHeldAnswers();
        // The second page is asked for; the page goes before it comes.
        QVERIFY(m_fixture->server.waitForRequests(2));
        m_page.reset();
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QVERIFY(m_fixture->server.waitForRequests(3));
        QTest::qWait(100);
    }

    void picturesComeOnlyOverTheWeb() {
        m_fixture->server.on("GET", QStringLiteral("/picture.png"),
                             FakeResponse::text(200, "not a picture", "image/png"));
        CarePicture picture(56, QStringLiteral("shopping_bag"));
        picture.setAddress(QString());
        QCOMPARE(picture.state(), CarePicture::State::fallback);
        picture.setAddress(QStringLiteral("file:///etc/passwd"));
        QCOMPARE(picture.state(), CarePicture::State::fallback);
        picture.setAddress(QStringLiteral("ftp://127.0.0.1/picture.png"));
        QCOMPARE(picture.state(), CarePicture::State::fallback);
        QCOMPARE(m_fixture->server.requestCount(), 0);
        // A picture that cannot be decoded falls back to the bag, and went without the token.
        picture.setAddress(m_fixture->server.url(QStringLiteral("/picture.png")).toString());
        QCOMPARE(picture.state(), CarePicture::State::loading);
        QTRY_COMPARE(picture.state(), CarePicture::State::fallback);
        QVERIFY(!m_fixture->server.lastRequest().hasHeader("Authorization"));
    }

private:
    MarketReviewsPage& openPage() {
        m_page = std::make_unique<MarketReviewsPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"));
        m_page->resize(900, 700);
        m_page->show();
        [&] { QTRY_VERIFY(!m_page->loading()); }();
        return *m_page;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<MarketReviewService> m_service;
    std::unique_ptr<MarketReviewsPage> m_page;
};

KAVSAR_TEST_MAIN(TestMarketReviews)
#include "test_market_reviews.moc"
