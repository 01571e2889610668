#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/assistant/answers/custom_ai_responses_page.h"
#include "features/delivery_regions/view/region_page.h"
#include "features/messenger_bot/links/view/links_page.h"
#include "features/purchases/list/view/purchase_expenses_page.h"
#include "features/recruiting/statuses/hr_recruiting_status_page.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "features/settings/branches/branch_list_widget.h"
#include "features/settings/branches/branch_service.h"
#include "features/standards/standards/hr_standards_page.h"
#include "features/standards/standards/standard_detail_page.h"
#include "features/suppliers/view/supplier_dialogs.h"
#include "features/tasks/duties/additional_task_page.h"
#include "kit/images/image_source.h"
#include "kit/map/position_provider.h"
#include "toolkit/json/json.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

// One form of the application that sends what was typed: how to open it over a page, the
// field whose text must survive a failure, and the request it sends.
struct FormCase {
    QString dialog;
    QString field;
    QString save;
    QByteArray method;
    QString path;
    FakeResponse accepted;
    // Builds the form's page in `window` and opens the form; the other fields it needs are
    // filled by `fill`.
    std::function<void(ShellFixture&, QWidget& window)> open;
    std::function<void(QDialog&)> fill;
};

void setLine(QDialog& dialog, const QString& name, const QString& text) {
    dialog.findChild<QLineEdit*>(name)->setText(text);
}

void clickIn(QWidget& window, const QString& name) {
    window.findChild<QPushButton*>(name)->click();
}

class PositionOff : public PositionProvider {
public:
    QCoro::Task<bool> isServiceEnabled() override { co_return false; }
    QCoro::Task<Permission> checkPermission() override { co_return Permission::granted; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::granted; }
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override { co_return std::nullopt; }
};

// The branch list of the settings with one branch, living as long as `window`.
settings::BranchListWidget& branchList(ShellFixture& fixture, QWidget& window) {
    struct Held : QObject {
        Held(ShellFixture& fixture, QWidget* parent)
            : QObject(parent),
              service(*fixture.client, *fixture.tr, std::make_shared<PositionOff>()),
              formats(PersistentStorage(ApiClient::preferences())) {}
        settings::BranchService service;
        NumberFormatStore formats;
    };
    auto* held = new Held(fixture, &window);
    const boost::json::value stored = toolkit::json::parse(QByteArray(R"({"id":"br-1","name":"Markaz"})"));
    auto* list = new settings::BranchListWidget(
        {settings::Branch::fromJson(stored)},
        {held->service, held->formats, fixture.server.url(QStringLiteral("/tiles/"))},
        []() -> QCoro::Task<void> { co_return; }, &window);
    list->show();
    return *list;
}

