#include "features/reports/planning/wizard/sales_plan_chat_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/records/expenses/outlay_model.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/outlay_repository.h"
#include "core/translation/tr.h"
#include "features/reports/planning/service/planning_service.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/number_animation.h"
#include "kit/widgets/translated_text.h"
#include "shell/registration/view/colored_text.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcSalesPlanChat, "kavsar.planning.wizard")

const QString kPlanWelcome = QStringLiteral(
    "Assalomu alaykum! \n Reja tuzishdan avval... \n 🛒 Maxsulotlaringiz, \n 🧑🏻🦱 Hodimlaringiz, \n 💰Va "
    "xarajatlar "
    "ro'yxatini qo'shib oldingiz degan umiddaman! \n 📆 Ushbu rejani qancha muddat uchun tuzmoqchisiz?");
const QString kPlanNoCategories = QStringLiteral("Xarajat kategoriyalari mavjud emas. Keyinroq qayta urinib ko‘ring.");
const QString kPlanChooseCategory = QStringLiteral("Xarajatlar kategoriyasini tanlang:");
const QString kPlanDigitsOnly = QStringLiteral("Iltimos, faqat raqamlarda kiriting!");

bool planDigitsOnly(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

bool planTakesNumber(PlanningStep step) {
    return step >= PlanningStep::population && step <= PlanningStep::dailyProfit;
}

}  // namespace

SalesPlanChatScreen::SalesPlanChatScreen(ApiClient& client, const Tr& tr, Hooks hooks, Options options, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_hooks(std::move(hooks)),
      m_now(options.now ? std::move(options.now)
                        : std::function<QDateTime()>([] { return QDateTime::currentDateTime(); })),
      m_navigationDelay(options.navigationDelay) {
    setObjectName(QStringLiteral("salesPlanChatScreen"));
    fillBackground(*this, QColor::fromRgba(0xFFEEF2FF));

    auto* layout = flushColumn(this, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 8, 8, 8);
    auto* title = plainLabel(QString(), this, QStringLiteral("salesPlanTitle"));
    setPixelFont(*title, 18, QFont::Bold);
    bindText(*title, tr, QStringLiteral("create_sales_plan"));
    bar->addWidget(title, 1);
    auto* reset = tippedToolButton(this, QStringLiteral("salesPlanReset"), QStringLiteral("delete_sweep"),
                                   QColor::fromRgba(0xFF374151), 24, tr, QStringLiteral("Hammasini boshidan boshlash"));
    connect(reset, &QToolButton::clicked, this, &SalesPlanChatScreen::resetPlanning);
    bar->addWidget(reset);
    layout->addLayout(bar);

    m_scroll = framelessScroll(this, QStringLiteral("salesPlanMessages"));
    m_list = new QWidget(m_scroll);
    m_list->setObjectName(QStringLiteral("salesPlanMessageList"));
    m_list->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_listLayout = paddedColumn(m_list, 12, 0);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    layout->addWidget(m_scroll, 1);
    // A new message grows the list only once its layout has run: the end follows it there.
    QScrollBar* messagesBar = m_scroll->verticalScrollBar();
    connect(messagesBar, &QScrollBar::rangeChanged, this,
            [messagesBar](int, int maximum) { messagesBar->setValue(maximum); });

    m_input = new QLineEdit(this);
    m_input->hide();
    m_bottom = new QVBoxLayout;
    m_bottom->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_bottom);
    m_moreExpenses = new QWidget(this);
    m_moreExpenses->setObjectName(QStringLiteral("salesPlanMoreExpenses"));
    auto* choice = insetColumn(m_moreExpenses, QMargins(12, 12, 12, 50), 12);
    for (const bool yes : {true, false}) {
        auto* button = new QPushButton(m_moreExpenses);
        button->setObjectName(yes ? QStringLiteral("planningMoreYes") : QStringLiteral("planningMoreNo"));
        button->setProperty("role", yes ? QStringLiteral("primary") : QStringLiteral("secondary"));
        bindText(*button, tr, yes ? QStringLiteral("Ha") : QStringLiteral("Yo‘q"));
        connect(button, &QPushButton::clicked, this,
                [this, yes] { m_messageHandler->handleAddMoreExpensesChoice(yes); });
        choice->addWidget(button);
    }
    m_bottom->addWidget(m_moreExpenses);
    m_moreExpenses->hide();

    followLanguage(*this, tr, [this] { retranslateBubbles(); });

    m_planningService = std::make_shared<PlanningService>(client);
    buildPlanning();
    refresh();
    // Filled early, so the statistics are there by the time they are asked about.
    loadProductStats({});
    fetchExpenseCategories();
}

