#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"
#include "shell/menus/card_visibility/home_menu_visibility.h"
#include "shell/menus/card_visibility/home_menu_visibility_dialog.h"
#include "shell/menus/page_search_dialog/page_search_dialog.h"
#include "shell/sign_in/audience/audience_dialogs.h"
#include "shell/sign_in/identity/auth_dialog.h"
#include "shell/update/url_opener.h"
#include "support/main/test_main.h"

#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace kavsar;
using namespace kavsar;

namespace {

class NoOpener : public UrlOpener {
public:
    bool open(const QUrl&) override { return false; }
};

struct DialogCase {
    const char* name;
    // Makes the dialog over `context`; the test deletes it.
    std::function<QDialog*(Tr& tr, QWidget& context)> make;
    // The title expected in a language.
    std::function<QString(const Tr& tr)> title;
};

std::function<QString(const Tr&)> keyed(const char* key) {
    return [key](const Tr& tr) { return tr.text(QString::fromLatin1(key)); };
}

}  // namespace

// The sign-in area's dialogs stand in the kit's frame, and their titles follow a change of
// the interface language while they are open.
class TestLoginDialogFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        m_tr.emplace(*m_settings, QStringLiteral("uz_UZ"));
        m_visibility = std::make_unique<HomeMenuVisibilityController>(PersistentStorage(m_settings));
        m_cases = makeCases();
    }

    void titlesFollowTheLanguage_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(cases().size()); ++row)
            QTest::newRow(cases()[row].name) << row;
    }
    void titlesFollowTheLanguage() {
        QFETCH(int, row);
        const DialogCase& shape = cases()[row];
        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
        QWidget context;
        context.resize(1000, 700);
        context.show();
        QPointer<QDialog> made = shape.make(*m_tr, context);
        QVERIFY(made);
        auto* dialog = qobject_cast<AppDialog*>(made.data());
        QVERIFY(dialog);
        const QString uzbek = shape.title(*m_tr);
        QVERIFY(!uzbek.isEmpty());
        QCOMPARE(dialog->title(), uzbek);
        for (const char* language : {"ru", "en"}) {
            QVERIFY(m_tr->setLanguage(QString::fromLatin1(language)));
            const QString expected = shape.title(*m_tr);
            QVERIFY2(expected != uzbek, language);
            QCOMPARE(dialog->title(), expected);
        }
        QVERIFY(m_tr->setLanguage(QStringLiteral("uz")));
        delete made.data();
    }

private:
    std::vector<DialogCase> makeCases() {
        return {
            {"who is this for",
             [this](Tr& tr, QWidget& context) { return new WhoIsThisForDialog(tr, m_opener, {}, &context); },
             keyed("dialog.title")},
            {"menu visibility",
             [this](Tr& tr, QWidget& context) { return new HomeMenuVisibilityDialog(tr, *m_visibility, {}, &context); },
             keyed("menu_visibility.title")},
            {"sign-in method",
             [](Tr& tr, QWidget& context) {
                 SignUpServices services;
                 services.tr = &tr;
                 return showAuthDialog(&context, services, QString());
             },
             keyed("login_method_select")},
            {"page search", [](Tr& tr, QWidget& context) { return new GlobalPageSearchDialog(tr, {}, &context); },
             [](const Tr& tr) {
                 return pageSearchText(tr.language(), QStringLiteral("Global search"),
                                       QString::fromUtf8("Глобальный поиск"), QStringLiteral("Global qidiruv"));
             }},
        };
    }
    const std::vector<DialogCase>& cases() const { return m_cases; }

    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_settings;
    std::optional<Tr> m_tr;
    std::unique_ptr<HomeMenuVisibilityController> m_visibility;
    NoOpener m_opener;
    std::vector<DialogCase> m_cases;
};

KAVSAR_TEST_MAIN(TestLoginDialogFrame)
#include "test_login_dialog_frame.moc"
