// A test that gives a widget a second layout fails, whatever else it checks.
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr char kProbeVariable[] = "KAVSAR_LAYOUT_PROBE";

// Run in a child process: each function is what a page's constructor might do.
class LayoutProbe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneLayout() {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new QLabel(QStringLiteral("Savdo"), &page));
        QVERIFY(page.layout() == column);
    }
    void layoutAddedToAWidgetThatHasOne() {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* second = new QVBoxLayout(&page);
        column->addWidget(new QLabel(QStringLiteral("Savdo"), &page));
        QVERIFY(second);
    }
    void layoutSetOnAWidgetThatHasOne() {
        QWidget page;
        new QVBoxLayout(&page);
        auto* second = new QVBoxLayout;
        page.setLayout(second);
        delete second;
        QVERIFY(page.layout());
    }
    // Other warnings stay warnings.
    void otherWarning() {
        qWarning("Icon missing: category");
        QVERIFY(true);
    }
};

class TestLayoutWarnings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondLayoutFailsTheTest_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("passes");
        QTest::newRow("one layout") << "oneLayout" << true;
        QTest::newRow("second layout added") << "layoutAddedToAWidgetThatHasOne" << false;
        QTest::newRow("second layout set") << "layoutSetOnAWidgetThatHasOne" << false;
        QTest::newRow("another warning") << "otherWarning" << true;
    }
    void secondLayoutFailsTheTest() {
        QFETCH(QString, function);
        QFETCH(bool, passes);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {function});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2((child.exitCode() == 0) == passes, qPrintable(output));
        if (!passes) {
            QVERIFY2(output.contains(QStringLiteral("FAIL!  : LayoutProbe::") + function), qPrintable(output));
            QVERIFY2(output.contains(QStringLiteral("which already has a layout")), qPrintable(output));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(kProbeVariable)) {
        LayoutProbe probe;
        return QTest::qExec(&probe, argc, argv);
    }
    TestLayoutWarnings test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_layout_warnings.moc"
