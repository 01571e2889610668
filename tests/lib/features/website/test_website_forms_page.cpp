// The website's forms page against the fake server: what the two tabs list, the names a
// record without a label shows, and creating a collection: blank fields and a schema that is
// not JSON send nothing, the exact body, a failure shown in red, one creation at a time.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/website/view/website_forms_page.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kavsar;
using namespace kavsar::website;
using namespace kavsar::testing;

class TestWebsiteFormsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void anEmptySiteShowsTheCardAndTheEmptyLine() {
        serve("[]", "[]");
        WebsiteFormsPage& page = open();
        QCOMPARE(page.findChildren<QWidget*>(QStringLiteral("websiteFormRow")).size(), 0);
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("websiteCollectionCard")));
        auto* empty = page.findChild<QWidget*>(QStringLiteral("websiteNoCollections"));
        QVERIFY(empty);
        QCOMPARE(empty->findChild<QLabel*>()->text(), QStringLiteral("Hozircha collection mavjud emas."));
        QCOMPARE(page.findChild<QTabWidget*>()->tabText(1), QStringLiteral("Ma’lumotlar"));
    }

    void recordsWithoutALabelShowTheirKeys() {
        serve("[{\"formKey\":\"lead\",\"destinationType\":\"CRM\"},{\"formKey\":\"f2\",\"label\":\"Aloqa\"},"
              "{\"formKey\":\"contact\",\"destinationType\":\"CRM_LEAD\"}]",
              "[{\"collectionKey\":\"orders\"}]");
        WebsiteFormsPage& page = open();
        const QList<QWidget*> forms = page.findChildren<QWidget*>(QStringLiteral("websiteFormRow"));
        QCOMPARE(forms.size(), 3);
        QCOMPARE(forms[0]->findChild<QLabel*>(QStringLiteral("websiteFormRowTitle"))->text(), QStringLiteral("lead"));
        // A destination the program knows is named; an unknown one is shown as the server sent it.
        QCOMPARE(forms[0]->findChild<QLabel*>(QStringLiteral("websiteFormRowLine"))->text(), QStringLiteral("CRM"));
        QCOMPARE(forms[1]->findChild<QLabel*>(QStringLiteral("websiteFormRowTitle"))->text(), QStringLiteral("Aloqa"));
        QCOMPARE(forms[1]->findChild<QLabel*>(QStringLiteral("websiteFormRowLine"))->text(), QString());
        QCOMPARE(forms[2]->findChild<QLabel*>(QStringLiteral("websiteFormRowLine"))->text(),
                 QStringLiteral("CRM ga lid sifatida"));
        m_fixture->tr->setLanguage(QStringLiteral("ru"));
        QTRY_COMPARE(page.findChildren<QWidget*>(QStringLiteral("websiteFormRow"))[2]
                         ->findChild<QLabel*>(QStringLiteral("websiteFormRowLine"))
                         ->text(),
                     QStringLiteral("В CRM как лид"));
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        auto* collection = page.findChild<QWidget*>(QStringLiteral("websiteCollectionRow"));
        QCOMPARE(collection->findChild<QLabel*>(QStringLiteral("websiteCollectionRowTitle"))->text(), QStringLiteral("orders"));
        QCOMPARE(collection->findChild<QLabel*>(QStringLiteral("websiteCollectionRowLine"))->text(),
                 QStringLiteral("Collection: orders"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("websiteDataCardTitle"))->text(), QString());
    }

    void creatingACollection() {
        serve("[]", "[]");
        WebsiteFormsPage& page = open();
        auto* key = page.findChild<QLineEdit*>(QStringLiteral("websiteCollectionKey"));
        auto* name = page.findChild<QLineEdit*>(QStringLiteral("websiteCollectionName"));
        auto* schema = page.findChild<QPlainTextEdit*>(QStringLiteral("websiteCollectionSchema"));
        auto* create = page.findChild<QPushButton*>(QStringLiteral("websiteCollectionCreate"));
        const qsizetype loads = m_fixture->server.requests().size();

        key->setText(QStringLiteral("   "));
        name->setText(QStringLiteral("Buyurtmalar"));
        QTest::mouseClick(create, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requests().size(), loads);
        QVERIFY(!page.errorText());

        key->setText(QStringLiteral(" orders "));
        schema->setPlainText(QStringLiteral("{fields:"));
        QTest::mouseClick(create, Qt::LeftButton);
        QVERIFY(page.errorText()->startsWith(QStringLiteral("Schema JSON noto‘g‘ri: ")));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("websiteFormsError"))->isVisible());
        QCOMPARE(m_fixture->server.requests().size(), loads);

        schema->setPlainText(QStringLiteral("{\"fields\":[]}"));
        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/collections"),
                             FakeResponse::json(400, QByteArray("{\"message\":\"key band\"}")));
        QTest::mouseClick(create, Qt::LeftButton);
        QVERIFY(!create->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(create->isEnabled(), 10000);
        QCOMPARE(*page.errorText(), QStringLiteral("Exception: Website API xatosi: HTTP 400: key band"));
        QCOMPARE(key->text(), QStringLiteral(" orders "));

        m_fixture->server.on("POST", QStringLiteral("/api/websites/w-1/collections"), FakeResponse::empty(201));
        serve("[]", "[{\"collectionKey\":\"orders\",\"label\":\"Buyurtmalar\"}]");
        QTest::mouseClick(create, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page.collections().size(), 1, 10000);
        QCOMPARE(postedBodies(), (QList<QByteArray>{"{\"key\":\"orders\",\"label\":\"Buyurtmalar\",\"schemaJson\":\"{\\\"fields\\\":[]}\"}",
                                                     "{\"key\":\"orders\",\"label\":\"Buyurtmalar\",\"schemaJson\":\"{\\\"fields\\\":[]}\"}"}));
        QVERIFY(key->text().isEmpty());
        QVERIFY(name->text().isEmpty());
        QCOMPARE(schema->toPlainText(), QStringLiteral("{\"fields\":[]}"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("websiteDataCardTitle"))->text(), QStringLiteral("Buyurtmalar"));
    }

    // A schema that is not JSON is refused in the owner's words in the chosen language, without
    // the reader's own message; the field is named in that language too. Nothing is sent.
    void aSchemaThatIsNotJsonIsRefusedPlainly_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("error");
        QTest::newRow("uz") << "uz" << QStringLiteral("Schema JSON")
                            << QStringLiteral("Schema JSON noto‘g‘ri: u JSON matni emas. Qavslar va qo‘shtirnoqlarni "
                                              "tekshiring.");
        QTest::newRow("ru") << "ru" << QStringLiteral("Схема полей (JSON)")
                            << QStringLiteral("Схема полей записана неверно: это не JSON. Проверьте скобки и кавычки.");
        QTest::newRow("en") << "en" << QStringLiteral("Field schema (JSON)")
                            << QStringLiteral("The field schema is not valid JSON. Check its brackets and quotes.");
    }
    void aSchemaThatIsNotJsonIsRefusedPlainly() {
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(QString, error);
        QVERIFY(m_fixture->tr->setLanguage(language));
        serve("[]", "[]");
        WebsiteFormsPage& page = open();
        QStringList labels;
        for (const QLabel* shown : page.findChildren<QLabel*>())
            labels.append(shown->text());
        QVERIFY2(labels.contains(label), qPrintable(labels.join(u'|')));
        const qsizetype loads = m_fixture->server.requests().size();
        page.findChild<QLineEdit*>(QStringLiteral("websiteCollectionKey"))->setText(QStringLiteral("orders"));
        page.findChild<QLineEdit*>(QStringLiteral("websiteCollectionName"))->setText(QStringLiteral("Buyurtmalar"));
        page.findChild<QPlainTextEdit*>(QStringLiteral("websiteCollectionSchema"))->setPlainText(QStringLiteral("{\"fields\":[}"));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("websiteCollectionCreate")), Qt::LeftButton);
        QCOMPARE(page.errorText(), std::optional<QString>(error));
        QCOMPARE(m_fixture->server.requests().size(), loads);
    }

    void aFailedLoadShowsItsText() {
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/forms"), FakeResponse::json(200, QByteArray("[]")));
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/collections"),
                             FakeResponse::json(403, QByteArray("{\"message\":\"yo‘q\"}")));
        WebsiteFormsPage& page = open();
        QCOMPARE(*page.errorText(), QStringLiteral("Exception: Website API xatosi: HTTP 403: yo‘q"));
    }

private:
    void serve(const char* forms, const char* collections) {
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/forms"), FakeResponse::json(200, QByteArray(forms)));
        m_fixture->server.on("GET", QStringLiteral("/api/websites/w-1/collections"),
                             FakeResponse::json(200, QByteArray(collections)));
    }
    WebsiteFormsPage& open() {
        m_page = std::make_unique<WebsiteFormsPage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("w-1"));
        m_page->resize(900, 700);
        m_page->show();
        if (!QTest::qWaitFor([this] { return !m_page->loading(); }, 10000))
            qWarning("the forms page did not load");
        return *m_page;
    }
    QList<QByteArray> postedBodies() const {
        QList<QByteArray> bodies;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "POST")
                bodies.append(request.body);
        }
        return bodies;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<WebsiteFormsPage> m_page;
};

KAVSAR_TEST_MAIN(TestWebsiteFormsPage)
#include "test_website_forms_page.moc"
