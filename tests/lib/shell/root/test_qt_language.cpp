#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "shell/root/qt_language.h"
#include "support/main/test_main.h"

#include <QCalendarWidget>
#include <QCoroTask>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;

namespace {

// A date dialog as the pages make them: a calendar over OK and Cancel.
struct QtLanguageDateDialog {
    QDialog dialog;
    QCalendarWidget* calendar = new QCalendarWidget(&dialog);
    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);

    QtLanguageDateDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(calendar);
        layout->addWidget(buttons);
        calendar->setCurrentPage(2026, 3);
    }
    QString month() const {
        return calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text();
    }
    QString cancel() const { return buttons->button(QDialogButtonBox::Cancel)->text(); }
};

const QString kUzbekMarch = QStringLiteral("Mart");
const QString kUzbekCancel = QStringLiteral("Bekor qilish");

}  // namespace

class TestQtLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        m_preferences = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        m_preferences->clear();
        m_tr = std::make_unique<Tr>(*m_preferences, QStringLiteral("uz_UZ"));
        m_qt = std::make_unique<QtLanguage>(*m_tr);
    }
    void cleanup() {
        m_qt.reset();
        m_tr.reset();
        m_preferences.reset();
    }

    void anOpenDialogFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Russian") << QStringLiteral("ru") << QStringLiteral("март") << QStringLiteral("Отмена");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("March") << QStringLiteral("Cancel");
    }

    // The month and the standard buttons of an open dialog change with the language, and back
    // to Uzbek (which Qt has no translation of) when it comes back.
    void anOpenDialogFollowsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, month);
        QFETCH(QString, cancel);
        QtLanguageDateDialog shown;
        shown.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.dialog));
        QCOMPARE(shown.month(), kUzbekMarch);
        QCOMPARE(shown.cancel(), kUzbekCancel);

        QVERIFY(m_tr->setLanguage(language));
        QCOMPARE(shown.month(), month);
        // Qt posts the language change to the windows.
        QTRY_COMPARE(shown.cancel(), cancel);
        QtLanguageDateDialog later;
        QCOMPARE(later.month(), month);
        QCOMPARE(later.cancel(), cancel);

        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(shown.month(), kUzbekMarch);
        QTRY_COMPARE(shown.cancel(), kUzbekCancel);
    }

    // The kit's dialog frame names its close button in the chosen language, an open one at once.
    void theDialogFrameFollowsTheLanguage() {
        AppDialog open(QStringLiteral("Sarlavha"));
        auto* close = open.findChild<QToolButton*>(QStringLiteral("appDialogClose"));
        QCOMPARE(close->toolTip(), QStringLiteral("Yopish"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QTRY_COMPARE(close->toolTip(), QString::fromUtf8("Закрыть"));
        AppDialog later(QStringLiteral("Sarlavha"));
        QCOMPARE(later.findChild<QToolButton*>(QStringLiteral("appDialogClose"))->toolTip(),
                 QString::fromUtf8("Закрыть"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QTRY_COMPARE(close->toolTip(), QStringLiteral("Close"));
    }

    void theVideoButtonFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tip");
        QTest::newRow("Russian") << QStringLiteral("ru") << QString::fromUtf8("Открыть видео YouTube");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Open the YouTube video");
    }

    // The video help button's tool tip is in the chosen language, a shown one's at once, and so
    // is the button that opens the video in the browser where no player is installed.
    void theVideoButtonFollowsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, tip);
        YouTubeDialogButton shown(QStringLiteral("dQw4w9WgXcQ"), QStringLiteral("Video"));
        shown.show();
        QCOMPARE(shown.toolTip(), QStringLiteral("YouTube videoni ochish"));
        QCoro::Task<void> playing = YouTubeDialogButton::showYouTubeDialog(&shown, QStringLiteral("dQw4w9WgXcQ"));
        auto* dialog = shown.findChild<QDialog*>(QStringLiteral("youTubeDialog"));
        QVERIFY(dialog);
        const auto closeDialog = qScopeGuard([dialog] { dialog->reject(); });
        auto* browser = dialog->findChild<QPushButton*>(QStringLiteral("youTubeOpenInBrowser"));
        QCOMPARE(browser->text(), QStringLiteral("YouTube videoni ochish"));
        QVERIFY(m_tr->setLanguage(language));
        QTRY_COMPARE(shown.toolTip(), tip);
        QTRY_COMPARE(browser->text(), tip);
        YouTubeDialogButton later(QStringLiteral("dQw4w9WgXcQ"), QStringLiteral("Video"));
        QCOMPARE(later.toolTip(), tip);
    }

    // A toast's title reads in the interface language, and one still up follows a change.
    void toastTitlesFollowTheLanguage() {
        QWidget window;
        window.resize(800, 600);
        window.show();
        AppToast::successToast(&window, QStringLiteral("Savdo vaqtincha saqlandi"));
        AppToast::errorToast(&window, QStringLiteral("Saqlashda xatolik: 500"));
        const auto titles = [&window] {
            QStringList shown;
            for (QLabel* title : window.findChildren<QLabel*>(QStringLiteral("appToastTitle")))
                shown.append(title->text());
            return shown;
        };
        QCOMPARE(titles(), (QStringList{QStringLiteral("Muvaffaqiyatli"), QStringLiteral("Xatolik")}));
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QTRY_COMPARE(titles(), (QStringList{QString::fromUtf8("Успешно"), QString::fromUtf8("Ошибка")}));
        QVERIFY(m_tr->setLanguage(QStringLiteral("en")));
        QTRY_COMPARE(titles(), (QStringList{QStringLiteral("Success"), QStringLiteral("Error")}));
        // The message is the caller's and stays as it was.
        QCOMPARE(window.findChildren<QLabel*>(QStringLiteral("appToastMessage")).first()->text(),
                 QStringLiteral("Savdo vaqtincha saqlandi"));
    }

    // Started with a saved language, Qt's texts are in it from the first dialog.
    void theSavedLanguageHoldsFromTheStart() {
        m_qt.reset();
        m_tr->setLanguage(QStringLiteral("ru"));
        m_qt = std::make_unique<QtLanguage>(*m_tr);
        QtLanguageDateDialog made;
        QCOMPARE(made.month(), QStringLiteral("март"));
        QCOMPARE(made.cancel(), QStringLiteral("Отмена"));
        QVERIFY(m_qt->hasQtTranslation());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_preferences;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<QtLanguage> m_qt;
};

KAVSAR_TEST_MAIN(TestQtLanguage)
#include "test_qt_language.moc"
