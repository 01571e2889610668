// The website builder page offscreen against the fake server: only the server's "none"
// opens the create view (any other failed read offers a retry), creation, the chat with the
// generator and its replies, images and their library, publishing, the layout by width, and
// the native preview with its slider.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/website/view/website_builder_dialogs.h"
#include "features/website/view/website_builder_page.h"
#include "features/website/view/website_preview.h"
#include "features/website/view/website_preview_dialog.h"
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::website;
using namespace kavsar::testing;

namespace {

boost::json::value builderJson(std::string_view text) {
    return toolkit::json::parse(text);
}

using Screen = WebsiteBuilderPage::Screen;

const QByteArray kSite =
    "{\"id\":\"w-1\",\"name\":\"Olma do‘koni\",\"revision\":2.0,\"status\":\"DRAFT\",\n    "
    "\"configJson\":\"{\\\"pages\\\":[{\\\"sections\\\":[{\\\"type\\\":\\\"HERO\\\",\\\"config\\\":{\\\"title\\\":"
    "\\\"Yangi hosil\\\"}},{\\\"type\\\":\\\"PRODUCT_CATALOG\\\"}]}]}\"}";
const QByteArray kArtifact =
    "{\"htmlCode\":\"<h1>Olma</h1>\",\"cssCode\":\"h1{}\",\"jsCode\":\"document.title='Olma'\"}";

QString noticeText() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLabel* label : top->findChildren<QLabel*>(QStringLiteral("websiteNoticeText"))) {
            if (label->isVisible())
                return label->text();
        }
    }
    return {};
}

QCoro::Task<QList<QFileInfo>> picked(QList<QFileInfo> files) {
    co_return files;
}

}  // namespace

class TestWebsiteBuilderPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        m_opened.clear();
        m_files.clear();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void theScreenAfterARead_data() {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("hasWebsite");
        QTest::addColumn<Screen>("screen");
        QTest::newRow("a website") << false << true << Screen::workspace;
        QTest::newRow("the server's none") << false << false << Screen::create;
        QTest::newRow("a failed read") << true << false << Screen::loadFailed;
    }
    void theScreenAfterARead() {
        QFETCH(bool, failed);
        QFETCH(bool, hasWebsite);
        QFETCH(Screen, screen);
        QCOMPARE(WebsiteBuilderPage::screenAfterRead(failed, hasWebsite), screen);
    }

    // Creating a site after a failed read would give the business a second one.
    void onlyTheServersNoneOpensTheCreateView_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Screen>("screen");
        QTest::newRow("200: the workspace") << 200 << kSite << Screen::workspace;
        QTest::newRow("404: none, the create view")
            << 404 << QByteArray("{\"message\":\"not found\"}") << Screen::create;
        QTest::newRow("403: a failure") << 403 << QByteArray("{\"message\":\"no\"}") << Screen::loadFailed;
        QTest::newRow("400: a failure") << 400 << QByteArray("{}") << Screen::loadFailed;
        QTest::newRow("500: a failure") << 500 << QByteArray("{}") << Screen::loadFailed;
        QTest::newRow("dropped: a failure") << 0 << QByteArray() << Screen::loadFailed;
    }
    void onlyTheServersNoneOpensTheCreateView() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Screen, screen);
        serveMine(status == 0 ? FakeResponse::drop() : FakeResponse::json(status, body));
        WebsiteBuilderPage& page = open();
        QCOMPARE(page.screen(), Screen::loading);
        QTRY_VERIFY_WITH_TIMEOUT(page.screen() != Screen::loading, 10000);
        QCOMPARE(page.screen(), screen);
        QCOMPARE(page.findChild<QWidget*>(QStringLiteral("websiteLoadFailed")) != nullptr,
                 screen == Screen::loadFailed);
    }

    void aFailedReadIsRetried() {
        serveMine(FakeResponse::json(503, QByteArray("{}")));
        WebsiteBuilderPage& page = open();
        QTRY_COMPARE_WITH_TIMEOUT(page.screen(), Screen::loadFailed, 10000);
        serveMine(FakeResponse::json(200, kSite));
        auto* retry = page.findChild<QWidget*>(QStringLiteral("websiteLoadFailed"))->findChild<QPushButton*>();
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.screen(), Screen::workspace, 10000);
        QCOMPARE(recordText(*page.website(), "name"), QStringLiteral("Olma do‘koni"));
    }

    void creatingASite() {
        serveMine(FakeResponse::json(404, QByteArray("{}")));
        m_fixture->server.on("POST", QStringLiteral("/api/websites/biz-1"), FakeResponse::json(409, QByteArray("{}")));
        WebsiteBuilderPage& page = open();
        QTRY_COMPARE_WITH_TIMEOUT(page.screen(), Screen::create, 10000);
        auto* name = page.findChild<QLineEdit*>(QStringLiteral("websiteNameField"));
        auto* start = page.findChild<QPushButton*>(QStringLiteral("websiteStart"));
        name->setText(QStringLiteral("   "));
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/websites/biz-1")), 0);

        // A refused creation keeps the view, the name and the button, and says why.
        name->setText(QStringLiteral("  Olma do‘koni "));
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), 10000);
        QCOMPARE(page.screen(), Screen::create);
        QVERIFY(start->isEnabled());
        QCOMPARE(name->text(), QStringLiteral("  Olma do‘koni "));
        QVERIFY(noticeText().contains(QStringLiteral("HTTP 409")));

        m_fixture->server.on("POST", QStringLiteral("/api/websites/biz-1"), FakeResponse::json(201, kSite));
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/ai-artifact"),
                             FakeResponse::json(200, kArtifact));
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.screen(), Screen::workspace, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page.artifact().has_value() && !page.busy(), 10000);
        QCOMPARE(m_fixture->server.requests().last().path, QStringLiteral("/api/websites/w-1/ai-artifact"));
        QCOMPARE(m_fixture->server.requests()[m_fixture->server.requests().size() - 2].json(),
                 builderJson("{\"name\":\"Olma do‘koni\"}"));
        QCOMPARE(page.chat().size(), 1);
        QVERIFY(page.chat().first().text.startsWith(QStringLiteral("Salom! Saytingizni")));
        QVERIFY(page.preview()->htmlPreview());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("websiteTitle"))->text(), QStringLiteral("Olma do‘koni"));
    }

    void thePromptBoxShowsItsLinesWithoutScrollingUnderTheApplicationStyle() {
        // The style sheet's border and padding are part of the box: left out, one line did not
        // fit and the empty box showed a scroll bar.
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        WebsiteBuilderPage& page = *openWorkspace(kSite);
        auto* prompt = page.findChild<QPlainTextEdit*>(QStringLiteral("websitePrompt"));
        for (const QString& text : {QString(), QStringLiteral("bir\nikki\nuch")}) {
            prompt->setPlainText(text);
            QCoreApplication::processEvents();
            QVERIFY2(prompt->verticalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("%1 lines: box %2, view %3, line %4")
                                    .arg(text.count(u'\n') + 1)
                                    .arg(prompt->height())
                                    .arg(prompt->viewport()->height())
                                    .arg(prompt->fontMetrics().lineSpacing())));
        }
    }

    void aPromptGoesOutWithItsRevisionAndTheReplyComesBack() {
        WebsiteBuilderPage& page = *openWorkspace(kSite);
        m_fixture->server.on(
            "POST", QStringLiteral("/api/websites/w-1/ai/generate"),
            FakeResponse::json(
                200,
                QByteArray("{\"id\":\"w-1\",\"name\":\"Olma do‘koni\",\"revision\":3,\n                                "
                           " \"aiStatus\":\"BUILD\",\"aiMessage\":\"Sayt tayyor.\",\"aiTotalTokens\":1200.7}")));
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/ai-artifact"),
                             FakeResponse::json(200, kArtifact));
        auto* prompt = page.findChild<QPlainTextEdit*>(QStringLiteral("websitePrompt"));
        prompt->setPlainText(QStringLiteral("boshqa matn"));
        // A chip sends its own words and empties the field.
        QTest::mouseClick(page.findChildren<QPushButton*>(QStringLiteral("websiteChip")).at(4), Qt::LeftButton);
        QVERIFY(page.busy());
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("websiteSend"))->isEnabled());
        QVERIFY(prompt->toPlainText().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), 10000);
        const RecordedRequest generate = firstTo("POST", QStringLiteral("/api/websites/w-1/ai/generate"));
        QCOMPARE(generate.body,
                 QByteArray("{\"revision\":2,\"prompt\":\"Mahsulotlarimni sotadigan sayt qil\",\"mediaUrls\":[]}"));
        QCOMPARE(page.chat().last().text,
                 QStringLiteral("Sayt tayyor.\n\nToken sarfi: 1200 Yana o‘zgartirish kiritishingiz mumkin."));
        QCOMPARE(WebsiteBuilderPage::revisionOf(*page.website()), 3);
        QVERIFY(page.preview()->htmlPreview());
        QVERIFY(!page.errorText());
    }

    void aSiteWithoutRevisionSendsZero() {
        WebsiteBuilderPage& page = *openWorkspace("{\"id\":\"w-1\",\"name\":\"A\"}");
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/ai/generate"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"w-1\",\"aiStatus\":\"CLARIFY\"}")));
        page.findChild<QPlainTextEdit*>(QStringLiteral("websitePrompt"))->setPlainText(QStringLiteral(" Salom "));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("websiteSend")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), 10000);
        QCOMPARE(firstTo("POST", QStringLiteral("/api/websites/w-1/ai/generate")).body,
                 QByteArray("{\"revision\":0,\"prompt\":\"Salom\",\"mediaUrls\":[]}"));
        QCOMPARE(page.chat().last().text, QStringLiteral("Tayyor — so‘rovingiz bo‘yicha preview yangilandi."));
    }

    void theGeneratorsReply_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("reply");
        const QString done = QStringLiteral("Tayyor — so‘rovingiz bo‘yicha preview yangilandi.");
        QTest::newRow("clarify") << QByteArray("{\"aiStatus\":\"CLARIFY\",\"aiMessage\":\"Rangi?\"}") << "Rangi?";
        QTest::newRow("build with tokens")
            << QByteArray("{\"aiStatus\":\"BUILD\",\"aiMessage\":\"Tayyor.\",\"aiTotalTokens\":1200}")
            << "Tayyor.\n\nToken sarfi: 1200 Yana o‘zgartirish kiritishingiz mumkin.";
        QTest::newRow("build, 0 tokens")
            << QByteArray("{\"aiStatus\":\"BUILD\",\"aiMessage\":\"Tayyor.\",\"aiTotalTokens\":0}")
            << "Tayyor. Yana o‘zgartirish kiritishingiz mumkin.";
        QTest::newRow("patch") << QByteArray("{\"aiStatus\":\"PATCH\",\"aiMessage\":\"Rang o‘zgardi.\"}")
                               << "Rang o‘zgardi. Preview yangilandi.";
        QTest::newRow("patch, no message") << QByteArray("{\"aiStatus\":\"PATCH\"}") << done;
        QTest::newRow("clarify, empty") << QByteArray("{\"aiStatus\":\"CLARIFY\",\"aiMessage\":\"\"}") << done;
        QTest::newRow("unknown status") << QByteArray("{\"aiStatus\":\"QUEUED\",\"aiMessage\":\"Kuting\"}") << done;
    }
    void theGeneratorsReply() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, reply);
        QCOMPARE(WebsiteBuilderPage::replyTo(builderJson(answer.constData()).as_object(), *m_fixture->tr), reply);
    }

    // The usage note in the owner's language, its number whole.
    void theUsageNoteFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reply");
        QTest::newRow("uz") << "uz"
                            << QStringLiteral("Tayyor.\n\nToken sarfi: 1840 Yana o‘zgartirish kiritishingiz mumkin.");
        QTest::newRow("ru") << "ru"
                            << QStringLiteral("Tayyor.\n\nИзрасходовано токенов ИИ: 1840. Можно внести ещё изменения.");
        QTest::newRow("en") << "en" << QStringLiteral("Tayyor.\n\nAI tokens used: 1840. You can make more changes.");
    }
    void theUsageNoteFollowsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, reply);
        QVERIFY(m_fixture->tr->setLanguage(language));
        const auto answer = builderJson("{\"aiStatus\":\"BUILD\",\"aiMessage\":\"Tayyor.\",\"aiTotalTokens\":1840.9}");
        QCOMPARE(WebsiteBuilderPage::replyTo(answer.as_object(), *m_fixture->tr), reply);
    }

    void aFailedGenerationKeepsTheChosenImages() {
        WebsiteBuilderPage& page =
            *openWorkspace(kSite,
                           "[{\"id\":\"a-1\",\"publicUrl\":\"http://127.0.0.1:1/a.png\"},\n                            "
                           "                               {\"id\":\"a-2\",\"fileName\":\"logo.png\"}]");
        chooseAssets(page, {QStringLiteral("a-1")});
        QCOMPARE(page.chosenMedia(), QStringList{QStringLiteral("http://127.0.0.1:1/a.png")});
        auto* prompt = page.findChild<QPlainTextEdit*>(QStringLiteral("websitePrompt"));
        QCOMPARE(prompt->toPlainText(), QStringLiteral("Tanlangan rasmlardan foydalanib kerakli sectionni yarat. "));
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/ai/generate"),
                             FakeResponse::json(422, QByteArray("{\"message\":\"tushunarsiz\"}")));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("websiteSend")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), 10000);
        QVERIFY(firstTo("POST", QStringLiteral("/api/websites/w-1/ai/generate"))
                    .body.contains("\"mediaUrls\":[\"http://127.0.0.1:1/a.png\"]"));
        QVERIFY(page.errorText()->contains(QStringLiteral("HTTP 422")));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("websiteError"))->isVisible());
        QCOMPARE(page.chat().last().text,
                 QStringLiteral("Bu o‘zgarishni qo‘llay olmadim. Iltimos, boshqacha tushuntirib ko‘ring."));
        QCOMPARE(page.chosenMedia(), QStringList{QStringLiteral("http://127.0.0.1:1/a.png")});

        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/ai/generate"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"w-1\",\"aiStatus\":\"PATCH\"}")));
        prompt->setPlainText(QStringLiteral("yana"));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("websiteSend")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), 10000);
        QVERIFY(page.chosenMedia().isEmpty());
        QVERIFY(!page.errorText());
    }

    void theLibrarysAddButtonNeedsASelection() {
        AssetLibraryDialog dialog(
            *m_fixture->tr,
            {WebsiteRecord{{"id", "a-1"}}, WebsiteRecord{{"id", "a-2"}, {"publicUrl", "http://127.0.0.1:1/b.png"}}},
            nullptr);
        auto* add = dialog.findChild<QPushButton*>(QStringLiteral("websiteAssetAdd"));
        QVERIFY(!add->isEnabled());
        dialog.toggle(QStringLiteral("a-1"));
        QVERIFY(add->isEnabled());
        QCOMPARE(add->text(), QStringLiteral("Chatga qo‘shish (1)"));
        dialog.toggle(QStringLiteral("a-1"));
        QVERIFY(!add->isEnabled());
        dialog.toggle(QStringLiteral("a-2"));
        dialog.toggle(QStringLiteral("a-1"));
        QCOMPARE(dialog.chosenUrls(), (QStringList{QString(), QStringLiteral("http://127.0.0.1:1/b.png")}));
    }

    void anEmptyLibraryAsksForImagesFirst() {
        WebsiteBuilderPage& page = *openWorkspace(kSite);
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("websiteAssetLibrary")), Qt::LeftButton);
        QCOMPARE(noticeText(), QStringLiteral("Avval rasm yuklang yoki media URL yuboring."));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void uploadingSkipsTooLargeImagesAndCountsThem() {
        WebsiteBuilderPage& page = *openWorkspace(kSite, "[{\"id\":\"a-0\",\"fileName\":\"eski.png\"}]");
        m_fixture->server.on(
            "POST", QStringLiteral("/api/websites/w-1/assets"), [count = 0](const RecordedRequest&) mutable {
                ++count;
                return FakeResponse::json(200, QByteArray(QStringLiteral("{\"id\":\"new-%1\"}").arg(count).toUtf8()));
            });
        m_files = {file(QStringLiteral("a.png"), 1000), file(QStringLiteral("big.png"), 524289),
                   file(QStringLiteral("c.png"), 524288)};
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("websiteUpload")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page.assets().size() == 3 && !page.busy(), 10000);
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/websites/w-1/assets")), 2);
        QCOMPARE(recordText(page.assets()[0], "id"), QStringLiteral("new-1"));
        QCOMPARE(recordText(page.assets()[1], "id"), QStringLiteral("new-2"));
        QCOMPARE(recordText(page.assets()[2], "id"), QStringLiteral("a-0"));
        QCOMPARE(noticeText(), QStringLiteral("2 ta rasm yuklandi; 1 tasi 512 KB limitdan oshdi. Chatda ularni slider "
                                              "yoki logo sifatida tanlang."));

        m_files = {file(QStringLiteral("big.png"), 600000)};
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("websiteUpload")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            noticeText(), QStringLiteral("Yuklash amalga oshmadi. Har bir rasm 512 KB dan kichik bo‘lsin."), 10000);
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/websites/w-1/assets")), 2);
    }

    void publishingAndOpeningTheSite() {
        WebsiteBuilderPage& page = *openWorkspace(kSite);
        auto* open = page.findChild<QPushButton*>(QStringLiteral("websiteOpenPublic"));
        QVERIFY(!open->isVisible());
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/publish"),
                             FakeResponse::json(409, QByteArray("{\"message\":\"band\"}")));
        auto* publish = page.findChild<QPushButton*>(QStringLiteral("websitePublish"));
        QTest::mouseClick(publish, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), 10000);
        QCOMPARE(noticeText(), QStringLiteral("Publish xatosi: Exception: Website API xatosi: HTTP 409: band"));
        QVERIFY(!page.errorText());

        // Published without an address: nothing to open.
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/publish"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"w-1\",\"status\":\"PUBLISHED\"}")));
        QTest::mouseClick(publish, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), 10000);
        QCOMPARE(noticeText(), QStringLiteral("Sayt publish qilindi"));
        QVERIFY(!open->isVisible());

        m_fixture->server.on(
            "POST", QStringLiteral("/api/websites/w-1/publish"),
            FakeResponse::json(200, QByteArray("{\"id\":\"w-1\",\"status\":\"PUBLISHED\",\n                            "
                                               "     \"publicUrl\":\"https://olma.example.org/\"}")));
        QTest::mouseClick(publish, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(open->isVisible(), 10000);
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://olma.example.org/"))});
    }

    void aPublicAddressThatIsNotAWebAddressIsNotOpened() {
        WebsiteBuilderPage& page =
            *openWorkspace("{\"id\":\"w-1\",\"status\":\"PUBLISHED\",\"publicUrl\":\"file:///etc/passwd\"}");
        auto* open = page.findChild<QPushButton*>(QStringLiteral("websiteOpenPublic"));
        QVERIFY(open->isVisible());
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(m_opened.isEmpty());
    }

    void theBodyByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("900") << 900 << true;
        QTest::newRow("1400") << 1400 << true;
        QTest::newRow("899") << 899 << false;
    }
    void theBodyByWidth() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        WebsiteBuilderPage& page = *openWorkspace(kSite);
        page.resize(width, 700);
        QTRY_COMPARE(page.sideBySide(), sideBySide);
        QCOMPARE(page.findChild<QWidget*>(QStringLiteral("websiteBodyTabs"))->isVisible(), !sideBySide);
        QCOMPARE(page.preview()->isVisible(), sideBySide);
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("websiteChatPanel"))->isVisible());
    }

    void theNativePreviewDrawsTheSections() {
        WebsiteBuilderPage& page = *openWorkspace(kSite);
        QWidget* native = page.preview()->nativePreview();
        QVERIFY(native);
        const QList<QFrame*> sections = native->findChildren<QFrame*>(QStringLiteral("websiteSection"));
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0]->findChild<QLabel*>(QStringLiteral("websiteSectionTitle"))->text(),
                 QStringLiteral("Yangi hosil"));
        QCOMPARE(sections[0]->findChildren<QPushButton*>(QStringLiteral("websiteSketchButton")).size(), 1);
        QCOMPARE(sections[1]->findChild<QLabel*>(QStringLiteral("websiteSectionCaption"))->text(),
                 QStringLiteral("PRODUCT CATALOG"));
        QCOMPARE(sections[1]->findChildren<QLabel*>(QStringLiteral("websiteProductTile")).size(), 3);
        QCOMPARE(native->findChild<QLabel*>(QStringLiteral("websiteMenuName"))->text(), QStringLiteral("Olma do‘koni"));
        QVERIFY(!native->findChild<QLabel*>(QStringLiteral("websitePreviewHint")));

        WebsitePreview empty(*m_fixture->tr, {});
        empty.present(WebsiteRecord{{"name", "A"}, {"configJson", "{oops"}}, std::nullopt);
        QVERIFY(empty.nativePreview()->findChild<QLabel*>(QStringLiteral("websitePreviewHint")));
    }

    // Under the program's sheet the sketch draws a hero on the site's own theme colour with its
    // title in white, and a plain section on white with its title in dark ink.
    void theSketchIsDrawnInTheSitesColours() {
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        WebsitePreview preview(*m_fixture->tr, {});
        preview.present(WebsiteRecord{{"name", "A"},
                                      {"configJson",
                                       "{\"theme\":{\"primaryColor\":\"#102030\"},\"pages\":[{\"sections\":["
                                       "{\"type\":\"HERO\",\"config\":{\"title\":\"Salom\"}},"
                                       "{\"type\":\"ABOUT\",\"config\":{\"title\":\"Biz\"}}]}]}"}},
                        std::nullopt);
        preview.resize(700, 900);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        const QList<QFrame*> sections =
            preview.nativePreview()->findChildren<QFrame*>(QStringLiteral("websiteSection"));
        QCOMPARE(sections.size(), 2);
        // The ground at the section's left edge, and whether the title's text holds `ink`.
        const auto ground = [](QFrame* section) { return section->grab().toImage().pixelColor(2, 2); };
        const auto inked = [](QFrame* section, QColor ink) {
            auto* title = section->findChild<QLabel*>(QStringLiteral("websiteSectionTitle"));
            const QImage image = section->grab(title->geometry()).toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == ink)
                        return true;
            return false;
        };
        QCOMPARE(ground(sections[0]), QColor(0x10, 0x20, 0x30));
        QVERIFY(inked(sections[0], Qt::white));
        QCOMPARE(ground(sections[1]), QColor(Qt::white));
        QVERIFY(inked(sections[1], QColor(0x17, 0x20, 0x33)));
    }

    void theSliderAdvancesAndWraps() {
        const boost::json::object three =
            builderJson("{\"slides\":[{\"title\":\"a\"},{\"title\":\"b\"},{}]}").as_object();
        _WebsiteSliderPreview slider(*m_fixture->tr, three, Qt::blue, Qt::red);
        QCOMPARE(slider.timer().interval(), 4000);
        QVERIFY(slider.timer().isActive());
        slider.advance();
        QCOMPARE(slider.position(), 0);  // not on screen yet
        slider.resize(600, 360);
        slider.show();
        QList<int> positions;
        for (int tick = 0; tick < 3; ++tick) {
            slider.advance();
            positions.append(slider.position());
        }
        QCOMPARE(positions, (QList<int>{1, 2, 0}));
        QCOMPARE(slider.findChildren<QLabel*>(QStringLiteral("websiteSlideTitle")).last()->text(),
                 QStringLiteral("Zamonaviy yechimlar"));

        _WebsiteSliderPreview single(*m_fixture->tr, builderJson("{\"slides\":[]}").as_object(), Qt::blue, Qt::red);
        single.show();
        single.advance();
        QCOMPARE(single.slideCount(), 1);
        QCOMPARE(single.position(), 0);
    }

    void theCodeTabsBeforeTheFirstGeneration() {
        WebsitePreviewDialog dialog(*m_fixture->tr, std::nullopt, std::nullopt, {}, nullptr);
        QCOMPARE(dialog.findChildren<QLabel*>(QStringLiteral("websiteCodeEmpty")).size(), 3);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("websiteCodeEmpty"))->text(),
                 QStringLiteral("Artifact hali yaratilmagan"));
    }

    void everyIconNamedExists() {
        for (const char* name : {"add_photo_alternate", "visibility", "open_in_new", "dynamic_form", "public", "add",
                                 "auto_awesome", "photo_library", "smart_display", "arrow_upward", "check_circle",
                                 "error", "hide_image", "description", "table_chart", "chevron_right", "arrow_back"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
    }

private:
    void serveMine(const FakeResponse& response) {
        m_fixture->server.on("GET", QStringLiteral("/api/websites/mine/biz-1"), response);
    }
    WebsiteBuilderPage& open() {
        WebsiteBuilderHooks hooks;
        hooks.openExternal = [this](const QUrl& url) { m_opened.append(url); };
        hooks.pickImages = [this](QWidget*) { return picked(m_files); };
        m_page = std::make_unique<WebsiteBuilderPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                                      std::move(hooks));
        m_page->resize(1200, 800);
        m_page->show();
        return *m_page;
    }
    WebsiteBuilderPage* openWorkspace(const QByteArray& site, const QByteArray& assets = "[]") {
        serveMine(FakeResponse::json(200, site));
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/assets"), FakeResponse::json(200, assets));
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/ai-artifact"),
                             FakeResponse::json(404, QByteArray("{}")));
        WebsiteBuilderPage& page = open();
        if (!QTest::qWaitFor([&] { return requestsTo("GET", QStringLiteral("/api/websites/w-1/ai-artifact")) == 1; },
                             10000))
            qWarning("the workspace did not load");
        QTest::qWait(50);
        return &page;
    }
    void chooseAssets(WebsiteBuilderPage& page, const QStringList& ids) {
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("websiteAssetLibrary")), Qt::LeftButton);
        AssetLibraryDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page.findChild<AssetLibraryDialog*>()) && dialog->isVisible());
        for (const QString& id : ids)
            dialog->toggle(id);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("websiteAssetAdd")), Qt::LeftButton);
        QTRY_VERIFY(!page.findChild<AssetLibraryDialog*>());
    }
    QFileInfo file(const QString& name, qint64 size) {
        QFile written(m_dir.filePath(name));
        written.open(QIODevice::WriteOnly);
        written.write(QByteArray(size, 'x'));
        return QFileInfo(written.fileName());
    }
    int requestsTo(const QByteArray& method, const QString& path) const {
        int count = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            count += request.method == method && request.path == path ? 1 : 0;
        return count;
    }
    RecordedRequest firstTo(const QByteArray& method, const QString& path) const {
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method && request.path == path)
                return request;
        }
        return {};
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<WebsiteBuilderPage> m_page;
    QTemporaryDir m_dir;
    QList<QUrl> m_opened;
    QList<QFileInfo> m_files;
};

KAVSAR_TEST_MAIN(TestWebsiteBuilderPage)
#include "test_website_builder_page.moc"