SalesPlanChatScreen::~SalesPlanChatScreen() {
    if (m_controllers)
        m_controllers->dispose();
}

void SalesPlanChatScreen::buildPlanning() {
    if (m_controllers)
        m_controllers->dispose();
    m_controllers = std::make_shared<PlanningControllers>();
    m_models = std::make_shared<PlanningModels>();
    QPointer<SalesPlanChatScreen> self(this);
    PlanningUtils::connectPlanningRules(*m_controllers, *m_models, [self](const std::function<void()>& change) {
        change();
        if (self)
            self->refresh();
    });
    m_messageHandler = std::make_unique<ChatMessageHandler>(*this);
    m_dataManager = std::make_unique<PlanningDataManager>(PlanningDataManager::Context{
        .service = m_planningService,
        .form = m_controllers,
        .record = m_models,
        .categoryExpenses = [self] { return self ? self->m_categoryExpenses : QList<CategoryExpense>(); },
        // What a run of the conversation reports after it was reset belongs to no conversation.
        .addBotMessage =
            [self, run = m_run](std::function<QString()> text) {
                if (self && self->m_run == run)
                    self->addBotMessage(std::move(text));
            },
        .screen = QPointer<QWidget>(this),
        .notify =
            [self, run = m_run](const QString& prefix, const QString& detail) {
                if (self && self->m_run == run)
                    self->showNotice(self->m_tr.text(prefix) + detail);
            },
        .today = [self] { return self ? self->today() : QDate::currentDate(); },
        .tr = m_tr,
    });

    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    ChatMessageHandler* handler = m_messageHandler.get();
    ChatInputWidget::Handlers handlers{
        .userInput = [handler](const QString& text) { handler->handleUserInput(text); },
        .duration = [handler](const QString& label) { handler->handleDurationSelection(label); },
        .lowSeason = [handler](const QString& label) { handler->handleLowSeasonSelection(label); },
        .salesType = [handler](const QString& label) { handler->handleSalesTypeSelection(label); },
        .businessType = [handler](const QString& label) { handler->handleBusinessTypeSelection(label); },
        .location = [handler](const QString& label) { handler->handleLocationSelection(label); },
        .backendDataChoice = [handler](bool yes) { handler->handleBackendDataChoice(yes); },
        .expenseCategory =
            [handler](const PlanningCategory& category) { handler->handleExpenseCategorySelection(category); },
        .addMoreExpenses = [handler](bool yes) { handler->handleAddMoreExpensesChoice(yes); },
        .submit = [this] { submitPlanningData(); },
    };
    m_panel = new ChatInputWidget(*m_input, m_tr, std::move(handlers), this);
    m_bottom->addWidget(m_panel);
}

QCoro::Task<void> SalesPlanChatScreen::fetchExpenseCategories() {
    QPointer<SalesPlanChatScreen> self(this);
    QString failure;
    QList<PlanningCategory> categories;
    try {
        auto fetching = getOutlayCategoriesForPlanning(m_client);
        const QList<OutlayCategoryForPlanningDto> listed = co_await std::move(fetching);
        for (const OutlayCategoryForPlanningDto& category : listed)
            categories.append({category.id, category.title});
    } catch (const std::exception& error) {
        failure = shownReason(error);
    }
    if (!self)
        co_return;
    m_expenseCategories = categories;
    if (failure.isEmpty()) {
        QStringList titles;
        for (const PlanningCategory& category : categories)
            titles << category.title;
        qCInfo(lcSalesPlanChat).noquote() << "Fetched expense categories:" << titles.join(QStringLiteral(", "));
        if (categories.isEmpty() && m_currentStep == PlanningStep::expenses)
            addBotText(QStringLiteral("Xarajat kategoriyalari mavjud emas. Iltimos, keyinroq qayta urinib ko‘ring."));
    } else {
        qCWarning(lcSalesPlanChat).noquote() << "❌ Xarajat kategoriyalarini olishda xatolik:" << failure;
        if (m_currentStep == PlanningStep::expenses) {
            addBotMessage([this, failure] {
                return m_tr
                    .text(QStringLiteral("Xarajat kategoriyalari yuklanmadi: %1. Iltimos, keyinroq qayta urinib "
                                         "ko‘ring."))
                    .arg(failure);
            });
        }
    }
    refresh();
    welcome();
}

