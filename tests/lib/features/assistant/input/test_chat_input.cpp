#include "core/translation/tr.h"
#include "features/assistant/widgets/answer_popups.h"
#include "features/assistant/widgets/chat_input_field.h"
#include "features/assistant/widgets/more_options_button.h"
#include "kit/widgets/emoji_picker.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::assistant;

namespace {

CustomAIResponseModel answer(const QString& question, const QString& actionType) {
    CustomAIResponseModel model;
    model.question = question;
    model.answer = question + QStringLiteral(" javobi");
    model.actionType = actionType;
    return model;
}

QStringList questions(const CustomAIResponses& responses) {
    QStringList result;
    for (const CustomAIResponseModel& response : responses)
        result << response.question;
    return result;
}

QList<QFrame*> shownPopups(QWidget* window) {
    QList<QFrame*> shown;
    for (QFrame* popup : window->findChildren<QFrame*>(QStringLiteral("assistantAnswerPopup"))) {
        if (popup->isVisible())
            shown << popup;
    }
    return shown;
}

}  // namespace

class TestChatInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        m_settings = std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("input.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
    }

    void shownSuggestions_data() {
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<bool>("shown");
        QTest::newRow("customer tag") << QStringLiteral("#ali qarzi") << true;
        QTest::newRow("product tag") << QStringLiteral("@cola") << true;
        QTest::newRow("Latin capital") << QStringLiteral("Savdolar tarixi") << true;
        QTest::newRow("capital after blanks") << QStringLiteral("  Narx") << true;
        QTest::newRow("Cyrillic capital") << QStringLiteral("Продажи") << true;
        QTest::newRow("Uzbek capital Ў") << QStringLiteral("Ўзгариш") << true;
        QTest::newRow("Uzbek capital Ҳ") << QStringLiteral("Ҳисобот") << true;
        QTest::newRow("small letter") << QStringLiteral("qarz") << false;
        QTest::newRow("digit") << QStringLiteral("5 ta") << false;
        QTest::newRow("blank") << QStringLiteral("   ") << false;
    }
    void shownSuggestions() {
        QFETCH(QString, suggestion);
        QFETCH(bool, shown);
        QCOMPARE(shouldShowSuggestion(suggestion), shown);
    }

    // The strip shows only with suggestions, even when none of them may be shown; a chip's
    // tap hands its text on, then sends, then reports the interaction.
    void suggestionStrip() {
        QStringList calls;
        ChatInputHooks hooks;
        hooks.onSend = [&calls] { calls << QStringLiteral("send"); };
        hooks.onSuggestionSelected = [&calls](const QString& text) { calls << QStringLiteral("chosen ") + text; };
        hooks.onInteraction = [&calls] { calls << QStringLiteral("interaction"); };
        ChatInputField field(*m_tr, std::move(hooks));
        field.show();
        field.setSuggestions({});
        QVERIFY(!field.suggestionStrip()->isVisible());
        field.setSuggestions({QStringLiteral("qarz"), QStringLiteral("5 ta")});
        QVERIFY(field.suggestionStrip()->isVisible());
        QVERIFY(field.findChildren<QPushButton*>(QStringLiteral("aiChatSuggestion")).isEmpty());
        field.setSuggestions({QStringLiteral("#Ali qarzi"), QStringLiteral("qarz"), QStringLiteral("Narx & qoldiq")});
        QApplication::processEvents();
        const QList<QPushButton*> chips = field.findChildren<QPushButton*>(QStringLiteral("aiChatSuggestion"));
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips.last()->text(), QStringLiteral("Narx && qoldiq"));
        calls.clear();
        QTest::mouseClick(chips.first(), Qt::LeftButton);
        QCOMPARE(calls, QStringList({QStringLiteral("chosen #Ali qarzi"), QStringLiteral("send"),
                                     QStringLiteral("interaction")}));
    }

    void popupEntries_data() {
        QTest::addColumn<int>("popup");
        QTest::addColumn<CustomAIResponses>("responses");
        QTest::addColumn<QStringList>("listed");
        CustomAIResponses twelve;
        QStringList firstTen;
        for (int at = 1; at <= 12; ++at) {
            twelve << answer(QStringLiteral("Savol %1").arg(at), QStringLiteral("faq"));
            if (at <= 10)
                firstTen << QStringLiteral("Savol %1").arg(at);
        }
        QTest::newRow("first ten quick questions") << static_cast<int>(AnswerPopup::Faq) << twelve << firstTen;
        const CustomAIResponses actions{
            answer(QStringLiteral("Xarajat qo'shish"), QStringLiteral("dialog")),
            answer(QStringLiteral("  Mijoz"), QStringLiteral("dialog")),
            answer(QStringLiteral("Расход"), QStringLiteral("dialog")),
            answer(QStringLiteral("Ўзгариш"), QStringLiteral("dialog")),
            answer(QStringLiteral("Ғалла"), QStringLiteral("dialog")),
            answer(QStringLiteral("Қарз"), QStringLiteral("dialog")),
            answer(QStringLiteral("Ҳисоб"), QStringLiteral("dialog")),
            answer(QStringLiteral("mahsulot"), QStringLiteral("dialog")),
            answer(QStringLiteral("1-dialog"), QStringLiteral("dialog")),
            answer(QString(), QStringLiteral("dialog")),
            answer(QStringLiteral("Sahifa"), QStringLiteral("navigate")),
            answer(QStringLiteral("Yordam"), QStringLiteral("faq")),
            answer(QStringLiteral("Dialog"), QStringLiteral("open_dialog"))};
        QTest::newRow("actions begin with a capital")
            << static_cast<int>(AnswerPopup::DialogActions) << actions
            << QStringList{QStringLiteral("Xarajat qo'shish"), QStringLiteral("  Mijoz"), QStringLiteral("Расход")};
        QTest::newRow("pages") << static_cast<int>(AnswerPopup::Screens) << actions
                               << QStringList{QStringLiteral("Sahifa")};
        QTest::newRow("nothing to list") << static_cast<int>(AnswerPopup::Faq) << CustomAIResponses() << QStringList();
    }
    void popupEntries() {
        QFETCH(int, popup);
        QFETCH(CustomAIResponses, responses);
        QFETCH(QStringList, listed);
        QCOMPARE(questions(answerPopupEntries(static_cast<AnswerPopup>(popup), responses)), listed);
    }

    // The plus button opens and closes its menu; the input taking the focus closes it too; an
    // entry of a list is put into the input and sent.
    void menuAndLists() {
        QWidget window;
        window.resize(800, 600);
        int sends = 0;
        QString sentText;
        ChatInputHooks hooks;
        ChatInputField* field = nullptr;
        hooks.onSend = [&sends, &sentText, &field] {
            ++sends;
            sentText = field->input()->text();
        };
        field = new ChatInputField(*m_tr, std::move(hooks), &window);
        field->setGeometry(0, 480, 800, 120);
        field->setCustomResponses({answer(QStringLiteral("Dastur qanday ishlaydi?"), QStringLiteral("faq")),
                                   answer(QStringLiteral("Savdolar tarixi"), QStringLiteral("navigate"))});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MoreOptionsButton* more = field->moreOptions();

        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(more->menu() && more->menu()->isVisible());
        QCOMPARE(more->menu()->width(), 200);
        QCOMPARE(more->menu()->geometry().bottom() + 1, window.height() - 100);
        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(!more->menu());

        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->input()->clearFocus();
        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(more->menu());
        field->input()->setFocus();
        QTRY_VERIFY(!more->menu());

        QTest::mouseClick(more, Qt::LeftButton);
        auto* screens = more->menu()->findChild<QPushButton*>(QStringLiteral("assistantMenuScreens"));
        QTest::mouseClick(screens, Qt::LeftButton);
        QVERIFY(!more->menu());
        QList<QFrame*> popups = shownPopups(&window);
        QCOMPARE(popups.size(), 1);
        auto* rows = popups.first()->findChild<QListWidget*>();
        QCOMPARE(rows->count(), 1);
        QCOMPARE(rows->item(0)->text(), QStringLiteral("Savdolar tarixi"));
        const QRect row = rows->visualItemRect(rows->item(0));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(sends, 1);
        QCOMPARE(sentText, QStringLiteral("Savdolar tarixi"));
        QTRY_VERIFY(shownPopups(&window).isEmpty());

        // A tap elsewhere closes a list and still reaches what it fell on.
        QTest::mouseClick(more, Qt::LeftButton);
        QTest::mouseClick(more->menu()->findChild<QPushButton*>(QStringLiteral("assistantMenuFaq")), Qt::LeftButton);
        QCOMPARE(shownPopups(&window).size(), 1);
        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(shownPopups(&window).isEmpty());
        QVERIFY(more->menu());

        // Menu and list go with the input they serve, though they lie on the window.
        QTest::mouseClick(more->menu()->findChild<QPushButton*>(QStringLiteral("assistantMenuFaq")), Qt::LeftButton);
        more->togglePopup();
        QCOMPARE(shownPopups(&window).size(), 1);
        QVERIFY(more->menu());
        delete field;
        QTRY_VERIFY(window.findChildren<QFrame*>(QStringLiteral("assistantAnswerPopup")).isEmpty());
        QTRY_VERIFY(window.findChildren<QFrame*>(QStringLiteral("assistantMoreMenu")).isEmpty());
    }

    // A list is as tall as its rows, without a scroll bar, up to its box's full height; only
    // rows beyond that scroll.
    void aListIsAsTallAsItsRows_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("fits");
        QTest::newRow("one") << 1 << 1 << true;
        QTest::newRow("four") << 4 << 4 << true;
        QTest::newRow("more than are listed") << 12 << 10 << false;
    }
    void aListIsAsTallAsItsRows() {
        QFETCH(int, entries);
        QFETCH(int, listed);
        QFETCH(bool, fits);
        QWidget window;
        window.resize(800, 600);
        auto* anchor = new QWidget(&window);
        anchor->setGeometry(10, 500, 40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CustomAIResponses responses;
        for (int entry = 0; entry < entries; ++entry)
            responses << answer(QStringLiteral("Savol %1").arg(entry), QStringLiteral("faq"));
        QFrame* popup = showAnswerPopup(AnswerPopup::Faq, anchor, nullptr, responses, {});
        QVERIFY(popup);
        auto* rows = popup->findChild<QListWidget*>();
        QCOMPARE(rows->count(), listed);
        QVERIFY(popup->height() <= 240);
        if (fits)
            QVERIFY(!rows->verticalScrollBar()->isVisible());
        if (rows->verticalScrollBar()->isVisible()) {
            QCOMPARE(popup->height(), 240);
        } else {
            // The last row ends where the list does: no empty band below it.
            const QRect last = rows->visualItemRect(rows->item(rows->count() - 1));
            QVERIFY(rows->viewport()->height() - (last.bottom() + 1) <= 2);
        }
        delete popup;
    }

    void emojiGoesAtTheEnd() {
        ChatInputField field(*m_tr, {});
        field.setShowEmojiPicker(true);
        field.show();
        auto* picker = field.findChild<EmojiPicker*>();
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->height(), 250);
        field.input()->setText(QStringLiteral("Salom dunyo"));
        field.input()->setCursorPosition(3);
        auto* cell = picker->findChild<QToolButton*>(QStringLiteral("emojiCell"));
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(field.input()->text(), QStringLiteral("Salom dunyo") + EmojiPicker::emoji().first());
        field.setShowEmojiPicker(false);
        QVERIFY(!picker->isVisible());
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestChatInput)
#include "test_chat_input.moc"
