#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/storage/persistent_storage.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/labels/designer/provider/design_provider.h"
#include "toolkit/json/json.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::labels;
using kavsar::testing::runTask;

namespace {

boost::json::object objectOf(const char* text) { return toolkit::json::parse(std::string_view(text)).as_object(); }

}  // namespace

class TestLabelDesign : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<PersistentStorage> m_storage;

private Q_SLOTS:
    void init() {
        QVERIFY(m_folder.isValid());
        QFile::remove(m_folder.filePath(QStringLiteral("prefs.ini")));
        m_storage = std::make_unique<PersistentStorage>(
            PersistentStorage::openPreferencesStore(m_folder.filePath(QStringLiteral("prefs.ini"))));
    }

    void aNewDesign() {
        DesignProvider design;
        runTask(design.loadDesignFromPrefs(*m_storage));
        QCOMPARE(design.labelWidthMm(), 58.0);
        QCOMPARE(design.labelHeightMm(), 40.0);
        QCOMPARE(design.selectedPaperSize(), QStringLiteral("58x40"));
        QVERIFY(design.widgets().isEmpty());
        QVERIFY(!design.selectedWidgetId());
    }

    void theDesignJson() {
        DesignProvider design;
        design.addWidget(QStringLiteral("text"), QPointF(10, 20));
        const QString id = design.widgets().first().id;
        QCOMPARE(id.size(), 36);
        QCOMPARE(design.selectedWidgetId(), std::optional<QString>(id));
        const std::string expected =
            "{\"labelWidthMm\":58.0,\"labelHeightMm\":40.0,\"canvasWidthPx\":348.0,\"canvasHeightPx\":240.0,\"widgets\":"
            "[{\"id\":\"" + id.toStdString() +
            "\",\"type\":\"text\",\"x\":10.0,\"y\":20.0,\"width\":120.0,\"height\":40.0,\"properties\":"
            "{\"content\":\"Oddiy matn\",\"fontSize\":16.0,\"color\":\"#000000\"}}]}";
        QCOMPARE(toolkit::json::toText(design.getTemplateJson()), expected);
    }

    void aDesignSavedAsATemplateReadsBack() {
        DesignProvider design;
        design.updatePaperSize(QStringLiteral("Custom"), 60.5, 45);
        design.addWidget(QStringLiteral("barcode"), QPointF(5, 5));
        design.addWidget(QStringLiteral("rectangle"), QPointF(-10, 300));
        design.updateProperty(design.widgets().first().id, QStringLiteral("barcodeType"), boost::json::value("qr"));
        LabelTemplateManager templates(*m_storage, [] { return qint64(1700000000000); });
        runTask(templates.saveTemplate(QStringLiteral("Shelf"), design.getTemplateJson()));
        const QList<LabelTemplate> stored = runTask(templates.getTemplates());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].id, QStringLiteral("1700000000000"));
        DesignProvider read;
        read.loadDesignFromJson(stored[0].templateJson);
        QCOMPARE(read.widgets(), design.widgets());
        QCOMPARE(read.labelWidthMm(), 60.5);
        QCOMPARE(read.selectedPaperSize(), QStringLiteral("Custom"));

        // The same design kept as the saved design gives its size as the paper name.
        runTask(m_storage->write(QString::fromLatin1(kSavedLabelDesignKey),
                                 QString::fromStdString(toolkit::json::toText(design.getTemplateJson()))));
        DesignProvider reopened;
        runTask(reopened.loadDesignFromPrefs(*m_storage));
        QCOMPARE(reopened.selectedPaperSize(), QStringLiteral("60x45"));
        QCOMPARE(reopened.widgets(), design.widgets());
    }

    void templatesByName() {
        qint64 now = 1;
        LabelTemplateManager templates(*m_storage, [&now] { return now++; });
        runTask(templates.saveTemplate(QStringLiteral("A"), objectOf("{\"labelWidthMm\":58.0}")));
        runTask(templates.saveTemplate(QStringLiteral("B"), objectOf("{}")));
        runTask(templates.saveTemplate(QStringLiteral("A"), objectOf("{\"labelWidthMm\":30.0}")));
        runTask(templates.saveTemplate(QStringLiteral("a"), objectOf("{}")));
        const std::optional<QString> text = runTask(m_storage->read(QString::fromLatin1(kLabelTemplatesKey)));
        QCOMPARE(*text, QStringLiteral("[{\"id\":\"3\",\"name\":\"A\",\"templateJson\":{\"labelWidthMm\":30.0}},"
                                       "{\"id\":\"2\",\"name\":\"B\",\"templateJson\":{}},"
                                       "{\"id\":\"4\",\"name\":\"a\",\"templateJson\":{}}]"));
        runTask(templates.deleteTemplate(QStringLiteral("99")));
        QCOMPARE(runTask(m_storage->read(QString::fromLatin1(kLabelTemplatesKey))), text);
        runTask(templates.deleteTemplate(QStringLiteral("2")));
        QCOMPARE(runTask(templates.getTemplates()).size(), 2);
    }

    void unreadableTemplatesWriteNothing() {
        runTask(m_storage->write(QString::fromLatin1(kLabelTemplatesKey), QStringLiteral("{\"not\":\"a list\"}")));
        LabelTemplateManager templates(*m_storage);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, runTask(templates.saveTemplate(QStringLiteral("A"), {})));
        QCOMPARE(runTask(m_storage->read(QString::fromLatin1(kLabelTemplatesKey))),
                 std::optional<QString>(QStringLiteral("{\"not\":\"a list\"}")));
    }

    void paperSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("preset") << QStringLiteral("100x150") << 100.0 << 150.0;
        QTest::newRow("custom without sizes") << QStringLiteral("Custom") << 30.0 << 20.0;
        QTest::newRow("unreadable parts") << QStringLiteral("axb") << 58.0 << 40.0;
        QTest::newRow("nan is not a number") << QStringLiteral("nanxinf") << 58.0 << 40.0;
        QTest::newRow("three parts") << QStringLiteral("1x2x3") << 30.0 << 20.0;
    }

    void paperSizes() {
        QFETCH(QString, name);
        QFETCH(double, width);
        QFETCH(double, height);
        DesignProvider design;
        design.updatePaperSize(QStringLiteral("30x20"));
        QSignalSpy changed(&design, &DesignProvider::changed);
        design.updatePaperSize(name);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(design.selectedPaperSize(), name);
        QCOMPARE(design.labelWidthMm(), width);
        QCOMPARE(design.labelHeightMm(), height);
    }

    void orderAndSelection() {
        DesignProvider design;
        design.addWidget(QStringLiteral("text"), {});
        design.addWidget(QStringLiteral("line"), {});
        design.addWidget(QStringLiteral("unknown"), {});
        const QString a = design.widgets()[0].id, b = design.widgets()[1].id, c = design.widgets()[2].id;
        QCOMPARE(design.widgets()[2].width, 120.0);
        QVERIFY(design.widgets()[2].properties.empty());
        design.bringToFront(a);
        design.sendToBack(c);
        QCOMPARE(design.widgets()[0].id, c);
        QCOMPARE(design.widgets()[2].id, a);
        design.selectWidget(b);
        design.deleteWidget(a);
        QCOMPARE(design.selectedWidgetId(), std::optional<QString>(b));
        design.deleteWidget(b);
        QVERIFY(!design.selectedWidgetId());
        QVERIFY_THROWS_EXCEPTION(UnknownWidgetError, design.moveWidget(b, QPointF(1, 1)));
        design.moveWidget(c, QPointF(3, -4));
        QCOMPARE(design.widgets()[0].x, 3.0);
        QCOMPARE(design.widgets()[0].y, -4.0);
    }

    void elementDefaults() {
        const CanvasWidget widget = CanvasWidget::fromJson(objectOf("{\"id\":\"w\",\"type\":\"text\"}"));
        QCOMPARE(widget.x, 0.0);
        QCOMPARE(widget.width, 100.0);
        QCOMPARE(widget.height, 50.0);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, CanvasWidget::fromJson(objectOf("{\"type\":\"text\"}")));
        DesignProvider design;
        design.addWidget(QStringLiteral("text"), {});
        design.loadDesignFromJson(objectOf("{\"labelWidthMm\":20}"));
        QCOMPARE(design.widgets().size(), 1);
        QCOMPARE(design.labelWidthMm(), 58.0);
        QVERIFY(!design.selectedWidgetId());
    }

    // An element's and a template's object members: kept as sent, missing or null leaves them
    // empty, and any other kind is refused rather than read as empty.
    void objectMembers_data() {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("keys");
        QTest::newRow("an object") << QByteArray(R"({"content":"A","fontSize":12})") << false << 2;
        QTest::newRow("null") << QByteArray("null") << false << 0;
        QTest::newRow("a list") << QByteArray("[1]") << true << 0;
        QTest::newRow("a text") << QByteArray(R"("x")") << true << 0;
    }
    void objectMembers() {
        QFETCH(QByteArray, member);
        QFETCH(bool, refused);
        QFETCH(int, keys);
        const QByteArray element = R"({"id":"w","type":"text","properties":)" + member + '}';
        const QByteArray stored = R"({"id":"t","name":"A","templateJson":)" + member + '}';
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                     CanvasWidget::fromJson(objectOf(element.constData())));
            QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                     LabelTemplate::fromJson(objectOf(stored.constData())));
            return;
        }
        QCOMPARE(int(CanvasWidget::fromJson(objectOf(element.constData())).properties.size()), keys);
        QCOMPARE(int(LabelTemplate::fromJson(objectOf(stored.constData())).templateJson.size()), keys);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestLabelDesign)
#include "test_label_design.moc"
