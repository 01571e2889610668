#include "features/returns/return_approvals_page.h"

#include "core/translation/tr.h"
#include "features/returns/return_approval_service.h"
#include "features/returns/return_approvals_bloc.h"
#include "features/returns/return_board.h"
#include "features/stock/stock_requests.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/closing_button.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flat_icon_button.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <coroutine>
#include <memory>

namespace kavsar::returns {

namespace {

// Resumes its coroutine once, at the next state `bloc` publishes; never when the container
// goes first, like the page that owns both. Keep it a named local (GCC 12 destroys a
// temporary awaiter twice).
struct NextState {
    QPointer<toolkit::bloc::BlocBase> bloc;

    bool await_ready() const noexcept { return bloc.isNull(); }
    void await_suspend(std::coroutine_handle<> handle) {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(bloc, &toolkit::bloc::BlocBase::stateChanged, bloc, [handle, connection] {
            if (!*connection)
                return;
            QObject::disconnect(*connection);
            *connection = {};
            handle.resume();
        });
    }
    void await_resume() const noexcept {}
};

constexpr int kLoadMoreDistance = 240;

// A status's title and the tone its badge is drawn in; an unknown status looks pending.
struct StatusLook {
    const char* titleKey;
    const char* tone;
};

StatusLook statusLook(const QString& status) {
    if (status == u"PENDING")
        return {"return_approval.pending", "pending"};
    if (status == u"APPROVED")
        return {"return_approval.approved", "approved"};
    if (status == u"REJECTED")
        return {"return_approval.rejected", "rejected"};
    return {"return_approval.rejected", "pending"};
}

QLabel* statusBadge(const Tr& tr, const QString& status, QWidget* parent) {
    const StatusLook look = statusLook(status);
    auto* badge = new QLabel(tr.text(QString::fromLatin1(look.titleKey)), parent);
    badge->setObjectName(QStringLiteral("returnStatusBadge"));
    badge->setProperty("tone", QString::fromLatin1(look.tone));
    return badge;
}

// A key of an object as text, or the fallback when it is absent or null.
QString textOr(const boost::json::object& object, std::string_view key, const QString& fallback) {
    const boost::json::value* value = object.if_contains(key);
    return !value || value->is_null() ? fallback : stock::shownValue(value);
}

QString requestText(const boost::json::object& request, std::string_view key) {
    return textOr(request, key, QString());
}

// The line of a card or of the detail sheet: name, barcode and quantity with their defaults.
struct ShownLine {
    QString name;
    QString barcode;
    QString quantity;
    QString total;
};

ShownLine shownLine(const boost::json::value& line, bool nameMayBeName, const QString& noQuantity,
                    const QString& unnamed) {
    ShownLine shown{unnamed, QString(), noQuantity, QString()};
    const boost::json::object* object = line.if_object();
    if (!object)
        return shown;
    shown.name = textOr(*object, "productName", nameMayBeName ? textOr(*object, "name", unnamed) : unnamed);
    shown.barcode = requestText(*object, "barcode");
    shown.quantity = textOr(*object, "quantity", textOr(*object, "purchasedQuantity", noQuantity));
    shown.total = requestText(*object, "total");
    return shown;
}

// The row that ends a decision's dialog: "cancel", which closes it, then the button (its text the
// translation of `sendKey`) that sends the decision, handed back for the caller to connect.
QPushButton* addDecisionButtons(AppDialog& dialog, const Tr& tr, const QString& sendKey, const QString& cancelName,
                                const QString& sendName) {
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("return_approval.cancel")), &dialog);
    cancel->setObjectName(cancelName);
    auto* send = new QPushButton(tr.text(sendKey), &dialog);
    send->setObjectName(sendName);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(send);
    dialog.content()->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return send;
}

}  // namespace

