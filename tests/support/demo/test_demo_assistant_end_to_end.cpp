// The program against the demo server, driven through its real pages offscreen: the owner
// opens the assistant from the home screen's button, asks "show me today's sales", which the
// fake chat-completion route answers, then asks for the sales history, which the shop's custom
// answer opens over the chat; the conversation is there again when the chat is opened anew.
// Then a product named with "@" is answered from the shop's price template, and a supplier is
// added through the plus button's actions and the suppliers' own form.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/assistant/chat/ai_chat_page.h"
#include "features/assistant/widgets/chat_input_field.h"
#include "features/assistant/widgets/chat_message_card.h"
#include "features/assistant/widgets/more_options_button.h"
#include "features/assistant/widgets/message_content_widget.h"
#include "shell/root/app.h"
#include "shell/root/environment_file.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

namespace {

assistant::AIChatPage* shownChatPage(App& app) {
    for (auto* page : app.findChildren<assistant::AIChatPage*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

QDialog* visibleDialog(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->objectName() == name && dialog->isVisible())
            return dialog;
        if (auto* dialog = top->findChild<QDialog*>(name); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

}  // namespace

class TestDemoAssistantEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(EnvironmentFile::kOpenAiApiKey),
                           QString::fromLatin1(demo::DemoServer::kChatCompletionKey));
        EnvironmentFile::setCurrent(EnvironmentFile::load(environment, QString()));
        QVERIFY(m_program.start());
    }

    void assistantAnswersAndOpensTheSalesHistory() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        QToolButton* button = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((button = m_program.app().findChild<QToolButton*>(QStringLiteral("aiChatButton"))) &&
                                     button->isVisible(),
                                 10000);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/aichat"), 10000);
        assistant::AIChatPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownChatPage(m_program.app())) &&
                                     !page->chat().customAnswers().responses().isEmpty(),
                                 10000);
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("aiChatKeyMissing")));

        QTest::keyClicks(page->input(), QStringLiteral("show me today's sales"));
        QTest::keyClick(page->input(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(page->chat().messages().size(), 2, 10000);
        // The figures are the demo's books, which have no sale yet today, as the home screen
        // says; and no markup the chat would show as it is.
        const QDate today = QDate::currentDate();
        QCOMPARE(m_program.server().statisticsSales(QString(), today, today).count, 0);
        QCOMPARE(page->chat().messages().last().text,
                 QStringLiteral("💰 Today's sales: 0 UZS from 0 receipts; profit 0 UZS."));
        QTRY_VERIFY_WITH_TIMEOUT(page->findChildren<assistant::ChatMessageCard*>().size() == 2, 5000);

        QTest::keyClicks(page->input(), QStringLiteral("savdolar tarixini ko'rsat"));
        QTest::keyClick(page->input(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/trades"), 10000);
        QCOMPARE(page->chat().messages().last().text, QStringLiteral("📜 Savdolar tarixi ochilmoqda."));

        // Back to the chat, then away and in again: the conversation was kept.
        QVERIFY(m_program.router().pop());
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/aichat"), 5000);
        m_program.router().go(QStringLiteral("/a"));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 5000);
        m_program.router().go(QStringLiteral("/aichat"));
        QTRY_VERIFY_WITH_TIMEOUT((page = shownChatPage(m_program.app())) && page->chat().messages().size() == 4,
                                 10000);
        QCOMPARE(page->chat().messages().first().text, QStringLiteral("show me today's sales"));

        // A product named with "@": the shop's price template filled from the first branch.
        QTest::keyClicks(page->input(), QStringLiteral("@Choy narxi"));
        QTest::keyClick(page->input(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(page->chat().messages().size(), 6, 10000);
        const assistant::AssistantMessage product = page->chat().messages().last();
        QVERIFY2(product.text.startsWith(QStringLiteral("Choy: narxi ")), qPrintable(product.text));
        QVERIFY(product.text.contains(QStringLiteral("[Mahsulot sahifasi](/product/") + product.productId.value_or(QString())));
        QVERIFY(product.productId.has_value());

        // The plus button's actions: a new supplier, added through the suppliers' own form.
        QTest::mouseClick(page->inputField()->moreOptions(), Qt::LeftButton);
        QWidget* menu = page->inputField()->moreOptions()->menu();
        QVERIFY(menu);
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("assistantMenuActions")), Qt::LeftButton);
        QListWidget* rows = nullptr;
        QTRY_VERIFY((rows = page->window()->findChild<QListWidget*>(QStringLiteral("assistantAnswerPopupRows"))) &&
                    rows->isVisible());
        const QList<QListWidgetItem*> supplier = rows->findItems(QStringLiteral("Yangi ta'minotchi"), Qt::MatchExactly);
        QCOMPARE(supplier.size(), 1);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(supplier.first()).center());
        QDialog* form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = visibleDialog(QStringLiteral("addSupplierDialog"))), 10000);
        QCOMPARE(page->chat().messages().last().text, QStringLiteral("➕ Yangi ta'minotchi oynasi ochilmoqda."));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("supplierName")), QStringLiteral("Chorsu ulgurji"));
        form->findChild<QPushButton*>(QStringLiteral("supplierAdd"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->chat().messages().last().text,
                                  QStringLiteral("✅ Yetkazib beruvchi muvaffaqiyatli qo‘shildi."), 10000);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoAssistantEndToEnd)
#include "test_demo_assistant_end_to_end.moc"
