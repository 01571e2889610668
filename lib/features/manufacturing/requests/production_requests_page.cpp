#include "features/manufacturing/requests/production_requests_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "features/manufacturing/common/typed_amount.h"
#include "features/manufacturing/requests/create_request_dialog.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace kavsar::manufacturing {

namespace {

constexpr int kRequestColumnWidth = 300;
constexpr int kRequestDragWidth = 280;

// Server texts, shown as typed and wrapped.
QLabel* requestLabel(const QString& text, QWidget* parent, const QString& name = {}) {
    return plainLabel(text, parent, name, LabelWrap::Words);
}

QString requestLineName(const boost::json::object& line) {
    for (const char* key : {"productName", "name"}) {
        if (const boost::json::value* value = line.if_contains(key); value && value->is_string())
            return QString::fromStdString(std::string(value->as_string()));
    }
    return QString();
}

QString requestLineQuantity(const boost::json::object& line) {
    const boost::json::value* value = line.if_contains("quantity");
    if (!value || value->is_null())
        return QStringLiteral("0");
    if (value->is_string())
        return QString::fromStdString(std::string(value->as_string()));
    if (value->is_double())
        return decimalText(value->as_double());
    return QString::fromStdString(boost::json::serialize(*value));
}

}  // namespace

QColor requestStatusColour(const QString& color) {
    QString text = color.trimmed();
    if (const qsizetype hash = text.indexOf(QLatin1Char('#')); hash >= 0)
        text.replace(hash, 1, QStringLiteral("0xff"));
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    const quint32 argb = text.toUInt(&ok, 16);
    return ok ? QColor::fromRgba(argb) : QColor::fromRgba(0xFF2196F3);
}

QString requestDeadlineText(const QDate& date) {
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
}

bool isRejectingStatus(const ProductionRequestStatus& status) {
    return status.id.toUpper().contains(QStringLiteral("REJECT"));
}

ProductionRequestsPage::ProductionRequestsPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_service(client) {
    setObjectName(QStringLiteral("productionRequestsPage"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QLabel* title = requestLabel(QString(), this, QStringLiteral("requestsTitle"));
    bindText(*title, tr, QStringLiteral("manufacture.dashboard.requests"));
    setPointFont(*title, title->font().pointSize() + 3, QFont::Bold);
    bar->addWidget(title, 1);
    QToolButton* refresh = tippedToolButton(this, QStringLiteral("requestsRefresh"), QStringLiteral("refresh"),
                                            AppColors::primary, 22, tr, QStringLiteral("manufacture.requests.refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { load(); });
    bar->addWidget(refresh);
    m_layoutToggle = new QToolButton(this);
    m_layoutToggle->setObjectName(QStringLiteral("requestsLayoutToggle"));
    connect(m_layoutToggle, &QToolButton::clicked, this, [this] {
        m_boardMode = !m_boardMode;
        render();
    });
    bar->addWidget(m_layoutToggle);
    auto* add = roleButton(QString(), this, QStringLiteral("requestsCreate"), ButtonRole::primary);
    // The icon first: setting it clears the button's text.
    AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 18);
    bindText(*add, tr, QStringLiteral("manufacture.requests.create"));
    connect(add, &QPushButton::clicked, this, [this] { create(); });
    bar->addWidget(add);
    layout->addLayout(bar);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("requestsLoading")));
    QScrollArea* scroll = framelessScroll(m_stack);
    m_content = new QWidget(scroll);
    m_contentLayout = new QVBoxLayout(m_content);
    scroll->setWidget(m_content);
    m_stack->addWidget(scroll);
    layout->addWidget(m_stack, 1);

    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(500);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        if (m_pressedCard)
            startDrag(m_pressedCard);
    });
    // The cards and the toggle are made anew in the current language.
    followLanguage(*this, tr, [this] { render(); });
    load();
}

ProductionRequestsPage::~ProductionRequestsPage() = default;

bool ProductionRequestsPage::boardShown() const {
    return m_boardMode && width() >= kBoardMinWidth;
}

