#include "features/transfers/view/new_exchange_screen.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "features/stock/form_head.h"
#include "features/stock/stock_pick_dialog.h"
#include "features/stock/stock_requests.h"
#include "features/transfers/notice_colours.h"
#include "features/transfers/transfer_rules.h"
#include "features/transfers/widgets/editor_fields.h"
#include "features/transfers/widgets/price_input_cell.h"
#include "features/transfers/widgets/tinted_note.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/bin_button.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/field_frame.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/typed_amount.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <qcorotimer.h>

#include <cmath>
#include <functional>

namespace kavsar::transfers {

namespace {

QString exchangeMoney(const Tr& tr, double value) {
    return stock::groupedWhole(value) + u' ' + ShownUnits::som(tr);
}

// The box typed in within `container`, found again by its name after the container was
// built anew.
struct ExchangeFocusedBox {
    QString name;
    int cursor = 0;
};

ExchangeFocusedBox exchangeFocusedBox(const QWidget* container) {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || !container->isAncestorOf(box))
        return {};
    return {box->objectName(), box->cursorPosition()};
}

void exchangeRestoreFocus(QWidget* container, const ExchangeFocusedBox& focused) {
    if (focused.name.isEmpty())
        return;
    if (auto* box = container->findChild<QLineEdit*>(focused.name)) {
        box->setFocus();
        box->setCursorPosition(focused.cursor);
    }
}

void exchangeClearRows(QVBoxLayout* rows) {
    deleteLayoutItems(*rows);
}

// Builds the rows of `container` (inside `area`) anew with `fill`, or leaves them empty when
// they are not `shown`; the box being typed in keeps the focus and the list its scroll place.
void exchangeRebuildRows(QWidget* container, QScrollArea* area, QVBoxLayout* rows, bool shown,
                         const std::function<void()>& fill) {
    const ExchangeFocusedBox focused = exchangeFocusedBox(container);
    const int scrolled = area->verticalScrollBar()->value();
    exchangeClearRows(rows);
    if (!shown)
        return;
    fill();
    exchangeRestoreFocus(container, focused);
    QTimer::singleShot(0, area, [area, scrolled] { area->verticalScrollBar()->setValue(scrolled); });
}

// A quantity as a new box of the table shows it: 3, not 3.0; 2.5.
QString tableQuantityText(double quantity) {
    return QString::number(quantity, 'f', QLocale::FloatingPointShortest);
}

QWidget* exchangeTableTitle(const QString& icon, const QString& text, const QString& name, QWidget* parent) {
    auto* title = new QWidget(parent);
    title->setObjectName(name);
    auto* row = insetRow(title, {0, 8, 0, 4});
    auto* picture = new QLabel(title);
    AppStyle::setIcon(*picture, icon, AppColors::text, 18);
    row->addWidget(picture);
    QLabel* label = plainLabel(text, title, QStringLiteral("exchangeTableTitleText"));
    row->addWidget(label, 1);
    return title;
}

QWidget* exchangeTableNote(const QString& icon, const QString& text, const QString& name, const QString& tone,
                           QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setProperty("tone", tone);
    auto* row = new QHBoxLayout(box);
    auto* picture = new QLabel(box);
    AppStyle::setIcon(*picture, icon, QColor(0x60, 0x7D, 0x8B), 22);
    row->addStretch();
    row->addWidget(picture);
    row->addWidget(plainLabel(text, box, LabelWrap::Words));
    row->addStretch();
    return box;
}

}  // namespace

