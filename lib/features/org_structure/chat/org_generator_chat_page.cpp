#include "features/org_structure/chat/org_generator_chat_page.h"

#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/org_structure/chat/chat_controls_widget.h"
#include "features/org_structure/chat/chat_list_widget.h"
#include "features/org_structure/generator/organization_generator.h"
#include "features/org_structure/preview/org_chart_screen.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/stacked_layer.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace kavsar::org_structure {

namespace {

Q_LOGGING_CATEGORY(lcOrgGenerator, "kavsar.org_generator")

struct AnalysisQuestion {
    ChatStep step;
    const char* questionKey;
    const char* answerKey;
    ChatStep next;
};

constexpr AnalysisQuestion kAnalysisQuestions[] = {
    {ChatStep::analysisQ_shareholders, "org_generator.q_shareholders", "shareholders", ChatStep::analysisQ_directors},
    {ChatStep::analysisQ_directors, "org_generator.q_directors", "directors", ChatStep::analysisQ_CCO},
    {ChatStep::analysisQ_CCO, "org_generator.q_cco", "CCO", ChatStep::analysisQ_COO},
    {ChatStep::analysisQ_COO, "org_generator.q_coo", "COO", ChatStep::analysisQ_CFO},
    {ChatStep::analysisQ_CFO, "org_generator.q_cfo", "CFO", ChatStep::analysisQ_CHRO},
    {ChatStep::analysisQ_CHRO, "org_generator.q_chro", "CHRO", ChatStep::analysisQ_CTO},
    {ChatStep::analysisQ_CTO, "org_generator.q_cto", "CTO", ChatStep::analysisQ_SalesStaff},
    {ChatStep::analysisQ_SalesStaff, "org_generator.q_sales_staff", "SalesStaff", ChatStep::analysisQ_MarketingStaff},
    {ChatStep::analysisQ_MarketingStaff, "org_generator.q_marketing_staff", "MarketingStaff",
     ChatStep::analysisQ_InventoryStaff},
    {ChatStep::analysisQ_InventoryStaff, "org_generator.q_inventory_staff", "InventoryStaff",
     ChatStep::generateVariants},
};

const AnalysisQuestion* questionOf(ChatStep step) {
    for (const AnalysisQuestion& question : kAnalysisQuestions) {
        if (question.step == step)
            return &question;
    }
    return nullptr;
}

QList<BusinessCategory> staticCategories() {
    return {
        {QStringLiteral("1"), QStringLiteral("Savdo do'konlari (Retail)"), QStringLiteral("retail"),
         QStringLiteral("org_generator.category_retail")},
        {QStringLiteral("2"), QStringLiteral("Distributerlar (Distributor)"), QStringLiteral("distributor"),
         QStringLiteral("org_generator.category_distributor")},
        {QStringLiteral("3"), QStringLiteral("Zavod/Korxonalar (Manufacturing)"), QStringLiteral("manufacturing"),
         QStringLiteral("org_generator.category_manufacturing")},
        {QStringLiteral("4"), QStringLiteral("Xizmat ko'rsatuvchilar (Service)"), QStringLiteral("service"),
         QStringLiteral("org_generator.category_service")},
    };
}

}  // namespace

std::optional<qint64> readWholeNumber(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression hexadecimal(QStringLiteral("^([+-]?)0[xX]([0-9a-fA-F]+)$"));
    const QString trimmed = text.trimmed();
    bool ok = false;
    qint64 value = 0;
    if (decimal.match(trimmed).hasMatch()) {
        value = trimmed.toLongLong(&ok, 10);
    } else if (const QRegularExpressionMatch hex = hexadecimal.match(trimmed); hex.hasMatch()) {
        const QString sign = hex.captured(1) == u"-" ? QStringLiteral("-") : QString();
        value = (sign + hex.captured(2)).toLongLong(&ok, 16);
    }
    if (!ok)
        return std::nullopt;
    return value;
}

