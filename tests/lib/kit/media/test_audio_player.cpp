#include "kit/media/audio_devices.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "support/main/test_main.h"

#include <cmath>

using namespace kavsar;

namespace {

// A mono 16-bit PCM WAV of a 440 Hz tone.
QByteArray toneWav(int sampleRate, int milliseconds) {
    const int samples = sampleRate * milliseconds / 1000;
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const auto value = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / sampleRate));
        qToLittleEndian(value, pcm.data() + i * 2);
    }
    QByteArray wav;
    auto put32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto put16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    put32(36 + pcm.size());
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(sampleRate);
    put32(sampleRate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(pcm.size());
    wav.append(pcm);
    return wav;
}

}  // namespace

// The machine has no sound card: a sound server of the test's own with a null output stands
// in for one, on a socket in the test's folder, before the first media object looks for it.
class TestAudioPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir m_soundFolder;
    QProcess m_soundServer;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void playsToTheEnd_data();
    void playsToTheEnd();
    void pausesMovesAndGoesOnFromThere();
    void aFileThatIsNoSoundFails();
};

void TestAudioPlayer::initTestCase() {
    QVERIFY(m_soundFolder.isValid());
    const QString socket = m_soundFolder.filePath(QStringLiteral("native"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_soundFolder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_soundFolder.path());
    m_soundServer.setProcessEnvironment(environment);
    m_soundServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_soundServer.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=60"),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
         QStringLiteral("-L"), QStringLiteral("module-null-sink"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    QVERIFY2(m_soundServer.waitForStarted(5000), "pulseaudio (scripts/setup) did not start");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    // The socket exists before the server answers on it; on a busy machine the first look for
    // devices can come too early, so wait until the null output is seen.
    QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::audioOutputs().isEmpty(), 20000);
}

void TestAudioPlayer::cleanupTestCase() {
    m_soundServer.terminate();
    m_soundServer.waitForFinished(5000);
}

void TestAudioPlayer::playsToTheEnd_data() {
    QTest::addColumn<bool>("fromMemory");
    QTest::newRow("file") << false;
    QTest::newRow("buffer") << true;
}

// The real player decodes the whole tone and says it ended; nothing is left playing.
void TestAudioPlayer::playsToTheEnd() {
    QFETCH(bool, fromMemory);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray wav = toneWav(8000, 300);
    const QString path = folder.filePath(QStringLiteral("tone.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(wav);
    file.close();

    std::unique_ptr<AudioPlayer> player = makeDefaultAudioPlayer();
    QSignalSpy started(player.get(), &AudioPlayer::started);
    QSignalSpy finished(player.get(), &AudioPlayer::finished);
    QSignalSpy failed(player.get(), &AudioPlayer::failed);
    if (fromMemory)
        player->playBuffer(wav, QStringLiteral("tone.wav"));
    else
        player->playFile(path);
    QVERIFY(player->isPlaying());
    QVERIFY2(finished.wait(10000) || !finished.isEmpty(),
             failed.isEmpty() ? "no end" : qPrintable(failed.first().first().toString()));
    QVERIFY(failed.isEmpty());
    QCOMPARE(started.size(), 1);
    QVERIFY(!player->isPlaying());
}

// The real player reports the tone's length and where it is, holds it on pause, moves it while
// paused, and goes on from the new place to the end.
void TestAudioPlayer::pausesMovesAndGoesOnFromThere() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("long.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(toneWav(8000, 4000));
    file.close();

    std::unique_ptr<AudioPlayer> player = makeDefaultAudioPlayer();
    QSignalSpy durations(player.get(), &AudioPlayer::durationChanged);
    QSignalSpy positions(player.get(), &AudioPlayer::positionChanged);
    QSignalSpy paused(player.get(), &AudioPlayer::paused);
    QSignalSpy finished(player.get(), &AudioPlayer::finished);
    QSignalSpy failed(player.get(), &AudioPlayer::failed);
    player->playFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0 && player->position() > 0, 10000);
    QVERIFY2(std::abs(player->duration() - 4000) <= 100, qPrintable(QString::number(player->duration())));
    QCOMPARE(durations.last().first().toLongLong(), player->duration());
    player->pause();
    QTRY_VERIFY_WITH_TIMEOUT(!paused.isEmpty(), 10000);
    QVERIFY(player->isPaused());
    QVERIFY(!player->isPlaying());
    QVERIFY(finished.isEmpty());

    player->setPosition(3500);
    QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 3400, 10000);
    QVERIFY(player->isPaused());
    positions.clear();
    player->resume();
    QVERIFY(player->isPlaying());
    QVERIFY2(finished.wait(10000) || !finished.isEmpty(),
             failed.isEmpty() ? "no end" : qPrintable(failed.first().first().toString()));
    QVERIFY(failed.isEmpty());
    QVERIFY(!positions.isEmpty());
    for (const QList<QVariant>& report : positions)
        QVERIFY2(report.first().toLongLong() >= 3400, qPrintable(report.first().toString()));
    QVERIFY(!player->isPlaying());
    QVERIFY(!player->isPaused());
}

void TestAudioPlayer::aFileThatIsNoSoundFails() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a sound");
    file.close();
    std::unique_ptr<AudioPlayer> player = makeDefaultAudioPlayer();
    QSignalSpy failed(player.get(), &AudioPlayer::failed);
    QSignalSpy finished(player.get(), &AudioPlayer::finished);
    player->playFile(path);
    QVERIFY(failed.wait(10000) || !failed.isEmpty());
    QVERIFY(finished.isEmpty());
    QVERIFY(!player->isPlaying());
}

KAVSAR_TEST_MAIN(TestAudioPlayer)
#include "test_audio_player.moc"
