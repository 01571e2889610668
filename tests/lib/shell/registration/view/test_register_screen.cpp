#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "kit/map/map_view.h"
#include "shell/registration/view/colored_text.h"
#include "shell/registration/view/register_screen.h"
#include "shell/sign_in/bloc/persisted_state_store.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "../../../core/repositories/b/repository_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::FakeResponse;

namespace {

const QString kPassword = QStringLiteral("pa55word");

QCoro::Task<std::optional<GeoPoint>> pickTashkent(QWidget*) {
    co_return GeoPoint{41.3, 69.25};
}

}  // namespace

class TestRegisterScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_dir.isValid());
        QVERIFY(m_fixture.startServer());
        m_settings.emplace(m_dir.filePath(QStringLiteral("tr.ini")), QSettings::IniFormat);
        m_tr.emplace(*m_settings, QStringLiteral("uz_UZ"));
    }

    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        m_fixture.server().on("GET", "/api/auth/check-phone", FakeResponse::text(200, "true"));
        m_fixture.server().on("GET", "/api/auth/check-username", FakeResponse::text(200, "true"));
        m_fixture.server().on("POST", "/api/auth/login", FakeResponse::json(401, QByteArray("{}")));
        m_store.emplace(m_dir.filePath(QStringLiteral("state-%1.json").arg(++m_run)),
                        toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_client.emplace(m_fixture.storage(), m_fixture.settings(true));
        m_users.emplace(*m_client, m_fixture.storage());
        m_goes.clear();
        RegisterScreen::Services services{
            .users = *m_users,
            .persistedState = *m_store,
            .session = m_fixture.storage(),
            .tr = *m_tr,
            .apiBase = m_fixture.server().url(QStringLiteral("/api/")),
            .mapTilesBase = m_fixture.server().url(QStringLiteral("/tiles/")),
            .hooks = {.enableAiMode = {}, .saveBusinessInfo = {}, .go = [this](const QString& l) { m_goes << l; }},
            .deviceLocation = nullptr,
            .pickLocation = pickTashkent,
        };
        m_screen = std::make_unique<RegisterScreen>(RegistrationStart{}, std::move(services));
        m_screen->resize(600, 800);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
        m_input = m_screen->findChild<QLineEdit*>(QStringLiteral("registerInput"));
        m_send = m_screen->findChild<QPushButton*>(QStringLiteral("registerSend"));
        QVERIFY(m_input && m_send);
    }

    void cleanup() {
        m_screen.reset();
        m_users.reset();
        m_client.reset();
    }

    void coloredText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spans");  // highlighted pieces in [brackets]
        QTest::newRow("plain") << "Salom"
                               << "Salom";
        QTest::newRow("one") << "nomi: <color>Karzinka</color>!"
                             << "nomi: |[Karzinka]|!";
        QTest::newRow("shortest match") << "<color>a</color> va <color>b</color>"
                                        << "[a]| va |[b]";
        QTest::newRow("any letter case") << "<COLOR>x</Color>"
                                         << "[x]";
        QTest::newRow("across a line break") << "<color>a\nb</color>"
                                             << "<color>a\nb</color>";
        QTest::newRow("unclosed") << "<color>ochiq"
                                  << "<color>ochiq";
    }

    void coloredText() {
        QFETCH(QString, text);
        QFETCH(QString, spans);
        QStringList pieces;
        for (const TextSpan& span : parseColoredText(text))
            pieces << (span.highlighted ? u'[' + span.text + u']' : span.text);
        QCOMPARE(pieces.join(u'|'), spans);
    }

    void markupFromOutsideStaysText() {
        const QString html = coloredTextHtml(QStringLiteral("<b>x</b> <img src=\"http://a/b.png\"> <color>&y</color>"));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
        QVERIFY(html.contains(QStringLiteral("&lt;img")));
        QVERIFY(!html.contains(QStringLiteral("<img")));
        QVERIFY(html.contains(QStringLiteral("font-weight: bold;\">&amp;y</span>")));
    }

    void blankInputIsIgnored() {
        const int bubbles = bubbleCount();
        m_input->setText(QStringLiteral("   "));
        QTest::keyClick(m_input, Qt::Key_Return);
        QTest::mouseClick(m_send, Qt::LeftButton);
        QCOMPARE(bubbleCount(), bubbles);
        QCOMPARE(m_screen->wizard().step(), RegistrationStep::businessName);
    }

    void sendTrimsAndEnterKeepsTheText() {
        m_input->setText(QStringLiteral("  Do'kon  "));
        QTest::mouseClick(m_send, Qt::LeftButton);
        QCOMPARE(m_screen->wizard().request().at("name"), boost::json::value("Do'kon"));
        QVERIFY(m_input->text().isEmpty());
        QCOMPARE(m_screen->wizard().step(), RegistrationStep::phoneNumber);
    }

    void wholeRegistrationThroughThePage() {
        m_fixture.server().on("POST", "/api/business/create", FakeResponse::text(200, "ok"));
        for (const QString& answer : {QStringLiteral("Do'kon"), QStringLiteral("+998901234567"), QStringLiteral("Ali"),
                                      QStringLiteral("Valiyev"), QStringLiteral("ali")}) {
            const RegistrationStep before = m_screen->wizard().step();
            m_input->setText(answer);
            QTest::keyClick(m_input, Qt::Key_Return);
            QTRY_VERIFY(m_screen->wizard().step() != before);
        }
        QCOMPARE(m_input->echoMode(), QLineEdit::Password);
        m_input->setText(kPassword);
        QTest::keyClick(m_input, Qt::Key_Return);
        QTRY_COMPARE(m_screen->wizard().step(), RegistrationStep::location);
        QCOMPARE(m_input->echoMode(), QLineEdit::Normal);
        // The password's bubble shows dots only.
        for (const QLabel* label : m_screen->findChildren<QLabel*>())
            QVERIFY(!label->text().contains(kPassword));
        QVERIFY(labelTexts().contains(QString(kPassword.size(), QChar(0x2022))));

        auto* finish = m_screen->findChild<QPushButton*>(QStringLiteral("registerFinish"));
        QVERIFY(finish->isHidden());
        auto* locate = m_screen->findChild<QPushButton*>(QStringLiteral("registerLocationButton"));
        QVERIFY(locate);
        QTest::mouseClick(locate, Qt::LeftButton);
        QTRY_VERIFY(!finish->isHidden());
        QVERIFY(!m_input->isVisible());
        auto* preview = m_screen->findChild<MapView*>(QStringLiteral("mapView"));
        QVERIFY(preview);
        QCOMPARE(preview->marker(), std::optional<GeoPoint>(GeoPoint{41.3, 69.25}));

        QTest::mouseClick(finish, Qt::LeftButton);
        QTRY_COMPARE(m_screen->wizard().step(), RegistrationStep::completed);
        QTRY_VERIFY(m_screen->findChild<QPushButton*>(QStringLiteral("registerLoginButton")));
        QVERIFY(m_screen->findChild<QPushButton*>(QStringLiteral("registerReset"))->isHidden());
        QVERIFY(!m_input->isVisible());
        QVERIFY(!finish->isVisible());
        QTest::mouseClick(m_screen->findChild<QPushButton*>(QStringLiteral("registerLoginButton")), Qt::LeftButton);
        QCOMPARE(m_goes, QStringList{QStringLiteral("/login")});
    }

    void serverTextIsShownAsText() {
        m_fixture.server().on("POST", "/api/business/create", FakeResponse::text(400, "<img src=\"http://x/y.png\">"));
        for (const QString& answer : {QStringLiteral("Do'kon"), QStringLiteral("+998901234567"), QStringLiteral("Ali"),
                                      QStringLiteral("Valiyev"), QStringLiteral("ali"), kPassword}) {
            const RegistrationStep before = m_screen->wizard().step();
            m_input->setText(answer);
            QTest::mouseClick(m_send, Qt::LeftButton);
            QTRY_VERIFY(m_screen->wizard().step() != before);
        }
        m_screen->wizard().pickLocation({41.3, 69.25});
        QTest::mouseClick(m_screen->findChild<QPushButton*>(QStringLiteral("registerFinish")), Qt::LeftButton);
        QTRY_VERIFY(labelTexts().join(u'\n').contains(QStringLiteral("Ro'yxatdan o'tishda xatolik: &lt;img")));
        QVERIFY(!labelTexts().join(u'\n').contains(QStringLiteral("<img")));
        QVERIFY(m_screen->findChild<QPushButton*>(QStringLiteral("registerFinish"))->isEnabled());
    }

    void startOverButton() {
        m_input->setText(QStringLiteral("Do'kon"));
        QTest::keyClick(m_input, Qt::Key_Return);
        QCOMPARE(m_screen->wizard().step(), RegistrationStep::phoneNumber);
        auto* reset = m_screen->findChild<QPushButton*>(QStringLiteral("registerReset"));
        QCOMPARE(reset->toolTip(), QStringLiteral("Hammasini boshidan boshlash"));
        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(m_screen->wizard().step(), RegistrationStep::businessName);
        QCOMPARE(bubbleCount(), 1);
    }

    void mapTilesOfThePreview() {
        MapView map(m_fixture.server().url(QStringLiteral("/tiles/")), GeoPoint{41.3, 69.25}, 15, false);
        map.resize(300, 150);
        map.show();
        const auto tilePaths = [this] {
            QStringList paths;
            for (const auto& request : m_fixture.server().requests()) {
                if (request.path.startsWith(QStringLiteral("/tiles/")) &&
                    request.header("User-Agent") == QByteArray("com.sarvinq.app"))
                    paths << request.path;
            }
            return paths;
        };
        // The centre's tile and its neighbours that the width reaches.
        QTRY_VERIFY2(tilePaths().contains(QStringLiteral("/tiles/15/22687/12249.png")),
                     qPrintable(tilePaths().join(u' ')));
        QTRY_VERIFY(tilePaths().contains(QStringLiteral("/tiles/15/22686/12249.png")));
        const GeoPoint middle = map.pointAt(QPointF(150, 75));
        QVERIFY(qAbs(middle.latitude - 41.3) < 1e-9 && qAbs(middle.longitude - 69.25) < 1e-9);
    }

private:
    int bubbleCount() const {
        int count = 0;
        for (const QWidget* widget : m_screen->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (name.startsWith(QStringLiteral("botMessage")) || name.startsWith(QStringLiteral("userMessage")))
                ++count;
        }
        return count;
    }

    QStringList labelTexts() const {
        QStringList texts;
        for (const QLabel* label : m_screen->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    kavsar::testing::RepositoryFixture m_fixture;
    QTemporaryDir m_dir;
    int m_run = 0;
    std::optional<QSettings> m_settings;
    std::optional<Tr> m_tr;
    std::optional<PersistedStateStore> m_store;
    std::optional<ApiClient> m_client;
    std::optional<UserRepository> m_users;
    std::unique_ptr<RegisterScreen> m_screen;
    QLineEdit* m_input = nullptr;
    QPushButton* m_send = nullptr;
    QStringList m_goes;
};

KAVSAR_TEST_MAIN(TestRegisterScreen)
#include "test_register_screen.moc"
