#include "features/statistics/cards/report_widget_card.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/translation/tr.h"
#include "features/reports/models/report_values.h"
#include "features/reports/widgets/report_widgets.h"
#include "features/statistics/cards/report_widget_catalog.h"
#include "features/statistics/service/statistics_services.h"
#include "features/statistics/widgets/statistics_figures.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/charts/gauges.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace kavsar::statistics {

namespace {

// " so‘m" in the interface language.
QString cardSom(const Tr& tr) {
    return u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned);
}

const QColor kCardGreen = QColor::fromRgba(0xFF16A34A);
const QColor kCardRed = QColor::fromRgba(0xFFDC2626);

const boost::json::value* cardField(const boost::json::object& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() || found->value().is_null() ? nullptr : &found->value();
}

const boost::json::value* cardFirst(const boost::json::object& row, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (const boost::json::value* value = cardField(row, key))
            return value;
    }
    return nullptr;
}

QString cardText(const boost::json::value* value) {
    if (!value)
        return {};
    if (const boost::json::string* text = value->if_string())
        return toolkit::json::toQString(*text);
    return QString::fromStdString(toolkit::json::toText(*value));
}

RankedProductRow cardRankedRow(const boost::json::object& row) {
    RankedProductRow ranked;
    ranked.name = cardText(cardFirst(row, {"productName", "name", "product"}));
    ranked.quantity = reportWidgetNumber(cardFirst(row, {"quantity", "amount"}));
    ranked.profit = reportWidgetNumber(cardField(row, "profit"));
    ranked.daysSinceSale = reportWidgetNumber(cardField(row, "daysSinceSale"));
    ranked.brandId = cardText(cardField(row, "brandId"));
    ranked.brandName = cardText(cardField(row, "brandName"));
    ranked.categoryId = cardText(cardField(row, "categoryId"));
    ranked.categoryName = cardText(cardField(row, "categoryName"));
    return ranked;
}

// Choices in order of first appearance; an id seen again keeps its place with the last name.
QList<std::pair<QString, QString>> cardChoices(const QList<RankedProductRow>& rows, bool brands) {
    QList<std::pair<QString, QString>> choices;
    for (const RankedProductRow& row : rows) {
        const QString& id = brands ? row.brandId : row.categoryId;
        const QString& name = brands ? row.brandName : row.categoryName;
        if (id.isEmpty() || name.isEmpty())
            continue;
        const auto known = std::find_if(choices.begin(), choices.end(), [&id](const auto& c) { return c.first == id; });
        if (known == choices.end())
            choices.append({id, name});
        else
            known->second = name;
    }
    return choices;
}

// A white panel with rounded corners and a thin border in the kind's colour.
class ReportCardFrame : public QWidget {
public:
    ReportCardFrame(QColor border, QWidget* parent) : QWidget(parent), m_border(std::move(border)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_border, 1));
        painter.setBrush(AppColors::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }

private:
    QColor m_border;
};

QLabel* cardLabel(QWidget* parent, const QString& name, int size, bool bold, const QColor& colour = {}) {
    return reports::reportLabel(parent, name, size, bold, colour);
}

QLabel* cardRank(QWidget* parent, int rank, const QColor& colour) {
    return reports::reportPlaceBadge(parent, QStringLiteral("reportCardRank"), rank, 24, 12, colour);
}

// What one load of a card asks for, copied out of the card.
struct CardRequest {
    QString kind;
    std::optional<QString> branchId;
    std::optional<QString> businessId;
    QDateTime start;
    QDateTime end;
    std::optional<QString> brand;
    std::optional<QString> category;
};

QCoro::Task<boost::json::value> cardGet(ApiClient& client, QString path, QueryItems query) {
    // A refusal's error body would otherwise read as a report of zeros.
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    QCoro::Task<ServerAnswer> sending =
        sendRequest(client, ServerRequest::get(std::move(path), std::move(query), std::move(accepts)));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        if (!answer.body().is_object())
            throw toolkit::json::JsonTypeError("body", "object", toolkit::json::kindName(answer.body()));
        return answer.body();
    });
}