NewExchangeScreen::NewExchangeScreen(ApiClient& client, const Tr& tr, TransferEditorInput input, QWidget* parent,
                                     counter::CameraScannerFactory cameras, SessionDrafts* drafts)
    : QWidget(parent), m_client(client), m_tr(tr), m_cameras(std::move(cameras)) {
    setObjectName(QStringLiteral("newExchangeScreen"));
    const bool productsFixed = input.productsFixed;
    const bool keptOnSessionEnd = drafts && !input.transfer && !productsFixed;
    m_bloc =
        std::make_unique<TransferEditorBloc>(client, std::move(input), kavsar::configOf(NumberFormatOption::spaceDot2));
    if (keptOnSessionEnd) {
        drafts->watch(this, QString::fromLatin1(kTransferDraftKey), [bloc = m_bloc.get()]() -> std::optional<QString> {
            const TransferEditorState& state = bloc->state();
            const TransferDocument& document = state.document;
            // A transfer that may have been made is not offered to be made again.
            if (state.saved || bloc->holdsLostTransfer() ||
                (document.lines.isEmpty() && document.description.isEmpty()))
                return std::nullopt;
            return QString::fromUtf8(toolkit::json::toBytes(document.draftJson()));
        });
    }
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("newExchangeTitle"));
    stock::addFormHead(*layout, m_tr, QStringLiteral("newExchangeBack"), m_title, [this] {
        if (!m_closing)
            Q_EMIT finished(false);
    });
    // Notices stand under the title bar for a while.
    m_message = plainLabel(QString(), this, QStringLiteral("newExchangeMessage"), LabelWrap::Words);
    m_message->hide();
    layout->addWidget(m_message);
    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &QTimer::timeout, m_message, &QLabel::hide);
    // While the branches load and while a save is out, a progress indicator stands alone.
    m_busy = new QWidget(this);
    m_busy->setObjectName(QStringLiteral("newExchangeBusy"));
    auto* busyLayout = new QVBoxLayout(m_busy);
    QProgressBar* progress = busyBar(m_busy);
    progress->setMaximumWidth(240);
    busyLayout->addWidget(progress, 0, Qt::AlignCenter);
    layout->addWidget(m_busy, 1);
    // The document's fields scroll away with the lines below them; the picking panel stops at
    // the top of the view and stays there while the lines scroll on.
    m_scroll = framelessScroll(this, QStringLiteral("newExchangeScroll"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("newExchangeContent"));
    auto* header = flushColumn(content);
    m_scroll->setWidget(content);
    layout->addWidget(m_scroll, 1);
    m_operation = new TintedNote(0.08, 0.25, this);
    m_operation->setObjectName(QStringLiteral("newExchangeOperation"));
    header->addWidget(m_operation);
    // Each dropdown and the comment in its box, the label inside over it; the branch labels
    // change with the mode.
    const auto labelled = [this](QWidget* control, QLabel*& label, const QString& name) {
        label = plainLabel(QString(), this, name);
        return fieldBox(control, label, this);
    };
    auto* branches = new QHBoxLayout;
    m_sender = new QComboBox(this);
    m_sender->setObjectName(QStringLiteral("newExchangeSender"));
    m_receiver = new QComboBox(this);
    m_receiver->setObjectName(QStringLiteral("newExchangeReceiver"));
    branches->addWidget(labelled(m_sender, m_senderLabel, QStringLiteral("newExchangeSenderLabel")), 1);
    branches->addWidget(labelled(m_receiver, m_receiverLabel, QStringLiteral("newExchangeReceiverLabel")), 1);
    header->addLayout(branches);
    auto* choices = new QHBoxLayout;
    m_status = new QComboBox(this);
    m_status->setObjectName(QStringLiteral("newExchangeStatus"));
    m_priceType = new QComboBox(this);
    m_priceType->setObjectName(QStringLiteral("newExchangePriceType"));
    for (const PriceTypeChoice& type : transferPriceTypes())
        m_priceType->addItem(type.label, type.id);
    choices->addWidget(labelled(m_status, m_statusLabel, QStringLiteral("newExchangeStatusLabel")), 1);
    choices->addWidget(fieldBox(m_priceType, nullptr, this), 1, Qt::AlignBottom);
    header->addLayout(choices);
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("newExchangeComment"));
    QLabel* commentLabel = nullptr;
    header->addWidget(labelled(m_comment, commentLabel, QStringLiteral("newExchangeCommentLabel")));
    commentLabel->setText(m_tr.text(QStringLiteral("transfer.comment")));
    // The panel stands over the view, in the place its slot keeps free among the fields.
    m_pickingSlot = new QWidget(content);
    m_pickingSlot->setObjectName(QStringLiteral("newExchangePickingSlot"));
    m_pickingSlot->setFixedHeight(kPickingHeight);
    header->addWidget(m_pickingSlot);
    auto* picking = new QWidget(m_scroll->viewport());
    m_picking = picking;
    picking->setObjectName(QStringLiteral("newExchangePicking"));
    picking->setAutoFillBackground(true);
    auto* pickingLayout = insetColumn(picking, {0, 8, 0, 8});
    auto* modes = new QHBoxLayout;
    const auto modeButton = [&](const QString& name, const QString& icon, const QString& key) {
        auto* button = new QPushButton(m_tr.text(key), picking);
        button->setObjectName(name);
        button->setCheckable(true);
        button->setProperty("modeIcon", icon);
        // The sheet fills the button of the current mode.
        button->setProperty("exchangeMode", true);
        modes->addWidget(button, 1);
        return button;
    };
    m_quickMode = modeButton(QStringLiteral("newExchangeQuickMode"), QStringLiteral("bolt"),
                             QStringLiteral("transfer.quick_search"));
    m_tableMode = modeButton(QStringLiteral("newExchangeTableMode"), QStringLiteral("table_rows"),
                             QStringLiteral("transfer.table_search"));
    pickingLayout->addLayout(modes);
    m_search =
        lineField(picking, QStringLiteral("newExchangeSearch"), m_tr.text(QStringLiteral("transfer.search_product")));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    m_scan = iconButton(picking, QStringLiteral("newExchangeScan"), m_tr, QStringLiteral("Skanerlash"),
                        QStringLiteral("qr_code_scanner"), AppColors::text, 22);
    m_scan->setFlat(true);
    searchRow->addWidget(m_scan);
    pickingLayout->addLayout(searchRow);
    // The two rows stand in the middle of the panel's fixed height.
    pickingLayout->insertStretch(0, 1);
    pickingLayout->addStretch(1);
    if (productsFixed) {
        m_pickingSlot->hide();
        picking->hide();
    }
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kSearchPause);
    const auto rowsOf = [content](const QString& name, QVBoxLayout** rows) {
        auto* inner = new QWidget(content);
        inner->setObjectName(name);
        *rows = new QVBoxLayout(inner);
        (*rows)->setContentsMargins(0, 0, 0, 0);
        return inner;
    };
    m_cards = rowsOf(QStringLiteral("newExchangeCards"), &m_cardRows);
    header->addWidget(m_cards);
    m_table = rowsOf(QStringLiteral("newExchangeTable"), &m_tableRows);
    m_table->hide();
    header->addWidget(m_table);
    header->addStretch(1);
    m_table->installEventFilter(this);
    m_pickingSlot->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &NewExchangeScreen::placePicking);
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("newExchangeFooter"));
    auto* footer = flushColumn(m_footer);
    auto* totalRow = new QHBoxLayout;
    QLabel* totalCaption = translatedLabel(m_tr, QStringLiteral("new_exchange.total"), m_footer, QString());
    totalRow->addWidget(totalCaption);
    m_total = plainLabel(QString(), m_footer, QStringLiteral("newExchangeTotal"));
    totalRow->addWidget(m_total, 0, Qt::AlignRight);
    footer->addLayout(totalRow);
    m_save = roleButton(QString(), m_footer, QStringLiteral("newExchangeSave"), ButtonRole::primary);
    footer->addWidget(m_save);
    layout->addWidget(m_footer);

    namespace ev = transfer_editor_event;
    connect(m_sender, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ev::SenderChosen{m_sender->itemData(index).toString()}); });
    connect(m_receiver, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ev::ReceiverChosen{m_receiver->itemData(index).toString()}); });
    connect(m_status, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ev::StatusChosen{m_status->itemData(index).toString()}); });
    connect(m_priceType, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ev::PriceTypeChosen{m_priceType->itemData(index).toString()}); });
    connect(m_comment, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(ev::CommentTyped{text}); });
    // Every change of the field, of its text or of its cursor, waits for a pause in typing
    // before it searches; Return searches at once.
    const auto searchChanged = [this] {
        m_searchTimer->stop();
        if (m_search->text().trimmed().isEmpty())
            m_bloc->add(ev::SearchEmptied{});
        else
            m_searchTimer->start();
        renderTable();
    };
    connect(m_search, &QLineEdit::textChanged, this, searchChanged);
    connect(m_search, &QLineEdit::cursorPositionChanged, this, searchChanged);
    connect(m_searchTimer, &QTimer::timeout, this, &NewExchangeScreen::searchNow);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_searchTimer->stop();
        searchNow();
    });
    connect(m_scan, &QPushButton::clicked, this, &NewExchangeScreen::openScanner);
    connect(m_quickMode, &QPushButton::clicked, this, [this] { chooseSelectionMode(ProductSelectionMode::quick); });
    connect(m_tableMode, &QPushButton::clicked, this, [this] { chooseSelectionMode(ProductSelectionMode::table); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(ev::SubmitWanted{}); });
    // Drawn at the next turn of the event loop: a button that caused the change may still be
    // delivering its click when its card or row is rebuilt.
    connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, this, &NewExchangeScreen::render,
            Qt::QueuedConnection);
    // The title, the notes and the cards are drawn again in the language chosen.
    connect(&m_tr, &Tr::languageChanged, this, &NewExchangeScreen::render);
    render();
    m_bloc->add(ev::Started{});
}