QCoro::Task<void> SalesPlanChatScreen::loadProductStats(std::function<void()> then) {
    QPointer<SalesPlanChatScreen> self(this);
    const int run = m_run;
    auto loading = m_dataManager->loadProductStats();
    const StatsRead read = co_await std::move(loading);
    if (!self || run != m_run)
        co_return;
    // Statistics that could not be read are told, not left as fields that read as none.
    if (read.failure)
        showNotice(failureText(m_tr.text(QStringLiteral("sales_plan.stats_failed")), read.failure, m_tr));
    refresh();
    if (then)
        then();
}

void SalesPlanChatScreen::welcome() {
    addBotText(kPlanWelcome);
}

void SalesPlanChatScreen::addBotMessage(std::function<QString()> text, bool backendDataButtons, bool moreExpenses) {
    Message message{.isBot = true,
                    .text = std::move(text),
                    .showBackendDataButtons = backendDataButtons,
                    .showAddMoreExpensesButton = moreExpenses};
    qCInfo(lcSalesPlanChat).noquote() << "Added bot message:" << message.text();
    m_messages.append(message);
    appendBubble(message);
    refresh();
    scrollToBottom();
}

void SalesPlanChatScreen::addBotText(const QString& key) {
    addBotMessage([this, key] { return m_tr.text(key); });
}

void SalesPlanChatScreen::addUserMessage(const QString& text) {
    addUserText([text] { return text; });
}

void SalesPlanChatScreen::addUserKey(const QString& key) {
    addUserText([this, key] { return m_tr.text(key); });
}

void SalesPlanChatScreen::addUserText(std::function<QString()> text) {
    Message message{.isBot = false, .text = std::move(text)};
    m_messages.append(message);
    appendBubble(message);
    refresh();
    scrollToBottom();
}

void SalesPlanChatScreen::setStep(PlanningStep step) {
    qCInfo(lcSalesPlanChat).noquote() << "Setting currentStep to" << stepName(step);
    m_currentStep = step;
    refresh();
}

QStringList SalesPlanChatScreen::messageTexts() const {
    QStringList texts;
    for (const Message& message : m_messages)
        texts << message.text();
    return texts;
}

void SalesPlanChatScreen::refresh() {
    const Message* last = m_messages.isEmpty() ? nullptr : &m_messages.last();
    const bool lastBot = last && last->isBot;
    const bool moreExpenses = lastBot && last->showAddMoreExpensesButton;
    m_moreExpenses->setVisible(moreExpenses);
    m_panel->setVisible(!moreExpenses);
    if (moreExpenses)
        return;
    m_panel->setInputs(ChatInputWidget::Inputs{
        .step = m_currentStep,
        .expenseCategories = m_expenseCategories,
        .categoryExpenses = m_categoryExpenses,
        .showBackendDataButtons = lastBot && last->showBackendDataButtons,
        .submission = m_submission,
        .submissionFailure = m_submissionFailure,
    });
}