// Reads everything it needs from `ask`, never from the card, which may be gone when an
// answer arrives.
QCoro::Task<ReportWidgetFigures> cardFetch(ApiClient& client, CardRequest ask) {
    const QString businessId = ask.businessId.value_or(kBusinessIdSlot);
    ReportWidgetFigures figures;
    if (ask.kind == u"sales_summary" || ask.kind == u"purchases_summary") {
        const QString path =
            ask.kind == u"sales_summary" ? QStringLiteral("/sales-report") : QStringLiteral("/purchase-report");
        QCoro::Task<boost::json::value> asking =
            cardGet(client, path, statisticsQuery(businessId, ask.branchId, DateTimeRange{ask.start, ask.end}));
        const boost::json::value body = co_await asking;
        const boost::json::object& report = body.get_object();
        figures.periodTotal = reportWidgetNumber(cardField(report, "totalSumCurr"));
        const boost::json::value* average = cardField(report, "avgCheckCurr");
        figures.averageCheck = reportWidgetNumber(average ? average : cardField(report, "averageCheckCurr"));
        figures.count = reportWidgetInt(cardField(report, "tradeCountCurr"));
        figures.changePercent = reportWidgetNumber(cardField(report, "percentChangeSum"));
        co_return figures;
    }
    if (ask.kind == u"expense_categories") {
        QCoro::Task<boost::json::value> asking =
            cardGet(client, QStringLiteral("/outlay/report"),
                    statisticsQuery(businessId, ask.branchId, DateTimeRange{ask.start, ask.end}));
        const boost::json::value body = co_await asking;
        const boost::json::object& report = body.get_object();
        figures.expenseTotal = reportWidgetNumber(cardField(report, "totalCurrent"));
        figures.expenseChangePercent = reportWidgetNumber(cardField(report, "changePercent"));
        if (const boost::json::value* list = cardField(report, "currentByCategory"); list && list->is_array()) {
            for (const boost::json::value& element : list->get_array()) {
                if (!element.is_object())
                    continue;
                const boost::json::object& category = element.get_object();
                const boost::json::value* name = cardField(category, "categoryName");
                figures.expenseRows.append({name ? cardText(name) : QStringLiteral("Noma’lum"),
                                            reportWidgetNumber(cardField(category, "totalSumUzs"))});
            }
        }
        std::stable_sort(figures.expenseRows.begin(), figures.expenseRows.end(),
                         [](const NamedAmount& a, const NamedAmount& b) { return a.value > b.value; });
        co_return figures;
    }
    if (ask.kind == u"growth_forecast_cards" || ask.kind == u"growth_gauge") {
        QueryItems query{{QStringLiteral("businessId"), businessId}};
        if (ask.branchId)
            query.append({QStringLiteral("branchId"), *ask.branchId});
        // The growth cards always show the last month, whatever period the panel shows.
        query.append({QStringLiteral("period"), QStringLiteral("1m")});
        QCoro::Task<boost::json::value> asking = cardGet(client, QStringLiteral("/growth-forecast"), std::move(query));
        const boost::json::value body = co_await asking;
        const boost::json::object& growth = body.get_object();
        const auto row = [&growth](const char* name, std::string_view value, std::string_view before,
                                   std::string_view change, bool money = true) {
            const double current = reportWidgetNumber(cardField(growth, value));
            const double previous = reportWidgetNumber(cardField(growth, before));
            return GrowthRow{QString::fromUtf8(name), current, reportWidgetNumber(cardField(growth, change)), money,
                             hasChangeBase(previous, current)};
        };
        figures.growthRows = {
            row("Savdo summasi", "tradeTotalSumCurrent", "tradeTotalSumPrevious", "tradeTotalSumGrowth"),
            row("Savdo foydasi", "tradeProfitCurrent", "tradeProfitPrevious", "tradeProfitGrowth"),
            row("Mijozlar", "customerCountCurrent", "customerCountPrevious", "customerCountGrowth", false),
            row("Xaridlar", "purchaseSumCurrent", "purchaseSumPrevious", "purchaseSumGrowth"),
            row("Xarajatlar", "outlaySumCurrent", "outlaySumPrevious", "outlaySumGrowth")};
        co_return figures;
    }
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (ask.branchId)
        query.append({QStringLiteral("branchId"), *ask.branchId});
    query.append({QStringLiteral("startDate"), ask.start.toUTC().toString(Qt::ISODateWithMs)});
    query.append({QStringLiteral("endDate"), ask.end.toUTC().toString(Qt::ISODateWithMs)});
    if (ask.brand)
        query.append({QStringLiteral("brandId"), *ask.brand});
    if (ask.category)
        query.append({QStringLiteral("categoryId"), *ask.category});
    QCoro::Task<boost::json::value> asking = cardGet(client, QStringLiteral("reports/widgets"), std::move(query));
    const boost::json::value body = co_await asking;
    const boost::json::value* object = cardField(body.get_object(), "object");
    if (object && !object->is_object())
        throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(*object));
    const char* listKey = ask.kind == u"products_top_profit" ? "topProfit"
                          : ask.kind == u"products_unsold"   ? "unsold"
                                                             : "topSelling";
    if (object) {
        if (const boost::json::value* list = cardField(object->get_object(), listKey); list && list->is_array()) {
            for (const boost::json::value& element : list->get_array()) {
                if (element.is_object())
                    figures.rankedRows.append(cardRankedRow(element.get_object()));
            }
        }
    }
    if (!ask.kind.startsWith(u"warehouse_"))
        co_return figures;
    QCoro::Task<QList<BranchModel>> readingBranches = client.userStorage().fetchBranches();
    const QList<BranchModel> branches = co_await readingBranches;
    for (const BranchModel& branch : branches) {
        if (ask.branchId && branch.id != *ask.branchId)
            continue;
        QCoro::Task<boost::json::value> stock = cardGet(client, QStringLiteral("reports/amounts-branch"),
                                                        QueryItems{{QStringLiteral("branchId"), branch.id}});
        const boost::json::value answer = co_await stock;
        const boost::json::value* amounts = cardField(answer.get_object(), "object");
        if (!amounts)
            continue;
        if (!amounts->is_object())
            throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(*amounts));
        figures.stockAtBuyingPrice += reportWidgetNumber(cardField(amounts->get_object(), "totalSumByBuyPrice"));
        figures.stockAtSellingPrice += reportWidgetNumber(cardField(amounts->get_object(), "totalSumBySalePrice"));
    }
    co_return figures;
}

}  // namespace

