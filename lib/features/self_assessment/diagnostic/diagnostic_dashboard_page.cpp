#include "features/self_assessment/diagnostic/diagnostic_dashboard_page.h"

#include "core/translation/tr.h"
#include "features/self_assessment/common/assessment_http.h"
#include "features/self_assessment/common/assessment_ui.h"
#include "features/self_assessment/diagnostic/business_diagnostic_page.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <any>
#include <functional>
#include <memory>

namespace kavsar::self_assessment {

namespace {

Q_LOGGING_CATEGORY(lcDashboard, "kavsar.self_assessment.dashboard")

// A round badge in the area's gradient, from its first colour to its second.
QString badgeSheet(const QColor& first, const QColor& second) {
    return QStringLiteral("border-radius:26px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);")
        .arg(first.name(), second.name());
}

}  // namespace

SectionStyle sectionStyle(const QString& code) {
    static const QHash<QString, SectionStyle> styles{
        {QStringLiteral("LEADERSHIP"), {QStringLiteral("military_tech"), QColor(0x4FACFE), QColor(0x00F2FE)}},
        {QStringLiteral("HR"), {QStringLiteral("groups"), QColor(0x43E97B), QColor(0x38F9D7)}},
        {QStringLiteral("FINANCE"), {QStringLiteral("paid"), QColor(0xFA709A), QColor(0xFEE140)}},
        {QStringLiteral("SALES"), {QStringLiteral("shopping_cart"), QColor(0x667EEA), QColor(0x764BA2)}},
        {QStringLiteral("MARKETING"), {QStringLiteral("campaign"), QColor(0xFF9A9E), QColor(0xFECFEF)}},
        {QStringLiteral("BRAND"), {QStringLiteral("diamond"), QColor(0x89F7FE), QColor(0x66A6FF)}},
        {QStringLiteral("CREDIT"), {QStringLiteral("credit_card"), QColor(0xF6D365), QColor(0xFDA085)}},
        {QStringLiteral("PRODUCT"), {QStringLiteral("inventory_2"), QColor(0xB721FF), QColor(0x21D4FD)}},
    };
    return styles.value(code, SectionStyle{QStringLiteral("insert_chart"), QColor(0x8E2DE2), QColor(0x4A00E0)});
}

DiagnosticDashboardPage::DiagnosticDashboardPage(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_client(client), m_businessId(std::move(businessId)), m_service(client) {
    setObjectName(QStringLiteral("diagnosticDashboardPage"));
    auto* outer = flushColumn(this);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    auto* home = new QWidget(m_pages);
    auto* column = flushColumn(home);
    m_title = keyLabel(tr, QStringLiteral("hr_manager.business_diagnostic"), home,
                       QStringLiteral("diagnosticDashboardTitle"));
    m_title->setContentsMargins(16, 8, 16, 0);

    column->addWidget(m_title);
    m_body = new QStackedWidget(home);
    m_body->addWidget(progressRing(m_body, QStringLiteral("diagnosticDashboardProgress")));
    m_empty = keyLabel(tr, QStringLiteral("hr_manager.diagnostic_no_questions"), m_body,
                       QStringLiteral("diagnosticDashboardEmpty"));
    static_cast<QLabel*>(m_empty)->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_empty);
    auto* scroll = framelessScroll(m_body, QStringLiteral("diagnosticDashboardCards"));
    auto* grid = new QWidget(scroll);
    m_grid = new QGridLayout(grid);
    m_grid->setContentsMargins(16, 16, 16, 16);
    m_grid->setSpacing(16);
    scroll->setWidget(grid);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);
    m_pages->addWidget(home);
    followLanguage(*this, tr, [this] { render(); });
    load();
}

void DiagnosticDashboardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showOwnTitleUnlessStacked(*this, *m_title);
}

QWidget* DiagnosticDashboardPage::card(const DiagnosticSection& section, int index, QWidget* parent) {
    const SectionStyle style = sectionStyle(section.code);
    const bool done = isDone(section.code);
    auto* card = new TapFrame([this, index] { openArea(index); }, parent);
    card->setObjectName(QStringLiteral("diagnosticAreaCard"));
    card->setProperty("areaCode", section.code);
    card->setProperty("done", done);

    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    QColor glow = style.second;
    glow.setAlpha(90);
    shadow->setColor(glow);
    card->setGraphicsEffect(shadow);
    auto* column = insetColumn(card, QMargins(16, 16, 16, 12));
    auto* top = new QHBoxLayout;
    auto* badge = new QLabel(card);
    badge->setObjectName(QStringLiteral("diagnosticAreaBadge"));
    badge->setFixedSize(52, 52);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(badgeSheet(style.first, style.second));
    badge->setPixmap(AppStyle::icon(style.icon, Qt::white, 26).pixmap(26, 26));
    top->addWidget(badge);
    top->addStretch(1);
    if (done) {
        auto* check = new QLabel(card);
        check->setObjectName(QStringLiteral("diagnosticAreaCheck"));
        AppStyle::setIcon(*check, QStringLiteral("check_circle"), QColor(0x2E7D32), 22);
        top->addWidget(check, 0, Qt::AlignTop);
    }
    column->addLayout(top);
    QLabel* name = plainLabel(section.title, card, QStringLiteral("diagnosticAreaTitle"), LabelWrap::Words);
    name->ensurePolished();
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(name);
    auto* status = new QHBoxLayout;
    auto* dot = new QLabel(card);
    dot->setObjectName(QStringLiteral("diagnosticAreaDot"));
    dot->setFixedSize(8, 8);
    status->addWidget(dot);
    QLabel* statusText = keyLabel(
        m_tr,
        done ? QStringLiteral("hr_manager.diagnostic_completed") : QStringLiteral("hr_manager.diagnostic_not_started"),
        card, QStringLiteral("diagnosticAreaStatus"));

    status->addWidget(statusText, 1);
    if (!done) {
        auto* arrow = new QLabel(card);
        arrow->setObjectName(QStringLiteral("diagnosticAreaArrow"));
        AppStyle::setIcon(*arrow, QStringLiteral("arrow_forward"), QColor(0x9E9E9E), 18);
        status->addWidget(arrow);
    }
    column->addLayout(status);
    return card;
}

