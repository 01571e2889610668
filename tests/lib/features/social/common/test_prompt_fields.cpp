// The prompt fields that the social pages' cards show.
#include "features/social/common/prompt_fields.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace kavsar;
using namespace kavsar::social;

namespace {

const QString kHint = QStringLiteral("social_stories_page.prompt_hint");

}  // namespace

class TestPromptFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("tr.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("ru"));
    }
    void cleanup() {
        m_tr.reset();
        m_settings.reset();
    }

    // A card is deleted on every render; its field, taken off it first, keeps what was typed
    // and is shown on the next card.
    void whatWasTypedOutlivesItsCard() {
        PromptFields prompts(*m_tr, QStringLiteral("storyPrompt"), kHint, 84);
        prompts.renew(QStringLiteral("s1"), QStringLiteral("Ayt"));
        QPlainTextEdit* field = prompts.field(QStringLiteral("s1"));
        QVERIFY(field);
        QCOMPARE(field->objectName(), QStringLiteral("storyPrompt"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Что ИИ должен отвечать об этой истории?"));
        QCOMPARE(field->maximumHeight(), 84);
        auto card = std::make_unique<QWidget>();
        (new QVBoxLayout(card.get()))->addWidget(field);
        field->setPlainText(QStringLiteral("Narxni ayt"));
        const QPointer<QPlainTextEdit> kept(field);
        prompts.detach();
        card.reset();
        QVERIFY(kept);
        QCOMPARE(prompts.field(QStringLiteral("s1")), kept.data());
        QCOMPARE(kept->toPlainText(), QStringLiteral("Narxni ayt"));
        QVERIFY(!prompts.field(QStringLiteral("s2")));
    }

    // A record read again brings its own prompt in a new field; the old one, which a shown
    // card may still hold, goes once the event at hand is over.
    void aNewReadReplacesTheField() {
        PromptFields prompts(*m_tr, QStringLiteral("postPrompt"), kHint, 72);
        prompts.renew(QStringLiteral("p1"), QStringLiteral("eski"));
        const QPointer<QPlainTextEdit> old(prompts.field(QStringLiteral("p1")));
        old->setPlainText(QStringLiteral("yozilgan"));
        prompts.renew(QStringLiteral("p1"), QStringLiteral("yangi"));
        QVERIFY(old);
        QPlainTextEdit* renewed = prompts.field(QStringLiteral("p1"));
        QVERIFY(renewed != old.data());
        QCOMPARE(renewed->toPlainText(), QStringLiteral("yangi"));
        QTRY_VERIFY(!old);
    }

    // The fields go with their page, the one on a card and the ones taken off alike.
    void theFieldsGoWithTheirOwner() {
        QWidget card;
        auto prompts = std::make_unique<PromptFields>(*m_tr, QStringLiteral("postPrompt"), kHint, 72);
        prompts->renew(QStringLiteral("p1"), QString());
        prompts->renew(QStringLiteral("p2"), QString());
        const QPointer<QPlainTextEdit> shown(prompts->field(QStringLiteral("p1")));
        const QPointer<QPlainTextEdit> detached(prompts->field(QStringLiteral("p2")));
        shown->setParent(&card);
        prompts.reset();
        QVERIFY(!shown);
        QVERIFY(!detached);
        QVERIFY(card.children().isEmpty());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
};

KAVSAR_TEST_MAIN(TestPromptFields)
#include "test_prompt_fields.moc"