const QString ReportWidgetCard::kNoRightText = QStringLiteral("Hisobotlarni ko‘rish huquqi berilmagan (VIEW_REPORT)");
const QString ReportWidgetCard::kFailureText = QStringLiteral("Ma’lumotni yuklab bo‘lmadi");

double reportWidgetNumber(const boost::json::value* value) {
    if (!value || value->is_null())
        return 0.0;
    if (value->is_number()) {
        const double number = value->to_number<double>();
        return std::isfinite(number) ? number : 0.0;
    }
    QString text = cardText(value);
    text.remove(QLatin1Char(','));
    return toolkit::numbers::read(text).value_or(0.0);
}

qint64 reportWidgetInt(const boost::json::value* value) {
    return qint64(std::llround(reportWidgetNumber(value)));
}

QString reportWidgetMoney(double amount) {
    QString text = reports::uzMoney(amount);
    // Two decimals at most, trailing zeros dropped: "1 250,50" reads "1 250,5", "1 250,00" "1 250".
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

QString reportWidgetPercent(double percent) {
    const double shown = std::isfinite(percent) ? percent : 0.0;
    return (shown >= 0 ? QStringLiteral("+") : QString()) + QString::number(shown, 'f', 1) + QStringLiteral("%");
}

double reportWidgetRankProgress(double value, const QList<NamedAmount>& values) {
    double largest = 0.0;
    for (const NamedAmount& row : values)
        largest = std::max(largest, row.value);
    if (!(largest > 0))
        return 0.0;
    return std::clamp(value / largest, 0.0, 1.0);
}

QString ReportWidgetCard::identityKey(const QString& kind, const std::optional<QString>& businessId,
                                      const std::optional<QString>& branchId, const QDateTime& periodStart,
                                      const QDateTime& periodEnd) {
    const QString null = QStringLiteral("null");
    return QStringList{kind, businessId.value_or(null), branchId.value_or(null),
                       QString::number(periodStart.toMSecsSinceEpoch()), QString::number(periodEnd.toMSecsSinceEpoch())}
        .join(QLatin1Char('|'));
}

ReportWidgetCard::ReportWidgetCard(QString kind, ApiClient& client, const Tr& tr, std::optional<QString> branchId,
                                   std::optional<QString> businessId, QDateTime periodStart, QDateTime periodEnd,
                                   QWidget* parent)
    : QWidget(parent),
      m_kind(std::move(kind)),
      m_definition(&reportWidgetDefinition(m_kind)),
      m_client(client),
      m_tr(tr),
      m_branchId(std::move(branchId)),
      m_businessId(std::move(businessId)),
      m_start(std::move(periodStart)),
      m_end(std::move(periodEnd)),
      m_key(identityKey(m_kind, m_businessId, m_branchId, m_start, m_end)) {
    setObjectName(QStringLiteral("reportWidgetCard"));
    auto* outer = flushColumn(this);
    auto* frame = new ReportCardFrame(m_definition->colour, this);
    outer->addWidget(frame);
    m_frame = insetColumn(frame, 14, 12);
    followLanguage(*this, m_tr, [this] { render(); });
    load();
}

ReportWidgetCard::~ReportWidgetCard() = default;

QCoro::Task<void> ReportWidgetCard::load() {
    QPointer<ReportWidgetCard> self(this);
    const int generation = ++m_generation;
    std::optional<QString> failure;
    std::optional<ReportWidgetFigures> fetched;
    try {
        QCoro::Task<QStringList> readingRights = m_client.userStorage().fetchPermissions();
        const QStringList permissions = co_await readingRights;
        if (!self)
            co_return;
        if (!permissions.contains(QStringLiteral("VIEW_REPORT"))) {
            failure = kNoRightText;
        } else {
            CardRequest ask{m_kind, m_branchId, m_businessId, m_start, m_end, m_brand, m_category};
            QCoro::Task<ReportWidgetFigures> asking = cardFetch(m_client, std::move(ask));
            fetched = co_await asking;
        }
    } catch (const std::exception& error) {
        qCWarning(statisticsLog()).noquote() << "report card" << m_kind << error.what();
        failure = kFailureText;
    }
    // A card gone, or a newer filter choice out: this answer changes nothing.
    if (!self || generation != m_generation)
        co_return;
    if (fetched)
        m_figures = std::move(*fetched);
    m_error = failure;
    m_loading = false;
    render();
}

void ReportWidgetCard::reload() {
    m_loading = true;
    m_error.reset();
    m_figures.rankedRows.clear();
    render();
    load();
}

void ReportWidgetCard::chooseBrand(std::optional<QString> brandId) {
    m_brand = std::move(brandId);
    reload();
}

void ReportWidgetCard::chooseCategory(std::optional<QString> categoryId) {
    m_category = std::move(categoryId);
    reload();
}

void ReportWidgetCard::render() {
    // Each drawing is a new content widget: its rows hold layouts of their own, which a
    // cleared layout would leave behind.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(m_frame->parentWidget());
    m_content->setObjectName(QStringLiteral("reportCardContent"));
    m_frame->addWidget(m_content);
    auto* column = flushColumn(m_content, 8);
    if (m_loading) {
        auto* busy = busyBar(m_content, QStringLiteral("reportCardBusy"));
        busy->setFixedSize(48, 6);
        column->addWidget(busy, 0, Qt::AlignCenter);
        return;
    }
    if (m_error) {
        QLabel* error = cardLabel(m_content, QStringLiteral("reportCardError"), 13, false, kCardRed);
        error->setText(m_tr.text(*m_error));
        error->setWordWrap(true);
        error->setAlignment(Qt::AlignCenter);
        column->addWidget(error, 0, Qt::AlignCenter);
        return;
    }
    if (m_kind == u"sales_summary" || m_kind == u"purchases_summary")
        renderSummary(column);
    else if (m_kind.startsWith(u"warehouse_"))
        renderMetric(column);
    else if (m_kind == u"growth_gauge" || m_kind == u"growth_forecast_cards")
        renderGrowth(column);
    else if (m_kind == u"expense_categories")
        renderExpenses(column);
    else
        renderRanking(column);
    column->addStretch(1);
}

void ReportWidgetCard::addHeading(QVBoxLayout* column, const QString& key) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* icon = new QLabel(m_content);
    icon->setObjectName(QStringLiteral("reportCardIcon"));
    AppStyle::setIcon(*icon, m_definition->icon, m_definition->colour, 22);
    row->addWidget(icon);
    QLabel* title = cardLabel(m_content, QStringLiteral("reportCardTitle"), 15, true, AppColors::text);
    title->setText(m_tr.text(key));
    title->setWordWrap(true);
    row->addWidget(title, 1);
    column->addLayout(row);
}

