#include "features/standards/standards/standard_detail_page.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::standards {

namespace {

// A whole number with an optional sign and nothing else.
std::optional<qint64> wholeNumber(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QLabel* errorLine(QWidget* parent, const QString& objectName) {
    QLabel* line = plainLabel(QString(), parent, objectName);
    line->setProperty("standardsText", "error");
    line->hide();
    return line;
}

void showError(QLabel* line, const Tr& tr, const QString& key) {
    line->setVisible(!key.isEmpty());
    line->setText(key.isEmpty() ? QString() : tr.text(key));
}

QLineEdit* ruleField(QVBoxLayout* column, QWidget* parent, const Tr& tr, const QString& labelKey, const QString& value,
                     const QString& objectName) {
    auto* field = new QLineEdit(value, parent);
    field->setObjectName(objectName);
    addUnderLabel(*column, tr, labelKey, *field);
    return field;
}

}  // namespace

RuleFormCheck ruleFromForm(const std::optional<StandardRule>& initial, const QString& name, const QString& description,
                           const QString& score, const QString& order) {
    RuleFormCheck check;
    if (name.trimmed().isEmpty())
        check.nameError = QStringLiteral("hr_manager.rule_name_required");
    const QString scoreText = score.trimmed();
    const std::optional<qint64> points = wholeNumber(scoreText);
    if (scoreText.isEmpty())
        check.scoreError = QStringLiteral("hr_manager.rule_score_required");
    else if (!points)
        check.scoreError = QStringLiteral("common.enter_number");
    else if (*points < 0)
        check.scoreError = QStringLiteral("common.number_positive");
    if (!check.nameError.isEmpty() || !check.scoreError.isEmpty())
        return check;
    StandardRule rule;
    rule.id = initial ? initial->id : std::nullopt;
    rule.name = name.trimmed();
    rule.description = description.trimmed();
    rule.score = *points;
    rule.orderIndex = wholeNumber(order.trimmed());
    check.rule = rule;
    return check;
}

QCoro::Task<bool> showRuleFormDialog(QWidget* context, const Tr& tr, std::optional<StandardRule> initial,
                                     SaveRule send) {
    auto* dialog = new AppDialog(
        tr.text(initial ? QStringLiteral("hr_manager.rule_edit") : QStringLiteral("hr_manager.rule_new")), context);
    dialog->setObjectName(QStringLiteral("ruleFormDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setHeadingColor(QColor::fromRgba(0xFF1565C0));
    dialog->setMinimumWidth(460);
    QVBoxLayout* form = dialog->content();
    QLabel* subtitle = translatedLabel(tr, QStringLiteral("hr_manager.rule_subtitle"), dialog,
                                       QStringLiteral("ruleFormSubtitle"), LabelWrap::Words);
    form->addWidget(subtitle);
    QLineEdit* name = ruleField(form, dialog, tr, QStringLiteral("hr_manager.rule_name"),
                                initial ? initial->name : QString(), QStringLiteral("ruleFormName"));
    QLabel* nameError = errorLine(dialog, QStringLiteral("ruleFormNameError"));
    form->addWidget(nameError);
    QPlainTextEdit* description =
        fewLinesEditor(initial ? initial->description : QString(), dialog, QStringLiteral("ruleFormDescription"));
    addUnderLabel(*form, tr, QStringLiteral("hr_manager.rule_description"), *description);
    auto* numbers = new QHBoxLayout;
    auto* scoreColumn = new QVBoxLayout;
    QLineEdit* score =
        ruleField(scoreColumn, dialog, tr, QStringLiteral("hr_manager.rule_score"),
                  initial ? QString::number(initial->score) : QStringLiteral("0"), QStringLiteral("ruleFormScore"));
    score->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QLabel* scoreError = errorLine(dialog, QStringLiteral("ruleFormScoreError"));
    scoreColumn->addWidget(scoreError);
    auto* orderColumn = new QVBoxLayout;
    QLineEdit* order = ruleField(orderColumn, dialog, tr, QStringLiteral("hr_manager.rule_order"),
                                 initial && initial->orderIndex ? QString::number(*initial->orderIndex) : QString(),
                                 QStringLiteral("ruleFormOrder"));
    order->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    orderColumn->addStretch(1);
    numbers->addLayout(scoreColumn, 1);
    numbers->addLayout(orderColumn, 1);
    form->addLayout(numbers);
    QPushButton* save =
        addCancelPrimaryRow(form, dialog, tr, {QStringLiteral("ruleFormCancel"), QStringLiteral("common.cancel")},
                            {QStringLiteral("ruleFormSave"), QStringLiteral("common.save")});

    QObject::connect(save, &QPushButton::clicked, dialog,
                     [dialog, save, name, nameError, description, score, scoreError, order, initial, send, &tr] {
                         RuleFormCheck check = ruleFromForm(initial, name->text(), description->toPlainText(),
                                                            score->text(), order->text());
                         showError(nameError, tr, check.nameError);
                         showError(scoreError, tr, check.scoreError);
                         if (!check.rule)
                             return;
                         submitForm(*dialog, *save, [send, rule = *check.rule] { return send(rule); });
                     });
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

StandardDetailPage::StandardDetailPage(StandardsContext context, Standard standard, HrStandardApiService& service,
                                       Reload reload, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_s(std::move(standard)),
      m_service(service),
      m_reload(std::move(reload)),
      m_scroll(framelessScroll(this)) {
    setObjectName(QStringLiteral("standardDetailPage"));
    auto* column = flushColumn(this);
    auto* heading = insetColumn(nullptr, QMargins(16, 10, 16, 0));
    QLabel* name = plainLabel(m_s.name, this, QStringLiteral("standardDetailName"), LabelWrap::Words);
    hideTitleWhenStacked(*this, *name);
    heading->addWidget(name);
    QLabel* subtitle = translatedLabel(m_context.tr, QStringLiteral("Standart tafsilotlari"), this,
                                       QStringLiteral("standardDetailSubtitle"));
    heading->addWidget(subtitle);
    column->addLayout(heading);
    m_scroll->setObjectName(QStringLiteral("standardDetailScroll"));
    column->addWidget(m_scroll, 1);
    followLanguage(*this, m_context.tr, [this] { render(); });
}

void StandardDetailPage::setLoading(bool loading) {
    m_loading = loading;
    render();
}

void StandardDetailPage::failed(const char* step, const std::exception& error) {
    qCWarning(lcStandards).noquote() << step << standardsErrorText(error);
    standardsNotice(this, m_context.tr.text(QStringLiteral("Xatolik: ")) + standardsErrorText(error), true,
                    std::chrono::seconds(4));
}

QCoro::Task<std::optional<QString>> StandardDetailPage::sendRule(StandardRule rule,
                                                                 std::shared_ptr<StandardRule> stored) {
    const Tr& tr = m_context.tr;
    try {
        if (!m_s.id)
            throw std::invalid_argument("Standard id is null");
        if (rule.id) {
            auto updating = m_service.updateRule(*m_s.id, rule);
            *stored = co_await updating;
        } else {
            auto adding = m_service.addRule(*m_s.id, rule);
            *stored = co_await adding;
        }
        co_return std::nullopt;
    } catch (const std::exception& error) {
        qCWarning(lcStandards).noquote() << (rule.id ? "Error update rule: " : "Error add rule: ")
                                         << standardsErrorText(error);
        co_return tr.text(QStringLiteral("Xatolik: ")) + standardsErrorText(error);
    }
}

QCoro::Task<void> StandardDetailPage::addRule() {
    QPointer<StandardDetailPage> self(this);
    auto stored = std::make_shared<StandardRule>();
    auto asking = showRuleFormDialog(this, m_context.tr, std::nullopt,
                                     [this, stored](StandardRule rule) { return sendRule(std::move(rule), stored); });
    const bool saved = co_await asking;
    if (!self || !saved)
        co_return;
    QList<StandardRule> rules = m_s.rules;
    rules.append(*stored);
    m_s.rules = rules;
    auto reloading = reloadAfter(QStringLiteral("Qoida muvaffaqiyatli qo‘shildi"));
    co_await reloading;
}

QCoro::Task<void> StandardDetailPage::editRule(StandardRule rule) {
    QPointer<StandardDetailPage> self(this);
    auto stored = std::make_shared<StandardRule>();
    const std::optional<qint64> ruleId = rule.id;
    auto asking = showRuleFormDialog(this, m_context.tr, rule, [this, stored, ruleId](StandardRule entered) {
        entered.id = ruleId;
        return sendRule(std::move(entered), stored);
    });
    const bool saved = co_await asking;
    if (!self || !saved)
        co_return;
    QList<StandardRule> rules;
    for (const StandardRule& shown : std::as_const(m_s.rules))
        rules.append(stored->id && shown.id == stored->id ? *stored : shown);
    m_s.rules = rules;
    auto reloading = reloadAfter(QStringLiteral("Qoida yangilandi"));
    co_await reloading;
}

QCoro::Task<void> StandardDetailPage::reloadAfter(QString notice) {
    QPointer<StandardDetailPage> self(this);
    setLoading(true);
    try {
        auto reloading = m_reload();
        co_await reloading;
        if (!self)
            co_return;
        standardsNotice(this, m_context.tr.text(notice), false, std::chrono::seconds(3));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        failed("Error reload after a rule: ", error);
    }
    setLoading(false);
}

void StandardDetailPage::deleteRule(const StandardRule& rule) {
    askToDelete(*this, m_context.tr, QStringLiteral("Qoidani o‘chirish"), rule.name,
                QStringLiteral(" qoidasi o‘chirilsinmi?"), [this, rule] { removeRule(rule); });
}

QCoro::Task<void> StandardDetailPage::removeRule(StandardRule rule) {
    QPointer<StandardDetailPage> self(this);
    setLoading(true);
    try {
        if (!m_s.id || !rule.id)
            throw std::invalid_argument(!m_s.id ? "Standard id is null" : "Rule id is null");
        auto deleting = m_service.deleteRule(*m_s.id, *rule.id);
        co_await deleting;
        if (!self)
            co_return;
        QList<StandardRule> rules;
        for (const StandardRule& shown : std::as_const(m_s.rules)) {
            if (shown.id != rule.id)
                rules.append(shown);
        }
        m_s.rules = rules;
        render();
        auto reloading = m_reload();
        co_await reloading;
        if (!self)
            co_return;
        standardsNotice(this, m_context.tr.text(QStringLiteral("Qoida o‘chirildi")), false, std::chrono::seconds(3));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        failed("Error delete rule: ", error);
    }
    setLoading(false);
}

void StandardDetailPage::render() {
    const Tr& tr = m_context.tr;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("standardDetailBody"));
    auto* column = insetColumn(body, QMargins(16, 12, 16, 16), 10);
    if (m_s.description && !m_s.description->trimmed().isEmpty()) {
        QWidget* card = standardsCard(body, QStringLiteral("standardDetailDescriptionCard"));
        auto* cardColumn = new QVBoxLayout(card);
        QLabel* heading =
            plainLabel(tr.text(QStringLiteral("Tavsif")), card, QStringLiteral("standardDetailDescriptionHeading"));
        cardColumn->addWidget(heading);
        QLabel* text =
            plainLabel(*m_s.description, card, QStringLiteral("standardDetailDescription"), LabelWrap::Words);
        cardColumn->addWidget(text);
        column->addWidget(card);
    }
    auto* heading = new QHBoxLayout;
    QLabel* count = plainLabel(tr.text(QStringLiteral("Qoidalar (%1)")).arg(m_s.rules.size()), body,
                               QStringLiteral("standardDetailRulesCount"));
    heading->addWidget(count, 1);
    if (m_loading) {
        heading->addWidget(progressRing(body, QStringLiteral("standardDetailProgress")));
    } else {
        QPushButton* add = roleButton(QStringLiteral("+ ") + tr.text(QStringLiteral("Qo‘shish")), body,
                                      QStringLiteral("standardDetailAddRule"), ButtonRole::primary);
        connect(add, &QPushButton::clicked, this, [this] { addRule(); });
        heading->addWidget(add);
    }
    column->addLayout(heading);
    if (m_s.rules.isEmpty()) {
        QLabel* none =
            plainLabel(tr.text(QStringLiteral("Qoidalar mavjud emas")), body, QStringLiteral("standardDetailNoRules"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
    }
    for (qsizetype i = 0; i < m_s.rules.size(); ++i)
        column->addWidget(ruleCard(m_s.rules[i], i + 1, body));
    column->addStretch(1);
    replaceScrollBody(*m_scroll, body);
}

QWidget* StandardDetailPage::ruleCard(const StandardRule& rule, qsizetype position, QWidget* parent) {
    const Tr& tr = m_context.tr;
    QWidget* card = standardsCard(parent, QStringLiteral("standardRuleCard"));
    auto* row = new QHBoxLayout(card);
    row->addWidget(positionBadge(position, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    QLabel* name = plainLabel(rule.name, card, QStringLiteral("standardRuleName"), LabelWrap::Words);
    texts->addWidget(name);
    if (!rule.description.isEmpty())
        addTwoLineText(*texts, *name, rule.description, QStringLiteral("standardRuleDescription"));
    auto* chips = new QHBoxLayout;
    chips->addWidget(standardsChip(tr.text(QStringLiteral("%1 ball")).arg(rule.score), card,
                                   QStringLiteral("standardRuleScore"), ChipTone::green));
    if (rule.orderIndex)
        chips->addWidget(standardsChip(tr.text(QStringLiteral("Tartib: %1")).arg(*rule.orderIndex), card,
                                       QStringLiteral("standardRuleOrder")));
    chips->addStretch(1);
    texts->addLayout(chips);
    row->addLayout(texts, 1);
    QMenu* menu = addCardMenu(*row, card, tr, QStringLiteral("standardRuleMenu"));
    QAction* edit = menu->addAction(tr.text(QStringLiteral("Tahrirlash")));
    edit->setObjectName(QStringLiteral("standardRuleEdit"));
    QAction* remove =
        menu->addAction(AppStyle::icon(QStringLiteral("delete_outline"), QColor::fromRgba(0xFFD32F2F), 18),
                        tr.text(QStringLiteral("O‘chirish")));
    remove->setObjectName(QStringLiteral("standardRuleDelete"));
    connect(edit, &QAction::triggered, this, [this, rule] { editRule(rule); });
    connect(remove, &QAction::triggered, this, [this, rule] { deleteRule(rule); });
    return card;
}

}  // namespace kavsar::standards