void DiagnosticDashboardPage::render() {
    if (showReadPage(*m_body, {.busy = m_body->widget(0), .empty = m_body->widget(1)},
                     {.loading = m_loading, .empty = m_sections.isEmpty()}))
        return;
    retireLayoutItems(*m_grid);
    QWidget* grid = m_grid->parentWidget();
    for (int i = 0; i < m_sections.size(); ++i)
        m_grid->addWidget(card(m_sections.at(i), i, grid), i / 2, i % 2);
    m_grid->setRowStretch(static_cast<int>((m_sections.size() + 1) / 2), 1);
    m_body->setCurrentIndex(2);
}

QCoro::Task<void> DiagnosticDashboardPage::load() {
    QPointer<DiagnosticDashboardPage> self(this);
    const int load = ++m_load;
    m_loading = true;
    render();
    try {
        auto asking = m_service.fetchQuestions(m_tr.language());
        QList<DiagnosticSection> sections = co_await asking;
        if (!self || load != m_load)
            co_return;
        auto reading = m_service.fetchAllDiagnostics(m_businessId);
        const QList<BusinessDiagnosticResult> stored = co_await reading;
        if (!self || load != m_load)
            co_return;
        QHash<QString, BusinessDiagnosticResult> results;
        for (const BusinessDiagnosticResult& result : stored) {
            if (result.section)
                results.insert(*result.section, result);
        }
        m_sections = std::move(sections);
        m_results = std::move(results);
    } catch (const std::exception& error) {
        if (!self || load != m_load)
            co_return;
        qCWarning(lcDashboard).noquote() << "diagnostic areas not read:" << failureText(error);
        showFailure(this, m_tr.text(QStringLiteral("Xatolik yuz berdi: ")) + failureText(error),
                    QStringLiteral("error"));
    }
    m_loading = false;
    render();
}

void DiagnosticDashboardPage::openArea(int index) {
    if (index < 0 || index >= m_sections.size() || m_area)
        return;
    const DiagnosticSection& section = m_sections.at(index);
    std::optional<BusinessDiagnosticResult> stored;
    if (m_results.contains(section.code))
        stored = m_results.value(section.code);
    // Under a stack's bar a bar of the area's own would stack a second title and back arrow:
    // the area goes on the stack, whose back leads to the dashboard again.
    if (staff::PageStack* stack =
            property(staff::PageStack::kTitledByStack).toBool() ? staff::PageStack::of(this) : nullptr) {
        auto area = std::make_unique<BusinessDiagnosticPage>(m_tr, m_client, m_businessId, section, std::move(stored));
        m_area = area.get();
        const QPointer<DiagnosticDashboardPage> self(this);
        stack->push(std::move(area), section.title, [self](const std::any&) {
            if (!self)
                return;
            self->m_area = nullptr;
            self->load();
        });
        return;
    }
    m_areaFrame = new QWidget(m_pages);
    m_areaFrame->setObjectName(QStringLiteral("diagnosticAreaFrame"));
    auto* column = flushColumn(m_areaFrame);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 16, 4);
    QToolButton* back =
        tippedToolButton(m_areaFrame, QStringLiteral("diagnosticAreaBack"), QStringLiteral("arrow_back"),
                         QColor(0x212121), 22, m_tr, QStringLiteral("common.back"));
    connect(back, &QToolButton::clicked, this, &DiagnosticDashboardPage::closeArea);
    bar->addWidget(back);
    QLabel* title = plainLabel(section.title, m_areaFrame, QStringLiteral("diagnosticAreaPageTitle"));
    bar->addWidget(title, 1);
    column->addLayout(bar);
    m_area = new BusinessDiagnosticPage(m_tr, m_client, m_businessId, section, std::move(stored), m_areaFrame);
    column->addWidget(m_area, 1);
    m_pages->addWidget(m_areaFrame);
    m_pages->setCurrentWidget(m_areaFrame);
}

void DiagnosticDashboardPage::closeArea() {
    if (m_area && !m_areaFrame) {
        if (staff::PageStack* stack = staff::PageStack::of(m_area))
            stack->close(m_area);
        m_area = nullptr;
        return;
    }
    if (!m_areaFrame)
        return;
    m_pages->setCurrentIndex(0);
    m_pages->removeWidget(m_areaFrame);
    m_areaFrame->hide();
    m_areaFrame->deleteLater();
    m_areaFrame = nullptr;
    m_area = nullptr;
    load();
}

}  // namespace kavsar::self_assessment