void ReportWidgetCard::renderSummary(QVBoxLayout* column) {
    const bool sales = m_kind == u"sales_summary";
    addHeading(column, sales ? QStringLiteral("Savdo umumiy ko‘rsatkichlari")
                             : QStringLiteral("Xaridlar umumiy ko‘rsatkichlari"));
    const std::pair<QString, QString> rows[] = {
        {sales ? QStringLiteral("Jami savdo") : QStringLiteral("Jami xarid"),
         reportWidgetMoney(m_figures.periodTotal) + cardSom(m_tr)},
        {sales ? QStringLiteral("Savdolar soni") : QStringLiteral("Xaridlar soni"),
         QString::number(m_figures.count) + QStringLiteral(" ") + m_tr.text(QStringLiteral("report_card.pieces"))},
        {sales ? QStringLiteral("O‘rtacha chek") : QStringLiteral("O‘rtacha xarid"),
         reportWidgetMoney(m_figures.averageCheck) + cardSom(m_tr)},
    };
    for (const auto& [label, value] : rows) {
        auto* row = new QHBoxLayout;
        QLabel* name = cardLabel(m_content, QStringLiteral("reportCardRowLabel"), 13, false, AppColors::mutedText);
        name->setText(m_tr.text(label));
        row->addWidget(name, 1);
        QLabel* shown = cardLabel(m_content, QStringLiteral("reportCardRowValue"), 14, true, m_definition->colour);
        shown->setText(value);
        row->addWidget(shown);
        column->addLayout(row);
    }
    QLabel* change = cardLabel(m_content, QStringLiteral("reportCardChange"), 13, true,
                               m_figures.changePercent >= 0 ? kCardGreen : kCardRed);
    change->setText(m_tr.text(QStringLiteral("Oldingi davrga nisbatan")) + QStringLiteral(": ") +
                    reportWidgetPercent(m_figures.changePercent));
    column->addWidget(change);
}

