#include "shell/cash_desk/widgets/balance_widget.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/currency_names.h"
#include "shell/cash_desk/view/balance_action_dialogs.h"
#include "shell/cash_desk/widgets/stored_token.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

Q_LOGGING_CATEGORY(lcBalancePanel, "kavsar.cashdesk.panel")

namespace kavsar {

namespace {

// The text of "balance_error" with the failure in place of "{error}"; the failure follows the
// text when the wording has no place for it, so it is never lost.
QString balanceErrorText(const Tr& tr, const QString& error) {
    const QString wording = tr.text(QStringLiteral("balance_error"));
    if (wording.contains(QStringLiteral("{error}")))
        return QString(wording).replace(QStringLiteral("{error}"), error);
    return wording + QStringLiteral(": ") + error;
}

// A line too long for its card glides from end to end and back instead of being cut.
QWidget* marquee(QLabel* label, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setObjectName(QStringLiteral("balanceMarquee"));
    area->setWidget(label);
    area->setFixedHeight(label->sizeHint().height() + 4);
    QScrollBar* bar = area->horizontalScrollBar();
    auto* glide = new QPropertyAnimation(bar, "value", area);
    glide->setDuration(3000);
    glide->setLoopCount(-1);
    QObject::connect(bar, &QScrollBar::rangeChanged, area, [glide](int, int max) {
        glide->stop();
        if (max <= 0)
            return;
        glide->setKeyValueAt(0.0, 0);
        glide->setKeyValueAt(0.5, max);
        glide->setKeyValueAt(1.0, 0);
        glide->start();
    });
    return area;
}

}  // namespace

std::shared_ptr<BalanceRequest> BalanceRequest::start(QCoro::Task<BalanceEntries> task) {
    std::shared_ptr<BalanceRequest> request(new BalanceRequest());
    run(request, std::move(task));
    return request;
}

QCoro::Task<void> BalanceRequest::run(std::shared_ptr<BalanceRequest> self, QCoro::Task<BalanceEntries> task) {
    try {
        self->m_entries = co_await task;
        self->m_status = Status::finished;
    } catch (const std::exception& error) {
        // What a user may be told: the server's words or the status, never a type or a reader's text.
        self->m_errorText = shownReason(error);
        self->m_status = Status::failed;
    }
    Q_EMIT self->settled();
}

BalanceWidget::BalanceWidget(CashDeskContext context, Aggregate aggregate, QWidget* parent)
    : QWidget(parent), m_context(context), m_aggregate(std::move(aggregate)) {
    setObjectName(QStringLiteral("balanceWidget"));
    flushColumn(this);
    connect(&m_context.formats, &NumberFormatStore::changed, this, &BalanceWidget::render);
    // A failure's words are the interface's; they change with it while the panel is shown.
    connect(&m_context.tr, &Tr::languageChanged, this, &BalanceWidget::render);
}

void BalanceWidget::setInputs(std::shared_ptr<BalanceRequest> request, std::optional<QString> branchId,
                              std::optional<QString> firstBranchId) {
    m_firstBranchId = std::move(firstBranchId);
    if (m_current && request == m_given && branchId == m_branchId)
        return;
    m_given = request;
    m_branchId = std::move(branchId);
    display(std::move(request));
}

void BalanceWidget::refreshBalance() {
    display(BalanceRequest::start(fetchPanelBalance(m_context.client, m_branchId)));
}

void BalanceWidget::display(std::shared_ptr<BalanceRequest> request) {
    disconnect(m_settled);
    m_current = std::move(request);
    if (m_current)
        m_settled = connect(m_current.get(), &BalanceRequest::settled, this, &BalanceWidget::render);
    render();
}

void BalanceWidget::showMessage(const QString& text) {
    auto* message = plainLabel(text, m_body, QStringLiteral("balanceMessage"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    m_body->layout()->addWidget(message);
}

void BalanceWidget::render() {
    delete m_body;
    m_body = new QWidget(this);
    auto* column = flushColumn(m_body);
    layout()->addWidget(m_body);

    if (!m_current || m_current->status() == BalanceRequest::Status::running) {
        QProgressBar* progress = busyBar(m_body, QStringLiteral("balanceProgress"));
        column->addWidget(progress, 0, Qt::AlignCenter);
        return;
    }
    if (m_current->status() == BalanceRequest::Status::failed) {
        showMessage(balanceErrorText(m_context.tr, m_context.tr.text(m_current->errorText())));
        return;
    }
    BalanceEntries entries = m_current->entries();
    if (!m_branchId) {
        try {
            entries = m_aggregate(entries);
        } catch (const std::exception& error) {
            showMessage(balanceErrorText(m_context.tr, m_context.tr.text(shownReason(error))));
            return;
        }
    }
    if (entries.isEmpty()) {
        showMessage(m_context.tr.text(QStringLiteral("no_balance_data")));
        return;
    }
    auto* grid = new QGridLayout();
    grid->setSpacing(12);
    column->addLayout(grid);
    for (qsizetype i = 0; i < entries.size(); ++i)
        grid->addWidget(makeCard(entries[i]), int(i / 2), int(i % 2));
}

QWidget* BalanceWidget::makeCard(const boost::json::object& entry) {
    const toolkit::json::Reader reader(entry);
    const QString currency = reader.text("currency");
    double amount = 0.0;
    try {
        amount = reader.decimal("balanceSumma");
    } catch (const toolkit::json::JsonTypeError& error) {
        qCWarning(lcBalancePanel) << "balanceSumma is not a number:" << error.what();
    }

    auto* card = new QFrame(m_body);
    card->setObjectName(QStringLiteral("balanceCard"));
    auto* layout = new QVBoxLayout(card);
    auto* top = new QHBoxLayout();
    QLabel* currencyLabel = plainLabel(currency, card, QStringLiteral("balanceCurrency"));
    followLanguage(*currencyLabel, m_context.tr,
                   [this, currencyLabel, currency] { currencyLabel->setText(currencyName(m_context.tr, currency)); });
    top->addWidget(currencyLabel, 1);
    auto* edit = new QToolButton(card);
    edit->setObjectName(QStringLiteral("balanceEditButton"));
    AppStyle::setIcon(*edit, QStringLiteral("edit"), AppColors::white, 18);
    edit->setAutoRaise(true);
    connect(edit, &QToolButton::clicked, this, [this, currency] { openActions(currency); });
    top->addWidget(edit, 0, Qt::AlignTop | Qt::AlignRight);
    layout->addLayout(top);

    const QString text =
        m_context.tr.text(QStringLiteral("balance_card.desk")).arg(m_context.formats.formatter().format(amount));
    QLabel* amountLabel = plainLabel(text, card, QStringLiteral("balanceAmount"));
    amountLabel->setProperty("negative", amount < 0);
    layout->addWidget(marquee(amountLabel, card));
    return card;
}

QCoro::Task<void> BalanceWidget::openActions(QString currency) {
    const std::optional<QString> branch = m_branchId ? m_branchId : m_firstBranchId;
    if (!branch || branch->isEmpty())
        co_return;
    QPointer<BalanceWidget> self(this);
    QCoro::Task<std::optional<AccessToken>> reading = readStoredToken(lcBalancePanel);
    const std::optional<AccessToken> token = co_await reading;
    if (!self)
        co_return;
    if (!token) {
        using namespace std::chrono_literals;
        AppNotice::show(this, m_context.tr.text(QStringLiteral("token_not_found_message")), 3s);
        co_return;
    }
    showBalanceActionDialog(this, currency, *branch, m_context, [self] {
        if (self)
            self->refreshBalance();
    });
}

LabeledBalanceWidget::LabeledBalanceWidget(CashDeskContext context, BalanceWidget::Aggregate aggregate, QWidget* parent)
    : QWidget(parent) {
    auto* column = flushColumn(this);
    m_label = new QWidget(this);
    m_label->setObjectName(QStringLiteral("balanceBranchLabel"));
    auto* row = flushRow(m_label);
    auto* shop = new QLabel(m_label);
    shop->setObjectName(QStringLiteral("balanceBranchIcon"));
    AppStyle::setIcon(*shop, QStringLiteral("store"), AppColors::blue, 18);
    row->addWidget(shop);
    m_labelText = plainLabel(QString(), m_label, QStringLiteral("balanceBranchName"));
    row->addWidget(m_labelText, 1);
    m_label->hide();
    column->addWidget(m_label);
    m_panel = new BalanceWidget(context, std::move(aggregate), this);
    column->addWidget(m_panel);
}

void LabeledBalanceWidget::setInputs(std::shared_ptr<BalanceRequest> request, std::optional<QString> chosenBranchId,
                                     const QList<BranchOption>& branches) {
    std::optional<QString> name;
    if (chosenBranchId && !branches.isEmpty()) {
        for (const BranchOption& branch : branches) {
            if (branch.value == *chosenBranchId) {
                name = branch.label.toLower();
                break;
            }
        }
    }
    m_labelText->setText(name.value_or(QString()));
    m_label->setVisible(name.has_value());
    std::optional<QString> first = branches.isEmpty() ? std::nullopt : std::optional<QString>(branches.first().value);
    m_panel->setInputs(std::move(request), std::move(chosenBranchId), std::move(first));
}

}  // namespace kavsar
