#include "lead_dialog_fixture.h"
#include "support/main/test_main.h"
#include "support/media/fake_audio.h"

#include "features/leads/detail/lid_detail_sheet.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

const QDateTime kDetailNow(QDate(2026, 3, 10), QTime(12, 0));

QStringList detailTexts(QWidget* root) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root))
            texts << label->text();
    return texts;
}

}  // namespace

class TestLeadDetail : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_page = std::make_unique<LeadDialogFixture>();
        m_players.clear();
        m_makePlayer = [this]() -> std::unique_ptr<AudioPlayer> {
            auto made = std::make_unique<FakeAudioPlayer>();
            m_players << made.get();
            return made;
        };
    }
    void cleanup() {
        closeLeadDialogs();
        m_page.reset();
    }

    void countdownTexts_data() {
        QTest::addColumn<qint64>("secondsAhead");
        QTest::addColumn<QString>("text");
        QTest::newRow("now") << qint64(0) << "0s qoldi • 10.03.2026 12:00";
        QTest::newRow("a second late") << qint64(-1) << "1s o‘tdi • 10.03.2026 11:59";
        QTest::newRow("25 hours ahead") << qint64(25 * 3600) << "1k 1s qoldi • 11.03.2026 13:00";
        QTest::newRow("59:59 ahead") << qint64(3599) << "59d 59s qoldi • 10.03.2026 12:59";
    }
    void countdownTexts() {
        QFETCH(qint64, secondsAhead);
        QFETCH(QString, text);
        QDateTime current = kDetailNow;
        LidCallbackCountdown countdown(kDetailNow.addSecs(secondsAhead), *m_page->fixture.tr, nullptr,
                                       [&current] { return current; });
        QCOMPARE(countdown.text(), text);
        QCOMPARE(countdown.isOverdue(), secondsAhead < 0);
        current = current.addSecs(secondsAhead + 2);
        countdown.tick();
        QVERIFY(countdown.isOverdue());
        QVERIFY(countdown.findChild<QLabel*>("lidCallbackCountdownText")->text().contains("o‘tdi"));
    }

    void chatQueries_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<LidValues>("values");
        QTest::addColumn<QString>("query");
        QTest::newRow("own name") << " Ali " << LidValues{{"phone", "1"}} << "Ali";
        QTest::newRow("phone under Telefon") << "" << LidValues{{"Telefon", " +998 90 "}} << "+998 90";
        QTest::newRow("name before phone, blank skipped")
            << "  " << LidValues{{"phone", "555"}, {"Full-Name", " "}, {"FIO", "Vali"}} << "Vali";
        QTest::newRow("nothing") << "" << LidValues{{"city", "Toshkent"}} << "";
    }
    void chatQueries() {
        QFETCH(QString, userName);
        QFETCH(LidValues, values);
        QFETCH(QString, query);
        LidItem lid;
        lid.id = "x";
        if (!userName.isEmpty())
            lid.userName = userName;
        lid.values = values;
        QCOMPARE(lidChatQuery(lid), query);
    }

    void theChatOpensWithTheChosenPlatformAndAFormEncodedSearch() {
        LidItem lid = m_page->lid("l1");
        lid.userName = "Ali Valiyev";
        QString went;
        openSocialChat(*m_page->state, lid, [&went](QString location) { went = location; });
        auto* dialog = m_page->waitForDialog<AppDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("lidChatPlatformDialog"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("lidChatFacebook"), Qt::LeftButton);
        QTRY_COMPARE(went, QStringLiteral("/socialchat?platform=FACEBOOK&q=Ali+Valiyev"));
        LidItem nameless = m_page->lid("l2");
        nameless.userName.reset();
        QSignalSpy snacks(m_page->state.get(), &LidsPageState::snackShown);
        openSocialChat(*m_page->state, nameless, [&went](QString location) { went = location; });
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.constFirst().at(0).toString(),
                 QStringLiteral("Chatni qidirish uchun lidda ism, telefon yoki username topilmadi"));
    }

    // A failed fetch of the full lead opens the sheet on the card's data without a word.
    void theSheetShowsWhatIsKnown_data() {
        QTest::addColumn<bool>("fetchWorks");
        QTest::addColumn<QString>("expectedNote");
        QTest::newRow("details fetched") << true << "Serverdan izoh";
        QTest::newRow("fetch fails") << false << "Kartadagi izoh";
    }
    void theSheetShowsWhatIsKnown() {
        QFETCH(bool, fetchWorks);
        QFETCH(QString, expectedNote);
        const QByteArray details = "{\"id\":\"l1\",\"values\":{\"city\":\"Toshkent\",\"blank\":\" \"},"
                                   "\"description\":\"Serverdan izoh\",\"externalAdCaption\":\" \","
                                   "\"callRecordings\":[{\"id\":\"rec1\",\"name\":\" \",\"size\":0}]}";
        m_page->fixture.server.on("GET", "/api/lid/get-by-id/l1",
                                  fetchWorks ? FakeResponse::json(200, leadEnvelope(true, details))
                                             : FakeResponse::json(404, leadEnvelope(false, "null", "yo‘q")));
        QSignalSpy snacks(m_page->state.get(), &LidsPageState::snackShown);
        LidItem lid = m_page->lid("l1");
        lid.description = "Kartadagi izoh";
        lid.lidStatusId.reset();
        lid.lidStatusName.reset();
        m_page->state->replaceLidLocal(lid);
        showLidDetails(*m_page->state, lid, m_makePlayer);
        auto* sheet = m_page->waitForDialog<LidDetailSheet>();
        QVERIFY(sheet);
        const QStringList texts = detailTexts(sheet);
        QVERIFY2(texts.contains(expectedNote), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Statussiz"));
        QCOMPARE(snacks.size(), 0);
        QCOMPARE(sheet->findChild<QWidget*>("lidDetailMeta") != nullptr, fetchWorks);
        if (fetchWorks) {
            QCOMPARE(sheet->findChild<QWidget*>("lidDetailMeta")->findChildren<QLabel*>().size(), 1);
            QVERIFY(texts.contains("Suhbat yozuvlari (1)"));
            QVERIFY(texts.contains("Suhbat yozuvi"));
            QVERIFY(!sheet->findChild<QLabel*>("lidRecordingSubtitle"));
            QVERIFY(texts.contains("Toshkent"));
            QVERIFY(!texts.contains("blank"));
            QCOMPARE(m_page->lid("l1").description, std::optional<QString>("Serverdan izoh"));
        } else {
            QVERIFY(texts.contains("Qo‘shimcha maydonlar yo‘q"));
        }
    }

    void aRecordingIsFetchedOncePlayedFromMemoryAndFetchedAgainAfterItsEnd() {
        int downloads = 0;
        m_page->fixture.server.on("GET", "/api/attachment/download/rec1", [&downloads](const RecordedRequest&) {
            ++downloads;
            return FakeResponse::text(200, "AUDIO", "audio/mp4");
        });
        LidCallRecording recording;
        recording.id = "rec1";
        recording.contentType = "audio/mp4";
        ApiClient* client = m_page->fixture.client.get();
        RecordingLoader loader = [client](LidCallRecording wanted) {
            return downloadRecording(client->http(), wanted.downloadUrl.value_or(QString()), wanted.id);
        };
        CallRecordingPlayer player(recording, loader, "Suhbat", "", m_makePlayer, *m_page->fixture.tr);
        QVERIFY(!player.slider()->isEnabled());
        player.togglePlayback();
        player.togglePlayback();
        QTRY_VERIFY(player.isPlaying());
        QCOMPARE(downloads, 1);
        FakeAudioPlayer* audio = m_players.constFirst();
        QCOMPARE(audio->buffers, QList<QByteArray>{"AUDIO"});
        QCOMPARE(audio->played, QStringList{"audio/mp4"});
        audio->reportDuration(75'000);
        QVERIFY(player.slider()->isEnabled());
        QCOMPARE(player.slider()->maximum(), 75'000);
        player.seek(1234.6);
        QCOMPARE(audio->seeks, QList<qint64>{1235});
        player.togglePlayback();
        QVERIFY(!player.isPlaying());
        player.togglePlayback();
        QVERIFY(player.isPlaying());
        QCOMPARE(downloads, 1);
        audio->stop();
        QVERIFY(!player.isLoaded());
        player.togglePlayback();
        QTRY_COMPARE(downloads, 2);
    }

    void aRefusedDownloadIsNeverPlayed_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("not found page") << 404;
        QTest::newRow("empty 200") << 200;
    }
    void aRefusedDownloadIsNeverPlayed() {
        QFETCH(int, status);
        m_page->fixture.server.on("GET", "/api/attachment/download/rec2",
                                  FakeResponse::text(status, status == 200 ? "" : "<html>no</html>", "text/html"));
        LidCallRecording recording;
        recording.id = "rec2";
        ApiClient* client = m_page->fixture.client.get();
        RecordingLoader loader = [client](LidCallRecording wanted) {
            return downloadRecording(client->http(), wanted.downloadUrl.value_or(QString()), wanted.id);
        };
        CallRecordingPlayer player(recording, loader, "Suhbat", "", m_makePlayer, *m_page->fixture.tr);
        player.togglePlayback();
        QTRY_VERIFY(!player.isLoading());
        QCOMPARE(player.errorText(), QStringLiteral("Audio ochilmadi: Audio fayli bo‘sh yoki topilmadi"));
        QVERIFY(m_players.constFirst()->buffers.isEmpty());
        QVERIFY(!player.isLoaded());
    }

private:
    std::unique_ptr<LeadDialogFixture> m_page;
    QList<FakeAudioPlayer*> m_players;
    AudioPlayerFactory m_makePlayer;
};

KAVSAR_TEST_MAIN(TestLeadDetail)
#include "test_lead_detail.moc"
