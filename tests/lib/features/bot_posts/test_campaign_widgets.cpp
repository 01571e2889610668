#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/bot_posts/campaigns/campaign_cards.h"
#include "features/bot_posts/campaigns/campaign_create_dialog.h"
#include "features/bot_posts/campaigns/campaign_details_page.h"
#include "features/bot_posts/campaigns/campaign_funnels.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::bot_posts;

namespace {

boost::json::object campaignObject(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

QString bodyText(const boost::json::object& body) {
    return QString::fromStdString(toolkit::json::toText(body));
}

}  // namespace

Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(QList<FunnelLayerShape>)

class TestCampaignWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
    }

    void fourStageShapes_data() {
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QList<FunnelLayerShape>>("expected");
        QTest::newRow("all zero") << QList<qint64>{0, 0, 0, 0}
                                  << QList<FunnelLayerShape>{{0.22, 0.22}, {0.22, 0.22}, {0.22, 0.22}, {0.22, 0.22}};
        QTest::newRow("100 40 10 5") << QList<qint64>{100, 40, 10, 5}
                                     << QList<FunnelLayerShape>{{1.0, 0.4}, {0.4, 0.22}, {0.22, 0.22}, {0.22, 0.22}};
        QTest::newRow("starts above clicks") << QList<qint64>{100, 150, 0, -3}
                                             << QList<FunnelLayerShape>{{100.0 / 150.0, 1.0}, {1.0, 0.22}, {0.22, 0.22},
                                                                        {0.22, 0.22}};
    }
    void fourStageShapes() {
        QFETCH(QList<qint64>, values);
        QFETCH(QList<FunnelLayerShape>, expected);
        const QList<FunnelLayerShape> shapes = funnelCone4Shapes(values);
        QCOMPARE(shapes.size(), expected.size());
        for (int i = 0; i < shapes.size(); ++i) {
            QVERIFY2(qAbs(shapes[i].top - expected[i].top) < 1e-9, qPrintable(QString::number(i)));
            QVERIFY2(qAbs(shapes[i].bottom - expected[i].bottom) < 1e-9, qPrintable(QString::number(i)));
        }
    }

    void sixStageShapes_data() {
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QList<double>>("tops");
        QTest::addColumn<double>("lastBottom");
        QTest::newRow("no clicks") << QList<qint64>{50, 0, 9, 9, 9, 9} << QList<double>{1.0, 0.3, 0.3, 0.3, 0.3, 0.3}
                                   << 0.3;
        QTest::newRow("square roots") << QList<qint64>{0, 100, 64, 25, 4, 1} << QList<double>{1.0, 1.0, 0.8, 0.5, 0.3, 0.3}
                                      << 0.3;
        QTest::newRow("joined above clicks") << QList<qint64>{0, 100, 100, 150, 100, 100}
                                             << QList<double>{1.0, 1.0, 1.0, 1.0, 1.0, 1.0} << 0.85;
    }
    void sixStageShapes() {
        QFETCH(QList<qint64>, values);
        QFETCH(QList<double>, tops);
        QFETCH(double, lastBottom);
        const QList<FunnelLayerShape> shapes = funnelCone6Shapes(values);
        for (int i = 0; i < tops.size(); ++i)
            QVERIFY2(qAbs(shapes[i].top - tops[i]) < 1e-9, qPrintable(QString::number(i)));
        QVERIFY(qAbs(shapes.last().bottom - lastBottom) < 1e-9);
        QCOMPARE(shapes.first().bottom, shapes[1].top);
    }

    void sixStageFunnelReadsTheSummary() {
        const FunnelView* funnel = primaryStatsFunnelCone6FromSummary(
            campaignObject("{\"totalAudience\":0,\"totalClicks\":12.5,\"totalBotStarts\":\"12\",\"totalJoinsGroup\":"
                           "\"12.5\",\"totalJoinsChannel\":1,\"totalTrades\":-2}"),
            *m_tr);
        QCOMPARE(funnel->height(), 492);
        QCOMPARE(funnel->stages()[0].value, 0);
        QCOMPARE(funnel->shapes()[0].top, 1.0);
        QCOMPARE(funnel->stages()[1].value, 12);
        QCOMPARE(funnel->stages()[3].value, 13);
        QCOMPARE(funnel->stages()[5].value, -2);
        QCOMPARE(funnel->shapes()[5].top, 0.3);
        delete funnel;
    }

    // Every total, counts too, follows the format with its own decimals; amounts carry the unit.
    void summaryValuesFollowTheNumberFormat_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("trades");
        QTest::addColumn<QString>("cac");
        QTest::addColumn<QString>("payback");
        QTest::newRow("two decimals") << int(NumberFormatOption::spaceDot2) << "1 234.00"
                                      << "83.00"
                                      << "15 000.00 so'm"
                                      << "0.00%";
        QTest::newRow("whole") << int(NumberFormatOption::space0) << "1 234"
                               << "83"
                               << "15 000 so'm"
                               << "0%";
        QTest::newRow("commas") << int(NumberFormatOption::commaDot2) << "1,234.00"
                                << "83.00"
                                << "15,000.00 so'm"
                                << "0.00%";
    }
    void summaryValuesFollowTheNumberFormat() {
        QFETCH(int, option);
        const boost::json::object summary = campaignObject(
            "{\"totalBotStarts\":1234,\"totalTrades\":83.0,\"tradesTotalSum\":null,\"roas\":null,\"paybackPercent\":0,"
            "\"cac\":15000,\"aov\":2.5,\"profitMargin\":null}");
        const AppNumberFormatter format(configOf(NumberFormatOption(option)));
        const QString unit = QStringLiteral("so'm");
        const QStringList values = summaryMetricValues(summary, unit, format);
        QTEST(values[0], "starts");
        QTEST(values[4], "trades");
        QCOMPARE(values[5], QStringLiteral("— so'm"));
        QCOMPARE(values[7], QStringLiteral("—"));
        QTEST(values[8], "payback");
        QTEST(values[9], "cac");
        QCOMPARE(values[11], QStringLiteral("—"));
        const boost::json::object roasZero = campaignObject("{\"roas\":0}");
        QVERIFY(summaryMetricValues(roasZero, unit, format)[7].endsWith(u'×'));
    }

    // The cards name the som in the interface language and follow a change of it, and write their
    // figures anew in a number format chosen while they are shown.
    void summaryCardsFollowTheLanguageAndTheFormat() {
        const boost::json::object summary = campaignObject("{\"totalBotStarts\":410,\"tradesTotalSum\":5690000}");
        NumberFormatStore formats(PersistentStorage(
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("formats.ini")), QSettings::IniFormat)));
        SummaryCards cards(summary, QStringLiteral("UZS"), formats, *m_tr);
        const auto valueOf = [&cards](int card) {
            return cards.findChild<QFrame*>(QStringLiteral("summaryCard%1").arg(card))
                ->findChild<QLabel*>(QStringLiteral("campaignStatValue"))
                ->text();
        };
        QCOMPARE(valueOf(0), QStringLiteral("410.00"));
        QCOMPARE(valueOf(5), QStringLiteral("5 690 000.00 so'm"));
        const auto back = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(valueOf(5), QStringLiteral("5 690 000.00 сум"));
        runTask(formats.setOption(NumberFormatOption::dotComma2));
        QCOMPARE(valueOf(0), QStringLiteral("410,00"));
        QCOMPARE(valueOf(5), QStringLiteral("5.690.000,00 сум"));
        SummaryCards dollars(summary, QStringLiteral("USD"), formats, *m_tr);
        QVERIFY(dollars.findChild<QFrame*>(QStringLiteral("summaryCard5"))
                    ->findChild<QLabel*>(QStringLiteral("campaignStatValue"))
                    ->text()
                    .endsWith(QStringLiteral(" USD")));
    }

    void compactCardsShowKindAndLinks() {
        CampaignCardCompact channel(campaignObject("{\"type\":\"channel\",\"clicksCount\":\"7\",\"joinsCount\":12}"), *m_tr);
        QCOMPARE(channel.findChild<QLabel*>(QStringLiteral("campaignName"))->text(), QStringLiteral("—"));
        QCOMPARE(channel.findChild<QLabel*>(QStringLiteral("campaignKindTile"))->property("kind").toString(),
                 QStringLiteral("CHANNEL"));
        QVERIFY(!channel.findChild<QPushButton*>(QStringLiteral("campaignCopyPublic"))->isEnabled());
        QVERIFY(channel.findChild<QPushButton*>(QStringLiteral("campaignDetails"))->isEnabled());
        const QWidget* clicks = channel.findChild<QWidget*>(QStringLiteral("campaignClicks"));
        QCOMPARE(clicks->findChild<QLabel*>(QStringLiteral("campaignBadgeValue"))->text(), QStringLiteral("7"));
        const QWidget* joins = channel.findChild<QWidget*>(QStringLiteral("campaignJoins"));
        QCOMPARE(joins->findChild<QLabel*>(QStringLiteral("campaignBadgeLabel"))->text(), QStringLiteral("Joins"));
        CampaignCardCompact bot(campaignObject("{\"destinationType\":\"BOT\",\"name\":\"Insta\",\"joinsCount\":7.9,"
                                               "\"redirectUrl\":\"https://t.me/x\"}"),
                                *m_tr);
        const QWidget* starts = bot.findChild<QWidget*>(QStringLiteral("campaignJoins"));
        QCOMPARE(starts->findChild<QLabel*>(QStringLiteral("campaignBadgeLabel"))->text(), QStringLiteral("Starts"));
        QCOMPARE(starts->findChild<QLabel*>(QStringLiteral("campaignBadgeValue"))->text(), QStringLiteral("7"));
        QVERIFY(bot.findChild<QPushButton*>(QStringLiteral("campaignCopyPublic"))->isEnabled());
        QVERIFY(qAbs(darken(QColor(0x80, 0x80, 0x80)).lightnessF() - (QColor(0x80, 0x80, 0x80).lightnessF() - 0.08)) < 1e-3);
        QCOMPARE(darken(QColor(0x10, 0x10, 0x10)).lightnessF(), 0.0);
    }

    void detailsKeyFigures() {
        QVERIFY(campaignKpiLines(campaignObject("{\"budgetAmount\":0}"), *m_tr).isEmpty());
        const QList<KpiLine> audience =
            campaignKpiLines(campaignObject("{\"budgetAmount\":0,\"audienceSize\":5000}"), *m_tr);
        QCOMPARE(audience.size(), 6);
        QCOMPARE(audience[0].value, QStringLiteral("—"));
        QCOMPARE(audience[1].value, QStringLiteral("—"));
        QCOMPARE(audience[5].value, QStringLiteral("5000"));
        const QList<KpiLine> roi = campaignRoiLines(
            campaignObject("{\"paybackPercent\":\"12.5\",\"profitMargin\":\"12.5\",\"roas\":3,\"currency\":\"USD\","
                           "\"cac\":10}"),
            *m_tr);
        QCOMPARE(roi[0].value, QStringLiteral("3.00×"));
        QCOMPARE(roi[1].value, QStringLiteral("—"));
        QCOMPARE(roi[2].value, QStringLiteral("10.00 USD"));
        QCOMPARE(roi[4].value, QStringLiteral("12.5%"));
        const QList<KpiLine> conversion = campaignConversionLines(campaignObject("{\"tradesCount\":3}"), *m_tr);
        QCOMPARE(conversion[0].value, QStringLiteral("0 ta"));
        QCOMPARE(conversion[1].value, QStringLiteral("3 ta"));
        QCOMPARE(conversion[2].value, QStringLiteral("0.00 so'm"));
    }

    // Sums keep the page's own form, two decimals after a point and no grouping, the som named
    // and counts written in the interface language; another currency keeps its code.
    void detailsMoneyKeepsItsFormInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QString>("customers");
        QTest::newRow("uz") << "uz"
                            << "UZS"
                            << "1500000.00 so'm"
                            << "96 ta";
        QTest::newRow("ru") << "ru"
                            << "UZS"
                            << "1500000.00 сум"
                            << "96";
        QTest::newRow("en, lower case") << "en"
                                        << "uzs"
                                        << "1500000.00 UZS"
                                        << "96";
        QTest::newRow("dollars keep their code") << "ru"
                                                 << "USD"
                                                 << "1500000.00 USD"
                                                 << "96";
    }
    void detailsMoneyKeepsItsFormInEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, currency);
        QFETCH(QString, budget);
        QFETCH(QString, customers);
        const auto backToUzbek = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_tr->setLanguage(language));
        const QByteArray json =
            "{\"budgetAmount\":1500000,\"customersCount\":96,\"currency\":\"" + currency.toUtf8() + "\"}";
        const boost::json::object campaign = campaignObject(json.constData());
        QCOMPARE(campaignKpiLines(campaign, *m_tr)[0].value, budget);
        QCOMPARE(campaignConversionLines(campaign, *m_tr)[0].value, customers);
    }

    // An open details page writes its figures again after a language change.
    void detailsPageFollowsTheLanguage() {
        const auto backToUzbek = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        CampaignDetailsPage page(
            campaignObject("{\"budgetAmount\":1500000,\"customersCount\":96,\"tradesTotalProfit\":2500}"), *m_tr);
        const auto* kpi = page.findChild<QWidget*>(QStringLiteral("kpiSection"));
        const auto* conversion = page.findChild<QWidget*>(QStringLiteral("conversionSection"));
        QCOMPARE(kpi->findChildren<QLabel*>(QStringLiteral("kpiValue")).first()->text(),
                 QStringLiteral("1500000.00 so'm"));
        QCOMPARE(conversion->findChildren<QLabel*>(QStringLiteral("kpiValue")).first()->text(),
                 QStringLiteral("96 ta"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(kpi->findChildren<QLabel*>(QStringLiteral("kpiValue")).first()->text(),
                 QStringLiteral("1500000.00 UZS"));
        QCOMPARE(conversion->findChildren<QLabel*>(QStringLiteral("kpiValue")).first()->text(), QStringLiteral("96"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("profitLegend2"))->text(),
                 m_tr->text(QStringLiteral("campaign_details.profit")) + QStringLiteral(": 2500.00 UZS"));
    }

    void paybackAndBars() {
        QCOMPARE(paybackShare(-60), 0.2);
        QCOMPARE(paybackShare(0), 0.5);
        QCOMPARE(paybackShare(150), 1.0);
        QCOMPARE(paybackColour(-50), paybackColour(-60));
        QVERIFY(paybackColour(-49.9) != paybackColour(-50));
        QVERIFY(paybackColour(0) != paybackColour(-49.9));
        QCOMPARE(profitBarHeights(0, 0, -500), (QList<double>{0, 0, 0}));
        QCOMPARE(profitBarHeights(100, 50, -20), (QList<double>{100, 50, -20}));
        QVERIFY(chartsSideBySide(821));
        QVERIFY(!chartsSideBySide(820));
    }

    void detailsPageLeavesTheKpiOutWithoutFigures() {
        CampaignDetailsPage page(campaignObject("{\"name\":\"A\",\"budgetAmount\":0,\"tradesTotalProfit\":-500}"),
                                 *m_tr);
        page.resize(900, 800);
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("kpiSection")));
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("conversionSection")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("profitLegend2"))->text(),
                 m_tr->text(QStringLiteral("campaign_details.profit")) + QStringLiteral(": -500.00 so'm"));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("campaignDetailsCopyPublic"))->isEnabled());
    }

    // The link's kind is shown by its name, in the language chosen now.
    void detailsPageNamesTheLinksKind_data() {
        QTest::addColumn<QByteArray>("campaign");
        QTest::addColumn<QString>("uz");
        QTest::addColumn<QString>("en");
        QTest::newRow("bot") << QByteArray("{\"destinationType\":\"bot\"}") << "Bot" << "Bot";
        QTest::newRow("group") << QByteArray("{\"type\":\"GROUP\"}") << "Guruh" << "Group";
        QTest::newRow("channel") << QByteArray("{\"destinationType\":\"CHANNEL\"}") << "Kanal" << "Channel";
        QTest::newRow("anything else") << QByteArray("{\"destinationType\":\"SMS\"}") << "Havola" << "Link";
    }
    void detailsPageNamesTheLinksKind() {
        QFETCH(QByteArray, campaign);
        QFETCH(QString, uz);
        QFETCH(QString, en);
        CampaignDetailsPage page(campaignObject(campaign.constData()), *m_tr);
        auto* chip = page.findChild<QLabel*>(QStringLiteral("campaignKindChip"));
        QCOMPARE(chip->text(), uz);
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(chip->text(), en);
        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
    }

    void createDialogRules() {
        const boost::json::object none;
        QCOMPARE(decideDefaultCampaignType({}, false, false), QStringLiteral("BOT"));
        QCOMPARE(decideDefaultCampaignType({}, true, true), QStringLiteral("GROUP"));
        QCOMPARE(decideDefaultCampaignType({}, true, false), QStringLiteral("CHANNEL"));
        QCOMPARE(campaignTargetInfo(QStringLiteral("BOT"), none, {}), QStringLiteral("Bot username topilmadi"));
        QCOMPARE(campaignTargetRefusal(QStringLiteral("BOT"), none, {}),
                 QStringLiteral("Bot username sozlanmagan. Sozlamalardan bog‘lab keling."));
        const boost::json::object zero = campaignObject("{\"allowedGroupId\":0,\"allowedChannelId\":\"\"}");
        QCOMPARE(campaignTargetInfo(QStringLiteral("GROUP"), zero, {}), QStringLiteral("chatId: 0"));
        QCOMPARE(campaignTargetRefusal(QStringLiteral("CHANNEL"), zero, {}), QString());
        QCOMPARE(keepBudgetPrefix(QStringLiteral("12.345")), QStringLiteral("12.34"));
        QCOMPARE(keepBudgetPrefix(QStringLiteral("1.2.3")), QStringLiteral("1.2"));
        QCOMPARE(keepBudgetPrefix(QStringLiteral("15a00")), QStringLiteral("15"));
        CampaignForm form;
        form.name = QStringLiteral("  Insta  ");
        form.type = QStringLiteral("CHANNEL");
        form.budget = QStringLiteral(".");
        form.currency = QStringLiteral("USD");
        QCOMPARE(bodyText(campaignCreateBody(form, zero, QStringLiteral("b"), {})),
                 QStringLiteral("{\"businessId\":\"b\",\"name\":\"Insta\",\"destinationType\":\"CHANNEL\","
                                "\"targetChatId\":\"\",\"createsJoinRequest\":true,\"budgetAmount\":null,"
                                "\"currency\":\"USD\"}"));
        form.type = QStringLiteral("BOT");
        form.budget = QStringLiteral("1500000");
        form.audience = QStringLiteral("300");
        QCOMPARE(bodyText(campaignCreateBody(form, none, QStringLiteral("b"), QStringLiteral("shop_bot"))),
                 QStringLiteral("{\"businessId\":\"b\",\"name\":\"Insta\",\"destinationType\":\"BOT\",\"botUsername\":"
                                "\"shop_bot\",\"budgetAmount\":1500000,\"currency\":\"USD\",\"audienceSize\":300}"));
        form.type = QStringLiteral("GROUP");
        form.budget.clear();
        form.audience.clear();
        QCOMPARE(bodyText(campaignCreateBody(form, zero, QStringLiteral("b"), {})),
                 QStringLiteral("{\"businessId\":\"b\",\"name\":\"Insta\",\"destinationType\":\"GROUP\","
                                "\"targetChatId\":0,\"createsJoinRequest\":false}"));
    }

    // The dialog is as tall as its form (no empty band above the buttons) and names the
    // currency while it sends the code.
    void createDialogFitsAndSendsTheCurrencyCode_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("uz so'm") << QStringLiteral("uz") << 0 << QStringLiteral("so'm") << QStringLiteral("UZS");
        QTest::newRow("ru сум") << QStringLiteral("ru") << 0 << QStringLiteral("сум") << QStringLiteral("UZS");
        QTest::newRow("en dollar") << QStringLiteral("en") << 1 << QStringLiteral("USD") << QStringLiteral("USD");
    }
    void createDialogFitsAndSendsTheCurrencyCode() {
        QFETCH(QString, language);
        QFETCH(int, pick);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        QVERIFY(m_tr->setLanguage(language));
        const auto back = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("uz")); });
        QWidget host;
        host.resize(1280, 720);
        host.show();
        const boost::json::object settings = campaignObject("{\"botUsername\":\"shop_bot\"}");
        QCoro::Task<std::optional<boost::json::object>> asking = showCampaignCreateDialog(
            &host, {}, QStringLiteral("b"), settings, *m_tr,
            [](boost::json::object) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        auto* dialog = host.findChild<QDialog*>(QStringLiteral("campaignCreateDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        auto* scroll = dialog->findChild<QScrollArea*>();
        QVERIFY(scroll && scroll->widget());
        const int band = scroll->viewport()->height() - scroll->widget()->sizeHint().height();
        QVERIFY2(band < 40, qPrintable(QStringLiteral("%1 px empty under the form").arg(band)));
        auto* currency = dialog->findChild<QComboBox*>(QStringLiteral("campaignCurrency"));
        currency->setCurrentIndex(pick);
        QCOMPARE(currency->currentText(), shown);
        dialog->findChild<QLineEdit*>(QStringLiteral("campaignName"))->setText(QStringLiteral("Insta"));
        dialog->findChild<QLineEdit*>(QStringLiteral("campaignBudget"))->setText(QStringLiteral("1000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("campaignCreate")), Qt::LeftButton);
        const std::optional<boost::json::object> body = runTask(std::move(asking));
        QVERIFY(body);
        QCOMPARE(QString::fromStdString(std::string(body->at("currency").as_string())), sent);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestCampaignWidgets)
#include "test_campaign_widgets.moc"
