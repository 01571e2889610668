// The label designer screen offscreen: palette drops, selecting, moving and resizing on the
// canvas, the property panel, the paper size bar and the template dialogs.

#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/labels/designer/provider/design_provider.h"
#include "features/labels/designer/screens/home_screen.h"
#include "features/labels/designer/widgets/canvas_area.h"
#include "features/labels/designer/widgets/widget_palette.h"
#include "kit/widgets/app_dialog.h"
#include "toolkit/json/json.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::labels;
using kavsar::testing::runTask;

Q_DECLARE_METATYPE(kavsar::labels::ResizeHandle)

namespace {

// One mouse event to `target` at its own point `local`.
void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses at `from` on `target`, moves by `steps`, releases at the last point.
void dragOn(QWidget* target, QPoint from, const QList<QPoint>& steps) {
    sendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QPoint at = from;
    for (const QPoint& step : steps) {
        at += step;
        sendMouse(target, QEvent::MouseMove, at, Qt::LeftButton);
    }
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

}  // namespace

class TestLabelDesigner : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PersistentStorage> m_prefs;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<QWidget> m_window;
    DesignProvider* m_provider = nullptr;
    HomeScreen* m_screen = nullptr;

    CanvasView* canvas() { return m_screen->canvasArea()->canvas(); }

    template <typename T>
    T* find(const char* name) {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }

    // The one open dialog of that name.
    QDialog* openDialog(const char* name) {
        QDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] { return (dialog = find<QDialog>(name)) != nullptr && dialog->isVisible(); }, 3000))
            return nullptr;
        return dialog;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        QFile::remove(m_dir.filePath(QStringLiteral("designer.ini")));
        m_prefs = std::make_unique<PersistentStorage>(
            PersistentStorage::openPreferencesStore(m_dir.filePath(QStringLiteral("designer.ini"))));
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        m_settings->clear();
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 800);
        m_provider = new DesignProvider(m_window.get());
        m_screen = new HomeScreen(*m_provider, *m_prefs, *m_tr, m_window.get());
        m_screen->resize(1200, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void handleMovements_data() {
        QTest::addColumn<ResizeHandle>("handle");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("before");
        QTest::addColumn<QRectF>("after");
        QTest::newRow("left past the minimum") << ResizeHandle::centreLeft << QPointF(10, 0) << QRectF(50, 10, 25, 40)
                                               << QRectF(50, 10, 20, 40);
        QTest::newRow("left within") << ResizeHandle::centreLeft << QPointF(3, 0) << QRectF(50, 10, 25, 40)
                                     << QRectF(53, 10, 22, 40);
        QTest::newRow("bottom-right") << ResizeHandle::bottomRight << QPointF(7, -5) << QRectF(0, 0, 100, 50)
                                      << QRectF(0, 0, 107, 45);
        QTest::newRow("right keeps 20") << ResizeHandle::centreRight << QPointF(-90, 4) << QRectF(0, 0, 100, 50)
                                        << QRectF(0, 0, 20, 50);
        QTest::newRow("top-centre") << ResizeHandle::topCentre << QPointF(9, 6) << QRectF(0, 10, 100, 50)
                                    << QRectF(0, 16, 100, 44);
        QTest::newRow("top-left") << ResizeHandle::topLeft << QPointF(-5, -5) << QRectF(10, 10, 30, 30)
                                  << QRectF(5, 5, 35, 35);
    }
    void handleMovements() {
        QFETCH(ResizeHandle, handle);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, before);
        QFETCH(QRectF, after);
        const WidgetBounds moved =
            applyHandleMovement({before.x(), before.y(), before.width(), before.height()}, handle, delta);
        QCOMPARE(QRectF(moved.x, moved.y, moved.width, moved.height), after);
    }

    void dropsFromThePalette() {
        auto* entry = find<PaletteItem>("paletteItem_vertical_line");
        QVERIFY(entry);
        const QPoint grab(15, 10);
        // The copy's top-left corner lands at canvas point (40, 30).
        const QPoint target = entry->mapFromGlobal(canvas()->mapToGlobal(QPoint(40, 30) + grab));
        sendMouse(entry, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        sendMouse(entry, QEvent::MouseMove, grab + QPoint(20, 0), Qt::LeftButton);
        QVERIFY(find<QLabel>("paletteDragCopy"));
        sendMouse(entry, QEvent::MouseMove, target, Qt::LeftButton);
        QVERIFY(canvas()->dropHighlight());
        sendMouse(entry, QEvent::MouseButtonRelease, target, Qt::NoButton);
        QVERIFY(!canvas()->dropHighlight());
        QCOMPARE(m_provider->widgets().size(), 1);
        const CanvasWidget& line = m_provider->widgets().first();
        QCOMPARE(line.type, QStringLiteral("vertical_line"));
        QCOMPARE(QRectF(line.x, line.y, line.width, line.height), QRectF(40, 30, 20, 100));
        QCOMPARE(line.properties.at("thickness").as_double(), 2.0);
        QCOMPARE(m_provider->selectedWidgetId(), std::optional<QString>(line.id));
        // A drag released outside the canvas adds nothing.
        sendMouse(entry, QEvent::MouseButtonPress, grab, Qt::LeftButton);
        sendMouse(entry, QEvent::MouseMove, grab + QPoint(30, 0), Qt::LeftButton);
        sendMouse(entry, QEvent::MouseButtonRelease, grab + QPoint(30, 0), Qt::NoButton);
        QCOMPARE(m_provider->widgets().size(), 1);
    }

    void tapsSelectAndDragsMove() {
        m_provider->addWidget(QStringLiteral("text"), QPointF(10, 10));
        m_provider->addWidget(QStringLiteral("rectangle"), QPointF(200, 100));
        const QString text = m_provider->widgets().first().id;
        const QString frame = m_provider->widgets().last().id;
        dragOn(canvas(), QPoint(30, 30), {});
        QCOMPARE(m_provider->selectedWidgetId(), std::optional<QString>(text));
        // Dragging the frame's body moves it past the edge and leaves the selection alone.
        dragOn(canvas(), QPoint(250, 150), {QPoint(40, 20), QPoint(100, 0)});
        QCOMPARE(m_provider->selectedWidgetId(), std::optional<QString>(text));
        QCOMPARE(m_provider->widgets().last().x, 340.0);
        QCOMPARE(m_provider->widgets().last().y, 120.0);
        QCOMPARE(m_provider->widgets().last().id, frame);
        // The selected text's bottom-right handle resizes it.
        dragOn(canvas(), QPoint(130, 50), {QPoint(10, 5)});
        const CanvasWidget resized = *m_provider->selectedWidget();
        QCOMPARE(QRectF(resized.x, resized.y, resized.width, resized.height), QRectF(10, 10, 130, 45));
    }

    // The whole designer, its panels and the fields of the element shown, follows a language
    // change at once.
    void followsTheLanguage() {
        QCOMPARE(find<QLabel>("designerTitle")->text(), QStringLiteral("Yorliq dizayneri"));
        m_provider->addWidget(QStringLiteral("barcode"), QPointF(0, 0));
        QTRY_VERIFY(find<QPushButton>("deleteWidgetButton"));
        QVERIFY(m_tr->setLanguage(QStringLiteral("ru")));
        QCOMPARE(find<QLabel>("designerTitle")->text(), QStringLiteral("Дизайнер этикеток"));
        QCOMPARE(find<QPushButton>("deleteWidgetButton")->text(), QStringLiteral("Удалить элемент"));
        QCOMPARE(find<QPushButton>("templatesButton")->text(), QStringLiteral("Шаблоны"));
        QVERIFY(find<QComboBox>("paperSizeChoice")->findText(QStringLiteral("Свой размер")) >= 0);
        QStringList shown;
        for (const QLabel* label : m_screen->findChildren<QLabel*>())
            shown.append(label->text());
        QVERIFY(shown.contains(QStringLiteral("Штрихкод")));
        QVERIFY(shown.contains(QStringLiteral("Свойства штрихкода")));
        QVERIFY(!shown.contains(QStringLiteral("Barcode Properties")));
    }

    void thePropertyPanel() {
        QVERIFY(find<QLabel>("noSelection"));
        m_provider->addWidget(QStringLiteral("text"), QPointF(0, 0));
        m_provider->addWidget(QStringLiteral("barcode"), QPointF(0, 60));
        const QString barcode = m_provider->widgets().last().id;
        QLineEdit* width = find<QLineEdit>("widthField");
        QVERIFY(width);
        QCOMPARE(width->text(), QStringLiteral("150.0"));
        QTest::keyClicks(width, QStringLiteral("x"));
        QCOMPARE(m_provider->selectedWidget()->width, 150.0);
        width->clear();
        QTest::keyClicks(width, QStringLiteral("90"));
        QCOMPARE(m_provider->selectedWidget()->width, 90.0);
        QCOMPARE(m_provider->selectedWidget()->height, 60.0);
        QLineEdit* data = find<QLineEdit>("barcodeDataField");
        data->clear();
        QTest::keyClicks(data, QStringLiteral("ABC"));
        QCOMPARE(m_provider->selectedWidget()->properties.at("data").as_string(), "ABC");
        // The same fields stay while their element is edited.
        QCOMPARE(find<QLineEdit>("barcodeDataField"), data);

        m_provider->selectWidget(m_provider->widgets().first().id);
        QTRY_VERIFY(find<QLineEdit>("fontSizeField"));
        QLineEdit* font = find<QLineEdit>("fontSizeField");
        font->clear();
        QTest::keyClicks(font, QStringLiteral("abc"));
        QCOMPARE(m_provider->selectedWidget()->properties.at("fontSize").as_double(), 16.0);
        QVERIFY(!find<QLineEdit>("barcodeDataField") || !find<QLineEdit>("barcodeDataField")->isVisible());

        m_provider->selectWidget(barcode);
        QTRY_VERIFY(find<QPushButton>("deleteWidgetButton"));
        find<QPushButton>("deleteWidgetButton")->click();
        QCOMPARE(m_provider->widgets().size(), 1);
        QVERIFY(!m_provider->selectedWidgetId());
        QTRY_VERIFY(find<QLabel>("noSelection"));
    }

    // Each element's number field writes its property as typed, and its default for text that
    // is no number.
    void aNumberFieldWritesItsProperty_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("fallback");
        QTest::newRow("text's font size") << "text" << "fontSizeField" << "fontSize" << 16.0;
        QTest::newRow("line's thickness") << "line" << "thicknessField" << "thickness" << 2.0;
        QTest::newRow("upright line's thickness") << "vertical_line" << "thicknessField" << "thickness" << 2.0;
        QTest::newRow("rectangle's border") << "rectangle" << "borderWidthField" << "borderWidth" << 2.0;
    }
    void aNumberFieldWritesItsProperty() {
        QFETCH(QString, type);
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(double, fallback);
        m_provider->addWidget(type, QPointF(0, 0));
        const QByteArray name = field.toLatin1();
        QTRY_VERIFY(find<QLineEdit>(name.constData()));
        QLineEdit* edit = find<QLineEdit>(name.constData());
        const std::string property = key.toStdString();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("7"));
        QCOMPARE(m_provider->selectedWidget()->properties.at(property).to_number<double>(), 7.0);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QCOMPARE(m_provider->selectedWidget()->properties.at(property).to_number<double>(), fallback);
    }

    void paperSizes() {
        QComboBox* sizes = find<QComboBox>("paperSizeChoice");
        QLabel* text = find<QLabel>("currentSizeText");
        QCOMPARE(text->text(), QStringLiteral("Hozirgi o'lcham: 58.0 x 40.0 mm"));
        QCOMPARE(sizes->currentText(), QStringLiteral("58x40 mm"));
        const int large = sizes->findData(QStringLiteral("100x150"));
        sizes->setCurrentIndex(large);
        Q_EMIT sizes->activated(large);
        QCOMPARE(text->text(), QStringLiteral("Hozirgi o'lcham: 100.0 x 150.0 mm"));
        QCOMPARE(canvas()->size(), QSize(600, 900));

        // "Custom" and "Bekor qilish" leave the drop-down on the previous size.
        const int custom = sizes->findData(QStringLiteral("Custom"));
        sizes->setCurrentIndex(custom);
        Q_EMIT sizes->activated(custom);
        QDialog* dialog = openDialog("customSizeDialog");
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        QTRY_COMPARE(sizes->currentData().toString(), QStringLiteral("100x150"));

        sizes->setCurrentIndex(custom);
        Q_EMIT sizes->activated(custom);
        QTRY_VERIFY((dialog = openDialog("customSizeDialog")) && dialog->findChild<QPushButton*>(QStringLiteral("saveButton")));
        QLineEdit* width = dialog->findChild<QLineEdit*>(QStringLiteral("customWidthField"));
        width->clear();
        QTest::keyClicks(width, QStringLiteral("45,5"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("customHeightField")), QStringLiteral("x"));
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        QTRY_COMPARE(m_provider->labelWidthMm(), 45.5);
        QCOMPARE(m_provider->labelHeightMm(), 150.0);  // the field's last good value
        QCOMPARE(sizes->currentText(), QStringLiteral("Ixtiyoriy"));
    }

    void savingTemplates() {
        m_provider->addWidget(QStringLiteral("text"), QPointF(10, 20));
        for (int round = 0; round < 2; ++round) {
            find<QPushButton>("saveTemplateButton")->click();
            QDialog* dialog = openDialog("saveTemplateDialog");
            QVERIFY(dialog);
            QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("templateNameField"));
            QTest::keyClicks(name, QStringLiteral("   "));
            dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
            QTest::qWait(50);
            QVERIFY(dialog->isVisible());  // blanks only: nothing happens
            name->setText(QStringLiteral(" 58x40 Katta "));
            dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
            QTRY_VERIFY(!find<QDialog>("saveTemplateDialog") || !find<QDialog>("saveTemplateDialog")->isVisible());
            QTRY_COMPARE(find<QLabel>("labelSnackBar")->text(), QStringLiteral(" 58x40 Katta  shabloni saqlandi! ✅"));
            QTest::qWait(20);
        }
        const QList<LabelTemplate> saved = runTask(LabelTemplateManager(*m_prefs).getTemplates());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().name, QStringLiteral("58x40 Katta"));
        QCOMPARE(saved.first().templateJson, m_provider->getTemplateJson());
    }

    void loadingAndDeletingTemplates() {
        LabelTemplateManager manager(*m_prefs, [] { return qint64(1700000000000); });
        const boost::json::object design = toolkit::json::parse(std::string_view(
            R"({"labelWidthMm":30.0,"labelHeightMm":20.0,"widgets":[{"id":"w1","type":"line","x":1,"y":2}]})")).as_object();
        runTask(manager.saveTemplate(QStringLiteral("Kichik"), design));
        m_provider->addWidget(QStringLiteral("text"), QPointF(0, 0));

        find<QPushButton>("templatesButton")->click();
        QDialog* dialog = openDialog("loadTemplatesDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChildren<QPushButton*>(QStringLiteral("openTemplateButton")).size(), 1);
        dialog->findChild<QPushButton*>(QStringLiteral("openTemplateButton"))->click();
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(m_provider->labelWidthMm(), 30.0);
        QCOMPARE(m_provider->widgets().size(), 1);
        QCOMPARE(m_provider->widgets().first().id, QStringLiteral("w1"));
        QVERIFY(!m_provider->selectedWidgetId());
        QCOMPARE(find<QComboBox>("paperSizeChoice")->currentText(), QStringLiteral("Ixtiyoriy"));
        QCOMPARE(find<QLabel>("labelSnackBar")->text(), QStringLiteral("Kichik yuklandi"));

        find<QPushButton>("templatesButton")->click();
        QTRY_VERIFY((dialog = openDialog("loadTemplatesDialog")) && dialog->findChild<QToolButton*>(QStringLiteral("deleteTemplateButton")));
        dialog->findChild<QToolButton*>(QStringLiteral("deleteTemplateButton"))->click();
        QTRY_VERIFY(dialog->findChild<QLabel*>(QStringLiteral("noTemplates")));
        QVERIFY(dialog->isVisible());
        QVERIFY(runTask(manager.getTemplates()).isEmpty());
        dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        QTRY_VERIFY(!dialog->isVisible());
    }

    // Each of the designer's dialogs stands in the application's dialog frame under its one
    // title, and Escape takes it away.
    void theDialogsStandInTheFrame_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::newRow("save") << "saveTemplateButton"
                              << "saveTemplateDialog"
                              << "Shablonni saqlash";
        QTest::newRow("templates") << "templatesButton"
                                   << "loadTemplatesDialog"
                                   << "Saqlangan shablonlar";
        QTest::newRow("clear") << "clearCanvasButton"
                               << "clearCanvasDialog"
                               << "Maydon tozalansinmi?";
        QTest::newRow("custom size") << ""
                                     << "customSizeDialog"
                                     << "Ixtiyoriy o'lcham (mm)";
    }
    void theDialogsStandInTheFrame() {
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        if (opener.isEmpty()) {
            QComboBox* sizes = find<QComboBox>("paperSizeChoice");
            const int custom = sizes->findData(QStringLiteral("Custom"));
            sizes->setCurrentIndex(custom);
            Q_EMIT sizes->activated(custom);
        } else {
            m_window->findChild<QAbstractButton*>(opener)->click();
        }
        QDialog* shown = openDialog(dialog.toLatin1().constData());
        QVERIFY(shown);
        auto* frame = qobject_cast<AppDialog*>(shown);
        QVERIFY(frame);
        QCOMPARE(frame->title(), title);
        QCOMPARE(shown->findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), qsizetype(1));
        const QPointer<QDialog> alive(shown);
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(!alive || !alive->isVisible());
    }

    void clearingTheCanvas() {
        m_provider->updatePaperSize(QStringLiteral("40x30"));
        m_provider->addWidget(QStringLiteral("text"), QPointF(0, 0));
        find<QToolButton>("clearCanvasButton")->click();
        QDialog* dialog = openDialog("clearCanvasDialog");
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        QCOMPARE(m_provider->widgets().size(), 1);
        find<QToolButton>("clearCanvasButton")->click();
        QTRY_VERIFY((dialog = openDialog("clearCanvasDialog")) && dialog->findChild<QPushButton*>(QStringLiteral("clearButton")));
        dialog->findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
        QVERIFY(m_provider->widgets().isEmpty());
        QCOMPARE(m_provider->labelWidthMm(), 40.0);
    }
};

KAVSAR_TEST_MAIN(TestLabelDesigner)
#include "test_label_designer.moc"