NewExchangeScreen::~NewExchangeScreen() {
    // The camera is let go with the dialog, before the editor's state it reports to.
    delete m_scanner;
}

void NewExchangeScreen::showNotice(const QString& text, quint32 color, int shownFor) {
    m_message->setText(text);
    // The sheet fills the notice in the colour of what it tells: a success, a step to take first, a failure.
    const QString tone = color == kTransferGreen    ? QStringLiteral("good")
                         : color == kTransferOrange ? QStringLiteral("warn")
                                                    : QStringLiteral("bad");
    if (m_message->property("tone").toString() != tone) {
        m_message->setProperty("tone", tone);
        repolish(*m_message);
    }
    m_message->show();
    m_messageTimer->start(shownFor);
}

namespace {

Q_LOGGING_CATEGORY(lcExchangeScanner, "kavsar.products.transfer_scanner")

void paintScanLine(QFrame* line, bool handling) {
    line->setProperty("handling", handling);
    repolish(*line);
}

// The first found entry whose barcode is the whole code, else the first entry.
const boost::json::object& scannedEntry(const QList<boost::json::object>& found, const QString& code) {
    for (const boost::json::object& entry : found) {
        const boost::json::value* barcode = entry.if_contains("barcode");
        if (barcode && barcode->is_string() && toolkit::json::toQString(barcode->as_string()) == code)
            return entry;
    }
    return found.first();
}

// The warning under a line that takes more than the sender holds.
QLabel* overStockWarning(const Tr& tr, QWidget* parent, const QString& objectName) {
    QLabel* warning = plainLabel(tr.text(QStringLiteral("new_exchange.over")), parent, objectName);
    warning->setProperty("exchangeText", "over");
    return warning;
}

// The products of the sender's stock found for `text`, or none (no stored token, an answer
// that is no usable one).
using FoundProducts = std::optional<QList<boost::json::object>>;

QCoro::Task<FoundProducts> searchSenderStock(ApiClient& client, QString branchId, QString text) {
    try {
        QCoro::Task<FoundProducts> searching = stock::searchBranchProducts(client, branchId, text);
        FoundProducts found = co_await searching;
        co_return found;
    } catch (const NoStoredToken&) {
        co_return std::nullopt;
    }
}

// Searches one scanned code in the sender's stock and adds one of its product.
QCoro::Task<void> handleScannedCode(QPointer<NewExchangeScreen> self, ApiClient& client, const Tr& tr,
                                    TransferEditorBloc& bloc, QString code,
                                    std::function<void(const QString&, quint32, int)> notice) {
    const std::optional<QString> sender = bloc.state().document.senderId;
    if (!sender) {
        notice(tr.text(QStringLiteral("new_exchange.choose_sender")), 0xFFFF9800, NewExchangeScreen::kNoticeTime);
        co_return;
    }
    FoundProducts found;
    try {
        QCoro::Task<FoundProducts> searching = searchSenderStock(client, *sender, code);
        found = co_await searching;
    } catch (const std::exception& error) {
        qCWarning(lcExchangeScanner).noquote() << "the scanned code was not searched:" << error.what();
        co_return;
    }
    if (!self || !found)
        co_return;
    if (found->isEmpty()) {
        notice(tr.text(QStringLiteral("new_exchange.not_found")).arg(code), 0xFFF44336, NewExchangeScreen::kNoticeTime);
        co_return;
    }
    const boost::json::object entry = scannedEntry(*found, code);
    bloc.add(transfers::transfer_editor_event::ProductsFound{{entry}});
    // The system's own sound confirms the scan.
    QApplication::beep();
    notice(tr.text(QStringLiteral("new_exchange.added")).arg(stock::shownValue(entry.if_contains("name"))), 0xFF4CAF50,
           NewExchangeScreen::kShortNotice);
}

}  // namespace

