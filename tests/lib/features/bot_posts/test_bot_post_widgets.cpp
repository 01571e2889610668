#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/bot_posts/cards/tg_post_card.h"
#include "features/bot_posts/composer/chat_post_flow.h"
#include "features/bot_posts/composer/chat_post_page.h"
#include "features/bot_posts/composer/composer_panels.h"
#include "features/bot_posts/composer/message_bubble.h"
#include "features/bot_posts/editing/edit_post_dialog.h"
#include "features/bot_posts/editing/post_prompt_dialog.h"
#include "features/bot_posts/service/bot_broadcast_service.h"
#include "kit/images/remote/scaled_image_cache.h"
#include "kit/images/remote/scaled_picture.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::bot_posts;
using namespace kavsar::testing;

namespace {

boost::json::object postObject(const char* text) {
    return toolkit::json::parse(std::string_view(text)).as_object();
}

QByteArray pngBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

template <typename T>
T* waitForTopLevel(const QString& name) {
    T* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == name && widget->isVisible())
                    found = qobject_cast<T*>(widget);
            }
            return found != nullptr;
        },
        5000);
    if (!shown)
        qFatal("no shown %s", qPrintable(name));
    return found;
}

}  // namespace

class TestBotPostWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<BotBroadcastService>(*m_fixture->client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    // Post kinds are shown by their names in the chosen language, never as the server's codes.
    void cardTextsFollowTheRecord_data() {
        QTest::addColumn<QByteArray>("post");
        QTest::addColumn<QString>("uzMeta");
        QTest::addColumn<QString>("enMeta");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("picture");
        QTest::newRow("no type") << QByteArray("{}") << "2024-01-02 10:00  •  Matn" << "2024-01-02 10:00  •  Text"
                                 << "text_snippet" << false;
        QTest::newRow("lower-case photo with a link")
            << QByteArray("{\"mediaType\":\"photo\",\"mediaUrl\":\"https://x/p.jpg\"}") << "2024-01-02 10:00  •  Rasm"
            << "2024-01-02 10:00  •  Photo" << "photo" << true;
        QTest::newRow("photo without a link")
            << QByteArray("{\"mediaType\":\"PHOTO\",\"mediaUrl\":\"\"}") << "2024-01-02 10:00  •  Rasm"
            << "2024-01-02 10:00  •  Photo" << "photo" << false;
        QTest::newRow("poll") << QByteArray("{\"mediaType\":\"POLL\"}") << "2024-01-02 10:00  •  So‘rovnoma"
                              << "2024-01-02 10:00  •  Poll" << "poll" << false;
        QTest::newRow("quiz") << QByteArray("{\"mediaType\":\"quiz\"}") << "2024-01-02 10:00  •  Viktorina"
                              << "2024-01-02 10:00  •  Quiz" << "quiz" << false;
        QTest::newRow("video with a link") << QByteArray("{\"mediaType\":\"VIDEO\",\"mediaUrl\":\"https://x/v\"}")
                                           << "2024-01-02 10:00  •  Video" << "2024-01-02 10:00  •  Video"
                                           << "videocam" << false;
        QTest::newRow("document") << QByteArray("{\"mediaType\":\"DOCUMENT\"}") << "2024-01-02 10:00  •  Hujjat"
                                  << "2024-01-02 10:00  •  Document" << "description" << false;
        QTest::newRow("a kind this program does not know")
            << QByteArray("{\"mediaType\":\"AUDIO\"}") << "2024-01-02 10:00  •  AUDIO" << "2024-01-02 10:00  •  AUDIO"
            << "text_snippet" << false;
    }
    // The confirmation panel reads the destinations as written, four spaces apart.
    void confirmationPanelKeepsTheDestinationsApart() {
        PostDraft draft;
        draft.text = QStringLiteral("Salom");
        QWidget parent;
        QWidget* panel = makeConfirmSendPanel(draft, [] {}, [] {}, *m_fixture->tr, &parent);
        auto* summary = panel->findChild<QLabel*>(QStringLiteral("confirmSummary"));
        QVERIFY(summary);
        QTextDocument shown;
        shown.setHtml(summary->text());
        QVERIFY2(shown.toPlainText().contains(confirmDestinations(draft, *m_fixture->tr)),
                 qPrintable(shown.toPlainText()));
    }

    void cardTextsFollowTheRecord() {
        QFETCH(QByteArray, post);
        QFETCH(QString, uzMeta);
        QFETCH(QString, enMeta);
        QFETCH(QString, icon);
        QFETCH(bool, picture);
        const boost::json::object record = toolkit::json::parse(post).as_object();
        Tr& tr = *m_fixture->tr;
        QCOMPARE(tgPostMetaLine(QStringLiteral("2024-01-02 10:00"), record, tr), uzMeta);
        QCOMPARE(tgPostIconName(tgPostTypeLabel(record)), icon);
        QCOMPARE(tgPostIsPicture(record), picture);
        QCOMPARE(tgPostMetaLine(QString(), record, tr).left(5), QStringLiteral("  •  "));
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(tgPostMetaLine(QStringLiteral("2024-01-02 10:00"), record, tr), enMeta);
        EditPostDialog dialog(*m_service, record, tr);
        QCOMPARE(dialog.title(), QStringLiteral("Edit: ") + enMeta.mid(enMeta.indexOf(u'•') + 3));
        for (QLabel* label : dialog.findChildren<QLabel*>())
            QVERIFY2(!label->text().contains(QStringLiteral("post_id")), qPrintable(label->text()));
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
    }

    // The user's menu answers are echoed as the buttons read, in the interface language; what
    // the user typed stays as typed.
    void userAnswersReadAsTheirButtons_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("shown");
        QTest::newRow("uz add") << "uz" << "Tugma qo‘shish" << true << "Tugma qo‘shish";
        QTest::newRow("ru add") << "ru" << "Tugma qo‘shish" << true << "Добавить кнопку";
        QTest::newRow("en skip") << "en" << "O‘tkazish" << true << "Skip";
        QTest::newRow("en per row") << "en" << "Ustun:2" << true << "2 per row";
        QTest::newRow("uz per row") << "uz" << "Ustun:3" << true << "3 ustun";
        QTest::newRow("typed text stays") << "en" << "Tayyor" << false << "Tayyor";
    }
    void userAnswersReadAsTheirButtons() {
        QFETCH(QString, language);
        QFETCH(QString, choice);
        QFETCH(bool, menu);
        QFETCH(QString, shown);
        Tr& tr = *m_fixture->tr;
        QVERIFY(tr.setLanguage(language));
        const auto back = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        MessageBubble bubble(menu ? ChatItem::userMenuChoice(choice) : ChatItem::user(choice), tr);
        QCOMPARE(bubble.findChild<QLabel*>(QStringLiteral("botPostBubbleText"))->text(), shown);
    }

    // The bot's summary before sending reads in the interface language, the type by its name,
    // and follows the draft as it was when summarised.
    void theSummaryBubbleReadsInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("uz") << "uz"
                            << "Tasdiqlash:\n• Turi: So‘rovnoma\n• Matn: Qaysi kun?\n• Variantlar: A, B\n"
                               "• Yo'nalishlar: DM=✅, Kanal=✅, Guruh=❌\n• Inline tugmalar: 1 ta (ustun: 2)\nYuboramizmi?";
        QTest::newRow("en") << "en"
                            << "Confirm:\n• Type: Poll\n• Text: Qaysi kun?\n• Options: A, B\n"
                               "• Destinations: direct messages ✅, channel ✅, group ❌\n"
                               "• Buttons under the post: 1 (per row: 2)\nShall we send it?";
    }
    void theSummaryBubbleReadsInTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        Tr& tr = *m_fixture->tr;
        QVERIFY(tr.setLanguage(language));
        const auto back = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        PostDraft draft;
        draft.type = QStringLiteral("POLL");
        draft.text = QStringLiteral("Qaysi kun?");
        draft.options = {QStringLiteral("A"), QStringLiteral("B")};
        draft.toChannel = true;
        draft.addButton(QStringLiteral("Sayt"), QStringLiteral("https://shop.example"));
        const ChatItem item = ChatItem::botSummary(draft);
        // What the chat keeps is the summary as it always was.
        QCOMPARE(item.text.value_or(QString()), draft.summary());
        draft.options.clear();
        MessageBubble bubble(item, tr);
        QCOMPARE(bubble.findChild<QLabel*>(QStringLiteral("botPostBubbleText"))->text(), shown);
    }

    void aCardsPictureComesWithoutTheToken() {
        m_fixture->server.on("GET", QStringLiteral("/pics/a.png"), FakeResponse::text(200, pngBytes(), "image/png"));
        const QString address = m_fixture->server.url(QStringLiteral("/pics/a.png")).toString();
        const boost::json::object post = postObject(
            QByteArray("{\"mediaType\":\"PHOTO\",\"postText\":\"   \",\"mediaUrl\":\"" + address.toUtf8() + "\"}")
                .constData());
        TgPostCard card(post, QStringLiteral("2024-01-02 10:00"), true, *m_fixture->tr);
        card.resize(400, 400);
        card.show();
        auto* picture = card.findChild<ScaledPicture*>(QStringLiteral("tgPostPicture"));
        QVERIFY(picture);
        QTRY_COMPARE(picture->state(), ScaledPicture::State::shown);
        QVERIFY(!m_fixture->server.lastRequest().hasHeader("Authorization"));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("tgPostPlaceholder"))->text(), QStringLiteral("(media)"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("tgPostPlaceholder"))->text(), QStringLiteral("(медиа)"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QSignalSpy comments(&card, &TgPostCard::commentsRequested);
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(200, 380));
        QCOMPARE(comments.size(), 1);
    }

    void onlyWebAddressesAreFetched_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("a file") << "file:///etc/passwd";
        QTest::newRow("another scheme") << "ftp://127.0.0.1/x.png";
        QTest::newRow("with a user") << "http://user:secret@127.0.0.1/x.png";
        QTest::newRow("no host") << "http:///x.png";
    }
    void onlyWebAddressesAreFetched() {
        QFETCH(QString, address);
        QVERIFY(!ScaledImageCache::isLoadableAddress(QUrl(address)));
        std::unique_ptr<ScaledPicture> picture(ScaledPicture::remote(QUrl(address), QSize(100, 50), 4, true));
        QCOMPARE(picture->state(), ScaledPicture::State::failed);
        QCOMPARE(picture->height(), 0);
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void localPicturesAreDecodedOnceAtTheirShownSize() {
        QImage big(2000, 1000, QImage::Format_RGB32);
        big.fill(Qt::green);
        const QString path = m_fixture->filePath(QStringLiteral("big.jpg"));
        QVERIFY(big.save(path, "JPEG"));
        ScaledImageCache cache;
        const QImage first = cache.local(path, QSize(200, 200));
        QCOMPARE(first.size(), QSize(400, 200));
        const QImage second = cache.local(path, QSize(200, 200));
        QCOMPARE(second.cacheKey(), first.cacheKey());
        QCOMPARE(ScaledImageCache::coverSize(QSize(100, 50), QSize(400, 400)), QSize(100, 50));
    }

    void theInputBarOffersWhatTheStepNeeds_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("pictureButton");
        QTest::addColumn<bool>("typePicker");
        QTest::newRow("type step with choices") << int(ChatPhase::askType) << QStringList{"TEXT"} << false << false << true;
        QTest::newRow("type step without choices") << int(ChatPhase::askType) << QStringList{} << true << false << true;
        QTest::newRow("photo pick") << int(ChatPhase::inputPhotoPick) << QStringList{} << true << true << false;
        QTest::newRow("cover pick") << int(ChatPhase::quizCoverPick) << QStringList{} << true << true << false;
        QTest::newRow("choices in a typing step are not offered")
            << int(ChatPhase::inputText) << QStringList{"A"} << true << false << false;
        QTest::newRow("button link") << int(ChatPhase::inputButtonUrl) << QStringList{} << true << false << false;
    }
    void theInputBarOffersWhatTheStepNeeds() {
        QFETCH(int, phase);
        QFETCH(QStringList, choices);
        QFETCH(bool, field);
        QFETCH(bool, pictureButton);
        QFETCH(bool, typePicker);
        ChatComposer bar(ChatPhase(phase), [](const QString&) {}, [] {}, [](const QString&) {}, choices,
                         *m_fixture->tr);
        QCOMPARE(bar.findChild<QPlainTextEdit*>(QStringLiteral("composerField")) != nullptr, field);
        QCOMPARE(bar.findChild<QPushButton*>(QStringLiteral("composerPickImage")) != nullptr, pictureButton);
        QCOMPARE(bar.findChild<QWidget*>(QStringLiteral("postTypePicker")) != nullptr, typePicker);
    }

    void theSendButtonAndTheEnterKey() {
        QStringList submitted;
        ChatComposer bar(ChatPhase::inputText, [&](const QString& text) { submitted << text; }, [] {},
                         [](const QString&) {}, {}, *m_fixture->tr);
        bar.show();
        auto* field = bar.findChild<QPlainTextEdit*>(QStringLiteral("composerField"));
        auto* send = bar.findChild<QPushButton*>(QStringLiteral("composerSend"));
        field->setPlainText(QStringLiteral("   "));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(submitted.isEmpty());
        QCOMPARE(field->toPlainText(), QStringLiteral("   "));
        send->click();
        QVERIFY(submitted.isEmpty());
        QCOMPARE(field->toPlainText(), QString());
        field->setPlainText(QStringLiteral("  salom  "));
        send->click();
        QCOMPARE(submitted, QStringList{"salom"});
        QCOMPARE(field->toPlainText(), QString());
    }

    // The message field shows up to four lines whole, with no scroll bar; longer text scrolls.
    void theMessageFieldFitsItsLines_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("one line") << 1 << false;
        QTest::newRow("four lines") << 4 << false;
        QTest::newRow("seven lines") << 7 << true;
    }
    void theMessageFieldFitsItsLines() {
        QFETCH(int, lines);
        QFETCH(bool, scrolls);
        ChatComposer bar(ChatPhase::inputText, [](const QString&) {}, [] {}, [](const QString&) {}, {}, *m_fixture->tr);
        bar.resize(900, 200);
        bar.show();
        auto* field = bar.findChild<QPlainTextEdit*>(QStringLiteral("composerField"));
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("Qator %1").arg(i + 1);
        field->setPlainText(text.join(u'\n'));
        QTest::qWait(50);
        QCOMPARE(field->verticalScrollBar()->isVisible(), scrolls);
        if (!scrolls)
            QCOMPARE(field->verticalScrollBar()->maximum(), 0);
    }

    void thePickerSheetGivesNothingWhenCancelled() {
        QWidget page;
        page.show();
        ImagePickSources sources;
        sources.gallery = [](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("/tmp/p.png"); };
        sources.camera = [](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        // The two choices are equal halves that hold their whole texts, in the longer language too.
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        QCoro::Task<std::optional<QString>> first = showNiceImagePickerSheet(&page, *m_fixture->tr, sources);
        auto* sheet = waitForTopLevel<AppDialog>(QStringLiteral("imagePickerSheet"));
        auto* camera = sheet->findChild<QPushButton*>(QStringLiteral("pickCamera"));
        auto* gallery = sheet->findChild<QPushButton*>(QStringLiteral("pickGallery"));
        QTRY_COMPARE(camera->width(), gallery->width());
        QVERIFY(camera->width() >= camera->sizeHint().width());
        QVERIFY(gallery->width() >= gallery->sizeHint().width());
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        sheet->findChild<QPushButton*>(QStringLiteral("pickCancel"))->click();
        QCOMPARE(runTask(std::move(first)), std::nullopt);
        QCoro::Task<std::optional<QString>> second = showNiceImagePickerSheet(&page, *m_fixture->tr, sources);
        waitForTopLevel<AppDialog>(QStringLiteral("imagePickerSheet"))
            ->findChild<QPushButton*>(QStringLiteral("pickGallery"))
            ->click();
        QCOMPARE(runTask(std::move(second)), std::optional<QString>(QStringLiteral("/tmp/p.png")));
    }

    void aPollEditSendsOnlyWhatWasFilled() {
        m_fixture->server.on("PUT", QStringLiteral("/api/botpos/tg-posts/item/p1"),
                             FakeResponse::json(200, QByteArray("{\"id\":\"p1\",\"postText\":\"new\"}")));
        EditPostDialog dialog(*m_service,
                              postObject("{\"id\":\"p1\",\"mediaType\":\"POLL\",\"postText\":\"Q\",\"mediaUrl\":\"att-1\","
                                         "\"buttonsJson\":[{\"text\":\"Sayt\",\"url\":\"https://x\"}]}"),
                              *m_fixture->tr);
        dialog.show();
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("editPostWarning")));
        QList<QLineEdit*> options = dialog.findChildren<QLineEdit*>(QStringLiteral("editPostOption"));
        QCOMPARE(options.size(), 2);
        options[1]->setText(QStringLiteral(" B "));
        dialog.findChild<QLineEdit*>(QStringLiteral("editPostCorrect"))->setText(QStringLiteral("1.5"));
        dialog.findChild<QPushButton*>(QStringLiteral("buttonRemove"))->click();
        QTRY_VERIFY(!dialog.findChild<QWidget*>(QStringLiteral("btn_0")));
        dialog.findChild<QPushButton*>(QStringLiteral("editPostSave"))->click();
        QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
        // The card's picture is fetched beside the save, so the PUT need not be the last request.
        QByteArray sent;
        for (const RecordedRequest& request : m_fixture->server.requests())
            if (request.method == "PUT" && request.path == QStringLiteral("/api/botpos/tg-posts/item/p1"))
                sent = request.body;
        QCOMPARE(QString::fromUtf8(sent),
                 QStringLiteral("{\"mediaType\":\"POLL\",\"text\":\"Q\",\"mediaUrl\":\"%1attachment/download/att-1\","
                                "\"options\":[\" B \"]}")
                     .arg(m_fixture->server.apiBase().toString()));
        QVERIFY(dialog.updated());
    }

    void savingWaitsForThePictureAndAFailureKeepsTheDialog() {
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray("{\"object\":{\"id\":\"new-1\"}}"))
                                 .withDelay(std::chrono::milliseconds(300)));
        m_fixture->server.on("PUT", QStringLiteral("/api/botpos/tg-posts/item/p2"),
                             FakeResponse::json(404, QByteArray("{}")));
        const QString file = m_fixture->filePath(QStringLiteral("up.png"));
        QImage(4, 4, QImage::Format_RGB32).save(file);
        EditPostDialog dialog(*m_service, postObject("{\"id\":\"p2\",\"mediaType\":\"PHOTO\"}"), *m_fixture->tr);
        dialog.setFilePicker([file]() -> QCoro::Task<std::optional<QString>> { co_return file; });
        dialog.show();
        auto* save = dialog.findChild<QPushButton*>(QStringLiteral("editPostSave"));
        dialog.findChild<QPushButton*>(QStringLiteral("editPostPick"))->click();
        QTRY_VERIFY(dialog.uploading());
        QVERIFY(!save->isEnabled());
        save->click();
        QTRY_VERIFY(!dialog.uploading());
        QVERIFY(save->isEnabled());
        for (const RecordedRequest& request : m_fixture->server.requests())
            QVERIFY(request.method != "PUT");
        save->click();
        QTRY_VERIFY(!dialog.saving());
        QVERIFY(dialog.isVisible());
        RecordedRequest put;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "PUT")
                put = request;
        }
        QCOMPARE(put.body,
                 QByteArray("{\"mediaType\":\"PHOTO\",\"text\":\"\",\"mediaUrl\":\"") +
                     m_fixture->server.apiBase().toString().toUtf8() + "attachment/download/new-1\"}");
        auto* notice = dialog.window()->findChild<QLabel*>(QStringLiteral("editPostNoticeText"));
        QVERIFY(notice);
        QCOMPARE(notice->text(), QStringLiteral("Saqlash xatosi: Edit xatosi: 404"));
    }

    void thePromptIsCutAt320AndTrimmed() {
        QWidget page;
        page.show();
        QCoro::Task<std::optional<QString>> asking =
            showEditPostPromptDialog(&page, QStringLiteral("  old  "), *m_fixture->tr);
        auto* dialog = waitForTopLevel<AppDialog>(QStringLiteral("postPromptDialog"));
        auto* field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("postPromptField"));
        QCOMPARE(field->toPlainText(), QStringLiteral("  old  "));
        field->setPlainText(QString(321, u'a'));
        QCOMPARE(field->toPlainText().size(), 320);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("postPromptCounter"))->text(), QStringLiteral("320/320"));
        field->setPlainText(QStringLiteral(" \n  "));
        dialog->findChild<QPushButton*>(QStringLiteral("postPromptSave"))->click();
        QCOMPARE(runTask(std::move(asking)), std::optional<QString>(QString()));
        QCoro::Task<std::optional<QString>> cancelled = showEditPostPromptDialog(&page, QStringLiteral("x"), *m_fixture->tr);
        waitForTopLevel<AppDialog>(QStringLiteral("postPromptDialog"))
            ->findChild<QPushButton*>(QStringLiteral("postPromptCancel"))
            ->click();
        QCOMPARE(runTask(std::move(cancelled)), std::nullopt);
    }

    void thePageCannotResetWhileSending() {
        m_fixture->server.on("GET", QStringLiteral("/api/botpos/binding/b"), FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server.on("POST", QStringLiteral("/api/botpos/broadcast"),
                             FakeResponse::text(200, "ok").withDelay(std::chrono::milliseconds(400)));
        ChatPostPage page(*m_service, QStringLiteral("b"), *m_fixture->tr);
        page.resize(800, 700);
        page.show();
        QSignalSpy closed(&page, &ChatPostPage::closed);
        page.findChild<QPushButton*>(QStringLiteral("postType_TEXT"))->click();
        auto* reset = page.findChild<QPushButton*>(QStringLiteral("chatPostReset"));
        QTRY_VERIFY(page.findChild<QPlainTextEdit*>(QStringLiteral("composerField")));
        page.flow().submitText(QStringLiteral("Salom"));
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("destinationsContinue")));
        page.findChild<QPushButton*>(QStringLiteral("destinationsContinue"))->click();
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("inlineButtonsDone")));
        page.findChild<QPushButton*>(QStringLiteral("inlineButtonsDone"))->click();
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("confirmSend")));
        page.findChild<QPushButton*>(QStringLiteral("confirmSend"))->click();
        QVERIFY(!reset->isEnabled());
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<BotBroadcastService> m_service;
};

KAVSAR_TEST_MAIN(TestBotPostWidgets)
#include "test_bot_post_widgets.moc"
