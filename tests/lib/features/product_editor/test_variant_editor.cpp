#include "core/repositories/web_category_repository.h"
#include "features/labels/widgets/barcode_drawing.h"
#include "features/product_editor/view/product_dialogs.h"
#include "features/product_editor/widgets/barcode_scan.h"
#include "features/product_editor/widgets/product_form_fields.h"
#include "features/product_editor/widgets/variant_editor.h"
#include "lib/features/product_editor/edit_product_fixture.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::catalogue;
using namespace kavsar::labels;
using namespace kavsar::product_editor;
using namespace kavsar::testing;
using kavsar::configOf;
using kavsar::NumberFormatOption;

namespace {

template <typename T>
T* shownTopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            if (auto* typed = qobject_cast<T*>(widget))
                return typed;
    }
    return nullptr;
}

ProductTypeModel sizes() {
    return ProductTypeModel::fromJson(variantTypeRecord("t-1", "Hajm", {{"v-s", "S"}, {"v-m", "M"}, {"v-l", "L"}}));
}

QStringList checkedIds(const QListWidget& list) {
    QStringList ids;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->checkState() == Qt::Checked)
            ids << list.item(i)->data(Qt::UserRole).toString();
    }
    return ids;
}

void tick(QListWidget* list, const QString& name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    found.first()->setCheckState(found.first()->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// A Code 128 of `code` on white with a quiet zone, as a camera would see a label.
QString writeBarcodePicture(const QString& folder, const QString& code) {
    QImage picture(600, 220, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!code.isEmpty()) {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        paintBarcode(painter, QRectF(60, 30, 480, 160), code, BarcodeSymbology::code128);
    }
    const QString path =
        folder + QStringLiteral("/code-") + (code.isEmpty() ? QStringLiteral("none") : code) + QStringLiteral(".png");
    picture.save(path);
    return path;
}

}  // namespace

class TestVariantEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() {
        QVERIFY(m_fixture.start());
        m_fixture.serveReferenceLists();
        m_webCategories = std::make_unique<WebCategoryRepository>(m_fixture.client());
    }
    void cleanup() {
        // Deleting a window also deletes the dialogs it owns, so each is held by a guard.
        QList<QPointer<QWidget>> windows;
        for (QWidget* top : QApplication::topLevelWidgets())
            windows << top;
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        m_bloc.reset();
        m_webCategories.reset();
        m_fixture.stop();
    }

    void valuesAreFoundIgnoringCase_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty finds all") << QString() << QStringList{"v-s", "v-m", "v-l"};
        QTest::newRow("upper case finds lower") << QStringLiteral("m") << QStringList{"v-m"};
        QTest::newRow("nothing") << QStringLiteral("zz") << QStringList{};
    }
    void valuesAreFoundIgnoringCase() {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        ProductTypeModel colours =
            ProductTypeModel::fromJson(variantTypeRecord("t-2", "Rang", {{"v-red", "red"}, {"v-blue", "Blue"}}));
        QStringList ids;
        for (const kavsar::ProductType& value : filteredTypeValues(sizes(), query.toUpper()))
            ids << value.id;
        QCOMPARE(ids, found);
        QCOMPARE(filteredTypeValues(colours, QStringLiteral("RED")).size(), 1);
        QCOMPARE(filteredTypeValues(colours, QStringLiteral("blue")).size(), 1);
    }

    // All values ticked with an empty search tick "all"; a search that matches nothing unticks
    // it, and ticking it then adds nothing.
    void selectAllFollowsTheSearch() {
        ValueSelectionPane pane(sizes(), {"v-s", "v-m", "v-l"}, true, m_fixture.tr(), QStringLiteral("variantMain"));
        pane.resize(600, 200);
        pane.show();
        QSignalSpy changed(&pane, &ValueSelectionPane::changed);
        auto* all = pane.findChild<QCheckBox*>(QStringLiteral("variantMainAll"));
        auto* search = pane.findChild<QLineEdit*>(QStringLiteral("variantMainSearch"));
        auto* list = pane.findChild<QListWidget*>(QStringLiteral("variantMainValues"));
        QVERIFY(all->isChecked());
        QTest::keyClicks(search, QStringLiteral("zz"));
        QVERIFY(!all->isChecked());
        QCOMPARE(list->count(), 0);
        all->click();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.takeFirst().first().toStringList(), (QStringList{"v-s", "v-m", "v-l"}));

        search->clear();
        pane.setSelectedIds({"v-l"});
        QVERIFY(!all->isChecked());
        tick(list, QStringLiteral("S"));
        QCOMPARE(changed.takeFirst().first().toStringList(), (QStringList{"v-l", "v-s"}));
        all->click();
        QCOMPARE(changed.takeFirst().first().toStringList(), (QStringList{"v-l", "v-s", "v-m"}));
    }

    // A narrow pane shows the ticked names on a button; the value dialog hands its ticks back
    // only through "Tayyor".
    void theValueDialogAnswersOnlyWhenDone_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("answered");
        QTest::newRow("done") << QStringLiteral("variantValueDone") << true;
        QTest::newRow("cancel") << QStringLiteral("variantValueCancel") << false;
    }
    void theValueDialogAnswersOnlyWhenDone() {
        QFETCH(QString, button);
        QFETCH(bool, answered);
        ValueSelectionPane pane(sizes(), {"v-l"}, false, m_fixture.tr(), QStringLiteral("variantMain"));
        pane.resize(300, 156);
        pane.show();
        QTRY_VERIFY(pane.isCompact());
        QCOMPARE(pane.findChild<QLabel*>(QStringLiteral("variantMainCount"))->text(), QStringLiteral("1 pcs"));
        auto* choose = pane.findChild<QPushButton*>(QStringLiteral("variantMainChoose"));
        QCOMPARE(choose->toolTip(), QStringLiteral("L"));
        QSignalSpy changed(&pane, &ValueSelectionPane::changed);
        choose->click();
        ValueSelectionDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownTopLevel<ValueSelectionDialog>(QStringLiteral("variantValueDialog"))));
        QCOMPARE(dialog->title(), QStringLiteral("Hajm values"));
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("variantValueList"));
        QCOMPARE(checkedIds(*list), QStringList{"v-l"});
        tick(list, QStringLiteral("S"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("variantValueCount"))->text(), QStringLiteral("2 pcs"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("variantValueSearch")), QStringLiteral("M"));
        QCOMPARE(list->count(), 1);
        dialog->findChild<QCheckBox*>(QStringLiteral("variantValueAll"))->click();
        dialog->findChild<QPushButton*>(button)->click();
        QTest::qWait(50);
        QCOMPARE(changed.size(), answered ? 1 : 0);
        if (answered)
            QCOMPARE(changed.first().first().toStringList(), (QStringList{"v-l", "v-s", "v-m"}));
        pane.setSelectedIds({});
        QCOMPARE(choose->toolTip(), m_fixture.tr().text(QStringLiteral("Qiymatlarni tanlang")));
        QCOMPARE(pane.findChild<QLabel*>(QStringLiteral("variantMainCount"))->text(), QStringLiteral("0 pcs"));
    }

    // The additional picker waits for a main type; each picker greys the other's type, and only
    // the additional one offers to remove its type.
    void thePickersKeepTheTwoSlotsApart() {
        ProductTypeWidgets& editor = showEditor(1000);
        auto* second = editor.findChild<QPushButton*>(QStringLiteral("variantSecondType"));
        QVERIFY(!second->isEnabled());
        QCOMPARE(second->text(), m_fixture.tr().text(QStringLiteral("Avval asosiy turni tanlang")));
        QVERIFY(editor.findChild<QLabel*>(QStringLiteral("variantNoType")));
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        QTRY_COMPARE(editor.findChild<QPushButton*>(QStringLiteral("variantMainType"))->text(), QStringLiteral("Hajm"));
        QVERIFY(second->isEnabled());

        second->click();
        AppDialog* types = nullptr;
        QTRY_VERIFY((types = shownTopLevel<AppDialog>(QStringLiteral("variantTypeDialog"))));
        QVERIFY(!types->findChild<QPushButton*>(QStringLiteral("variantTypeTile_t-1"))->isEnabled());
        QVERIFY(!types->findChild<QPushButton*>(QStringLiteral("variantTypeClear")));
        types->findChild<QPushButton*>(QStringLiteral("variantTypeTile_t-2"))->click();
        QTRY_COMPARE(second->text(), QStringLiteral("Rang"));

        second->click();
        QTRY_VERIFY((types = shownTopLevel<AppDialog>(QStringLiteral("variantTypeDialog"))));
        QVERIFY(types->findChild<QPushButton*>(QStringLiteral("variantTypeTile_t-2"))->isChecked());
        types->findChild<QPushButton*>(QStringLiteral("variantTypeClear"))->click();
        QTRY_VERIFY(!m_bloc->state().secondaryProductType);
        QCOMPARE(second->text(), m_fixture.tr().text(QStringLiteral("select_type_hint")));

        editor.findChild<QPushButton*>(QStringLiteral("variantMainType"))->click();
        QTRY_VERIFY((types = shownTopLevel<AppDialog>(QStringLiteral("variantTypeDialog"))));
        QVERIFY(!types->findChild<QPushButton*>(QStringLiteral("variantTypeClear")));
        types->findChild<QPushButton*>(QStringLiteral("variantTypeClose"))->click();
        QTRY_VERIFY(!shownTopLevel<AppDialog>(QStringLiteral("variantTypeDialog")));
        QCOMPARE(m_bloc->state().productType->productTypeId, QStringLiteral("t-1"));
    }

    // Generating needs a value of each chosen type, empties the ticks, and the same values
    // again add no rows.
    void generatingEmptiesTheTicks() {
        ProductTypeWidgets& editor = showEditor(1000);
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        pickType(editor, QStringLiteral("variantSecondType"), QStringLiteral("t-2"));
        QListWidget* main = nullptr;
        QTRY_VERIFY((main = editor.findChild<QListWidget*>(QStringLiteral("variantMainValues"))) && main->count() == 3);
        auto* generate = editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"));
        QCOMPARE(generate->text(), m_fixture.tr().text(QStringLiteral("Kombinatsiyalarni yaratish")));
        tick(main, QStringLiteral("S"));
        tick(main, QStringLiteral("M"));
        QVERIFY(!generate->isEnabled());
        chooseInDialog(editor, QStringLiteral("variantSecondChoose"), {QStringLiteral("red")});
        QTRY_VERIFY(generate->isEnabled());
        generate->click();
        QTRY_COMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList.size(), 2);
        QTRY_VERIFY((main = editor.findChild<QListWidget*>(QStringLiteral("variantMainValues"))));
        QCOMPARE(checkedIds(*main), QStringList{});
        QTRY_COMPARE(editor.findChild<QLabel*>(QStringLiteral("variantRowCount"))->text(), QStringLiteral("2 pcs"));
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("variantName_0"))->text(), QStringLiteral("Hajm: S"));
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("variantSubName_0"))->text(), QStringLiteral("Rang: red"));

        tick(main, QStringLiteral("S"));
        chooseInDialog(editor, QStringLiteral("variantSecondChoose"), {QStringLiteral("red")});
        generate = editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"));
        QTRY_VERIFY(generate->isEnabled());
        generate->click();
        QTest::qWait(50);
        QCOMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList.size(), 2);
    }

    // On a narrow screen the builder gives way to a button with the row count once rows exist;
    // a row without additional value shows one line.
    void aNarrowEditorFoldsTheBuilder() {
        ProductTypeWidgets& editor = showEditor(500);
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        chooseInDialog(editor, QStringLiteral("variantMainChoose"), {QStringLiteral("S"), QStringLiteral("L")});
        auto* generate = editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"));
        QCOMPARE(generate->text(), m_fixture.tr().text(QStringLiteral("Tanlangan qiymatlarni qo‘shish")));
        QTRY_VERIFY(generate->isEnabled());
        generate->click();
        QPushButton* expand = nullptr;
        QTRY_VERIFY((expand = editor.findChild<QPushButton*>(QStringLiteral("variantExpandBuilder"))));
        QCOMPARE(expand->findChild<QLabel*>(QStringLiteral("variantExpandCount"))->text(), QStringLiteral("2 pcs"));
        QVERIFY(!editor.findChild<QWidget*>(QStringLiteral("variantBuilder")));
        QVERIFY(editor.findChild<QLabel*>(QStringLiteral("variantName_1")));
        QVERIFY(!editor.findChild<QLabel*>(QStringLiteral("variantSubName_0")));
        expand->click();
        QTRY_VERIFY(editor.findChild<QWidget*>(QStringLiteral("variantBuilder")));
        QVERIFY(!editor.findChild<QPushButton*>(QStringLiteral("variantExpandBuilder")));
    }

    // From 900 wide the values and the rows stand in two panels 16 apart: the values' 500 wide,
    // the rows' taking the rest, its apply button at its right edge; below 900 one column.
    void aWideEditorPutsValuesAndRowsInTwoPanels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("panels");
        QTest::newRow("desktop") << 1000 << true;
        QTest::newRow("just below") << 899 << false;
    }
    void aWideEditorPutsValuesAndRowsInTwoPanels() {
        QFETCH(int, width);
        QFETCH(bool, panels);
        ProductTypeWidgets& editor = showEditor(width);
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        pickType(editor, QStringLiteral("variantSecondType"), QStringLiteral("t-2"));
        QTRY_VERIFY(editor.findChild<ValueSelectionPane*>(QStringLiteral("variantSecondPane")));
        QTest::qWait(20);
        auto* values = editor.findChild<QWidget*>(QStringLiteral("variantValuesPanel"));
        auto* rows = editor.findChild<QWidget*>(QStringLiteral("variantRowsPanel"));
        QCOMPARE(values != nullptr, panels);
        QCOMPARE(rows != nullptr, panels);
        if (!panels)
            return;
        const auto place = [&editor](QWidget* part) { return QRect(part->mapTo(&editor, QPoint(0, 0)), part->size()); };
        QCOMPARE(place(values).width(), 500);
        QCOMPARE(place(rows).left() - place(values).right() - 1, 16);
        QCOMPARE(place(rows).right(), editor.width() - 1);
        QCOMPARE(place(values).top(), place(rows).top());
        QCOMPARE(place(values).height(), place(rows).height());
        // Side by side on the desktop the main pane lists its values in place; the additional
        // one, narrower than 520, turns compact.
        QVERIFY(!editor.findChild<ValueSelectionPane*>(QStringLiteral("variantMainPane"))->isCompact());
        QVERIFY(editor.findChild<ValueSelectionPane*>(QStringLiteral("variantSecondPane"))->isCompact());
        QVERIFY(rows->findChild<QLabel*>(QStringLiteral("variantNoRows")));

        tick(editor.findChild<QListWidget*>(QStringLiteral("variantMainValues")), QStringLiteral("S"));
        chooseInDialog(editor, QStringLiteral("variantSecondChoose"), {QStringLiteral("red"), QStringLiteral("blue")});
        auto* generate = editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"));
        QTRY_VERIFY(generate->isEnabled());
        generate->click();
        QPushButton* apply = nullptr;
        QTRY_VERIFY((apply = editor.findChild<QPushButton*>(QStringLiteral("variantApply"))) && apply->isVisible());
        QTest::qWait(20);
        rows = editor.findChild<QWidget*>(QStringLiteral("variantRowsPanel"));
        QVERIFY(apply->window() == editor.window() && rows->isAncestorOf(apply));
        const int margin = rows->layout()->contentsMargins().right();
        QCOMPARE(place(apply).right(), rows->mapTo(&editor, rows->contentsRect().topRight()).x() - margin);
        QCOMPARE(rows->findChild<QLabel*>(QStringLiteral("variantRowCount"))->text(), QStringLiteral("2 pcs"));
        QVERIFY(rows->findChild<QWidget*>(QStringLiteral("variantCards"))->isVisible());
    }

    // A row's price switch types that price in dollars: the box says so and the amount is
    // kept in som at the rate.
    void aRowPriceIsTypedInTheCurrencyItsSwitchShows() {
        ProductTypeWidgets& editor = showEditor(1000);
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        QListWidget* main = nullptr;
        QTRY_VERIFY((main = editor.findChild<QListWidget*>(QStringLiteral("variantMainValues"))) && main->count() == 3);
        tick(main, QStringLiteral("S"));
        editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"))->click();
        QWidget* toggle = nullptr;
        QTRY_VERIFY((toggle = editor.findChild<QWidget*>(QStringLiteral("variantSale_0_usd"))));
        auto* suffix = editor.findChild<QLabel*>(QStringLiteral("variantSale_0_suffix"));
        QCOMPARE(suffix->text(), QStringLiteral("UZS"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_VERIFY(m_bloc->state().uploadProductModel.productTypePricePostDtoList[0].saleDollar);
        QCOMPARE(suffix->text(), QStringLiteral("USD"));
        QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("variantSale_0")), QStringLiteral("2"));
        QTRY_COMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList[0].salePrice, 25300.0);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_VERIFY(!m_bloc->state().uploadProductModel.productTypePricePostDtoList[0].saleDollar);
        QCOMPARE(suffix->text(), QStringLiteral("UZS"));
    }

    // Below 560 a card puts the barcode under the name and the picture and the buy price above
    // the sale price; wider, the barcode sits beside the picture and the prices side by side.
    void aCardArrangesItselfByItsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("narrow") << 500 << true;
        QTest::newRow("wide") << 800 << false;
    }
    void aCardArrangesItselfByItsWidth() {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        ProductTypeWidgets& editor = showEditor(width);
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        chooseValues(editor, QStringLiteral("variantMain"), {QStringLiteral("S")});
        QPushButton* generate = nullptr;
        QTRY_VERIFY((generate = editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"))) &&
                    generate->isEnabled());
        generate->click();
        QWidget* card = nullptr;
        QTRY_VERIFY((card = editor.findChild<QWidget*>(QStringLiteral("variantCard_v-s:"))) && card->isVisible());
        QTRY_COMPARE(card->width() < 560, narrow);
        QTest::qWait(20);
        const auto place = [card](const QString& name) {
            QWidget* part = card->findChild<QWidget*>(name);
            return QRect(part->mapTo(card, QPoint(0, 0)), part->size());
        };
        const QRect picture = place(QStringLiteral("variantPicture_0"));
        const QRect barcode = place(QStringLiteral("variantBarcode_0"));
        const QRect buy = place(QStringLiteral("variantBuy_0"));
        const QRect sale = place(QStringLiteral("variantSale_0"));
        QCOMPARE(barcode.top() > picture.bottom(), narrow);
        QCOMPARE(sale.top() > buy.bottom(), narrow);
    }

    // A row's picture comes from the gallery; its removal asks first.
    void aRowTakesAPictureAndIsRemovedOnlyWhenConfirmed() {
        m_fixture.servePhotoUploads();
        ProductTypeWidgets& editor = showEditor(1000);
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        QListWidget* main = nullptr;
        QTRY_VERIFY((main = editor.findChild<QListWidget*>(QStringLiteral("variantMainValues"))) && main->count() == 3);
        tick(main, QStringLiteral("S"));
        tick(main, QStringLiteral("M"));
        editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"))->click();
        QPushButton* picture = nullptr;
        QTRY_VERIFY((picture = editor.findChild<QPushButton*>(QStringLiteral("variantPicture_1"))));
        for (const bool chosen : {false, true}) {
            picture = editor.findChild<QPushButton*>(QStringLiteral("variantPicture_1"));
            picture->click();
            QFileDialog* picker = nullptr;
            QTRY_VERIFY((picker = shownTopLevel<QFileDialog>(QStringLiteral("pickImageDialog"))));
            if (chosen) {
                picker->selectFile(writeBarcodePicture(m_folder.path(), QString()));
                static_cast<QDialog*>(picker)->accept();
            } else {
                picker->reject();
            }
            QTest::qWait(50);
        }
        QTRY_COMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList[1].photoId,
                     QStringLiteral("img-1"));
        QTRY_COMPARE(editor.findChild<QWidget*>(QStringLiteral("variantPhoto_1"))->property("photoId").toString(),
                     QStringLiteral("img-1"));
        QCOMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList[0].photoId, QString());

        for (const bool yes : {false, true}) {
            editor.findChild<QToolButton*>(QStringLiteral("variantRemove_0"))->click();
            QWidget* confirm = nullptr;
            QTRY_VERIFY((confirm = shownTopLevel<QDialog>(QStringLiteral("confirmDialog"))));
            confirm
                ->findChild<QPushButton*>(yes ? QStringLiteral("confirmDialogAccept")
                                              : QStringLiteral("confirmDialogCancel"))
                ->click();
            QTest::qWait(50);
            QCOMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList.size(), yes ? 1 : 2);
        }
        QCOMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList[0].productTypeValueName,
                 QStringLiteral("M"));
    }

    // A row's scan button reads the code of a picture into that row's barcode.
    void aRowBarcodeIsScannedFromAPicture() {
        ProductTypeWidgets& editor = showEditor(1000);
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        QListWidget* main = nullptr;
        QTRY_VERIFY((main = editor.findChild<QListWidget*>(QStringLiteral("variantMainValues"))) && main->count() == 3);
        tick(main, QStringLiteral("S"));
        tick(main, QStringLiteral("M"));
        editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"))->click();
        QToolButton* scan = nullptr;
        QTRY_VERIFY((scan = editor.findChild<QToolButton*>(QStringLiteral("variantBarcodeScan_1"))));
        scan->click();
        QFileDialog* picker = nullptr;
        QTRY_VERIFY((picker = shownTopLevel<QFileDialog>(QStringLiteral("pickImageDialog"))));
        picker->selectFile(writeBarcodePicture(m_folder.path(), QStringLiteral("4780001234567")));
        static_cast<QDialog*>(picker)->accept();
        QTRY_COMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList[1].barcode,
                     QStringLiteral("4780001234567"));
        QCOMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList[0].barcode, QString());
        QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("variantBarcode_1"))->text(),
                 QStringLiteral("4780001234567"));
    }

    // A picture chosen for a card that the rows replaced meanwhile goes nowhere: the row at
    // its place is another variant now.
    void aPictureForARemovedCardIsDropped() {
        m_fixture.servePhotoUploads();
        ProductTypeWidgets& editor = showEditor(1000);
        pickType(editor, QStringLiteral("variantMainType"), QStringLiteral("t-1"));
        QListWidget* main = nullptr;
        QTRY_VERIFY((main = editor.findChild<QListWidget*>(QStringLiteral("variantMainValues"))) && main->count() == 3);
        tick(main, QStringLiteral("S"));
        tick(main, QStringLiteral("M"));
        editor.findChild<QPushButton*>(QStringLiteral("variantGenerate"))->click();
        QPushButton* picture = nullptr;
        QTRY_VERIFY((picture = editor.findChild<QPushButton*>(QStringLiteral("variantPicture_0"))));
        picture->click();
        QFileDialog* picker = nullptr;
        QTRY_VERIFY((picker = shownTopLevel<QFileDialog>(QStringLiteral("pickImageDialog"))));
        m_bloc->add(ProductTypeDeleted{m_bloc->state().uploadProductModel.productTypePricePostDtoList[0]});
        QTRY_COMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList.size(), 1);
        QTRY_VERIFY(editor.findChild<QLabel*>(QStringLiteral("variantName_0"))->text().endsWith(u'M'));
        m_fixture.server().clearRequests();
        picker->selectFile(writeBarcodePicture(m_folder.path(), QString()));
        static_cast<QDialog*>(picker)->accept();
        QTest::qWait(100);
        QCOMPARE(m_fixture.server().requestCount(), 0);
        QCOMPARE(m_bloc->state().uploadProductModel.productTypePricePostDtoList[0].photoId, QString());
    }

    // The dialog saves the kind by what is left: with rows "MANY", with every row removed
    // "SINGLE"; after the save it closes by itself. A save the server refuses keeps the dialog
    // open and shows the server's own reason.
    void theVariantDialogSavesTheKindOfWhatIsLeft_data() {
        QTest::addColumn<bool>("removeRow");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("rows kept") << false << "MANY" << QString();
        QTest::newRow("every row removed") << true << "SINGLE" << QString();
        QTest::newRow("refused") << false << "MANY" << QStringLiteral("Bunday tur bor");
    }
    void theVariantDialogSavesTheKindOfWhatIsLeft() {
        QFETCH(bool, removeRow);
        QFETCH(QString, type);
        QFETCH(QString, refusal);
        boost::json::object product{{"id", "p-7"},
                                    {"name", "Kola"},
                                    {"barcode", "478000"},
                                    {"type", "MANY"},
                                    {"buyPrice", 8000.0},
                                    {"salePrice", 10000.0},
                                    {"grossPrice", 9000.0},
                                    {"business", boost::json::object{{"id", "biz-1"}}},
                                    {"branch", boost::json::array{boost::json::object{{"id", "br-1"}, {"name", "A"}}}}};
        boost::json::array rows{boost::json::object{{"productTypePriceId", "ptp-1"},
                                                    {"productTypeId", "t-1"},
                                                    {"productTypeName", "Hajm"},
                                                    {"productTypeValueNameId", "v-s"},
                                                    {"productTypeValueName", "S"},
                                                    {"salePrice", 9000.0}}};
        m_fixture.server().on(
            "GET", QStringLiteral("/api/product/p-7"),
            okAnswer(boost::json::object{{"product", product}, {"productTypePriceGetDtoList", rows}}));
        m_fixture.server().on("DELETE", QStringLiteral("/api/product/deactivate/ptp-1"), okAnswer(nullptr));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"),
                              refusal.isEmpty() ? okAnswer(nullptr) : refusedAnswer(409, refusal.toUtf8().constData()));
        ProductEditorContext context{
            m_fixture.context(), m_fixture.images(), *m_webCategories, configOf(NumberFormatOption::spaceDot2), {}, {}};
        auto* dialog = new ProductTypeDialog(QStringLiteral("p-7"), context);
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->show();
        QTRY_VERIFY(dialog->findChild<QLabel*>(QStringLiteral("variantName_0")));
        if (removeRow) {
            dialog->findChild<QToolButton*>(QStringLiteral("variantRemove_0"))->click();
            QWidget* confirm = nullptr;
            QTRY_VERIFY((confirm = shownTopLevel<QDialog>(QStringLiteral("confirmDialog"))));
            confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
            QTRY_VERIFY(dialog->bloc().state().uploadProductModel.productTypePricePostDtoList.isEmpty());
        }
        dialog->findChild<QPushButton*>(QStringLiteral("variantSave"))->click();
        if (!refusal.isEmpty()) {
            QLabel* message = nullptr;
            QTRY_VERIFY((message = dialog->findChild<QLabel*>(QStringLiteral("appToastMessage"))));
            QVERIFY2(message->text().contains(refusal), qPrintable(message->text()));
            QVERIFY(dialog->isVisible());
            QCOMPARE(finished.size(), 0);
            dialog->deleteLater();
            return;
        }
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(body.at("type"))), u'"' + type + u'"');
        QCOMPARE(body.at("productTypePricePostDtoList").as_array().size(), removeRow ? 0u : 1u);
    }

    void theCodeIsReadFromAPicture_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("a shop code") << QStringLiteral("4780001234567");
        QTest::newRow("letters and digits") << QStringLiteral("KOLA-15");
        QTest::newRow("no code") << QString();
    }
    void theCodeIsReadFromAPicture() {
        QFETCH(QString, code);
        QCOMPARE(readBarcodeInPicture(QImage(writeBarcodePicture(m_folder.path(), code))), code);
        QCOMPARE(readBarcodeInPicture(QImage()), QString());
    }

    // The barcode box's scan button reads the chosen picture; giving up, or a picture without
    // a code, leaves the box and the product as they were.
    void theScanButtonFillsTheBarcode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a code") << QStringLiteral("4780001234567") << true << QStringLiteral("4780001234567");
        QTest::newRow("no code in the picture") << QString() << true << QStringLiteral("111");
        QTest::newRow("given up") << QStringLiteral("4780001234567") << false << QStringLiteral("111");
    }
    void theScanButtonFillsTheBarcode() {
        QFETCH(QString, code);
        QFETCH(bool, choose);
        QFETCH(QString, expected);
        m_bloc = std::make_unique<EditProductBloc>(m_fixture.images(), m_fixture.products(), m_fixture.users());
        m_bloc->add(ProductBarcodeChanged{QStringLiteral("111")});
        auto* field = new BarcodeTextField({*m_bloc, m_fixture.tr(), configOf(NumberFormatOption::spaceDot2)});
        field->show();
        QTRY_COMPARE(field->findChild<QLineEdit*>(QStringLiteral("productBarcodeField"))->text(),
                     QStringLiteral("111"));
        if (choose && code.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, "Error scanning barcode: no barcode in the picture");
        field->findChild<QToolButton*>(QStringLiteral("productBarcodeScan"))->click();
        QFileDialog* picker = nullptr;
        QTRY_VERIFY((picker = shownTopLevel<QFileDialog>(QStringLiteral("pickImageDialog"))));
        if (choose) {
            picker->selectFile(writeBarcodePicture(m_folder.path(), code));
            static_cast<QDialog*>(picker)->accept();
        } else {
            picker->reject();
        }
        QTest::qWait(100);
        QTRY_COMPARE(m_bloc->state().uploadProductModel.barcode, expected);
        QCOMPARE(field->findChild<QLineEdit*>(QStringLiteral("productBarcodeField"))->text(), expected);
    }