void SalesPlanChatScreen::appendBubble(const Message& message) {
    auto* row = new QWidget(m_list);
    row->setObjectName(message.isBot ? QStringLiteral("salesPlanBotRow") : QStringLiteral("salesPlanUserRow"));
    auto* line = insetRow(row, 0, 6);
    auto* bubble = sheetDrawnWidget(
        row, message.isBot ? QStringLiteral("salesPlanBotBubble") : QStringLiteral("salesPlanUserBubble"));
    auto* column = insetColumn(bubble, QMargins(12, 8, 12, 6));
    auto* text = new QLabel(bubble);
    text->setObjectName(QStringLiteral("salesPlanMessageText"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = text->font();
    font.setPixelSize(16);
    text->setFont(font);
    if (message.isBot) {
        text->setTextFormat(Qt::RichText);
        text->setText(coloredTextHtml(message.text()));
    } else {
        text->setTextFormat(Qt::PlainText);
        text->setText(message.text());
    }
    column->addWidget(text);
    auto* time = plainLabel(QString(), bubble, QStringLiteral("salesPlanMessageTime"));
    QFont small = time->font();
    small.setPixelSize(10);
    time->setFont(small);
    time->setText(m_now().toString(QStringLiteral("HH:mm")) + (message.isBot ? QString() : QStringLiteral(" ✓✓")));
    column->addWidget(time, 0, Qt::AlignRight);
    fitBubble(*bubble, message.text());
    if (message.isBot) {
        line->addWidget(bubble);
        line->addStretch(1);
    } else {
        line->addStretch(1);
        line->addWidget(bubble);
    }
    m_listLayout->insertWidget(m_listLayout->count() - 1, row);
    m_bubbles.append(bubble);
}

void SalesPlanChatScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (qsizetype i = 0; i < m_bubbles.size() && i < m_messages.size(); ++i)
        fitBubble(*m_bubbles[i], m_messages[i].text());
}

// A bubble as wide as its longest line, at most three quarters of the page: a wrapping label
// would otherwise settle at its narrowest width.
void SalesPlanChatScreen::fitBubble(QWidget& bubble, const QString& shown) const {
    const int widest = std::max(200, int(width() * 0.75));
    bubble.setMaximumWidth(widest);
    auto* text = bubble.findChild<QLabel*>(QStringLiteral("salesPlanMessageText"));
    QString plain;
    for (const TextSpan& span : parseColoredText(shown))
        plain += span.text;
    int longest = 0;
    for (const QString& line : plain.split(u'\n'))
        longest = std::max(longest, text->fontMetrics().horizontalAdvance(line));
    text->setMinimumWidth(std::min(longest + 4, widest - 24));
}

void SalesPlanChatScreen::retranslateBubbles() {
    for (qsizetype i = 0; i < m_bubbles.size() && i < m_messages.size(); ++i) {
        auto* text = m_bubbles[i]->findChild<QLabel*>(QStringLiteral("salesPlanMessageText"));
        text->setText(m_messages[i].isBot ? coloredTextHtml(m_messages[i].text()) : m_messages[i].text());
        fitBubble(*m_bubbles[i], m_messages[i].text());
    }
}

void SalesPlanChatScreen::scrollToBottom() {
    QPointer<SalesPlanChatScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        QScrollBar* bar = self->m_scroll->verticalScrollBar();
        if (bar->maximum() <= 0)
            return;
        // Towards the end as it stands at each step: a message that arrives meanwhile moves it.
        const int start = bar->value();
        animateNumber(bar, 300, QEasingCurve::OutCubic, 0.0, 1.0, [bar, start](double share) {
            bar->setValue(start + int(std::lround((bar->maximum() - start) * share)));
        });
    });
}

void SalesPlanChatScreen::showNotice(const QString& text) {
    NoticeBar::show(this, QString(), text, NoticeBar::kRed, NoticeBar::Edge::Bottom, std::chrono::seconds(4),
                    QStringLiteral("salesPlanNotice"));
}

void SalesPlanChatScreen::resetPlanning() {
    ++m_run;
    m_currentStep = PlanningStep::duration;
    m_messages.clear();
    for (QWidget* bubble : m_bubbles) {
        bubble->parentWidget()->hide();
        bubble->parentWidget()->deleteLater();
    }
    m_bubbles.clear();
    m_input->clear();
    m_categoryExpenses.clear();
    m_isSubmitting = false;
    m_submission = PlanSubmission::none;
    m_submissionFailure.clear();
    buildPlanning();
    refresh();
    welcome();
}

QCoro::Task<void> SalesPlanChatScreen::submitPlanningData() {
    if (m_isSubmitting)
        co_return;
    QPointer<SalesPlanChatScreen> self(this);
    const int run = m_run;
    m_isSubmitting = true;
    m_submission = PlanSubmission::running;
    refresh();
    bool accepted = false;
    QString failure;
    try {
        auto submitting = m_dataManager->submitPlanningData();
        accepted = co_await std::move(submitting);
    } catch (const std::exception& error) {
        failure = shownReason(error);
    }
    if (!self || run != m_run)
        co_return;
    if (!accepted) {
        // Refused or failed: the notice or the bot message has told why; the answers stay, and
        // the plan can be sent again.
        m_isSubmitting = false;
        m_submission = PlanSubmission::failed;
        m_submissionFailure = failure.isEmpty() ? QStringLiteral("sales_plan.not_saved") : failure;
        refresh();
        co_return;
    }
    m_submission = PlanSubmission::accepted;
    refresh();
    auto waiting = QCoro::sleepFor(m_navigationDelay);
    co_await std::move(waiting);
    if (!self || run != m_run)
        co_return;
    qCInfo(lcSalesPlanChat).noquote() << "Navigating to /planlar";
    if (m_hooks.openPlans)
        m_hooks.openPlans();
}