void ReportWidgetCard::renderMetric(QVBoxLayout* column) {
    // The three stock cards share a caption and differ only in their sum; the kind's own title
    // says which value the sum is.
    addHeading(column, m_definition->title);
    double value = m_figures.stockAtBuyingPrice;
    if (m_kind == u"warehouse_sale_value")
        value = m_figures.stockAtSellingPrice;
    else if (m_kind == u"warehouse_margin")
        value = m_figures.stockAtSellingPrice - m_figures.stockAtBuyingPrice;
    QLabel* shown = cardLabel(m_content, QStringLiteral("reportCardMetric"), 24, true, m_definition->colour);
    shown->setText(reportWidgetMoney(value) + cardSom(m_tr));
    shown->setWordWrap(true);
    column->addWidget(shown);
    QLabel* caption = cardLabel(m_content, QStringLiteral("reportCardCaption"), 13, false, AppColors::mutedText);
    caption->setText(m_tr.text(m_kind == u"warehouse_margin" ? QStringLiteral("Sotuv va tannarx farqi")
                                                             : QStringLiteral("Barcha omborlar bo‘yicha")));
    column->addWidget(caption);
}

void ReportWidgetCard::renderGrowth(QVBoxLayout* column) {
    addHeading(column, QStringLiteral("O‘sish ko‘rsatkichlari"));
    for (const GrowthRow& growth : m_figures.growthRows) {
        const QColor colour = !growth.hasBase ? AppColors::mutedText : growth.growth >= 0 ? kCardGreen : kCardRed;
        auto* row = new QHBoxLayout;
        auto* named = new QVBoxLayout;
        named->setSpacing(3);
        QLabel* name = cardLabel(m_content, QStringLiteral("reportCardGrowthName"), 13, false, AppColors::text);
        name->setText(m_tr.text(growth.name));
        named->addWidget(name);
        auto* bar = new toolkit::charts::FillBar(m_content);
        bar->setObjectName(QStringLiteral("reportCardGrowthBar"));
        bar->setColor(colour);
        bar->setFraction(growth.hasBase ? std::min(std::fabs(growth.growth) / 100.0, 1.0) : 0.0);
        bar->setFixedHeight(4);
        named->addWidget(bar);
        row->addLayout(named, 1);
        QLabel* value = cardLabel(m_content, QStringLiteral("reportCardGrowthValue"), 13, true, AppColors::text);
        value->setText(reportWidgetMoney(growth.value) + (growth.money ? cardSom(m_tr) : QString()));
        row->addWidget(value);
        QLabel* change = cardLabel(m_content, QStringLiteral("reportCardGrowthChange"), 13, true, colour);
        change->setText(growth.hasBase ? reportWidgetPercent(growth.growth) : QStringLiteral("—"));
        row->addWidget(change);
        column->addLayout(row);
    }
}

