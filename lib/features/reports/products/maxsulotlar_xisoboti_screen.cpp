#include "features/reports/products/maxsulotlar_xisoboti_screen.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/reports/products/date_filter_widget.h"
#include "features/reports/products/product_sales_bar.h"
#include "features/reports/service/report_requests.h"
#include "features/reports/widgets/report_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"

#include <boost/json.hpp>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace kavsar::reports {

namespace {

// Each list shows its first rows only; the report is a summary, not a catalogue.
constexpr int kProductsShownRows = 10;
constexpr int kProductsWideFrom = 900;

QString productsDateText(const QDateTime& when) {
    return when.date().toString(QStringLiteral("yyyy/MM/dd"));
}

QLabel* productsLine(QWidget* parent, const QString& text,
                     const QString& objectName = QStringLiteral("reportRowLine")) {
    return reportMutedLine(parent, text, objectName, 12);
}

}  // namespace

struct MaxsulotlarXisobotiScreen::Rows {
    QList<boost::json::object> best;
    QList<boost::json::object> chart;
    QList<boost::json::object> unsold;
};

MaxsulotlarXisobotiScreen::MaxsulotlarXisobotiScreen(ApiClient& client, UserRepository& users, const Tr& tr, Clock now,
                                                     QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_users(users),
      m_tr(tr),
      m_now(std::move(now)),
      m_rows(std::make_unique<Rows>()),
      m_start(QDateTime(QDate(2023, 1, 1), QTime(0, 0))),
      m_end(m_now()) {
    setObjectName(QStringLiteral("MaxsulotlarXisobotiScreen"));
    const ReportBody body = reportPage(*this, m_tr, QStringLiteral("productsReportTitle"), QStringLiteral("products"),
                                       QStringLiteral("productsReport"), 12);
    m_body = body.stack;

    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    const auto filterBox = [&body, filters](const QString& icon, QWidget* field) {
        RoundedPanel* box = reportFilterBox(body.content, icon, field, 0);
        box->setFixedHeight(40);
        filters->addWidget(box, 1);
    };
    m_branchBox = new QComboBox(body.content);
    m_branchBox->setObjectName(QStringLiteral("productsBranchFilter"));
    filterBox(QStringLiteral("home"), m_branchBox);
    m_dateFilter = new DateFilterWidget(
        m_tr, [this](QDateTime start, QDateTime end) { onDateRangeSelected(start, end); }, m_now, body.content);
    filterBox(QStringLiteral("calendar_today"), m_dateFilter);
    body.column->addLayout(filters);

    m_panels = new QBoxLayout(QBoxLayout::LeftToRight);
    m_panels->setSpacing(12);
    m_panelFrames[0] = makePanel(QStringLiteral("topSellingPanel"), QStringLiteral("top_selling_products"),
                                 AppColors::white, m_lists[0], m_areas[0]);
    m_panelFrames[1] = makePanel(QStringLiteral("mostProfitablePanel"), QStringLiteral("most_profitable"),
                                 AppColors::white, m_lists[1], m_areas[1]);
    m_panelFrames[2] = makePanel(QStringLiteral("unsoldPanel"), QStringLiteral("unsold_long_time"),
                                 QColor(0xFF, 0xEB, 0xEE), m_lists[2], m_areas[2]);
    for (QWidget* panel : m_panelFrames)
        m_panels->addWidget(panel, 1);
    body.column->addLayout(m_panels);
    body.column->addStretch(1);

    connect(m_branchBox, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branchBox->itemData(index).toString()); });
    followLanguage(*this, m_tr, [this] { render(); });
    initializeData();
}

MaxsulotlarXisobotiScreen::~MaxsulotlarXisobotiScreen() = default;

