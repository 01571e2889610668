#include "../purchase_fixture.h"
#include "core/translation/tr.h"
#include "features/counter/widgets/camera_scanner.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/purchase_product_picker.h"
#include "features/settings/scales/scale_session_manager.h"
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::purchases::edit_purchase_event;
using namespace kavsar::testing;

namespace {

// Two products of branch b-1; the search answers them for any text but "nothing".
const QByteArray kFound =
    R"({"success":true,"object":[{"productId":"p-1","name":"Un 50 kg","barcode":"478AB1","amount":5,)"
    R"("measurementName":"qop","buyPrice":1000.0,"salePrice":1200.0},)"
    R"({"productId":"p-2","name":"Shakar","barcode":"4782","amount":2.5,"measurementName":"kg"}]})";
const QByteArray kNothing = R"({"success":true,"object":[]})";
const QByteArray kSearchRefused = R"({"success":false})";

class PickerCamera : public kavsar::counter::CameraScanner {
public:
    static inline QPointer<PickerCamera> last;
    PickerCamera() { last = this; }
    void start() override {}
    void stop() override {}
    QWidget* createPreview(QWidget* parent) override { return new QWidget(parent); }
    void show(const QString& code) { Q_EMIT detected({code}); }
};

}  // namespace

class TestPurchaseProductPicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        m_searchAnswer = kFound;
        m_searchStatus = 200;
        m_fixture->server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/search/b-1"), [this](const RecordedRequest& r) {
                const bool none = r.queryValue(QStringLiteral("name")) == QStringLiteral("nothing");
                return FakeResponse::json(m_searchStatus, none ? kNothing : m_searchAnswer);
            });
        m_scales = std::make_unique<kavsar::settings::ScaleSessionManager>(*m_fixture->shell.client);
        m_bloc = std::make_unique<EditPurchaseBloc>(std::nullopt, *m_fixture->purchases, *m_fixture->users,
                                                    m_fixture->storage);
        PurchaseServices services{
            *m_fixture->shell.client, *m_fixture->purchases, *m_fixture->users, m_fixture->storage,
            *m_fixture->shell.tr,     *m_fixture->formats,   *m_scales};
        services.cameraScanners = [] { return std::make_unique<PickerCamera>(); };
        m_picker = std::make_unique<SelectProduct>(services, *m_bloc);
        QObject::connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, m_picker.get(),
                         [this] { m_picker->render(m_bloc->state()); });
        m_picker->render(m_bloc->state());
        m_picker->resize(600, 400);
        m_picker->show();
    }
    void cleanup() {
        m_picker.reset();
        m_bloc.reset();
        m_scales.reset();
        m_fixture.reset();
    }

    void iconsExist();
    void searchColourFollowsItsFocus();
    void fieldTakesInputOnlyWithABranch();
    void pickingTheSameProductTwiceGivesTwoLines();
    void resultRowIsDrawnOnlyByItsWidget_data();
    void resultRowIsDrawnOnlyByItsWidget();
    void typedBarcodeOfTheResultAddsIt();
    void blankSearchShowsOnlyAFailure_data();
    void blankSearchShowsOnlyAFailure();
    void cameraTakesEachExactCodeOnce_data();
    void cameraTakesEachExactCodeOnce();
    void reopenedCameraForgetsItsCodes();

private:
    void chooseBranch() {
        m_bloc->add(DataLoaded{});
        QTRY_COMPARE(m_bloc->state().status, EditPurchaseStatus::success);
        m_bloc->add(BranchChanged{m_bloc->state().branches.first()});
        QTRY_VERIFY(m_picker->field()->isEnabled());
    }
    QListWidget* results() const { return m_picker->findChild<QListWidget*>(QStringLiteral("purchaseProductResults")); }
    // Types `text` and waits for the search's answer to be shown.
    void search(const QString& text) {
        QTest::keyClicks(m_picker->field(), text);
        QTRY_VERIFY(m_bloc->state().status == EditPurchaseStatus::searchLoaded ||
                    m_bloc->state().status == EditPurchaseStatus::searchFailure);
    }
    int lines() const { return int(m_bloc->state().purchaseUploadModel.purchaseProductsDto.size()); }
    PurchaseScannerDialog* openCamera() {
        m_picker->openScanner();
        PurchaseScannerDialog* dialog = m_picker->scanner();
        return dialog && PickerCamera::last ? dialog : nullptr;
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<kavsar::settings::ScaleSessionManager> m_scales;
    std::unique_ptr<EditPurchaseBloc> m_bloc;
    std::unique_ptr<SelectProduct> m_picker;
    QByteArray m_searchAnswer;
    int m_searchStatus = 200;
};

