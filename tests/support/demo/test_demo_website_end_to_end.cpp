// The program against the demo server, driven through its real pages offscreen: the owner
// signs in and opens the AI website builder. The shop has no site yet, so the create view
// shows; the owner names the site, answers the generator's question, and the generator
// builds a small shop site from the shop's products, which the real web view loads and runs
// (its title, its product cards and its cart script are probed in the page). A chip recolours
// it, the owner publishes it, and on the forms page sees the contact form and adds a
// collection.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/website/view/website_builder_page.h"
#include "features/website/view/website_forms_page.h"
#include "features/website/view/website_preview.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::website;

namespace {

template <typename T>
T* shownWebsiteChild(QObject& root, const QString& name) {
    for (T* widget : root.findChildren<T*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

}  // namespace

class TestDemoWebsiteEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void theOwnerBuildsTheShopsSiteWithTheGenerator() {
        m_program.router().go(QStringLiteral("/website-builder"));
        WebsiteBuilderPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWebsiteChild<WebsiteBuilderPage>(m_program.app(),
                                                                               QStringLiteral("websiteBuilderPage"))),
                                 10000);
        // No site yet: the server's "none", so the create view.
        QTRY_COMPARE_WITH_TIMEOUT(page->screen(), WebsiteBuilderPage::Screen::create, 10000);
        auto* name = page->findChild<QLineEdit*>(QStringLiteral("websiteNameField"));
        // The typing helpers send ASCII keys only: the name with its apostrophe is set whole.
        name->setText(QStringLiteral("Olma do‘koni"));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("websiteStart")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->screen(), WebsiteBuilderPage::Screen::workspace, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), 10000);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("websiteTitle"))->text(), QStringLiteral("Olma do‘koni"));
        QVERIFY(page->preview()->nativePreview());

        // A wish too short to act on: the generator asks back.
        send(*page, QStringLiteral("sayt"));
        QVERIFY(page->chat().last().text.startsWith(QStringLiteral("Saytda nimalar bo‘lsin")));
        QVERIFY(page->preview()->nativePreview());

        send(*page, QStringLiteral("Mahsulotlarimni sotadigan zamonaviy sayt yarat"));
        QCOMPARE(page->chat().last().text,
                 QStringLiteral("Do‘koningiz uchun sayt tayyor: bosh banner, mahsulotlar katalogi savatcha bilan va aloqa "
                                "formasi.\n\nToken sarfi: 1840 Yana o‘zgartirish kiritishingiz mumkin."));
        _WebsiteHtmlPreview* shown = loadedPreview(*page);
        QVERIFY(shown);
        QTRY_COMPARE_WITH_TIMEOUT(shown->title(), QStringLiteral("Olma do‘koni"), 20000);
        QCOMPARE(probe(*shown, QStringLiteral("document.querySelectorAll('.card').length")).toInt(), 6);
        probe(*shown, QStringLiteral("document.querySelector('.card button').click(); true"));
        QCOMPARE(probe(*shown, QStringLiteral("document.getElementById('cart').textContent")).toString(),
                 QStringLiteral("Savat: 1"));

        // A chip recolours the site: a new document, loaded in a new view.
        QTest::mouseClick(page->findChildren<QPushButton*>(QStringLiteral("websiteChip")).at(2), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), 20000);
        QCOMPARE(page->chat().last().text, QStringLiteral("Ranglar ko‘k va oqqa o‘zgartirildi.\n\nToken sarfi: 420 Preview yangilandi."));
        _WebsiteHtmlPreview* recoloured = loadedPreview(*page);
        QVERIFY(recoloured && recoloured != shown);
        QTRY_COMPARE_WITH_TIMEOUT(
            probe(*recoloured, QStringLiteral("getComputedStyle(document.querySelector('.cta')).backgroundColor")).toString(),
            QStringLiteral("rgb(29, 78, 216)"), 20000);

        auto* open = page->findChild<QPushButton*>(QStringLiteral("websiteOpenPublic"));
        QVERIFY(!open->isVisible());
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("websitePublish")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(open->isVisible(), 10000);
        QCOMPARE(recordText(*page->website(), "status"), QStringLiteral("PUBLISHED"));
        QCOMPARE(QUrl(recordText(*page->website(), "publicUrl")).host(), QStringLiteral("127.0.0.1"));

        // The site's forms and a new collection.
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("websiteFormsButton")), Qt::LeftButton);
        WebsiteFormsPage* forms = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((forms = page->formsPage()) && forms->isVisible() && !forms->loading(), 10000);
        QCOMPARE(forms->findChild<QLabel*>(QStringLiteral("websiteFormRowTitle"))->text(), QStringLiteral("Aloqa formasi"));
        QTest::keyClicks(forms->findChild<QLineEdit*>(QStringLiteral("websiteCollectionKey")), QStringLiteral("orders"));
        QTest::keyClicks(forms->findChild<QLineEdit*>(QStringLiteral("websiteCollectionName")), QStringLiteral("Buyurtmalar"));
        QTest::mouseClick(forms->findChild<QPushButton*>(QStringLiteral("websiteCollectionCreate")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(forms->collections().size(), 1, 10000);
        QVERIFY(!forms->errorText());
        QCOMPARE(forms->findChild<QLabel*>(QStringLiteral("websiteDataCardTitle"))->text(), QStringLiteral("Buyurtmalar"));
        QTest::mouseClick(forms->findChild<QToolButton*>(QStringLiteral("websiteFormsBack")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->formsPage(), 5000);
    }

private:
    void send(WebsiteBuilderPage& page, const QString& prompt) {
        auto* field = page.findChild<QPlainTextEdit*>(QStringLiteral("websitePrompt"));
        field->setFocus();
        QTest::keyClicks(field, prompt);
        const qsizetype before = page.chat().size();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("websiteSend")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page.busy() && page.chat().size() == before + 2, 20000);
    }

    _WebsiteHtmlPreview* loadedPreview(WebsiteBuilderPage& page) {
        _WebsiteHtmlPreview* shown = page.preview()->htmlPreview();
        if (!shown)
            return nullptr;
        bool loaded = false;
        connect(shown, &_WebsiteHtmlPreview::loadFinished, this, [&loaded] { loaded = true; });
        // The load may have finished already: the title the script sets says so too.
        if (!QTest::qWaitFor([&] { return loaded || !shown->title().isEmpty(); }, 30000))
            return nullptr;
        return shown;
    }

    QVariant probe(_WebsiteHtmlPreview& preview, const QString& script) {
        QVariant result;
        bool done = false;
        preview.runScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            qWarning("the page did not answer the probe");
        return result;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoWebsiteEndToEnd)
#include "test_demo_website_end_to_end.moc"