ReturnApprovalsPage::ReturnApprovalsPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_service(std::make_unique<ReturnApprovalService>(client)),
      m_bloc(new ReturnApprovalsBloc(*m_service, tr, this)) {
    setObjectName(QStringLiteral("returnApprovalsPage"));
    auto* layout = new QVBoxLayout(this);

    auto* titleRow = new QHBoxLayout;
    QLabel* title = translatedLabel(tr, QStringLiteral("return_approval.title"), this, QString());
    title->setObjectName(QStringLiteral("returnApprovalsTitle"));
    titleRow->addWidget(title, 1);
    QPushButton* listButton = flatIconButton(this, QStringLiteral("returnApprovalsShowList"), QString(),
                                             QStringLiteral("view_list"), AppColors::text, 20);
    QPushButton* boardButton = flatIconButton(this, QStringLiteral("returnApprovalsShowBoard"), QString(),
                                              QStringLiteral("view_kanban"), AppColors::text, 20);
    QPushButton* refresh = flatIconButton(this, QStringLiteral("returnApprovalsRefresh"), QString(),
                                          QStringLiteral("refresh"), AppColors::text, 20);
    bindToolTip(*listButton, tr, QStringLiteral("return_approval.list"));
    bindToolTip(*boardButton, tr, QStringLiteral("return_approval.board"));
    bindToolTip(*refresh, tr, QStringLiteral("return_approval.refresh"));
    titleRow->addWidget(listButton);
    titleRow->addWidget(boardButton);
    titleRow->addWidget(refresh);
    layout->addLayout(titleRow);

    m_search = lineField(this, QStringLiteral("returnApprovalsSearch"), tr, QStringLiteral("return_approval.search"));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), AppColors::mutedText, 18), QLineEdit::LeadingPosition);
    layout->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_bloc->add(return_approvals_event::SearchChanged{text}); });

    auto* chips = new QHBoxLayout;
    const QList<std::pair<const char*, QString>> chipValues{{"return_approval.all", QString()},
                                                            {"return_approval.pending", QStringLiteral("PENDING")},
                                                            {"return_approval.approved", QStringLiteral("APPROVED")},
                                                            {"return_approval.rejected", QStringLiteral("REJECTED")}};
    for (const auto& [key, value] : chipValues) {
        auto* chip = new QPushButton(this);
        chip->setCheckable(true);
        chip->setObjectName(QStringLiteral("returnApprovalsChip_") + (value.isEmpty() ? QStringLiteral("ALL") : value));
        chip->setProperty("statusValue", value);
        chip->setProperty("labelKey", QString::fromLatin1(key));
        const QString status = value;
        connect(chip, &QPushButton::clicked, this,
                [this, status] { m_bloc->add(return_approvals_event::StatusChosen{status}); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch(1);
    layout->addLayout(chips);

    m_views = new QStackedWidget(this);
    m_listScroll = framelessScroll(m_views, QStringLiteral("returnApprovalsList"));
    auto* listBody = new QWidget;
    m_list = new QVBoxLayout(listBody);
    m_list->setAlignment(Qt::AlignTop);
    m_listScroll->setWidget(listBody);
    m_board = new ReturnBoard(
        tr, [this](const boost::json::object& request, QWidget* parent) { return card(request, parent); },
        [this](const boost::json::object& request, const QString& status) { moveToStatus(request, status); }, m_views);
    m_views->addWidget(m_listScroll);
    m_views->addWidget(m_board);
    layout->addWidget(m_views, 1);
    m_layout = layout;

    connect(listButton, &QPushButton::clicked, this, [this] { m_views->setCurrentIndex(0); });
    connect(boardButton, &QPushButton::clicked, this, [this] { m_views->setCurrentIndex(1); });
    connect(refresh, &QPushButton::clicked, this, [this] { m_bloc->add(return_approvals_event::Reload{}); });
    QScrollBar* listBar = m_listScroll->verticalScrollBar();
    connect(listBar, &QScrollBar::valueChanged, this,
            [this, listBar](int value) { loadMoreNearEnd(value, listBar->maximum()); });
    QScrollBar* boardBar = m_board->scrollArea()->horizontalScrollBar();
    connect(boardBar, &QScrollBar::valueChanged, this,
            [this, boardBar](int value) { loadMoreNearEnd(value, boardBar->maximum()); });

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &ReturnApprovalsPage::render);
    // The chips and the cards are drawn again in the language chosen.
    connect(&tr, &Tr::languageChanged, this, [this] {
        m_textsStale = true;
        render();
    });
    render();
    m_bloc->add(return_approvals_event::Reload{});
    m_bloc->add(return_approvals_event::LoadCounts{});
    runWhenFirstShown(*this, [this] { m_views->setCurrentIndex(window()->width() >= 900 ? 1 : 0); });
}

ReturnApprovalsPage::~ReturnApprovalsPage() {
    m_bloc->close();
}

bool ReturnApprovalsPage::boardShown() const {
    return m_views->currentIndex() == 1;
}

void ReturnApprovalsPage::loadMoreNearEnd(int value, int maximum) {
    if (maximum > 0 && value > maximum - kLoadMoreDistance)
        m_bloc->add(return_approvals_event::LoadMore{});
}

void ReturnApprovalsPage::render() {
    const ReturnApprovalsState& state = m_bloc->state();
    for (QPushButton* chip : m_chips) {
        const QString value = chip->property("statusValue").toString();
        chip->setText(m_tr.text(chip->property("labelKey").toString()) +
                      QStringLiteral(" (%1)").arg(state.counts.value(value, 0)));
        chip->setChecked(state.statusFilter == value);
    }
    // Cards are made anew only when what they show changed, so a drag on the board is not
    // cut short by an unrelated change of state.
    const std::vector<boost::json::object> visible = state.visible();
    if (m_textsStale || visible != m_shownRequests || state.loading != m_shownLoading ||
        state.deciding != m_shownDeciding || state.counts != m_shownCounts) {
        m_textsStale = false;
        m_shownRequests = visible;
        m_shownLoading = state.loading;
        m_shownDeciding = state.deciding;
        m_shownCounts = state.counts;
        renderList();
        m_board->showRequests(visible, state.counts);
    }
    if (state.loadFailure != m_shownLoadFailure) {
        m_shownLoadFailure = state.loadFailure;
        retireWidget(m_loadFailure);
        m_loadFailure = nullptr;
        // Requests that could not be read are no empty list or board.
        if (state.loadFailure) {
            m_loadFailure = loadFailureView(
                m_tr, state.loadFailure, [this] { m_bloc->add(return_approvals_event::Reload{}); }, this);
            m_layout->addWidget(m_loadFailure, 1);
        }
        m_views->setVisible(!state.loadFailure);
    }
    if (state.failure && state.failure->serial != m_failureShown) {
        m_failureShown = state.failure->serial;
        if (!m_formDeciding)
            showActionError();
    }
}

void ReturnApprovalsPage::renderList() {
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    for (const boost::json::object& request : m_shownRequests)
        m_list->addWidget(card(request, m_listScroll->widget()));
    if (m_shownLoading) {
        QProgressBar* progress = busyBar(m_listScroll->widget(), QStringLiteral("returnApprovalsProgress"));
        progress->setMaximumHeight(6);
        m_list->addWidget(progress);
    }
}

QWidget* ReturnApprovalsPage::card(const boost::json::object& request, QWidget* parent) {
    const QString id = returnRequestId(request);
    const QString status = returnRequestStatus(request);
    const boost::json::object details = returnDetails(request);
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("returnCard_") + id);
    frame->setProperty("returnCard", true);
    auto* layout = new QVBoxLayout(frame);

    auto* heading = new QHBoxLayout;
    const QString kind =
        m_tr.text(requestText(request, "type") == u"SALE" ? QStringLiteral("return_approval.sale")
                                                          : QStringLiteral("return_approval.purchase"));
    heading->addWidget(
        plainLabel(textOr(details, "invoice", m_tr.text(QStringLiteral("return_approval.invoice_unknown"))) +
                       QStringLiteral(" • ") + kind,
                   frame, QStringLiteral("returnCardHeading")),
        1);
    heading->addWidget(statusBadge(m_tr, requestText(request, "status"), frame));
    layout->addLayout(heading);
    layout->addWidget(plainLabel(
        textOr(request, "branchName", m_tr.text(QStringLiteral("return_approval.branch_unknown"))) +
            QStringLiteral(" • ") + m_tr.text(QStringLiteral("return_approval.requested_by")) + QStringLiteral(": ") +
            textOr(request, "requestedBy", m_tr.text(QStringLiteral("return_approval.unknown"))),
        frame, QStringLiteral("returnCardBranch")));
    if (const boost::json::value* supplier = details.if_contains("supplier"); supplier && !supplier->is_null())
        layout->addWidget(plainLabel(
            m_tr.text(QStringLiteral("return_approval.supplier")) + QStringLiteral(": ") + stock::shownValue(supplier),
            frame));
    for (const boost::json::value& line : returnProductLines(details)) {
        const ShownLine shown =
            shownLine(line, false, QStringLiteral("-"), m_tr.text(QStringLiteral("return_approval.product")));
        auto* row = new QHBoxLayout;
        row->addWidget(
            plainLabel(shown.barcode.isEmpty() ? shown.name : shown.name + QStringLiteral(" • ") + shown.barcode, frame,
                       QStringLiteral("returnCardLine")),
            1);
        row->addWidget(
            plainLabel(m_tr.text(QStringLiteral("return_approval.quantity")) + QStringLiteral(": ") + shown.quantity,
                       frame, QStringLiteral("returnCardQuantity")));
        layout->addLayout(row);
    }
    if (const QString note = requestText(request, "description"); !note.isEmpty())
        layout->addWidget(plainLabel(m_tr.text(QStringLiteral("return_approval.note")) + QStringLiteral(": ") + note,
                                     frame, LabelWrap::Words));
    if (const QString reason = requestText(request, "rejectionReason"); !reason.isEmpty()) {
        QLabel* shown =
            plainLabel(m_tr.text(QStringLiteral("return_approval.rejection_reason")) + QStringLiteral(": ") + reason,
                       frame, QStringLiteral("returnCardRejection"), LabelWrap::Words);
        layout->addWidget(shown);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    QPushButton* details_ = flatIconButton(frame, QStringLiteral("returnDetails_") + id,
                                           m_tr.text(QStringLiteral("return_approval.view_details")),
                                           QStringLiteral("visibility"), AppColors::blue, 20);
    connect(details_, &QPushButton::clicked, this, [this, request] { showDetails(request); });
    actions->addWidget(details_);
    // The buttons that decide the request stay out of use while a decision is on its way.
    const bool deciding = m_bloc->state().deciding;
    auto addDecision = [&](const QString& name, const QString& tipKey, const QString& icon, const QColor& colour,
                           auto onClick) {
        QPushButton* button = flatIconButton(frame, name + id, m_tr.text(tipKey), icon, colour, 20);
        button->setEnabled(!deciding);
        connect(button, &QPushButton::clicked, this, std::move(onClick));
        actions->addWidget(button);
    };
    if (requestText(request, "status") == u"PENDING") {
        addDecision(QStringLiteral("returnApprove_"), QStringLiteral("Tasdiqlash"), QStringLiteral("check_circle"),
                    QColor(0x38, 0x8E, 0x3C),
                    [this, request] { m_bloc->add(return_approvals_event::Approve{request}); });
        addDecision(QStringLiteral("returnReject_"), QStringLiteral("return_approval.reject"), QStringLiteral("cancel"),
                    QColor(0xD3, 0x2F, 0x2F), [this, request] { reject(request); });
    } else if (requestText(request, "status") == u"REJECTED") {
        addDecision(QStringLiteral("returnResubmit_"), QStringLiteral("return_approval.resubmit"),
                    QStringLiteral("replay"), QColor(0xEF, 0x6C, 0x00), [this, request] { resubmit(request); });
    }
    layout->addLayout(actions);
    return frame;
}

void ReturnApprovalsPage::moveToStatus(const boost::json::object& request, const QString& status) {
    // The status as the server wrote it: a card without one stands in the pending column but
    // offers no decision, on the board as on its buttons.
    const QString from = requestText(request, "status");
    if (from == u"PENDING" && status == u"APPROVED")
        m_bloc->add(return_approvals_event::Approve{request});
    else if (from == u"PENDING" && status == u"REJECTED")
        reject(request);
    else if (from == u"REJECTED" && status == u"PENDING")
        resubmit(request);
}

void ReturnApprovalsPage::reject(const boost::json::object& request, const QString& initialReason) {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("return_approval.rejection_reason")), this);
    dialog->setObjectName(QStringLiteral("returnRejectDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* reason = new QPlainTextEdit(dialog);
    reason->setObjectName(QStringLiteral("returnRejectReason"));
    reason->setPlaceholderText(m_tr.text(QStringLiteral("return_approval.reason_hint")));
    reason->setPlainText(initialReason);
    reason->setMaximumHeight(90);
    dialog->content()->addWidget(reason);
    QPushButton* send = addDecisionButtons(*dialog, m_tr, QStringLiteral("return_approval.reject"),
                                           QStringLiteral("returnRejectCancel"), QStringLiteral("returnRejectSend"));
    connect(send, &QPushButton::clicked, dialog, [this, dialog, send, reason, request] {
        const QString text = reason->toPlainText();
        // The state container takes no rejection without a reason.
        if (text.trimmed().isEmpty()) {
            dialog->accept();
            return;
        }
        submitForm(*dialog, *send, [this, request, text] {
            return decideFromForm([this, request, text] {
                m_bloc->add(return_approvals_event::Reject{request, text});
            });
        });
    });
    dialog->open();
}

QCoro::Task<std::optional<QString>> ReturnApprovalsPage::decideFromForm(std::function<void()> decide) {
    // The state container takes no decision while another is out.
    if (m_bloc->state().deciding)
        co_return QString();
    QPointer<ReturnApprovalsPage> self(this);
    ReturnApprovalsBloc* bloc = m_bloc;
    const std::optional<ReturnActionFailure> before = bloc->state().failure;
    m_formDeciding = true;
    decide();
    while (!bloc->state().deciding) {
        NextState changed{bloc};
        co_await changed;
        if (!self)
            co_return std::nullopt;
    }
    while (bloc->state().deciding) {
        NextState changed{bloc};
        co_await changed;
        if (!self)
            co_return std::nullopt;
    }
    m_formDeciding = false;
    const std::optional<ReturnActionFailure> after = bloc->state().failure;
    if (after && (!before || after->serial != before->serial))
        co_return QString(after->message);
    co_return std::nullopt;
}

void ReturnApprovalsPage::showActionError() {
    const ReturnActionFailure failure = *m_bloc->state().failure;
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("return_approval.approve_failed")), this);
    dialog->setObjectName(QStringLiteral("returnActionError"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->content()->addWidget(
        plainLabel(failure.message, dialog, QStringLiteral("returnActionErrorMessage"), LabelWrap::Words));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(m_tr.text(QStringLiteral("return_approval.close")), dialog);
    close->setObjectName(QStringLiteral("returnActionErrorClose"));
    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(close);
    if (failure.noCustomer) {
        QLabel* note = plainLabel(m_tr.text(QStringLiteral("return_approval.no_customer_note")), dialog,
                                  QStringLiteral("returnActionErrorNote"), LabelWrap::Words);
        dialog->content()->addWidget(note);
        auto* cashDesk = new QCheckBox(m_tr.text(QStringLiteral("return_approval.cash_desk")), dialog);
        cashDesk->setObjectName(QStringLiteral("returnActionErrorCashDesk"));
        dialog->content()->addWidget(cashDesk);
        dialog->content()->addWidget(
            plainLabel(m_tr.text(QStringLiteral("return_approval.no_customer_cash_desk")), dialog));
        auto* approve = new QPushButton(m_tr.text(QStringLiteral("return_approval.approve_cash_desk")), dialog);
        approve->setObjectName(QStringLiteral("returnActionErrorApprove"));
        approve->setEnabled(false);
        AppStyle::setIcon(*approve, QStringLiteral("check"), AppColors::white, 18);
        approve->setText(m_tr.text(QStringLiteral("return_approval.approve_cash_desk")));
        connect(cashDesk, &QCheckBox::toggled, approve, &QPushButton::setEnabled);
        auto* rejectButton = new QPushButton(m_tr.text(QStringLiteral("return_approval.reject")), dialog);
        rejectButton->setObjectName(QStringLiteral("returnActionErrorReject"));
        buttons->addWidget(approve);
        buttons->addWidget(rejectButton);
        const boost::json::object request = failure.request;
        const QString message = failure.message;
        connect(approve, &QPushButton::clicked, dialog, [this, dialog, request] {
            dialog->accept();
            m_bloc->add(return_approvals_event::Approve{request, true});
        });
        connect(rejectButton, &QPushButton::clicked, dialog, [this, dialog, request, message] {
            dialog->accept();
            reject(request, m_tr.text(QStringLiteral("return_approval.no_customer_reason")).arg(message));
        });
    }
    dialog->content()->addLayout(buttons);
    dialog->open();
}

void ReturnApprovalsPage::resubmit(const boost::json::object& request) {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("return_approval.resubmit_title")), this);
    dialog->setObjectName(QStringLiteral("returnResubmitDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(420);
    QList<QLineEdit*> fields;
    for (const ResubmissionLine& line : resubmissionLines(request)) {
        QLabel* name = plainLabel(line.name, dialog, QStringLiteral("returnResubmitName"));
        dialog->content()->addWidget(name);
        if (line.barcode)
            dialog->content()->addWidget(
                plainLabel(m_tr.text(QStringLiteral("return_approval.barcode")).arg(*line.barcode), dialog));
        auto* quantity = new QLineEdit(line.quantityText, dialog);
        quantity->setObjectName(QStringLiteral("returnResubmitQuantity"));
        quantity->setPlaceholderText(m_tr.text(QStringLiteral("return_approval.return_quantity")));
        quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        dialog->content()->addWidget(quantity);
        fields.append(quantity);
    }
    auto* note = new QPlainTextEdit(requestText(request, "description"), dialog);
    note->setObjectName(QStringLiteral("returnResubmitNote"));
    note->setPlaceholderText(m_tr.text(QStringLiteral("return_approval.note")));
    note->setMaximumHeight(90);
    dialog->content()->addWidget(note);
    auto* cashDesk = new QCheckBox(m_tr.text(QStringLiteral("return_approval.cash_desk")), dialog);
    cashDesk->setObjectName(QStringLiteral("returnResubmitCashDesk"));
    cashDesk->setChecked(returnPayload(request).contains("isReturnMoneyToCashbox") &&
                         returnPayload(request).at("isReturnMoneyToCashbox") == true);
    dialog->content()->addWidget(cashDesk);
    dialog->content()->addWidget(
        plainLabel(m_tr.text(QStringLiteral("return_approval.resubmit_cash_desk_note")), dialog));
    QLabel* problem = plainLabel(QString(), dialog, QStringLiteral("returnResubmitProblem"));
    problem->hide();
    dialog->content()->addWidget(problem);
    QPushButton* send = addDecisionButtons(*dialog, m_tr, QStringLiteral("return_approval.resubmit"), QString(),
                                           QStringLiteral("returnResubmitSend"));
    connect(send, &QPushButton::clicked, dialog, [this, dialog, send, fields, note, cashDesk, problem, request] {
        // A quantity that is not a number, or none at all, would send a return of 0.
        QList<double> quantities;
        for (QLineEdit* field : fields) {
            const std::optional<double> quantity = stock::readTypedQuantity(field->text());
            if (!quantity || *quantity <= 0) {
                problem->setText(m_tr.text(QStringLiteral("return_approval.quantity_invalid")));
                problem->show();
                return;
            }
            quantities.append(*quantity);
        }
        const boost::json::object payload = resubmittedPayload(request, quantities, cashDesk->isChecked());
        const QString description = note->toPlainText();
        submitForm(*dialog, *send, [this, request, payload, description] {
            return decideFromForm([this, request, payload, description] {
                m_bloc->add(return_approvals_event::Resubmit{request, payload, description});
            });
        });
    });
    dialog->open();
}

void ReturnApprovalsPage::showDetails(const boost::json::object& request) {
    const boost::json::object details = returnDetails(request);
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("return_approval.view_details")), this);
    dialog->setObjectName(QStringLiteral("returnDetailSheet"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMaximumSize(680, 720);
    auto* header = new QHBoxLayout;
    header->addWidget(
        plainLabel(textOr(details, "invoice", m_tr.text(QStringLiteral("return_approval.invoice_unknown"))), dialog,
                   QStringLiteral("returnDetailInvoice")),
        1);
    header->addWidget(statusBadge(m_tr, requestText(request, "status"), dialog));
    dialog->content()->addLayout(header);
    QStringList facts{m_tr.text(requestText(request, "type") == u"SALE" ? QStringLiteral("return_approval.sale")
                                                                        : QStringLiteral("return_approval.purchase")),
                      textOr(request, "branchName", m_tr.text(QStringLiteral("return_approval.branch_unknown")))};
    if (const QString by = requestText(request, "requestedBy"); !by.isEmpty())
        facts << by;
    if (const boost::json::value* supplier = details.if_contains("supplier"); supplier && !supplier->is_null())
        facts << stock::shownValue(supplier);
    dialog->content()->addWidget(
        plainLabel(facts.join(QStringLiteral("  •  ")), dialog, QStringLiteral("returnDetailFacts")));
    QLabel* heading = plainLabel(m_tr.text(QStringLiteral("return_approval.return_lines")), dialog,
                                 QStringLiteral("returnDetailHeading"));
    dialog->content()->addWidget(heading);
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    auto* lines = new QWidget;
    auto* linesLayout = new QVBoxLayout(lines);
    for (const boost::json::value& line : returnProductLines(details)) {
        const ShownLine shown =
            shownLine(line, true, QStringLiteral("—"), m_tr.text(QStringLiteral("return_approval.product")));
        auto* row = new QHBoxLayout;
        auto* names = new QVBoxLayout;
        names->addWidget(plainLabel(shown.name, lines, QStringLiteral("returnDetailLine")));
        names->addWidget(plainLabel(m_tr.text(QStringLiteral("return_approval.barcode"))
                                        .arg(shown.barcode.isEmpty() ? QStringLiteral("—") : shown.barcode),
                                    lines));
        row->addLayout(names, 1);
        auto* amounts = new QVBoxLayout;
        amounts->addWidget(plainLabel(m_tr.text(QStringLiteral("return_approval.quantity")), lines));
        amounts->addWidget(plainLabel(shown.quantity, lines, QStringLiteral("returnDetailQuantity")));
        if (!shown.total.isEmpty()) {
            QLabel* total = plainLabel(shown.total, lines, QStringLiteral("returnDetailTotal"));
            amounts->addWidget(total);
        }
        row->addLayout(amounts);
        linesLayout->addLayout(row);
    }
    if (const QString note = requestText(request, "description"); !note.isEmpty())
        linesLayout->addWidget(
            plainLabel(m_tr.text(QStringLiteral("return_approval.note_value")).arg(note), lines, LabelWrap::Words));
    if (const QString reason = requestText(request, "rejectionReason"); !reason.isEmpty())
        linesLayout->addWidget(plainLabel(
            m_tr.text(QStringLiteral("return_approval.rejection_reason_value")).arg(reason), lines, LabelWrap::Words));
    scroll->setWidget(lines);
    dialog->content()->addWidget(scroll, 1);
    addClosingButton(*dialog, *dialog->content(),
                     {m_tr.text(QStringLiteral("return_approval.close")), QStringLiteral("returnDetailClose")});
    dialog->open();
}

}  // namespace kavsar::returns