QMap<QString, FormCase> formCases() {
    QMap<QString, FormCase> cases;
    cases.insert(QStringLiteral("supplier"), {QStringLiteral("addSupplierDialog"),
                                              QStringLiteral("supplierName"),
                                              QStringLiteral("supplierAdd"),
                                              "POST",
                                              QStringLiteral("/api/supplier"),
                                              FakeResponse::json(200, QByteArray(R"({"success":true})")),
                                              [](ShellFixture& fixture, QWidget& window) {
                                                  suppliers::showAddSupplierDialog(&window, *fixture.client,
                                                                                   *fixture.tr);
                                              },
                                              {}});
    cases.insert(QStringLiteral("region"),
                 {QStringLiteral("regionNameDialog"),
                  QStringLiteral("regionNameField"),
                  QStringLiteral("regionNameSave"),
                  "POST",
                  QStringLiteral("/api/regions/regions"),
                  FakeResponse::json(201, QByteArray("{}")),
                  [](ShellFixture& fixture, QWidget& window) {
                      fixture.server.on("GET", QStringLiteral("/api/regions/dto/with-subregions/biz-1"),
                                        FakeResponse::json(200, QByteArray("[]")));
                      auto* page =
                          new delivery_regions::RegionPage(*fixture.client, *fixture.tr,
                                                           {fixture.server.url(QStringLiteral("/tiles/")),
                                                            fixture.server.url(), QStringLiteral("kavsar-test/1.0")},
                                                           &window);
                      page->show();
                      clickIn(*page, QStringLiteral("addRegionButton"));
                  },
                  {}});
    cases.insert(QStringLiteral("assistant answer"),
                 {QStringLiteral("customAiResponseDialog"), QStringLiteral("fieldQuestion"),
                  QStringLiteral("customAiResponseSave"), "POST", QStringLiteral("/api/custom-ai-response"),
                  FakeResponse::json(201, QByteArray("{}")),
                  [](ShellFixture& fixture, QWidget& window) {
                      auto* page = new assistant::CustomAIResponsesPage(*fixture.client, *fixture.tr, &window);
                      page->show();
                      page->showEditDialog(std::nullopt);
                  },
                  [](QDialog& dialog) { setLine(dialog, QStringLiteral("fieldAnswer"), QStringLiteral("Javob")); }});
    cases.insert(QStringLiteral("standard"),
                 {QStringLiteral("standardFormDialog"),
                  QStringLiteral("standardFormName"),
                  QStringLiteral("standardFormSave"),
                  "POST",
                  QStringLiteral("/api/hr/standards"),
                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"id":9}})")),
                  [](ShellFixture& fixture, QWidget& window) {
                      fixture.server.on("GET", QStringLiteral("/api/hr/standards"),
                                        FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
                      auto* page = new standards::HrStandardsPage({*fixture.client, *fixture.tr},
                                                                  QStringLiteral("biz-1"), &window);
                      page->show();
                      page->createStandard();
                  },
                  {}});
    cases.insert(
        QStringLiteral("campaign link"),
        {QStringLiteral("campaignCreateDialog"),
         QStringLiteral("campaignName"),
         QStringLiteral("campaignCreate"),
         "POST",
         QStringLiteral("/api/campaigns"),
         FakeResponse::json(200, QByteArray(R"({"id":"c1"})")),
         [](ShellFixture& fixture, QWidget& window) {
             fixture.server.on("GET", QStringLiteral("/api/campaigns"), FakeResponse::json(200, QByteArray("[]")));
             fixture.server.on("GET", QStringLiteral("/api/campaigns/summary"),
                               FakeResponse::json(200, QByteArray("{}")));
             fixture.server.on("GET", QStringLiteral("/api/social/telegram/binding/biz-1"),
                               FakeResponse::json(200, QByteArray("{}")));
             fixture.server.on("GET", QStringLiteral("/api/business/biz-1/telegram-settings"),
                               FakeResponse::json(200, QByteArray(R"({"botUsername":"shop_bot"})")));
             static const NumberFormatStore formats{PersistentStorage(ApiClient::preferences())};
             auto* page =
                 new messenger_bot::LinksPage(QStringLiteral("biz-1"), *fixture.client, *fixture.tr, formats, &window);
             page->show();
             QTRY_VERIFY(window.findChild<QPushButton*>(QStringLiteral("linksNewLink"))->isEnabled());
             clickIn(*page, QStringLiteral("linksNewLink"));
         },
         {}});
    cases.insert(QStringLiteral("standard rule"),
                 {QStringLiteral("ruleFormDialog"), QStringLiteral("ruleFormName"), QStringLiteral("ruleFormSave"),
                  "POST", QStringLiteral("/api/hr/standards/5/rules"),
                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"id":12,"name":"Qoida"}})")),
                  [](ShellFixture& fixture, QWidget& window) {
                      auto* service = new standards::HrStandardApiService(*fixture.client);
                      QObject::connect(&window, &QObject::destroyed, [service] { delete service; });
                      standards::Standard standard;
                      standard.id = 5;
                      standard.name = QStringLiteral("Kassir");
                      auto* page = new standards::StandardDetailPage(
                          {*fixture.client, *fixture.tr}, standard, *service, []() -> QCoro::Task<void> { co_return; },
                          &window);
                      page->show();
                      page->addRule();
                  },
                  [](QDialog& dialog) { setLine(dialog, QStringLiteral("ruleFormScore"), QStringLiteral("5")); }});
    cases.insert(QStringLiteral("additional task"),
                 {QStringLiteral("taskDialogWidget"), QStringLiteral("dutyName"), QStringLiteral("dutySave"), "POST",
                  QStringLiteral("/api/additional-task"),
                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"id":"d9"}})")),
                  [](ShellFixture& fixture, QWidget& window) {
                      auto* page = new tasks::AdditionalTaskPage(*fixture.client, *fixture.tr, &window);
                      page->show();
                      page->openTaskDialog();
                  },
                  [](QDialog& dialog) { setLine(dialog, QStringLiteral("dutyScore"), QStringLiteral("5")); }});
    cases.insert(
        QStringLiteral("recruiting status"),
        {QStringLiteral("recruitingStatusDialog"),
         QStringLiteral("recruitingStatusDialogName"),
         QStringLiteral("recruitingStatusDialogSave"),
         "POST",
         QStringLiteral("/api/recruiting/status"),
         FakeResponse::json(200, QByteArray(R"({"success":true})")),
         [](ShellFixture& fixture, QWidget& window) {
             fixture.server.on("GET", QStringLiteral("/api/recruiting/status/business/biz-1"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
             auto* images = new ImageSource(
                 [&fixture](QString path, ImageProgress) { return fixture.client->downloadFile(std::move(path)); },
                 &window);
             auto* page = new recruiting::HrRecruitingStatusPage({*fixture.client, *fixture.tr, *images, nullptr},
                                                                 QStringLiteral("biz-1"), &window);
             page->show();
             page->openEditDialog();
         },
         {}});
    cases.insert(
        QStringLiteral("purchase expense"),
        {QStringLiteral("purchaseExpenseDialog"),
         QStringLiteral("purchaseExpenseName"),
         QStringLiteral("purchaseExpenseDialogAction"),
         "POST",
         QStringLiteral("/api/purchase-outlay-category/create"),
         FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")),
         [](ShellFixture& fixture, QWidget& window) {
             fixture.server.on("GET", QStringLiteral("/api/purchase-outlay-category/get-all-by-business-id/biz-1"),
                               FakeResponse::json(200, QByteArray(R"({"object":[]})")));
             auto* page =
                 new purchases::HaridXarajatlari(QStringLiteral("biz-1"), *fixture.client, *fixture.tr, &window);
             page->show();
             clickIn(*page, QStringLiteral("purchaseExpensesAdd"));
         },
         {}});
    cases.insert(QStringLiteral("new branch"),
                 {QStringLiteral("addBranchDialog"),
                  QStringLiteral("branchNameField"),
                  QStringLiteral("addBranchAdd"),
                  "POST",
                  QStringLiteral("/api/branch"),
                  FakeResponse::json(200, QByteArray(R"({"success":true})")),
                  [](ShellFixture& fixture, QWidget& window) { branchList(fixture, window).addBranch(); },
                  {}});
    cases.insert(QStringLiteral("branch edit"), {QStringLiteral("editBranchDialog"),
                                                 QStringLiteral("branchNameField"),
                                                 QStringLiteral("editBranchSave"),
                                                 "PUT",
                                                 QStringLiteral("/api/branch/br-1"),
                                                 FakeResponse::json(200, QByteArray(R"({"success":true})")),
                                                 [](ShellFixture& fixture, QWidget& window) {
                                                     settings::BranchListWidget& list = branchList(fixture, window);
                                                     list.editBranch(settings::Branch::fromJson(toolkit::json::parse(
                                                         QByteArray(R"({"id":"br-1","name":"Markaz"})"))));
                                                 },
                                                 {}});
    return cases;
}

// The answer's head announces the whole body, but only half of it arrives before the
// connection closes.
FakeResponse cutHalfWay(FakeResponse whole) {
    whole.headers.append({"Content-Length", QByteArray::number(whole.body.size())});
    whole.body.truncate(whole.body.size() / 2);
    whole.closeAfter = true;
    return whole;
}

}  // namespace

