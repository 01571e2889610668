// The profile page offscreen against the fake server: the user card, the edit dialog, the
// sales-channel cards and their dialogs, the Meta deep link and account deactivation.

#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "kit/style/shown_messages.h"
#include "kit/widgets/app_dialog.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/profile/screen/profil_screen.h"
#include "shell/profile/view/edit_profile_dialog.h"
#include "shell/profile/view/profile_links.h"
#include "shell/profile/view/telegram_sales_dialog.h"
#include "shell/profile/widgets/full_width_deactivate_button.h"
#include "shell/profile/widgets/profile_avatar.h"
#include "shell/root/platform_channels.h"
#include "support/http/client_fixture.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/router/router.h"

#include "lib/shell/shell_testing.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::testing;
using kavsar::EditProfileDialog;
using kavsar::ProfileAvatar;
using kavsar::ProfilScreen;

namespace {

const QByteArray kFullRecord =
    R"({"firstName":"Ali","lastName":"Valiyev","username":"ali","phoneNumber":"+998901234567",)"
    R"("role":{"name":"Admin"},"photo":{"id":"ph-1"},"business":{"id":7,"category":{"id":"c-1"}}})";

template <typename T = QWidget>
T* topLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            if (auto* typed = qobject_cast<T*>(widget))
                return typed;
    }
    return nullptr;
}

QString labelText(QWidget* parent, const QString& name) {
    auto* label = child<QLabel>(parent, name);
    return label ? label->text() : QStringLiteral("<no label>");
}

qsizetype countOf(FakeHttpServer& server, const QByteArray& requestLine) {
    qsizetype count = 0;
    for (const RecordedRequest& request : server.requests())
        if (request.requestLine == requestLine + " HTTP/1.1")
            ++count;
    return count;
}

RecordedRequest lastOf(FakeHttpServer& server, const QByteArray& requestLine) {
    RecordedRequest found;
    for (const RecordedRequest& request : server.requests())
        if (request.requestLine == requestLine + " HTTP/1.1")
            found = request;
    return found;
}

}  // namespace

class ProfilScreenTest : public QObject {
    Q_OBJECT

private:
    static constexpr char kToken[] = "profile-secret-token";

    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<AuthenticationBloc> m_authentication;
    toolkit::channels::ChannelRegistry m_channels;
    std::unique_ptr<QWidget> m_window;
    QPointer<ProfilScreen> m_page;

    FakeHttpServer& server() { return m_fixture->server; }

    void signIn() {
        m_fixture->signIn(QString::fromLatin1(kToken));
        runTask(m_fixture->userStorage->setUserId(QStringLiteral("user-1")));
    }
    // The address of a stored attachment on the fake server.
    QString imageUrl(const QString& id) {
        return server().url(QStringLiteral("/api/attachment/download/") + id).toString();
    }

    // "key: value" with the key's text in the current language.
    // A row of the card as the current language writes it: "Login" and "Tel" are keys with
    // their colon, the others keys before it; a missing value is named in the language too.
    QString translated(const QString& label) const {
        const qsizetype colon = label.indexOf(QStringLiteral(": "));
        const QString key = label.left(colon);
        QString value = label.mid(colon + 2);
        if (value == u"Noma’lum")
            value = m_tr->text(value);
        const bool withColon = key == QLatin1String("Login") || key == QLatin1String("Tel");
        return (withColon ? m_tr->text(key + QStringLiteral(": ")) : m_tr->text(key) + QStringLiteral(": ")) + value;
    }

    void answerUser(const QByteArray& record) {
        server().on("GET", "/api/user/userMe", FakeResponse::json(200, record));
    }