QCoro::Task<void> ProductionRequestsPage::load() {
    const QPointer<ProductionRequestsPage> self(this);
    m_loading = true;
    m_loadFailure = nullptr;
    render();
    try {
        QCoro::Task<QString> business = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await business;
        if (!self)
            co_return;
        QCoro::Task<QList<BranchModel>> reading = m_client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await reading;
        if (!self)
            co_return;
        m_businessId = businessId;
        m_branches = branches;
        m_branchId = branches.isEmpty() ? std::nullopt : std::optional(branches.first().id);
        QCoro::Task<boost::json::object> asking = m_service.config(businessId);
        const boost::json::object config = co_await asking;
        if (!self)
            co_return;
        QList<ProductionRequestStatus> statuses;
        if (const boost::json::value* list = config.if_contains("statuses"); list && list->is_array()) {
            for (const boost::json::value& entry : list->as_array()) {
                if (entry.is_object())
                    statuses.append(ProductionRequestStatus::fromJson(entry));
            }
        }
        // Equal order numbers keep the server's order.
        std::stable_sort(statuses.begin(), statuses.end(),
                         [](const ProductionRequestStatus& a, const ProductionRequestStatus& b) {
                             return a.orderNumber < b.orderNumber;
                         });
        m_statuses = statuses;
        QCoro::Task<void> reloading = reload();
        co_await reloading;
    } catch (...) {
        // No board of a failed read: it would read as no requests at all.
        if (self)
            m_loadFailure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    render();
}

QCoro::Task<void> ProductionRequestsPage::reload() {
    if (m_businessId.isEmpty())
        co_return;
    const QPointer<ProductionRequestsPage> self(this);
    const quint64 generation = ++m_generation;
    const QList<ProductionRequestStatus> statuses = m_statuses;
    // Every status is asked at once; the answers are applied together.
    std::vector<QCoro::Task<QList<ProductionRequestItem>>> asking;
    asking.reserve(size_t(statuses.size()));
    for (const ProductionRequestStatus& status : statuses)
        asking.push_back(m_service.list(m_businessId, m_branchId, status.id));
    QHash<QString, QList<ProductionRequestItem>> read;
    std::exception_ptr failure;
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        try {
            QList<ProductionRequestItem> items = co_await asking[size_t(i)];
            read.insert(statuses[i].id, std::move(items));
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // A newer reload, or the page gone: this answer is not applied.
    if (!self || generation != m_generation)
        co_return;
    m_requests = read;
    render();
}

QCoro::Task<void> ProductionRequestsPage::move(ProductionRequestItem request, ProductionRequestStatus target) {
    const QPointer<ProductionRequestsPage> self(this);
    std::optional<QString> comment;
    if (isRejectingStatus(target)) {
        QCoro::Task<std::optional<QString>> asking = commentDialog();
        comment = co_await asking;
        if (!self || !comment || comment->trimmed().isEmpty())
            co_return;
    }
    try {
        QCoro::Task<void> moving = m_service.transition(request.id, target.id, comment);
        co_await moving;
        if (!self)
            co_return;
        message(m_tr.text(QStringLiteral("manufacture.requests.status_updated")));
        QCoro::Task<void> reloading = reload();
        co_await reloading;
    } catch (...) {
        if (self)
            message(manufactureFailureText(std::current_exception()), true);
    }
}

QCoro::Task<std::optional<QString>> ProductionRequestsPage::commentDialog() {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("manufacture.requests.reject_reason")), this);
    dialog->setObjectName(QStringLiteral("requestsReasonDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName(QStringLiteral("requestsReason"));
    text->setPlaceholderText(m_tr.text(QStringLiteral("manufacture.requests.comment_hint")));
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 3 + 16);
    dialog->content()->addWidget(text);
    QPushButton* save = addCancelAndConfirm(
        *dialog, *dialog->content(),
        {m_tr.text(QStringLiteral("manufacture.requests.cancel")), QStringLiteral("requestsReasonCancel")},
        {m_tr.text(QStringLiteral("manufacture.requests.save")), QStringLiteral("requestsReasonSave")});
    auto typed = std::make_shared<QString>();
    connect(save, &QPushButton::clicked, dialog, [dialog, text, typed] {
        *typed = text->toPlainText();
        dialog->accept();
    });
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    if (!accepted)
        co_return std::nullopt;
    const QString reason = *typed;
    co_return reason;
}

QCoro::Task<void> ProductionRequestsPage::create() {
    if (!m_branchId || m_statuses.isEmpty())
        co_return;
    const QPointer<ProductionRequestsPage> self(this);
    auto* dialog = new CreateRequestDialog(m_service, m_tr, m_businessId, *m_branchId, m_branches, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    if (!self || result != QDialog::Accepted)
        co_return;
    message(m_tr.text(QStringLiteral("manufacture.requests.sent")));
    try {
        QCoro::Task<void> reloading = reload();
        co_await reloading;
    } catch (...) {
        if (self)
            message(manufactureFailureText(std::current_exception()), true);
    }
}

void ProductionRequestsPage::message(const QString& text, bool error) {
    if (!isVisible())
        return;
    NoticeBar::show(this, QString(), text, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Top,
                    std::chrono::milliseconds(3000));
}

// The widget has its new size before the event comes, so the layout it had is read from the
// event's old width.
void ProductionRequestsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool before = m_boardMode && event->oldSize().width() >= kBoardMinWidth;
    if (boardShown() != before)
        render();
}

void ProductionRequestsPage::render() {
    const bool board = boardShown();
    m_layoutToggle->setToolTip(m_tr.text(m_boardMode ? QStringLiteral("manufacture.requests.list")
                                                     : QStringLiteral("manufacture.requests.board")));
    AppStyle::setIcon(*m_layoutToggle, m_boardMode ? QStringLiteral("list") : QStringLiteral("view_column"),
                      AppColors::primary, 22);
    m_failureView =
        replaceLoadFailure(m_failureView, *m_stack, m_tr, m_loading ? nullptr : m_loadFailure, [this] { load(); });
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    if (m_failureView)
        m_stack->setCurrentWidget(m_failureView);
    // The cards are made anew: a drag under way loses its card.
    delete m_dragImage.data();
    m_longPress->stop();
    retireLayoutItems(*m_contentLayout);
    m_columns.clear();
    if (m_loading || m_failureView)
        return;
    if (board) {
        auto* row = new QWidget(m_content);
        row->setObjectName(QStringLiteral("requestsBoard"));
        auto* columns = new QHBoxLayout(row);
        columns->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        for (const ProductionRequestStatus& status : m_statuses)
            columns->addWidget(column(status, row));
        m_contentLayout->addWidget(row);
    } else {
        auto* list = new QWidget(m_content);
        list->setObjectName(QStringLiteral("requestsList"));
        auto* column = new QVBoxLayout(list);
        for (const ProductionRequestStatus& status : m_statuses) {
            const QList<ProductionRequestItem> items = m_requests.value(status.id);
            QLabel* heading =
                requestLabel(status.name + QStringLiteral(" (") + QString::number(items.size()) + QLatin1Char(')'),
                             list, QStringLiteral("requestsHeading_") + status.id);
            setPointFont(*heading, 18, QFont::Bold);
            column->addWidget(heading);
            for (const ProductionRequestItem& item : items)
                column->addWidget(card(item, status, list));
        }
        m_contentLayout->addWidget(list);
    }
    m_contentLayout->addStretch();
}

QWidget* ProductionRequestsPage::column(const ProductionRequestStatus& status, QWidget* parent) {
    const QList<ProductionRequestItem> items = m_requests.value(status.id);
    auto* column = new QFrame(parent);
    column->setObjectName(QStringLiteral("requestsColumn_") + status.id);
    column->setFixedWidth(kRequestColumnWidth);
    column->setMinimumHeight(std::max(200, window()->height() - 150));
    column->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(column);
    auto* header = new QHBoxLayout;
    auto* dot = new QLabel(QStringLiteral("●"), column);
    setTextColour(*dot, requestStatusColour(status.color));
    header->addWidget(dot);
    QLabel* name = requestLabel(status.name, column);
    makeBold(*name);
    header->addWidget(name, 1);
    header->addWidget(
        requestLabel(QString::number(items.size()), column, QStringLiteral("requestsCount_") + status.id));
    layout->addLayout(header);
    for (const ProductionRequestItem& item : items)
        layout->addWidget(card(item, status, column));
    layout->addStretch();
    m_columns.append({column, status});
    return column;
}

QWidget* ProductionRequestsPage::card(const ProductionRequestItem& request, const ProductionRequestStatus& status,
                                      QWidget* parent) {
    const QColor colour = requestStatusColour(status.color);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("requestCard_") + request.id);
    card->setProperty("requestId", request.id);
    card->setProperty("statusId", status.id);
    card->setFrameShape(QFrame::StyledPanel);
    QColor pale = colour;
    pale.setAlpha(28);
    fillBackground(*card, pale);
    card->installEventFilter(this);
    auto* layout = new QVBoxLayout(card);

    auto* title = new QHBoxLayout;
    auto* box = new QLabel(card);
    AppStyle::setIcon(*box, QStringLiteral("inventory_2"), colour, 20);
    title->addWidget(box);
    const bool several = !request.items.isEmpty();
    QLabel* name = requestLabel(
        several ? m_tr.text(QStringLiteral("manufacture.requests.products_count")).arg(request.items.size())
                : request.productName,
        card, QStringLiteral("requestTitle"));
    makeBold(*name);
    title->addWidget(name, 1);
    auto* handle = new QLabel(card);
    AppStyle::setIcon(*handle, QStringLiteral("drag_indicator"), AppColors::mutedText, 20);
    handle->setToolTip(m_tr.text(QStringLiteral("manufacture.requests.drag_hint")));
    title->addWidget(handle);
    layout->addLayout(title);

    if (several) {
        for (const boost::json::object& line : request.items)
            layout->addWidget(requestLabel(
                QStringLiteral("• ") + requestLineName(line) + QStringLiteral("  ") + requestLineQuantity(line), card,
                QStringLiteral("requestLine")));
    } else {
        layout->addWidget(requestLabel(m_tr.text(QStringLiteral("manufacture.requests.quantity")) +
                                           QStringLiteral(": ") + decimalText(request.quantity),
                                       card, QStringLiteral("requestQuantity")));
        QLabel* barcode =
            requestLabel(m_tr.text(QStringLiteral("manufacture.grid.barcode")) + QStringLiteral(": ") + request.barcode,
                         card, QStringLiteral("requestBarcode"));

        layout->addWidget(barcode);
    }
    if (request.deadline) {
        QLabel* deadline =
            requestLabel(QStringLiteral("📅 ") + m_tr.text(QStringLiteral("manufacture.requests.deadline")) +
                             QStringLiteral(": ") + requestDeadlineText(request.deadline->date()),
                         card, QStringLiteral("requestDeadline"));

        layout->addWidget(deadline);
    }
    if (request.description && !request.description->isEmpty()) {
        QLabel* description = requestLabel(*request.description, card, QStringLiteral("requestDescription"));
        description->ensurePolished();
        description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
        layout->addWidget(description);
    }
    if (request.rejectionReason && !request.rejectionReason->isEmpty()) {
        QLabel* reason = requestLabel(
            m_tr.text(QStringLiteral("manufacture.requests.reason")) + QStringLiteral(": ") + *request.rejectionReason,
            card, QStringLiteral("requestReason"));

        layout->addWidget(reason);
    }
    auto* moves = new QHBoxLayout;
    for (const ProductionRequestStatus& other : m_statuses) {
        if (other.id == status.id)
            continue;
        auto* button = new QPushButton(other.name, card);
        button->setObjectName(QStringLiteral("requestMove_") + other.id);
        QPalette text = button->palette();
        text.setColor(QPalette::ButtonText, requestStatusColour(other.color));
        button->setPalette(text);
        connect(button, &QPushButton::clicked, this, [this, request, other] { move(request, other); });
        moves->addWidget(button);
    }
    moves->addStretch();
    layout->addLayout(moves);
    return card;
}

