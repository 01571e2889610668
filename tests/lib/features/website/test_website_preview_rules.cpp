// The preview's reading of the records without widgets: when the generated code is shown,
// the one document it makes, colour texts, the site description's sections, theme and
// slides, and which documents are too long for an in-memory address.

#include "support/main/test_main.h"

#include "features/website/view/website_document.h"
#include "features/website/view/website_html_preview.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar::website;

namespace {

boost::json::value rulesJson(std::string_view text) {
    return toolkit::json::parse(text);
}

WebsiteRecord record(const char* json) {
    return rulesJson(json).as_object();
}

WebsiteRecord siteWith(const QString& configJson) {
    WebsiteRecord site{{"name", "Do‘kon"}};
    site["configJson"] = toolkit::json::toJsonString(configJson);
    return site;
}

}  // namespace

class TestWebsitePreviewRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCodeIsShownOnlyWhenItIsComplete_data() {
        QTest::addColumn<QByteArray>("artifact");
        QTest::addColumn<bool>("html");
        QTest::newRow("all three") << QByteArray("{\"htmlCode\":\"<p>a</p>\",\"cssCode\":\"\",\"jsCode\":\"\"}") << true;
        QTest::newRow("empty markup") << QByteArray("{\"htmlCode\":\"\",\"cssCode\":\"p{}\",\"jsCode\":\"\"}") << false;
        QTest::newRow("no style") << QByteArray("{\"htmlCode\":\"<p>a</p>\",\"jsCode\":\"\"}") << false;
        QTest::newRow("no script") << QByteArray("{\"htmlCode\":\"<p>a</p>\",\"cssCode\":\"\"}") << false;
        QTest::newRow("script not text") << QByteArray("{\"htmlCode\":\"<p>a</p>\",\"cssCode\":\"\",\"jsCode\":null}") << false;
    }
    void theCodeIsShownOnlyWhenItIsComplete() {
        QFETCH(QByteArray, artifact);
        QFETCH(bool, html);
        QCOMPARE(htmlCodeOf(record(artifact.constData())).has_value(), html);
        QVERIFY(!htmlCodeOf(std::nullopt));
    }

    void theIdentityFollowsEachText() {
        const HtmlCode code{QStringLiteral("<p>a</p>"), QStringLiteral("p{}"), QStringLiteral("x()")};
        QCOMPARE(previewIdentity(code), previewIdentity(code));
        for (HtmlCode changed : {HtmlCode{"<p>b</p>", code.css, code.js}, HtmlCode{code.html, "p{x}", code.js},
                                 HtmlCode{code.html, code.css, "y()"}})
            QVERIFY(previewIdentity(changed) != previewIdentity(code));
    }

    void theDocument_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("document");
        QTest::newRow("a fragment is wrapped")
            << "<h1>Salom</h1>"
            << "<!doctype html><html><head><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<style>h1{}</style></head><body><h1>Salom</h1><script>go()</script></body></html>";
        QTest::newRow("a body but no head: the style goes first")
            << "<!doctype html><html><body>x</body></html>"
            << "<style>h1{}</style><!doctype html><html><body>x<script>go()</script></body></html>";
        QTest::newRow("only the first head and body")
            << "<html><head></head><body>a</body><head></head><body>b</body></html>"
            << "<html><head><style>h1{}</style></head><body>a<script>go()</script></body><head></head><body>b</body>"
               "</html>";
        QTest::newRow("no body: the script goes last")
            << "<html><head></head></html>"
            << "<html><head><style>h1{}</style></head></html><script>go()</script>";
        QTest::newRow("<HTML> in capitals is a fragment")
            << "<HTML>x</HTML>"
            << "<!doctype html><html><head><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<style>h1{}</style></head><body><HTML>x</HTML><script>go()</script></body></html>";
    }
    void theDocument() {
        QFETCH(QString, html);
        QFETCH(QString, document);
        QCOMPARE(_document(HtmlCode{html, QStringLiteral("h1{}"), QStringLiteral("go()")}), document);
    }

    void colours_data() {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<uint>("rgba");
        QTest::newRow("six digits with #") << QByteArray("{\"c\":\"#12AB34\"}") << 0xFF12AB34u;
        QTest::newRow("six digits without") << QByteArray("{\"c\":\"12ab34\"}") << 0xFF12AB34u;
        QTest::newRow("eight digits keep their alpha") << QByteArray("{\"c\":\"#8012AB34\"}") << 0x8012AB34u;
        QTest::newRow("three digits: the number itself") << QByteArray("{\"c\":\"#abc\"}") << 0x00000ABCu;
        QTest::newRow("other characters") << QByteArray("{\"c\":\"blue\"}") << 0xFF155EEFu;
        QTest::newRow("empty") << QByteArray("{\"c\":\"\"}") << 0xFF155EEFu;
        QTest::newRow("absent") << QByteArray("{}") << 0xFF155EEFu;
    }
    void colours() {
        QFETCH(QByteArray, theme);
        QFETCH(uint, rgba);
        const boost::json::value parsed = rulesJson(theme.constData());
        QCOMPARE(_themeColor(parsed.as_object().if_contains("c"), QColor::fromRgba(0xFF155EEF)).rgba(), rgba);
    }

    void onlyTheFirstPagesObjectSectionsAreRead() {
        const SiteDescription description = siteDescriptionOf(siteWith(QStringLiteral(
            "{\"theme\":{\"primaryColor\":\"#112233\"},\"pages\":[{\"sections\":[{\"type\":\"HERO\"},5,{\"config\":{}}]},"
            "{\"sections\":[{\"type\":\"PRODUCT_CATALOG\"}]}]}")));
        QCOMPARE(description.sections.size(), 2);
        QCOMPARE(sectionLookOf(description.sections[0], description.theme).type, QStringLiteral("HERO"));
        for (const char* broken : {"", "not json", "[1,2]", "{\"pages\":[]}", "{\"pages\":[5]}",
                                   "{\"pages\":[{\"sections\":{}}]}", "{\"pages\":{\"sections\":[]}}"})
            QVERIFY2(siteDescriptionOf(siteWith(QString::fromUtf8(broken))).sections.isEmpty(), broken);
        QVERIFY(siteDescriptionOf(WebsiteRecord{}).sections.isEmpty());
    }

    void sectionLooks() {
        const boost::json::object theme = record("{\"primaryColor\":\"#102030\"}");
        const SectionLook bare = sectionLookOf(boost::json::object{}, theme);
        QCOMPARE(bare.caption, QStringLiteral("SECTION"));
        QCOMPARE(bare.title, QStringLiteral("SECTION"));
        QVERIFY(!bare.hero);
        const SectionLook hero = sectionLookOf(record("{\"type\":\"HERO\",\"config\":{\"title\":\"Salom\",\"subtitle\":\"Biz\"}}"), theme);
        QVERIFY(hero.hero);
        QCOMPARE(hero.title, QStringLiteral("Salom"));
        // Without a secondary colour the gradient is one flat colour.
        QCOMPARE(hero.secondary, hero.primary);
        QCOMPARE(hero.primary.rgba(), 0xFF102030u);
        const SectionLook catalog = sectionLookOf(record("{\"type\":\"PRODUCT_CATALOG\",\"config\":[]}"), theme);
        QCOMPARE(catalog.caption, QStringLiteral("PRODUCT CATALOG"));
        QVERIFY(catalog.catalog);
        QVERIFY(sectionLookOf(record("{\"type\":\"HERO_SLIDER\"}"), theme).slider);
    }

    void slides() {
        QCOMPARE(slidesOf(record("{\"title\":\"Bir\"}")).size(), 1);
        QCOMPARE(slidesOf(record("{\"title\":\"Bir\",\"slides\":[]}")).first(), record("{\"title\":\"Bir\",\"slides\":[]}"));
        QCOMPARE(slidesOf(record("{\"slides\":[{\"title\":\"a\"},3,{\"title\":\"b\"},{\"title\":\"c\"}]}")).size(), 3);
    }

    // The engine refuses addresses over 2 MB, and the address is the percent-encoded text.
    void whichDocumentsGoThroughTheSchemeHandler() {
        QVERIFY(!needsSchemeHandler(QByteArray(1024 * 1024, 'a')));
        QVERIFY(needsSchemeHandler(QByteArray(kMaxInMemoryAddress + 1, 'a')));
        // 800 KB of markup is 2.4 MB once encoded.
        QVERIFY(needsSchemeHandler(QByteArray(800 * 1024, '<')));
        QVERIFY(!needsSchemeHandler(QByteArray(600 * 1024, '<')));
    }
};

KAVSAR_TEST_APPLESS_MAIN(TestWebsitePreviewRules)
#include "test_website_preview_rules.moc"
