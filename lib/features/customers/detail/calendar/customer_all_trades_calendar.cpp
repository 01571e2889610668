#include "features/customers/detail/calendar/customer_all_trades_calendar.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "core/orders/product_suggestion_bloc.h"
#include "core/translation/tr.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/app_colors.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/closing_button.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/page_scroll.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kavsar::customers {

// The month grid: weeks from Sunday, today outlined, every day with sales drawn selected
// and carrying the number of its sales.
class TradesMonthCalendar : public QCalendarWidget {
public:
    TradesMonthCalendar(const QMap<QDate, QList<TradeShort>>& tradesByDay, QWidget* parent)
        : QCalendarWidget(parent), m_tradesByDay(tradesByDay) {
        setObjectName(QStringLiteral("customerTradesCalendar"));
        setMinimumDate(QDate(2000, 1, 1));
        setMaximumDate(QDate(2100, 12, 31));
        setFirstDayOfWeek(Qt::Sunday);
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        setGridVisible(false);
        setMinimumSize(360, 300);
    }

    // Draws the days again after the sales by day changed.
    void refresh() { updateCells(); }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
        const auto found = m_tradesByDay.constFind(date);
        const qsizetype sales = found == m_tradesByDay.constEnd() ? 0 : found->size();
        const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF cell = QRectF(rect).adjusted(2, 2, -2, -2);
        painter->fillRect(rect, Qt::white);
        if (sales > 0) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppColors::blue);
            painter->drawRoundedRect(cell, 6, 6);
        }
        if (date == QDate::currentDate()) {
            painter->setPen(QPen(AppColors::blue, 1.5));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(cell, 6, 6);
        }
        painter->setPen(sales > 0 ? QColor(Qt::white) : (inMonth ? QColor(0x1f2937) : QColor(0x9ca3af)));
        painter->drawText(cell.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::number(date.day()));
        if (sales > 0) {
            const QRectF marker(cell.center().x() - 10, cell.bottom() - 20, 20, 20);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0x2E7D32));
            painter->drawEllipse(marker);
            QFont bold = painter->font();
            bold.setBold(true);
            bold.setPixelSize(11);
            painter->setFont(bold);
            painter->setPen(Qt::white);
            painter->drawText(marker, Qt::AlignCenter, QString::number(sales));
        }
        painter->restore();
    }

private:
    const QMap<QDate, QList<TradeShort>>& m_tradesByDay;
};

namespace {

QString dayText(QDate day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QWidget* suggestionRow(const ProductSuggestionDto& product, ImageSource& images, Tr& tr, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("suggestedProduct"));
    auto* layout = insetRow(row, 0, 4);
    auto* picture = new QWidget(row);
    picture->setFixedSize(40, 40);
    auto* image = new CachedImage(images, product.photoUrl, 6, 40, 40, picture);
    image->setGeometry(0, 0, 40, 40);
    if (product.tradeToday) {
        auto* check = new QLabel(QStringLiteral("✔"), picture);
        check->setObjectName(QStringLiteral("soldTodayMark"));
        check->setAlignment(Qt::AlignCenter);
        check->setGeometry(26, 26, 14, 14);
    }
    layout->addWidget(picture);
    auto* text = new QVBoxLayout;
    text->addWidget(plainLabel(product.productName, row, QStringLiteral("suggestedProductName")));
    QString figures = tr.text(QStringLiteral("recommended_vs_sold"));
    figures.replace(QStringLiteral("{recommended}"), QString::number(product.recommendedQuantity, 'f', 1));
    figures.replace(QStringLiteral("{sold}"), QString::number(product.factTrade, 'f', 1));
    text->addWidget(plainLabel(figures, row, QStringLiteral("suggestedProductFigures")));
    layout->addLayout(text, 1);
    return row;
}

}  // namespace