    // A shown page in a window of its own, its first load answered.
    ProfilScreen* openPage(const QByteArray& record = kFullRecord) {
        answerUser(record);
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 1400);
        auto* layout = new QVBoxLayout(m_window.get());
        m_page = new ProfilScreen(*m_fixture->client, *m_authentication, *m_tr, m_channels, m_window.get());
        layout->addWidget(m_page);
        m_window->show();
        return m_page;
    }

    void waitLoaded() {
        QTRY_VERIFY(m_page->findChild<QToolButton*>(QStringLiteral("editProfileButton"))->isEnabled());
    }

    QString writeImage() {
        const QString path = m_fixture->filePath(QStringLiteral("new-photo.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path);
        return path;
    }

    EditProfileDialog* openEditDialog() {
        waitLoaded();
        QTest::mouseClick(child<QToolButton>(m_page, QStringLiteral("editProfileButton")), Qt::LeftButton);
        EditProfileDialog* dialog = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (dialog = topLevel<EditProfileDialog>(QStringLiteral("editProfileDialog"))); }))
            return nullptr;
        return dialog;
    }

    void typePasswords(EditProfileDialog* dialog, const QString& password, const QString& confirmation) {
        child<QLineEdit>(dialog, QStringLiteral("newPasswordField"))->setText(password);
        child<QLineEdit>(dialog, QStringLiteral("confirmPasswordField"))->setText(confirmation);
    }

    void confirmDeactivation() {
        QTest::mouseClick(child<QPushButton>(m_page, QStringLiteral("deactivateButton")), Qt::LeftButton);
        QDialog* confirmation = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (confirmation = topLevel<QDialog>(QStringLiteral("deactivateConfirmDialog"))); }));
        QTest::mouseClick(child<QPushButton>(confirmation, QStringLiteral("acceptButton")), Qt::LeftButton);
    }

    QString notice() { return labelText(m_window.get(), QStringLiteral("flushNotice")); }

    void tapChannel(const QString& key) {
        QTest::mouseClick(child<QWidget>(m_page, QStringLiteral("channel_") + key), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<ClientFixture>();
        m_tr = std::make_unique<Tr>(*ApiClient::preferences(), QStringLiteral("en"));
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        m_authentication = std::make_unique<AuthenticationBloc>(*m_users);
    }

    void init() {
        server().clearRoutes();
        server().clearRequests();
        signIn();
        runTask(m_fixture->userStorage->setBusinessId(QString()));
    }

    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                delete widget;
        m_window.reset();
    }

    // --- the user card --------------------------------------------------------------------

    void loadShowsTheUser_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("businessId");
        QTest::newRow("full record") << kFullRecord
                                     << QStringList{"first_name: Ali", "last_name: Valiyev", "Login: ali",
                                                    "Tel: +998901234567", "role.title: Admin"}
                                     << "ph-1"
                                     << "7";
        QTest::newRow("missing names and role")
            << QByteArray(R"({"lastName":null,"username":"ali","phoneNumber":"1","business":{"id":"b-2"}})")
            << QStringList{"first_name: Noma’lum", "last_name: Noma’lum", "Login: ali", "Tel: 1",
                           "role.title: Noma’lum"}
            << ""
            << "b-2";
        QTest::newRow("role without name, no business")
            << QByteArray(R"({"firstName":"Ali","lastName":"V","username":"u","phoneNumber":"2","role":{}})")
            << QStringList{"first_name: Ali", "last_name: V", "Login: u", "Tel: 2", "role.title: Noma’lum"} << ""
            << "";
    }
    void loadShowsTheUser() {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, labels);
        QFETCH(QString, photo);
        QFETCH(QString, businessId);
        openPage(record);
        waitLoaded();
        const QStringList names{"firstNameLabel", "lastNameLabel", "loginLabel", "phoneLabel", "roleLabel"};
        for (qsizetype index = 0; index < names.size(); ++index)
            QCOMPARE(labelText(m_page, names[index]), translated(labels[index]));
        // The card follows a change of language at once, the values as sent kept.
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        const auto restore = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("en")); });
        for (qsizetype index = 0; index < names.size(); ++index)
            QCOMPARE(labelText(m_page, names[index]), translated(labels[index]));
        auto* avatar = child<ProfileAvatar>(m_page, QStringLiteral("profileAvatar"));
        QCOMPARE(avatar->photoUrl(), photo.isEmpty() ? QString() : imageUrl(photo));
        if (photo.isEmpty())
            QVERIFY(avatar->showsLogo());
        QCOMPARE(m_page->businessId(), businessId);
        // The user's own record, read with the token; the previous row's photo download may
        // land on the server after the reset, so it is found by its line, not its place.
        std::optional<RecordedRequest> userMe;
        for (const RecordedRequest& request : server().requests()) {
            if (request.requestLine == QByteArray("GET /api/user/userMe HTTP/1.1") && !userMe)
                userMe = request;
        }
        QVERIFY(userMe);
        QCOMPARE(userMe->header("Authorization"), QByteArray("Bearer ") + kToken);
    }

    void photoOutsideTheServerShowsTheLogo() {
        openPage();
        waitLoaded();
        auto* avatar = child<ProfileAvatar>(m_page, QStringLiteral("profileAvatar"));
        // The record's own photo is fetched once; on a loaded machine it may still be on its way.
        QTRY_COMPARE(countOf(server(), "GET /api/attachment/download/ph-1"), 1);
        avatar->setPhotoUrl(QStringLiteral("ftp://127.0.0.1/photo.png"));
        QVERIFY(avatar->showsLogo());
        QTest::qWait(50);
        QCOMPARE(countOf(server(), "GET /api/attachment/download/ph-1"), 1);
    }

    void failedLoadKeepsTheCardAndTheEditorClosed() {
        server().on("GET", "/api/user/userMe", FakeResponse::text(500, "down"));
        LogRecorder log;
        m_window = std::make_unique<QWidget>();
        m_page = new ProfilScreen(*m_fixture->client, *m_authentication, *m_tr, m_channels, m_window.get());
        m_window->show();
        QTRY_VERIFY(LogRecorder::all().contains(QStringLiteral("Foydalanuvchi ma’lumotlarini olishda xato: ")));
        QCOMPARE(labelText(m_page, "firstNameLabel"), translated(QStringLiteral("first_name: ")));
        QVERIFY(!child<QToolButton>(m_page, QStringLiteral("editProfileButton"))->isEnabled());
    }

    void wrongKindKeepsWhatWasShown() {
        openPage();
        waitLoaded();
        answerUser(R"({"firstName":"Vali","lastName":5})");
        LogRecorder log;
        m_page->fetchUserData();
        QTRY_VERIFY(LogRecorder::all().contains(QStringLiteral("Foydalanuvchi ma’lumotlarini olishda xato: ")));
        QCOMPARE(labelText(m_page, "firstNameLabel"), translated(QStringLiteral("first_name: Ali")));
    }

    void newestLoadWins() {
        openPage();
        waitLoaded();
        int calls = 0;
        server().on("GET", "/api/user/userMe", [&calls](const RecordedRequest&) {
            ++calls;
            if (calls == 1)
                return FakeResponse::json(200, QByteArray(R"({"firstName":"Old"})"))
                    .withDelay(std::chrono::milliseconds(400));
            return FakeResponse::json(200, QByteArray(R"({"firstName":"New"})"));
        });
        m_page->fetchUserData();
        QTRY_COMPARE(calls, 1);
        m_page->fetchUserData();
        QTRY_COMPARE(labelText(m_page, "firstNameLabel"), translated(QStringLiteral("first_name: New")));
        QTest::qWait(600);
        QCOMPARE(labelText(m_page, "firstNameLabel"), translated(QStringLiteral("first_name: New")));
    }

    // --- the edit dialog ------------------------------------------------------------------

    void passwordCheck_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("mismatch");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("both empty") << ""
                                    << "" << false << false;
        QTest::newRow("only new") << "abc"
                                  << "" << false << false;
        QTest::newRow("only confirmation") << ""
                                           << "abc" << false << false;
        QTest::newRow("different") << "abc"
                                   << "abd" << true << false;
        QTest::newRow("spaces count") << "abc"
                                      << "abc " << true << false;
        QTest::newRow("equal") << "abc"
                               << "abc" << false << true;
    }
    void passwordCheck() {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, mismatch);
        QFETCH(bool, canSave);
        openPage();
        EditProfileDialog* dialog = openEditDialog();
        QVERIFY(dialog);
        QVERIFY(!child<QPushButton>(dialog, QStringLiteral("saveButton"))->isEnabled());
        typePasswords(dialog, password, confirmation);
        QCOMPARE(dialog->passwordsDiffer(), mismatch);
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("passwordMismatch"))->isVisible(), mismatch);
        QCOMPARE(child<QPushButton>(dialog, QStringLiteral("saveButton"))->isEnabled(), canSave);
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("newPasswordField"))->echoMode(), QLineEdit::Password);
        QVERIFY(!child<QLineEdit>(dialog, QStringLiteral("loginField"))->isEnabled());
    }

    void save_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("told");
        QTest::newRow("accepted") << "200" << true << QString();
        QTest::newRow("refused") << "400" << false << QStringLiteral("The profile could not be updated: m");
        QTest::newRow("created is not accepted") << "201" << false << QStringLiteral("The profile could not be updated: m");
        QTest::newRow("offline") << "drop" << false
                                 << QStringLiteral("The profile could not be updated: No connection to the server");
    }
    void save() {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(QString, told);
        QStringList shown;
        kavsar::ShownMessages::watch([&shown](const QString& text) { shown << text; });
        const auto stopWatching = qScopeGuard([] { kavsar::ShownMessages::watch({}); });
        openPage();
        EditProfileDialog* dialog = openEditDialog();
        QVERIFY(dialog);
        const QPointer<EditProfileDialog> alive(dialog);
        server().on("PUT", "/api/user",
                    answer == QLatin1String("drop")
                        ? FakeResponse::drop()
                        : FakeResponse::json(answer.toInt(), QByteArray(R"({"message":"m"})")));
        child<QLineEdit>(dialog, QStringLiteral("firstNameField"))->setText(QStringLiteral("Alijon"));
        typePasswords(dialog, QStringLiteral("n3w-pass"), QStringLiteral("n3w-pass"));
        const qsizetype loadsBefore = countOf(server(), "GET /api/user/userMe");
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_VERIFY(countOf(server(), "PUT /api/user") >= 1);
        const RecordedRequest request = lastOf(server(), "PUT /api/user");
        QCOMPARE(request.body, QByteArray(R"({"firstName":"Alijon","lastName":"Valiyev","password":"n3w-pass",)"
                                          R"("prePassword":"n3w-pass","photoId":null,"username":"ali"})"));
        if (closes) {
            QTRY_VERIFY(!alive || !alive->isVisible());
            QTRY_COMPARE(countOf(server(), "GET /api/user/userMe"), loadsBefore + 1);
            return;
        }
        // The form stays filled and can be sent again, and the user is told why it did not go.
        QTRY_VERIFY(child<QPushButton>(dialog, QStringLiteral("saveButton"))->isEnabled());
        QTRY_VERIFY2(shown.contains(told), qPrintable(shown.join(u'|')));
        QVERIFY(dialog->isVisible());
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("firstNameField"))->text(), QStringLiteral("Alijon"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("newPasswordField"))->text(), QStringLiteral("n3w-pass"));
        QCOMPARE(countOf(server(), "GET /api/user/userMe"), loadsBefore);
    }

    void oneSaveAtATime() {
        openPage();
        EditProfileDialog* dialog = openEditDialog();
        QVERIFY(dialog);
        server().on("PUT", "/api/user",
                    FakeResponse::json(400, QByteArray("{}")).withDelay(std::chrono::milliseconds(300)));
        typePasswords(dialog, QStringLiteral("p"), QStringLiteral("p"));
        auto* save = child<QPushButton>(dialog, QStringLiteral("saveButton"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(!save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(save->isEnabled());
        QCOMPARE(countOf(server(), "PUT /api/user"), 1);
    }

    void uploadedPhotoShowsAtOnceAndIsSent() {
        openPage();
        EditProfileDialog* dialog = openEditDialog();
        QVERIFY(dialog);
        server().on("POST", "/api/attachment/upload",
                    FakeResponse::json(200, QByteArray(R"({"object":{"id":"ph-2"}})")));
        server().on("PUT", "/api/user", FakeResponse::json(200, QByteArray("{}")));
        QTest::mouseClick(child<QWidget>(dialog, QStringLiteral("editProfilePhoto")), Qt::LeftButton);
        QFileDialog* picker = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (picker = topLevel<QFileDialog>(QStringLiteral("pickImageDialog"))); }));
        picker->selectFile(writeImage());
        static_cast<QDialog*>(picker)->accept();
        auto* pageAvatar = child<ProfileAvatar>(m_page, QStringLiteral("profileAvatar"));
        QTRY_COMPARE(pageAvatar->photoUrl(), imageUrl(QStringLiteral("ph-2")));
        QCOMPARE(dialog->photoId(), std::optional<QString>(QStringLiteral("ph-2")));
        typePasswords(dialog, QStringLiteral("p"), QStringLiteral("p"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_COMPARE(countOf(server(), "PUT /api/user"), 1);
        QVERIFY(lastOf(server(), "PUT /api/user").body.contains(R"("photoId":"ph-2")"));
    }

    void cancelledPickChangesNothing() {
        openPage();
        EditProfileDialog* dialog = openEditDialog();
        QVERIFY(dialog);
        QTest::mouseClick(child<QWidget>(dialog, QStringLiteral("editProfilePhoto")), Qt::LeftButton);
        QFileDialog* picker = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (picker = topLevel<QFileDialog>(QStringLiteral("pickImageDialog"))); }));
        picker->reject();
        QTest::qWait(50);
        QCOMPARE(countOf(server(), "POST /api/attachment/upload"), 0);
        QCOMPARE(dialog->photoId(), std::nullopt);
        QCOMPARE(child<ProfileAvatar>(m_page, QStringLiteral("profileAvatar"))->photoUrl(),
                 imageUrl(QStringLiteral("ph-1")));
    }

    // --- sales channels -------------------------------------------------------------------

    void channelsOpenTheirDialogs_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("telegram") << "sell_on_telegram"
                                  << "telegramSalesDialog";
        QTest::newRow("personal app") << "sell_on_personal_app"
                                      << "personalAppDialog";
        QTest::newRow("instagram") << "sell_on_instagram"
                                   << "metaSalesDialog";
        QTest::newRow("facebook") << "sell_on_facebook"
                                  << "metaSalesDialog";
    }
    void channelsOpenTheirDialogs() {
        QFETCH(QString, key);
        QFETCH(QString, dialog);
        openPage();
        waitLoaded();
        tapChannel(key);
        QTRY_VERIFY(topLevel<QDialog>(dialog));
        QVERIFY(topLevel<QDialog>(dialog)->isModal());
        QCOMPARE(countOf(server(), "GET /api/user/userMe"), 1);
    }

    // The bot settings open as the messenger bot's dialog, through the opener that feature
    // registers; a save it reports is confirmed here.
    void botSettingsOpenTheRegisteredDialog_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("closed") << false;
    }
    void botSettingsOpenTheRegisteredDialog() {
        QFETCH(bool, saved);
        QString asked;
        TelegramSalesDialog::setSettingsDialogOpener(
            [&asked, saved](QWidget*, QString businessId) -> QCoro::Task<bool> {
                asked = businessId;
                co_return saved;
            });
        openPage(R"({"firstName":"A","business":{"id":12}})");
        waitLoaded();
        tapChannel(QStringLiteral("sell_on_telegram"));
        QDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = topLevel<QDialog>(QStringLiteral("telegramSalesDialog"))); }));
        QTest::mouseClick(child<QWidget>(dialog, QStringLiteral("telegramSettingsButton")), Qt::LeftButton);
        TelegramSalesDialog::setSettingsDialogOpener({});
        QCOMPARE(asked, QStringLiteral("12"));
        const bool toasted = QTest::qWaitFor(
            [&] { return dialog->window()->findChild<QLabel*>(QStringLiteral("appToastMessage")) != nullptr; },
            saved ? 2000 : 200);
        QCOMPARE(toasted, saved);
    }

    void copiedShopLinkNamesTheBusiness() {
        openPage(R"({"firstName":"A","business":{"id":12}})");
        waitLoaded();
        tapChannel(QStringLiteral("sell_on_telegram"));
        QDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = topLevel<QDialog>(QStringLiteral("telegramSalesDialog"))); }));
        QTest::mouseClick(child<QWidget>(dialog, QStringLiteral("copyUrlButton")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://127.0.0.1:9/?businessId=12"));
        QCOMPARE(kavsar::ProfileLinks::shopLink(QStringLiteral("12")),
                 QStringLiteral("http://127.0.0.1:9/?businessId=12"));
    }

    void missingBusinessIdIsLookedUpOnce_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("opens");
        QTest::newRow("found") << "found" << true;
        QTest::newRow("still none") << "none" << false;
        QTest::newRow("lookup fails") << "fails" << false;
    }
    void missingBusinessIdIsLookedUpOnce() {
        QFETCH(QString, second);
        QFETCH(bool, opens);
        openPage(R"({"firstName":"A","business":{"id":null}})");
        waitLoaded();
        if (second == QLatin1String("found"))
            answerUser(R"({"business":{"id":"b-55"}})");
        else if (second == QLatin1String("fails"))
            server().on("GET", "/api/user/userMe", FakeResponse::text(500, "down"));
        LogRecorder log;
        tapChannel(QStringLiteral("sell_on_telegram"));
        QTRY_COMPARE(countOf(server(), "GET /api/user/userMe"), 2);
        if (opens) {
            QTRY_VERIFY(topLevel<QDialog>(QStringLiteral("telegramSalesDialog")));
            QCOMPARE(runTask(m_fixture->userStorage->fetchBusinessID()), QStringLiteral("b-55"));
            QCOMPARE(m_page->businessId(), QStringLiteral("b-55"));
            tapChannel(QStringLiteral("sell_on_personal_app"));
            QTRY_VERIFY(topLevel<QDialog>(QStringLiteral("personalAppDialog")));
            QCOMPARE(countOf(server(), "GET /api/user/userMe"), 2);
            return;
        }
        QTRY_VERIFY(LogRecorder::all().contains(QStringLiteral("❌ Biznes ID topilmadi")));
        QTest::qWait(50);
        QVERIFY(!topLevel<QDialog>(QStringLiteral("telegramSalesDialog")));
        QCOMPARE(runTask(m_fixture->userStorage->fetchBusinessID()), QString());
    }

    void dialogsOpenPagesOnTheRouter_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("location");
        QTest::newRow("telegram messages") << "telegramMessagesButton"
                                           << "/tgchat";
    }
    void dialogsOpenPagesOnTheRouter() {
        QFETCH(QString, button);
        QFETCH(QString, location);
        answerUser(kFullRecord);
        auto stand = [](const QString& name) {
            return [name](const toolkit::router::RouteState&) -> std::unique_ptr<QWidget> {
                auto label = std::make_unique<QLabel>(name);
                label->setObjectName(name);
                return label;
            };
        };
        toolkit::router::RouterConfig config;
        config.routes = {
            toolkit::router::Route{.path = "/",
                                   .builder = [this](const toolkit::router::RouteState&) -> std::unique_ptr<QWidget> {
                                       return std::make_unique<ProfilScreen>(*m_fixture->client, *m_authentication,
                                                                             *m_tr, m_channels);
                                   }},
            toolkit::router::Route{.path = "/tgchat", .builder = stand(QStringLiteral("tgchat"))},
            toolkit::router::Route{.path = "/referral", .builder = stand(QStringLiteral("referral"))},
        };
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 1400);
        auto* layout = new QVBoxLayout(m_window.get());
        auto* router = new toolkit::router::Router(config, m_window.get());
        layout->addWidget(router);
        m_window->show();
        QTRY_VERIFY(qobject_cast<ProfilScreen*>(router->currentPage()));
        m_page = qobject_cast<ProfilScreen*>(router->currentPage());
        waitLoaded();

        tapChannel(QStringLiteral("sell_on_telegram"));
        QDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (dialog = topLevel<QDialog>(QStringLiteral("telegramSalesDialog"))); }));
        QTest::mouseClick(child<QWidget>(dialog, button), Qt::LeftButton);
        QTRY_COMPARE(router->currentLocation(), location);
        QCOMPARE(topLevel<QDialog>(QStringLiteral("telegramSalesDialog")) == nullptr,
                 location == QLatin1String("/tgchat"));
        router->pop();
        QTRY_VERIFY(qobject_cast<ProfilScreen*>(router->currentPage()));
        QTest::mouseClick(child<QPushButton>(router->currentPage(), QStringLiteral("referralStartButton")),
                          Qt::LeftButton);
        QTRY_COMPARE(router->currentLocation(), QStringLiteral("/referral"));
    }

    // --- the Meta deep link ---------------------------------------------------------------

    void metaConnectedLinkShowsTheNotice_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("meta connected") << "velqora://meta-connected"
                                        << "Meta ulanish yakunlandi";
        QTest::newRow("other host") << "velqora://other"
                                    << "<no label>";
    }
    void metaConnectedLinkShowsTheNotice() {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        openPage();
        waitLoaded();
        runTask(m_channels.deliverToApplication(QString::fromLatin1(platform_channels::kDeepLinks),
                                                QString::fromLatin1(ProfilScreen::kDeepLinkMethod),
                                                QVariantMap{{QStringLiteral("url"), url}}));
        QCOMPARE(notice(), expected);
    }

    void linkAfterThePageWentShowsNothing() {
        openPage();
        waitLoaded();
        delete m_page;
        // The application's one deep-link source still takes the link; nobody shows it.
        runTask(m_channels.deliverToApplication(
            QString::fromLatin1(platform_channels::kDeepLinks), QString::fromLatin1(ProfilScreen::kDeepLinkMethod),
            QVariantMap{{QStringLiteral("url"), QStringLiteral("velqora://meta-connected")}}));
        QCOMPARE(notice(), QStringLiteral("<no label>"));
    }

    void aLinkOfAnotherSchemeShowsNothing() {
        openPage();
        waitLoaded();
        runTask(m_channels.deliverToApplication(
            QString::fromLatin1(platform_channels::kDeepLinks), QString::fromLatin1(ProfilScreen::kDeepLinkMethod),
            QVariantMap{{QStringLiteral("url"), QStringLiteral("https://meta-connected")}}));
        QCOMPARE(notice(), QStringLiteral("<no label>"));
    }

    // --- deactivation ---------------------------------------------------------------------

    void cancelSendsNothing() {
        openPage();
        waitLoaded();
        QTest::mouseClick(child<QPushButton>(m_page, QStringLiteral("deactivateButton")), Qt::LeftButton);
        QDialog* confirmation = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (confirmation = topLevel<QDialog>(QStringLiteral("deactivateConfirmDialog"))); }));
        QTest::mouseClick(child<QPushButton>(confirmation, QStringLiteral("rejectButton")), Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(countOf(server(), "PUT /api/user/user-1/deactivate"), 0);
        QVERIFY(child<QPushButton>(m_page, QStringLiteral("deactivateButton"))->isEnabled());
    }

    // The question in the frame follows a language chosen while it is open: title, message
    // and both buttons.
    void deactivationQuestionFollowsTheLanguage() {
        openPage();
        waitLoaded();
        const auto backToEnglish = qScopeGuard([this] { m_tr->setLanguage(QStringLiteral("en")); });
        QTest::mouseClick(child<QPushButton>(m_page, QStringLiteral("deactivateButton")), Qt::LeftButton);
        AppDialog* question = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (question = topLevel<AppDialog>(QStringLiteral("deactivateConfirmDialog"))); }));
        const auto shown = [question] {
            return QStringList{question->title(), labelText(question, QStringLiteral("dialogContent")),
                               child<QPushButton>(question, QStringLiteral("rejectButton"))->text(),
                               child<QPushButton>(question, QStringLiteral("acceptButton"))->text()};
        };
        const auto expected = [this] {
            QStringList texts;
            for (const char* key : {"confirm_title", "confirm_content", "cancel", "confirm_yes"})
                texts << m_tr->text(QStringLiteral("deactivate.") + QLatin1String(key));
            return texts;
        };
        const QStringList english = expected();
        QCOMPARE(shown(), english);
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QVERIFY(expected() != english);
        QCOMPARE(shown(), expected());
        QTest::mouseClick(child<QPushButton>(question, QStringLiteral("rejectButton")), Qt::LeftButton);
    }

    void refusedDeactivationKeepsTheSession_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("403") << "403"
                             << "Siz bu amalni bajara olmaysiz";
        QTest::newRow("404") << "404"
                             << "Foydalanuvchi topilmadi";
        QTest::newRow("500") << "500"
                             << "Xatolik yuz berdi";
        QTest::newRow("offline") << "drop"
                                 << "Xatolik yuz berdi";
        // A proxy's page sent with 200: the account is still there, and so is the session.
        QTest::newRow("a proxy's page with 200") << "proxy"
                                                 << "Xatolik yuz berdi";
    }
    void refusedDeactivationKeepsTheSession() {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        openPage();
        waitLoaded();
        server().on("PUT", "/api/user/user-1/deactivate",
                    answer == QLatin1String("drop") ? FakeResponse::drop()
                    : answer == QLatin1String("proxy")
                        ? FakeResponse::text(200, "<html>502 Bad Gateway</html>", "text/html")
                        : FakeResponse::json(answer.toInt(), QByteArray(R"({"message":"no"})")));
        confirmDeactivation();
        QTRY_COMPARE(notice(), expected);
        QTRY_VERIFY(child<QPushButton>(m_page, QStringLiteral("deactivateButton"))->isEnabled());
        QVERIFY(!topLevel<QDialog>(QStringLiteral("deactivateSuccessDialog")));
        QCOMPARE(runTask(m_fixture->userStorage->fetchUserId()), QStringLiteral("user-1"));
        QVERIFY(runTask(m_fixture->client->currentToken()));
    }

    void acceptedDeactivationEndsTheSession_data() {
        QTest::addColumn<bool>("pageGoes");
        QTest::newRow("page shown") << false;
        QTest::newRow("page gone before the answer") << true;
    }
    void acceptedDeactivationEndsTheSession() {
        QFETCH(bool, pageGoes);
        openPage();
        waitLoaded();
        QTRY_COMPARE(m_authentication->status(), AuthStatus::Authenticated);
        server().on(
            "PUT", "/api/user/user-1/deactivate",
            FakeResponse::json(200, QByteArray(R"({"message":"ok"})")).withDelay(std::chrono::milliseconds(200)));
        LogRecorder log;
        confirmDeactivation();
        QTRY_COMPARE(countOf(server(), "PUT /api/user/user-1/deactivate"), 1);
        if (pageGoes)
            delete m_page;
        QTRY_COMPARE(m_authentication->status(), AuthStatus::Unauthenticated);
        QVERIFY(!runTask(m_fixture->client->currentToken()));
        QCOMPARE(runTask(m_fixture->userStorage->fetchUserId()), QString());
        QCOMPARE(runTask(m_fixture->userStorage->fetchPermissions()), QStringList());
        const RecordedRequest request = lastOf(server(), "PUT /api/user/user-1/deactivate");
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + kToken);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(request.body.isEmpty());
        if (!pageGoes) {
            QTRY_VERIFY(topLevel<QDialog>(QStringLiteral("deactivateSuccessDialog")));
            QCOMPARE(notice(), QStringLiteral("Hisobingiz muvaffaqiyatli o‘chirildi"));
        }
        QVERIFY(!LogRecorder::all().contains(QLatin1String(kToken)));
    }

    void userIdIsNeverEmptyOrUnencodedInThePath_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("dot dot") << ".." << QByteArray();
        QTest::newRow("slash") << "a/b" << QByteArray("PUT /api/user/a%2Fb/deactivate HTTP/1.1");
    }
    void userIdIsNeverEmptyOrUnencodedInThePath() {
        QFETCH(QString, userId);
        QFETCH(QByteArray, expected);
        openPage();
        waitLoaded();
        runTask(m_fixture->userStorage->setUserId(userId));
        server().route("PUT", Match::Prefix, QStringLiteral("/api/user/"), FakeResponse::json(404, QByteArray("{}")));
        const bool deactivated = runTask(m_page->deactivateAccount());
        QVERIFY(!deactivated);
        qsizetype deactivations = 0;
        for (const RecordedRequest& request : server().requests())
            if (request.method == "PUT")
                ++deactivations;
        QCOMPARE(deactivations, expected.isEmpty() ? 0 : 1);
        if (!expected.isEmpty())
            QCOMPARE(lastOf(server(), expected.chopped(9)).requestLine, expected);
        if (expected.isEmpty()) {
            QCOMPARE(notice(), QStringLiteral("Xatolik yuz berdi"));
        }
        QVERIFY(runTask(m_fixture->client->currentToken()));
    }
};

KAVSAR_TEST_MAIN(ProfilScreenTest)
#include "test_profile_screen.moc"
