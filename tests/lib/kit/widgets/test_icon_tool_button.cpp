// The flat icon button: its name, its icon, and a tool tip that follows the language.
#include "core/translation/tr.h"
#include "kit/widgets/icon_tool_button.h"
#include "support/main/test_main.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

class TestIconToolButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namedFlatAndShowingItsIcon();
    void toolTipFollowsTheLanguage();

private:
    QTemporaryDir m_dir;
};

void TestIconToolButton::namedFlatAndShowingItsIcon() {
    QSettings settings(m_dir.filePath(QStringLiteral("icon.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("uz"));
    QWidget page;
    QToolButton* button = iconToolButton(&page, QStringLiteral("dutyReload"), QStringLiteral("refresh"),
                                         QColor(0x33, 0x7A, 0xFF), 22, tr, QStringLiteral("common.back"));
    QCOMPARE(button->parentWidget(), &page);
    QCOMPARE(button->objectName(), QStringLiteral("dutyReload"));
    QVERIFY(button->autoRaise());
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->iconSize(), QSize(22, 22));
    QVERIFY(button->text().isEmpty());
}

void TestIconToolButton::toolTipFollowsTheLanguage() {
    QSettings settings(m_dir.filePath(QStringLiteral("tip.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("uz"));
    QWidget page;
    QToolButton* button = iconToolButton(&page, QStringLiteral("taskBoardBack"), QStringLiteral("arrow_back"),
                                         Qt::black, 24, tr, QStringLiteral("common.back"));
    const QString uzbek = button->toolTip();
    QCOMPARE(uzbek, tr.text(QStringLiteral("common.back")));
    QVERIFY(uzbek != QStringLiteral("common.back"));
    QVERIFY(tr.setLanguage(QStringLiteral("ru")));
    QCOMPARE(button->toolTip(), tr.text(QStringLiteral("common.back")));
    QVERIFY(button->toolTip() != uzbek);
}

KAVSAR_TEST_MAIN(TestIconToolButton)
#include "test_icon_tool_button.moc"