void TestPurchaseProductPicker::iconsExist() {
    for (const char* name : {"search", "qr_code_scanner", "add", "info"})
        QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
}

// Drawn as the application draws it: light yellow at rest, light blue while the field has the focus.
void TestPurchaseProductPicker::searchColourFollowsItsFocus() {
    qApp->setStyleSheet(AppStyle::styleSheet());
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    chooseBranch();
    QLineEdit* field = m_picker->field();
    const auto colourInside = [field] {
        const QImage drawn = field->grab().toImage();
        return drawn.pixelColor(QPoint(field->width() - 6, field->height() / 2) * drawn.devicePixelRatio()).name();
    };
    QCOMPARE(colourInside(), QStringLiteral("#fffde7"));
    m_picker->activateWindow();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTRY_COMPARE(colourInside(), QStringLiteral("#e3f2fd"));
    field->clearFocus();
    QTRY_COMPARE(colourInside(), QStringLiteral("#fffde7"));
}

void TestPurchaseProductPicker::fieldTakesInputOnlyWithABranch() {
    QVERIFY(!m_picker->field()->isEnabled());
    QTest::keyClicks(m_picker->field(), QStringLiteral("un"));
    QVERIFY(m_picker->field()->text().isEmpty());
    chooseBranch();
    m_bloc->add(BranchChanged{std::nullopt});
    QTRY_VERIFY(!m_picker->field()->isEnabled());
}

void TestPurchaseProductPicker::pickingTheSameProductTwiceGivesTwoLines() {
    chooseBranch();
    for (int n = 1; n <= 2; ++n) {
        search(QStringLiteral("un"));
        QTRY_VERIFY(results()->isVisible() && results()->count() == 2);
        QCOMPARE(results()->item(0)->text(), QStringLiteral("Un 50 kg (5.0 qop [Cod: 478AB1])"));
        // Drawn as the name and, apart from it, the stock and code.
        const QList<QLabel*> parts = results()->itemWidget(results()->item(1))->findChildren<QLabel*>();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0]->text(), QStringLiteral("Shakar"));
        QCOMPARE(parts[1]->text(), QStringLiteral(" (2.5 kg [Cod: 4782])"));
        QTest::mouseClick(results()->viewport(), Qt::LeftButton, {},
                          results()->visualItemRect(results()->item(0)).center());
        QTRY_COMPARE(lines(), n);
        QVERIFY(m_picker->field()->text().isEmpty());
        QVERIFY(!results()->isVisible());
    }
    QCOMPARE(m_bloc->state().purchaseUploadModel.purchaseProductsDto.at(1).productId, QStringLiteral("p-1"));
}

void TestPurchaseProductPicker::resultRowIsDrawnOnlyByItsWidget_data() {
    QTest::addColumn<bool>("selected");
    QTest::newRow("at rest") << false;
    QTest::newRow("selected") << true;
}

// Under its widget the list paints a row's background only: with the widget put away nothing of
// the row's text may be left on the screen.
void TestPurchaseProductPicker::resultRowIsDrawnOnlyByItsWidget() {
    QFETCH(bool, selected);
    qApp->setStyleSheet(AppStyle::styleSheet());
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    chooseBranch();
    search(QStringLiteral("un"));
    QTRY_VERIFY(results()->isVisible() && results()->count() == 2);
    if (selected)
        results()->setCurrentRow(0);
    // A layout of the list still due (a loaded machine leaves one) shows its rows' widgets again,
    // the grab's own resize among them: the picture counts only when they stayed hidden through it.
    QImage drawn;
    const auto grabbedWithoutWidgets = [this, &drawn] {
        for (int row = 0; row < results()->count(); ++row)
            results()->itemWidget(results()->item(row))->hide();
        drawn = results()->viewport()->grab().toImage();
        for (int row = 0; row < results()->count(); ++row) {
            if (results()->itemWidget(results()->item(row))->isVisible())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(grabbedWithoutWidgets());
    const QRect rect = results()->visualItemRect(results()->item(0));
    const qreal ratio = drawn.devicePixelRatio();
    QSet<QRgb> colours;
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        for (int x = rect.left() + 1; x < rect.right(); ++x)
            colours.insert(drawn.pixel(QPoint(x, y) * ratio));
    }
    QCOMPARE(colours.size(), 1);
}

void TestPurchaseProductPicker::typedBarcodeOfTheResultAddsIt() {
    chooseBranch();
    search(QStringLiteral("sh"));
    QTRY_COMPARE(m_bloc->state().products.size(), 2);
    const int before = m_fixture->count("GET", QStringLiteral("/api/product/search/b-1"));
    // A hand scanner types the code, here in other letters' case, faster than the search answers.
    m_picker->field()->clear();
    QTest::keyClicks(m_picker->field(), QStringLiteral("478ab1"));
    QTRY_COMPARE(lines(), 1);
    QCOMPARE(m_bloc->state().purchaseUploadModel.purchaseProductsDto.first().productId, QStringLiteral("p-1"));
    QVERIFY(m_picker->field()->text().isEmpty());
    QVERIFY(!results()->isVisible());
    // The search sent just before still runs.
    QTRY_VERIFY(m_fixture->count("GET", QStringLiteral("/api/product/search/b-1")) > before);
    QCOMPARE(
        m_fixture->lastRequest("GET", QStringLiteral("/api/product/search/b-1"))->queryValue(QStringLiteral("name")),
        QStringLiteral("478ab1"));
}

void TestPurchaseProductPicker::blankSearchShowsOnlyAFailure_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("failure");
    QTest::newRow("empty answer") << 200 << false;
    QTest::newRow("failed search") << 500 << true;
}

