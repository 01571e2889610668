// The program against the demo server, driven through its real pages offscreen: the owner
// opens the bot settings, which are not set yet, saves the bot's token and name, the AI seller
// with its context text and the channel the bot posts to, and finds them all read back when
// the page is opened again; then the bot's posts and its tracking links.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/messenger_bot/binding/view/channel_settings_card.h"
#include "features/messenger_bot/links/view/links_page.h"
#include "features/messenger_bot/posts/view/bot_broadcast_page.h"
#include "features/messenger_bot/settings/view/bot_settings_form.h"
#include "features/messenger_bot/settings/view/telegram_settings_page.h"
#include "kit/widgets/text_fields.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::messenger_bot;
using kavsar::testing::findShown;

namespace {

IosTextField* field(QWidget* page, const QString& name) {
    return page->findChild<IosTextField*>(name);
}

}  // namespace

class TestDemoMessengerBotEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerSavesTheBotsSettings() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);

        TelegramSettingsPage* page = openSettings();
        QVERIFY(!page->loadFailed());
        QCOMPARE(field(page, QStringLiteral("botTokenField"))->text(), QString());
        QVERIFY(!page->form().aiEnabled());

        QTest::keyClicks(field(page, QStringLiteral("botTokenField"))->lineField(), QStringLiteral("123456789:DemoBotKey"));
        QTest::keyClicks(field(page, QStringLiteral("botUsernameField"))->lineField(), QStringLiteral("@VelqoraDemoBot"));
        page->findChild<QAbstractButton*>(QStringLiteral("botAiAutoReplySwitch"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(page->form().promptsLoaded(), 5000);
        QTest::keyClicks(field(page, QStringLiteral("botAboutBusinessField"))->areaField(),
                         QStringLiteral("Kiyim do'koni, 9:00-21:00"));

        auto* channel = page->findChild<ChannelSettingsCard*>();
        QTRY_VERIFY_WITH_TIMEOUT(!channel->loading(), 5000);
        QTest::keyClicks(field(channel, QStringLiteral("channelChatIdField"))->lineField(),
                         QStringLiteral("-1009876543210"));
        channel->findChild<QPushButton*>(QStringLiteral("channelSettingsCardSave"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!channel->saving(), 5000);

        page->findChild<QPushButton*>(QStringLiteral("telegramSettingsSave"))->click();
        // Saved, the page leaves for the AI assistant's hub.
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/socialdash"), 10000);

        page = openSettings();
        QCOMPARE(field(page, QStringLiteral("botTokenField"))->text(), QStringLiteral("123456789:DemoBotKey"));
        QCOMPARE(field(page, QStringLiteral("botUsernameField"))->text(), QStringLiteral("VelqoraDemoBot"));
        QVERIFY(page->form().aiEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(page->form().promptsLoaded(), 5000);
        QCOMPARE(page->form().aboutBusiness(), QStringLiteral("Kiyim do'koni, 9:00-21:00"));
        channel = page->findChild<ChannelSettingsCard*>();
        QTRY_VERIFY_WITH_TIMEOUT(!channel->loading(), 5000);
        QCOMPARE(field(channel, QStringLiteral("channelChatIdField"))->text(), QStringLiteral("-1009876543210"));
        // The channel's save left the group as it was bound.
        QCOMPARE(field(page, QStringLiteral("groupChatIdField"))->text(), QStringLiteral("-1001234567890"));
    }

    // Opened from the integrations settings, the page goes back there when it is left.
    void integrationsOpenTheSettingsPage() {
        m_program.router().go(QStringLiteral("/settings"));
        QWidget* hubCard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hubCard = testing::shownChild(&m_program.app(), QStringLiteral("settingsHubCard_2"))) &&
                                     !hubCard->rect().isEmpty(),
                                 10000);
        click(hubCard);
        QWidget* tile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tile = testing::shownChild(&m_program.app(), QStringLiteral("integrationTelegram"))) &&
                                     !tile->rect().isEmpty(),
                                 10000);
        click(tile);
        TelegramSettingsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<TelegramSettingsPage>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        page->findChild<QPushButton*>(QStringLiteral("telegramSettingsCancel"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!findShown<TelegramSettingsPage>(), 5000);
        QVERIFY(testing::shownChild(&m_program.app(), QStringLiteral("integrationTelegram")));
        QCOMPARE(m_program.router().currentLocation(), QStringLiteral("/settings"));
    }

    // The bot's sent posts, newest first, each card with its own text.
    void thePostsPageShowsTheSentPosts() {
        m_program.router().go(QStringLiteral("/botpost"));
        BotBroadcastPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<BotBroadcastPage>()) && !page->loading() && !page->posts().isEmpty(),
                                 10000);
        QVERIFY(page->errorText().isEmpty());
        QCOMPARE(page->posts().size(), qsizetype(3));
        QWidget* first = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (first = page->findChild<QWidget*>(QStringLiteral("botPostCard0"))) && first->isVisible(), 5000);
        auto* text = first->findChild<QLabel*>(QStringLiteral("tgPostText"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Bugun barcha choy turlariga 15% chegirma!"));
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("botPostCard2")));
    }

    // The tracking links: the totals of all campaigns and a card for each.
    void theLinksPageShowsTheCampaigns() {
        m_program.router().go(QStringLiteral("/botlink"));
        LinksPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = findShown<LinksPage>()) && !page->loading(), 10000);
        QVERIFY(page->summary());
        QCOMPARE(page->campaigns().size(), qsizetype(3));
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("linksFunnel")));
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("linksTotals")));
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (card = page->findChild<QWidget*>(QStringLiteral("linksCampaign0"))) && card->isVisible(), 5000);
        bool named = false;
        for (const QLabel* label : card->findChildren<QLabel*>())
            named = named || label->text().contains(QStringLiteral("Instagram Sentyabr"));
        QVERIFY(named);
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("linksCampaign2")));
    }

private:
    static void click(QWidget* widget) {
        const QPoint centre = widget->rect().center();
        QTest::mousePress(widget, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
    }

    TelegramSettingsPage* openSettings() {
        m_program.router().go(QStringLiteral("/botsettings"));
        TelegramSettingsPage* page = nullptr;
        if (!QTest::qWaitFor([&page] { return (page = findShown<TelegramSettingsPage>()) && !page->loading(); }, 10000))
            return nullptr;
        return page;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoMessengerBotEndToEnd)
#include "test_demo_messenger_bot_end_to_end.moc"