void ReportWidgetCard::renderExpenses(QVBoxLayout* column) {
    addHeading(column, QStringLiteral("Xarajat kategoriyalari"));
    const QList<NamedAmount>& rows = m_figures.expenseRows;
    for (int i = 0; i < std::min<qsizetype>(rows.size(), 10); ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(cardRank(m_content, i + 1, m_definition->colour));
        auto* named = new QVBoxLayout;
        named->setSpacing(3);
        QLabel* name = cardLabel(m_content, QStringLiteral("reportCardExpenseName"), 13, false, AppColors::text);
        name->setText(rows[i].name == u"Noma’lum" ? m_tr.text(rows[i].name) : rows[i].name);
        named->addWidget(name);
        auto* bar = new toolkit::charts::FillBar(m_content);
        bar->setObjectName(QStringLiteral("reportCardExpenseBar"));
        bar->setColor(m_definition->colour);
        bar->setFraction(reportWidgetRankProgress(rows[i].value, rows));
        bar->setFixedHeight(4);
        named->addWidget(bar);
        row->addLayout(named, 1);
        QLabel* value = cardLabel(m_content, QStringLiteral("reportCardExpenseValue"), 13, true, m_definition->colour);
        value->setText(reportWidgetMoney(rows[i].value) + cardSom(m_tr));
        row->addWidget(value);
        column->addLayout(row);
    }
    QLabel* total = cardLabel(m_content, QStringLiteral("reportCardExpenseTotal"), 12, false, AppColors::mutedText);
    total->setText(m_tr.text(QStringLiteral("Jami")) + QStringLiteral(": ") +
                   reportWidgetMoney(m_figures.expenseTotal) + cardSom(m_tr) + QStringLiteral("  •  ") +
                   m_tr.text(QStringLiteral("O‘zgarish")) + QStringLiteral(": ") +
                   reportWidgetPercent(m_figures.expenseChangePercent));
    total->setWordWrap(true);
    column->addWidget(total);
}