void NewExchangeScreen::openScanner() {
    if (!m_bloc->state().document.senderId) {
        showNotice(m_tr.text(QStringLiteral("new_exchange.choose_before_scan")), 0xFFFF9800);
        return;
    }
    if (m_scanner) {
        m_scanner->raise();
        return;
    }
    auto* dialog = new QDialog(this);
    m_scanner = dialog;
    dialog->setObjectName(QStringLiteral("newExchangeScanner"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (m_scanner == dialog)
            m_scanner = nullptr;
    });
    std::unique_ptr<counter::CameraScanner> owned = m_cameras ? m_cameras() : counter::makeDefaultCameraScanner();
    counter::CameraScanner* camera = owned.release();
    camera->setParent(dialog);
    auto* area = new QWidget(dialog);
    area->setFixedSize(400, 350);
    QWidget* preview = camera->createPreview(area);
    preview->setGeometry(area->rect());
    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("newExchangeScanLine"));
    line->setGeometry(0, area->height() / 2 - 1, area->width(), 3);
    paintScanLine(line, m_scanBusy);
    auto* close = iconButton(area, QStringLiteral("newExchangeScannerClose"), m_tr, QStringLiteral("Yopish"),
                             QStringLiteral("close"), Qt::white, 18);
    close->setGeometry(area->width() - 40, 8, 32, 32);
    auto* column = flushColumn(dialog);
    column->addWidget(area);
    connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    connect(dialog, &QDialog::finished, camera, &counter::CameraScanner::stop);
    QPointer<NewExchangeScreen> self(this);
    connect(camera, &counter::CameraScanner::detected, this, [self, dialog, line](const QStringList& values) {
        if (!self || self->m_scanBusy)
            return;
        [](QPointer<NewExchangeScreen> self, QPointer<QDialog> dialog, QPointer<QFrame> line,
           QStringList values) -> QCoro::Task<void> {
            for (const QString& code : values) {
                if (code.isEmpty())
                    continue;
                if (!self || !dialog)
                    co_return;
                self->m_scanBusy = true;
                paintScanLine(line, true);
                QCoro::Task<void> handling =
                    handleScannedCode(self, self->m_client, self->m_tr, *self->m_bloc, code,
                                      [self](const QString& text, quint32 color, int shownFor) {
                                          if (self)
                                              self->showNotice(text, color, shownFor);
                                      });
                co_await handling;
                QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(kScanPause));
                co_await pause;
                if (!self)
                    co_return;
                self->m_scanBusy = false;
                // A scanner closed during the pause and opened again has a line of its own, drawn
                // busy when it opened: that is the one now listening.
                if (self->m_scanner) {
                    if (auto* shown = self->m_scanner->findChild<QFrame*>(QStringLiteral("newExchangeScanLine")))
                        paintScanLine(shown, false);
                }
            }
        }(self, dialog, line, values);
    });
    dialog->open();
    camera->start();
}

QString NewExchangeScreen::message() const {
    return m_messageTimer->isActive() ? m_message->text() : QString();
}

void NewExchangeScreen::fillBranches(QComboBox* box, const QList<TransferBranch>& branches,
                                     const std::optional<QString>& id) {
    QList<std::pair<QString, QString>> items;
    for (const TransferBranch& branch : branches)
        items.append({branch.id, branch.name});
    fillDropdown(*box, items, id);
}