// --- the conversation --------------------------------------------------------------------

void ChatMessageHandler::answerWith(const QString& label) {
    m_screen.addUserKey(QStringLiteral("sales_plan.choice.") + label);
}

void ChatMessageHandler::ask(PlanningStep step, const QString& question) {
    m_screen.setStep(step);
    m_screen.addBotText(question);
}

void ChatMessageHandler::handleDurationSelection(const QString& label) {
    SalesPlanChatScreen& s = m_screen;
    answerWith(label);
    s.m_models->durationLabel = label;
    s.m_models->deadlineTime = DateUtilsw::calculateDeadlineTime(s.m_models->durations, label, s.m_now());
    ask(PlanningStep::lowSeason,
        QStringLiteral("Demak savollarni boshlayman. \n Aytingchi, sizda qaysi fasllarda savdo tushib ketadi?"));
}

void ChatMessageHandler::handleLowSeasonSelection(const QString& label) {
    SalesPlanChatScreen& s = m_screen;
    answerWith(label);
    s.m_models->lowSeasons.append(label);
    ask(PlanningStep::salesType,
        QStringLiteral("Sizning savdo turingiz qanday? \n Yani ulgurji xalq tili bilan aytganda Optom sotish \n "
                       "Chakana - donalab oxirgi istemolchiga sotmoqlik tushiniladi"));
}

void ChatMessageHandler::handleSalesTypeSelection(const QString& label) {
    SalesPlanChatScreen& s = m_screen;
    answerWith(label);
    s.m_models->salesType = label;
    ask(PlanningStep::businessType, QStringLiteral("Biznes turingiz qanday? Quyidagi varyantlardan birini belgilang."));
}

void ChatMessageHandler::handleBusinessTypeSelection(const QString& label) {
    SalesPlanChatScreen& s = m_screen;
    answerWith(label);
    s.m_models->businessType = label;
    ask(PlanningStep::location,
        QStringLiteral("Hududingizni tanlang: Yani siz qanday hududda joylashgansiz, shuni belgilang."));
}

void ChatMessageHandler::handleLocationSelection(const QString& label) {
    SalesPlanChatScreen& s = m_screen;
    answerWith(label);
    s.m_models->location = label;
    ask(PlanningStep::population,
        QStringLiteral(
            "Maqsadli auditoriyangiz sonini kiriting - Yani sizning maxsulotingiz oluvchilar yani istemolchilari soni "
            "qancha? \n Masalan: Siz Bulochka ishlab chiqarasiz, bulochkani shaxarda sotasiz, shaxar aholisi qancha "
            "shuni "
            "yozing (raqamlarda):"));
}

void ChatMessageHandler::showStatistics() {
    SalesPlanChatScreen& s = m_screen;
    std::shared_ptr<PlanningControllers> form = s.m_controllers;
    const Tr* tr = &s.m_tr;
    s.addBotMessage(
        [form, tr] {
            return tr
                ->text(QStringLiteral(
                    "Bizga ma'lum bo'lgan yani siz dasturga qo'shgan maxsulotlaringizni umumiy summasi : "
                    "%1, \nBiznesingiz foyda marjasi: %2%, \n Eng arzon narxdagi mahsulotingiz: %3, \n Eng "
                    "qimmat mahsulotingiz: %4,\n Mahsulotlaringiz  turlari soni: %5,\n Mahsulotlaringizni "
                    "o‘rtacha narxi : %6. \nBuni o‘zgartirmoqchimisiz?"))
                .arg(form->inventoryTurnoverController.text(), form->profitMarginController.text(),
                     form->minPriceController.text(), form->maxPriceController.text(), form->typeCountController.text(),
                     form->averagePriceController.text());
        },
        true);
}

void ChatMessageHandler::askForExpenses(const QString& noCategories) {
    SalesPlanChatScreen& s = m_screen;
    QStringList titles;
    for (const PlanningCategory& category : s.m_expenseCategories)
        titles << category.title;
    qCInfo(lcSalesPlanChat).noquote() << "Transitioning to expenses: expenseCategories=" << titles;
    if (s.m_expenseCategories.isEmpty()) {
        s.addBotText(noCategories);
        return;
    }
    ask(PlanningStep::expenses, kPlanChooseCategory);
}

