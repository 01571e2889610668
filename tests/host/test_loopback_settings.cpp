// The deployment settings that scripts/loopback.sh and the demo server hand the program, held
// against the program's own list of addresses: a setting added to the list and forgotten in
// either would send the program to the product's public servers (or stop it at start).

#include "core/config/deployment_config.h"
#include "support/main/test_main.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using kavsar::AddressOrigin;
using kavsar::DeploymentConfig;

namespace {

// What a newcomer's shell has: no display, no settings of ours.
QProcessEnvironment cleanEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return environment;
}

QStringList variablesOf(const QStringList& environment) {
    QStringList names;
    for (const QString& line : environment)
        names << line.section(u'=', 0, 0);
    return names;
}

// The addresses a settings file must name: the base (the server's sockets follow it) and every
// third-party service the product would otherwise reach at its public address.
QStringList requiredAddresses() {
    const QStringList builtIn = DeploymentConfig::productDefaults().nonLoopbackSettings();
    QStringList required;
    for (const kavsar::AddressSetting& setting : DeploymentConfig::addressSettings()) {
        const QString name = QLatin1String(setting.variable);
        if (builtIn.contains(name) && setting.origin != AddressOrigin::FromServerBase)
            required << name;
    }
    return required;
}

QStringList addressesNamedIn(const QStringList& environment) {
    QStringList named;
    const QStringList variables = variablesOf(environment);
    for (const kavsar::AddressSetting& setting : DeploymentConfig::addressSettings()) {
        if (variables.contains(QLatin1String(setting.variable)))
            named << QLatin1String(setting.variable);
    }
    return named;
}

// The environment scripts/loopback.sh leaves behind when sourced in a clean shell.
QStringList loopbackScriptEnvironment(const QTemporaryDir& home) {
    QProcess shell;
    shell.setProcessEnvironment(cleanEnvironment(home));
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("source \"$0\" && env"),
                                         qEnvironmentVariable("KAVSAR_SOURCE_DIR") + "/scripts/loopback.sh"});
    if (!shell.waitForFinished(10000) || shell.exitCode() != 0)
        return {};
    return QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

class TestLoopbackSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!qEnvironmentVariable("KAVSAR_SOURCE_DIR").isEmpty());
        QVERIFY(QFile::exists(qEnvironmentVariable("KAVSAR_PROGRAM")));
        QVERIFY(QFile::exists(qEnvironmentVariable("KAVSAR_DEMO_SERVER")));
    }

    void loopbackScriptNamesTheAddressList() {
        QTemporaryDir home;
        const QStringList environment = loopbackScriptEnvironment(home);
        QVERIFY(!environment.isEmpty());
        // Exactly the list: the server's sockets are left to follow the base.
        QCOMPARE(addressesNamedIn(environment), requiredAddresses());
        QVERIFY(DeploymentConfig::fromEnvironment(environment).nonLoopbackSettings().isEmpty());
        QVERIFY(variablesOf(environment).contains(QStringLiteral("KAVSAR_LOOPBACK_ONLY")));
    }

    // CTest's environment for every test (tests/CMakeLists.txt) follows the same list.
    void testEnvironmentNamesTheAddressList() {
        const QStringList environment = QProcessEnvironment::systemEnvironment().toStringList();
        QCOMPARE(addressesNamedIn(environment), requiredAddresses());
        QVERIFY(DeploymentConfig::fromEnvironment(environment).nonLoopbackSettings().isEmpty());
    }

    // Started as scripts/run starts it: without a display, in a shell with nothing of ours set.
    void demoServerWritesTheAddressList() {
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("demo.env"));
        QProcess demo;
        demo.setProcessEnvironment(cleanEnvironment(home));
        demo.start(qEnvironmentVariable("KAVSAR_DEMO_SERVER"), {QStringLiteral("--environment-file"), file});
        QVERIFY(demo.waitForStarted());
        const bool written =
            QTest::qWaitFor([&] { return QFile::exists(file) || demo.state() != QProcess::Running; }, 20000);
        const QByteArray errors = demo.readAllStandardError();
        demo.kill();
        demo.waitForFinished();
        QVERIFY2(written && QFile::exists(file), errors.constData());
        QFile settings(file);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QStringList environment = QString::fromUtf8(settings.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Every address of the list the product has a default for, the server's sockets included
        // (the demo's STOMP server has a port of its own).
        QCOMPARE(addressesNamedIn(environment), DeploymentConfig::productDefaults().nonLoopbackSettings());
        const DeploymentConfig config = DeploymentConfig::fromEnvironment(environment);
        QVERIFY(config.nonLoopbackSettings().isEmpty());
        QCOMPARE(config.apiBase.host(), QStringLiteral("127.0.0.1"));
    }

    // scripts/bench and a hand-started program have nothing but scripts/loopback.sh's settings.
    void programStartsWithTheLoopbackScriptAlone() {
        QTemporaryDir home;
        const QStringList settings = loopbackScriptEnvironment(home);
        QVERIFY(!settings.isEmpty());
        QProcessEnvironment environment;
        for (const QString& line : settings)
            environment.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KAVSAR_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        QProcess kavsar;
        kavsar.setProcessEnvironment(environment);
        kavsar.start(qEnvironmentVariable("KAVSAR_PROGRAM"));
        QVERIFY(kavsar.waitForFinished(60000));
        const QByteArray errors = kavsar.readAllStandardError();
        QVERIFY2(kavsar.exitStatus() == QProcess::NormalExit && kavsar.exitCode() == 0, errors.constData());
        const QString output = QString::fromUtf8(kavsar.readAllStandardOutput());
        QVERIFY2(output.contains(QRegularExpression(QStringLiteral("^first-frame .* pages=[\\w,]*\\bloginView\\b"),
                                                    QRegularExpression::MultilineOption)),
                 qPrintable(output));
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestLoopbackSettings)
#include "test_loopback_settings.moc"
