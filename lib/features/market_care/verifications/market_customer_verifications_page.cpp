#include "features/market_care/verifications/market_customer_verifications_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/translation/tr.h"
#include "features/market_care/common/care_load_run.h"
#include "features/market_care/reviews/care_widgets.h"
#include "kit/style/app_style.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/multi_line_input.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::market_care {

namespace {

const QColor kVerificationRed(0xB4, 0x23, 0x18);

QString verificationColorName(const QColor& color) {
    return color.name(QColor::HexRgb);
}

// The status's colour, faint, as the ground of its pill and avatar and the edge of its card.
QColor faintStatusColour(const QColor& color, int alpha) {
    return QColor(color.red(), color.green(), color.blue(), alpha);
}

QString verificationPillSheet(const QColor& color) {
    return QStringLiteral(
               "QLabel { color: %1; background: %2; border-radius: 10px; padding: 2px 10px; "
               "font-weight: bold; }")
        .arg(verificationColorName(color), faintStatusColour(color, 28).name(QColor::HexArgb));
}

QString verificationCardSheet(const QColor& color) {
    return QStringLiteral("QFrame#verificationCard { background: white; border: 1px solid %1; border-radius: 14px; }")
        .arg(faintStatusColour(color, 90).name(QColor::HexArgb));
}

QString verificationAvatarSheet(const QColor& color) {
    return QStringLiteral("QLabel { background: %1; border-radius: 20px; }")
        .arg(faintStatusColour(color, 30).name(QColor::HexArgb));
}

// A label over its value on one line, cut with an ellipsis.
QFrame* verificationInfoTile(const QString& label, const QString& value, QWidget* parent, const QString& name) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(name);
    tile->setProperty("careTile", true);
    auto* column = insetColumn(tile, 12, 8, 2);
    auto* caption = plainLabel(label, tile);
    caption->setProperty("muted", true);
    column->addWidget(caption);
    auto* text = plainLabel(QString(), tile, name + QStringLiteral("Value"));
    text->setFont(careBold(*tile));
    text->setMinimumWidth(40);
    text->setText(value);
    text->setToolTip(value);
    const QFontMetrics metrics(text->font());
    text->setText(metrics.elidedText(value, Qt::ElideRight, 260));
    column->addWidget(text);
    return tile;
}

QLabel* verificationPill(const QString& text, const QColor& color, QWidget* parent, const QString& name) {
    auto* pill = plainLabel(text, parent, name);
    pill->setStyleSheet(verificationPillSheet(color));
    return pill;
}

}  // namespace

