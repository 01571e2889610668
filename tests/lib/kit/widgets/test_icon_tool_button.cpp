// The flat icon button: its name, its icon, and a tool tip that follows the language; and the
// label that shows an icon alone.
#include "core/translation/tr.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

class TestIconToolButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namedAndShowingItsIcon_data();
    void namedAndShowingItsIcon();
    void toolTipFollowsTheLanguage();
    void aGlyphIsItsIconAloneAtItsSize_data();
    void aGlyphIsItsIconAloneAtItsSize();

private:
    QTemporaryDir m_dir;
};

// The flat button and the one drawn as the style draws tool buttons differ only in that.
void TestIconToolButton::namedAndShowingItsIcon_data() {
    QTest::addColumn<bool>("flat");
    QTest::newRow("flat") << true;
    QTest::newRow("as the style draws it") << false;
}

void TestIconToolButton::namedAndShowingItsIcon() {
    QFETCH(bool, flat);
    QSettings settings(m_dir.filePath(QStringLiteral("icon.ini")), QSettings::IniFormat);
    Tr tr(settings, QStringLiteral("uz"));
    QWidget page;
    QToolButton* button = flat ? iconToolButton(&page, QStringLiteral("dutyReload"), QStringLiteral("refresh"),
                                                QColor(0x33, 0x7A, 0xFF), 22, tr, QStringLiteral("common.back"))
                               : tippedToolButton(&page, QStringLiteral("dutyReload"), QStringLiteral("refresh"),
                                                  QColor(0x33, 0x7A, 0xFF), 22, tr, QStringLiteral("common.back"));
    QCOMPARE(button->parentWidget(), &page);
    QCOMPARE(button->objectName(), QStringLiteral("dutyReload"));
    QCOMPARE(button->autoRaise(), flat);
    QCOMPARE(button->toolTip(), tr.text(QStringLiteral("common.back")));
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

void TestIconToolButton::aGlyphIsItsIconAloneAtItsSize_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("size");
    QTest::newRow("a filter's mark") << QStringLiteral("home") << 20;
    QTest::newRow("an empty state's picture") << QStringLiteral("account_balance") << 72;
}

void TestIconToolButton::aGlyphIsItsIconAloneAtItsSize() {
    QFETCH(QString, icon);
    QFETCH(int, size);
    QWidget card;
    QLabel* glyph = iconGlyph(&card, icon, QColor(0x33, 0x7A, 0xFF), size);
    QCOMPARE(glyph->parentWidget(), &card);
    QVERIFY(glyph->text().isEmpty());
    QVERIFY(!glyph->pixmap().isNull());
    QCOMPARE(glyph->pixmap().deviceIndependentSize().toSize(), QSize(size, size));
    QCOMPARE(glyph->minimumSize(), QSize(size, size));
    QCOMPARE(glyph->maximumSize(), QSize(size, size));
}

KAVSAR_TEST_MAIN(TestIconToolButton)
#include "test_icon_tool_button.moc"
