#include "org_fixture.h"
#include "support/main/test_main.h"

#include "features/org_structure/editor/role_edit_sheet.h"
#include "features/org_structure/live/org_chart_view.h"
#include "features/org_structure/live/org_structure_page.h"
#include "features/org_structure/settings/chart_export.h"
#include "features/org_structure/settings/chart_options_sidebar.h"
#include "features/org_structure/widgets/org_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::org_structure;
using kavsar::testing::FakeResponse;
using Role = kavsar::testing::OrgFixture::Role;

Q_DECLARE_METATYPE(kavsar::org_structure::ChartItem)

namespace {

ChartItem chartRole(const QString& id, const std::optional<QString>& parent = std::nullopt) {
    ChartItem item;
    item.id = id;
    item.parent = parent;
    item.name = id;
    return item;
}

template <typename T>
T* shownDialog(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    }
    return nullptr;
}

void closeDialogs() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
}

// Recording printer: what the page would hand to the print dialog.
class CapturingPrinter : public ChartPrinter {
public:
    void print(QWidget*, QByteArray pdf, QImage image) override {
        printed << pdf;
        images << image;
    }
    QList<QByteArray> printed;
    QList<QImage> images;
};

}  // namespace

// The live organisation page against the fake server: the chart it builds, its node menu, adding,
// removing and moving roles, the editor sheet, and the exports.
class TestOrgPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::OrgFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-org"));
        m_fixture->roles = {
            {QStringLiteral("r-1"), QStringLiteral("Direktor"), std::nullopt, QStringLiteral("#1e88e5")},
            {QStringLiteral("r-2"), QStringLiteral("Savdo"), QStringLiteral("r-1"), QString()},
            {QStringLiteral("r-3"), QStringLiteral("Kassir"), QStringLiteral("r-2"), QString()},
            {QStringLiteral("r-4"), QStringLiteral("Ombor"), QStringLiteral("r-1"), QStringLiteral("#ZZZZZZ")}};
        m_fixture->serveRoles();
        m_printer = std::make_shared<CapturingPrinter>();
    }

    void cleanup() {
        closeDialogs();
        m_page.reset();
    }

    void loadedChart() {
        openPage();
        const ChartItems& items = m_page->controller()->items();
        QCOMPARE(items.size(), qsizetype(4));
        QCOMPARE(items[0].color.rgba(), 0xFF1E88E5u);
        QCOMPARE(items[1].color.rgba(), 0xFFF44336u);
        // A bad code takes its position's colour instead of failing the chart.
        QCOMPARE(items[3].color.rgba(), 0xFFFF9800u);
        const ChartLayout& layout = m_page->controller()->layout();
        QVERIFY(layout.boxes[2].top() > layout.boxes[1].bottom());
        QVERIFY(layout.boxes[1].top() > layout.boxes[0].bottom());
        // The keyboard's marks come with the focus and go with it.
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        m_page->chartView()->setFocus();
        QTRY_VERIFY(m_page->chartView()->focusBadge()->isVisible());
        QCOMPARE(m_page->chartView()->focusBadge()->text(), QStringLiteral("Focus Mode"));
        m_page->findChild<QToolButton*>(QStringLiteral("orgReload"))->setFocus();
        QTRY_VERIFY(!m_page->chartView()->focusBadge()->isVisible());
    }

    void followsTheLanguageAtOnce_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("retry");
        QTest::addColumn<QString>("notLoaded");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Повторить")
                            << QStringLiteral("Оргсхема ещё не загружена");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Try again")
                            << QStringLiteral("The org chart is not loaded yet");
    }
    void followsTheLanguageAtOnce() {
        QFETCH(QString, language);
        QFETCH(QString, retry);
        QFETCH(QString, notLoaded);
        m_fixture->roles.clear();
        m_page = std::make_unique<OrgStructurePage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                                    OrgPageHooks{{}, m_printer});
        m_page->show();
        m_page->toggleDrawer();
        auto* button = m_page->findChild<QPushButton*>(QStringLiteral("orgStructureRetry"));
        QTRY_VERIFY(button->isVisible());
        QVERIFY(m_fixture->tr->setLanguage(language));
        QCOMPARE(button->text(), retry);
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("orgDrawerNotLoaded"))->text(), notLoaded);
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("orgStructureError"))
                    ->text()
                    .endsWith(QStringLiteral(": Lavozimlar topilmadi")));
        QVERIFY(!m_page->findChild<QLabel*>(QStringLiteral("orgStructureError"))
                     ->text()
                     .startsWith(QStringLiteral("Xatolik")));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("orgStructureError"))->text(),
                 QStringLiteral("Xatolik: Lavozimlar topilmadi"));
    }

    void thirteenthRoleIsBlueAgain() {
        QList<OrgRoleNode> roles(13);
        for (qsizetype i = 0; i < roles.size(); ++i)
            roles[i].id = QString::number(i);
        const ChartItems items = chartItemsOf(roles);
        QCOMPARE(items[12].color, items[0].color);
        QCOMPARE(items[11].color.rgba(), 0xFFFF5722u);
    }

    void emptyListShowsTheErrorBody() {
        m_fixture->roles.clear();
        m_page = std::make_unique<OrgStructurePage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                                    OrgPageHooks{{}, m_printer});
        m_page->resize(1000, 700);
        m_page->show();
        auto* error = m_page->findChild<QLabel*>(QStringLiteral("orgStructureError"));
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Xatolik: Lavozimlar topilmadi"));
        QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("orgStructureRetry"))->isVisible());
        m_page->toggleDrawer();
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("orgDrawerNotLoaded"))->text(),
                 QStringLiteral("Org chart hali yuklanmadi"));
    }

    void menuEntries_data() {
        QTest::addColumn<ChartItem>("item");
        QTest::addColumn<QStringList>("values");
        const QStringList all{QStringLiteral("remove"), QStringLiteral("view"), QStringLiteral("edit"),
                              QStringLiteral("permissions"), QStringLiteral("add")};
        QTest::newRow("root cannot be removed") << chartRole(QStringLiteral("a")) << all.mid(1);
        QTest::newRow("child") << chartRole(QStringLiteral("b"), QStringLiteral("a")) << all;
        QTest::newRow("parent not loaded still removable")
            << chartRole(QStringLiteral("c"), QStringLiteral("gone")) << all;
    }
    void menuEntries() {
        QFETCH(ChartItem, item);
        QFETCH(QStringList, values);
        QCOMPARE(nodeMenuValues(item), values);
    }

    void addingRoles_data() {
        QTest::addColumn<bool>("child");
        QTest::addColumn<int>("parentChoice");
        QTest::addColumn<QString>("sentParent");
        QTest::newRow("child with Root Node stays under the clicked role") << true << 0 << QStringLiteral("r-2");
        QTest::newRow("child under another chosen role") << true << 1 << QStringLiteral("r-1");
        QTest::newRow("new role with Root Node has no parent") << false << 0 << QString();
        QTest::newRow("new role under a chosen one") << false << 3 << QStringLiteral("r-3");
    }
    void addingRoles() {
        QFETCH(bool, child);
        QFETCH(int, parentChoice);
        QFETCH(QString, sentParent);
        openPage();
        if (child)
            m_page->handleOptionSelect(m_page->controller()->items()[1], QStringLiteral("add"));
        else
            m_page->showAddNodeDialog();
        auto* dialog = shownDialog<NodeDialog>(QStringLiteral("nodeDialog"));
        QVERIFY(dialog);
        auto* add = dialog->findChild<QPushButton*>(QStringLiteral("nodeDialogAdd"));
        dialog->findChild<QLineEdit*>(QStringLiteral("nodeNameField"))->setText(QStringLiteral("   "));
        add->click();
        QVERIFY2(dialog->isVisible(), "a blank name keeps the dialog open");
        dialog->findChild<QLineEdit*>(QStringLiteral("nodeNameField"))->setText(QStringLiteral("  Sotuvchi "));
        dialog->findChild<QComboBox*>(QStringLiteral("nodeParentChoice"))->setCurrentIndex(parentChoice);
        add->click();
        QTRY_COMPARE(m_fixture->requestsOf("POST").size(), qsizetype(1));
        const boost::json::value body = m_fixture->requestsOf("POST").first().json();
        QCOMPARE(body.at("name").as_string(), "Sotuvchi");
        if (sentParent.isEmpty())
            QVERIFY(body.at("parentRole").is_null());
        else
            QCOMPARE(toolkit::json::toQString(body.at("parentRole").as_string()), sentParent);
        // The whole list is read again, with the new role on the chart.
        QTRY_COMPARE(m_page->controller() ? m_page->controller()->items().size() : 0, qsizetype(5));
    }

    void drops_data() {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("sends");
        QTest::newRow("onto its own parent sends nothing") << 2 << 1 << false;
        QTest::newRow("onto its own child sends nothing") << 1 << 2 << false;
        QTest::newRow("under another role") << 2 << 3 << true;
    }
    void drops() {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(bool, sends);
        m_fixture->server.route("PUT", testing::Match::Regex, QStringLiteral("^/api/role/[^/]+/structure$"),
                                FakeResponse::json(200, QByteArray("{\"success\":true}")));
        openPage();
        m_fixture->server.clearRequests();
        ChartController* controller = m_page->controller();
        const ChartItem moved = controller->items()[dragged];
        const ChartItem onto = controller->items()[target];
        m_page->handleDrop(moved, onto, controller->layout().inSubtree(target, dragged));
        if (!sends) {
            QTest::qWait(50);
            QCOMPARE(m_fixture->server.requestCount(), qsizetype(0));
            QCOMPARE(controller->items()[dragged].parent, moved.parent);
            return;
        }
        // The card moves at once, before the server has answered.
        QCOMPARE(controller->items()[dragged].parent, std::optional<QString>(onto.id));
        QTRY_COMPARE(m_fixture->requestsOf("PUT").size(), qsizetype(1));
        const boost::json::value body = m_fixture->requestsOf("PUT").first().json();
        QCOMPARE(toolkit::json::toQString(body.at("parentRoleId").as_string()), onto.id);
        QCOMPARE(toolkit::json::toQString(body.at("name").as_string()), moved.name);
        QCOMPARE(m_page->controller(), controller);
    }

    void failedMoveShowsTheErrorAndTheServersTree() {
        m_fixture->server.route("PUT", testing::Match::Regex, QStringLiteral("^/api/role/[^/]+/structure$"),
                                FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Mumkin emas\"}")));
        openPage();
        const ChartItems items = m_page->controller()->items();
        m_page->handleDrop(items[2], items[3], false);
        QTRY_VERIFY(shownDialog<AppDialog>(QStringLiteral("orgErrorDialog")));
        QCOMPARE(shownDialog<AppDialog>(QStringLiteral("orgErrorDialog"))
                     ->findChild<QLabel*>(QStringLiteral("orgErrorText"))
                     ->text(),
                 QStringLiteral("Parent o‘zgartirishda xatolik: Mumkin emas"));
        QTRY_VERIFY(m_page->isLoaded() && m_page->controller()->items()[2].parent == items[2].parent);
    }

    void roleDetails_data() {
        QTest::addColumn<ChartItem>("item");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        ChartItem full = chartRole(QStringLiteral("r-2"), QStringLiteral("r-1"));
        full.description = QStringLiteral("Savdo bo‘limi");
        full.icon = QStringLiteral("store");
        full.usersCount = 3;
        full.rolePurpose = QStringList{QStringLiteral("Sotish")};
        QTest::newRow("every row") << full
                                   << QStringList{QStringLiteral("roleViewParent"), QStringLiteral("roleViewIcon"),
                                                  QStringLiteral("roleViewDescription"),
                                                  QStringLiteral("roleViewPurpose")}
                                   << QStringList{QStringLiteral("roleViewResponsibility")};
        ChartItem orphan = chartRole(QStringLiteral("r-9"), QStringLiteral("gone"));
        orphan.icon = QStringLiteral("   ");
        orphan.rolePurpose = QStringList{};
        QTest::newRow("parent not loaded, blank icon, empty lists")
            << orphan << QStringList{QStringLiteral("roleViewOffice"), QStringLiteral("roleViewUsers")}
            << QStringList{QStringLiteral("roleViewParent"), QStringLiteral("roleViewIcon"),
                           QStringLiteral("roleViewDescriptionHeading"), QStringLiteral("roleViewPurposeHeading")};
    }
    void roleDetails() {
        QFETCH(ChartItem, item);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        openPage();
        m_page->handleOptionSelect(item, QStringLiteral("view"));
        auto* dialog = shownDialog<AppDialog>(QStringLiteral("roleViewDialog"));
        QVERIFY(dialog);
        for (const QString& name : shown)
            QVERIFY2(dialog->findChild<QLabel*>(name), qPrintable(name));
        for (const QString& name : absent)
            QVERIFY2(!dialog->findChild<QLabel*>(name), qPrintable(name));
        if (item.parent == QStringLiteral("r-1"))
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("roleViewParent"))->text(),
                     QStringLiteral("Parent role: Direktor"));
    }

    // The server names the owner's role "admin": the chart's cards and the role's details say it as
    // the staff pages do, in the language chosen, while the role keeps its name for saving.
    void theOwnersRoleIsNamedAsOnTheStaffPages() {
        m_fixture->roles.first().name = QStringLiteral("admin");
        m_fixture->serveRoles();
        const QString language = m_fixture->tr->language();
        const auto restore = qScopeGuard([this, language] { m_fixture->tr->setLanguage(language); });
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        openPage();
        const ChartController* controller = m_page->controller();
        QCOMPARE(controller->items().first().name, QStringLiteral("admin"));
        QVERIFY(controller->shownName());
        QCOMPARE(controller->shownName()(controller->items().first().name), QStringLiteral("Администратор"));
        QCOMPARE(controller->shownName()(QStringLiteral("Savdo")), QStringLiteral("Savdo"));
        m_page->handleOptionSelect(controller->items().first(), QStringLiteral("view"));
        auto* owner = shownDialog<AppDialog>(QStringLiteral("roleViewDialog"));
        QVERIFY(owner);
        QCOMPARE(owner->titleLabel()->text(), QStringLiteral("Администратор"));
        owner->close();
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(m_page->controller()->shownName()(QStringLiteral("admin")), QStringLiteral("Administrator"));
        m_page->handleOptionSelect(chartRole(QStringLiteral("r-2"), QStringLiteral("r-1")), QStringLiteral("view"));
        auto* child = shownDialog<AppDialog>(QStringLiteral("roleViewDialog"));
        QVERIFY(child);
        QCOMPARE(child->findChild<QLabel*>(QStringLiteral("roleViewParent"))->text(),
                 QStringLiteral("Parent role: Administrator"));
    }

    void permissionsOpenOverTheChart() {
        QStringList opened;
        m_page = std::make_unique<OrgStructurePage>(
            *m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
            OrgPageHooks{[&opened](const QString& id, const QString& name) {
                             opened << id << name;
                             auto label = std::make_unique<QLabel>(QStringLiteral("editor"));
                             label->setObjectName(QStringLiteral("permissionEditor"));
                             return label;
                         },
                         m_printer});
        m_page->show();
        QTRY_VERIFY(m_page->isLoaded());
        m_page->handleOptionSelect(m_page->controller()->items()[1], QStringLiteral("permissions"));
        QCOMPARE(opened, (QStringList{QStringLiteral("r-2"), QStringLiteral("Savdo")}));
        auto* editor = m_page->findChild<QLabel*>(QStringLiteral("permissionEditor"));
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!m_page->chartView()->isVisible());
        m_page->findChild<QPushButton*>(QStringLiteral("orgPermissionsBack"))->click();
        QVERIFY(m_page->chartView()->isVisible());
        QCOMPARE(m_fixture->requestsOf("GET").size(), qsizetype(1));
    }

    void parentChoicesLeaveOutTheRoleAndItsDescendants() {
        const ChartItems items{chartRole("a"),
                               chartRole("b", QStringLiteral("a")),
                               chartRole("c", QStringLiteral("b")),
                               chartRole("d", QStringLiteral("a")),
                               chartRole("x", QStringLiteral("y")),
                               chartRole("y", QStringLiteral("x"))};
        QCOMPARE(parentChoicesFor(QStringLiteral("b"), items),
                 (QStringList{QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("x"), QStringLiteral("y")}));
        QCOMPARE(parentChoicesFor(QStringLiteral("x"), items),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    }

    void editSheetSavesTheForm() {
        m_fixture->server.route("PUT", testing::Match::Regex, QStringLiteral("^/api/role/[^/]+/structure$"),
                                FakeResponse::json(200, QByteArray("{\"success\":true}")));
        openPage();
        const ChartItem edited = m_page->controller()->items()[0];
        m_page->handleOptionSelect(edited, QStringLiteral("edit"));
        auto* sheet = shownDialog<RoleEditSheet>(QStringLiteral("roleEditSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->loaded().has_value());
        auto* parents = sheet->findChild<QComboBox*>(QStringLiteral("roleEditParent"));
        QCOMPARE(parents->count(), 1);  // every other role stands under the director
        QCOMPARE(sheet->findChild<QLineEdit*>(QStringLiteral("roleColourText"))->text(), QStringLiteral("#1e88e5"));
        // Each field under its label; the colour and the icon change only through their buttons.
        const Tr& tr = *m_fixture->tr;
        QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("roleEditNameLabel"))->text(),
                 tr.text(QStringLiteral("org_chart.role_name")));
        QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("roleEditParentLabel"))->text(),
                 tr.text(QStringLiteral("org_chart.parent_role")));
        for (const auto& [stem, tip] :
             {std::pair{"roleColour", "org_chart.role_color"}, std::pair{"roleIcon", "org_chart.role_icon"}}) {
            const QString name = QString::fromLatin1(stem);
            QVERIFY(sheet->findChild<QLineEdit*>(name + QStringLiteral("Text"))->isReadOnly());
            QCOMPARE(sheet->findChild<QToolButton*>(name + QStringLiteral("Pick"))->toolTip(),
                     tr.text(QString::fromLatin1(tip)));
        }
        sheet->findChild<QLineEdit*>(QStringLiteral("roleEditName"))->setText(QStringLiteral("  Bosh direktor "));
        sheet->findChild<QPushButton*>(QStringLiteral("rolePurposeAdd"))->click();
        QSignalSpy saved(sheet, &RoleEditSheet::saved);
        sheet->findChild<QPushButton*>(QStringLiteral("roleEditSave"))->click();
        QTRY_COMPARE(saved.size(), 1);
        const boost::json::value body = m_fixture->requestsOf("PUT").first().json();
        QCOMPARE(
            toolkit::json::toText(body),
            std::string("{\"id\":\"r-1\",\"businessId\":\"biz-1\",\"name\":\"Bosh direktor\",\"parentRoleId\":null,"
                        "\"rolePurpose\":[\"Sotish\",\"Hisobot\"],\"keyResponsibilities\":[],"
                        "\"roleColor\":\"#1E88E5\",\"roleIcon\":null}"));
        QTRY_COMPARE(m_page->controller()->items()[0].name, QStringLiteral("Bosh direktor"));
        QCOMPARE(m_fixture->requestsOf("GET").size(), qsizetype(2));  // the list once, the structure once
    }

    void editSheetAfterAFailedLoadCannotSave() {
        openPage();
        ChartItem missing = chartRole(QStringLiteral("r-gone"));
        RoleEditSheet sheet(*m_fixture->client, *m_fixture->tr, missing, m_page->controller()->items());
        sheet.show();
        auto* error = sheet.findChild<QLabel*>(QStringLiteral("roleEditError"));
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Role structure topilmadi"));
        sheet.save();
        QTest::qWait(50);
        QCOMPARE(m_fixture->requestsOf("PUT").size(), qsizetype(0));
    }

    void orientationChoicesAreNamedNotCoded() {
        openPage();
        m_page->toggleDrawer();
        auto* orientation = m_page->findChild<QComboBox*>(QStringLiteral("chartOrientation"));
        QVERIFY(orientation);
        QCOMPARE(orientation->count(), 2);
        QCOMPARE(orientation->itemText(0), QStringLiteral("Yuqoridan pastga"));
        QCOMPARE(orientation->itemText(1), QStringLiteral("Chapdan o‘ngga"));
        QCOMPARE(orientation->itemData(1).toInt(), 1);
    }

    void pdfIsWrittenWithOnePage() {
        openPage();
        m_page->toggleDrawer();
        auto* sidebar = m_page->findChild<ChartOptionsSidebar*>();
        QVERIFY(sidebar);
        sidebar->exportPdf();
        QTRY_COMPARE(m_printer->printed.size(), qsizetype(1));
        const QByteArray pdf = m_printer->printed.first();
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), qsizetype(1));
        QVERIFY(!m_printer->images.first().isNull());
    }

    void printDialogSavesThePdfToAFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("chart.pdf"));
        SystemChartPrinter printer([path](QPrinter& setUp) {
            setUp.setOutputFormat(QPrinter::PdfFormat);
            setUp.setOutputFileName(path);
        });
        QWidget owner;
        owner.show();
        const QByteArray pdf = writeChartPdf(QImage(QSize(400, 200), QImage::Format_RGB32));
        printer.print(&owner, pdf, QImage());
        auto* dialog = owner.findChild<QPrintDialog*>();
        QVERIFY(dialog);
        dialog->accept();
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), pdf);
    }

private:
    void openPage() {
        m_page = std::make_unique<OrgStructurePage>(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                                    OrgPageHooks{{}, m_printer});
        m_page->resize(1000, 700);
        m_page->show();
        QTRY_VERIFY(m_page->isLoaded());
    }

    std::unique_ptr<testing::OrgFixture> m_fixture;
    std::shared_ptr<CapturingPrinter> m_printer;
    std::unique_ptr<OrgStructurePage> m_page;
};

KAVSAR_TEST_MAIN(TestOrgPages)
#include "test_org_pages.moc"