void ChatMessageHandler::handleBackendDataChoice(bool yes) {
    SalesPlanChatScreen& s = m_screen;
    s.addUserKey(yes ? QStringLiteral("Ha") : QStringLiteral("Yo‘q"));
    if (!yes) {
        askForExpenses(kPlanNoCategories);
        return;
    }
    PlanningControllers& form = *s.m_controllers;
    s.m_currentStep = PlanningStep::backendData;
    for (PlanningField* field :
         {&form.inventoryTurnoverController, &form.profitMarginController, &form.minPriceController,
          &form.maxPriceController, &form.averagePriceController, &form.typeCountController})
        field->clear();
    s.refresh();
    s.addBotText(
        QStringLiteral("Tovar aylanmasini kiriting  (Yani barcha maxsulotlaringiz ombordagi qiymati qancha?):"));
}

void ChatMessageHandler::handleExpenseCategorySelection(const PlanningCategory& category) {
    SalesPlanChatScreen& s = m_screen;
    s.addUserKey(category.title);
    s.m_categoryExpenses.append(CategoryExpense{category.id, 0});
    qCInfo(lcSalesPlanChat).noquote() << "Expense category chosen:" << category.id;
    s.refresh();
    const QString title = category.title;
    const Tr* tr = &s.m_tr;
    s.addBotMessage([tr, title] {
        return tr
            ->text(QStringLiteral("Ushbu %1 turi uchun bir yilda qancha  summada xarajat qilmoqchisiz shuni kiriting "
                                  "(raqamlarda):"))
            .arg(title);
    });
}

void ChatMessageHandler::handleAddMoreExpensesChoice(bool yes) {
    SalesPlanChatScreen& s = m_screen;
    s.addUserKey(yes ? QStringLiteral("Ha") : QStringLiteral("Yo‘q"));
    if (yes) {
        askForExpenses(kPlanNoCategories);
        return;
    }
    ask(PlanningStep::productCount, QStringLiteral("Mahsulotlar sonini oshirish rejasini kiriting (raqamlarda):"));
}

