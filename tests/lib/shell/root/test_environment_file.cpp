#include "shell/root/environment_file.h"
#include "support/main/test_main.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using kavsar::EnvironmentFile;

class EnvironmentFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheKey_data() {
        QTest::addColumn<QString>("environmentValue");  // null: the variable is not set
        QTest::addColumn<QByteArray>("file");           // null: there is no file
        QTest::addColumn<QString>("expected");          // null: not configured

        QTest::newRow("environment") << "sk-env" << QByteArray() << "sk-env";
        QTest::newRow("environment wins over the file")
            << "sk-env" << QByteArray("OPENAI_API_KEY=sk-file\n") << "sk-env";
        QTest::newRow("blank environment value, file") << "  " << QByteArray("OPENAI_API_KEY=sk-file\n") << "sk-file";
        QTest::newRow("file") << QString() << QByteArray("OPENAI_API_KEY=sk-file") << "sk-file";
        QTest::newRow("file with comments, export and quotes")
            << QString()
            << QByteArray("# the chat-completion key\n\nOTHER=1\nexport OPENAI_API_KEY = \"sk-quoted\"  \r\n")
            << "sk-quoted";
        QTest::newRow("single quotes") << QString() << QByteArray("OPENAI_API_KEY='sk-single'\n") << "sk-single";
        QTest::newRow("value holding =") << QString() << QByteArray("OPENAI_API_KEY=sk=a=b\n") << "sk=a=b";
        QTest::newRow("last line counts")
            << QString() << QByteArray("OPENAI_API_KEY=old\nOPENAI_API_KEY=new\n") << "new";
        QTest::newRow("commented out") << QString() << QByteArray("# OPENAI_API_KEY=sk-old\n") << QString();
        QTest::newRow("empty value") << QString() << QByteArray("OPENAI_API_KEY=\n") << QString();
        QTest::newRow("empty quotes") << QString() << QByteArray("OPENAI_API_KEY=\"\"\n") << QString();
        QTest::newRow("a longer name") << QString() << QByteArray("OPENAI_API_KEY_OLD=sk-old\n") << QString();
        QTest::newRow("no file") << QString() << QByteArray() << QString();
        QTest::newRow("empty file") << QString() << QByteArray("") << QString();
    }
    void readsTheKey() {
        QFETCH(QString, environmentValue);
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        const QString path = folder.filePath("kavsar.env");
        if (!file.isNull()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QProcessEnvironment environment;
        environment.insert("PATH", "/usr/bin");
        if (!environmentValue.isNull()) {
            environment.insert("OPENAI_API_KEY", environmentValue);
        }

        const EnvironmentFile loaded = EnvironmentFile::load(environment, path);
        if (expected.isNull()) {
            QVERIFY(!loaded.isConfigured());
            QVERIFY(!loaded.openAiApiKey());
            QVERIFY(loaded.problem().contains("OPENAI_API_KEY"));
            QVERIFY(loaded.problem().contains(path));
            // The reason never quotes the file, which may hold other secrets.
            QVERIFY(!loaded.problem().contains("sk-"));
        } else {
            QVERIFY(loaded.isConfigured());
            QCOMPARE(loaded.openAiApiKey().value(), expected);
            QVERIFY(loaded.problem().isEmpty());
        }
    }

    void currentStartsNotConfigured() {
        QVERIFY(!EnvironmentFile::current().isConfigured());
        QProcessEnvironment environment;
        environment.insert("OPENAI_API_KEY", "sk-run");
        EnvironmentFile::setCurrent(EnvironmentFile::load(environment, QString()));
        QCOMPARE(EnvironmentFile::current().openAiApiKey().value(), QStringLiteral("sk-run"));
    }

    void defaultFileIsOutsideTheProgram() {
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(EnvironmentFile::defaultConfigFile(),
                 QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/kavsar.env");
    }
};

KAVSAR_TEST_GUILESS_MAIN(EnvironmentFileTest)
#include "test_environment_file.moc"