void NewExchangeScreen::render() {
    const TransferEditorState& state = m_bloc->state();
    const TransferDocument& document = state.document;
    const bool request = document.mode == ExchangeOperationMode::request;
    m_title->setText(document.isEdit() ? m_tr.text(QStringLiteral("new_exchange.edit"))
                     : request         ? m_tr.text(QStringLiteral("new_exchange.request"))
                                       : m_tr.text(QStringLiteral("transfer.new_transfer")));
    m_senderLabel->setText(request ? m_tr.text(QStringLiteral("new_exchange.request_sender"))
                                   : m_tr.text(QStringLiteral("transfer.sender_branch")));
    m_receiverLabel->setText(request ? m_tr.text(QStringLiteral("new_exchange.request_receiver"))
                                     : m_tr.text(QStringLiteral("transfer.receiver_branch")));
    m_statusLabel->setText(m_tr.text(QStringLiteral("transfer.select_status")));
    m_operation->setVisible(!document.isEdit());
    if (request)
        m_operation->setNote(QStringLiteral("move_to_inbox"), 0xFFFF9800,
                             m_tr.text(QStringLiteral("new_exchange.request_note_title")),
                             m_tr.text(QStringLiteral("new_exchange.request_note")));
    else
        m_operation->setNote(QStringLiteral("outbox"), 0xFF2196F3,
                             m_tr.text(QStringLiteral("new_exchange.send_note_title")),
                             m_tr.text(QStringLiteral("new_exchange.send_note")));
    QList<TransferBranch> senders = request ? state.businessBranches : state.userBranches;
    QList<TransferBranch> receivers = request ? state.userBranches : state.businessBranches;
    if (request)
        senders.removeIf([&](const TransferBranch& b) { return document.receiverId && b.id == *document.receiverId; });
    else
        receivers.removeIf([&](const TransferBranch& b) { return document.senderId && b.id == *document.senderId; });
    fillBranches(m_sender, senders, document.senderId);
    fillBranches(m_receiver, receivers, document.receiverId);
    QList<std::pair<QString, QString>> statuses;
    for (const boost::json::object& status : state.statuses) {
        // The server names a status by its code; a code the translation files know is shown by
        // its name, any other as sent.
        const QString code = stock::shownValue(status.if_contains("status"));
        const QString key = QStringLiteral("purchase_status2.") + code;
        const QString name = m_tr.text(key);
        statuses.append({stock::shownValue(status.if_contains("id")), name == key ? code : name});
    }
    fillDropdown(*m_status, statuses, document.statusId);
    // The status box goes with its dropdown and label.
    m_status->parentWidget()->setVisible(!document.isEdit());
    m_priceType->setCurrentIndex(m_priceType->findData(document.priceType));
    if (m_comment->text() != document.description)
        m_comment->setText(document.description);
    const bool table = state.selectionMode == ProductSelectionMode::table;
    for (QPushButton* mode : {m_quickMode, m_tableMode}) {
        const bool current = (mode == m_tableMode) == table;
        mode->setChecked(current);
        mode->setIcon(AppStyle::icon(mode->property("modeIcon").toString(),
                                     current ? QColor(Qt::white) : QColor(0x21, 0x96, 0xF3), 18));
    }
    m_cards->setVisible(!table);
    m_table->setVisible(table);
    // A price cell takes its price when it is first shown: one shown again after another
    // price type starts from the price the line has by then.
    if (document.priceType != kPriceCustom) {
        m_priceTexts.clear();
        m_cardPriceTexts.clear();
    }
    renderLines();
    renderTable();
    m_total->setText(exchangeMoney(m_tr, document.total(m_bloc->numberFormat())));
    m_save->setText(document.isEdit() ? m_tr.text(QStringLiteral("new_exchange.update"))
                                      : m_tr.text(QStringLiteral("transfer.submit")));
    m_save->setEnabled(state.loaded && !state.saving && !state.saved);
    const bool busy = state.loading || state.saving;
    m_busy->setVisible(busy);
    m_scroll->setVisible(!busy);
    m_footer->setVisible(!busy);
    if (state.notice.serial != m_noticeShown) {
        m_noticeShown = state.notice.serial;
        // The save's confirmation stays until the editor closes, a little later.
        // A lost answer's words come as their key, in the interface's language.
        showNotice(isLostAnswerKey(state.notice.text) ? m_tr.text(state.notice.text) : state.notice.text,
                   state.notice.color, state.saved ? kShortNotice : kNoticeTime);
    }
    if (state.saved && !m_closing) {
        m_closing = true;
        QTimer::singleShot(kClosePause, this, [this] { Q_EMIT finished(true); });
    }
}

void NewExchangeScreen::renderLines() {
    const TransferEditorState& state = m_bloc->state();
    exchangeRebuildRows(m_cards, m_scroll, m_cardRows, state.selectionMode == ProductSelectionMode::quick, [&] {
        for (int index = 0; index < state.document.lines.size(); ++index)
            m_cardRows->addWidget(lineCard(index, m_cards));
        m_cardRows->addStretch();
    });
}

