#include "features/salaries/history/salary_history.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/api_client/server_call.h"
#include "core/formats/number_format.h"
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
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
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

QLabel* amountColumn(QHBoxLayout* row, const QString& label, const QString& value, QWidget* parent,
                     const QString& name) {
    auto* box = new QWidget(parent);
    auto* column = flushColumn(box);
    column->addWidget(plainLabel(label, box, QStringLiteral("salaryHistoryAmountCaption")));
    QLabel* shown = plainLabel(value, box, name);
    column->addWidget(shown);
    row->addWidget(box);
    return shown;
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

SalaryHistoryPage::SalaryHistoryPage(const Tr& tr, const NumberFormatStore& formats, QString userId, QString userName,
                                     QString branchId, ApiClient& client, BytesSaver saver, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_formats(formats),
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
    markPageTitle(*title, AppColors::primary);
    bar->addWidget(title, 1);
    auto* refresh = tippedToolButton(this, QStringLiteral("salaryHistoryRefresh"), QStringLiteral("refresh"),
                                     AppColors::primary, 20, tr, QStringLiteral("salaries.refresh"));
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
    auto* advance = translatedButton(tr, QStringLiteral("Avans berish"), this, QStringLiteral("salaryHistoryAdvance"));
    auto* salary = translatedButton(tr, QStringLiteral("Maosh berish"), this, QStringLiteral("salaryHistorySalary"));
    actions->addWidget(advance);
    actions->addWidget(salary);
    column->addLayout(actions);
    connect(refresh, &QToolButton::clicked, this, [this] { refreshData(); });
    connect(advance, &QPushButton::clicked, this, [this] { pay(true); });
    connect(salary, &QPushButton::clicked, this, [this] { pay(false); });
    followLanguage(*this, tr, [this] { render(); });
    connect(&m_formats, &NumberFormatStore::changed, this, &SalaryHistoryPage::render);
    refreshData();
}

QCoro::Task<void> SalaryHistoryPage::refreshData() {
    m_loading = true;
    render();
    // Only the newest request is shown: an older answer never replaces it.
    auto reading = newestAnswer(this, m_loads, fetchUserSalaries(m_client, m_userId, 20));
    std::optional<LoadAnswer<boost::json::array>> answer = co_await reading;
    if (!answer)
        co_return;
    m_loading = false;
    m_failure = answer->failure();
    m_periods = m_failure ? boost::json::array() : std::move(answer->value());
    render();
}

void SalaryHistoryPage::addLeadingButton(QWidget* button) {
    button->setParent(this);
    m_bar->insertWidget(0, button);
}

void SalaryHistoryPage::render() {
    deleteLayoutItems(*m_cards);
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
    header->addWidget(toggle);
    const boost::json::value* active = member(period, "active");
    const bool open = active && active->is_bool() && active->get_bool();
    QLabel* badge =
        plainLabel(m_tr.text(open ? QStringLiteral("salaries.active_badge") : QStringLiteral("salaries.closed_badge")),
                   card, QStringLiteral("salaryHistoryStatus"));
    badge->setProperty("active", open);
    // A pill beside the period; the row's spare width stays empty rather than stretching it.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->addWidget(badge);
    header->addStretch(1);
    column->addLayout(header);
    const double salary = numberOr(member(period, "salary"));
    const double paid = numberOr(member(period, "payedSum"));
    const double remainder = std::max(0.0, salary - paid);
    auto* amounts = new QHBoxLayout;
    const AppNumberFormatter& money = m_formats.formatter();
    amountColumn(amounts, m_tr.text(QStringLiteral("Jami")), money.format(salary, 0), card,
                 QStringLiteral("salaryHistoryTotal"));
    amountColumn(amounts, m_tr.text(QStringLiteral("salaries.paid")), money.format(paid, 0), card,
                 QStringLiteral("salaryHistoryPaid"));
    QLabel* owed = amountColumn(amounts, m_tr.text(QStringLiteral("salaries.remainder")), money.format(remainder, 0),
                                card, QStringLiteral("salaryHistoryRemainder"));
    owed->setProperty("owed", remainder > 0);
    column->addLayout(amounts);
    auto* chips = new QHBoxLayout;
    const auto chip = [card, chips](const QString& text, const QString& name) {
        QLabel* label = plainLabel(text, card, name);
        label->setProperty("salaryHistoryChip", true);
        chips->addWidget(label);
    };
    const QString colon = QStringLiteral(": ");
    chip(m_tr.text(QStringLiteral("Fix")) + colon + money.format(numberOr(member(period, "fixSum")), 0),
         QStringLiteral("salaryHistoryFix"));
    chip(m_tr.text(QStringLiteral("KPI")) + colon + money.format(numberOr(member(period, "kpiSum")), 0),
         QStringLiteral("salaryHistoryKpi"));
    chip(m_tr.text(QStringLiteral("Bonus")) + colon + money.format(numberOr(member(period, "bonusSum")), 0),
         QStringLiteral("salaryHistoryBonus"));
    chip(
        m_tr.text(QStringLiteral("salaries.trades")) + QStringLiteral(": ") + plainNumber(member(period, "tradeCount")),
        QStringLiteral("salaryHistoryTrades"));
    chips->addStretch(1);
    column->addLayout(chips);
    auto* details = new QWidget(card);
    details->setObjectName(QStringLiteral("salaryHistoryDetails"));
    auto* items = flushColumn(details);
    const boost::json::value* histories = member(period, "histories");
    if (!histories || !histories->is_array() || histories->get_array().empty()) {
        items->addWidget(plainLabel(m_tr.text(QStringLiteral("Tarix mavjud emas")), details,
                                    QStringLiteral("salaryHistoryNoItems")));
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
    QLabel* amount = plainLabel(m_formats.formatter().format(std::trunc(numberOr(member(item, "payedSum"))), 0) +
                                    QLatin1Char(' ') + m_tr.text(QStringLiteral("salaries.som")),
                                row, QStringLiteral("salaryHistoryItemAmount"));
    texts->addWidget(amount);
    const QString description = textOr(member(item, "description"));
    if (!description.isEmpty())
        texts->addWidget(plainLabel(description, row, QStringLiteral("salaryHistoryItemNote")));
    texts->addWidget(plainLabel(localDate(paymentTime(item), QStringLiteral("dd MMM HH:mm")), row,
                                QStringLiteral("salaryHistoryItemTime")));
    line->addLayout(texts, 1);
    auto* edit = tippedToolButton(row, QStringLiteral("salaryHistoryItemEdit"), QStringLiteral("edit"),
                                  AppColors::primary, 18, m_tr, QStringLiteral("Avansni tahrirlash"));
    edit->setEnabled(advance);
    const boost::json::value copy = item;
    connect(edit, &QToolButton::clicked, this, [this, copy] { editAdvance(copy); });
    line->addWidget(edit);
    auto* side = new QVBoxLayout;
    side->addWidget(plainLabel(paymentKindName(textOr(member(item, "status")), m_tr), row,
                               QStringLiteral("salaryHistoryItemStatus")));
    const boost::json::value* method = member(item, "paymentMethod");
    side->addWidget(plainLabel(method ? payMethodName(textOr(member(*method, "name")), m_tr) : QString(), row,
                               QStringLiteral("salaryHistoryItemMethod")));
    line->addLayout(side);
    return row;
}

void SalaryHistoryPage::pay(bool advance) {
    showSalaryDialog(this, m_tr, m_formats.formatter(), m_userId, m_branchId, advance, m_client,
                     [this] { refreshData(); });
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
    auto* dialog = new SalaryPeriodReportDialog(m_tr, m_formats, m_userId, m_branchId, m_userName, m_client,
                                                QDateTime::fromMSecsSinceEpoch(*start),
                                                QDateTime::fromMSecsSinceEpoch(*end), m_saver, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

SalaryViewDialog::SalaryViewDialog(const Tr& tr, const NumberFormatStore& formats, QString userId, ApiClient& client,
                                   QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Oyliklar ro‘yxati")), parent),
      m_tr(tr),
      m_formats(formats),
      m_body(new QStackedWidget(this)) {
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
    toggle->setText(localDate(instantOf(member(period, "startDate")), pattern) + QStringLiteral(" - ") +
                    localDate(instantOf(member(period, "endDate")), pattern));
    column->addWidget(toggle);
    const QString sum = QLatin1Char(' ') + m_tr.text(QStringLiteral("salaries.som"));
    const AppNumberFormatter& money = m_formats.formatter();
    const double remainder = numberOr(member(period, "salary")) - numberOr(member(period, "payedSum"));
    column->addWidget(plainLabel(m_tr.text(QStringLiteral("salaries.view_salary")) + QStringLiteral(": ") +
                                     money.format(numberOr(member(period, "salary"))) + sum,
                                 card, QStringLiteral("salaryViewSalary")));
    QLabel* owed = plainLabel(
        m_tr.text(QStringLiteral("salaries.view_remaining")) + QStringLiteral(": ") + money.format(remainder) + sum,
        card, QStringLiteral("salaryViewRemainder"));
    owed->setProperty("owed", remainder > 0);
    column->addWidget(owed);
    column->addWidget(plainLabel(m_tr.text(QStringLiteral("salaries.view_advance")) + QStringLiteral(": ") +
                                     money.format(numberOr(member(period, "payedSum"))) + sum,
                                 card, QStringLiteral("salaryViewPaid")));
    const QString description = textOr(member(period, "description"));
    if (!description.trimmed().isEmpty())
        column->addWidget(plainLabel(description, card, QStringLiteral("salaryViewNote"), LabelWrap::Words));
    auto* details = new QWidget(card);
    details->setObjectName(QStringLiteral("salaryViewDetails"));
    auto* rows = flushColumn(details);
    if (const boost::json::value* histories = member(period, "histories"); histories && histories->is_array()) {
        for (const boost::json::value& item : histories->get_array()) {
            const std::optional<qint64> when = paymentTime(item);
            QString line = textOr(member(item, "status")).toUpper() + QStringLiteral(" - ") +
                           money.format(numberOr(member(item, "payedSum"))) + sum;
            const QString note = textOr(member(item, "description"));
            if (!note.isEmpty())
                line += QLatin1Char('\n') + note;
            line += QLatin1Char('\n') + (when ? m_tr.text(QStringLiteral("salaries.view_date")) + QStringLiteral(": ") +
                                                    localDate(when, pattern)
                                              : m_tr.text(QStringLiteral("Sana yo‘q")));
            const boost::json::value* method = member(item, "paymentMethod");
            auto* row = new QHBoxLayout;
            row->addWidget(plainLabel(line, details, QStringLiteral("salaryViewItem")), 1);
            row->addWidget(plainLabel(method ? payMethodName(textOr(member(*method, "name")), m_tr) : QString(),
                                      details, QStringLiteral("salaryViewItemMethod")));
            rows->addLayout(row);
        }
    }
    details->setVisible(false);
    connect(toggle, &QToolButton::toggled, details, &QWidget::setVisible);
    column->addWidget(details);
    return card;
}

}  // namespace kavsar::salaries
