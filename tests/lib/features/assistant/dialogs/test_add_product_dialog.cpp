#include "features/assistant/dialogs/add_product_dialog.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "features/product_editor/widgets/smart_price_field.h"
#include "lib/features/product_editor/edit_product_fixture.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::assistant;
using namespace kavsar::product_editor;
using namespace kavsar::testing;
using kavsar::configOf;
using kavsar::NumberFormatOption;
using Layout = ProductCreationForm::Layout;

namespace {

QStringList labelTexts() {
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLabel* label : top->findChildren<QLabel*>())
            texts << label->text();
    }
    return texts;
}

QDialog* shownDialog(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name) && top->isVisible())
            return qobject_cast<QDialog*>(top);
    }
    return nullptr;
}

}  // namespace

class TestAddProductDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() {
        QVERIFY(m_fixture.start());
        m_fixture.serveReferenceLists();
        m_saved = 0;
        m_cancelled = 0;
    }
    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets())
            delete top;
        m_fixture.stop();
    }

    void theLayoutFollowsTheStatusAndTheWindow_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("layout");
        QTest::newRow("loading") << int(EditProductStatus::loading) << true << 1200 << int(Layout::loading);
        QTest::newRow("embedded, 700 wide") << int(EditProductStatus::success) << true << 700 << int(Layout::compact);
        QTest::newRow("embedded, 699 wide") << int(EditProductStatus::success) << true << 699 << int(Layout::full);
        QTest::newRow("a dialog, however wide") << int(EditProductStatus::success) << false << 1600
                                                << int(Layout::full);
        QTest::newRow("a failed load shows the form") << int(EditProductStatus::failure) << true << 900
                                                      << int(Layout::compact);
    }
    void theLayoutFollowsTheStatusAndTheWindow() {
        QFETCH(int, status);
        QFETCH(bool, embedded);
        QFETCH(int, width);
        QFETCH(int, layout);
        QCOMPARE(int(ProductCreationForm::layoutFor(EditProductStatus(status), embedded, width)), layout);
    }

    void theInlineFormChangesItsLayoutWithTheWindow() {
        QWidget window;
        window.resize(700, 600);
        auto* inline_ = inlineIn(window, QStringLiteral("Kola"));
        window.show();
        auto* form = inline_->findChild<ProductCreationForm*>();
        QTRY_COMPARE(form->shownLayout(), Layout::compact);
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("productCreationCompact")));
        window.resize(699, 600);
        QTRY_COMPARE(form->shownLayout(), Layout::full);
        QTRY_VERIFY(form->findChild<QWidget*>(QStringLiteral("productCreationFull")));
        // The full form makes a single product.
        QTRY_COMPARE(inline_->bloc().state().productTypeStatus, kavsar::product_editor::ProductType::unique);
    }

    void nameAndBarcodeStandSideBySideFrom680_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("direction");
        QTest::newRow("680") << 680 << int(QBoxLayout::LeftToRight);
        QTest::newRow("679") << 679 << int(QBoxLayout::TopToBottom);
    }
    void nameAndBarcodeStandSideBySideFrom680() {
        QFETCH(int, width);
        QFETCH(int, direction);
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(DataLoaded{});
        ProductCreationForm form(services(), bloc, false);
        form.resize(width, 900);
        form.show();
        QTRY_COMPARE(form.shownLayout(), Layout::full);
        auto* row = form.findChild<QWidget*>(QStringLiteral("productCreationNameRow"));
        QTRY_COMPARE(int(qobject_cast<QBoxLayout*>(row->layout())->direction()), direction);
    }

    void theInlineNameFollowsTheHost() {
        QWidget window;
        auto* inline_ = inlineIn(window, QString());
        QVERIFY(waitForState(inline_->bloc(), loaded));
        QCOMPARE(inline_->bloc().state().uploadProductModel.name, QString());
        inline_->bloc().add(ProductNameChanged{QStringLiteral("Typed")});
        // The same text again sends nothing, so what was typed stays.
        inline_->setInitialName(QString());
        QTest::qWait(20);
        QCOMPARE(inline_->bloc().state().uploadProductModel.name, QStringLiteral("Typed"));
        inline_->setInitialName(QStringLiteral("Pepsi 1 l"));
        QTRY_COMPARE(inline_->bloc().state().uploadProductModel.name, QStringLiteral("Pepsi 1 l"));
    }

    void theFullFormListsEveryMissingValue() {
        QWidget window;
        window.resize(600, 900);
        auto* inline_ = inlineIn(window, QString());
        window.show();
        EditProductBloc& bloc = inline_->bloc();
        QVERIFY(waitForState(bloc, loaded));
        bloc.add(BranchesChanged{{}});
        QTRY_VERIFY(bloc.state().selectedBranches.isEmpty());
        m_fixture.server().clearRequests();
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = window.findChild<QPushButton*>(QStringLiteral("productCreationSave"))));
        QVERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(labelTexts().contains(
            QStringLiteral("• Nomi\n• Shtrix kodi\n• Sotib olish narxi\n• Sotish narxi\n• Ulgurji narx\n"
                           "• Filial tanlanmagan")));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void theCompactFormShowsSomWithoutARate() {
        m_fixture.serveReferenceLists(0.0);
        QWidget window;
        window.resize(1600, 400);
        auto* inline_ = inlineIn(window, QStringLiteral("Kola"));
        window.show();
        EditProductBloc& bloc = inline_->bloc();
        QVERIFY(waitForState(bloc, loaded));
        // A stored som price switched to dollars, with no rate to divide by.
        bloc.add(BuyPriceChanged{5000});
        bloc.add(BuyPriceToggleChanged{true});
        auto* buy = window.findChild<SmartPriceField*>(QStringLiteral("buyPriceField"));
        QVERIFY(buy);
        QTRY_VERIFY(buy->dollarBox()->isChecked());
        QCOMPARE(buy->input()->text(), QStringLiteral("5 000"));
        QCOMPARE(bloc.state().uploadProductModel.buyPrice, 5000.0);
    }

    void theCompactFormSavesOnceValidAndReportsOnce_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("saved");
        QTest::newRow("uz") << QStringLiteral("uz") << QStringLiteral("Muvaffaqiyatli amalga oshdi");
        QTest::newRow("ru") << QStringLiteral("ru") << QString::fromUtf8("Успешно выполнено");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Done");
    }
    void theCompactFormSavesOnceValidAndReportsOnce() {
        QFETCH(QString, language);
        QFETCH(QString, saved);
        QVERIFY(m_fixture.tr().setLanguage(language));
        m_fixture.server().on("POST", QStringLiteral("/api/product"), okAnswer(boost::json::object{{"id", "p-new"}}));
        QWidget window;
        window.resize(1600, 400);
        auto* inline_ = inlineIn(window, QStringLiteral("Kola 1 l"));
        window.show();
        EditProductBloc& bloc = inline_->bloc();
        QVERIFY(waitForState(bloc, loaded));
        QPushButton* save = nullptr;
        QTRY_VERIFY((save = window.findChild<QPushButton*>(QStringLiteral("productCreationSave"))));
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("productBarcodeField")), QStringLiteral("478"));
        for (const char* name : {"buyPriceField", "salePriceField", "wholesalePriceField"})
            QTest::keyClicks(window.findChild<SmartPriceField*>(QString::fromLatin1(name))->input(),
                             QStringLiteral("1000"));
        QTRY_VERIFY(save->isEnabled());
        m_fixture.server().clearRequests();
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_saved, 1);
        const RecordedRequest& sent = m_fixture.server().lastRequest();
        QCOMPARE(sent.method, QByteArray("POST"));
        const boost::json::object body = sent.json().as_object();
        QCOMPARE(QString::fromUtf8(body.at("name").as_string().c_str()), QStringLiteral("Kola 1 l"));
        QCOMPARE(QString::fromUtf8(body.at("type").as_string().c_str()), QStringLiteral("SINGLE"));
        QVERIFY(toastTexts().contains(saved));
        // Typing on after the save reports no second product to the host.
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("productNameField")), QStringLiteral("x"));
        QTest::qWait(50);
        QCOMPARE(m_saved, 1);
        QVERIFY(window.findChild<InlineProductCreation*>());
    }

    void aRefusedSaveKeepsTheFormFilled() {
        m_fixture.server().on("POST", QStringLiteral("/api/product"), refusedAnswer(400, "Shtrix kod band"));
        QWidget window;
        window.resize(1600, 400);
        auto* inline_ = inlineIn(window, QStringLiteral("Kola"));
        window.show();
        EditProductBloc& bloc = inline_->bloc();
        QVERIFY(waitForState(bloc, loaded));
        bloc.add(ProductBarcodeChanged{QStringLiteral("478")});
        bloc.add(BuyPriceChanged{1});
        bloc.add(SalePriceChanged{2});
        bloc.add(WholeSalePriceChanged{2});
        QPushButton* save = window.findChild<QPushButton*>(QStringLiteral("productCreationSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(bloc.state().status, EditProductStatus::failure);
        QTRY_VERIFY(toastTexts().join(u'\n').contains(QStringLiteral("Shtrix kod band")));
        QCOMPARE(m_saved, 0);
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("productNameField"))->text(), QStringLiteral("Kola"));
        QVERIFY(save->isEnabled());
    }

    void theDialogAnswersWhetherAProductWasSaved_data() {
        QTest::addColumn<QString>("initialName");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<bool>("saveIt");
        QTest::newRow("trimmed and saved") << "  Non  " << "Non" << true;
        QTest::newRow("blank starts empty, closed") << "   " << "" << false;
    }
    void theDialogAnswersWhetherAProductWasSaved() {
        QFETCH(QString, initialName);
        QFETCH(QString, shownName);
        QFETCH(bool, saveIt);
        m_fixture.server().on("POST", QStringLiteral("/api/product"), okAnswer(boost::json::object{{"id", "p-new"}}));
        QWidget window;
        window.resize(1000, 800);
        window.show();
        QCoro::Task<bool> shown = AddProductDialog::show(&window, services(), initialName);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownDialog("addProductDialog")));
        QLineEdit* name = nullptr;
        QTRY_VERIFY((name = dialog->findChild<QLineEdit*>(QStringLiteral("productNameField"))));
        QCOMPARE(name->text(), shownName);
        if (saveIt) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("productBarcodeField")),
                             QStringLiteral("4780"));
            for (const char* field : {"buyPriceField", "salePriceField", "wholesalePriceField"})
                QTest::keyClicks(dialog->findChild<SmartPriceField*>(QString::fromLatin1(field))->input(),
                                 QStringLiteral("900"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("productCreationSave")),
                              Qt::LeftButton);
        } else {
            QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("productCreationClose")));
            QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose")), Qt::LeftButton);
        }
        QCOMPARE(runTask(std::move(shown)), saveIt);
        QCOMPARE(requestLines(m_fixture.server()).contains("POST /api/product"), saveIt);
    }

private:
    ProductCreationServices services() {
        return {m_fixture.context(), m_fixture.images(), configOf(NumberFormatOption::spaceDot2)};
    }
    InlineProductCreation* inlineIn(QWidget& window, const QString& name) {
        auto* column = new QVBoxLayout(&window);
        auto* created = new InlineProductCreation(
            services(), name, [this] { ++m_saved; }, [this] { ++m_cancelled; }, &window);
        column->addWidget(created);
        return created;
    }

    EditProductFixture m_fixture;
    int m_saved = 0;
    int m_cancelled = 0;
};

KAVSAR_TEST_MAIN(TestAddProductDialog)
#include "test_add_product_dialog.moc"