QWidget* NewExchangeScreen::lineCard(int index, QWidget* parent) {
    const TransferDocument& document = m_bloc->state().document;
    const TransferLine& line = document.lines[index];
    const double quantity = kavsar::readTypedNumber(m_bloc->numberFormat(), line.quantityText).value_or(0.0);
    // Only a warning: the quantity is sent as it is.
    const bool over = quantity > line.amount;
    const QColor red(0xF4, 0x43, 0x36);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("newExchangeCard_%1").arg(index));
    card->setProperty("tone", over ? QStringLiteral("over") : QStringLiteral("plain"));
    auto* row = new QHBoxLayout(card);
    auto* left = new QVBoxLayout;
    QLabel* name =
        plainLabel(QStringLiteral("📌 ") + line.name, card, QStringLiteral("newExchangeCardName"), LabelWrap::Words);
    left->addWidget(name);
    auto* stockRow = new QHBoxLayout;
    auto* stockIcon = new QLabel(card);
    AppStyle::setIcon(*stockIcon, QStringLiteral("inventory_2"), over ? red : QColor(Qt::gray), 14);
    stockRow->addWidget(stockIcon);
    QString stockAmount = QString::fromStdString(toolkit::json::formatDecimal(line.amount));
    if (!line.measurementName.isEmpty())
        stockAmount += u' ' + line.measurementName;
    const QString stockText = m_tr.text(QStringLiteral("new_exchange.stock")).arg(stockAmount);
    QLabel* stock = plainLabel(stockText, card, QStringLiteral("newExchangeCardStock"));
    stock->setProperty("over", over);
    stockRow->addWidget(stock, 1);
    left->addLayout(stockRow);
    if (over)
        left->addWidget(overStockWarning(m_tr, card, QStringLiteral("newExchangeCardOver")));
    const QString key = productSelectionKey(lineRecord(line)).value_or(QStringLiteral("@%1").arg(index));
    if (document.priceType == kPriceCustom) {
        auto* cell = new PriceInputCell(
            m_tr, line.distributedPrice, m_bloc->numberFormat(),
            [this, index](double price) {
                m_bloc->add(transfers::transfer_editor_event::PriceTyped{index, price});
            },
            card);
        cell->setObjectName(QStringLiteral("newExchangePrice_%1").arg(index));
        if (m_cardPriceTexts.contains(key))
            cell->setText(m_cardPriceTexts.value(key));
        connect(cell, &QLineEdit::textEdited, this,
                [this, key](const QString& text) { m_cardPriceTexts.insert(key, text); });
        left->addWidget(cell);
    } else {
        QLabel* price =
            plainLabel(m_tr.text(QStringLiteral("new_exchange.price")).arg(exchangeMoney(m_tr, line.distributedPrice)),
                       card, QStringLiteral("newExchangeCardPrice"));
        left->addWidget(price);
    }
    row->addLayout(left, 3);
    auto* quantityBox = new QLineEdit(line.quantityText, card);
    quantityBox->setObjectName(QStringLiteral("newExchangeQuantity_%1").arg(index));
    quantityBox->setPlaceholderText(m_tr.text(QStringLiteral("new_exchange.quantity")));
    quantityBox->setToolTip(m_tr.text(QStringLiteral("new_exchange.quantity")));
    quantityBox->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    quantityBox->setCursorPosition(int(line.quantityText.size()));
    quantityBox->setProperty("exchangeQuantity", true);
    quantityBox->setProperty("over", over);
    connect(quantityBox, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        m_bloc->add(transfers::transfer_editor_event::QuantityTyped{index, text});
    });
    row->addWidget(quantityBox, 2);
    QPushButton* remove = binButton(card, QStringLiteral("newExchangeRemove_%1").arg(index),
                                    m_tr.text(QStringLiteral("new_exchange.delete")));
    connect(remove, &QPushButton::clicked, this,
            [this, index] { m_bloc->add(transfers::transfer_editor_event::LineRemoved{index}); });
    row->addWidget(remove);
    return card;
}

bool NewExchangeScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::Resize && (m_table->width() >= kWideTable) != m_tableWide)
        renderTable();
    // The slot moves when the fields above it change their height.
    if ((watched == m_pickingSlot || watched == m_scroll->viewport()) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::Hide))
        placePicking();
    return QWidget::eventFilter(watched, event);
}

void NewExchangeScreen::placePicking() {
    if (m_pickingSlot->isHidden())
        return;
    // Where the slot stands in the view, but never above the view's top.
    const int top = m_pickingSlot->mapTo(m_scroll->viewport(), QPoint(0, 0)).y();
    m_picking->setGeometry(0, std::max(0, top), m_scroll->viewport()->width(), kPickingHeight);
    m_picking->raise();
}

void NewExchangeScreen::searchNow() {
    const QString text = m_search->text().trimmed();
    if (text.isEmpty())
        return;
    if (m_bloc->state().selectionMode == ProductSelectionMode::table)
        m_bloc->add(transfers::transfer_editor_event::TableSearchWanted{text});
    else
        searchProducts(text);
}

void NewExchangeScreen::chooseSelectionMode(ProductSelectionMode mode) {
    if (mode == m_bloc->state().selectionMode) {
        render();
        return;
    }
    m_quantityTexts.clear();
    m_priceTexts.clear();
    m_bloc->add(transfers::transfer_editor_event::SelectionModeChosen{mode});
    m_search->clear();
}