void ChatMessageHandler::handleUserInput(const QString& text) {
    SalesPlanChatScreen& s = m_screen;
    s.addUserMessage(text);
    qCInfo(lcSalesPlanChat).noquote() << "handleUserInput: input=" << text << "step=" << stepName(s.m_currentStep);
    const PlanningStep step = s.m_currentStep;
    if (!planTakesNumber(step))
        return;
    if (!planDigitsOnly(text)) {
        s.addBotText(kPlanDigitsOnly);
        return;
    }
    // The average sale is the yearly sales over the customers: with none it has no value.
    if (step == PlanningStep::customerCount && PlanningUtils::plainInteger(text).value_or(0) == 0) {
        s.addBotText(QStringLiteral("sales_plan.customers_above_zero"));
        return;
    }
    PlanningControllers& form = *s.m_controllers;
    // These steps keep the answer in their field and ask the next step's question.
    const struct {
        PlanningStep step;
        PlanningField PlanningControllers::*field;
        PlanningStep next;
        QString question;
    } plainSteps[] = {
        {PlanningStep::population, &PlanningControllers::populationController, PlanningStep::competitorCount,
         QStringLiteral(
             "Raqobatchilar sonini kiriting: Yani sizning hududingizda raqobatchilaringiz qanchani tashkil etadi. "
             "\n Masalan Shaxarda 5 mln odam yashaydi, va sizdan tashqari yana 4 ta bulochka ishlab chiqaruvchi seh "
             "bor. Demak 5 tani yozasiz. \n Bu o'rinda farqi yo'q agar do'kon bo'lsangiz ham ushbu hududingizda "
             "taxminan qancha do'kon bor shuni yozasiz... (faqat raqamlarda):")},
        {PlanningStep::productCount, &PlanningControllers::productCountController, PlanningStep::staffCount,
         QStringLiteral(
             "Hodimlar sonini xozrgi bilan qo'shganda yana qanchaga oshirishni reja qilyabsiz? (raqamlarda):")},
        {PlanningStep::staffCount, &PlanningControllers::staffCountController, PlanningStep::branchCount,
         QStringLiteral("Yana nechta filial ochmoqchisiz xozrgi bilan qo'shganda. \n Masalan xozr sizda 2 ta do'kon "
                        "bor siz uni bir yil davomida 4 ta qilmoqchisiz demak 4 yozasiz (raqamlarda):")},
        {PlanningStep::branchCount, &PlanningControllers::branchCountController, PlanningStep::customerCount,
         QStringLiteral(
             "Mijozlar sonini qanchaga oshirishni rejalashtiryapsiz? \n Yani xozr dasturga qo'shilganlari bilan "
             "qo'shib xisoblaganda yana qancha mijozingiz bo'lishini istaysiz bir yil davomida? (raqamlarda):")},
        {PlanningStep::customerCount, &PlanningControllers::customerCountController, PlanningStep::dailyProfit,
         QStringLiteral("Manashu joy eng muhim va hammasini belgilab beruvchi jixat: \n Bir kunlik daromadingiz "
                        "qancha bo'lishini istaysiz? (etibor bering yillik emas, kunlik)")},
        {PlanningStep::dailyProfit, &PlanningControllers::dailyProfitController, PlanningStep::completed,
         QStringLiteral("Sizning 12 oylik sotuv rejalaringiz tayyor! Natijalarni ko‘rish "
                        "va tasdiqlash uchun quyidagi tugmani bosing:")},
    };
    for (const auto& plain : plainSteps) {
        if (plain.step != step)
            continue;
        (form.*plain.field).setText(text);
        ask(plain.next, plain.question);
        return;
    }
    switch (step) {
    case PlanningStep::competitorCount: {
        form.competitorCountController.setText(text);
        s.setStep(PlanningStep::backendData);
        ChatMessageHandler* self = this;
        s.loadProductStats([self] { self->showStatistics(); });
        return;
    }
    case PlanningStep::backendData: {
        const std::pair<PlanningField*, QString> chain[] = {
            {&form.inventoryTurnoverController, QStringLiteral("Foyda marjasini kiriting (foizda, raqamlarda):")},
            {&form.profitMarginController, QStringLiteral("Eng arzon maxsulotingizni narxini kiriting (raqamlarda):")},
            {&form.minPriceController, QStringLiteral("Eng  qimmat maxsulotingizni narxini kiriting (raqamlarda):")},
            {&form.maxPriceController, QStringLiteral("Mahsulot turlari sonini kiriting (raqamlarda):")},
            {&form.typeCountController, QStringLiteral("O‘rtacha maxsulotingizni narxni kiriting (raqamlarda):")},
            {&form.averagePriceController, QString()},
        };
        for (const auto& [field, next] : chain) {
            if (!field->text().isEmpty())
                continue;
            field->setText(text);
            if (next.isEmpty()) {
                askForExpenses(QStringLiteral(
                    "Xarajat kategoriyalari mavjud emas. Iltimos avval siz xarajatlar bo'limida xarajat turlarini "
                    "kiritib oling \n Masalan Soliq, Komunal, Ish haqi, Reklama kabi xarajatlar turlarini. \n Kegin "
                    "esa bu joyda ushbu xarajatlar yo'nalishlari bo'yicha bir yilda qancha summada xarajat "
                    "qilishingizni "
                    "yozasiz."));
            } else {
                s.addBotText(next);
            }
            return;
        }
        return;
    }
    case PlanningStep::expenses: {
        if (s.m_categoryExpenses.isEmpty())
            return;
        bool fits = false;
        const qint64 amount = text.toLongLong(&fits);
        if (!fits) {
            s.addBotText(kPlanDigitsOnly);
            return;
        }
        s.m_categoryExpenses.last().amount = amount;
        double total = 0;
        for (const CategoryExpense& expense : s.m_categoryExpenses)
            total += double(expense.amount);
        form.expenseSumController.setText(QString::number(total, 'f', 1));
        form.expenseCountController.setText(QString::number(s.m_categoryExpenses.size()));
        qCInfo(lcSalesPlanChat).noquote() << "Expense amount set: categoryExpenses=" << s.m_categoryExpenses.size();
        s.addBotMessage(
            [tr = &s.m_tr] {
                return tr->text(
                    QStringLiteral("Yana xarajat turlarini qo‘shmoqchimisiz? Unda HA deb bosing va quyida "
                                   "chiqqan turlardan birini tanlang"));
            },
            false, true);
        return;
    }
    default:
        return;
    }
}

}  // namespace kavsar::reports
