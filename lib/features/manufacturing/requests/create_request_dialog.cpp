#include "features/manufacturing/requests/create_request_dialog.h"

#include "core/translation/tr.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "features/manufacturing/common/typed_amount.h"
#include "features/manufacturing/requests/production_requests_page.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::manufacturing {

namespace {

constexpr int kShownResults = 8;

QString productText(const boost::json::object& product, std::string_view key) {
    const boost::json::value* value = product.if_contains(key);
    if (!value || value->is_null())
        return QString();
    if (value->is_string())
        return QString::fromStdString(std::string(value->as_string()));
    if (value->is_int64())
        return QString::number(value->as_int64());
    return QString::fromStdString(boost::json::serialize(*value));
}

}  // namespace

CreateRequestDialog::CreateRequestDialog(ProductionRequestsService& service, const Tr& tr, QString businessId,
                                         QString branchId, QList<BranchModel> branches, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("manufacture.create_request.title")), parent),
      m_service(service),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_targetBranchId(std::move(branchId)),
      m_branches(std::move(branches)) {
    setObjectName(QStringLiteral("createRequestDialog"));
    setModal(true);
    setFixedWidth(540);
    setTitleIcon(QStringLiteral("assignment"), AppColors::primary);
    QVBoxLayout* layout = content();
    layout->addWidget(plainLabel(tr.text(QStringLiteral("manufacture.create_request.details")), this));

    layout->addWidget(plainLabel(tr.text(QStringLiteral("manufacture.create_request.warehouse")), this));
    m_branch = new QComboBox(this);
    m_branch->setObjectName(QStringLiteral("createRequestBranch"));
    for (const BranchModel& branch : m_branches)
        m_branch->addItem(branch.name, branch.id);
    m_branch->setCurrentIndex(m_branch->findData(m_targetBranchId));
    connect(m_branch, &QComboBox::activated, this, [this](int index) {
        m_targetBranchId = m_branch->itemData(index).toString();
        m_searches.supersede();
        m_results.clear();
        const QSignalBlocker quiet(m_search);
        m_search->clear();
        renderResults();
    });
    layout->addWidget(m_branch);

    layout->addWidget(plainLabel(tr.text(QStringLiteral("manufacture.create_request.search")), this));
    m_search = lineField(this, QStringLiteral("createRequestSearch"),
                         tr.text(QStringLiteral("manufacture.create_request.search_hint")));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { find(text); });
    layout->addWidget(m_search);
    m_found = new QListWidget(this);
    m_found->setObjectName(QStringLiteral("createRequestResults"));
    m_found->setMaximumHeight(190);
    connect(m_found, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_found->row(item);
        if (row >= 0 && row < m_results.size())
            pick(m_results[row]);
    });
    layout->addWidget(m_found);

    m_selectionBox = new QWidget(this);
    auto* selection = flushColumn(m_selectionBox);
    auto* heading = new QHBoxLayout;
    heading->addWidget(plainLabel(tr.text(QStringLiteral("manufacture.create_request.chosen")), m_selectionBox), 1);
    m_count = plainLabel(QString(), m_selectionBox, QStringLiteral("createRequestCount"));
    heading->addWidget(m_count);
    selection->addLayout(heading);
    m_selectionRows = new QVBoxLayout;
    selection->addLayout(m_selectionRows);
    layout->addWidget(m_selectionBox);

    auto* extra = new QHBoxLayout;
    m_deadlineButton = new QPushButton(this);
    m_deadlineButton->setObjectName(QStringLiteral("createRequestDeadline"));
    connect(m_deadlineButton, &QPushButton::clicked, this, [this] { pickDeadline(); });
    extra->addWidget(m_deadlineButton);
    m_comment = lineField(this, QStringLiteral("createRequestComment"), tr.text(QStringLiteral("manufacture.note")));
    extra->addWidget(m_comment, 1);
    layout->addLayout(extra);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(tr.text(QStringLiteral("manufacture.requests.cancel")), this);
    m_cancel->setObjectName(QStringLiteral("createRequestCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &AppDialog::reject);
    buttons->addWidget(m_cancel);
    m_send = roleButton(QString(), this, QStringLiteral("createRequestSend"), ButtonRole::primary);
    connect(m_send, &QPushButton::clicked, this, [this] { submit(); });
    buttons->addWidget(m_send);
    layout->addLayout(buttons);

    setDeadline(std::nullopt);
    renderResults();
    renderSelection();
}

CreateRequestDialog::~CreateRequestDialog() = default;

QStringList CreateRequestDialog::selectedIds() const {
    QStringList ids;
    for (const Chosen& chosen : m_selection)
        ids.append(chosen.id);
    return ids;
}

void CreateRequestDialog::setDeadline(std::optional<QDate> deadline) {
    m_deadline = deadline;
    m_deadlineButton->setText(deadline ? requestDeadlineText(*deadline)
                                       : m_tr.text(QStringLiteral("manufacture.create_request.set_deadline")));
}

QCoro::Task<void> CreateRequestDialog::find(QString text) {
    const LatestLoad::Ticket generation = m_searches.start();
    if (text.trimmed().size() < 2) {
        m_results.clear();
        renderResults();
        co_return;
    }
    const QPointer<CreateRequestDialog> self(this);
    try {
        QCoro::Task<QList<boost::json::object>> searching = m_service.searchProducts(m_targetBranchId, text);
        const QList<boost::json::object> found = co_await searching;
        // Only the answer of the newest search is shown.
        if (!self || !m_searches.isNewest(generation))
            co_return;
        m_results = found;
    } catch (...) {
        if (!self || !m_searches.isNewest(generation))
            co_return;
        m_results.clear();
        dialogMessage(manufactureFailureText(std::current_exception()));
    }
    renderResults();
}

void CreateRequestDialog::pick(const boost::json::object& product) {
    QString id = productText(product, "productId");
    if (id.isEmpty())
        id = productText(product, "id");
    if (id.isEmpty() || id == u"null") {
        dialogMessage(m_tr.text(QStringLiteral("manufacture.create_request.no_product_id")));
        return;
    }
    bool known = false;
    for (Chosen& chosen : m_selection) {
        if (chosen.id == id) {
            chosen.product = product;
            known = true;
        }
    }
    if (!known)
        m_selection.append({id, product, decimalText(1.0)});
    m_searches.supersede();
    m_results.clear();
    {
        const QSignalBlocker quiet(m_search);
        m_search->clear();
    }
    renderResults();
    renderSelection();
}

void CreateRequestDialog::renderResults() {
    m_found->clear();
    for (qsizetype i = 0; i < m_results.size() && i < kShownResults; ++i) {
        auto* item = new QListWidgetItem(productText(m_results[i], "name") + QLatin1Char('\n') +
                                         productText(m_results[i], "barcode"));
        item->setIcon(AppStyle::icon(QStringLiteral("add"), AppColors::primary, 18));
        m_found->addItem(item);
    }
    m_found->setVisible(!m_results.isEmpty());
}

void CreateRequestDialog::renderSelection() {
    retireLayoutItems(*m_selectionRows);
    m_selectionBox->setVisible(!m_selection.isEmpty());
    m_count->setText(ShownUnits::pieces(m_tr, qint64(m_selection.size())));
    for (int i = 0; i < m_selection.size(); ++i) {
        auto* card = new QFrame(m_selectionBox);
        card->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(card);
        auto* texts = new QVBoxLayout;
        QLabel* name = plainLabel(productText(m_selection[i].product, "name"), card);
        makeBold(*name);
        texts->addWidget(name);
        QLabel* barcode =
            plainLabel(productText(m_selection[i].product, "barcode"), card, QStringLiteral("requestProductBarcode"));
        texts->addWidget(barcode);
        row->addLayout(texts, 1);
        auto* quantity = new QLineEdit(m_selection[i].quantityText, card);
        quantity->setObjectName(QStringLiteral("createRequestQuantity_%1").arg(i));
        quantity->setPlaceholderText(m_tr.text(QStringLiteral("manufacture.requests.quantity")));
        quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        quantity->setMaximumWidth(110);
        connect(quantity, &QLineEdit::textChanged, this, [this, id = m_selection[i].id](const QString& text) {
            for (Chosen& chosen : m_selection) {
                if (chosen.id == id)
                    chosen.quantityText = text;
            }
        });
        row->addWidget(quantity);
        auto* remove = new QPushButton(card);
        remove->setObjectName(QStringLiteral("createRequestRemove_%1").arg(i));
        remove->setToolTip(m_tr.text(QStringLiteral("manufacture.workflow.remove")));
        remove->setProperty("role", QStringLiteral("danger"));
        AppStyle::setIcon(*remove, QStringLiteral("delete"), Qt::white, 18);
        connect(remove, &QPushButton::clicked, this, [this, id = m_selection[i].id] {
            m_selection.removeIf([&id](const Chosen& chosen) { return chosen.id == id; });
            renderSelection();
        });
        row->addWidget(remove);
        m_selectionRows->addWidget(card);
    }
    renderSend();
}

void CreateRequestDialog::renderSend() {
    // Closed while the request is out, the form would leave the user not knowing whether it
    // was made: it stays until the answer.
    setClosable(!m_sending);
    m_cancel->setEnabled(!m_sending);
    m_send->setEnabled(!m_selection.isEmpty() && !m_sending);
    // The icon first: setting it clears the button's text.
    AppStyle::setIcon(*m_send, m_sending ? QStringLiteral("hourglass_empty") : QStringLiteral("send"), Qt::white, 18);
    m_send->setText(m_tr.text(m_sending ? QStringLiteral("manufacture.create_request.sending")
                                        : QStringLiteral("manufacture.requests.create")));
}

QCoro::Task<void> CreateRequestDialog::submit() {
    if (m_selection.isEmpty() || m_sending)
        co_return;
    QList<ProductionRequestsService::Line> items;
    for (const Chosen& chosen : m_selection) {
        // A quantity that is no number, or nothing at all, would order nothing.
        const std::optional<double> quantity = typedNumber(chosen.quantityText.trimmed());
        if (!quantity || *quantity <= 0.0) {
            dialogMessage(productText(chosen.product, "name") + QStringLiteral(": miqdorni to‘g‘ri kiriting"));
            co_return;
        }
        items.append({chosen.id, *quantity});
    }
    const QPointer<CreateRequestDialog> self(this);
    m_sending = true;
    renderSend();
    try {
        QCoro::Task<void> sending =
            m_service.create(m_targetBranchId, m_businessId, items, m_deadline, m_comment->text().trimmed());
        co_await sending;
        if (!self)
            co_return;
        m_sending = false;
        accept();
    } catch (...) {
        if (!self)
            co_return;
        m_sending = false;
        renderSend();
        dialogMessage(manufactureFailureText(std::current_exception()));
    }
}

QCoro::Task<void> CreateRequestDialog::pickDeadline() {
    const QPointer<CreateRequestDialog> self(this);
    auto* picker = new AppDialog(m_tr.text(QStringLiteral("manufacture.create_request.set_deadline")), this);
    picker->setObjectName(QStringLiteral("createRequestDeadlinePicker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* layout = picker->content();
    auto* calendar = new QCalendarWidget(picker);
    calendar->setObjectName(QStringLiteral("createRequestCalendar"));
    const QDate today = QDate::currentDate();
    calendar->setMinimumDate(today);
    calendar->setMaximumDate(today.addDays(3650));
    calendar->setSelectedDate(m_deadline.value_or(today));
    layout->addWidget(calendar);
    auto chosen = std::make_shared<std::optional<QDate>>();
    connect(calendar, &QCalendarWidget::clicked, picker, [picker, chosen](const QDate& date) {
        *chosen = date;
        picker->accept();
    });
    QCoro::Task<bool> opening = openUntilAccepted(picker);
    const bool accepted = co_await opening;
    if (!self || !accepted || !chosen->has_value())
        co_return;
    setDeadline(**chosen);
}

void CreateRequestDialog::dialogMessage(const QString& text) {
    if (isVisible())
        NoticeBar::show(this, QString(), text, NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::milliseconds(4000));
}

}  // namespace kavsar::manufacturing