class TestFormSubmit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
    }
    void cleanup() { m_fixture.reset(); }

    // Every form that sends what was typed keeps it on any failure, says why and can send it
    // again; it closes only once the server took it.
    void aFormClosesOnlyWhenTheServerTookIt_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<FakeResponse>("failure");
        const QList<std::pair<const char*, FakeResponse>> failures{
            {"500", FakeResponse::json(500, QByteArray(R"({"success":false,"message":"Ichki xato"})"))},
            {"403", FakeResponse::json(403, QByteArray(R"({"success":false})"))},
            {"cut body", cutHalfWay(FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"id":"x1"}})")))},
            {"dropped connection", FakeResponse::drop()},
        };
        for (const QString& form : formCases().keys()) {
            for (const auto& [mode, failure] : failures)
                QTest::addRow("%s, %s", qPrintable(form), mode) << form << failure;
        }
    }
    void aFormClosesOnlyWhenTheServerTookIt() {
        QFETCH(QString, form);
        QFETCH(FakeResponse, failure);
        const FormCase shape = formCases().value(form);
        m_fixture->server.on(shape.method, shape.path, failure);
        QWidget window;
        window.resize(900, 700);
        window.show();
        shape.open(*m_fixture, window);
        QPointer<QDialog> dialog;
        QTRY_VERIFY((dialog = findShown<QDialog>(shape.dialog)));
        const QString typed = QStringLiteral("Yozilgan matn");
        setLine(*dialog, shape.field, typed);
        if (shape.fill)
            shape.fill(*dialog);
        auto* save = dialog->findChild<QPushButton*>(shape.save);
        save->click();
        // While the answer is out the form cannot be sent a second time.
        QVERIFY(!save->isEnabled());
        save->click();

        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 10000);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>(shape.field)->text(), typed);
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("formError"));
        QVERIFY(error && error->isVisible());
        QVERIFY(!error->text().isEmpty());
        int sent = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            sent += request.method == shape.method && request.path == shape.path ? 1 : 0;
        // One press sends once; an edit (a PUT, which may be repeated) the network layer sends
        // once more by itself when its connection dropped before any answer.
        QVERIFY2(sent == 1 || (shape.method == "PUT" && sent == 2 && failure.action == FakeResponse::Action::Drop),
                 qPrintable(QString::number(sent)));

        // Sent again once the server takes it: the form closes.
        m_fixture->server.on(shape.method, shape.path, shape.accepted);
        save->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestFormSubmit)
#include "test_form_submit.moc"