OrgGeneratorChatPage::OrgGeneratorChatPage(const Tr& tr, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_categories(staticCategories()) {
    setObjectName(QStringLiteral("orgGeneratorChatPage"));
    auto* outer = flushColumn(this);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    m_chat = new QWidget(m_stack);
    auto* column = flushColumn(m_chat, 0);
    auto* bar = new QWidget(m_chat);
    bar->setObjectName(QStringLiteral("orgGeneratorTitleBar"));
    auto* barRow = insetRow(bar, QMargins(16, 8, 8, 8));
    auto* title = new QLabel(bar);
    m_title = title;
    title->setObjectName(QStringLiteral("orgGeneratorTitle"));
    title->setTextFormat(Qt::PlainText);
    bindText(*title, tr, QStringLiteral("org_generator.title"));
    auto* resetButton = tippedToolButton(bar, QStringLiteral("orgGeneratorReset"), QStringLiteral("refresh"),
                                         AppColors::text, 22, tr, QStringLiteral("org_generator.reset"));
    connect(resetButton, &QToolButton::clicked, this, &OrgGeneratorChatPage::reset);
    barRow->addWidget(title);
    barRow->addStretch(1);
    barRow->addWidget(resetButton);
    column->addWidget(bar);

    m_list = new ChatListWidget(
        tr, m_variants,
        [this](const std::shared_ptr<StructureVariant>& variant, bool analysis,
               const std::shared_ptr<StructureVariant>& compare) { viewVariant(variant, analysis, compare); },
        m_chat);
    column->addWidget(m_list, 1);
    QFrame* divider = horizontalRule(m_chat);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(divider);
    m_controls = new ChatControlsWidget(
        tr, m_categories,
        {.selectCategory = [this](const BusinessCategory& category) { selectCategory(category); },
         .selectAnalysisType = [this](const QString& type) { selectAnalysisType(type); },
         .processInput = [this](const QString& text) { processInput(text); }},
        m_chat);
    column->addWidget(m_controls);
    m_stack->addWidget(m_chat);
    refreshControls();
    // The greeting comes once the page is up, as after a reset.
    QTimer::singleShot(0, this, &OrgGeneratorChatPage::greet);
}

OrgGeneratorChatPage::~OrgGeneratorChatPage() = default;

void OrgGeneratorChatPage::showEvent(QShowEvent* event) {
    // A page stack that shows the page under a bar of its own names it there already.
    const auto titled = [](const QWidget* widget) { return widget && widget->property("titledByStack").toBool(); };
    m_title->setVisible(!titled(this) && !titled(parentWidget()));
    QWidget::showEvent(event);
}

void OrgGeneratorChatPage::greet() {
    addSystemMessage(QStringLiteral("org_generator.greeting"));
    m_step = ChatStep::selectCategory;
    refreshControls();
}

void OrgGeneratorChatPage::reset() {
    closePreview();
    m_messages.clear();
    m_list->clear();
    m_step = ChatStep::initialGreeting;
    m_category.reset();
    m_headCount = 0;
    m_analysisType.reset();
    m_analysisAnswers.clear();
    m_variants.clear();
    refreshControls();
    QTimer::singleShot(0, this, &OrgGeneratorChatPage::greet);
}

void OrgGeneratorChatPage::selectCategory(const BusinessCategory& category) {
    if (m_step != ChatStep::selectCategory || m_busy)
        return;
    m_category = category;
    addUserMessage(QString(), category.labelKey);
    addSystemMessage(QStringLiteral("org_generator.ask_head_count"));
    m_step = ChatStep::enterTotalEmployees;
    m_busy = false;
    refreshControls();
    m_list->scrollToBottom();
}

void OrgGeneratorChatPage::selectAnalysisType(const QString& type) {
    if (m_step != ChatStep::selectAnalysisType || m_busy)
        return;
    m_analysisType = type;
    if (type == u"automatic") {
        addUserMessage(QString(), QStringLiteral("org_generator.automatic_choice"));
        addSystemMessage(QStringLiteral("org_generator.generating"));
        m_step = ChatStep::generateVariants;
        m_busy = true;
        refreshControls();
        generateOrgStructure();
    } else {
        addUserMessage(QString(), QStringLiteral("org_generator.analysis_choice"));
        addSystemMessage(QString::fromLatin1(kAnalysisQuestions[0].questionKey));
        m_step = ChatStep::analysisQ_shareholders;
        m_busy = false;
        refreshControls();
    }
    m_list->scrollToBottom();
}

void OrgGeneratorChatPage::processInput(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    addUserMessage(text);
    m_busy = true;
    if (m_step == ChatStep::enterTotalEmployees) {
        const std::optional<qint64> number = readWholeNumber(text);
        if (!number || *number <= 0) {
            addSystemMessage(QStringLiteral("org_generator.head_count_invalid"));
        } else if (*number > kMaxHeadCount) {
            addSystemMessage(QStringLiteral("org_generator.head_count_too_large"), QString::number(kMaxHeadCount));
        } else {
            m_headCount = *number;
            addSystemMessage(QStringLiteral("org_generator.ask_analysis_type"));
            m_step = ChatStep::selectAnalysisType;
        }
    } else if (isAnalysisQuestion(m_step)) {
        const bool last = m_step == ChatStep::analysisQ_InventoryStaff;
        if (handleAnalysisInput(text) && last) {
            m_controls->input().clear();
            generateOrgStructure();
        }
    }
    if (isAnalysisQuestion(m_step))
        m_controls->input().clear();
    if (m_step != ChatStep::generateVariants)
        m_busy = false;
    refreshControls();
    m_list->scrollToBottom();
}

bool OrgGeneratorChatPage::handleAnalysisInput(const QString& text) {
    // Called only while a question is current.
    const AnalysisQuestion& question = *questionOf(m_step);
    const std::optional<qint64> number = readWholeNumber(text);
    if (!number || *number < 0) {
        addSystemMessage(QStringLiteral("org_generator.answer_invalid"));
        return false;
    }
    m_analysisAnswers.insert(QString::fromLatin1(question.answerKey), *number);
    m_step = question.next;
    if (const AnalysisQuestion* next = questionOf(m_step))
        addSystemMessage(QString::fromLatin1(next->questionKey));
    return true;
}

void OrgGeneratorChatPage::generateOrgStructure() {
    m_busy = true;
    refreshControls();
    try {
        m_variants.clear();
        const OrganizationStructures result =
            generateOrganizationStructures(m_category->label, m_category->type, m_headCount);
        for (const StructureVariant& variant : result.structures)
            m_variants.push_back(std::make_shared<StructureVariant>(variant));
        if (!m_variants.empty()) {
            if (m_analysisType == u"analysis") {
                addSystemMessage(QStringLiteral("org_generator.analysis_ready"));
                m_variants.insert(m_variants.begin(), std::make_shared<StructureVariant>(StructureVariant{
                                                          kAnalysisResultType, QString::number(m_headCount), {}}));
            } else {
                addSystemMessage(QStringLiteral("org_generator.variants_ready"));
            }
            for (std::size_t i = 0; i < m_variants.size(); ++i)
                addVariantMessage(static_cast<int>(i) + 1, m_variants[i]);
            m_step = ChatStep::generateVariants;
        } else {
            addSystemMessage(QStringLiteral("org_generator.empty_result"));
        }
    } catch (const std::exception& error) {
        qCWarning(lcOrgGenerator) << "generating the structures failed:" << error.what();
        addSystemMessage(QStringLiteral("org_generator.unexpected_error"), shownReason(std::current_exception(), m_tr));
    }
    m_busy = false;
    refreshControls();
    m_list->scrollToBottom();
}

void OrgGeneratorChatPage::addSystemMessage(const QString& key, const QString& text) {
    append({.kind = ChatMessage::Kind::system, .key = key, .text = text});
}

void OrgGeneratorChatPage::addUserMessage(const QString& text, const QString& key) {
    append({.kind = ChatMessage::Kind::user, .key = key, .text = text});
}

void OrgGeneratorChatPage::addVariantMessage(int index, const std::shared_ptr<StructureVariant>& variant) {
    append({.kind = ChatMessage::Kind::variant, .index = index, .variant = variant});
}

void OrgGeneratorChatPage::append(const ChatMessage& message) {
    m_messages.append(message);
    m_list->append(message);
    m_list->scrollToBottom();
}

void OrgGeneratorChatPage::refreshControls() {
    m_controls->show(m_step, m_busy);
}

void OrgGeneratorChatPage::viewVariant(const std::shared_ptr<StructureVariant>& variant, bool analysis,
                                       const std::shared_ptr<StructureVariant>& compare) {
    closePreview();
    m_preview = new OrgChartScreen(m_tr, variant, analysis, compare, m_stack);
    connect(m_preview, &OrgChartScreen::closed, this, &OrgGeneratorChatPage::closePreview);
    showLayer(*m_stack, *m_preview);
    // The chart brings its own header and way back; the stack's bar would be a second.
    if (staff::PageStack* pages = staff::PageStack::of(this))
        pages->setBarShown(this, false);
}

void OrgGeneratorChatPage::closePreview() {
    if (!closeLayer(*m_stack, m_preview, *m_chat))
        return;
    if (staff::PageStack* pages = staff::PageStack::of(this))
        pages->setBarShown(this, true);
    m_list->refreshVariants();
}

}  // namespace kavsar::org_structure
