#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/messenger_bot/buttons/view/bot_buttons_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::messenger_bot;

namespace {

BotButtonDto button(std::optional<qint64> id, const QString& title, std::optional<QString> key = std::nullopt) {
    BotButtonDto made;
    made.id = id;
    made.businessId = QStringLiteral("biz-1");
    made.buttonKey = std::move(key);
    made.title = title;
    return made;
}

QList<qint64> ordinals(const QList<BotButtonDto>& buttons) {
    QList<qint64> list;
    for (const BotButtonDto& each : buttons)
        list << each.ordinal;
    return list;
}

QStringList titles(const QList<BotButtonDto>& buttons) {
    QStringList list;
    for (const BotButtonDto& each : buttons)
        list << each.title;
    return list;
}

}  // namespace

// The menu-button editor in memory: what removal, reordering and editing do to the list and
// to the ids to delete, and what it reports.
class TestBotButtonsEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
        m_window = std::make_unique<QWidget>();
        m_editor = new BotButtonsEditor(*m_tr, QStringLiteral("biz-page"), m_window.get());
        m_window->resize(600, 800);
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    void removingABuiltInButtonHidesIt() {
        m_editor->setButtons({button(1, QStringLiteral("Mahsulotlar"), QStringLiteral("DEFAULT_PRODUCTS")),
                              button(2, QStringLiteral("Sayt"))});
        QSignalSpy reported(m_editor, &BotButtonsEditor::changed);
        m_editor->removeAt(0);
        QCOMPARE(m_editor->buttons().size(), 2);
        QVERIFY(!m_editor->buttons()[0].show);
        QVERIFY(m_editor->deletedIds().isEmpty());
        QCOMPARE(reported.size(), 1);
        auto* notice = m_window->findChild<QLabel*>(QStringLiteral("botButtonNoticeText"));
        QVERIFY(notice);
        QCOMPARE(notice->text(), QStringLiteral("Default tugmani o‘chirish mumkin emas — faqat yashirish mumkin."));
    }

    void removingOwnButtonsRenumbers() {
        m_editor->setButtons({button(1, QStringLiteral("A")), button(std::nullopt, QStringLiteral("B")),
                              button(3, QStringLiteral("C"))});
        m_editor->removeAt(1);
        QVERIFY(m_editor->deletedIds().isEmpty());
        QCOMPARE(titles(m_editor->buttons()), (QStringList{"A", "C"}));
        QCOMPARE(ordinals(m_editor->buttons()), (QList<qint64>{0, 1}));
        m_editor->removeAt(1);
        QCOMPARE(m_editor->deletedIds(), (QList<qint64>{3}));
        m_editor->forgetDeleted(3);
        QVERIFY(m_editor->deletedIds().isEmpty());
    }

    void draggingTheFirstRowToTheEnd() {
        m_editor->setButtons(
            {button(1, QStringLiteral("A")), button(2, QStringLiteral("B")), button(3, QStringLiteral("C"))});
        m_editor->move(0, 3);
        QCOMPARE(titles(m_editor->buttons()), (QStringList{"B", "C", "A"}));
        QCOMPARE(ordinals(m_editor->buttons()), (QList<qint64>{0, 1, 2}));
        m_editor->move(2, 0);
        QCOMPARE(titles(m_editor->buttons()), (QStringList{"A", "B", "C"}));
    }

    void aNewButtonBelongsToThePagesBusiness() {
        m_editor->setButtons({});
        QVERIFY(m_window->findChild<QLabel*>(QStringLiteral("botButtonsEmpty")));
        m_editor->addButton();
        QCOMPARE(m_editor->buttons().size(), 1);
        const BotButtonDto added = m_editor->buttons().first();
        QCOMPARE(added.title, QStringLiteral("Yangi tugma"));
        QCOMPARE(added.ordinal, 0);
        QCOMPARE(added.businessId, QStringLiteral("biz-page"));
        QVERIFY(!added.id);
        QVERIFY(added.show);
    }

    void aBlankUrlSendsAnInternalMessage() {
        m_editor->setButtons({button(1, QStringLiteral("Sayt"))});
        auto* url = m_window->findChild<QLineEdit*>(QStringLiteral("botButtonUrl"));
        QVERIFY(url);
        QTest::keyClicks(url, QStringLiteral(" https://shop.uz "));
        QCOMPARE(m_editor->buttons()[0].url, std::optional<QString>(QStringLiteral("https://shop.uz")));
        url->clear();
        QTest::keyClicks(url, QStringLiteral("   "));
        QCOMPARE(m_editor->buttons()[0].url, std::nullopt);
        auto* info = m_window->findChild<QLabel*>(QStringLiteral("botButtonInfo"));
        QVERIFY(info->toolTip().contains(QStringLiteral("URL yo‘q — ichki xabar sifatida yuboradi")));
    }

    void defaultButtonsFollowTheSwitches() {
        m_editor->setButtons({button(1, QStringLiteral("A"))});
        QSignalSpy reported(m_editor, &BotButtonsEditor::changed);
        m_editor->setDefaultButtonWebApp(true);
        m_editor->setDefaultButtonShow(QStringLiteral("DEFAULT_PRODUCTS"), false);
        QCOMPARE(reported.size(), 0);
        m_editor->setButtons({button(1, QStringLiteral("Bron"), QStringLiteral("DEFAULT_APPOINTMENT"))});
        m_editor->setDefaultButtonWebApp(true);
        QVERIFY(m_editor->buttons()[0].webApp);
        QCOMPARE(reported.size(), 2);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<QWidget> m_window;
    BotButtonsEditor* m_editor = nullptr;
};

KAVSAR_TEST_MAIN(TestBotButtonsEditor)
#include "test_bot_buttons_editor.moc"