private:
    // The editor over a new product's container once the reference lists are loaded.
    ProductTypeWidgets& showEditor(int width) {
        m_bloc = std::make_unique<EditProductBloc>(m_fixture.images(), m_fixture.products(), m_fixture.users());
        m_bloc->add(DataLoaded{});
        if (!QTest::qWaitFor([this] { return m_bloc->state().productTypes.size() == 2; }))
            qFatal("the variant types did not load");
        auto* editor = new ProductTypeWidgets({*m_bloc, m_fixture.tr(), configOf(NumberFormatOption::spaceDot2)},
                                              m_fixture.client());
        editor->resize(width, 700);
        editor->show();
        return *editor;
    }

    static void pickType(ProductTypeWidgets& editor, const QString& picker, const QString& typeId) {
        QPushButton* button = nullptr;
        QTRY_VERIFY((button = editor.findChild<QPushButton*>(picker)) && button->isEnabled());
        button->click();
        AppDialog* types = nullptr;
        QTRY_VERIFY((types = shownTopLevel<AppDialog>(QStringLiteral("variantTypeDialog"))));
        types->findChild<QPushButton*>(QStringLiteral("variantTypeTile_") + typeId)->click();
        QTRY_VERIFY(!shownTopLevel<AppDialog>(QStringLiteral("variantTypeDialog")));
    }

    // Ticks values in the value dialog of a compact pane and answers "Tayyor".
    static void chooseInDialog(ProductTypeWidgets& editor, const QString& chooser, const QStringList& names) {
        QPushButton* choose = nullptr;
        QTRY_VERIFY((choose = editor.findChild<QPushButton*>(chooser)) && choose->isVisible());
        choose->click();
        ValueSelectionDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownTopLevel<ValueSelectionDialog>(QStringLiteral("variantValueDialog"))));
        for (const QString& name : names)
            tick(dialog->findChild<QListWidget*>(QStringLiteral("variantValueList")), name);
        dialog->findChild<QPushButton*>(QStringLiteral("variantValueDone"))->click();
        QTRY_VERIFY(!shownTopLevel<ValueSelectionDialog>(QStringLiteral("variantValueDialog")));
    }

    // Ticks values in whichever form the pane shows at its width.
    static void chooseValues(ProductTypeWidgets& editor, const QString& pane, const QStringList& names) {
        ValueSelectionPane* shown = nullptr;
        QTRY_VERIFY((shown = editor.findChild<ValueSelectionPane*>(pane + QStringLiteral("Pane"))) &&
                    shown->isVisible());
        if (shown->isCompact()) {
            chooseInDialog(editor, pane + QStringLiteral("Choose"), names);
            return;
        }
        for (const QString& name : names)
            tick(shown->findChild<QListWidget*>(pane + QStringLiteral("Values")), name);
    }

    EditProductFixture m_fixture;
    std::unique_ptr<WebCategoryRepository> m_webCategories;
    std::unique_ptr<EditProductBloc> m_bloc;
    QTemporaryDir m_folder;
};

KAVSAR_TEST_MAIN(TestVariantEditor)
#include "test_variant_editor.moc"