bool ProductionRequestsPage::eventFilter(QObject* watched, QEvent* event) {
    auto* card = qobject_cast<QWidget*>(watched);
    if (!card || !card->property("requestId").isValid())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && boardShown()) {
            m_pressedCard = card;
            m_longPress->start();
        }
        break;
    case QEvent::MouseMove:
        if (m_dragImage) {
            const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            m_dragImage->move(at - QPoint(m_dragImage->width() / 2, 20));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        m_longPress->stop();
        QWidget* pressed = m_pressedCard;
        m_pressedCard = nullptr;
        if (m_dragImage) {
            finishDrag(pressed, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ProductionRequestsPage::startDrag(QWidget* card) {
    const QPixmap picture = card->grab().scaledToWidth(kRequestDragWidth, Qt::SmoothTransformation);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("requestDragImage"));
    image->setPixmap(picture);
    image->resize(picture.size());
    image->move(mapFromGlobal(QCursor::pos()) - QPoint(picture.width() / 2, 20));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->show();
    image->raise();
    m_dragImage = image;
}

void ProductionRequestsPage::finishDrag(QWidget* card, const QPoint& globalPosition) {
    delete m_dragImage.data();
    if (!card)
        return;
    const QString requestId = card->property("requestId").toString();
    const QString statusId = card->property("statusId").toString();
    for (const auto& [column, status] : m_columns) {
        if (!column->rect().contains(column->mapFromGlobal(globalPosition)))
            continue;
        for (const ProductionRequestItem& request : m_requests.value(statusId)) {
            // Dropped back on its own column the request is sent to its status again.
            if (request.id == requestId) {
                move(request, status);
                return;
            }
        }
    }
}

}  // namespace kavsar::manufacturing