MarketCustomerVerificationsPage::MarketCustomerVerificationsPage(ApiClient& client, const Tr& tr, QString businessId,
                                                                 CareUrlOpener openUrl, QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_openUrl(std::move(openUrl)) {
    setObjectName(QStringLiteral("marketCustomerVerificationsPage"));
    auto* column = flushColumn(this, 0);

    const CareAppBar bar =
        careAppBar(tr, QStringLiteral("market_verifications.title"), QStringLiteral("marketVerificationsTitle"),
                   QStringLiteral("marketVerificationsRefresh"), this);
    m_refresh = bar.refresh;
    connect(m_refresh, &QToolButton::clicked, this, [this] { _load(); });
    column->addWidget(bar.bar);

    auto* body = insetColumn(nullptr, 16, 12, 10);
    m_filters = new QBoxLayout(QBoxLayout::LeftToRight);
    m_filters->setSpacing(10);
    const CareSearchRow search = careSearchRow(
        tr, QStringLiteral("marketVerifications"), QStringLiteral("market_verifications.search_hint"),
        [this] { _load(0); }, this);
    m_search = search.field;
    m_filters->addLayout(search.row, 1);
    m_statusBox = new QWidget(this);
    auto* statusColumn = flushColumn(m_statusBox, 2);
    auto* statusLabel = new QLabel(m_statusBox);
    statusLabel->setProperty("muted", true);
    bindText(*statusLabel, tr, QStringLiteral("market_verifications.status"));
    statusColumn->addWidget(statusLabel);
    m_statusChoice = new QComboBox(m_statusBox);
    m_statusChoice->setObjectName(QStringLiteral("marketVerificationsStatus"));
    for (const char* status : {"PENDING", "APPROVED", "REJECTED", "ALL"})
        m_statusChoice->addItem(QString(), QString::fromLatin1(status));
    connect(m_statusChoice, &QComboBox::activated, this, [this](int index) {
        m_status = m_statusChoice->itemData(index).toString();
        _load(0);
    });
    statusColumn->addWidget(m_statusChoice);
    m_filters->addWidget(m_statusBox);
    body->addLayout(m_filters);

    m_errorLine = plainLabel(QString(), this, QStringLiteral("marketVerificationsError"), LabelWrap::Words);
    m_errorLine->setProperty("careError", true);
    body->addWidget(m_errorLine);

    m_listStack = new QStackedWidget(this);
    m_spinner = progressRing(m_listStack, QStringLiteral("marketVerificationsLoading"));
    m_listStack->addWidget(m_spinner);
    m_empty = new QWidget(m_listStack);
    m_empty->setObjectName(QStringLiteral("marketVerificationsEmpty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch();
    emptyColumn->addWidget(careCentredIcon(QStringLiteral("verified_user"), QColor(0x94, 0xA3, 0xB8), 52, m_empty));
    auto* emptyText = new QLabel(m_empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    bindText(*emptyText, tr, QStringLiteral("market_verifications.empty"));
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch();
    m_listStack->addWidget(m_empty);
    m_scroll = framelessScroll(m_listStack, QStringLiteral("marketVerificationsScroll"));
    auto* canvas = new QWidget(m_scroll);
    canvas->setObjectName(QStringLiteral("careCanvas"));
    auto* canvasColumn = flushColumn(canvas);
    m_cards = new QVBoxLayout;
    m_cards->setSpacing(10);
    canvasColumn->addLayout(m_cards);
    canvasColumn->addStretch();
    m_scroll->setWidget(canvas);
    m_listStack->addWidget(m_scroll);
    body->addWidget(m_listStack, 1);

    m_paging = new QWidget(this);
    m_paging->setObjectName(QStringLiteral("marketVerificationsPaging"));
    auto* pagingRow = flushRow(m_paging);
    pagingRow->addStretch();
    m_previous = translatedButton(tr, QStringLiteral("market_verifications.previous"), m_paging,
                                  QStringLiteral("marketVerificationsPrevious"));
    connect(m_previous, &QPushButton::clicked, this, [this] { _load(m_page - 1); });
    pagingRow->addWidget(m_previous);
    m_pageText = plainLabel(QString(), m_paging, QStringLiteral("marketVerificationsPageText"));
    pagingRow->addWidget(m_pageText);
    m_next = translatedButton(tr, QStringLiteral("market_verifications.next"), m_paging,
                              QStringLiteral("marketVerificationsNext"));
    connect(m_next, &QPushButton::clicked, this, [this] { _load(m_page + 1); });
    pagingRow->addWidget(m_next);
    pagingRow->addStretch();
    body->addWidget(m_paging);
    column->addLayout(body, 1);

    followLanguage(*this, tr, [this] {
        retranslateFilters();
        rebuildCards();
    });
    render();
    _load(0);
}

QString MarketCustomerVerificationsPage::_statusLabel(const QString& status) {
    if (status == u"APPROVED")
        return QStringLiteral("market_verifications.approved");
    if (status == u"REJECTED")
        return QStringLiteral("market_verifications.rejected");
    return QStringLiteral("market_verifications.pending");
}

QColor MarketCustomerVerificationsPage::_statusColor(const QString& status) {
    if (status == u"APPROVED")
        return QColor::fromRgba(0xFF047857);
    if (status == u"REJECTED")
        return QColor::fromRgba(0xFFB42318);
    return QColor::fromRgba(0xFFB45309);
}

QString MarketCustomerVerificationsPage::_formatDate(const QDateTime& moment) {
    return moment.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

QUrl MarketCustomerVerificationsPage::documentAddress(const QString& id) const {
    try {
        // The client keeps the id one segment of the server's own download address.
        return QUrl(m_client.getImageUrl(id));
    } catch (const InvalidPathSegment&) {
        return {};
    }
}

bool MarketCustomerVerificationsPage::documentPresent(const std::optional<QString>& id) {
    return id && !id->isEmpty() && *id != u"null";
}

QCoro::Task<void> MarketCustomerVerificationsPage::_load(std::optional<int> page) {
    if (page)
        m_page = std::max(0, *page);
    return runCareLoad(
        this, m_load, [this] { render(); },
        [this] { return m_service.fetch(m_businessId, m_page, m_search->text(), m_status); },
        [this](MarketCustomerVerificationPageData data) {
            m_items = std::move(data.items);
            m_totalPages = static_cast<int>(std::clamp<qint64>(data.totalPages, 0, 1 << 20));
            m_page = static_cast<int>(std::clamp<qint64>(data.page, 0, 1 << 20));
            rebuildCards();
        });
}

void MarketCustomerVerificationsPage::render() {
    m_refresh->setEnabled(!m_load.loading);
    m_errorLine->setVisible(m_load.error.has_value());
    m_errorLine->setText(m_load.error.value_or(QString()));
    m_listStack->setCurrentWidget(m_load.loading      ? m_spinner
                                  : m_items.isEmpty() ? m_empty
                                                      : static_cast<QWidget*>(m_scroll));
    m_paging->setVisible(!m_load.loading && m_totalPages > 1);
    m_previous->setEnabled(m_page >= 1);
    m_next->setEnabled(m_page + 1 < m_totalPages);
    m_pageText->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(m_totalPages));
}

void MarketCustomerVerificationsPage::retranslateFilters() {
    for (int i = 0; i < m_statusChoice->count(); ++i) {
        const QString status = m_statusChoice->itemData(i).toString();
        m_statusChoice->setItemText(
            i, m_tr.text(status == u"ALL" ? QStringLiteral("market_verifications.all") : _statusLabel(status)));
    }
    m_statusChoice->setCurrentIndex(m_statusChoice->findData(m_status));
}

void MarketCustomerVerificationsPage::rebuildCards() {
    retireLayoutItems(*m_cards);
    QWidget* host = m_scroll->widget();
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        const MarketCustomerVerificationItem& item = m_items[index];
        const QColor color = _statusColor(item.status);
        auto* card = new TapFrame([this, item] { _openDetails(item); }, host);
        card->setObjectName(QStringLiteral("verificationCard"));
        card->setStyleSheet(verificationCardSheet(color));
        auto* row = insetRow(card, 14, 12, 12);
        auto* avatar = new QLabel(card);
        avatar->setFixedSize(40, 40);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(verificationAvatarSheet(color));
        avatar->setPixmap(AppStyle::icon(QStringLiteral("person"), color, 24).pixmap(24, 24));
        row->addWidget(avatar);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = plainLabel(item.customerName, card, QStringLiteral("verificationName"));
        name->setFont(careBold(*card));
        texts->addWidget(name);
        texts->addWidget(plainLabel(item.primaryPhone + QStringLiteral(" · ") + item.secondaryPhone, card,
                                    QStringLiteral("verificationPhones")));
        if (item.submittedAt) {
            auto* submitted =
                plainLabel(m_tr.text(QStringLiteral("market_verifications.submitted")) + _formatDate(*item.submittedAt),
                           card, QStringLiteral("verificationSubmitted"));
            submitted->setProperty("muted", true);
            texts->addWidget(submitted);
        }
        row->addLayout(texts, 1);
        row->addWidget(
            verificationPill(m_tr.text(_statusLabel(item.status)), color, card, QStringLiteral("verificationStatus")),
            0, Qt::AlignVCenter);
        auto* arrow = iconGlyph(card, QStringLiteral("chevron_right"), QColor(0x94, 0xA3, 0xB8), 22);
        row->addWidget(arrow);
        m_cards->addWidget(card);
    }
}

AppDialog* MarketCustomerVerificationsPage::_openDetails(MarketCustomerVerificationItem item) {
    auto* dialog = new AppDialog(item.customerName, this);
    dialog->setObjectName(QStringLiteral("verificationDetailsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QScreen* shownOn = screen();
    const int screenHeight = shownOn ? shownOn->availableGeometry().height() : 800;
    const int width = std::min(640, std::max(320, static_cast<int>(window()->width() * 0.95)));
    dialog->setMaximumWidth(640);
    dialog->setMaximumHeight(static_cast<int>(screenHeight * 0.88));
    dialog->resize(width, dialog->height());
    const QColor color = _statusColor(item.status);

    auto* head = new QHBoxLayout;
    auto* subtitle = plainLabel(item.username && !item.username->isEmpty()
                                    ? QStringLiteral("@") + *item.username
                                    : m_tr.text(QStringLiteral("market_verifications.profile")),
                                dialog, QStringLiteral("verificationSubtitle"));
    subtitle->setProperty("muted", true);
    head->addWidget(subtitle, 1);
    head->addWidget(verificationPill(m_tr.text(_statusLabel(item.status)), color, dialog,
                                     QStringLiteral("verificationStatusPill")));
    dialog->content()->addLayout(head);

    QScrollArea* scroll = framelessScroll(dialog);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("careDialogContent"));
    auto* column = insetColumn(content, 0, 4, 10);
    const auto section = [&](const QString& key) {
        auto* title = plainLabel(m_tr.text(key), content, QStringLiteral("verificationSection"));
        title->setFont(careBold(*content, 1.05));
        column->addWidget(title);
    };

    section(QStringLiteral("market_verifications.contact"));
    QList<QFrame*> tiles{
        verificationInfoTile(m_tr.text(QStringLiteral("market_verifications.primary_phone")), item.primaryPhone,
                             content, QStringLiteral("verificationPrimaryPhone")),
        verificationInfoTile(m_tr.text(QStringLiteral("market_verifications.secondary_phone")), item.secondaryPhone,
                             content, QStringLiteral("verificationSecondaryPhone")),
        verificationInfoTile(m_tr.text(QStringLiteral("market_verifications.card_number")),
                             item.cardNumber.value_or(m_tr.text(QStringLiteral("market_verifications.not_entered"))),
                             content, QStringLiteral("verificationCardNumber")),
    };
    if (item.submittedAt)
        tiles.append(verificationInfoTile(m_tr.text(QStringLiteral("market_verifications.submitted_at")),
                                          _formatDate(*item.submittedAt), content,
                                          QStringLiteral("verificationSubmittedAt")));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const int perRow = width - 48 > 500 ? 2 : 1;
    for (qsizetype i = 0; i < tiles.size(); ++i)
        grid->addWidget(tiles[i], static_cast<int>(i / perRow), static_cast<int>(i % perRow));
    column->addLayout(grid);

    if (item.rejectionReason && !item.rejectionReason->trimmed().isEmpty()) {
        auto* reason =
            plainLabel(m_tr.text(QStringLiteral("market_verifications.rejection_reason")) + *item.rejectionReason,
                       content, QStringLiteral("verificationRejectionReason"), LabelWrap::Words);
        reason->setProperty("careRejection", true);
        column->addWidget(reason);
    }

    section(QStringLiteral("market_verifications.documents"));
    const std::pair<QString, std::optional<QString>> documents[] = {
        {QStringLiteral("market_verifications.passport_front"), item.passportFrontAttachmentId},
        {QStringLiteral("market_verifications.passport_back"), item.passportBackAttachmentId},
        {QStringLiteral("market_verifications.card_photo"), item.cardAttachmentId},
    };
    for (const auto& [key, id] : documents) {
        const bool present = documentPresent(id);
        const QUrl address = present ? documentAddress(*id) : QUrl();
        auto* tile = new TapFrame(present ? std::function<void()>([this, address] {
                                      // Only a web address leaves the program; the server's own download address is
                                      // one.
                                      if (m_openUrl && (address.scheme() == u"https" || address.scheme() == u"http"))
                                          m_openUrl(address);
                                  })
                                          : std::function<void()>(),
                                  content);
        tile->setObjectName(present ? QStringLiteral("verificationDocument")
                                    : QStringLiteral("verificationDocumentMissing"));
        tile->setProperty(present ? "careTile" : "careTileMissing", true);
        auto* row = insetRow(tile, 12, 10);
        auto* icon = iconGlyph(tile, present ? QStringLiteral("description") : QStringLiteral("block"),
                               present ? QColor(0x33, 0x7A, 0xFF) : QColor(0x94, 0xA3, 0xB8), 22);
        row->addWidget(icon);
        const QString label = m_tr.text(key);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        if (present) {
            auto* title = plainLabel(label, tile, QStringLiteral("verificationDocumentLabel"));
            title->setFont(careBold(*tile));
            texts->addWidget(title);
            auto* open = plainLabel(m_tr.text(QStringLiteral("market_verifications.open_document")), tile,
                                    QStringLiteral("verificationDocumentOpen"));
            texts->addWidget(open);
        } else {
            auto* missing = plainLabel(m_tr.text(QStringLiteral("market_verifications.document_missing"))
                                           .replace(QStringLiteral("{label}"), label),
                                       tile, QStringLiteral("verificationDocumentLabel"));
            missing->setProperty("muted", true);
            texts->addWidget(missing);
        }
        row->addLayout(texts, 1);
        if (present) {
            auto* arrow = iconGlyph(tile, QStringLiteral("open_in_new"), QColor(0x33, 0x7A, 0xFF), 18);
            row->addWidget(arrow);
        }
        column->addWidget(tile);
    }
    column->addStretch();
    scroll->setWidget(content);
    // As tall as the content, within the dialog's share of the screen; beyond it, it scrolls.
    scroll->setMinimumHeight(std::min(content->sizeHint().height(), static_cast<int>(screenHeight * 0.88) - 180));
    dialog->content()->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    const QPointer<AppDialog> shown(dialog);
    if (item.status == u"APPROVED") {
        auto* close = new QPushButton(m_tr.text(QStringLiteral("Yopish")), dialog);
        close->setObjectName(QStringLiteral("verificationClose"));
        connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
        actions->addWidget(close, 1);
    } else {
        const bool busy = m_reviewing.contains(item.id);
        auto* reject = new QPushButton(m_tr.text(QStringLiteral("market_verifications.reject")), dialog);
        reject->setObjectName(QStringLiteral("verificationReject"));
        reject->setProperty("careOutlinedDanger", true);
        reject->setEnabled(!busy);
        connect(reject, &QPushButton::clicked, this, [this, shown, item] { rejectFrom(shown, item); });
        actions->addWidget(reject, 1);
        auto* approve = new QPushButton(m_tr.text(QStringLiteral("market_verifications.approve")), dialog);
        approve->setObjectName(QStringLiteral("verificationApprove"));
        approve->setProperty("careApprove", true);
        approve->setEnabled(!busy);
        connect(approve, &QPushButton::clicked, this, [this, shown, item] {
            if (shown)
                shown->accept();
            _review(item, QStringLiteral("APPROVED"));
        });
        actions->addWidget(approve, 1);
    }
    dialog->content()->addLayout(actions);
    dialog->open();
    return dialog;
}

QCoro::Task<void> MarketCustomerVerificationsPage::rejectFrom(QPointer<AppDialog> details,
                                                              MarketCustomerVerificationItem item) {
    const QPointer<MarketCustomerVerificationsPage> self(this);
    auto asking = _rejectionReason(
        details ? static_cast<QWidget*>(details.data()) : this,
        [this, item](QString reason) { return _sendReview(item, QStringLiteral("REJECTED"), std::move(reason)); });
    const bool rejected = co_await asking;
    if (!self || !rejected)
        co_return;
    if (details)
        details->accept();
}

QCoro::Task<bool> MarketCustomerVerificationsPage::_rejectionReason(
    QWidget* over, std::function<QCoro::Task<std::optional<QString>>(QString)> send) {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("market_verifications.reject_title")), over);
    dialog->setObjectName(QStringLiteral("verificationRejectDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->content()->addWidget(
        plainLabel(m_tr.text(QStringLiteral("market_verifications.reject_text")), dialog, LabelWrap::Words));
    auto* field = new MultiLineInput(3, 3, dialog);
    field->setObjectName(QStringLiteral("verificationRejectReason"));
    field->setPlaceholderText(m_tr.text(QStringLiteral("market_verifications.reject_hint")));
    dialog->content()->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(m_tr.text(QStringLiteral("Bekor qilish")), dialog);
    cancel->setObjectName(QStringLiteral("verificationRejectCancel"));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* confirm = new QPushButton(m_tr.text(QStringLiteral("market_verifications.reject")), dialog);
    confirm->setObjectName(QStringLiteral("verificationRejectConfirm"));
    confirm->setProperty("role", QStringLiteral("danger"));
    connect(confirm, &QPushButton::clicked, dialog, [dialog, confirm, field, send = std::move(send)] {
        submitForm(*dialog, *confirm, [send, reason = field->toPlainText().trimmed()] { return send(reason); });
    });
    buttons->addWidget(confirm);
    dialog->content()->addLayout(buttons);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    field->setFocus();
    const bool accepted = co_await opening;
    co_return accepted;
}

QCoro::Task<void> MarketCustomerVerificationsPage::_review(MarketCustomerVerificationItem item, QString decision,
                                                           std::optional<QString> reason) {
    const QPointer<MarketCustomerVerificationsPage> self(this);
    auto sending = _sendReview(std::move(item), std::move(decision), std::move(reason));
    const std::optional<QString> failure = co_await sending;
    if (self && failure && !failure->isEmpty())
        _showMessage(*failure, true);
}

QCoro::Task<std::optional<QString>> MarketCustomerVerificationsPage::_sendReview(MarketCustomerVerificationItem item,
                                                                                 QString decision,
                                                                                 std::optional<QString> reason) {
    // One decision per request at a time: a second click while the first is out sends nothing.
    if (m_reviewing.contains(item.id))
        co_return QString();
    const QPointer<MarketCustomerVerificationsPage> self(this);
    m_reviewing.insert(item.id);
    std::optional<QString> failure;
    try {
        auto sending = m_service.review(m_businessId, item.id, decision, reason);
        co_await sending;
    } catch (const std::exception& error) {
        failure = careFailureText(error);
    }
    if (!self)
        co_return std::nullopt;
    m_reviewing.remove(item.id);
    if (failure)
        co_return failure;
    _showMessage(m_tr.text(decision == u"APPROVED" ? QStringLiteral("market_verifications.approved_message")
                                                   : QStringLiteral("market_verifications.rejected_message")));
    _load();
    co_return std::nullopt;
}

void MarketCustomerVerificationsPage::_showMessage(const QString& text, bool error) {
    showCareMessage(this, text, error, 4, kVerificationRed);
}

void MarketCustomerVerificationsPage::arrangeFilters() {
    const bool wide = width() - 32 >= 560;
    m_filters->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide)
        m_statusBox->setFixedWidth(190);
    else {
        m_statusBox->setMinimumWidth(0);
        m_statusBox->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void MarketCustomerVerificationsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeFilters();
}

}  // namespace kavsar::market_care
