// The input row of a chat room.
#include "features/chat/widgets/chat_input_widget.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kavsar;
using namespace kavsar::chat;

class TestChatRoomInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("tr.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz"));
    }
    void cleanup() {
        m_tr.reset();
        m_settings.reset();
    }

    // Each control asks for its own action: the send button and Enter send, the attach and
    // microphone buttons theirs, and typing is told on every change of the text.
    void eachControlAsksForItsAction() {
        QStringList asked;
        InputActions actions;
        actions.send = [&asked] { asked << QStringLiteral("send"); };
        actions.typing = [&asked] { asked << QStringLiteral("typing"); };
        actions.attach = [&asked] { asked << QStringLiteral("attach"); };
        actions.record = [&asked] { asked << QStringLiteral("record"); };
        ChatInputWidget input(*m_tr, actions);
        input.show();
        input.microphoneButton()->click();
        QTest::keyClicks(input.field(), QStringLiteral("hi"));
        QTest::keyClick(input.field(), Qt::Key_Return);
        input.sendButton()->click();
        input.findChild<QToolButton*>(QStringLiteral("chatAttachButton"))->click();
        QCOMPARE(asked, QStringList({QStringLiteral("record"), QStringLiteral("typing"), QStringLiteral("typing"),
                                     QStringLiteral("send"), QStringLiteral("send"), QStringLiteral("attach")}));
        QVERIFY(input.sendActive());
        QVERIFY(input.microphoneButton()->isHidden());
    }

    // A screen that offers none of the actions gets a row whose controls do nothing.
    void actionsLeftUnsetDoNothing() {
        ChatInputWidget input(*m_tr, {});
        input.show();
        input.microphoneButton()->click();
        QTest::keyClicks(input.field(), QStringLiteral("hi"));
        QTest::keyClick(input.field(), Qt::Key_Return);
        input.sendButton()->click();
        input.findChild<QToolButton*>(QStringLiteral("chatAttachButton"))->click();
        QCOMPARE(input.field()->text(), QStringLiteral("hi"));
        QVERIFY(input.sendActive());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestChatRoomInput)
#include "test_chat_room_input.moc"
