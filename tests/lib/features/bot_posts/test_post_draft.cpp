#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/bot_posts/composer/post_draft.h"
#include "toolkit/json/json.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::bot_posts;

class TestPostDraft : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void summaryLines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a new draft") << 0
                                     << "Tasdiqlash:\n• Turi: -\n• Yo'nalishlar: DM=✅, Kanal=❌, Guruh=❌\nYuboramizmi?\n";
        QTest::newRow("a poll to the bot and the channel")
            << 1
            << "Tasdiqlash:\n• Turi: POLL\n• Matn: Qaysi kun?\n• Variantlar: A, B\n"
               "• Yo'nalishlar: DM=✅, Kanal=✅, Guruh=❌\nYuboramizmi?\n";
        QTest::newRow("a quiz without questions, a photo without picture")
            << 2 << "Tasdiqlash:\n• Turi: QUIZ\n• Savollar soni: 0\n• Yo'nalishlar: DM=✅, Kanal=❌, Guruh=❌\nYuboramizmi?\n";
        QTest::newRow("three buttons three to a row")
            << 3
            << "Tasdiqlash:\n• Turi: TEXT\n• Matn: t\n• Yo'nalishlar: DM=✅, Kanal=❌, Guruh=❌\n"
               "• Inline tugmalar: 3 ta (ustun: 3)\nYuboramizmi?\n";
        QTest::newRow("a poll without options") << 4
                                                << "Tasdiqlash:\n• Turi: POLL\n• Yo'nalishlar: DM=✅, Kanal=❌, "
                                                   "Guruh=❌\nYuboramizmi?\n";
    }
    void summaryLines() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        PostDraft draft;
        if (kind == 1) {
            draft.type = QStringLiteral("POLL");
            draft.text = QStringLiteral("Qaysi kun?");
            draft.options = {QStringLiteral("A"), QStringLiteral("B")};
            draft.toChannel = true;
        } else if (kind == 2) {
            draft.type = QStringLiteral("QUIZ");
        } else if (kind == 3) {
            draft.type = QStringLiteral("TEXT");
            draft.text = QStringLiteral("t");
            for (int i = 0; i < 3; ++i)
                draft.addButton(QStringLiteral("b"), QStringLiteral("u"));
            draft.buttonsPerRow = 3;
        } else if (kind == 4) {
            draft.type = QStringLiteral("POLL");
        }
        QCOMPARE(draft.summary(), expected);
    }

    void longTextsAreShortened() {
        const QString exact(120, u'a');
        QCOMPARE(PostDraft::shortText(exact), exact);
        const QString longer(121, u'b');
        QCOMPARE(PostDraft::shortText(longer), QString(117, u'b') + QStringLiteral("..."));
        PostDraft draft;
        draft.text = QStringLiteral("  ") + QString(140, u'c') + QStringLiteral(" ");
        QCOMPARE(confirmBriefText(draft), QString(140, u'c'));
        draft.text = QString(141, u'd');
        QCOMPARE(confirmBriefText(draft), QString(140, u'd') + QStringLiteral("…"));
        draft.text = QStringLiteral("   ");
        QCOMPARE(confirmBriefText(draft), QString());
    }

    void buttonsNeedBothTexts() {
        PostDraft draft;
        draft.addButton(QString(), QStringLiteral("u"));
        draft.addButton(QStringLiteral("t"), QString());
        QVERIFY(draft.buttons.isEmpty());
        draft.addButton(QStringLiteral(" t "), QStringLiteral("not a link"));
        QCOMPARE(draft.buttons, (QList<InlineBtn>{{" t ", "not a link"}}));
    }

    void aPreviewCopyDoesNotFollowTheDraft() {
        PostDraft draft;
        draft.type = QStringLiteral("POLL");
        draft.options = {QStringLiteral("A")};
        draft.pendingButtonText = QStringLiteral("pending");
        draft.quizQuestions.append(QuizQuestion{QStringLiteral("q"), {QStringLiteral("x")}, 0, {}, {}});
        const ChatItem item = ChatItem::userPreview(draft);
        draft.options.append(QStringLiteral("B"));
        draft.addButton(QStringLiteral("t"), QStringLiteral("u"));
        draft.quizQuestions[0].options.append(QStringLiteral("y"));
        draft.toChannel = true;
        draft.clearAll();
        QVERIFY(item.draft);
        QCOMPARE(item.draft->type, std::optional<QString>(QStringLiteral("POLL")));
        QCOMPARE(item.draft->options, QStringList{"A"});
        QVERIFY(item.draft->buttons.isEmpty());
        QCOMPARE(item.draft->quizQuestions[0].options, QStringList{"x"});
        QVERIFY(!item.draft->toChannel);
        QCOMPARE(item.draft->pendingButtonText, std::nullopt);
        QCOMPARE(draft.buttonsPerRow, 2);
        QVERIFY(draft.toBot);
        QVERIFY(draft.options.isEmpty());
    }

    void quizQuestionsTravelWithTheirKeys() {
        QuizQuestion question;
        question.text = QStringLiteral("Q");
        question.options = {QStringLiteral("a")};
        QCOMPARE(toolkit::json::toText(question.toApi()),
                 std::string("{\"text\":\"Q\",\"options\":[\"a\"],\"correctOptionId\":null}"));
        question.correctOptionId = 0;
        question.fileId = QStringLiteral("f");
        QCOMPARE(toolkit::json::toText(question.toApi()),
                 std::string("{\"text\":\"Q\",\"options\":[\"a\"],\"correctOptionId\":0,\"fileId\":\"f\"}"));
        QCOMPARE(toolkit::json::toText(QuizQuestion{}.toApi()),
                 std::string("{\"text\":null,\"options\":[],\"correctOptionId\":null}"));
    }

    // The summary's details and destinations read in the interface language; in Uzbek as
    // they always did.
    void confirmationPanelLines_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("destinations");
        QTest::addColumn<QString>("pollDetails");
        QTest::addColumn<QString>("photoDetails");
        QTest::newRow("uz") << QStringLiteral("uz") << QStringLiteral("DM: ✅    Kanal: ❌    Guruh: ❌")
                            << QStringLiteral("Variantlar: 3 ta • Inline tugmalar: 2 ta (ustun: 2)")
                            << QStringLiteral("Rasm: 1 ta • Inline tugmalar: 2 ta (ustun: 2)");
        QTest::newRow("ru") << QStringLiteral("ru")
                            << QStringLiteral("Личные сообщения: ✅    Канал: ❌    Группа: ❌")
                            << QStringLiteral("Варианты: 3 • Кнопки под постом: 2 (в ряд: 2)")
                            << QStringLiteral("Фото: 1 • Кнопки под постом: 2 (в ряд: 2)");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringLiteral("Direct messages: ✅    Channel: ❌    Group: ❌")
                            << QStringLiteral("Options: 3 • Buttons under the post: 2 (per row: 2)")
                            << QStringLiteral("Photos: 1 • Buttons under the post: 2 (per row: 2)");
    }
    void confirmationPanelLines() {
        QFETCH(QString, language);
        QFETCH(QString, destinations);
        QFETCH(QString, pollDetails);
        QFETCH(QString, photoDetails);
        QTemporaryDir folder;
        QSettings preferences(folder.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        const Tr tr(preferences, language);
        PostDraft draft;
        QCOMPARE(confirmTypeLabel(draft.type), QStringLiteral("Matn"));
        QCOMPARE(confirmDetails(draft, tr), QString());
        QCOMPARE(confirmDestinations(draft, tr), destinations);
        draft.type = QStringLiteral("POLL");
        QCOMPARE(confirmTypeLabel(draft.type), QStringLiteral("So‘rovnoma"));
        QCOMPARE(confirmDetails(draft, tr), QString());
        draft.options = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        draft.addButton(QStringLiteral("1"), QStringLiteral("u"));
        draft.addButton(QStringLiteral("2"), QStringLiteral("u"));
        QCOMPARE(confirmDetails(draft, tr), pollDetails);
        draft.type = QStringLiteral("PHOTO");
        QCOMPARE(confirmDetails(draft, tr), pollDetails.mid(pollDetails.indexOf(QStringLiteral(" • ")) + 3));
        draft.image = QStringLiteral("/tmp/x.png");
        QCOMPARE(confirmDetails(draft, tr), photoDetails);
        QCOMPARE(confirmTypeLabel(QStringLiteral("VIDEO")), QStringLiteral("Matn"));
    }

    void whatCountsAsContent() {
        PostDraft draft;
        QVERIFY(!hasAnyDraftContent(draft));
        draft.text = QStringLiteral("  ");
        draft.pendingButtonText = QStringLiteral("p");
        QVERIFY(!hasAnyDraftContent(draft));
        PostDraft typed;
        typed.type = QStringLiteral("TEXT");
        QVERIFY(hasAnyDraftContent(typed));
        PostDraft button;
        button.addButton(QStringLiteral("t"), QStringLiteral("u"));
        QVERIFY(hasAnyDraftContent(button));
        PostDraft cover;
        cover.quizCover = QStringLiteral("/c.png");
        QVERIFY(hasAnyDraftContent(cover));
    }
};

KAVSAR_TEST_MAIN(TestPostDraft)
#include "test_post_draft.moc"
