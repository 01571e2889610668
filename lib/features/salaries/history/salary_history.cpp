#include "features/salaries/history/salary_history.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/salaries/payment/salary_dialog.h"
#include "features/salaries/service/salary_json.h"
#include "features/salaries/service/salary_service.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/pay_method_names.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace kavsar::salaries {

namespace {

constexpr std::chrono::milliseconds kHistoryNoticeTime(3000);

QString localDate(std::optional<qint64> instant, const QString& pattern) {
    if (!instant)
        return QStringLiteral("-");
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(*instant), pattern);
}

QLabel* styled(QLabel* label, const QString& css) {
    label->setStyleSheet(css);
    return label;
}

QWidget* amountColumn(const QString& label, const QString& value, const QString& colour, QWidget* parent,
                      const QString& name) {
    auto* box = new QWidget(parent);
    auto* column = flushColumn(box);
    column->addWidget(styled(plainLabel(label, box), QStringLiteral("color:#6B7280;font-size:11px;")));
    QLabel* shown = plainLabel(value, box, name);
    shown->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;").arg(colour));
    column->addWidget(shown);
    return box;
}

}  // namespace

QCoro::Task<boost::json::array> fetchUserSalaries(ApiClient& client, QString userId, int size) {
    auto calling = callServer(client,
                              apiRequest("GET", QStringLiteral("salary/user-salaries"),
                                         {{QStringLiteral("userId"), userId},
                                          {QStringLiteral("page"), QStringLiteral("0")},
                                          {QStringLiteral("size"), QString::number(size)}}),
                              Accepts::envelope());
    const ServerAnswer answer = co_await calling;
    if (!answer.hasObject())
        co_return boost::json::array();
    co_return answer.objectArray();
}

bool isAdvance(const boost::json::value& item) {
    return textOr(member(item, "status")).compare(QStringLiteral("AVANS"), Qt::CaseInsensitive) == 0;
}

std::optional<qint64> paymentTime(const boost::json::value& item) {
    if (const std::optional<qint64> created = instantOf(member(item, "createdAt")))
        return created;
    return instantOf(member(item, "date"));
}