QWidget* MaxsulotlarXisobotiScreen::makePanel(const QString& objectName, const QString& titleKey, const QColor& tint,
                                              QVBoxLayout*& rows, QScrollArea*& area) {
    auto* panel = new RoundedPanel(tint, nullptr, 12);
    panel->setObjectName(objectName);
    auto* layout = paddedColumn(panel, 12);
    QLabel* title = reportLabel(panel, objectName + QStringLiteral("Title"), 15, true,
                                tint == AppColors::white ? AppColors::text : QColor(0xC6, 0x28, 0x28));
    bindText(*title, m_tr, titleKey);
    layout->addWidget(title);
    area = new QScrollArea(panel);
    area->setObjectName(objectName + QStringLiteral("List"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(area);
    rows = flushColumn(list, 8);
    area->setWidget(list);
    // setWidget fills the list's ground; the panel's own colour shows through instead.
    list->setAutoFillBackground(false);
    layout->addWidget(area, 1);
    return panel;
}

QList<QString> MaxsulotlarXisobotiScreen::bestSellingNames() const {
    QList<QString> names;
    for (const boost::json::object& row : m_rows->best)
        names.append(reportText(field(row, "productName")));
    return names;
}

QList<double> MaxsulotlarXisobotiScreen::mostProfitablePrices() const {
    QList<double> prices;
    for (const boost::json::object& row : m_rows->chart)
        prices.append(reportDouble(field(row, "tsPrice")));
    return prices;
}

qsizetype MaxsulotlarXisobotiScreen::unsoldCount() const {
    return m_rows->unsold.size();
}

QCoro::Task<void> MaxsulotlarXisobotiScreen::initializeData() {
    QPointer<MaxsulotlarXisobotiScreen> self(this);
    QCoro::Task<void> branches = openBranchChoiceOnAll(this, m_users, *m_branchBox, m_tr, m_branches, m_chosenBranch);
    co_await branches;
    if (!self)
        co_return;
    QCoro::Task<void> best = fetchPanel(Panel::best);
    co_await best;
    if (!self)
        co_return;
    QCoro::Task<void> chart = fetchPanel(Panel::chart);
    co_await chart;
    if (!self)
        co_return;
    QCoro::Task<void> unsold = fetchPanel(Panel::unsold);
    co_await unsold;
}

QCoro::Task<void> MaxsulotlarXisobotiScreen::fetchPanel(Panel panel) {
    QPointer<MaxsulotlarXisobotiScreen> self(this);
    const int index = int(panel);
    const int generation = ++m_generation[index];
    const bool allBranches = m_chosenBranch.isEmpty();
    QStringList targets;
    if (allBranches) {
        for (const BranchOption& option : m_branches) {
            if (!option.value.isEmpty())
                targets.append(option.value);
        }
    } else {
        targets.append(m_chosenBranch);
    }
    const QString refused = panel == Panel::chart ? QStringLiteral("Failed to load chart data with status code: ")
                                                  : QStringLiteral("Failed to load data with status code: ");
    const QString failed =
        panel == Panel::chart ? QStringLiteral("Error fetching chart data: ") : QStringLiteral("Error fetching data: ");
    QueryItems query;
    if (panel == Panel::chart)
        query.append({QStringLiteral("bySellingAmount"), QStringLiteral("true")});
    if (panel != Panel::unsold) {
        query.append({QStringLiteral("startDate"), productsDateText(m_start)});
        query.append({QStringLiteral("endDate"), productsDateText(m_end)});
    }
    const QString stem = panel == Panel::unsold ? QStringLiteral("warehouse/less-sold/")
                                                : QStringLiteral("reports/best-selling-product/");

    const auto current = [self, index, generation] { return self && self->m_generation[index] == generation; };
    const auto rowsOf = [panel](const ReportAnswer& answer) {
        const boost::json::value* object = objectOf(answer);
        if (panel != Panel::unsold)
            return objectRows(object);
        const boost::json::object* holder = object ? object->if_object() : nullptr;
        return objectRows(holder ? holder->if_contains("getLessProduct") : nullptr);
    };
    const auto store = [this, panel](QList<boost::json::object> rows) {
        if (panel == Panel::chart) {
            std::stable_sort(rows.begin(), rows.end(), [](const boost::json::object& a, const boost::json::object& b) {
                return reportDouble(field(a, "tsPrice")) > reportDouble(field(b, "tsPrice"));
            });
        }
        (panel == Panel::best    ? m_rows->best
         : panel == Panel::chart ? m_rows->chart
                                 : m_rows->unsold) = std::move(rows);
    };
    const auto loaded = [this, panel] {
        if (panel == Panel::chart)
            m_chartLoading = false;
        else
            m_pageLoading = false;
    };

    QCoro::Task<bool> reading = m_client.hasToken();
    const bool signedIn = co_await reading;
    if (!current())
        co_return;
    if (!signedIn) {
        qCWarning(reportsLog()) << "Token not found";
        co_return;
    }
    QList<boost::json::object> combined;
    for (const QString& branchId : targets) {
        QString path;
        try {
            path = stem + pathSegment(branchId);
        } catch (const InvalidPathSegment& error) {
            qCWarning(reportsLog()).noquote() << failed + QString::fromUtf8(error.what());
            continue;
        }
        QCoro::Task<ReportAnswer> asking = getReport(m_client, path, query, refused, failed);
        const ReportAnswer answer = co_await asking;
        if (!current())
            co_return;
        if (answer.outcome == ReportOutcome::NoToken)
            co_return;
        if (allBranches) {
            if (answer.outcome == ReportOutcome::Accepted)
                combined.append(rowsOf(answer));
            continue;
        }
        if (answer.outcome == ReportOutcome::Accepted) {
            store(rowsOf(answer));
            loaded();
        } else if (answer.outcome == ReportOutcome::Failed || panel == Panel::chart) {
            loaded();
        }
    }
    if (allBranches) {
        store(std::move(combined));
        loaded();
    }
    render();
}

void MaxsulotlarXisobotiScreen::startReloads(bool unsoldToo) {
    fetchPanel(Panel::best);
    fetchPanel(Panel::chart);
    if (unsoldToo)
        fetchPanel(Panel::unsold);
}

void MaxsulotlarXisobotiScreen::onDateRangeSelected(QDateTime start, QDateTime end) {
    m_start = std::move(start);
    m_end = std::move(end);
    startReloads(false);
}

void MaxsulotlarXisobotiScreen::chooseBranch(const QString& branchId) {
    m_chosenBranch = branchId;
    showBranchChoice(*m_branchBox, branchId);
    startReloads(true);
}

void MaxsulotlarXisobotiScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitPanels();
}

void MaxsulotlarXisobotiScreen::fitPanels() {
    const bool wide = width() >= kProductsWideFrom;
    m_panels->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const QWidget* top = window();
    const int panelHeight = std::clamp((top ? top->height() : height()) - 230, 480, 900);
    for (QScrollArea* area : m_areas)
        area->setFixedHeight(wide ? panelHeight - 150 : 300);
}

void MaxsulotlarXisobotiScreen::render() {
    m_body->setCurrentIndex(m_pageLoading ? 0 : 1);
    renderBest();
    renderChart();
    renderUnsold();
    fitPanels();
}

void MaxsulotlarXisobotiScreen::renderBest() {
    QVBoxLayout* list = m_lists[0];
    retireLayoutItems(*list);
    static const QColor kRankColours[] = {QColor(0xFF, 0xC1, 0x07), QColor(0x9E, 0x9E, 0x9E), QColor(0x8D, 0x6E, 0x63)};
    const auto colon = QStringLiteral(": ");
    const qsizetype shown = std::min<qsizetype>(m_rows->best.size(), kProductsShownRows);
    for (qsizetype i = 0; i < shown; ++i) {
        const boost::json::object& row = m_rows->best[i];
        auto* card = new RoundedPanel(AppColors::page, list->parentWidget(), 8);
        card->setObjectName(QStringLiteral("topSellingRow"));
        auto* line = insetRow(card, 10, 8);
        if (i < 3)
            line->addWidget(reportPlaceBadge(card, QStringLiteral("topSellingRank"), i + 1, 26, 13, kRankColours[i]), 0,
                            Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* name = reportLabel(card, QStringLiteral("topSellingName"), 14, true);
        name->setText(reportText(field(row, "productName")));
        texts->addWidget(name);
        texts->addWidget(productsLine(
            card, m_tr.text(QStringLiteral("sold_quantity")) + colon + reportText(field(row, "quantity"))));
        texts->addWidget(
            productsLine(card, m_tr.text(QStringLiteral("branch")) + colon + reportText(field(row, "branchName"))));
        texts->addWidget(
            productsLine(card, m_tr.text(QStringLiteral("category")) + colon + reportText(field(row, "categoryName"))));
        // "tsPrice" is what the product sold for (the same figure ranks the bySellingAmount list),
        // not what it earned: it is captioned as the sales sum.
        texts->addWidget(productsLine(card,
                                      m_tr.text(QStringLiteral("products_report.sales_sum")) + colon +
                                          uzMoney(reportDouble(field(row, "tsPrice"))),
                                      QStringLiteral("topSellingSum")));
        line->addLayout(texts, 1);
        list->addWidget(card);
    }
    list->addStretch(1);
}

void MaxsulotlarXisobotiScreen::renderChart() {
    QVBoxLayout* list = m_lists[1];
    retireLayoutItems(*list);
    if (m_chartLoading) {
        list->addWidget(progressRing(list->parentWidget(), QStringLiteral("mostProfitableBusy")));
        return;
    }
    const qint64 top = m_rows->chart.isEmpty() ? 0 : reportInt(field(m_rows->chart.first(), "tsPrice"));
    const qsizetype shown = std::min<qsizetype>(m_rows->chart.size(), kProductsShownRows);
    for (qsizetype i = 0; i < shown; ++i) {
        const boost::json::object& row = m_rows->chart[i];
        list->addWidget(new ProductSalesBar(reportInt(field(row, "tsPrice")), top,
                                            reportText(field(row, "productName")), list->parentWidget()));
    }
    list->addStretch(1);
}

void MaxsulotlarXisobotiScreen::renderUnsold() {
    QVBoxLayout* list = m_lists[2];
    retireLayoutItems(*list);
    const auto colon = QStringLiteral(": ");
    const qsizetype shown = std::min<qsizetype>(m_rows->unsold.size(), kProductsShownRows);
    for (qsizetype i = 0; i < shown; ++i) {
        const boost::json::object& row = m_rows->unsold[i];
        auto* card = new RoundedPanel(AppColors::white, list->parentWidget(), 8);
        card->setObjectName(QStringLiteral("unsoldRow"));
        auto* texts = insetColumn(card, 10, 8, 2);
        QLabel* name = reportLabel(card, QStringLiteral("unsoldName"), 14, true, QColor(0xB7, 0x1C, 0x1C));
        name->setText(reportText(field(row, "name")));
        texts->addWidget(name);
        texts->addWidget(
            productsLine(card, m_tr.text(QStringLiteral("quantity")) + colon + reportText(field(row, "amount"))));
        // A product that was never sold comes without a date (or with 0): it says so rather than
        // showing the first day of 1970.
        const qint64 lastSoldAt = reportInt(field(row, "lastSoldDate"));
        const QString lastSold =
            lastSoldAt > 0
                ? QDateTime::fromMSecsSinceEpoch(lastSoldAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                : m_tr.text(QStringLiteral("products_report.never_sold"));
        texts->addWidget(productsLine(card, m_tr.text(QStringLiteral("last_sold_date")) + colon + lastSold,
                                      QStringLiteral("unsoldLastSold")));
        texts->addWidget(productsLine(
            card, m_tr.text(QStringLiteral("value")) + colon + uzMoney(reportDouble(field(row, "money")))));
        list->addWidget(card);
    }
    list->addStretch(1);
}

}  // namespace kavsar::reports
