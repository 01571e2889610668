#include "features/standards/standards/employee_standards_page.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::standards {

EmployeeStandardsPage::EmployeeStandardsPage(StandardsContext context, QString roleId, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_roleId(std::move(roleId)),
      m_service(context.client),
      m_scroll(framelessScroll(this)) {
    setObjectName(QStringLiteral("employeeStandardsPage"));
    auto* column = flushColumn(this);
    QLabel* title = translatedLabel(m_context.tr, QStringLiteral("Lavozim Qoidalari"), this,
                                    QStringLiteral("employeeStandardsTitle"));
    markPageTitle(*title, AppColors::text);
    hideTitleWhenStacked(*this, *title);
    column->addWidget(title);
    m_scroll->setObjectName(QStringLiteral("employeeStandardsScroll"));
    column->addWidget(m_scroll, 1);
    followLanguage(*this, m_context.tr, [this] { render(); });
    loadData();
}

QCoro::Task<void> EmployeeStandardsPage::loadData() {
    QPointer<EmployeeStandardsPage> self(this);
    try {
        auto loading = m_service.getStandardsByRole(m_roleId);
        QList<Standard> standards = co_await loading;
        if (!self)
            co_return;
        m_standards = std::move(standards);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcStandards).noquote() << "Qoidalarni yuklashda xatolik:" << standardsErrorText(error);
    }
    m_loading = false;
    render();
}

void EmployeeStandardsPage::render() {
    const Tr& tr = m_context.tr;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("employeeStandardsBody"));
    auto* list = insetColumn(body, QMargins(16, 12, 16, 16), 10);
    if (m_loading || m_standards.isEmpty()) {
        list->addStretch(1);
        if (m_loading) {
            list->addWidget(progressRing(body, QStringLiteral("employeeStandardsProgress")), 0, Qt::AlignCenter);
        } else {
            QLabel* none = plainLabel(tr.text(QStringLiteral("Sizning lavozimingiz uchun qoidalar topilmadi.")), body,
                                      QStringLiteral("employeeStandardsEmpty"), LabelWrap::Words);
            none->setAlignment(Qt::AlignCenter);
            list->addWidget(none);
        }
        list->addStretch(1);
        replaceScrollBody(*m_scroll, body);
        return;
    }
    for (const Standard& standard : std::as_const(m_standards))
        list->addWidget(standardCard(standard, body));
    list->addStretch(1);
    replaceScrollBody(*m_scroll, body);
}

QWidget* EmployeeStandardsPage::standardCard(const Standard& standard, QWidget* parent) {
    const Tr& tr = m_context.tr;
    QWidget* card = standardsCard(parent, QStringLiteral("employeeStandardCard"));
    auto* column = new QVBoxLayout(card);
    auto* head = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    QLabel* name = plainLabel(standard.name, card, QStringLiteral("employeeStandardName"), LabelWrap::Words);
    texts->addWidget(name);
    const QString subtitleText = standard.description ? *standard.description : tr.text(QStringLiteral("Tavsif yo'q"));
    addTwoLineText(*texts, *name, subtitleText, QStringLiteral("employeeStandardSubtitle"));
    head->addLayout(texts, 1);
    QToolButton* expand = iconToolButton(card, QStringLiteral("employeeStandardExpand"), QStringLiteral("expand_more"),
                                         QColor::fromRgba(0xFF424242), 22, tr, QStringLiteral("Qoidalarni ko‘rsatish"));
    expand->setCheckable(true);
    head->addWidget(expand, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* rules = new QWidget(card);
    rules->setObjectName(QStringLiteral("employeeStandardRules"));
    auto* rulesColumn = insetColumn(rules, QMargins(0, 4, 0, 0));
    if (standard.rules.isEmpty()) {
        QLabel* none = plainLabel(tr.text(QStringLiteral("Hozircha qoidalar yo'q")), rules,
                                  QStringLiteral("employeeStandardNoRules"));
        rulesColumn->addWidget(none);
    }
    for (const StandardRule& rule : standard.rules) {
        auto* box = sheetDrawnWidget(rules, QStringLiteral("employeeStandardRule"));
        auto* row = new QHBoxLayout(box);
        QLabel* check = iconGlyph(box, QStringLiteral("check_circle"), QColor::fromRgba(0xFF16A34A), 20);
        row->addWidget(check, 0, Qt::AlignTop);
        auto* ruleTexts = new QVBoxLayout;
        QLabel* ruleName = plainLabel(rule.name, box, QStringLiteral("employeeRuleName"), LabelWrap::Words);
        ruleTexts->addWidget(ruleName);
        if (!rule.description.isEmpty()) {
            QLabel* description =
                plainLabel(rule.description, box, QStringLiteral("employeeRuleDescription"), LabelWrap::Words);
            ruleTexts->addWidget(description);
        }
        row->addLayout(ruleTexts, 1);
        row->addWidget(standardsChip(tr.text(QStringLiteral("%1 ball")).arg(rule.score), box,
                                     QStringLiteral("employeeRuleScore"), ChipTone::green),
                       0, Qt::AlignTop);
        rulesColumn->addWidget(box);
    }
    rules->hide();
    column->addWidget(rules);
    connect(expand, &QToolButton::toggled, rules, [rules, expand](bool open) {
        rules->setVisible(open);
        AppStyle::setIcon(*expand, open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                          QColor::fromRgba(0xFF424242), 22);
    });
    return card;
}

}  // namespace kavsar::standards