void TestPurchaseProductPicker::blankSearchShowsOnlyAFailure() {
    QFETCH(int, status);
    QFETCH(bool, failure);
    chooseBranch();
    m_searchAnswer = kNothing;
    m_searchStatus = status;
    search(QStringLiteral("   "));
    QCOMPARE(
        m_fixture->lastRequest("GET", QStringLiteral("/api/product/search/b-1"))->queryValue(QStringLiteral("name")),
        QStringLiteral("   "));
    QCOMPARE(m_bloc->state().status, failure ? EditPurchaseStatus::searchFailure : EditPurchaseStatus::searchLoaded);
    if (!failure) {
        QCOMPARE(results()->count(), 0);
        return;
    }
    QCOMPARE(results()->count(), 1);
    const QString error = m_bloc->state().errorText;
    QCOMPARE(results()->item(0)->text(), error.isEmpty() ? QStringLiteral("Error") : error);
}

void TestPurchaseProductPicker::cameraTakesEachExactCodeOnce_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("notice");
    QTest::newRow("found") << QStringLiteral("478AB1") << 1 << QStringLiteral("Topildi va qo‘shildi: 478AB1");
    QTest::newRow("another letter case") << QStringLiteral("478ab1") << 0
                                         << QStringLiteral("Mahsulot topilmadi: 478ab1");
    QTest::newRow("not in the result") << QStringLiteral("nothing") << 0
                                       << QStringLiteral("Mahsulot topilmadi: nothing");
}

void TestPurchaseProductPicker::cameraTakesEachExactCodeOnce() {
    QFETCH(QString, code);
    QFETCH(int, lines);
    QFETCH(QString, notice);
    chooseBranch();
    // What the camera's own search finds is already in the result.
    search(QStringLiteral("un"));
    PurchaseScannerDialog* dialog = openCamera();
    QVERIFY(dialog);
    PickerCamera::last->show(code);
    QVERIFY(dialog->isHandling());
    // A picture that arrives while the code is handled is dropped.
    PickerCamera::last->show(QStringLiteral("4782"));
    QTRY_VERIFY(!dialog->isHandling());
    QCOMPARE(dialog->notice(), notice);
    QCOMPARE(this->lines(), lines);
    QCOMPARE(dialog->lineIsGreen(), lines == 1);
    QTRY_VERIFY(!dialog->lineIsGreen());
    // A code not taken can be scanned again; a taken one is refused.
    QTRY_VERIFY(dialog->notice().isEmpty());
    PickerCamera::last->show(code);
    if (lines == 1)
        QCOMPARE(dialog->notice(), QStringLiteral("Ushbu maxsulot allaqachon skanerlangan!"));
    else
        QTRY_COMPARE(dialog->notice(), notice);
    QTRY_VERIFY(!dialog->isHandling());
    QCOMPARE(this->lines(), lines);
}

void TestPurchaseProductPicker::reopenedCameraForgetsItsCodes() {
    chooseBranch();
    search(QStringLiteral("un"));
    QPointer<PurchaseScannerDialog> dialog = openCamera();
    PickerCamera::last->show(QStringLiteral("4782"));
    QTRY_COMPARE(lines(), 1);
    QTRY_VERIFY(!dialog->isHandling());
    dialog->close();
    QTRY_VERIFY(!dialog);
    dialog = openCamera();
    QVERIFY(dialog);
    PickerCamera::last->show(QStringLiteral("4782"));
    QTRY_COMPARE(lines(), 2);
}

KAVSAR_TEST_MAIN(TestPurchaseProductPicker)
#include "test_purchase_product_picker.moc"
