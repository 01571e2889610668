#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/stock_pages/unsold/unsold_figures.h"
#include "features/stock_pages/unsold/unsold_products_page.h"
#include "features/stock_pages/unsold/unsold_widgets.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <chrono>
#include <string>

using namespace kavsar;
using namespace kavsar::stock_pages;
using namespace kavsar::testing;

namespace {

UnsoldItem unsoldItem(std::string_view json) {
    return UnsoldItem::fromJson(toolkit::json::parse(json).as_object());
}

FakeResponse unsoldAnswer(boost::json::object object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", object}}));
}

QString unsoldShown(const QWidget& widget, const QString& name) {
    const auto* label = widget.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

boost::json::object namedItems(const char* prefix, int count) {
    boost::json::array items;
    for (int i = 1; i <= count; ++i) {
        const std::string name = std::string(prefix) + ' ' + std::to_string(i);
        items.push_back(boost::json::object{{"name", name}, {"amount", i}, {"buyPrice", 1000}});
    }
    return boost::json::object{{"items", items}};
}

// The names of the product cards in the list, top to bottom.
QStringList cardNames(const QWidget& page) {
    QStringList names;
    auto* scroll = page.findChild<QScrollArea*>(QStringLiteral("unsoldContent"));
    QLayout* column = scroll->widget()->layout();
    for (int i = 0; i < column->count(); ++i) {
        if (auto* card = qobject_cast<UnsoldProductCard*>(column->itemAt(i)->widget()))
            names << unsoldShown(*card, QStringLiteral("unsoldProductName"));
    }
    return names;
}

}  // namespace

class TestUnsoldProducts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Markaz"))});
    }
    void cleanup() { m_fixture.reset(); }

    // The card's four figures and the loss box's caption and tint follow the item; a missing
    // price never divides by zero.
    void cardsShowTheItemsFigures_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("frozen");
        QTest::addColumn<QString>("growth");
        QTest::addColumn<QString>("lossCaption");
        QTest::addColumn<QString>("loss");
        QTest::addColumn<QString>("initialMargin");
        QTest::newRow("a loss") << R"({"amount": 3, "buyPrice": 1000.5, "sellPrice": 1500, "currentUnitCost": 1250,
                                   "daysUnsold": 45.9, "lossAmount": -120.5, "loss": true, "lossType": "HOLDING"})"
                                << "45 kun"
                                << "3002 so'm"
                                << "24.9%"
                                << "Zarar (HOLDING)"
                                << "121 so'm"
                                << "33.3%";
        QTest::newRow("no buying price") << R"({"amount": 3, "buyPrice": 0, "currentUnitCost": 50, "sellPrice": 100})"
                                         << "0 kun"
                                         << "0 so'm"
                                         << "0.0%"
                                         << "Zarar (UNKNOWN)"
                                         << "0 so'm"
                                         << "100.0%";
        QTest::newRow("a profit") << R"({"lossAmount": -1234.4, "loss": false, "lossType": "SALE"})"
                                  << "0 kun"
                                  << "0 so'm"
                                  << "0.0%"
                                  << "Foyda (SALE)"
                                  << "1234 so'm"
                                  << "0.0%";
        // The Uzbek interface names a kind of loss by its code; sums of millions are not grouped.
        QTest::newRow("a storage cost")
            << R"({"amount": 1000, "buyPrice": 375773.2, "currentUnitCost": 375773.2, "lossAmount": -11534400,
                                          "lossType": "SAQLASH_XARAJATI"})"
            << "0 kun"
            << "375773200 so'm"
            << "0.0%"
            << "Zarar (SAQLASH_XARAJATI)"
            << "11534400 so'm"
            << "0.0%";
        QTest::newRow("texts where numbers go") << R"({"amount": "3", "buyPrice": "9", "loss": "no"})"
                                                << "0 kun"
                                                << "0 so'm"
                                                << "0.0%"
                                                << "Zarar (UNKNOWN)"
                                                << "0 so'm"
                                                << "0.0%";
    }
    void cardsShowTheItemsFigures() {
        QFETCH(QString, json);
        QFETCH(QString, days);
        QFETCH(QString, frozen);
        QFETCH(QString, growth);
        QFETCH(QString, lossCaption);
        QFETCH(QString, loss);
        QFETCH(QString, initialMargin);
        UnsoldProductCard card(*m_fixture->tr, unsoldItem(json.toStdString()), 10);
        QCOMPARE(unsoldShown(card, QStringLiteral("unsoldDaysValue")), days);
        QCOMPARE(unsoldShown(card, QStringLiteral("unsoldFrozenValue")), frozen);
        QCOMPARE(unsoldShown(card, QStringLiteral("unsoldGrowthValue")), growth);
        QCOMPARE(unsoldShown(card, QStringLiteral("unsoldLossCaption")), lossCaption);
        QCOMPARE(unsoldShown(card, QStringLiteral("unsoldLossValue")), loss);
        QCOMPARE(unsoldShown(card, QStringLiteral("unsoldInitialMarginValue")), initialMargin);
    }

    // The advice writes its numbers in their shortest form, the days whole and the initial
    // margin 0 without a selling price.
    void adviceCarriesTheFigures() {
        const UnsoldItem item = unsoldItem(R"({"amount": 5, "buyPrice": 1000, "sellPrice": 0, "currentUnitCost": 1234.5,
            "lossMarginPercent": -3, "valuePercent": 2.25, "daysUnsold": 30.7, "allocatedOutlay": 100,
            "opportunityLoss": 412.5, "measurementName": "%2 dona"})");
        const QString advice = unsoldAdvice(m_fixture->tr->text(kUnsoldAdviceKey), item, 12);
        QVERIFY(advice.startsWith(
            QStringLiteral("Ushbu maxsulotning qolgan miqdori 5.0 %2 dona \n Bu miqdor summada: 5000.0 ni")));
        QVERIFY(advice.contains(QStringLiteral("kapitalingizning 2.25 % foizini")));
        QVERIFY(advice.contains(QStringLiteral("\n Va 30 kundan beri")));
        QVERIFY(advice.contains(QStringLiteral("o'rtacha 12.0 foiz foyda qilasiz siz shunda 30 kun")));
        QVERIFY(advice.contains(QStringLiteral("edi 412.5 so'm daromad")));
        QVERIFY(advice.contains(QStringLiteral("tan narxi 3.0 ga oshib foyda foizi 0 dan, -3.0 ga tushib")));
        QVERIFY(advice.contains(QStringLiteral("avvalgidek  1000.0 emas 1234.5 ni tashkil")));
        QVERIFY(advice.endsWith(QStringLiteral("ko'rishingizni iltimos qilamiz")));
    }

    // The figures and full stops stand out; the rest is escaped, so a name cannot become markup.
    void highlightedRunsAreEscaped() {
        const QString html = TypingWithRobotAnimation::styledRuns(QStringLiteral("<b>12.5 x"), QColor(Qt::red));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;")));
        QVERIFY(html.contains(QStringLiteral("font-weight:700\">12.5</span>")));
    }

    // Typing ends once: a tap shows the rest at once; the star then turns for its two
    // seconds and the advice buttons follow, and stay.
    void tappingShowsTheWholeAdvice() {
        UnsoldProductCard card(*m_fixture->tr, unsoldItem(R"({"name": "Choy", "amount": 2})"), 5);
        card.show();
        QVERIFY(card.starShown() && !card.adviceButtonsShown() && !card.typing());
        card.toggle();
        TypingWithRobotAnimation* typing = card.typing();
        QVERIFY(typing);
        QTRY_VERIFY_WITH_TIMEOUT(typing->started() && typing->shownText().size() > 3, 5000);
        QVERIFY(!typing->isFinished());
        QTest::mouseClick(typing, Qt::LeftButton);
        QVERIFY(typing->isFinished());
        QCOMPARE(typing->shownText(), unsoldAdvice(m_fixture->tr->text(kUnsoldAdviceKey),
                                                   unsoldItem(R"({"name": "Choy", "amount": 2})"), 5));
        QVERIFY(card.starShown());
        QTRY_VERIFY_WITH_TIMEOUT(card.adviceButtonsShown(), 4000);
        QVERIFY(!card.starShown());
        card.toggle();
        QVERIFY(!card.expanded() && card.adviceButtonsShown());
    }

    // A tap during the opening pause: the whole text once the pause ends, never typed.
    void aTapDuringThePauseSkipsTheTyping() {
        int ended = 0;
        TypingWithRobotAnimation typing(*m_fixture->tr, QStringLiteral("Sotish 10."), Qt::blue,
                                        std::chrono::milliseconds(300), std::chrono::milliseconds(10),
                                        [&ended] { ++ended; });
        typing.show();
        QTest::mouseClick(&typing, Qt::LeftButton);
        QCOMPARE(ended, 1);
        QVERIFY(!typing.started());
        QTRY_VERIFY(typing.started());
        QTest::qWait(200);
        QCOMPARE(typing.shownText(), QStringLiteral("Sotish 10."));
        QCOMPARE(ended, 1);
    }

    // The page: the summary of what was answered, one card an item; a needle past 100 stops
    // at 100 while its text tells the figure; no items leave the summary at 0.
    // The cards take their look from the list they are in: white, grey once opened, and their
    // figures on their own tint.
    void aCardTakesItsLookFromTheList() {
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        QWidget list;
        auto* layout = new QVBoxLayout(&list);
        auto* card = new UnsoldProductCard(*m_fixture->tr, unsoldItem(R"({"name":"Qahva","amount":4})"), 10, &list);
        layout->addWidget(card);
        list.resize(600, 800);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const auto colourAt = [card](QPoint at) { return card->grab().toImage().pixelColor(at); };
        const QPoint side(4, card->height() / 2);
        auto* days = card->findChild<QFrame*>(QStringLiteral("unsoldDays"));
        const QPoint inDays = days->mapTo(card, QPoint(days->width() / 2, 2));
        QCOMPARE(colourAt(side), QColor(Qt::white));
        // Orange at an alpha of 30 over white.
        const QColor tinted = colourAt(inDays);
        QVERIFY2(qAbs(tinted.red() - 254) <= 2 && qAbs(tinted.green() - 240) <= 2 && qAbs(tinted.blue() - 225) <= 2,
                 qPrintable(tinted.name()));
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("unsoldProductToggle")), Qt::LeftButton);
        QCOMPARE(colourAt(side), QColor(0xF3, 0xF4, 0xF6));
    }

    void thePageSummarisesTheAnswer() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/unsold-products"),
                  unsoldAnswer(boost::json::object{
                      {"items",
                       boost::json::array{boost::json::object{{"name", "Qahva"}, {"amount", 4}, {"buyPrice", 2500}},
                                          boost::json::object{{"name", "Choy"}, {"amount", 1.5}, {"buyPrice", 1000}}}},
                      {"profitPercent", 130},
                      {"frozenPercent", 12.25}}));
        UnsoldProductsPage page(*m_fixture->client, *m_fixture->tr, {});
        page.show();
        QTRY_VERIFY(!page.loading() && page.branchesRead());
        QCOMPARE(server.lastRequest().rawQuery, QByteArray("businessId=biz-1&page=0&size=50"));
        QCOMPARE(page.findChildren<UnsoldProductCard*>().size(), qsizetype(2));
        QCOMPARE(unsoldShown(page, QStringLiteral("unsoldCapital")), QStringLiteral("11500 so'm"));
        QCOMPARE(unsoldShown(page, QStringLiteral("unsoldBudget")), QStringLiteral("12.3 %"));
        auto* dial = page.findChild<ProfitDial*>();
        QCOMPARE(dial->value(), 100.0);
        QCOMPARE(dial->text(), QStringLiteral("Biznes foyda\n130.0%"));

        server.on("GET", QStringLiteral("/api/reports/unsold-products"), unsoldAnswer(boost::json::object{}));
        page.chooseBranch(QStringLiteral("b1"));
        QTRY_VERIFY(!page.loading());
        QCOMPARE(server.lastRequest().rawQuery, QByteArray("businessId=biz-1&branchId=b1&page=0&size=50"));
        QTRY_COMPARE(page.findChildren<UnsoldProductCard*>().size(), qsizetype(0));
        QCOMPARE(unsoldShown(page, QStringLiteral("unsoldCapital")), QStringLiteral("0 so'm"));
        QCOMPARE(page.findChild<ProfitDial*>()->value(), 0.0);
    }

    // A long list's cards are made a few at a time; an answer that comes while an older one's
    // are still being made replaces them all, and none of the older joins the new list.
    void aNewerAnswerReplacesCardsStillBeingMade() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/unsold-products"), unsoldAnswer(namedItems("Eski", 200)));
        UnsoldProductsPage page(*m_fixture->client, *m_fixture->tr, {});
        page.resize(600, 800);
        page.show();
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.makingRows());
        QVERIFY(cardNames(page).size() < 200);

        server.on("GET", QStringLiteral("/api/reports/unsold-products"), unsoldAnswer(namedItems("Yangi", 3)));
        page.chooseBranch(QStringLiteral("b1"));
        QTRY_VERIFY(!page.loading());
        QTRY_VERIFY(!page.makingRows());
        QCOMPARE(cardNames(page), (QStringList{"Yangi 1", "Yangi 2", "Yangi 3"}));
    }

    // An answer of an older load that arrives after a newer one changes nothing.
    void theNewestLoadWins() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/unsold-products"), [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == u"b1")
                return unsoldAnswer(namedItems("Eski", 2)).withDelay(std::chrono::milliseconds(600));
            return unsoldAnswer(namedItems("Yangi", 1));
        });
        UnsoldProductsPage page(*m_fixture->client, *m_fixture->tr, {});
        page.show();
        QTRY_VERIFY(!page.loading() && page.branchesRead());
        page.chooseBranch(QStringLiteral("b1"));
        page.chooseBranch(std::nullopt);
        QTRY_VERIFY(!page.loading());
        QTest::qWait(900);
        QTRY_VERIFY(!page.makingRows());
        QCOMPARE(cardNames(page), QStringList{"Yangi 1"});
    }

    // Every card of a long answer comes, in the answer's order.
    void everyCardComesInOrder() {
        m_fixture->server.on("GET", QStringLiteral("/api/reports/unsold-products"),
                             unsoldAnswer(namedItems("Mahsulot", 60)));
        UnsoldProductsPage page(*m_fixture->client, *m_fixture->tr, {});
        page.show();
        QTRY_VERIFY(!page.loading());
        QTRY_VERIFY(!page.makingRows());
        QStringList expected;
        for (int i = 1; i <= 60; ++i)
            expected << QStringLiteral("Mahsulot %1").arg(i);
        QCOMPARE(cardNames(page), expected);
    }

    // A refusal says why in the server's words or its status, never with the body, and the
    // branch filter retries.
    void aFailedLoadIsSaid_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("shown");
        const QByteArray json = "application/json";
        const QByteArray real = R"({"success":true,"object":{"items":[{"name":"Qahva","amount":4}]}})";
        QTest::newRow("404") << "uz" << 404 << QByteArray("{}") << json << "Xatolik: 404";
        QTest::newRow("403 with the real answer's body") << "uz" << 403 << real << json << "Xatolik: 403";
        QTest::newRow("500 with the real answer's body") << "uz" << 500 << real << json << "Xatolik: 500";
        QTest::newRow("the server's words")
            << "uz" << 400 << QByteArray(R"({"message":"Filial topilmadi"})") << json << "Xatolik: Filial topilmadi";
        QTest::newRow("a proxy's page with 200")
            << "en" << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>") << QByteArray("text/html")
            << "Error: No connection to the server";
        QTest::newRow("a stack trace with 200")
            << "uz" << 200
            << QByteArray(R"j({"error":"Internal","trace":"java.lang.IllegalStateException\n\tat x(X.java:1)"})j")
            << json << "Xatolik: Server bilan aloqa yo‘q";
    }
    void aFailedLoadIsSaid() {
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QVERIFY(m_fixture->tr->setLanguage(language));
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/unsold-products"), FakeResponse::text(status, body, contentType));
        UnsoldProductsPage page(*m_fixture->client, *m_fixture->tr, {});
        QTRY_VERIFY(!page.loading());
        QTEST(unsoldShown(page, QStringLiteral("unsoldError")), "shown");
        QVERIFY(page.findChildren<UnsoldProductCard*>().isEmpty());
        server.on("GET", QStringLiteral("/api/reports/unsold-products"), unsoldAnswer(boost::json::object{}));
        page.chooseBranch(std::nullopt);
        QTRY_VERIFY(!page.loading() && !page.errorText());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestUnsoldProducts)
#include "test_unsold_products.moc"
