#include "core/translation/tr.h"
#include "features/catalogue/product_info/bloc/product_info_bloc.h"
#include "features/catalogue/product_info/view/product_info_page.h"
#include "features/catalogue/product_info/widgets/product_amount.h"
#include "kit/images/cached_image.h"
#include "kit/style/app_style.h"
#include "kit/style/error_and_retry.h"
#include "lib/features/catalogue/catalogue_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::catalogue;
using namespace kavsar::testing;

namespace {

const qint64 kFirstCount = 1700000000000;
const qint64 kSecondCount = 1702000000000;

boost::json::object productAnswer() {
    return {{"product", boost::json::object{{"id", "p-1"}, {"name", "Sut"}, {"salePrice", 12000.0}}}};
}

boost::json::object aboutAnswer(double amount) {
    return {{"productPageDto", boost::json::object{{"amount", amount},
                                                   {"soldAmount", 4.0},
                                                   {"purchaseAmount", 10.0},
                                                   {"returnAmount", 1.0},
                                                   {"revisionAmount", 2.0},
                                                   {"week", 3},
                                                   {"month", 12}}},
            {"typeList", boost::json::array{boost::json::object{{"id", "v-1"},
                                                                {"name", "Sut (1 l, yog'li)"},
                                                                {"amount", 7.9},
                                                                {"soldAmount", 2.0},
                                                                {"revisionAmount", 1.0}}}},
            {"revisionDates", boost::json::array{kFirstCount, kSecondCount}}};
}

QString statValue(QWidget* root, const char* tile) {
    QWidget* card = root->findChild<QWidget*>(QString::fromLatin1(tile));
    return card ? card->findChild<QLabel*>(QStringLiteral("statValue"))->text() : QStringLiteral("missing");
}

}  // namespace

class TestProductCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() {
        QVERIFY(m_fixture.start());
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-1"), okAnswer(productAnswer()));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/productAbout/p-1"),
                                 okAnswer(aboutAnswer(9)));
    }
    void cleanup() { m_fixture.stop(); }

    void loadsFollowTheChoices() {
        ProductInfoBloc bloc(m_fixture.products());
        ProductInfo opened;
        opened.id = QStringLiteral("p-1");
        bloc.add(ProductInfoDataLaoded{QStringLiteral("p-1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                       opened});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == ProductInfoStatus::success; }));
        QCOMPARE(bloc.state().productInfo.name, QStringLiteral("Sut"));
        QCOMPARE(requestLines(m_fixture.server()),
                 (QList<QByteArray>{"GET /api/product/p-1", "GET /api/productAbout/p-1"}));

        const QDateTime first = QDateTime::fromMSecsSinceEpoch(kFirstCount);
        const QDateTime second = QDateTime::fromMSecsSinceEpoch(kSecondCount);
        bloc.add(RevisionChanged{first, second});
        QVERIFY(m_fixture.server().waitForRequests(4));
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == ProductInfoStatus::success; }));
        QCOMPARE(m_fixture.server().lastRequest().target,
                 QByteArray("/api/productAbout/p-1?revisionDate=1700000000000&endDate=1702000000000"));
        // A later variant choice keeps the stock-taking date but sends no end date.
        bloc.add(TypeChanged{QStringLiteral("v-1")});
        QVERIFY(m_fixture.server().waitForRequests(6));
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == ProductInfoStatus::success; }));
        QCOMPARE(m_fixture.server().lastRequest().target,
                 QByteArray("/api/productAbout/p-1?revisionDate=1700000000000&productTypePriceId=v-1"));
        bloc.add(TypeChanged{std::nullopt});
        QVERIFY(m_fixture.server().waitForRequests(8));
        QVERIFY(!m_fixture.server().lastRequest().target.contains("productTypePriceId"));
    }

    void failedLoadKeepsTheLastFigures() {
        ProductInfoBloc bloc(m_fixture.products());
        ProductInfo opened;
        opened.id = QStringLiteral("p-1");
        bloc.add(ProductInfoDataLaoded{QStringLiteral("p-1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                       opened});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == ProductInfoStatus::success; }));
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-1"), refusedAnswer(404, "Yo'q"));
        m_fixture.server().clearRequests();
        bloc.add(ProductInfoDataLaoded{QStringLiteral("p-1"), QStringLiteral("b-1"), std::nullopt, std::nullopt,
                                       std::nullopt, opened});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == ProductInfoStatus::failure; }));
        QCOMPARE(bloc.state().productAbout.productPageDto.amount, 9.0);
        // The statistics are not asked for after the product failed.
        QCOMPARE(m_fixture.server().requestCount(), qsizetype(1));
    }

    void newerChoiceWins() {
        // The first answer for all branches comes late; the branch's answer must stay.
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/productAbout/p-1"),
                                 [](const RecordedRequest& request) {
                                     if (request.queryValue(QStringLiteral("branchId")).isEmpty())
                                         return okAnswer(aboutAnswer(1)).withDelay(std::chrono::milliseconds(400));
                                     return okAnswer(aboutAnswer(2));
                                 });
        ProductInfoBloc bloc(m_fixture.products());
        ProductInfo opened;
        opened.id = QStringLiteral("p-1");
        bloc.add(ProductInfoDataLaoded{QStringLiteral("p-1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                       opened});
        QVERIFY(m_fixture.server().waitForRequests(2));
        bloc.add(ProductInfoDataLaoded{QStringLiteral("p-1"), QStringLiteral("b-1"), std::nullopt, std::nullopt,
                                       std::nullopt, opened});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == ProductInfoStatus::success; }));
        QTest::qWait(600);
        QCOMPARE(bloc.state().productAbout.productPageDto.amount, 2.0);
        QCOMPARE(bloc.state().selectedBranchId, std::optional<QString>(QStringLiteral("b-1")));
    }

    void pageShowsTheFigures() {
        // Laid out as the application's sheet sizes its texts.
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        m_fixture.setPermissions({});
        ProductInfo opened;
        opened.id = QStringLiteral("p-1");
        ProductInfoScreen screen(m_fixture.products(), QStringLiteral("p-1"), opened, m_fixture.client(),
                                 m_fixture.tr(), m_fixture.formats());
        screen.resize(1000, 800);
        screen.show();
        QVERIFY(waitForState(screen.bloc(), [](const auto& s) { return s.status == ProductInfoStatus::success; }));
        QTRY_COMPARE(statValue(&screen, "remainingQty"), QStringLiteral("9"));
        QCOMPARE(statValue(&screen, "purchaseQty"), QStringLiteral("10,0"));
        // The name and price stand over the foot of the photo.
        const auto overPhoto = [&screen](const char* text) {
            auto* card = screen.findChild<QWidget*>(QStringLiteral("productImageCard"));
            auto* photo = card ? card->findChild<CachedImage*>() : nullptr;
            auto* label = card ? card->findChild<QLabel*>(QString::fromLatin1(text)) : nullptr;
            if (!photo || !label || !label->isVisible())
                return false;
            const QRect onCard(label->mapTo(card, QPoint(0, 0)), label->size());
            return photo->geometry().contains(onCard) && onCard.top() > photo->geometry().center().y();
        };
        QTRY_VERIFY(overPhoto("productInfoName"));
        QVERIFY(overPhoto("productInfoPrice"));
        // The price in the chosen number format, following a change of it on the open page.
        const auto price = [&screen] {
            auto* label = screen.findChild<QLabel*>(QStringLiteral("productInfoPrice"));
            return label ? label->text() : QStringLiteral("missing");
        };
        QCOMPARE(price(), QStringLiteral("12 000.00 UZS"));
        const auto restore = qScopeGuard(
            [this] { runTask(m_fixture.formats().setOption(NumberFormatOption::spaceDot2)); });
        runTask(m_fixture.formats().setOption(NumberFormatOption::dotComma2));
        QCOMPARE(price(), QStringLiteral("12.000,00 UZS"));
        runTask(m_fixture.formats().setOption(NumberFormatOption::space0));
        QCOMPARE(price(), QStringLiteral("12 000 UZS"));
        // Without the cost-price permission only the two demand tiles.
        QTRY_COMPARE(statValue(&screen, "needed7Days"), QStringLiteral("3"));
        QCOMPARE(statValue(&screen, "soldTotalSum"), QStringLiteral("missing"));

        // Choosing the variant: its figures, 0 for purchases and returns.
        auto* type = screen.findChild<QComboBox*>(QStringLiteral("typeSelector"));
        type->setCurrentIndex(1);
        type->activated(1);
        QTRY_COMPARE(screen.bloc().state().selectedProductTypePriceId, std::optional<QString>(QStringLiteral("v-1")));
        QVERIFY(waitForState(screen.bloc(), [](const auto& s) { return s.status == ProductInfoStatus::success; }));
        QTRY_COMPARE(statValue(&screen, "remainingQty"), QStringLiteral("7"));
        QCOMPARE(statValue(&screen, "purchaseQty"), QStringLiteral("0,0"));
        QCOMPARE(statValue(&screen, "returnedQty"), QStringLiteral("0"));
        QTRY_COMPARE(statValue(&screen, "needed1Month"), QStringLiteral("12"));

        // The last stock-taking date runs until now.
        m_fixture.server().clearRequests();
        auto* time = screen.findChild<QComboBox*>(QStringLiteral("timeSelector"));
        time->setCurrentIndex(2);
        time->activated(2);
        const auto aboutAsked = [this] {
            for (const RecordedRequest& request : m_fixture.server().requests()) {
                if (request.path == u"/api/productAbout/p-1")
                    return std::optional<RecordedRequest>(request);
            }
            return std::optional<RecordedRequest>();
        };
        QTRY_VERIFY(aboutAsked());
        const RecordedRequest about = *aboutAsked();
        QCOMPARE(about.queryValue(QStringLiteral("revisionDate")), QString::number(kSecondCount));
        QVERIFY(about.queryValue(QStringLiteral("endDate")).toLongLong() > kSecondCount);
    }

    void variantNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("two values") << "Futbolka (Qizil,  XL)"
                                    << "Futbolka"
                                    << "Qizil · XL";
        QTest::newRow("no parentheses") << " Futbolka "
                                        << "Futbolka"
                                        << "";
        QTest::newRow("begins with a parenthesis") << "(Qizil) Futbolka"
                                                   << "(Qizil) Futbolka"
                                                   << "";
        QTest::newRow("last closing one counts") << "Ko'ylak (S (kichik))"
                                                 << "Ko'ylak"
                                                 << "S (kichik)";
    }
    void variantNames() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        const auto [shownTitle, shownSubtitle] = splitVariantName(name);
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownSubtitle.value_or(QString()), subtitle);
    }

    void movementTexts_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("revision");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sold in any case") << "Sotildi" << false << "productAmount.sold"
                                          << "";
        QTest::newRow("raw material") << "xomashyo" << false << "productAmount.raw_material"
                                      << "";
        QTest::newRow("purchased") << "XARID QILINDI" << false << "productAmount.purchased"
                                   << "";
        QTest::newRow("other words as received") << "Qaytarildi" << false << ""
                                                 << "Qaytarildi";
        QTest::newRow("stock-taking") << "Sotildi" << true << "productAmount.sold"
                                      << "Stock count: ";
    }
    void movementTexts() {
        QFETCH(QString, description);
        QFETCH(bool, revision);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        ProductAmountList movement;
        movement.description = description;
        movement.revision = revision;
        const QString expected = key.isEmpty() ? shown : shown + m_fixture.tr().text(key);
        QCOMPARE(movementText(movement, m_fixture.tr()), expected);
    }

    void historyRowsAndPaging() {
        boost::json::array movements{boost::json::object{{"name", "Sut"},
                                                         {"date", kFirstCount},
                                                         {"description", "SOTILDI"},
                                                         {"measurement", "dona"},
                                                         {"amount", -0.5}},
                                     boost::json::object{{"name", "Sut"},
                                                         {"date", kFirstCount},
                                                         {"description", "SOTILDI"},
                                                         {"measurement", "dona"},
                                                         {"amount", -3.7}},
                                     boost::json::object{{"name", "Sut"},
                                                         {"date", kSecondCount},
                                                         {"description", "Reviziya"},
                                                         {"amount", 2.0},
                                                         {"revision", true},
                                                         {"revisionAmount", 4.5}}};
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/productAbout/amount/"),
                                 okAnswer(boost::json::object{{"totalItem", 70}, {"aboutDtoList", movements}}));
        ProductAmountWidget history(m_fixture.products(), QStringLiteral("p-1"), m_fixture.tr());
        history.show();
        QTRY_COMPARE(history.findChildren<QWidget*>(QStringLiteral("movementRow")).size(), qsizetype(3));
        const QList<QLabel*> amounts = history.findChildren<QLabel*>(QStringLiteral("movementAmount"));
        QCOMPARE(amounts.at(0)->text(), QStringLiteral("0 dona"));
        QCOMPARE(amounts.at(1)->text(), QStringLiteral("-3 dona"));
        const QList<QLabel*> badges = history.findChildren<QLabel*>(QStringLiteral("movementBadge"));
        QCOMPARE(badges.at(0)->property("outgoing").toBool(), false);
        QCOMPARE(badges.at(1)->property("outgoing").toBool(), true);
        QCOMPARE(history.findChild<QLabel*>(QStringLiteral("movementRevision"))->text(),
                 QStringLiteral("Stock count quantity: 4.5 unit"));
        QCOMPARE(history.findChildren<QLabel*>(QStringLiteral("movementBadge")).at(2)->text(),
                 QStringLiteral("Stock count: Reviziya"));

        history.setRowsPerPage(20);
        history.setPage(1);
        history.setPage(2);
        // The two page reads travel side by side, so the server may see them in either order.
        QTRY_VERIFY(requestLines(m_fixture.server()).contains("GET /api/productAbout/amount/p-1?size=20&page=2"));
    }

    void historyPageSteps_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("rowsPerPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("first of seven") << 70 << 10 << 0 << "1 / 7" << false << true;
        QTest::newRow("inside") << 70 << 20 << 2 << "3 / 4" << true << true;
        QTest::newRow("last, full") << 60 << 20 << 2 << "3 / 3" << true << false;
        QTest::newRow("last, part") << 70 << 10 << 6 << "7 / 7" << true << false;
        QTest::newRow("one page exactly") << 20 << 20 << 0 << "1 / 1" << false << false;
        QTest::newRow("nothing") << 0 << 10 << 0 << "1 / 1" << false << false;
    }

    // The steps under the history offer only a page there is, and a press on one reads it.
    void historyPageSteps() {
        QFETCH(int, total);
        QFETCH(int, rowsPerPage);
        QFETCH(int, page);
        QFETCH(QString, label);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/productAbout/amount/"),
            okAnswer(boost::json::object{{"totalItem", total}, {"aboutDtoList", boost::json::array{}}}));
        ProductAmountWidget history(m_fixture.products(), QStringLiteral("p-1"), m_fixture.tr());
        history.show();
        auto* pageLabel = history.findChild<QLabel*>(QStringLiteral("historyPageLabel"));
        auto* previousStep = history.findChild<QPushButton*>(QStringLiteral("historyPrevious"));
        auto* nextStep = history.findChild<QPushButton*>(QStringLiteral("historyNext"));
        auto* perPage = history.findChild<QComboBox*>(QStringLiteral("historyRowsPerPage"));
        QVERIFY(pageLabel && previousStep && nextStep && perPage);
        QCOMPARE(perPage->count(), 3);
        QCOMPARE(perPage->itemData(2).toInt(), 100);
        QTRY_VERIFY(!pageLabel->text().isEmpty());
        history.setRowsPerPage(rowsPerPage);
        history.setPage(page);
        QTRY_COMPARE(pageLabel->text(), label);
        QCOMPARE(previousStep->isEnabled(), previous);
        QCOMPARE(nextStep->isEnabled(), next);
        if (!next)
            return;
        nextStep->click();
        const QString asked =
            QStringLiteral("GET /api/productAbout/amount/p-1?size=%1&page=%2").arg(rowsPerPage).arg(page + 1);
        QTRY_VERIFY(requestLines(m_fixture.server()).contains(asked));
    }

    void historyFailureOffersRetry() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/productAbout/amount/"),
                                 refusedAnswer(404, "Yo'q"));
        ProductAmountWidget history(m_fixture.products(), QStringLiteral("p-1"), m_fixture.tr());
        history.show();
        ErrorAndRetry* error = nullptr;
        QTRY_VERIFY((error = history.findChild<ErrorAndRetry*>()));
        // "No data", with what the server said.
        QCOMPARE(error->message(), QStringLiteral("Malumot mavjud emas: Yo'q"));
    }

    void stockPerBranch() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/product/get-amount-by-branches/p-1"),
            FakeResponse::json(
                200, boost::json::value{{"success", true},
                                        {"object", boost::json::array{boost::json::object{{"amount", 0},
                                                                                          {"branchName", "Chilonzor"},
                                                                                          {"measurement", "dona"}},
                                                                      boost::json::object{{"amount", 3.5}}}}}));
        ProductAmountDialog dialog(QStringLiteral("p-1"), m_fixture.products(), m_fixture.tr());
        dialog.show();
        QTRY_COMPARE(dialog.findChildren<QWidget*>(QStringLiteral("branchAmountRow")).size(), qsizetype(2));
        QStringList chips;
        for (QLabel* chip : dialog.findChildren<QLabel*>(QStringLiteral("branchAmount")))
            chips.append(chip->text());
        QCOMPARE(chips, (QStringList{QStringLiteral("0.00 dona"), QStringLiteral("3.50 ")}));
        QStringList letters;
        for (QLabel* letter : dialog.findChildren<QLabel*>(QStringLiteral("branchLetter")))
            letters.append(letter->text());
        QCOMPARE(letters, (QStringList{QStringLiteral("C"), QStringLiteral("N")}));
        // It stands in the application's dialog frame under its one title; its button follows
        // a change of language while it is open.
        QCOMPARE(dialog.title(), QStringLiteral("Stock in branches"));
        QCOMPARE(dialog.findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), qsizetype(1));
        Tr& tr = m_fixture.tr();
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("amountDialogCancel"))->text(),
                 tr.text(QStringLiteral("cancel")));
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("amountDialogCancel"))->text(),
                 tr.text(QStringLiteral("cancel")));
    }

    void stockPerBranchRefused() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/get-amount-by-branches/p-1"),
                              refusedAnswer(200, "Mahsulot topilmadi"));
        ProductAmountDialog dialog(QStringLiteral("p-1"), m_fixture.products(), m_fixture.tr());
        dialog.show();
        QLabel* error = nullptr;
        QTRY_VERIFY((error = dialog.findChild<QLabel*>(QStringLiteral("amountError"))));
        QVERIFY2(error->text().startsWith(QStringLiteral("Server bilan aloqa yo‘q: ")), qPrintable(error->text()));
        QVERIFY(error->text().contains(QStringLiteral("Mahsulot topilmadi")));
    }

    void routeLoaderSaysWhenTheProductIsMissing() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-9"), refusedAnswer(404, "Yo'q"));
        ProductInfoLoader loader(m_fixture.products(), QStringLiteral("p-9"), m_fixture.client(), m_fixture.tr(),
                                 m_fixture.formats());
        loader.show();
        QLabel* message = nullptr;
        QTRY_VERIFY((message = loader.findChild<QLabel*>(QStringLiteral("productNotFound"))));
        // The status the client names goes to the log, not to the page.
        QCOMPARE(message->text(), QStringLiteral("Mahsulot topilmadi"));
    }

private:
    CatalogueFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestProductCard)
#include "test_product_card.moc"