void NewExchangeScreen::renderTable() {
    const TransferEditorState& state = m_bloc->state();
    // The table is built again from the state. Out of table mode it holds nothing: its boxes
    // are forgotten with the mode.
    exchangeRebuildRows(m_table, m_scroll, m_tableRows, state.selectionMode == ProductSelectionMode::table, [&] {
        m_tableWide = m_table->width() >= kWideTable;
        const auto addRecords = [&](const QList<boost::json::object>& records, bool selected) {
            for (const boost::json::object& record : records)
                m_tableRows->addWidget(tableRecord(record, selected, m_tableWide, m_table));
        };
        if (!state.tableResults.empty()) {
            m_tableRows->addWidget(exchangeTableTitle(QStringLiteral("search"),
                                                      m_tr.text(QStringLiteral("transfer.search_results")),
                                                      QStringLiteral("transferTableResultsTitle"), m_table));
            if (m_tableWide) {
                auto* header = new QWidget(m_table);
                header->setObjectName(QStringLiteral("transferTableHeader"));
                auto* row = new QHBoxLayout(header);
                const auto column = [&](const QString& text, int stretch) {
                    QLabel* label = plainLabel(text, header, QStringLiteral("transferTableHeading"));
                    row->addWidget(label, stretch);
                    return label;
                };
                column(QStringLiteral("Mahsulot"), 5);
                column(QStringLiteral("Omborda"), 2);
                column(QStringLiteral("Narx"), 2);
                column(m_tr.text(QStringLiteral("transfer.enter_quantity")), 0)->setFixedWidth(125);
                m_tableRows->addWidget(header);
            }
            addRecords(QList<boost::json::object>(state.tableResults.begin(), state.tableResults.end()), false);
        }
        const bool typed = !m_search->text().trimmed().isEmpty();
        if (typed && state.tableResults.empty())
            m_tableRows->addWidget(
                exchangeTableNote(QStringLiteral("search_off"), m_tr.text(QStringLiteral("transfer.no_search_results")),
                                  QStringLiteral("transferTableNoResults"), QStringLiteral("empty"), m_table));
        const QList<TransferLine>& lines = state.document.lines;
        if (!typed && state.tableResults.empty() && lines.isEmpty())
            m_tableRows->addWidget(
                exchangeTableNote(QStringLiteral("table_rows"), m_tr.text(QStringLiteral("transfer.table_search_hint")),
                                  QStringLiteral("transferTableHint"), QStringLiteral("hint"), m_table));
        if (!lines.isEmpty()) {
            m_tableRows->addWidget(exchangeTableTitle(QStringLiteral("check_circle"),
                                                      m_tr.text(QStringLiteral("transfer.selected_products")),
                                                      QStringLiteral("transferTableSelectedTitle"), m_table));
            QList<boost::json::object> records;
            for (const TransferLine& line : lines)
                records.append(lineRecord(line));
            addRecords(records, true);
        }
        m_tableRows->addStretch();
    });
}

QWidget* NewExchangeScreen::tableRecord(const boost::json::object& record, bool selected, bool wide, QWidget* parent) {
    const TransferDocument& document = m_bloc->state().document;
    const QString key = productSelectionKey(record).value_or(QStringLiteral("@%1").arg(m_tableRows->count()));
    const double stock = transferDecimal(record.if_contains("amount"));
    const double quantity = document.selectedQuantity(record, m_bloc->numberFormat());
    // A stock that is not above 0 is not known to the table: it marks nothing against it.
    const bool over = quantity > stock && stock > 0;
    const boost::json::value* name = record.if_contains("name");
    const QString barcode = stock::shownValue(record.if_contains("barcode"));
    auto* frame = new QFrame(parent);
    frame->setObjectName(
        (selected ? QStringLiteral("transferTableSelected_") : QStringLiteral("transferTableResult_")) + key);
    frame->setProperty("tone", over       ? QStringLiteral("over")
                               : selected ? QStringLiteral("selected")
                                          : QStringLiteral("plain"));
    QLabel* title = plainLabel(
        name && !name->is_null() ? stock::shownValue(name) : m_tr.text(QStringLiteral("new_exchange.unknown")), frame,
        QStringLiteral("transferTableName"), LabelWrap::Words);
    QString stockText = QString::fromStdString(toolkit::json::formatDecimal(stock));
    if (const QString unit = stock::shownValue(record.if_contains("measurementName")); !unit.isEmpty())
        stockText += u' ' + unit;
    QLabel* stockLabel =
        plainLabel(wide ? stockText : m_tr.text(QStringLiteral("transfer.stock")) + QStringLiteral(": ") + stockText,
                   frame, QStringLiteral("transferTableStock"));
    stockLabel->setProperty("over", over);
    QWidget* price = tablePriceControl(record, key, frame);
    price->setObjectName(
        (selected ? QStringLiteral("transferTablePrice_selected_") : QStringLiteral("transferTablePrice_result_")) +
        key);
    QWidget* box = tableQuantityBox(record, key, selected, over, frame);
    if (wide) {
        auto* row = new QHBoxLayout(frame);
        auto* naming = new QVBoxLayout;
        naming->addWidget(title);
        if (!barcode.isEmpty())
            naming->addWidget(plainLabel(barcode, frame, QStringLiteral("transferTableBarcode")));
        row->addLayout(naming, 5);
        row->addWidget(stockLabel, 2);
        row->addWidget(price, 2);
        box->setFixedWidth(125);
        row->addWidget(box);
        return frame;
    }
    auto* card = new QVBoxLayout(frame);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    if (selected) {
        auto* tick = new QLabel(frame);
        tick->setObjectName(QStringLiteral("transferTableTick"));
        AppStyle::setIcon(*tick, QStringLiteral("check_circle"), QColor(0x4C, 0xAF, 0x50), 18);
        top->addWidget(tick);
    }
    card->addLayout(top);
    if (!barcode.isEmpty())
        card->addWidget(plainLabel(barcode, frame, QStringLiteral("transferTableBarcode")));
    auto* values = new QHBoxLayout;
    values->addWidget(stockLabel, 1);
    values->addWidget(price, 1);
    box->setFixedWidth(112);
    values->addWidget(box);
    card->addLayout(values);
    if (over)
        card->addWidget(overStockWarning(m_tr, frame, QStringLiteral("transferTableOver")));
    return frame;
}