SalaryHistoryPage::SalaryHistoryPage(const Tr& tr, QString userId, QString userName, QString branchId,
                                     ApiClient& client, BytesSaver saver, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_userId(std::move(userId)),
      m_userName(std::move(userName)),
      m_branchId(std::move(branchId)),
      m_client(client),
      m_saver(std::move(saver)),
      m_body(new QStackedWidget(this)),
      m_list(new QWidget),
      m_cards(new QVBoxLayout(m_list)) {
    setObjectName(QStringLiteral("salaryHistoryPage"));
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_bar = bar;
    QLabel* title = plainLabel(m_userName, this, QStringLiteral("salaryHistoryTitle"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    markPageTitle(*title, AppColors::primary);
    bar->addWidget(title, 1);
    auto* refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("salaryHistoryRefresh"));
    AppStyle::setIcon(*refresh, QStringLiteral("refresh"), AppColors::primary, 20);
    bindToolTip(*refresh, tr, QStringLiteral("salaries.refresh"));
    bar->addWidget(refresh);
    column->addLayout(bar);
    column->addWidget(m_body, 1);
    m_body->addWidget(progressRing(m_body, QStringLiteral("salaryHistoryProgress")));
    QLabel* message = plainLabel(QString(), m_body, QStringLiteral("salaryHistoryMessage"), LabelWrap::Words);
    message->setAlignment(Qt::AlignCenter);
    m_body->addWidget(message);
    QScrollArea* scroll = framelessScroll(m_body);
    scroll->setObjectName(QStringLiteral("salaryHistoryList"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_list);
    m_body->addWidget(scroll);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* advance = new QPushButton(this);
    advance->setObjectName(QStringLiteral("salaryHistoryAdvance"));
    advance->setStyleSheet(QStringLiteral("background:#F57C00;color:white;"));
    bindText(*advance, tr, QStringLiteral("Avans berish"));
    auto* salary = new QPushButton(this);
    salary->setObjectName(QStringLiteral("salaryHistorySalary"));
    salary->setStyleSheet(QStringLiteral("background:#2E7D32;color:white;"));
    bindText(*salary, tr, QStringLiteral("Maosh berish"));
    actions->addWidget(advance);
    actions->addWidget(salary);
    column->addLayout(actions);
    connect(refresh, &QToolButton::clicked, this, [this] { refreshData(); });
    connect(advance, &QPushButton::clicked, this, [this] { pay(true); });
    connect(salary, &QPushButton::clicked, this, [this] { pay(false); });
    followLanguage(*this, tr, [this] { render(); });
    refreshData();
}

QCoro::Task<void> SalaryHistoryPage::refreshData() {
    const QPointer<SalaryHistoryPage> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    render();
    ApiClient& client = m_client;
    boost::json::array periods;
    std::exception_ptr failure;
    try {
        auto reading = fetchUserSalaries(client, m_userId, 20);
        periods = co_await reading;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Only the newest request is shown: an older answer never replaces it.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_failure = failure;
    m_periods = std::move(periods);
    render();
}

void SalaryHistoryPage::addLeadingButton(QWidget* button) {
    button->setParent(this);
    m_bar->insertWidget(0, button);
}

void SalaryHistoryPage::render() {
    deleteLayoutItems(m_cards);
    auto* message = m_body->findChild<QLabel*>(QStringLiteral("salaryHistoryMessage"));
    if (m_loading) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (m_failure) {
        message->setText(m_tr.text(QStringLiteral("salaries.error_prefix")) + shownReason(m_failure, m_tr));
        m_body->setCurrentIndex(1);
        return;
    }
    if (m_periods.empty()) {
        message->setText(m_tr.text(QStringLiteral("Maosh tarixi mavjud emas")));
        m_body->setCurrentIndex(1);
        return;
    }
    bool first = true;
    for (const boost::json::value& period : m_periods) {
        m_cards->addWidget(salaryCard(period, first));
        first = false;
    }
    m_body->setCurrentIndex(2);
}

QWidget* SalaryHistoryPage::salaryCard(const boost::json::value& period, bool expanded) {
    QFrame* card = panelFrame(m_list, QStringLiteral("salaryHistoryCard"));
    auto* column = new QVBoxLayout(card);
    auto* header = new QHBoxLayout;
    auto* toggle = new QToolButton(card);
    toggle->setObjectName(QStringLiteral("salaryHistoryPeriod"));
    toggle->setCheckable(true);
    toggle->setChecked(expanded);
    toggle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toggle->setAutoRaise(true);
    toggle->setText(localDate(instantOf(member(period, "startDate")), QStringLiteral("dd MMM")) +
                    QStringLiteral(" - ") +
                    localDate(instantOf(member(period, "endDate")), QStringLiteral("dd MMM yyyy")));
    toggle->setStyleSheet(QStringLiteral("font-weight:bold;"));
    header->addWidget(toggle);
    const boost::json::value* active = member(period, "active");
    const bool open = active && active->is_bool() && active->get_bool();
    QLabel* badge =
        plainLabel(m_tr.text(open ? QStringLiteral("salaries.active_badge") : QStringLiteral("salaries.closed_badge")),
                   card, QStringLiteral("salaryHistoryStatus"));
    badge->setStyleSheet(open ? QStringLiteral("color:#2E7D32;background:#E8F5E9;padding:2px 8px;border-radius:8px;")
                              : QStringLiteral("color:#D32F2F;background:#FFEBEE;padding:2px 8px;border-radius:8px;"));
    // A pill beside the period; the row's spare width stays empty rather than stretching it.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(badge);
    header->addStretch(1);
    column->addLayout(header);
    const double salary = numberOr(member(period, "salary"));
    const double paid = numberOr(member(period, "payedSum"));
    const double remainder = std::max(0.0, salary - paid);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(amountColumn(m_tr.text(QStringLiteral("Jami")), groupedRounded(salary, m_tr.language()),
                                    QStringLiteral("#1A237E"), card, QStringLiteral("salaryHistoryTotal")));
    amounts->addWidget(amountColumn(m_tr.text(QStringLiteral("salaries.paid")), groupedRounded(paid, m_tr.language()),
                                    QStringLiteral("#2E7D32"), card, QStringLiteral("salaryHistoryPaid")));
    amounts->addWidget(amountColumn(m_tr.text(QStringLiteral("salaries.remainder")),
                                    groupedRounded(remainder, m_tr.language()),
                                    remainder > 0 ? QStringLiteral("#D32F2F") : QStringLiteral("#9E9E9E"), card,
                                    QStringLiteral("salaryHistoryRemainder")));
    column->addLayout(amounts);
    auto* chips = new QHBoxLayout;
    const auto chip = [card, chips](const QString& text, const QString& colour, const QString& name) {
        QLabel* label = plainLabel(text, card, name);
        label->setStyleSheet(
            QStringLiteral("color:%1;background:#F3F4F6;padding:2px 6px;border-radius:6px;").arg(colour));
        chips->addWidget(label);
    };
    const QString colon = QStringLiteral(": ");
    chip(m_tr.text(QStringLiteral("Fix")) + colon + groupedRounded(numberOr(member(period, "fixSum")), m_tr.language()),
         QStringLiteral("#7B1FA2"), QStringLiteral("salaryHistoryFix"));
    chip(m_tr.text(QStringLiteral("KPI")) + colon + groupedRounded(numberOr(member(period, "kpiSum")), m_tr.language()),
         QStringLiteral("#1976D2"), QStringLiteral("salaryHistoryKpi"));
    chip(m_tr.text(QStringLiteral("Bonus")) + colon +
             groupedRounded(numberOr(member(period, "bonusSum")), m_tr.language()),
         QStringLiteral("#F57C00"), QStringLiteral("salaryHistoryBonus"));
    chip(
        m_tr.text(QStringLiteral("salaries.trades")) + QStringLiteral(": ") + plainNumber(member(period, "tradeCount")),
        QStringLiteral("#00897B"), QStringLiteral("salaryHistoryTrades"));
    chips->addStretch(1);
    column->addLayout(chips);
    auto* details = new QWidget(card);
    details->setObjectName(QStringLiteral("salaryHistoryDetails"));
    auto* items = flushColumn(details);
    const boost::json::value* histories = member(period, "histories");
    if (!histories || !histories->is_array() || histories->get_array().empty()) {
        items->addWidget(styled(
            plainLabel(m_tr.text(QStringLiteral("Tarix mavjud emas")), details, QStringLiteral("salaryHistoryNoItems")),
            QStringLiteral("color:#9E9E9E;")));
    } else {
        for (const boost::json::value& item : histories->get_array())
            items->addWidget(historyItem(item, details));
    }
    details->setVisible(expanded);
    connect(toggle, &QToolButton::toggled, details, &QWidget::setVisible);
    column->addWidget(details);
    auto* report = new QPushButton(m_tr.text(QStringLiteral("salaries.month_report")), card);
    report->setObjectName(QStringLiteral("salaryHistoryReport"));
    report->setIcon(AppStyle::icon(QStringLiteral("description"), AppColors::white, 16));
    report->setStyleSheet(QStringLiteral("background:#1A237E;color:white;"));
    const boost::json::value copy = period;
    connect(report, &QPushButton::clicked, this, [this, copy] { openReport(copy); });
    column->addWidget(report);
    return card;
}

QWidget* SalaryHistoryPage::historyItem(const boost::json::value& item, QWidget* parent) {
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("salaryHistoryItem"));
    const bool advance = isAdvance(item);
    row->setProperty("advance", advance);
    auto* line = new QHBoxLayout(row);
    auto* icon = new QLabel(row);
    AppStyle::setIcon(*icon, advance ? QStringLiteral("schedule") : QStringLiteral("check_circle"),
                      advance ? QColor(0xF5, 0x7C, 0x00) : QColor(0x2E, 0x7D, 0x32), 20);
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    QLabel* amount = plainLabel(groupedTruncated(numberOr(member(item, "payedSum")), m_tr.language()) +
                                    QLatin1Char(' ') + m_tr.text(QStringLiteral("salaries.som")),
                                row, QStringLiteral("salaryHistoryItemAmount"));
    amount->setStyleSheet(QStringLiteral("font-weight:bold;"));
    texts->addWidget(amount);
    const QString description = textOr(member(item, "description"));
    if (!description.isEmpty())
        texts->addWidget(plainLabel(description, row, QStringLiteral("salaryHistoryItemNote")));
    texts->addWidget(styled(plainLabel(localDate(paymentTime(item), QStringLiteral("dd MMM HH:mm")), row,
                                       QStringLiteral("salaryHistoryItemTime")),
                            QStringLiteral("color:#6B7280;")));
    line->addLayout(texts, 1);
    auto* edit = new QToolButton(row);
    edit->setObjectName(QStringLiteral("salaryHistoryItemEdit"));
    AppStyle::setIcon(*edit, QStringLiteral("edit"), AppColors::primary, 18);
    bindToolTip(*edit, m_tr, QStringLiteral("Avansni tahrirlash"));
    edit->setEnabled(advance);
    const boost::json::value copy = item;
    connect(edit, &QToolButton::clicked, this, [this, copy] { editAdvance(copy); });
    line->addWidget(edit);
    auto* side = new QVBoxLayout;
    side->addWidget(plainLabel(paymentKindName(textOr(member(item, "status")), m_tr), row,
                               QStringLiteral("salaryHistoryItemStatus")));
    const boost::json::value* method = member(item, "paymentMethod");
    side->addWidget(styled(plainLabel(method ? payMethodName(textOr(member(*method, "name")), m_tr) : QString(), row,
                                      QStringLiteral("salaryHistoryItemMethod")),
                           QStringLiteral("color:#6B7280;")));
    line->addLayout(side);
    return row;
}

void SalaryHistoryPage::pay(bool advance) {
    showSalaryDialog(this, m_tr, m_userId, m_branchId, advance, m_client, [this] { refreshData(); });
}

QCoro::Task<void> SalaryHistoryPage::editAdvance(boost::json::value item) {
    const QPointer<SalaryHistoryPage> self(this);
    ApiClient& client = m_client;
    const Tr& tr = m_tr;
    SalaryService service(client);
    auto reading = service.getPaymentMethods();
    const QList<PaymentMethod> methods = co_await reading;
    if (!self)
        co_return;
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Avansni tahrirlash")), window());
    dialog->setObjectName(QStringLiteral("salaryAdvanceEditDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = dialog->content();
    column->addWidget(plainLabel(tr.text(QStringLiteral("Summa")), dialog));
    auto* amount = new QLineEdit(plainNumber(member(item, "payedSum")), dialog);
    amount->setObjectName(QStringLiteral("salaryAdvanceEditAmount"));
    column->addWidget(amount);
    column->addWidget(plainLabel(tr.text(QStringLiteral("Izoh")), dialog));
    auto* note = new QLineEdit(textOr(member(item, "description")), dialog);
    note->setObjectName(QStringLiteral("salaryAdvanceEditNote"));
    column->addWidget(note);
    column->addWidget(plainLabel(tr.text(QStringLiteral("salaries.payment_method")), dialog));
    auto* method = new QComboBox(dialog);
    method->setObjectName(QStringLiteral("salaryAdvanceEditMethod"));
    for (const PaymentMethod& entry : methods)
        method->addItem(entry.name, entry.id);
    const boost::json::value* used = member(item, "paymentMethod");
    const QString usedId = used ? textOr(member(*used, "id")) : QString();
    method->setCurrentIndex(usedId.isEmpty() ? -1 : method->findData(usedId));
    column->addWidget(method);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), dialog);
    cancel->setObjectName(QStringLiteral("salaryAdvanceEditCancel"));
    QPushButton* save = roleButton(tr.text(QStringLiteral("Saqlash")), dialog, QStringLiteral("salaryAdvanceEditSave"),
                                   ButtonRole::primary);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(save);
    column->addLayout(buttons);
    const QString paymentId = textOr(member(item, "id"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, dialog,
                     [dialog, amount, note, method, save, paymentId, &client, &tr]() -> QCoro::Task<void> {
                         if (method->currentIndex() < 0)
                             co_return;
                         const std::optional<double> typed = typedAmount(amount->text());
                         if (!typed || *typed <= 0) {
                             NoticeBar::show(dialog, QString(), tr.text(QStringLiteral("hr_manager.invalid_amount")),
                                             NoticeBar::kOrange, NoticeBar::Edge::Bottom, kHistoryNoticeTime,
                                             QStringLiteral("salaryAdvanceEditNotice"));
                             co_return;
                         }
                         const QPointer<AppDialog> alive(dialog);
                         save->setEnabled(false);
                         SalaryService editing(client);
                         auto sending =
                             editing.editHistory(paymentId, note->text(), method->currentData().toString(), *typed);
                         const bool accepted = co_await sending;
                         if (alive)
                             alive->done(accepted ? QDialog::Accepted : QDialog::Rejected);
                     });
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    if (self && result == QDialog::Accepted)
        refreshData();
}

void SalaryHistoryPage::openReport(const boost::json::value& period) {
    const std::optional<qint64> start = instantOf(member(period, "startDate"));
    const std::optional<qint64> end = instantOf(member(period, "endDate"));
    if (!start || !end)
        return;
    auto* dialog = new SalaryPeriodReportDialog(m_tr, m_userId, m_branchId, m_userName, m_client,
                                                QDateTime::fromMSecsSinceEpoch(*start),
                                                QDateTime::fromMSecsSinceEpoch(*end), m_saver, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

SalaryViewDialog::SalaryViewDialog(const Tr& tr, QString userId, ApiClient& client, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Oyliklar ro‘yxati")), parent), m_tr(tr), m_body(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("salaryViewDialog"));
    setMinimumSize(420, 480);
    m_body->addWidget(progressRing(m_body, QStringLiteral("salaryViewProgress")));
    content()->addWidget(m_body, 1);
    auto* close = new QPushButton(tr.text(QStringLiteral("Yopish")), this);
    close->setObjectName(QStringLiteral("salaryViewClose"));
    close->setIcon(AppStyle::icon(QStringLiteral("close"), AppColors::text, 16));
    content()->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    load(std::move(userId), client);
}

bool SalaryViewDialog::loading() const {
    return m_body->count() == 1;
}

QCoro::Task<void> SalaryViewDialog::load(QString userId, ApiClient& client) {
    const QPointer<SalaryViewDialog> self(this);
    boost::json::array periods;
    bool failed = false;
    try {
        auto reading = fetchUserSalaries(client, userId, 10);
        periods = co_await reading;
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        QLabel* error =
            plainLabel(m_tr.text(QStringLiteral("Xatolik yuz berdi")), m_body, QStringLiteral("salaryViewError"));
        error->setAlignment(Qt::AlignCenter);
        m_body->addWidget(error);
        m_body->setCurrentWidget(error);
        co_return;
    }
    QScrollArea* scroll = framelessScroll(m_body);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("salaryViewList"));
    auto* cards = new QVBoxLayout(list);
    cards->setAlignment(Qt::AlignTop);
    for (const boost::json::value& period : periods)
        cards->addWidget(periodCard(period, list));
    scroll->setWidget(list);
    m_body->addWidget(scroll);
    m_body->setCurrentWidget(scroll);
}

QWidget* SalaryViewDialog::periodCard(const boost::json::value& period, QWidget* parent) {
    const QString pattern = QStringLiteral("dd.MM.yyyy");
    QFrame* card = panelFrame(parent, QStringLiteral("salaryViewCard"));
    auto* column = new QVBoxLayout(card);
    auto* toggle = new QToolButton(card);
    toggle->setObjectName(QStringLiteral("salaryViewPeriod"));
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    toggle->setStyleSheet(QStringLiteral("font-weight:bold;"));
    toggle->setText(localDate(instantOf(member(period, "startDate")), pattern) + QStringLiteral(" - ") +
                    localDate(instantOf(member(period, "endDate")), pattern));
    column->addWidget(toggle);
    const QString sum = QLatin1Char(' ') + m_tr.text(QStringLiteral("salaries.som"));
    const double remainder = numberOr(member(period, "salary")) - numberOr(member(period, "payedSum"));
    column->addWidget(styled(plainLabel(m_tr.text(QStringLiteral("salaries.view_salary")) + QStringLiteral(": ") +
                                            plainNumber(member(period, "salary")) + sum,
                                        card, QStringLiteral("salaryViewSalary")),
                             QStringLiteral("color:#2E7D32;")));
    column->addWidget(styled(plainLabel(m_tr.text(QStringLiteral("salaries.view_remaining")) + QStringLiteral(": ") +
                                            QString::fromStdString(toolkit::json::formatDecimal(remainder)) + sum,
                                        card, QStringLiteral("salaryViewRemainder")),
                             remainder > 0 ? QStringLiteral("color:#D32F2F;") : QStringLiteral("color:#9E9E9E;")));
    column->addWidget(styled(plainLabel(m_tr.text(QStringLiteral("salaries.view_advance")) + QStringLiteral(": ") +
                                            plainNumber(member(period, "payedSum")) + sum,
                                        card, QStringLiteral("salaryViewPaid")),
                             QStringLiteral("color:#F57C00;")));
    const QString description = textOr(member(period, "description"));
    if (!description.trimmed().isEmpty())
        column->addWidget(styled(plainLabel(description, card, QStringLiteral("salaryViewNote"), LabelWrap::Words),
                                 QStringLiteral("font-style:italic;")));
    auto* details = new QWidget(card);
    details->setObjectName(QStringLiteral("salaryViewDetails"));
    auto* rows = flushColumn(details);
    if (const boost::json::value* histories = member(period, "histories"); histories && histories->is_array()) {
        for (const boost::json::value& item : histories->get_array()) {
            const std::optional<qint64> when = paymentTime(item);
            QString line = textOr(member(item, "status")).toUpper() + QStringLiteral(" - ") +
                           plainNumber(member(item, "payedSum")) + sum;
            const QString note = textOr(member(item, "description"));
            if (!note.isEmpty())
                line += QLatin1Char('\n') + note;
            line += QLatin1Char('\n') + (when ? m_tr.text(QStringLiteral("salaries.view_date")) + QStringLiteral(": ") +
                                                    localDate(when, pattern)
                                              : m_tr.text(QStringLiteral("Sana yo‘q")));
            const boost::json::value* method = member(item, "paymentMethod");
            auto* row = new QHBoxLayout;
            row->addWidget(plainLabel(line, details, QStringLiteral("salaryViewItem")), 1);
            row->addWidget(styled(plainLabel(method ? payMethodName(textOr(member(*method, "name")), m_tr) : QString(),
                                             details, QStringLiteral("salaryViewItemMethod")),
                                  QStringLiteral("color:#5E35B1;")));
            rows->addLayout(row);
        }
    }
    details->setVisible(false);
    connect(toggle, &QToolButton::toggled, details, &QWidget::setVisible);
    column->addWidget(details);
    return card;
}

}  // namespace kavsar::salaries
