#include "core/repositories/web_category_repository.h"
#include "features/product_editor/view/product_pages.h"
#include "features/purchases/editor/view/product_edit_in_purchase_dialog.h"
#include "lib/features/product_editor/edit_product_fixture.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

namespace {

boost::json::object storedCola() {
    boost::json::object product{{"id", "p-7"},
                                {"name", "Kola"},
                                {"barcode", "478000"},
                                {"type", "SINGLE"},
                                {"buyPrice", 8000.0},
                                {"salePrice", 10000.0},
                                {"grossPrice", 9000.0},
                                {"minQuantity", 0.0},
                                {"business", boost::json::object{{"id", "biz-1"}}},
                                {"branch", boost::json::array{boost::json::object{{"id", "br-1"}, {"name", "A"}}}}};
    return {{"product", product}, {"productTypePriceGetDtoList", boost::json::array{}}};
}

}  // namespace

class TestProductEditInPurchaseDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() {
        QVERIFY(m_fixture.start());
        m_fixture.serveReferenceLists();
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(storedCola()));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        m_webCategories = std::make_unique<WebCategoryRepository>(m_fixture.client());
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        m_window->show();
    }
    void cleanup() {
        m_window.reset();
        for (QWidget* top : QApplication::topLevelWidgets())
            delete top;
        m_webCategories.reset();
        m_fixture.stop();
    }

    void answersWhetherTheProductWasSaved_data();
    void answersWhetherTheProductWasSaved();

private:
    product_editor::ProductEditorContext editorContext() {
        return product_editor::ProductEditorContext{m_fixture.context(),
                                                    m_fixture.images(),
                                                    *m_webCategories,
                                                    kavsar::configOf(kavsar::NumberFormatOption::spaceDot2),
                                                    {},
                                                    {}};
    }

    EditProductFixture m_fixture;
    std::unique_ptr<WebCategoryRepository> m_webCategories;
    std::unique_ptr<QWidget> m_window;
};

void TestProductEditInPurchaseDialog::answersWhetherTheProductWasSaved_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("closed") << false;
}

// Saving the product answers true, the heading's close button false; either closes it.
void TestProductEditInPurchaseDialog::answersWhetherTheProductWasSaved() {
    QFETCH(bool, save);
    std::optional<bool> answer;
    auto opened = [](QWidget* over, product_editor::ProductEditorContext editor, const Tr& tr,
                     std::optional<bool>& out) -> QCoro::Task<void> {
        QCoro::Task<bool> shown = ProductEditInPurchaseDialog::show(over, std::move(editor), tr, QStringLiteral("p-7"));
        out = co_await shown;
    };
    QCoro::Task<void> running = opened(m_window.get(), editorContext(), m_fixture.tr(), answer);
    ProductEditInPurchaseDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_window->findChild<ProductEditInPurchaseDialog*>()));
    QCOMPARE(dialog->width(), 650);
    QCOMPARE(dialog->height(), 680);
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->title(), m_fixture.tr().text(QStringLiteral("product_edit")));
    if (save) {
        QPushButton* saveButton = nullptr;
        QTRY_VERIFY((saveButton = dialog->findChild<QPushButton*>(QStringLiteral("productSave"))) &&
                    saveButton->isEnabled());
        QTest::mouseClick(saveButton, Qt::LeftButton);
    } else {
        dialog->findChild<QToolButton*>(QStringLiteral("appDialogClose"))->click();
    }
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, save);
    int puts = 0;
    for (const RecordedRequest& request : m_fixture.server().requests())
        puts += request.method == "PUT" ? 1 : 0;
    QCOMPARE(puts, save ? 1 : 0);
    QTRY_VERIFY(!m_window->findChild<ProductEditInPurchaseDialog*>());
}

KAVSAR_TEST_MAIN(TestProductEditInPurchaseDialog)
#include "test_product_edit_in_purchase_dialog.moc"
