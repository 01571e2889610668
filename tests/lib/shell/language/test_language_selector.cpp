#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "shell/language/language_selector.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace kavsar;

namespace {

// How many pixels of a button's text area (right of the flag, left of the arrow) stand out
// from its white face.
int languageNamePixels(QPushButton& button) {
    const QImage picture = button.grab().toImage();
    const qreal scale = picture.devicePixelRatio();
    int dark = 0;
    for (int y = int(6 * scale); y < picture.height() - int(6 * scale); ++y) {
        for (int x = int(44 * scale); x < picture.width() - int(40 * scale); ++x) {
            if (qGray(picture.pixel(x, y)) < 128)
                ++dark;
        }
    }
    return dark;
}

}  // namespace

class TestLanguageSelector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppStyle::apply(*qApp);
        QVERIFY(m_dir.isValid());
    }

    // Laid out only as wide as it asks, as the sign-in page centres it, the arrow stays clear
    // of the language's name in every language.
    void theArrowLeavesTheNameWhole() {
        // Preferences of its own: the languages it chooses are saved.
        QSettings preferences(m_dir.filePath(QStringLiteral("arrow.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QWidget page;
        auto* selector = new LanguageSelector(tr, &page);
        (new QVBoxLayout(&page))->addWidget(selector, 0, Qt::AlignHCenter);
        page.resize(600, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* current = selector->findChild<QPushButton*>(QStringLiteral("languageCurrent"));
        QLabel* arrow = current->findChild<QLabel*>();
        QVERIFY(arrow);
        for (const QString& language : {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")}) {
            QVERIFY(tr.setLanguage(language));
            QTRY_COMPARE(current->width(), current->sizeHint().width());
            const int nameEnd =
                12 + current->iconSize().width() + current->fontMetrics().horizontalAdvance(current->text());
            QVERIFY2(
                arrow->x() >= nameEnd,
                qPrintable(
                    QStringLiteral("%1: name ends at %2, arrow at %3").arg(language).arg(nameEnd).arg(arrow->x())));
        }
    }

    // The current language and every choice of the open list show the language's flag.
    void theFlagsShow() {
        QSettings preferences(m_dir.filePath(QStringLiteral("flags.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("ru_RU"));
        LanguageSelector selector(tr);
        QList<QPushButton*> buttons = selector.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1 + selector.offered().size());
        for (QPushButton* button : std::as_const(buttons)) {
            const QString language = button->objectName() == u"languageCurrent" ? selector.selectedLocale()
                                                                                : button->objectName().section(u'_', 1);
            const QImage flag(LanguageSelector::flagOf(language));
            QVERIFY(!flag.isNull());
            const QImage shown = button->icon().pixmap(flag.size()).toImage().convertToFormat(flag.format());
            QVERIFY2(shown == flag, qPrintable(button->objectName()));
        }
    }

    void theNamesShowWhereverTheSelectorIs_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("dark");
        QTest::newRow("plain page") << QStringLiteral("page") << false;
        QTest::newRow("production drawer") << QStringLiteral("productionDrawer") << true;
    }

    // The drawers that hold the selector colour their own buttons' text white; the selector's
    // white buttons keep their names readable there.
    void theNamesShowWhereverTheSelectorIs() {
        QFETCH(QString, holder);
        QFETCH(bool, dark);
        QSettings preferences(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QFrame page;
        page.setObjectName(holder);
        if (dark) {
            QPalette colours = page.palette();
            colours.setColor(QPalette::Window, QColor(0x1F, 0x29, 0x37));
            colours.setColor(QPalette::ButtonText, Qt::white);
            page.setPalette(colours);
            page.setAutoFillBackground(true);
        }
        auto* selector = new LanguageSelector(tr, &page);
        (new QVBoxLayout(&page))->addWidget(selector);
        page.resize(300, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* current = selector->findChild<QPushButton*>(QStringLiteral("languageCurrent"));
        QCOMPARE(current->text(), QStringLiteral("O'zbekcha"));
        QVERIFY2(languageNamePixels(*current) > 20, "the current language's name does not show");
        for (const QString& language : {QStringLiteral("ru"), QStringLiteral("en")}) {
            auto* choice = selector->findChild<QPushButton*>(QStringLiteral("languageChoice_") + language);
            QVERIFY(choice);
            QVERIFY2(languageNamePixels(*choice) > 20, qPrintable(language + QStringLiteral(": no name shows")));
        }
    }

private:
    QTemporaryDir m_dir;
};

KAVSAR_TEST_MAIN(TestLanguageSelector)
#include "test_language_selector.moc"
