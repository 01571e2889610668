// The generated site in the real web view (Qt WebEngine, offscreen): a document loads from
// memory, one too long for an in-memory address through the view's scheme handler; links go
// to the browser only over http(s); the page reaches no local file and has no channel to the
// program. Qt WebEngine runs with its sandbox off, as root needs.

#include "support/main/test_main.h"

#include "features/website/view/website_html_preview.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar::website;

namespace {

constexpr int kLoadWait = 30000;

const QString kLinks = QStringLiteral(
    "<h1 id='top'>Do‘kon</h1>"
    "<a id='web' href='https://shop.example.org/katalog'>web</a>"
    "<a id='mail' href='mailto:info@example.org'>mail</a>"
    "<a id='file' href='file:///etc/hostname'>file</a>"
    "<a id='blank' target='_blank' href='https://shop.example.org/yangi'>blank</a>"
    "<a id='inside' href='#top'>top</a>");

}  // namespace

class TestWebsiteWebView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        m_preview.reset();
        m_opened.clear();
    }

    void aDocumentLoadsFromMemoryWithItsStyleAndScript() {
        open(HtmlCode{QStringLiteral("<h1>Salom</h1>"), QStringLiteral("h1{color:rgb(1,2,3)}"),
                      QStringLiteral("document.title='Do‘kon sayti';")});
        QVERIFY(m_preview->servedAt().isEmpty());
        QCOMPARE(m_preview->title(), QStringLiteral("Do‘kon sayti"));
        QCOMPARE(run(QStringLiteral("getComputedStyle(document.querySelector('h1')).color")).toString(),
                 QStringLiteral("rgb(1, 2, 3)"));
    }

    void aDocumentTooLongForAnAddressIsServedByTheSchemeHandler() {
        // 1.5 MB of markup, near 3 MB once percent-encoded: the in-memory load would fail.
        constexpr int kParagraphs = 1500 * 1024 / 26;
        const QString filler = QStringLiteral("<p>Mahsulot — narxi</p>").repeated(kParagraphs);
        open(HtmlCode{QStringLiteral("<html><head><title>Katta do‘kon</title></head><body>") + filler +
                          QStringLiteral("</body></html>"),
                      QString(), QStringLiteral("window.ready = document.querySelectorAll('p').length;")});
        QCOMPARE(m_preview->servedAt().scheme(), QString::fromLatin1(kPreviewScheme));
        QCOMPARE(m_preview->title(), QStringLiteral("Katta do‘kon"));
        QCOMPARE(run(QStringLiteral("window.ready")).toInt(), kParagraphs);
        // The handler serves its one document and nothing else under its scheme.
        run(QStringLiteral("window.other = 'waiting'; fetch('%1:document/other').then("
                           "function(){ window.other = 'served'; }, function(){ window.other = 'refused'; }); true")
                .arg(QLatin1String(kPreviewScheme)));
        QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral("window.other")).toString(), QStringLiteral("refused"), 10000);
    }

    void linksLeaveOnlyOverTheWeb() {
        open(HtmlCode{kLinks, QString(), QString()});
        const QUrl start = m_preview->url();
        for (const char* id : {"mail", "file", "web", "inside"})
            run(QStringLiteral("document.getElementById('%1').click(); true").arg(QLatin1String(id)));
        // A new window is a link out only after the user's own click.
        run(QStringLiteral("window.open('https://shop.example.org/popup'); true"));
        clickOn(QStringLiteral("blank"));
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 2, 10000);
        QCOMPARE(m_opened, (QList<QUrl>{QUrl(QStringLiteral("https://shop.example.org/katalog")),
                                        QUrl(QStringLiteral("https://shop.example.org/yangi"))}));
        // The page itself stayed (a place inside it is no navigation away).
        QCOMPARE(m_preview->url().adjusted(QUrl::RemoveFragment), start.adjusted(QUrl::RemoveFragment));
        QCOMPARE(run(QStringLiteral("document.getElementById('top') !== null")).toBool(), true);
    }

    void scriptsReachNoLocalFileAndNoChannel() {
        open(HtmlCode{QStringLiteral("<img id='i' src='file:///etc/hostname'>"), QString(),
                      QStringLiteral("window.outcome = 'waiting';"
                                     "fetch('file:///etc/hostname').then(function(){ window.outcome = 'read'; },"
                                     "function(){ window.outcome = 'refused'; });")});
        QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral("window.outcome")).toString(), QStringLiteral("refused"), 10000);
        // Nor the program's own resources.
        QDirIterator resources(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(resources.hasNext());
        const QString resource = QStringLiteral("qrc") + resources.next();
        run(QStringLiteral("window.resource = 'waiting'; fetch('%1').then(function(){ window.resource = 'read'; },"
                           "function(){ window.resource = 'refused'; }); true")
                .arg(resource));
        QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral("window.resource")).toString(), QStringLiteral("refused"), 10000);
        QCOMPARE(run(QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
        QCOMPARE(run(QStringLiteral("document.getElementById('i').naturalWidth")).toInt(), 0);
        // A script's navigation to a local page is refused; the view stays on the site.
        run(QStringLiteral("location.href = 'file:///etc/hostname'; true"));
        QTest::qWait(300);
        QVERIFY(m_preview->url().scheme() != QLatin1String("file"));
        QVERIFY(m_opened.isEmpty());
    }

private:
    void open(const HtmlCode& code) {
        m_preview.reset(_WebsiteHtmlPreview::make(
            code, [this](const QUrl& url) { m_opened.append(url); }, nullptr));
        QVERIFY(m_preview);
        bool finished = false;
        bool ok = false;
        // Only the first load is waited for here; a later one (a place inside the page) must not
        // reach these locals once this returns.
        const QMetaObject::Connection waiting =
            connect(m_preview.get(), &_WebsiteHtmlPreview::loadFinished, this, [&](bool success) {
                finished = true;
                ok = success;
            });
        const auto stopWaiting = qScopeGuard([waiting] { QObject::disconnect(waiting); });
        m_preview->resize(800, 600);
        m_preview->show();
        QTRY_VERIFY_WITH_TIMEOUT(finished, kLoadWait);
        QVERIFY(ok);
    }

    // A real mouse click on the element, where the page drew it.
    void clickOn(const QString& id) {
        const QVariantList box =
            run(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                               "return [r.left + r.width / 2, r.top + r.height / 2];})()")
                    .arg(id))
                .toList();
        QWidget* target = m_preview->findChild<QWidget*>(QStringLiteral("websiteHtmlView"))->focusProxy();
        QVERIFY(target && box.size() == 2);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    }

    QVariant run(const QString& script) {
        QVariant result;
        bool done = false;
        m_preview->runScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            qWarning("the script did not answer");
        return result;
    }

    std::unique_ptr<_WebsiteHtmlPreview> m_preview;
    QList<QUrl> m_opened;
};

KAVSAR_TEST_MAIN(TestWebsiteWebView)
#include "test_website_web_view.moc"
