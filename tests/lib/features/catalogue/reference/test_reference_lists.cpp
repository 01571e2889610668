#include "features/catalogue/reference/brands/brands_view.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/categories/edit_category_dialog.h"
#include "features/catalogue/reference/categories/fetch_categories_view.h"
#include "features/catalogue/reference/measure_units/fetch_measure_units_bloc.h"
#include "features/catalogue/reference/measure_units/fetch_measure_units_view.h"
#include "features/catalogue/reference/product_types/product_types_view.h"
#include "kit/widgets/app_dialog.h"
#include "lib/features/catalogue/catalogue_fixture.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace kavsar;
using namespace kavsar::catalogue;
using namespace kavsar::testing;

namespace {

boost::json::object category(const char* id, const char* name, const char* description = "", const char* parent = "") {
    return {{"id", id}, {"name", name}, {"description", description}, {"parentCategoryName", parent}};
}

boost::json::object unit(const char* id, const char* name, double value = 0) {
    return {{"id", id}, {"name", name}, {"value", value}};
}

QByteArray bodyOf(const RecordedRequest& request) {
    return toolkit::json::toBytes(request.json());
}

template <typename T>
T* waitForChild(QWidget* root, const QString& name = {}) {
    T* found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = root->findChild<T*>(name)) != nullptr; }, 5000))
        return nullptr;
    return found;
}

template <typename T>
T* waitForTopLevel() {
    T* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if ((found = qobject_cast<T*>(top)) && top->isVisible())
                    return true;
            }
            found = nullptr;
            return false;
        },
        5000);
    return shown ? found : nullptr;
}

void typeInto(QWidget* root, const char* name, const QString& text) {
    auto* edit = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY(edit);
    edit->clear();
    QTest::keyClicks(edit, text);
}

}  // namespace

class TestReferenceLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() {
        for (QWidget* top : QApplication::topLevelWidgets())
            delete top;
        m_fixture.stop();
    }

    void everyIconLoads() {
        for (const QString& name : kavsar::catalogue::catalogue_icons::all())
            QVERIFY2(!QIcon(name).pixmap(16, 16).isNull(), qPrintable(name));
    }

    void unitSaveSendsWhatTheDialogHolds_data() {
        QTest::addColumn<bool>("chooseParent");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("parent and value")
            << true << "12"
            << QByteArray("{\"name\":\"quti\",\"businessId\":\"biz-1\",\"subMeasurement\":\"u-1\",\"value\":12.0}");
        QTest::newRow("a decimal comma counts")
            << true << "1,5"
            << QByteArray("{\"name\":\"quti\",\"businessId\":\"biz-1\",\"subMeasurement\":\"u-1\",\"value\":1.5}");
        QTest::newRow("no parent drops the value")
            << false << "12" << QByteArray("{\"name\":\"quti\",\"businessId\":\"biz-1\"}");
        QTest::newRow("no value") << true << ""
                                  << QByteArray(
                                         "{\"name\":\"quti\",\"businessId\":\"biz-1\",\"subMeasurement\":\"u-1\"}");
    }
    void unitSaveSendsWhatTheDialogHolds() {
        QFETCH(bool, chooseParent);
        QFETCH(QString, value);
        QFETCH(QByteArray, body);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/measurement/get-by-business/"),
                                 okAnswer(boost::json::array{unit("u-1", "dona")}));
        m_fixture.server().on("POST", QStringLiteral("/api/measurement"), okAnswer(nullptr));
        FetchMeasureUnitsBloc bloc(m_fixture.units(), m_fixture.storage());
        FetchMeasureUnitsView view(bloc, m_fixture.tr());
        view.show();
        bloc.add(MeasureUnitsLoaded{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == FetchMeasureUnitsStatus::success; }));

        QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("unitsAddButton")), Qt::LeftButton);
        auto* dialog = waitForTopLevel<MeasureUnitDialog>();
        QVERIFY(dialog);
        // A name of spaces saves nothing.
        typeInto(dialog, "unitNameField", QStringLiteral("   "));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("unitSave")), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        typeInto(dialog, "unitNameField", QStringLiteral(" quti "));
        if (chooseParent)
            dialog->findChild<QComboBox*>(QStringLiteral("unitParentField"))->setCurrentIndex(0);
        typeInto(dialog, "unitValueField", value);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("unitSave")), Qt::LeftButton);

        QVERIFY(m_fixture.server().waitForRequests(3));
        const RecordedRequest post = m_fixture.server().requests().at(1);
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.body, body);
        // Then the list is read again.
        QCOMPARE(m_fixture.server().requests().at(2).method, QByteArray("GET"));
    }

    void unitValueOfTheEditedUnit_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero is empty") << 0.0 << "";
        QTest::newRow("whole") << 12.0 << "12.0";
        QTest::newRow("shortest") << 0.1 << "0.1";
        QTest::newRow("fraction") << 2.25 << "2.25";
    }
    void unitValueOfTheEditedUnit() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(unitValueText(value), text);
    }

    void unitDeleteRefusedStillReloadsAndFailedLoadSaysSo() {
        int reads = 0;
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/measurement/get-by-business/"),
                                 [&reads](const RecordedRequest&) {
                                     ++reads;
                                     return reads == 3 ? refusedAnswer(400, "Ruxsat yo'q")
                                                       : okAnswer(boost::json::array{unit("u-1", "dona")});
                                 });
        m_fixture.server().route("DELETE", Match::Prefix, QStringLiteral("/api/measurement/"),
                                 refusedAnswer(200, "Ishlatilmoqda"));
        FetchMeasureUnitsBloc bloc(m_fixture.units(), m_fixture.storage());
        bloc.add(MeasureUnitsLoaded{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == FetchMeasureUnitsStatus::success; }));
        bloc.add(DeleteMeasureUnit{QStringLiteral("u-1")});
        QVERIFY(QTest::qWaitFor([&] { return reads == 2; }));
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == FetchMeasureUnitsStatus::success; }));
        QCOMPARE(bloc.state().units.size(), qsizetype(1));

        bloc.add(MeasureUnitsLoaded{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == FetchMeasureUnitsStatus::failure; }));
        // The server's reason under the page's phrase; the repository's own wording stays in the log.
        QCOMPARE(bloc.state().errorText, QStringLiteral("Xatolik yuz berdi: Ruxsat yo'q"));
        // The old list stays in the state.
        QCOMPARE(bloc.state().units.size(), qsizetype(1));
    }

    void categoriesPageLoadsALevelWhenItIsShown() {
        m_fixture.server().route("GET", Match::Prefix,
                                 QStringLiteral("/api/category/get-parent_category_by_business_id/"),
                                 okAnswer(boost::json::array{category("c-1", "Ichimliklar")}));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/category/get-child-category/"),
                                 okAnswer(boost::json::array{category("k-1", "Sharbat", "", "Ichimliklar")}));
        m_fixture.server().route("DELETE", Match::Prefix, QStringLiteral("/api/category/"), okAnswer(true));
        FetchCategoriesPage page(m_fixture.context());
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchCategoriesStatus::success; }));
        QCOMPARE(requestLines(m_fixture.server()),
                 QList<QByteArray>{"GET /api/category/get-parent_category_by_business_id/biz-1"});
        auto* note = page.findChild<QLabel*>(QStringLiteral("categoryDescription"));
        QCOMPARE(note->text(), QStringLiteral("No note."));
        // The list that replaced the spinner is on screen, not only built.
        QTRY_VERIFY(note->isVisible());

        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("childCategoriesToggle")), Qt::LeftButton);
        QVERIFY(waitForChild<QTableWidget>(&page, QStringLiteral("childCategoriesTable")));
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.childCategories.size() == 1; }));
        auto* table = waitForChild<QTableWidget>(&page, QStringLiteral("childCategoriesTable"));
        QTRY_COMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Ichimliklar"));

        // Deleting a child category reloads the child level only, after the confirmation.
        m_fixture.server().clearRequests();
        QTest::mouseClick(table->findChild<QPushButton*>(QStringLiteral("childCategoryDelete")), Qt::LeftButton);
        QDialog* confirm = waitForTopLevel<QDialog>();
        QVERIFY(confirm);
        // The question stands in the application's dialog frame, which names it once.
        QVERIFY(qobject_cast<AppDialog*>(confirm));
        // The tests run in English: the question is asked in the interface language.
        QCOMPARE(qobject_cast<AppDialog*>(confirm)->title(), QStringLiteral("Delete"));
        QCOMPARE(confirm->findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), qsizetype(1));
        QCOMPARE(confirm->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("Do you really\nwant to delete this?"));
        QCOMPARE(confirm->findChild<QPushButton*>(QStringLiteral("confirmCancel"))->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("confirmOk")), Qt::LeftButton);
        QVERIFY(m_fixture.server().waitForRequests(2));
        QCOMPARE(requestLines(m_fixture.server()),
                 (QList<QByteArray>{"DELETE /api/category/k-1", "GET /api/category/get-child-category/biz-1"}));
    }

    void refusedCategoryDeleteSaysNoData() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/category/"),
                                 okAnswer(boost::json::array{category("c-1", "Ichimliklar")}));
        m_fixture.server().route("DELETE", Match::Prefix, QStringLiteral("/api/category/"),
                                 refusedAnswer(409, "Bog'langan"));
        FetchCategoriesBloc bloc(m_fixture.products());
        bloc.add(CategoriesLoaded{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == FetchCategoriesStatus::success; }));
        bloc.add(DeleteCategory{QStringLiteral("c-1"), CategoryOption::category});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == FetchCategoriesStatus::failure; }));
        // "No data", with what the server said.
        QCOMPARE(bloc.state().errorText, QStringLiteral("Malumot mavjud emas: Bog'langan"));
        QCOMPARE(bloc.state().categories.size(), qsizetype(1));
    }

    void categoryEditorSends_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("chooseParent");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("new main category")
            << int(CategoryOption::category) << false << false << QByteArray("POST /api/category")
            << QByteArray(
                   "{\"businessId\":\"biz-1\",\"description\":\"izoh\",\"id\":null,\"name\":\"Yangi \","
                   "\"parentCategory\":\"\",\"parentCategoryName\":\"\"}");
        QTest::newRow("new child without a parent")
            << int(CategoryOption::childCategory) << false << false << QByteArray("POST /api/category/addChildCategory")
            << QByteArray(
                   "{\"businessId\":\"biz-1\",\"description\":\"izoh\",\"id\":null,\"name\":\"Yangi \","
                   "\"parentCategory\":\"\",\"parentCategoryName\":\"\"}");
        QTest::newRow("new child under a parent")
            << int(CategoryOption::childCategory) << false << true << QByteArray("POST /api/category/addChildCategory")
            << QByteArray(
                   "{\"businessId\":\"biz-1\",\"description\":\"izoh\",\"id\":null,\"name\":\"Yangi \","
                   "\"parentCategory\":\"c-1\",\"parentCategoryName\":\"Ichimliklar\"}");
        QTest::newRow("edit of a main category")
            << int(CategoryOption::category) << true << false << QByteArray("PUT /api/category/c-9")
            << QByteArray(
                   "{\"businessId\":\"biz-1\",\"description\":\"izoh\",\"id\":\"c-9\",\"name\":\"Yangi \","
                   "\"parentCategory\":\"\",\"parentCategoryName\":\"\"}");
    }
    void categoryEditorSends() {
        QFETCH(int, option);
        QFETCH(bool, editing);
        QFETCH(bool, chooseParent);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, body);
        m_fixture.server().route("GET", Match::Prefix,
                                 QStringLiteral("/api/category/get-parent_category_by_business_id/"),
                                 okAnswer(boost::json::array{category("c-1", "Ichimliklar")}));
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/category"), okAnswer(nullptr));
        m_fixture.server().route("PUT", Match::Prefix, QStringLiteral("/api/category/"), FakeResponse::empty(201));
        QWidget host;
        host.show();
        std::optional<CategoryModel> initial;
        if (editing)
            initial = CategoryModel{QStringLiteral("c-9"), QStringLiteral("Eski"), QStringLiteral("eski izoh"), {}};
        auto* dialog = new EditCategoryDialog(m_fixture.context(), CategoryOption(option), initial, &host);
        dialog->show();
        QCOMPARE(dialog->saveButton()->isEnabled(), editing);
        if (option == int(CategoryOption::childCategory)) {
            auto* parents = dialog->findChild<QComboBox*>(QStringLiteral("parentCategoryField"));
            QTRY_COMPARE(parents->count(), 1);
            if (chooseParent)
                parents->activated(0);
        } else {
            QTest::qWait(50);
        }
        typeInto(dialog, "categoryNameField", QStringLiteral("Yangi "));
        typeInto(dialog, "categoryDescriptionField", QStringLiteral("izoh"));
        QVERIFY(dialog->saveButton()->isEnabled());
        m_fixture.server().clearRequests();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // One save at a time.
        QVERIFY(!dialog->saveButton()->isEnabled());
        QVERIFY(waitForState(dialog->bloc(), [](const auto& s) { return s.status == EditCategoriesStatus::editing; }));
        QCOMPARE(requestLines(m_fixture.server()), QList<QByteArray>{request});
        QCOMPARE(bodyOf(m_fixture.server().lastRequest()), body);
    }

    void refusedParentListShowsItsReason() {
        m_fixture.server().route("GET", Match::Prefix,
                                 QStringLiteral("/api/category/get-parent_category_by_business_id/"),
                                 refusedAnswer(500, "Baza band"));
        QWidget host;
        auto* dialog = new EditCategoryDialog(m_fixture.context(), CategoryOption::childCategory, std::nullopt, &host);
        QVERIFY(waitForState(dialog->bloc(), [](const auto& s) { return s.status == EditCategoriesStatus::failure; }));
        QVERIFY2(dialog->bloc().state().errorText.contains(QStringLiteral("Baza band")),
                 qPrintable(dialog->bloc().state().errorText));
        QVERIFY(dialog->bloc().state().parentCategories.isEmpty());
    }

    void refusedCategorySaveReenablesTheForm() {
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/category"), refusedAnswer(400, "Bor"));
        QWidget host;
        host.show();
        auto* dialog = new EditCategoryDialog(m_fixture.context(), CategoryOption::category, std::nullopt, &host);
        dialog->show();
        typeInto(dialog, "categoryNameField", QStringLiteral("Ichimliklar"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(waitForState(dialog->bloc(), [](const auto& s) { return s.status == EditCategoriesStatus::failure; }));
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->saveButton()->isEnabled());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("categoryNameField"))->text(),
                 QStringLiteral("Ichimliklar"));
        // The clear button empties the name and Save goes off.
        dialog->findChild<QLineEdit*>(QStringLiteral("categoryNameField"))->clear();
        QTRY_VERIFY(!dialog->saveButton()->isEnabled());
    }

    // A new brand's name, then Enter or "Saqlash": either sends it. The save button is off
    // while the name is empty, so the dialog must not have made "Cancel" its default instead.
    void aNewBrandIsSentByEnterOrSave_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter in the name") << true;
        QTest::newRow("Saqlash clicked") << false;
    }
    void aNewBrandIsSentByEnterOrSave() {
        QFETCH(bool, byEnter);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/brand/by-businessId/"),
                                 okAnswer(boost::json::array{}));
        m_fixture.server().on("POST", QStringLiteral("/api/brand"), okAnswer(nullptr));
        FetchBrandsPage page(m_fixture.context());
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchBrandsStatus::success; }));
        QTest::mouseClick(waitForChild<QPushButton>(&page, QStringLiteral("brandsAddButton")), Qt::LeftButton);
        auto* dialog = waitForTopLevel<EditBrandDialog>();
        QVERIFY(dialog);
        m_fixture.server().clearRequests();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("brandNameField"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Sharq"));
        if (byEnter)
            QTest::keyClick(name, Qt::Key_Return);
        else
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(m_fixture.server().waitForRequests(1));
        QCOMPARE(requestLines(m_fixture.server()).first(), QByteArray("POST /api/brand"));
    }

    void brandEditAndDeletes() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/brand/by-businessId/"),
                                 okAnswer(boost::json::array{boost::json::object{{"id", "b-1"}, {"name", "Nestle"}}}));
        m_fixture.server().route("PUT", Match::Prefix, QStringLiteral("/api/brand/"), okAnswer(nullptr));
        int deletes = 0;
        m_fixture.server().route(
            "DELETE", Match::Prefix, QStringLiteral("/api/brand/"), [&deletes](const RecordedRequest&) {
                return ++deletes == 1 ? FakeResponse::empty(201) : refusedAnswer(400, "Bog'langan");
            });
        FetchBrandsPage page(m_fixture.context());
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchBrandsStatus::success; }));
        auto* edit = waitForChild<QPushButton>(&page, QStringLiteral("brandEdit"));
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        auto* dialog = waitForTopLevel<EditBrandDialog>();
        QVERIFY(dialog);
        typeInto(dialog, "brandNameField", QStringLiteral("Nestle Uz"));
        m_fixture.server().clearRequests();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // Saved: the list is read again.
        QVERIFY(m_fixture.server().waitForRequests(2));
        QCOMPARE(requestLines(m_fixture.server()),
                 (QList<QByteArray>{"PUT /api/brand/b-1", "GET /api/brand/by-businessId/biz-1"}));
        QCOMPARE(m_fixture.server().requests().first().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"name\":\"Nestle Uz\"}"));

        // A delete answered 201 counts as done; a refused one leaves the list with a failure.
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchBrandsStatus::success; }));
        page.bloc().add(DeleteBrand{QStringLiteral("b-1")});
        QVERIFY(m_fixture.server().waitForRequests(4));
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchBrandsStatus::success; }));
        page.bloc().add(DeleteBrand{QStringLiteral("b-1")});
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchBrandsStatus::failure; }));
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("brandsCardList")));
        // The refusal's phrase with the server's own message.
        QVERIFY2(toastTexts().contains(QStringLiteral("Xatolik yuz berdi: Bog'langan")),
                 qPrintable(toastTexts().join(u'|')));
    }

    // An edit the server refuses with its reason shows that reason, not a bare "failed";
    // the editor stays open for another try.
    void refusedEditShowsTheServersReason_data() {
        QTest::addColumn<bool>("brand");  // else a variant type
        QTest::newRow("brand") << true;
        QTest::newRow("variant type") << false;
    }
    void refusedEditShowsTheServersReason() {
        QFETCH(bool, brand);
        m_fixture.server().route("PUT", Match::Prefix,
                                 brand ? QStringLiteral("/api/brand/") : QStringLiteral("/api/productType/"),
                                 refusedAnswer(409, "Bunday tur bor"));
        QWidget host;
        host.show();
        AppDialog* dialog = nullptr;
        QPushButton* save = nullptr;
        if (brand) {
            auto* editor = new EditBrandDialog(m_fixture.context(),
                                               BrandModel{QStringLiteral("b-1"), QStringLiteral("Nestle")}, &host);
            save = editor->saveButton();
            dialog = editor;
        } else {
            ProductTypeModel type;
            type.productTypeId = QStringLiteral("t-1");
            type.name = QStringLiteral("Rang");
            type.values = {{QStringLiteral("v1"), QStringLiteral("Oq")}};
            auto* editor = new EditProductTypeDialog(m_fixture.context(), type, &host);
            save = editor->saveButton();
            dialog = editor;
        }
        dialog->show();
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(toastTexts().contains(QStringLiteral("Xatolik yuz berdi: Bunday tur bor")), 5000);
        QVERIFY(!toastTexts().contains(QStringLiteral("Xatolik yuz berdi")));
        QVERIFY(dialog->isVisible());
        QTRY_VERIFY(save->isEnabled());
    }

    void variantTypeEditor() {
        m_fixture.server().on("POST", QStringLiteral("/api/productType"), okAnswer(nullptr));
        EditProductTypeBloc bloc(std::nullopt, m_fixture.products(), m_fixture.users());
        QCOMPARE(bloc.state().productTypeUpload.values, QStringList{QString()});
        QVERIFY(!bloc.state().isValid());
        bloc.add(ProducTypeNameChanged{QStringLiteral("Rang")});
        QVERIFY(bloc.state().isValid());
        bloc.add(ProductTypeChanded{QStringLiteral("A"), 0});
        for (const char* value : {"B", "A", "C"}) {
            bloc.add(ProductTypeAdded{});
            bloc.add(
                ProductTypeChanded{QString::fromLatin1(value), int(bloc.state().productTypeUpload.values.size() - 1)});
        }
        // The third row holds "A": the first equal value goes.
        bloc.add(ProductTypeRemoved{QStringLiteral("A")});
        QCOMPARE(bloc.state().productTypeUpload.values,
                 (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
        bloc.add(EditProductTypeSubmit{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == EditProductTypeStatus::success; }));
        QCOMPARE(m_fixture.server().lastRequest().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"name\":\"Rang\",\"values\":[\"B\",\"A\",\"C\"]}"));
    }

    void variantTypeDialogRowsAndRefusal() {
        m_fixture.server().on("PUT", QStringLiteral("/api/productType/t-1"), refusedAnswer(400, "Xato"));
        QWidget host;
        host.show();
        ProductTypeModel type;
        type.productTypeId = QStringLiteral("t-1");
        type.name = QStringLiteral("O'lcham");
        type.values = {{QStringLiteral("v1"), QStringLiteral("S")},
                       {QStringLiteral("v2"), QStringLiteral("M")},
                       {QStringLiteral("v3"), QStringLiteral("L")}};
        auto* dialog = new EditProductTypeDialog(m_fixture.context(), type, &host);
        dialog->show();
        // Removing the middle row leaves the first and the third value.
        QList<QPushButton*> removes = dialog->findChildren<QPushButton*>(QStringLiteral("typeValueRemove"));
        QCOMPARE(removes.size(), 2);
        QTest::mouseClick(removes.at(1), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>(QStringLiteral("typeValueField")))
            shown.append(box->text());
        QCOMPARE(shown, (QStringList{QStringLiteral("S"), QStringLiteral("L")}));

        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(waitForState(dialog->bloc(), [](const auto& s) { return s.status == EditProductTypeStatus::failure; }));
        QCOMPARE(m_fixture.server().lastRequest().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"name\":\"O'lcham\",\"values\":[\"S\",\"L\"]}"));
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->saveButton()->isEnabled());
    }

    void variantTypeCards() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/productType"),
            okAnswer(boost::json::array{
                boost::json::object{{"productTypeId", "t-1"},
                                    {"name", "Rang"},
                                    {"values", boost::json::array{boost::json::object{{"id", "1"}, {"name", "Qizil"}},
                                                                  boost::json::object{{"id", "2"}, {"name", "Oq"}}}}},
                boost::json::object{{"productTypeId", "t-2"}, {"name", "Hajm"}}}));
        FetchProductTypesPage page(m_fixture.context());
        page.show();
        QVERIFY(waitForState(page.bloc(), [](const auto& s) { return s.status == FetchProductTypesStatus::success; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList values;
        for (QLabel* label : page.findChildren<QLabel*>(QStringLiteral("typeValues")))
            values.append(label->text());
        QCOMPARE(values,
                 (QStringList{QStringLiteral("Qizil, Oq"), m_fixture.tr().text(QStringLiteral("productType.empty"))}));
    }

private:
    CatalogueFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestReferenceLists)
#include "test_reference_lists.moc"
