#include "../manufacture_fixture.h"
#include "../shown_texts.h"
#include "core/translation/tr.h"
#include "features/manufacturing/cost_correction/cost_correction.h"
#include "features/manufacturing/cost_correction/cost_correction_page.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

boost::json::object previewAnswer() {
    return {
        {"object",
         {{"categories",
           boost::json::array{
               boost::json::object{
                   {"id", 7}, {"name", "Elektr"}, {"plannedAmount", 1500000}, {"costTypeIds", {"ct-1", "", "ct-2"}}},
               boost::json::object{{"id", "cat-2"}, {"name", nullptr}, {"plannedAmount", "500000.5"}}}},
          {"outputs",
           boost::json::array{
               boost::json::object{
                   {"name", "Non"}, {"quantity", 100}, {"materialBase", 300000}, {"currentCost", 1000000}},
               boost::json::object{
                   {"name", "Somsa"}, {"quantity", "50"}, {"materialBase", 100000}, {"currentCost", 400000}}}}}}};
}

CostPreview preview(QList<CostOutput> outputs, double planned) {
    CostPreview read;
    read.categories = {{QStringLiteral("c-1"), QStringLiteral("Elektr"), planned, {}}};
    read.outputs = std::move(outputs);
    return read;
}

}  // namespace

class TestCostCorrection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ManufactureFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void previewIsReadLeniently() {
        const CostPreview read = CostPreview::fromAnswer(boost::json::value(previewAnswer()));
        QCOMPARE(read.categories.size(), qsizetype(2));
        QCOMPARE(read.categories[0].id, QStringLiteral("7"));
        QCOMPARE(read.categories[1].name, QStringLiteral("Kategoriya"));
        QCOMPARE(read.categories[1].plannedAmount, 500000.5);
        QCOMPARE(read.outputs[1].quantity, 50.0);
        QVERIFY(CostPreview::fromAnswer(boost::json::value(boost::json::array{})).outputs.isEmpty());
    }

    void linesTakeTheirIdsAndTypedAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        QTest::newRow("point") << QStringLiteral(" 1600000.50 ") << 1600000.5;
        // People type the decimal comma of their number format; it is not read as nothing.
        QTest::newRow("comma") << QStringLiteral("1600000,50") << 1600000.5;
        QTest::newRow("grouped") << QStringLiteral("1 600 000") << 1600000.0;
        QTest::newRow("letters") << QStringLiteral("ko'p") << 0.0;
        QTest::newRow("nothing") << QString() << 0.0;
    }
    void linesTakeTheirIdsAndTypedAmounts() {
        QFETCH(QString, typed);
        QFETCH(double, amount);
        const CostPreview read = CostPreview::fromAnswer(boost::json::value(previewAnswer()));
        const QList<CostLine> lines = costLines(read, {{QStringLiteral("7"), typed}});
        QCOMPARE(lines[0].actualAmount, amount);
        QCOMPARE(lines[0].costTypeIds, (QStringList{QStringLiteral("ct-1"), QStringLiteral("ct-2")}));
        QCOMPARE(lines[0].costTypeId, QStringLiteral("ct-1"));
        // Without type ids the category's own id stands for them.
        QCOMPARE(lines[1].costTypeIds, QStringList{QStringLiteral("cat-2")});
        QCOMPARE(lines[1].costTypeId, QStringLiteral("cat-2"));
        QCOMPARE(lines[1].actualAmount, 0.0);
    }

    void differenceIsSpreadByRawMaterial_data() {
        QTest::addColumn<double>("actual");
        QTest::addColumn<QList<CostOutput>>("outputs");
        QTest::addColumn<QList<double>>("newUnits");
        QTest::addColumn<QStringList>("percents");
        const QList<CostOutput> two{{QStringLiteral("Non"), 100, 300000, 1000000},
                                    {QStringLiteral("Somsa"), 50, 100000, 400000}};
        QTest::newRow("100 000 more") << 1100000.0 << two << QList<double>{10750, 8500}
                                      << QStringList{QStringLiteral("7.5"), QStringLiteral("6.25")};
        QTest::newRow("quantity 0") << 1100000.0 << QList<CostOutput>{{QStringLiteral("Non"), 0, 300000, 1000000}}
                                    << QList<double>{0} << QStringList{QStringLiteral("none")};
        QTest::newRow("old cost 0") << 900000.0 << QList<CostOutput>{{QStringLiteral("Non"), 10, 300000, 0}}
                                    << QList<double>{-10000} << QStringList{QStringLiteral("none")};
        QTest::newRow("equal to the plan") << 1000000.0000001 << two << QList<double>{} << QStringList{};
        QTest::newRow("no raw material") << 1100000.0 << QList<CostOutput>{{QStringLiteral("Non"), 10, 0, 100}}
                                         << QList<double>{} << QStringList{};
    }
    void differenceIsSpreadByRawMaterial() {
        QFETCH(double, actual);
        QFETCH(QList<CostOutput>, outputs);
        QFETCH(QList<double>, newUnits);
        QFETCH(QStringList, percents);
        CostLine line;
        line.actualAmount = actual;
        const QList<CostChangeRow> rows = costChanges(preview(outputs, 1000000), {line});
        QCOMPARE(rows.size(), newUnits.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].newUnitCost, newUnits[i]);
            QCOMPARE(rows[i].percent ? QString::number(*rows[i].percent) : QStringLiteral("none"), percents[i]);
        }
    }

    void requestsAsSent() {
        m_fixture->server().route("GET", Match::Exact, QStringLiteral("/api/production-cost-corrections/preview"),
                                  FakeResponse::json(200, boost::json::value(previewAnswer())));
        m_fixture->server().route("POST", Match::Exact, QStringLiteral("/api/production-cost-corrections"),
                                  FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}})));
        CostCorrectionService service(*m_fixture->shell.client);
        CostPeriod period{std::nullopt, QDateTime(QDate(2025, 4, 14), QTime(0, 0)),
                          QDateTime(QDate(2025, 5, 14), QTime(23, 59, 59, 999))};
        const CostPreview read = runTask(service.preview(QStringLiteral("biz-1"), period));
        QCOMPARE(read.outputs.size(), qsizetype(2));
        const RecordedRequest asked = m_fixture->server().lastRequest();
        QVERIFY(!asked.target.contains("branchId"));
        QCOMPARE(asked.queryValue(QStringLiteral("startDate")), QStringLiteral("2025-04-14T00:00:00.000"));
        QCOMPARE(asked.queryValue(QStringLiteral("endDate")), QStringLiteral("2025-05-14T23:59:59.999"));

        QVERIFY(!runTask(service.correct(QStringLiteral("biz-1"), period, costLines(read, {}))));
        const boost::json::value body = m_fixture->server().lastRequest().json();
        QVERIFY(body.at("branchId").is_null());
        QCOMPARE(body.at("periodEnd").as_string(), "2025-05-14T23:59:59.999");
        QCOMPARE(body.at("costs").as_array().size(), 2u);
        QCOMPARE(body.at("costs").at(0).at("costTypeIds").as_array().size(), 2u);

        period.branchId = QStringLiteral("b-1");
        runTask(service.preview(QStringLiteral("biz-1"), period));
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("branchId")), QStringLiteral("b-1"));
    }

    void refusalsAreFailures() {
        CostCorrectionService service(*m_fixture->shell.client);
        const CostPeriod period{std::nullopt, QDateTime::currentDateTime(), QDateTime::currentDateTime()};
        // A refused preview must not read as a period with nothing to correct.
        m_fixture->server().route(
            "GET", Match::Exact, QStringLiteral("/api/production-cost-corrections/preview"),
            FakeResponse::json(403, boost::json::value(boost::json::object{{"message", "Ruxsat yo'q"}})));
        QVERIFY_THROWS_EXCEPTION(std::exception, runTask(service.preview(QStringLiteral("biz-1"), period)));
        // Nor may a proxy's page sent with 200.
        m_fixture->server().route("GET", Match::Exact, QStringLiteral("/api/production-cost-corrections/preview"),
                                  FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
        QVERIFY_THROWS_EXCEPTION(std::exception, runTask(service.preview(QStringLiteral("biz-1"), period)));
        m_fixture->server().route("POST", Match::Exact, QStringLiteral("/api/production-cost-corrections"),
                                  FakeResponse::json(200, boost::json::value(boost::json::object{
                                                              {"success", false}, {"message", "Davr yopilgan"}})));
        QCOMPARE(runTask(service.correct(QStringLiteral("biz-1"), period, {})),
                 std::optional<QString>(QStringLiteral("Davr yopilgan")));
        m_fixture->server().route("POST", Match::Exact, QStringLiteral("/api/production-cost-corrections"),
                                  FakeResponse::json(200, boost::json::value(boost::json::object{{"success", false}})));
        QCOMPARE(runTask(service.correct(QStringLiteral("biz-1"), period, {})),
                 std::optional<QString>(QStringLiteral("Saqlashda xatolik")));
    }

    void everyTextFollowsALanguageSwitch_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << QStringLiteral("ru");
        QTest::newRow("English") << QStringLiteral("en");
    }

    // With figures shown and an amount typed, every text of the page changes with the
    // language; the typed amount stays.
    void everyTextFollowsALanguageSwitch() {
        QFETCH(QString, language);
        m_fixture->server().route("GET", Match::Exact, QStringLiteral("/api/production-cost-corrections/preview"),
                                  FakeResponse::json(200, boost::json::value(previewAnswer())));
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        ProductionCostCorrectionPage page(*m_fixture->shell.client, tr, &m_fixture->window);
        page.resize(1100, 700);
        page.show();
        QLineEdit* electricity = nullptr;
        QTRY_VERIFY((electricity = page.findChild<QLineEdit*>(QStringLiteral("costActual_7"))));
        electricity->selectAll();
        QTest::keyClicks(electricity, QStringLiteral("1600000"));
        auto* branches = page.findChild<QComboBox*>(QStringLiteral("costCorrectionBranch"));
        const QString allBranches = branches->itemText(0);
        // Names and dates come from the server and the calendar.
        const QStringList data{QStringLiteral("costCategoryName"), QStringLiteral("costOutputName"),
                               QStringLiteral("costCorrectionPeriod"), QStringLiteral("costActual_")};
        // The outputs are numbered alike in every language.
        const QStringList rowNumbers{QStringLiteral("1"), QStringLiteral("2")};
        const QMap<QString, QString> before = shownTexts(page, data);
        QVERIFY(before.size() > 6);
        QVERIFY(tr.setLanguage(language));
        // The rows made anew are shown once the event loop has run.
        QStringList faults;
        QTRY_VERIFY2((faults = untranslatedTexts(before, shownTexts(page, data), rowNumbers)).isEmpty(),
                     qPrintable(faults.join(u'\n')));
        QVERIFY(branches->itemText(0) != allBranches);
        QTRY_VERIFY((electricity = page.findChild<QLineEdit*>(QStringLiteral("costActual_7"))));
        QCOMPARE(electricity->text(), QStringLiteral("1600000"));
        QCOMPARE(electricity->placeholderText(), tr.text(QStringLiteral("manufacture.cost_correction.actual")));
    }

    void pageCorrectsAfterConfirmation() {
        m_fixture->server().route("GET", Match::Exact, QStringLiteral("/api/production-cost-corrections/preview"),
                                  FakeResponse::json(200, boost::json::value(previewAnswer())));
        m_fixture->server().route("POST", Match::Exact, QStringLiteral("/api/production-cost-corrections"),
                                  FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}})));
        ProductionCostCorrectionPage page(*m_fixture->shell.client, *m_fixture->shell.tr, &m_fixture->window);
        page.resize(1100, 700);
        page.show();
        QLineEdit* electricity = nullptr;
        QTRY_VERIFY((electricity = page.findChild<QLineEdit*>(QStringLiteral("costActual_7"))));
        // The first period ends at the day's last millisecond.
        QVERIFY(m_fixture->server().lastRequest().queryValue(QStringLiteral("endDate")).endsWith(u"23:59:59.999"));
        QCOMPARE(electricity->text(), QStringLiteral("1500000.00"));

        // Unchanged amounts send nothing.
        auto* save = page.findChild<QPushButton*>(QStringLiteral("costCorrectionSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_fixture->toasts().contains(QStringLiteral("Fakt summa o‘zgarmagan")));
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/production-cost-corrections")), 0);

        electricity->selectAll();
        QTest::keyClicks(electricity, QStringLiteral("1600000,5"));
        QTest::mouseClick(save, Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page.findChild<QDialog*>(QStringLiteral("costChangesDialog"))));
        QCOMPARE(dialog->findChild<QListWidget*>(QStringLiteral("costChanges"))->count(), 2);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("costChangesAccept")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->count("POST", QStringLiteral("/api/production-cost-corrections")), 1);
        QTRY_VERIFY(m_fixture->toasts().contains(QStringLiteral("Ishlab chiqarish xarajatlari korreksiya qilindi")));
        const QList<RecordedRequest> sent = m_fixture->server().requests();
        for (const RecordedRequest& request : sent) {
            if (request.method == "POST")
                QCOMPARE(request.json().at("costs").at(0).at("actualAmount").as_double(), 1600000.5);
        }
        // The preview is asked again and the fields start from the plan.
        QTRY_VERIFY(page.findChild<QLineEdit*>(QStringLiteral("costActual_7")) &&
                    page.findChild<QLineEdit*>(QStringLiteral("costActual_7"))->text() == u"1500000.00");
    }

    // The first period ends at the day's last millisecond, a period picked at its last second.
    void aPickedPeriodEndsAtItsLastSecond() {
        m_fixture->server().route("GET", Match::Exact, QStringLiteral("/api/production-cost-corrections/preview"),
                                  FakeResponse::json(200, boost::json::value(previewAnswer())));
        ProductionCostCorrectionPage page(*m_fixture->shell.client, *m_fixture->shell.tr, &m_fixture->window);
        page.resize(1100, 700);
        page.show();
        QTRY_VERIFY(page.findChild<QLineEdit*>(QStringLiteral("costActual_7")));
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("costCorrectionPeriod")), Qt::LeftButton);
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = page.findChild<QDialog*>(QStringLiteral("dateRangePicker"))));
        picker->findChild<QDateEdit*>(QStringLiteral("firstDate"))->setDate(QDate(2025, 4, 1));
        picker->findChild<QDateEdit*>(QStringLiteral("lastDate"))->setDate(QDate(2025, 4, 30));
        picker->accept();
        QTRY_COMPARE(m_fixture->count("GET", QStringLiteral("/api/production-cost-corrections/preview")), 2);
        const RecordedRequest asked = m_fixture->server().lastRequest();
        QVERIFY(asked.queryValue(QStringLiteral("startDate")).startsWith(u"2025-04-01T00:00:00"));
        QCOMPARE(asked.queryValue(QStringLiteral("endDate")), QStringLiteral("2025-04-30T23:59:59.000"));
    }

    // The preview asked again after a save fails: the older figures stay on screen, but they
    // are not this answer's and cannot be sent again.
    void aFailedPreviewBlocksTheSave() {
        int previews = 0;
        m_fixture->server().route("GET", Match::Exact, QStringLiteral("/api/production-cost-corrections/preview"),
                                  [&previews](const RecordedRequest&) {
                                      return ++previews == 1
                                                 ? FakeResponse::json(200, boost::json::value(previewAnswer()))
                                                 : FakeResponse::json(500, QByteArray(R"({"message":"xato"})"));
                                  });
        m_fixture->server().route("POST", Match::Exact, QStringLiteral("/api/production-cost-corrections"),
                                  FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}})));
        ProductionCostCorrectionPage page(*m_fixture->shell.client, *m_fixture->shell.tr, &m_fixture->window);
        page.resize(1100, 700);
        page.show();
        QLineEdit* electricity = nullptr;
        QTRY_VERIFY((electricity = page.findChild<QLineEdit*>(QStringLiteral("costActual_7"))));
        auto* save = page.findChild<QPushButton*>(QStringLiteral("costCorrectionSave"));
        QTRY_VERIFY(save->isEnabled());
        electricity->selectAll();
        QTest::keyClicks(electricity, QStringLiteral("1600000"));
        QTest::mouseClick(save, Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page.findChild<QDialog*>(QStringLiteral("costChangesDialog"))));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("costChangesAccept")), Qt::LeftButton);
        QTRY_COMPARE(previews, 2);
        QTRY_VERIFY(!page.loading());
        QVERIFY(!page.preview().categories.isEmpty());
        QVERIFY(!save->isEnabled());
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/production-cost-corrections")), 1);
    }

private:
    std::unique_ptr<ManufactureFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestCostCorrection)
#include "test_cost_correction.moc"
