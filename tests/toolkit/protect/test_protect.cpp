#include "toolkit/protect/protect.h"
#include "support/main/test_main.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <numeric>

#include <sys/stat.h>

using namespace toolkit::protect;

namespace {

mode_t modeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return 0;
    }
    return status.st_mode & 07777;
}

void writeFile(const QString& path, const QByteArray& content, mode_t mode) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename Call>
QString protectErrorOf(Call call) {
    try {
        call();
    } catch (const ProtectError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

}  // namespace

class ProtectTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << QString();
        QTest::newRow("token") << QStringLiteral("{\"accessToken\":\"eyJhbGciOi.J9\",\"refreshToken\":\"r-1\"}");
        QTest::newRow("uzbek") << QStringLiteral("Qo‘ng‘iroq oynasi ochilmadi ✓");
        QTest::newRow("cyrillic and emoji") << QStringLiteral("Пароль 🔑 ");
        QTest::newRow("long") << QString(5000, QChar(u'ş'));
    }
    void roundTrip() {
        QFETCH(QString, plain);
        const DataProtector protector(path("round.key"));
        const QString protectedText = protector.protectText(plain);
        QVERIFY(!protectedText.isEmpty());
        if (!plain.isEmpty()) {
            QVERIFY(!QByteArray::fromBase64(protectedText.toLatin1()).contains(plain.toUtf8()));
        }
        QCOMPARE(protector.unprotectText(protectedText), plain);
        // A second protector over the same key file (the next run of the program) reads it too.
        QCOMPARE(DataProtector(path("round.key")).unprotectText(protectedText), plain);
    }

    void bytesRoundTrip() {
        const DataProtector protector(path("bytes.key"));
        const QByteArray plain("\x00\xff\x01secret\x00", 10);
        QCOMPARE(protector.unprotect(protector.protect(plain)), plain);
    }

    void sameTextProtectsDifferently() {
        const DataProtector protector(path("nonce.key"));
        QVERIFY(protector.protect("same") != protector.protect("same"));
    }

    void everyTamperedByteRefused() {
        const DataProtector protector(path("tamper.key"));
        const QByteArray good = protector.protect("parol123");
        for (qsizetype i = 0; i < good.size(); ++i) {
            QByteArray bad = good;
            bad[i] = static_cast<char>(bad[i] ^ 0x01);
            QVERIFY2(!protectErrorOf([&] { protector.unprotect(bad); }).isEmpty(), qPrintable(QString::number(i)));
        }
    }

    void truncatedRefused_data() {
        QTest::addColumn<int>("cut");
        QTest::newRow("last byte") << 1;
        QTest::newRow("whole message") << 8;
        QTest::newRow("into the tag") << 9;
        QTest::newRow("format byte only") << 8 + 16 + 24;
        QTest::newRow("nothing left") << 8 + 16 + 24 + 1;
    }
    void truncatedRefused() {
        QFETCH(int, cut);
        const DataProtector protector(path("truncate.key"));
        const QByteArray good = protector.protect("parol123");
        QCOMPARE(good.size(), 1 + 24 + 16 + 8);
        const QString error = protectErrorOf([&] { protector.unprotect(good.first(good.size() - cut)); });
        QVERIFY(!error.isEmpty());
    }

    void appendedByteRefused() {
        const DataProtector protector(path("append.key"));
        QVERIFY(!protectErrorOf([&] { protector.unprotect(protector.protect("x") + 'y'); }).isEmpty());
    }

    void otherKeyFileRefused() {
        const QString protectedText = DataProtector(path("first.key")).protectText("token");
        const QString error = protectErrorOf([&] { DataProtector(path("second.key")).unprotectText(protectedText); });
        QVERIFY2(error.contains("another key"), qPrintable(error));
    }

    void missingKeyFileNotCreatedByUnprotect() {
        const QString protectedText = DataProtector(path("origin.key")).protectText("token");
        const QString keyFile = path("never-made.key");
        const QString error = protectErrorOf([&] { DataProtector(keyFile).unprotectText(protectedText); });
        QVERIFY2(error.contains("another key"), qPrintable(error));
        QVERIFY(!QFile::exists(keyFile));
    }

    void keyFileCreatedPrivately() {
        const QString folder = path("new/nested");
        const QString keyFile = folder + "/protect.key";
        QVERIFY(!QDir(folder).exists());
        DataProtector(keyFile).protectText("token");
        QCOMPARE(modeOf(keyFile), mode_t(0600));
        const QByteArray key = readFile(keyFile);
        QCOMPARE(key.size(), 32);
        QVERIFY(key != QByteArray(32, '\0'));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"protect.key"});
        // Later use keeps the key instead of making a new one.
        DataProtector(keyFile).protectText("again");
        QCOMPARE(readFile(keyFile), key);
    }

    void keyFilesDifferPerFile() {
        DataProtector(path("a.key")).protect("x");
        DataProtector(path("b.key")).protect("x");
        QVERIFY(readFile(path("a.key")) != readFile(path("b.key")));
    }

    void keyFileOpenToOthersRefused_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("world readable") << 0644;
        QTest::newRow("group readable") << 0640;
        QTest::newRow("others read only") << 0604;
        QTest::newRow("others may write") << 0602;
    }
    void keyFileOpenToOthersRefused() {
        QFETCH(int, mode);
        const QString keyFile = path(QStringLiteral("open-%1.key").arg(mode, 0, 8));
        const DataProtector protector(keyFile);
        const QByteArray protectedValue = protector.protect("token");
        QCOMPARE(::chmod(QFile::encodeName(keyFile).constData(), mode_t(mode)), 0);
        const QByteArray key = readFile(keyFile);

        const QString unprotectError = protectErrorOf([&] { protector.unprotect(protectedValue); });
        QVERIFY2(unprotectError.contains("other users"), qPrintable(unprotectError));
        QVERIFY(!protectErrorOf([&] { protector.protect("token"); }).isEmpty());
        QCOMPARE(readFile(keyFile), key);
    }

    void keyFileOfWrongSizeRefused_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one short") << 31;
        QTest::newRow("one long") << 33;
        QTest::newRow("double") << 64;
    }
    void keyFileOfWrongSizeRefused() {
        QFETCH(int, size);
        const QString keyFile = path(QStringLiteral("size-%1.key").arg(size));
        const QByteArray content(size, 'k');
        writeFile(keyFile, content, 0600);
        const DataProtector protector(keyFile);
        const QString error = protectErrorOf([&] { protector.protectText("token"); });
        QVERIFY2(error.contains("32 bytes"), qPrintable(error));
        // A wrong key file is reported, never replaced: it may be what older values need.
        QCOMPARE(readFile(keyFile), content);
        QVERIFY(!protectErrorOf([&] { protector.unprotect(QByteArray(1 + 24 + 16, '\x01')); }).isEmpty());
    }

    void keyFileThatIsAFolderRefused() {
        const QString keyFile = path("folder.key");
        QVERIFY(QDir().mkpath(keyFile));
        QVERIFY(!protectErrorOf([&] { DataProtector(keyFile).protect("token"); }).isEmpty());
    }

    void garbageTextRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("not base64") << QStringLiteral("not base64!!");
        QTest::newRow("non-latin") << QStringLiteral("токен");
        QTest::newRow("short base64") << QStringLiteral("AAAA");
        QTest::newRow("plain token stored in the clear") << QStringLiteral("eyJhbGciOiJIUzI1NiJ9");
        QTest::newRow("unknown format") << QString::fromLatin1(QByteArray(64, '\x07').toBase64());
        QTest::newRow("other platform's format") << QString::fromLatin1(QByteArray(64, '\x02').toBase64());
    }
    void garbageTextRefused() {
        QFETCH(QString, text);
        const DataProtector protector(path("garbage.key"));
        protector.protect("makes the key");
        QVERIFY(!protectErrorOf([&] { protector.unprotectText(text); }).isEmpty());
    }

    void concurrentFirstUseSharesOneKey() {
        const QString keyFile = path("race/protect.key");
        QList<int> runs(16);
        std::iota(runs.begin(), runs.end(), 0);
        const QStringList protectedTexts = QtConcurrent::blockingMapped(
            runs, [&keyFile](int i) { return DataProtector(keyFile).protectText(QString::number(i)); });
        for (int i = 0; i < runs.size(); ++i) {
            QCOMPARE(DataProtector(keyFile).unprotectText(protectedTexts[i]), QString::number(i));
        }
        QCOMPARE(QDir(path("race")).entryList(QDir::Files | QDir::Hidden), QStringList{"protect.key"});
    }

    void defaultKeyFileIsPerUser() {
        const QString keyFile = DataProtector::defaultKeyFile();
        QCOMPARE(keyFile,
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/protect.key"));
    }
};

KAVSAR_TEST_GUILESS_MAIN(ProtectTest)
#include "test_protect.moc"