QCoro::Task<QList<TradeShort>> fetchCustomerTrades(ApiClient& client, QDate beginDate, QString customerId,
                                                   QDate endDate) {
    ServerRequest request = ServerRequest::get(
        QStringLiteral("customer/trades/") + pathSegment(customerId),
        {{QStringLiteral("beginDate"), dayText(beginDate)}, {QStringLiteral("endDate"), dayText(endDate)}},
        Accepts::json());
    request.needsToken = true;
    auto sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        const boost::json::value* list = &answer.body();
        if (const boost::json::object* wrapped = list->if_object())
            list = wrapped->if_contains("data");
        const boost::json::array* entries = list ? list->if_array() : nullptr;
        QList<TradeShort> trades;
        if (!entries)
            return trades;
        trades.reserve(static_cast<qsizetype>(entries->size()));
        for (const boost::json::value& entry : *entries)
            trades.append(TradeShort::fromJson(entry));
        return trades;
    });
}

QMap<QDate, QList<TradeShort>> groupTradesByDay(const QList<TradeShort>& trades) {
    QMap<QDate, QList<TradeShort>> days;
    for (const TradeShort& trade : trades)
        days[trade.createdAt.toUTC().date()].append(trade);
    return days;
}

CustomerAllTradesCalendar::CustomerAllTradesCalendar(CustomerServices services, QString customerId,
                                                     ProductSuggestionBloc* suggestions, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_customerId(std::move(customerId)),
      m_suggestions(suggestions),
      m_images(std::make_unique<ImageSource>(
          [&client = m_services.client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_focusedDay(QDate::currentDate()),
      m_calendar(new TradesMonthCalendar(m_tradesByDay, this)),
      m_suggestionBox(new QVBoxLayout),
      m_monthBox(new QVBoxLayout) {
    setObjectName(QStringLiteral("customerAllTradesCalendar"));
    Tr& tr = m_services.tr;
    QScrollArea* scroll = scrollFillingPage(*this);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    auto* divider = horizontalRule(content);
    column->addWidget(divider);
    column->addLayout(m_suggestionBox);
    QLabel* title = plainLabel(tr.text(QStringLiteral("customer_calendar")), content, QStringLiteral("calendarTitle"));
    column->addWidget(title);
    m_calendar->setParent(content);
    column->addWidget(m_calendar);
    column->addLayout(m_monthBox);
    column->addStretch();
    scroll->setWidget(content);

    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate first(year, month, 1);
        m_focusedDay = QDate(year, month, std::min(m_focusedDay.day(), first.daysInMonth()));
        fetchTradesForMonth(m_focusedDay);
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) { showTradesDialog(day); });
    if (m_suggestions)
        connect(m_suggestions, &toolkit::bloc::BlocBase::stateChanged, this,
                &CustomerAllTradesCalendar::renderSuggestions);
    renderSuggestions();
    fetchTradesForMonth(m_focusedDay);
}

CustomerAllTradesCalendar::~CustomerAllTradesCalendar() = default;

void CustomerAllTradesCalendar::showMonth(QDate day) {
    m_focusedDay = day;
    if (m_calendar->yearShown() == day.year() && m_calendar->monthShown() == day.month())
        fetchTradesForMonth(day);
    else
        m_calendar->setCurrentPage(day.year(), day.month());
}

QCoro::Task<void> CustomerAllTradesCalendar::fetchTradesForMonth(QDate day) {
    QPointer<CustomerAllTradesCalendar> self(this);
    const quint64 load = ++m_load;
    const QDate first(day.year(), day.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    m_loading = true;
    m_loadError = nullptr;
    renderMonthList();
    std::optional<QList<TradeShort>> trades;
    std::exception_ptr error;
    try {
        QCoro::Task<QList<TradeShort>> reading = fetchCustomerTrades(m_services.client, first, m_customerId, last);
        trades = co_await reading;
    } catch (...) {
        error = std::current_exception();
    }
    // Months turned past quickly: only the latest load is shown, whatever order the answers
    // come in, so the markers and the list always speak of the same month.
    if (!self || load != m_load)
        co_return;
    m_loading = false;
    if (trades) {
        m_monthTrades = *trades;
        m_tradesByDay = groupTradesByDay(*trades);
        m_calendar->refresh();
    } else {
        m_loadError = error;
    }
    renderMonthList();
}

void CustomerAllTradesCalendar::renderSuggestions() {
    retireLayoutItems(*m_suggestionBox);
    if (!m_suggestions)
        return;
    const ProductSuggestionState& state = m_suggestions->state();
    if (std::holds_alternative<ProductSuggestionLoading>(state)) {
        m_suggestionBox->addWidget(progressRing(this, QStringLiteral("suggestionsLoading")));
        return;
    }
    const auto* loaded = std::get_if<ProductSuggestionLoaded>(&state);
    if (!loaded || loaded->products.isEmpty())
        return;
    QLabel* title = plainLabel(m_services.tr.text(QStringLiteral("today_recommended_products")), this,
                               QStringLiteral("suggestionsTitle"));
    m_suggestionBox->addWidget(title);
    for (const ProductSuggestionDto& product : loaded->products)
        m_suggestionBox->addWidget(suggestionRow(product, *m_images, m_services.tr, this));
}

void CustomerAllTradesCalendar::renderMonthList() {
    retireLayoutItems(*m_monthBox);
    Tr& tr = m_services.tr;
    if (m_loading) {
        m_monthBox->addWidget(progressRing(this, QStringLiteral("monthTradesLoading")));
        return;
    }
    if (m_loadError) {
        m_monthBox->addWidget(loadFailureView(
            tr, m_loadError, [this] { fetchTradesForMonth(m_focusedDay); }, this));
        return;
    }
    if (m_monthTrades.isEmpty()) {
        m_monthBox->addWidget(
            plainLabel(tr.text(QStringLiteral("no_sales_found")), this, QStringLiteral("monthTradesEmpty")));
        return;
    }
    for (const TradeShort& trade : m_monthTrades) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("monthTradeCard"));
        card->setFrameShape(QFrame::StyledPanel);
        auto* line = new QHBoxLayout(card);
        line->addWidget(new QLabel(QStringLiteral("🛒"), card));
        auto* text = new QVBoxLayout;
        text->addWidget(plainLabel(trWith(tr, QStringLiteral("trade_total_with_currency"),
                                          m_services.formats.formatter().format(trade.totalSum)),
                                   card, QStringLiteral("monthTradeTotal")));
        text->addWidget(plainLabel(trWith(tr, QStringLiteral("trade_datetime"),
                                          trade.createdAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
                                   card, QStringLiteral("monthTradeTime")));
        line->addLayout(text, 1);
        m_monthBox->addWidget(card);
    }
}

QCoro::Task<void> CustomerAllTradesCalendar::showTradesDialog(QDate day) {
    Tr& tr = m_services.tr;
    const QList<TradeShort> trades = m_tradesByDay.value(day);
    auto* dialog = new AppDialog(trWith(tr, QStringLiteral("sales_for_day"), dayText(day)), this);
    dialog->setObjectName(QStringLiteral("dayTradesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (trades.isEmpty()) {
        dialog->content()->addWidget(
            plainLabel(tr.text(QStringLiteral("no_sales_on_day")), dialog, QStringLiteral("dayTradesEmpty")));
    } else {
        QScrollArea* scroll = framelessScroll(dialog);
        auto* list = new QWidget(scroll);
        auto* column = new QVBoxLayout(list);
        for (const TradeShort& trade : trades) {
            auto* button =
                new QPushButton(trWith(tr, QStringLiteral("trade_total_amount"),
                                       m_services.formats.formatter().format(trade.totalSum)) +
                                    QStringLiteral("\n") +
                                    trWith(tr, QStringLiteral("trade_date"), dayText(trade.createdAt.toUTC().date())) +
                                    QStringLiteral("  →"),
                                list);
            button->setObjectName(QStringLiteral("dayTradeButton"));
            button->setProperty("role", QStringLiteral("primary"));
            // The sale's details open over this dialog, which stays open.
            button->setEnabled(bool(m_services.openSale));
            connect(button, &QPushButton::clicked, dialog, [open = m_services.openSale, dialog, id = trade.tradeId] {
                if (open)
                    open(dialog, id);
            });
            column->addWidget(button);
        }
        column->addStretch();
        scroll->setWidget(list);
        dialog->content()->addWidget(scroll, 1);
    }
    addClosingButton(*dialog, *dialog->content(), {tr.text(QStringLiteral("close")), QStringLiteral("dayTradesClose")});
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    co_await opening;
}

}  // namespace kavsar::customers
