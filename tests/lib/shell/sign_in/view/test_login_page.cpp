#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/language/language_selector.h"
#include "shell/router/app_router.h"
#include "shell/sign_in/bloc/ai_assistant_access.h"
#include "shell/sign_in/bloc/user_storage_to.h"
#include "shell/sign_in/pages/login_pages.h"
#include "shell/sign_in/view/ai_assistant_entry_page.h"
#include "shell/sign_in/view/colored_typewriter_text.h"
#include "shell/sign_in/view/login_view.h"
#include "shell/sign_in/view/login_widgets.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "../../../core/repositories/b/repository_fixture.h"
#include "kit/style/app_style.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

QByteArray signInAnswer(const QString& permissions, const QString& firstName, bool withCategory) {
    const QString category = withCategory ? QStringLiteral(",\"category\":{\"id\":\"cat-3\"}") : QString();
    return QStringLiteral(
               "{\"message\":\"tok-secret\",\"object\":{\"id\":\"u-1\",\"username\":\"ali\","
               "\"firstName\":\"%1\",\"role\":{\"name\":\"R\",\"permissions\":[%2]},"
               "\"business\":{\"id\":\"biz-1\"%3}}}")
        .arg(firstName, permissions, category)
        .toUtf8();
}

QStringList labelTexts(QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->window()->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    return texts;
}

bool anyLabelContains(QWidget* root, const QString& text) {
    for (const QString& shown : labelTexts(root)) {
        if (shown.contains(text)) {
            return true;
        }
    }
    return false;
}

}  // namespace

class TestLoginPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        QVERIFY(m_dir.isValid());
        m_preferences = std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_preferences, QStringLiteral("en"));
        m_store.emplace(m_dir.filePath(QStringLiteral("state.json")),
                        toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
    }

    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        m_preferences->clear();
        m_tr->setLanguage(QStringLiteral("en"));
        m_locations.clear();
        m_chooserCalls = 0;
        m_chosen.reset();
        m_store->write(QString::fromLatin1(LoginBloc::kStoreKey), boost::json::object{});
        useClient(true);
        runTask(m_fixture.storage().clearOnLogout());
    }

    void cleanup() {
        m_page.reset();
        m_router.reset();
        m_auth.reset();
        m_users.reset();
        m_client.reset();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(window)) {
                window->deleteLater();
            }
        }
        QTest::qWait(1);
    }

    void submitEnabledOnlyWhenBothFilled() {
        makePage(false, false);
        QPushButton* submit = m_page->findChild<QPushButton*>(QStringLiteral("loginButton"));
        QVERIFY(!submit->isEnabled());
        QTest::keyClicks(field("loginField"), QStringLiteral("ali"));
        QVERIFY(!submit->isEnabled());
        QTest::keyClicks(field("passwordField"), QStringLiteral("p"));
        QTRY_VERIFY(submit->isEnabled());
        QCOMPARE(field("passwordField")->echoMode(), QLineEdit::Password);
        auto* eye = m_page->findChild<QToolButton*>(QStringLiteral("passwordVisibility"));
        // Inside the password field, which is as wide as the login field.
        QTRY_COMPARE(field("passwordField")->width(), field("loginField")->width());
        QCOMPARE(eye->parentWidget(), field("passwordField"));
        QVERIFY(field("passwordField")->rect().contains(eye->geometry()));
        // The eye says what a click does, in words.
        QCOMPARE(eye->toolTip(), QStringLiteral("Show the password"));
        eye->click();
        QCOMPARE(field("passwordField")->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->toolTip(), QStringLiteral("Hide the password"));
    }

    void languageChoiceAppliesAtOnce() {
        makePage(false, false);
        QTest::keyClicks(field("loginField"), QStringLiteral("ali"));
        auto* language = m_page->findChild<LanguageSelector*>(QStringLiteral("languageSelector"));
        QVERIFY(language);
        // Each language by its name, never by its code.
        QCOMPARE(language->findChild<QPushButton*>(QStringLiteral("languageCurrent"))->text().trimmed(),
                 LanguageSelector::labelOf(m_tr->language()));
        for (const QString& offered : language->offered()) {
            auto* choice = language->findChild<QPushButton*>(QStringLiteral("languageChoice_") + offered);
            QVERIFY2(choice, qPrintable(offered));
            QCOMPARE(choice->text(), LanguageSelector::labelOf(offered));
            QVERIFY(choice->text() != offered);
        }
        QPushButton* submit = m_page->findChild<QPushButton*>(QStringLiteral("loginButton"));
        QCOMPARE(submit->text(), m_tr->text(QStringLiteral("login")));
        language->changeLanguage(QStringLiteral("ru"));
        QCOMPARE(m_tr->language(), QStringLiteral("ru"));
        QCOMPARE(submit->text(), m_tr->text(QStringLiteral("login")));
        QCOMPARE(field("passwordField")->placeholderText(), m_tr->text(QStringLiteral("password")));
        QCOMPARE(field("loginField")->placeholderText(), m_tr->text(QStringLiteral("login_hint")));
        QPushButton* assistant = m_page->findChild<QPushButton*>(QStringLiteral("aiAssistantButton"));
        QCOMPARE(assistant->text(), QStringLiteral("✦ AI-помощник"));
        auto* welcome = m_page->findChild<RichTypewriterText*>(QStringLiteral("welcomeText"));
        QVERIFY(welcome->fullText().startsWith(m_tr->text(QStringLiteral("welcome_part1"))));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("termsButton"))->text(),
                 m_tr->text(QStringLiteral("terms_agreement")));
        // What was typed stays.
        QCOMPARE(field("loginField")->text(), QStringLiteral("ali"));
        // Back to English: the texts change again (they differ between the two languages).
        const QString russian = submit->text();
        m_tr->setLanguage(QStringLiteral("en"));
        QVERIFY(submit->text() != russian);
        QCOMPARE(submit->text(), m_tr->text(QStringLiteral("login")));
        QCOMPARE(assistant->text(), QStringLiteral("✦ AI assistant"));
    }

    void successLandsOnTheStartScreen_data() {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("aiMode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no core role") << "\"VIEW\""
                                      << "Ali" << false << "/a";
        QTest::newRow("agent") << "\"AGENT\",\"VIEW\""
                               << "Ali Vali" << false << "/agent-dashboard?username=Ali%20Vali";
        QTest::newRow("delivery") << "\"DELIVERY\""
                                  << "Ali" << false << "/delivery-dashboard?userId=u-1";
        QTest::newRow("two core roles") << "\"AGENT\",\"TRADER\""
                                        << "Ali" << false << "/a";
        QTest::newRow("AI mode whatever the roles") << "\"AGENT\""
                                                    << "Ali" << true << "/socialdash";
    }

    void successLandsOnTheStartScreen() {
        QFETCH(QString, permissions);
        QFETCH(QString, firstName);
        QFETCH(bool, aiMode);
        QFETCH(QString, expected);
        m_fixture.server().on("POST", "/api/auth/login",
                              FakeResponse::json(200, signInAnswer(permissions, firstName, true)));
        makePage(aiMode, false);
        signIn(QStringLiteral("ali"), QStringLiteral("secret"));
        QTRY_COMPARE(m_locations, QStringList{expected});
        QCOMPARE(runTask(AiAssistantAccess(PersistentStorage(m_preferences)).isEnabled()), aiMode);
        const std::optional<BusinessInfo> stored =
            runTask(UserStorageTO(PersistentStorage(m_preferences)).restoreBusinessInfo());
        QCOMPARE(stored, (std::optional<BusinessInfo>(BusinessInfo{"biz-1", "cat-3"})));
    }

    void enterSubmits_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::newRow("in the login field") << "loginField";
        QTest::newRow("in the password field") << "passwordField";
    }

    void enterSubmits() {
        QFETCH(QString, fieldName);
        m_fixture.server().on("POST", "/api/auth/login",
                              FakeResponse::json(200, signInAnswer("\"VIEW\"", "Ali", true)));
        makePage(false, false);
        QTest::keyClicks(field("loginField"), QStringLiteral("ali"));
        QTest::keyClicks(field("passwordField"), QStringLiteral("secret"));
        QTest::keyClick(m_page->findChild<QLineEdit*>(fieldName), Qt::Key_Return);
        QTRY_COMPARE(m_locations, QStringList{QStringLiteral("/a")});
        QCOMPARE(signInRequests(), 1);
    }

    void enterWithAnEmptyPasswordDoesNothing() {
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(200, signInAnswer("", "Ali", true)));
        makePage(false, false);
        QTest::keyClicks(field("loginField"), QStringLiteral("ali"));
        QTest::keyClick(field("loginField"), Qt::Key_Return);
        QTest::qWait(100);
        QCOMPARE(signInRequests(), 0);
        QCOMPARE(m_page->bloc().state().status, LoginStatus::initial);
    }

    void slowSignInShowsProgressAndSubmitsOnce() {
        m_fixture.server().on(
            "POST", "/api/auth/login",
            FakeResponse::json(200, signInAnswer("\"VIEW\"", "Ali", true)).withDelay(std::chrono::milliseconds(600)));
        makePage(false, false);
        QTest::keyClicks(field("loginField"), QStringLiteral("ali"));
        QTest::keyClicks(field("passwordField"), QStringLiteral("secret"));
        auto* submit = m_page->findChild<QPushButton*>(QStringLiteral("loginButton"));
        auto* progress = m_page->findChild<QWidget*>(QStringLiteral("signInProgress"));
        QVERIFY(progress);
        QVERIFY(!progress->isVisible());
        QTRY_VERIFY(submit->isEnabled());
        submit->click();
        QTRY_VERIFY(progress->isVisible());
        QVERIFY(!submit->isEnabled());
        // Neither a second click, Enter, nor a submit straight to the container sends another.
        submit->click();
        QTest::keyClick(field("passwordField"), Qt::Key_Return);
        m_page->bloc().add(LoginSubmit{});
        m_page->bloc().add(RegisterLoginSubmit{QStringLiteral("vali"), QStringLiteral("pw")});
        QTRY_COMPARE(m_locations, QStringList{QStringLiteral("/a")});
        QTest::qWait(100);
        QCOMPARE(signInRequests(), 1);
        QVERIFY(!progress->isVisible());
    }

    void businessWithoutCategoryStoresNothing() {
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(200, signInAnswer("", "Ali", false)));
        makePage(false, false);
        signIn(QStringLiteral("ali"), QStringLiteral("secret"));
        QTRY_COMPARE(m_locations, QStringList{QStringLiteral("/a")});
        QVERIFY(!runTask(UserStorageTO(PersistentStorage(m_preferences)).restoreBusinessInfo()));
    }

    void failuresAreShown_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notShown");
        QTest::newRow("wrong password") << true << 401 << "login_failed"
                                        << "Malumot mavjud emas";
        // The client's phrase in the user's language, the server's words as it said them.
        QTest::newRow("server error") << true << 500 << "Something went wrong: Parol xato"
                                      << "Xatolik yuz berdi";
        QTest::newRow("offline") << false << 200 << "Malumot mavjud emas"
                                 << "";
    }

    void failuresAreShown() {
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(QString, notShown);
        // An earlier failure's text stays in the form; it must not come back as this one's.
        m_store->write(QString::fromLatin1(LoginBloc::kStoreKey),
                       boost::json::object{{"errorText", "Malumot mavjud emas"}});
        useClient(online);
        m_fixture.server().on("POST", "/api/auth/login",
                              FakeResponse::json(status, QByteArray("{\"message\":\"Parol xato\"}")));
        makePage(false, false);
        signIn(QStringLiteral("ali"), QStringLiteral("wrong"));
        if (shown == QStringLiteral("login_failed")) {
            shown = m_tr->text(shown);
        }
        // Offline is known only once the reachability probes have given up, which a loaded machine
        // stretches past the usual five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(anyLabelContains(m_page.get(), shown), 15000);
        if (!notShown.isEmpty()) {
            QVERIFY(!anyLabelContains(m_page.get(), notShown));
        }
        QTRY_COMPARE(m_page->bloc().state().status, LoginStatus::initial);
        QCOMPARE(field("loginField")->text(), QStringLiteral("ali"));
        QCOMPARE(field("passwordField")->text(), QStringLiteral("wrong"));
        QVERIFY(m_locations.isEmpty());
    }

    void rememberedFormShowsAtOnce() {
        LoginBloc writer(*m_users, *m_store);
        writer.add(UserLoginChanged{QStringLiteral("vali")});
        writer.add(UserPasswordChanged{QStringLiteral("pw")});
        writer.add(SaveChanged{true});
        QTRY_VERIFY(writer.state().isSaved);
        writer.close();
        makePage(false, false);
        QCOMPARE(field("loginField")->text(), QStringLiteral("vali"));
        QCOMPARE(field("passwordField")->text(), QStringLiteral("pw"));
        QVERIFY(m_page->findChild<QAbstractButton*>(QStringLiteral("rememberSwitch"))->isChecked());
    }

    // Absent is off: opening the page on a first start commits nothing to the disk for the mode.
    void firstOpeningWritesNoMode() {
        QVERIFY(!m_preferences->contains(QLatin1String(AiAssistantAccess::kKey)));
        makePage(false, false);
        QTest::qWait(10);
        QVERIFY(!m_preferences->contains(QLatin1String(AiAssistantAccess::kKey)));
        QCOMPARE(runTask(AiAssistantAccess(PersistentStorage(m_preferences)).isEnabled()), false);
    }

    void modeFollowsTheRoute() {
        runTask(AiAssistantAccess(PersistentStorage(m_preferences)).enable());
        makePage(false, false);
        QTRY_VERIFY(!runTask(AiAssistantAccess(PersistentStorage(m_preferences)).isEnabled()));
        m_page.reset();
        makePage(true, false);
        QTRY_VERIFY(runTask(AiAssistantAccess(PersistentStorage(m_preferences)).isEnabled()));
    }

    void registrationStartsOnceByItself_data() {
        QTest::addColumn<bool>("startRegistration");
        QTest::newRow("ai register start") << true;
        QTest::newRow("ai login") << false;
    }

    void registrationStartsOnceByItself() {
        QFETCH(bool, startRegistration);
        routeCategories(QByteArray("[{\"id\":\"c-1\",\"name\":\"Savdo\"}]"));
        makePage(true, startRegistration);
        QTest::qWait(50);
        QCOMPARE(m_chooserCalls, startRegistration ? 1 : 0);
        m_page->repaint();
        QTest::qWait(20);
        QCOMPARE(m_chooserCalls, startRegistration ? 1 : 0);
    }

    void signUpLeadsToTheMethodDialog() {
        routeCategories(QByteArray("[{\"id\":7,\"name\":\"Savdo\"},{\"name\":\"no id\"}]"));
        m_chosen = boost::json::object{{"name", "no id"}};
        m_tr->setLanguage(QStringLiteral("ru"));
        makePage(false, false);
        m_page->findChild<QPushButton*>(QStringLiteral("signUpButton"))->click();
        QTRY_VERIFY(authDialog());
        QCOMPARE(m_fixture.server().lastRequest().header("Accept-Language"), QByteArray("ru"));
        QCOMPARE(m_fixture.server().lastRequest().path, QStringLiteral("/api/business-category"));
        // Closing the method dialog leaves the visitor on the sign-in page.
        authDialog()->findChild<QToolButton*>(QStringLiteral("appDialogClose"))->click();
        QTRY_VERIFY(!authDialog());
        QVERIFY(m_locations.isEmpty());
    }

    void signUpFailures_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no categories") << QByteArray("[]") << "no_direction_found";
        QTest::newRow("an object, not a list") << QByteArray("{\"object\":[]}") << "error_occurred_with_value";
        QTest::newRow("elements not objects") << QByteArray("[1]") << "error_occurred_with_value";
    }

    void signUpFailures() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        routeCategories(answer);
        makePage(false, false);
        m_page->findChild<QPushButton*>(QStringLiteral("signUpButton"))->click();
        // The translation's own words, up to where the error text goes.
        const QString expected = m_tr->text(notice).section(QStringLiteral("%1"), 0, 0);
        QTRY_VERIFY(anyLabelContains(m_page.get(), expected));
        QCOMPARE(m_chooserCalls, 0);
        QVERIFY(!authDialog());
    }

    // The line under the form reads as a link and opens the terms on a click.
    void termsLineOpensTheTerms() {
        makePage(false, false);
        m_page->resize(480, 900);
        m_page->show();
        auto* terms = m_page->findChild<QLabel*>(QStringLiteral("termsButton"));
        QVERIFY(terms);
        QVERIFY(terms->font().underline());
        QCOMPARE(terms->textFormat(), Qt::PlainText);
        const auto openTerms = [] {
            int open = 0;
            for (QWidget* window : QApplication::topLevelWidgets())
                open += qobject_cast<TermsDialog*>(window) && window->isVisible();
            return open;
        };
        QCOMPARE(openTerms(), 0);
        QTest::mouseClick(terms, Qt::RightButton, {}, terms->rect().center());
        QCOMPARE(openTerms(), 0);
        QTest::mouseClick(terms, Qt::LeftButton, {}, terms->rect().center());
        QCOMPARE(openTerms(), 1);
    }

    void termsListPointSixBeforeFive() {
        TermsDialog dialog(*m_tr);
        QStringList points;
        for (const QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("termsPoint"))) {
            points.append(label->text());
        }
        QCOMPARE(points.size(), 6);
        QVERIFY(points.indexOf(QStringLiteral("•  ") + m_tr->text(QStringLiteral("terms_point_6"))) <
                points.indexOf(QStringLiteral("•  ") + m_tr->text(QStringLiteral("terms_point_5"))));
    }

    void welcomeTextHighlightsCompleteBrandWords() {
        const QString full = QStringLiteral("Hi Velqora!");
        QVERIFY(!RichTypewriterText::markupOf(full, 6).contains(QStringLiteral("font-weight:700")));
        QVERIFY(RichTypewriterText::markupOf(full, 10).contains(QStringLiteral("font-weight:700")));
        QVERIFY(RichTypewriterText::markupOf(QStringLiteral("<b>"), 3).contains(QStringLiteral("&lt;b&gt;")));
    }

    void categoryHeadingHighlightsOnlyCompleteWords() {
        const QString full = QStringLiteral("Biznesingiz qaysi sohada?");
        const QString blue = QStringLiteral("qaysi sohada");
        QVERIFY(!ColoredTypewriterText::markupOf(full, blue, 18).contains(QStringLiteral("font-weight:700")));
        QVERIFY(ColoredTypewriterText::markupOf(full, blue, 24).contains(QStringLiteral("font-weight:700")));
        QCOMPARE(ColoredTypewriterText(QString(40, u'a'), blue).durationMs(), 1200);
    }

    void entryPageSwitchesTheMode_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("location");
        QTest::newRow("login") << "aiLoginButton" << true << "/ai-login";
        QTest::newRow("register") << "aiRegisterButton" << true << "/ai-register-start";
        QTest::newRow("back") << "aiBackButton" << false << "/login";
    }

    void entryPageSwitchesTheMode() {
        QFETCH(QString, button);
        QFETCH(bool, stored);
        QFETCH(QString, location);
        QCOMPARE(runTask(AiAssistantAccess(PersistentStorage(m_preferences)).isEnabled()), false);
        if (!stored) {
            runTask(AiAssistantAccess(PersistentStorage(m_preferences)).enable());
        }
        AiAssistantEntryPage page(m_tr.get(), m_preferences, [this](const QString& to) { m_locations.append(to); });
        page.findChild<QPushButton*>(button)->click();
        QTRY_COMPARE(m_locations, QStringList{location});
        QCOMPARE(runTask(AiAssistantAccess(PersistentStorage(m_preferences)).isEnabled()), stored);
    }

    void routerShowsTheLandingAfterSignIn() {
        m_fixture.server().on("POST", "/api/auth/login",
                              FakeResponse::json(200, signInAnswer("\"AGENT\"", "Ali Vali", false)));
        runTask(m_client->unauthenticate());
        m_auth.emplace(*m_users);
        QTRY_COMPARE(m_auth->status(), AuthStatus::Unauthenticated);
        AppRouterOptions options;
        options.aiAssistantMode = [this]() -> QCoro::Task<bool> {
            const AiAssistantAccess access{PersistentStorage(m_preferences)};
            QCoro::Task<bool> reading = access.isEnabled();
            const bool on = co_await reading;
            co_return on;
        };
        LoginPageDependencies dependencies = dependenciesFor();
        dependencies.go = {};
        addLoginPages(options.pages, dependencies);
        m_router.emplace(*m_client, *m_auth, std::move(options));
        m_router->router()->resize(480, 800);
        m_router->router()->show();
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/login"));
        auto* page = qobject_cast<LoginPage*>(m_router->router()->currentPage());
        QVERIFY(page);
        QStringList shown;
        connect(m_router->router(), &toolkit::router::Router::locationChanged, this,
                [&shown](const QString& location) { shown.append(location); });
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("loginField")), QStringLiteral("ali"));
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("passwordField")), QStringLiteral("pw"));
        QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("loginButton"))->isEnabled());
        page->findChild<QPushButton*>(QStringLiteral("loginButton"))->click();
        QTRY_COMPARE(m_router->router()->currentLocation(), QStringLiteral("/agent-dashboard?username=Ali%20Vali"));
        // A one-role user goes straight to the dashboard: the home screen is never shown first.
        QCOMPARE(shown, QStringList{QStringLiteral("/agent-dashboard?username=Ali%20Vali")});
    }

    // The program draws its first frame with the first window's rules alone and adds the rest
    // of the sheet afterwards: the page must look the same under both, or it would change
    // under the user's eyes (or show a rule missing) a moment after it appears.
    void firstWindowSheetDrawsThePageAsTheWholeSheet_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("filled");
        QTest::newRow("wide, empty") << QSize(1280, 720) << false;
        QTest::newRow("wide, filled in") << QSize(1280, 720) << true;
        // Short enough for the scroll bar.
        QTest::newRow("narrow and short, filled in") << QSize(380, 420) << true;
    }

    void firstWindowSheetDrawsThePageAsTheWholeSheet() {
        QFETCH(QSize, size);
        QFETCH(bool, filled);
        const QString before = qApp->styleSheet();
        qApp->setStyleSheet(AppStyle::firstWindowStyleSheet());
        QVERIFY(!qApp->styleSheet().isEmpty());
        makePage(false, false);
        m_page->resize(size);
        if (filled) {
            field("loginField")->setText(QStringLiteral("ali"));
            field("passwordField")->setText(QStringLiteral("secret"));
            QTRY_VERIFY(m_page->findChild<QPushButton*>(QStringLiteral("loginButton"))->isEnabled());
        }
        // The greeting typed out whole, and no blinking cursor: both grabs see the same page.
        auto* welcome = m_page->findChild<RichTypewriterText*>(QStringLiteral("welcomeText"));
        welcome->setParts(m_tr->text(QStringLiteral("welcome_part1")), m_tr->text(QStringLiteral("welcome_part2")));
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        // Laid out afresh, as the window would be before it is painted: a wrapped label's new
        // height travels up through the scroll area in a few rounds of posted events.
        const auto grabLaidOut = [this] {
            for (int round = 0; round < 10; ++round) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            return m_page->grab().toImage();
        };
        const QImage first = grabLaidOut();
        AppStyle::completeStyleSheet(*qApp);
        const QString whole = qApp->styleSheet();
        const QImage completed = grabLaidOut();
        qApp->setStyleSheet(before);
        QCOMPARE(whole, AppStyle::styleSheet());
        QCOMPARE(completed.size(), first.size());
        QVERIFY2(completed == first, "the sign-in page changed when the rest of the sheet was added");
        // A white page to its edges, the form's margins included.
        QCOMPARE(completed.pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(completed.pixelColor(2, completed.height() / 2), QColor(Qt::white));
    }

private:
    void useClient(bool online) {
        m_page.reset();
        m_router.reset();
        m_auth.reset();
        m_users.reset();
        m_client.reset();
        m_client.emplace(m_fixture.storage(), m_fixture.settings(online));
        m_users.emplace(*m_client, m_fixture.storage());
    }

    LoginPageDependencies dependenciesFor() {
        LoginPageDependencies dependencies;
        dependencies.users = &*m_users;
        dependencies.store = &*m_store;
        dependencies.tr = m_tr.get();
        dependencies.preferences = m_preferences;
        dependencies.session = &m_fixture.storage();
        dependencies.client = &*m_client;
        dependencies.go = [this](const QString& location) { m_locations.append(location); };
        dependencies.signUp.tr = m_tr.get();
        dependencies.signUp.openRegistration = [this](ExtraMap) { m_locations.append(QStringLiteral("/register")); };
        dependencies.chooseCategory = [this](QList<boost::json::object> categories,
                                             QWidget*) -> QCoro::Task<std::optional<boost::json::object>> {
            ++m_chooserCalls;
            if (m_chosen) {
                co_return std::optional<boost::json::object>(m_chosen);
            }
            co_return categories.isEmpty() ? std::nullopt : std::optional(categories.first());
        };
        return dependencies;
    }

    void makePage(bool aiMode, bool startRegistration) {
        m_page = std::make_unique<LoginPage>(dependenciesFor(), aiMode, startRegistration);
        m_page->resize(480, 900);
        m_page->show();
    }

    int signInRequests() {
        int count = 0;
        for (const auto& request : m_fixture.server().requests()) {
            count += request.path == QLatin1String("/api/auth/login") ? 1 : 0;
        }
        return count;
    }

    QLineEdit* field(const char* name) const { return m_page->findChild<QLineEdit*>(QString::fromLatin1(name)); }

    void signIn(const QString& login, const QString& password) {
        QTest::keyClicks(field("loginField"), login);
        QTest::keyClicks(field("passwordField"), password);
        QPushButton* submit = m_page->findChild<QPushButton*>(QStringLiteral("loginButton"));
        QTRY_VERIFY(submit->isEnabled());
        submit->click();
    }

    void routeCategories(const QByteArray& answer) {
        m_fixture.server().on("GET", "/api/business-category", FakeResponse::json(200, answer));
    }

    static QDialog* authDialog() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("authMethodDialog") && window->isVisible()) {
                return qobject_cast<QDialog*>(window);
            }
        }
        return nullptr;
    }

    kavsar::testing::RepositoryFixture m_fixture;
    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::unique_ptr<Tr> m_tr;
    std::optional<PersistedStateStore> m_store;
    std::optional<ApiClient> m_client;
    std::optional<UserRepository> m_users;
    std::optional<AuthenticationBloc> m_auth;
    std::optional<AppRouter> m_router;
    std::unique_ptr<LoginPage> m_page;
    QStringList m_locations;
    int m_chooserCalls = 0;
    std::optional<boost::json::object> m_chosen;
};

KAVSAR_TEST_MAIN(TestLoginPage)
#include "test_login_page.moc"