void ReportWidgetCard::renderRanking(QVBoxLayout* column) {
    addHeading(column, m_definition->title);
    const QList<RankedProductRow>& rows = m_figures.rankedRows;
    if (rows.isEmpty()) {
        QLabel* none = cardLabel(m_content, QStringLiteral("reportCardEmpty"), 13, false, AppColors::mutedText);
        none->setText(m_tr.text(QStringLiteral("Hozircha ma’lumot mavjud emas")));
        column->addWidget(none);
        return;
    }
    const auto filter = [this](const QString& label, const QString& name,
                               const QList<std::pair<QString, QString>>& choices, const std::optional<QString>& chosen,
                               bool brands) {
        auto* box = new QComboBox(m_content);
        box->setObjectName(name);
        box->setToolTip(m_tr.text(label));
        box->addItem(m_tr.text(label) + QStringLiteral(": ") + m_tr.text(QStringLiteral("Barchasi")), QString());
        for (const auto& [id, text] : choices)
            box->addItem(text, id);
        box->setCurrentIndex(chosen ? std::max(0, box->findData(*chosen)) : 0);
        connect(box, &QComboBox::activated, this, [this, box, brands](int index) {
            const QString id = box->itemData(index).toString();
            const std::optional<QString> choice = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
            brands ? chooseBrand(choice) : chooseCategory(choice);
        });
        return box;
    };
    const QList<std::pair<QString, QString>> brands = cardChoices(rows, true);
    const QList<std::pair<QString, QString>> categories = cardChoices(rows, false);
    if (!brands.isEmpty() || !categories.isEmpty()) {
        auto* filters = new QHBoxLayout;
        if (!brands.isEmpty())
            filters->addWidget(
                filter(QStringLiteral("Brend"), QStringLiteral("reportCardBrand"), brands, m_brand, true), 1);
        if (!categories.isEmpty())
            filters->addWidget(filter(QStringLiteral("Kategoriya"), QStringLiteral("reportCardCategory"), categories,
                                      m_category, false),
                               1);
        column->addLayout(filters);
    }
    auto* list = new QWidget(m_content);
    list->setObjectName(QStringLiteral("reportCardList"));
    list->setFixedHeight(238);
    auto* lines = flushColumn(list, 4);
    for (int i = 0; i < std::min<qsizetype>(rows.size(), 10); ++i) {
        const RankedProductRow& product = rows[i];
        auto* row = new QHBoxLayout;
        row->addWidget(cardRank(list, i + 1, m_definition->colour));
        QLabel* name = cardLabel(list, QStringLiteral("reportCardProduct"), 13, false, AppColors::text);
        const QString text = product.name.isEmpty() ? m_tr.text(QStringLiteral("report_card.product")) : product.name;
        name->setText(name->fontMetrics().elidedText(text, Qt::ElideRight, 220));
        name->setToolTip(text);
        row->addWidget(name, 1);
        QString value;
        if (m_kind == u"products_top_profit")
            value = reportWidgetMoney(product.profit) + cardSom(m_tr);
        else if (m_kind == u"products_unsold")
            value = QString::number(product.daysSinceSale, 'f', 0) + QStringLiteral(" ") +
                    m_tr.text(QStringLiteral("report_card.days"));
        else
            value = QString::number(product.quantity, 'f', 0);
        QLabel* shown = cardLabel(list, QStringLiteral("reportCardValue"), 13, true, m_definition->colour);
        shown->setText(value);
        row->addWidget(shown);
        lines->addLayout(row);
    }
    lines->addStretch(1);
    column->addWidget(list);
}

ReportWidgetCard* buildReportWidget(const QString& kind, ApiClient& client, const Tr& tr,
                                    const std::optional<QString>& branchId, const std::optional<QString>& businessId,
                                    const QDateTime& periodStart, const QDateTime& periodEnd, QWidget* parent) {
    return new ReportWidgetCard(kind, client, tr, branchId, businessId, periodStart, periodEnd, parent);
}

}  // namespace kavsar::statistics
