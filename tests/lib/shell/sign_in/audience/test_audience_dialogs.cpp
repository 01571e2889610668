#include "shell/sign_in/audience/audience_dialogs.h"
#include "shell/update/url_opener.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar;

namespace {

DemoLinkTargets exampleTargets() {
    return {"bot1",
            "chan2",
            "https://ig.example/p",
            "https://ig.example/dm",
            "https://fb.example/p",
            "https://fb.example/m"};
}

class FakeOpener : public UrlOpener {
public:
    QList<QUrl> opened;
    bool open(const QUrl& url) override {
        opened << url;
        return true;
    }
};

const QByteArray kUzbek =
    "{\"dialog\": {\"title\": \"Kim uchun\"},"
    "  \"videos\": {"
    "    \"shops\": {\"title\": \"Do'konlar\", \"url\": \"https://youtu.be/abcdefghijk\", \"notes\": [\"Tez savdo\", "
    "null, 3]},"
    "    \"broken\": \"not an object\","
    "    \"cafes\": {\"url\": \"https://example.com/no-video\", \"notes\": \"not a list\"},"
    "    \"farms\": {\"title\": \"Fermalar\", \"url\": \"https://www.youtube.com/watch?v=ZYXWVUTSRQP&t=3\"}"
    "  }}";

const QByteArray kRussian =
    "{\"videos\": {\"salons\": {\"title\": \"Салоны\", \"url\": \"\", \"notes\": [\"Запись\"]}}}";

}  // namespace

class TestAudienceDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        write(QStringLiteral("uz.json"), kUzbek);
        write(QStringLiteral("ru.json"), kRussian);
        write(QStringLiteral("en.json"), "{}");
        m_settings.emplace(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
    }

    void init() {
        m_settings->clear();
        m_tr.emplace(*m_settings, QStringLiteral("uz_UZ"), m_dir.path());
        m_players.clear();
    }

    void readAudiences_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("summary");  // key|title|url|notes joined by ";"
        QTest::newRow("file order, skipped and defaulted entries")
            << kUzbek
            << QStringList{"shops|Do'konlar|https://youtu.be/abcdefghijk|Tez savdo;;3",
                           "cafes|cafes|https://example.com/no-video|",
                           "farms|Fermalar|https://www.youtube.com/watch?v=ZYXWVUTSRQP&t=3|"};
        QTest::newRow("null title and url")
            << QByteArray("{\"videos\":{\"a\":{\"title\":null,\"url\":null}}}") << QStringList{"a|a||"};
        QTest::newRow("title not text") << QByteArray("{\"videos\":{\"a\":{\"title\":5}}}") << QStringList{};
        QTest::newRow("url not text") << QByteArray("{\"videos\":{\"a\":{\"url\":[]}}}") << QStringList{};
        QTest::newRow("no videos") << QByteArray("{\"login\":\"Kirish\"}") << QStringList{};
        QTest::newRow("videos not an object") << QByteArray("{\"videos\":[1]}") << QStringList{};
        QTest::newRow("not json") << QByteArray("{videos") << QStringList{};
    }

    void readAudiences() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, summary);
        QStringList got;
        for (const VideoInfo& info : kavsar::readAudiences(file))
            got << QStringList{info.key, info.title, info.url, info.notes.join(u';')}.join(u'|');
        QCOMPARE(got, summary);
    }

    void demoLinksInOrder() {
        const QList<DemoLinkItem> links = demoLinks(QUrl(QStringLiteral("https://srv.example/api/")), exampleTargets());
        QCOMPARE(links.size(), 6);
        QCOMPARE(links[0].url, QStringLiteral("https://srv.example/api/r/bot1"));
        QCOMPARE(links[1].url, QStringLiteral("https://srv.example/api/r/chan2"));
        QCOMPARE(links[0].title, QStringLiteral("demo_links.telegram_bot.title"));
        QCOMPARE(links[5].description, QStringLiteral("demo_links.facebook_messenger.desc"));
        QCOMPARE(links[2].url, QStringLiteral("https://ig.example/p"));
        QCOMPARE(links[3].startColor, QColor::fromRgba(0xFFFF416C));
        QCOMPARE(links[4].endColor, QColor::fromRgba(0xFF1877F2));
        QCOMPARE(links[1].endColor, QColor::fromRgba(0xFF0088CC));
    }

    void unsetLinksAreNotOffered() {
        DemoLinkTargets targets = exampleTargets();
        targets.telegramChannelCode.clear();
        targets.facebookPage.clear();
        const QList<DemoLinkItem> links = demoLinks(QUrl(QStringLiteral("https://srv.example/api/")), targets);
        QCOMPARE(links.size(), 4);
        QCOMPARE(links[1].url, QStringLiteral("https://ig.example/p"));
        QVERIFY(demoLinks(QUrl(QStringLiteral("https://srv.example/api/")), DemoLinkTargets{}).isEmpty());
    }

    void demoLinksDialog() {
        FakeOpener opener;
        QList<DemoLinkItem> links = demoLinks(QUrl(QStringLiteral("https://srv.example/api/")), exampleTargets());
        links[3].url = QStringLiteral("javascript:alert(1)");
        bool closed = false;
        auto watch = [&]() -> QCoro::Task<void> {
            co_await showDemoLinksDialog(nullptr, links, *m_tr, opener);
            closed = true;
        };
        QCoro::Task<void> running = watch();
        QDialog* dialog = topLevel<QDialog>(QStringLiteral("demoLinksDialog"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("demoLink2")), Qt::LeftButton);
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(links[2].url)});
        // Only web links open; the dialog stays either way.
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("demoLink3")), Qt::LeftButton);
        QCOMPARE(opener.opened.size(), 1);
        QVERIFY(dialog->isVisible());
        QVERIFY(!closed);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("demoLinksClose")), Qt::LeftButton);
        kavsar::testing::runTask(std::move(running));
        QVERIFY(closed);
    }

    void audienceButtonsInFileOrder() {
        FakeOpener opener;
        WhoIsThisForDialog dialog(*m_tr, opener, {}, nullptr, m_dir.path(), factory());
        QCOMPARE(dialog.audiences().size(), 3);
        auto* first = dialog.findChild<QPushButton*>(QStringLiteral("audience_shops"));
        auto* second = dialog.findChild<QPushButton*>(QStringLiteral("audience_cafes"));
        QVERIFY(first && second);
        QCOMPARE(first->text(), QStringLiteral("Do'konlar"));
        QCOMPARE(second->text(), QStringLiteral("cafes"));  // no title: the key
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("demoLinksButton")));
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("audienceNoData")));
    }

    void selectingPlaysAndBackStops() {
        FakeOpener opener;
        WhoIsThisForDialog dialog(*m_tr, opener, {}, nullptr, m_dir.path(), factory());
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("audience_shops")), Qt::LeftButton);
        QCOMPARE(dialog.selected(), std::optional<QString>(QStringLiteral("shops")));
        QCOMPARE(m_players.size(), 1);
        QCOMPARE(m_players[0]->objectName(), QStringLiteral("audiencePlayer"));
        QCOMPARE(m_players[0]->property("videoId").toString(), QStringLiteral("abcdefghijk"));
        QStringList notes;
        for (const QLabel* label :
             dialog.findChild<QScrollArea*>(QStringLiteral("audienceNotes"))->widget()->findChildren<QLabel*>())
            notes << label->text();
        QCOMPARE(notes, (QStringList{"✔ Tez savdo", "✔ ", "✔ 3"}));

        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("audienceBack")), Qt::LeftButton);
        QVERIFY(!dialog.selected());
        QVERIFY(m_players[0].isNull());

        dialog.selectAudience(QStringLiteral("farms"));
        QCOMPARE(m_players.size(), 2);
        QCOMPARE(m_players[1]->property("videoId").toString(), QStringLiteral("ZYXWVUTSRQP"));
        // A link without a video: the points alone.
        dialog.selectAudience(QStringLiteral("cafes"));
        QVERIFY(m_players[1].isNull());
        QCOMPARE(m_players.size(), 2);
    }

    void closingStopsTheVideo() {
        FakeOpener opener;
        WhoIsThisForDialog dialog(*m_tr, opener, {}, nullptr, m_dir.path(), factory());
        dialog.show();
        dialog.selectAudience(QStringLiteral("shops"));
        QVERIFY(!m_players[0].isNull());
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("audienceClose")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(m_players[0].isNull());
    }

    void clickOutsideCloses() {
        FakeOpener opener;
        QWidget other;
        other.resize(200, 200);
        other.show();
        WhoIsThisForDialog dialog(*m_tr, opener, {}, nullptr, m_dir.path(), factory());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("audience_shops")), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(&other, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void languageDecidesTheAudiences() {
        FakeOpener opener;
        WhoIsThisForDialog dialog(*m_tr, opener, {}, nullptr, m_dir.path(), factory());
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(dialog.audiences().size(), 1);
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("audience_salons"))->text(), QStringLiteral("Салоны"));
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("audience_shops")));
        // No video link: no player.
        dialog.selectAudience(QStringLiteral("salons"));
        QVERIFY(m_players.isEmpty());
    }

    void missingFileShowsNoData() {
        FakeOpener opener;
        QTemporaryDir empty;
        WhoIsThisForDialog dialog(*m_tr, opener, {}, nullptr, empty.path(), factory());
        QVERIFY(dialog.audiences().isEmpty());
        auto* none = dialog.findChild<QLabel*>(QStringLiteral("audienceNoData"));
        QVERIFY(none);
        QCOMPARE(none->text(), m_tr->text(QStringLiteral("No data")));
    }

private:
    void write(const QString& name, const QByteArray& text) {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    VideoPlayerFactory factory() {
        return [this](const QString& videoId, QWidget* parent) {
            auto* player = new QWidget(parent);
            player->setProperty("videoId", videoId);
            m_players << player;
            return player;
        };
    }

    template <typename T>
    static T* topLevel(const QString& name) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name && widget->isVisible())
                return qobject_cast<T*>(widget);
        }
        return nullptr;
    }

    QTemporaryDir m_dir;
    std::optional<QSettings> m_settings;
    std::optional<Tr> m_tr;
    QList<QPointer<QWidget>> m_players;
};

KAVSAR_TEST_MAIN(TestAudienceDialogs)
#include "test_audience_dialogs.moc"