QWidget* NewExchangeScreen::tableQuantityBox(const boost::json::object& record, const QString& key, bool selected,
                                             bool over, QWidget* parent) {
    // A box takes its product's quantity once; afterwards its text is the user's, also when
    // the quantity changes elsewhere (a scan, a card).
    if (!m_quantityTexts.contains(key)) {
        const double quantity = m_bloc->state().document.selectedQuantity(record, m_bloc->numberFormat());
        m_quantityTexts.insert(key, quantity > 0 ? tableQuantityText(quantity) : QString());
    }
    auto* box = new QLineEdit(m_quantityTexts.value(key), parent);
    box->setObjectName((selected ? QStringLiteral("transferTableQuantity_selected_")
                                 : QStringLiteral("transferTableQuantity_result_")) +
                       key);
    box->setPlaceholderText(m_tr.text(QStringLiteral("transfer.enter_quantity")));
    box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    box->setProperty("overStock", over);
    connect(box, &QLineEdit::textEdited, this, [this, record, key](const QString& text) {
        m_quantityTexts.insert(key, text);
        // Text that is not a quantity, and a negative one, leave no line.
        const double quantity = std::max(0.0, stock::readTypedQuantity(text).value_or(0.0));
        m_bloc->add(transfers::transfer_editor_event::TableQuantityTyped{record, quantity});
    });
    return box;
}

QWidget* NewExchangeScreen::tablePriceControl(const boost::json::object& record, const QString& key, QWidget* parent) {
    const TransferEditorState& state = m_bloc->state();
    double price = state.document.priceFor(record);
    if (state.document.findLine(record) < 0 && state.typedPrices.contains(key))
        price = state.typedPrices.value(key);
    if (state.document.priceType != kPriceCustom) {
        QLabel* label = plainLabel(exchangeMoney(m_tr, price), parent, QStringLiteral("transferTablePriceText"));
        return label;
    }
    auto* cell = new PriceInputCell(
        m_tr, price, m_bloc->numberFormat(),
        [this, record](double typed) {
            m_bloc->add(transfers::transfer_editor_event::TablePriceTyped{record, typed});
        },
        parent);
    cell->setFixedSize(120, 36);
    if (m_priceTexts.contains(key))
        cell->setText(m_priceTexts.value(key));
    connect(cell, &QLineEdit::textEdited, this, [this, key](const QString& text) { m_priceTexts.insert(key, text); });
    return cell;
}

void NewExchangeScreen::searchProducts(const QString& text) {
    const std::optional<QString> sender = m_bloc->state().document.senderId;
    if (!sender) {
        showNotice(m_tr.text(QStringLiteral("new_exchange.choose_sender")), 0xFFFF9800);
        return;
    }
    QPointer<NewExchangeScreen> self(this);
    [](QPointer<NewExchangeScreen> self, ApiClient& client, QString branchId, QString text) -> QCoro::Task<void> {
        FoundProducts found;
        try {
            QCoro::Task<FoundProducts> searching = searchSenderStock(client, branchId, text);
            found = co_await searching;
        } catch (const std::exception&) {
            if (self)
                self->showNotice(self->m_tr.text(QStringLiteral("new_exchange.search_failed")), 0xFFF44336);
            co_return;
        }
        // A search that found nothing says nothing.
        if (!self || !found || found->isEmpty())
            co_return;
        if (found->size() == 1) {
            self->m_bloc->add(transfers::transfer_editor_event::ProductsFound{*found});
            self->m_search->clear();
        } else {
            stock::pickSearchEntries(self, self->m_tr, *found, QStringLiteral("exchangePick"),
                                     QStringLiteral("Miqdor: "), [self](const QList<boost::json::object>& ticked) {
                                         if (!self)
                                             return;
                                         self->m_bloc->add(transfers::transfer_editor_event::ProductsFound{ticked});
                                         self->m_search->clear();
                                     });
        }
    }(self, m_client, *sender, text);
}

}  // namespace kavsar::transfers
