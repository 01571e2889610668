#include "features/attendance/lateness/hr_lateness_settings_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json.hpp>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::attendance {

namespace {

Q_LOGGING_CATEGORY(lcLateness, "kavsar.attendance.lateness")

QString nestedName(const boost::json::object& rule, std::string_view key) {
    const boost::json::value* value = rule.if_contains(key);
    const boost::json::object* nested = value ? value->if_object() : nullptr;
    return nested ? textOf(nested->if_contains("name")).value_or(QString()) : QString();
}

// A drop-down of `choices` whose empty first entry stands for none chosen.
QComboBox* ruleChoiceBox(QWidget* parent, const QString& objectName, const QList<RuleChoice>& choices) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItem(QString());
    for (const RuleChoice& choice : choices)
        box->addItem(choice.label, choice.value);
    return box;
}

QString shownNumber(const boost::json::value* value) {
    return textOf(value).value_or(QString());
}

std::optional<double> typedNumber(const QString& text) {
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    toolkit::numbers::Syntax syntax;
    syntax.exponent = false;
    return toolkit::numbers::read(plain, syntax);
}

void latenessNotice(QWidget* context, const QString& text, const QColor& colour, int milliseconds) {
    NoticeBar::show(context, QString(), text, colour, NoticeBar::Edge::Bottom, std::chrono::milliseconds(milliseconds),
                    QStringLiteral("latenessNotice"));
}

}  // namespace

HrLatenessSettingsPage::HrLatenessSettingsPage(ApiClient& client, QString businessId, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_client(client), m_businessId(std::move(businessId)), m_tr(tr) {
    setObjectName(QStringLiteral("HrLatenessSettingsPage"));
    m_service = std::make_unique<LatenessService>(m_client);
    auto* column = flushColumn(this);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("latenessTitleBar"));
    auto* barRow = new QHBoxLayout(bar);
    QLabel* title = translatedLabel(m_tr, QStringLiteral("lateness_settings"), bar, QStringLiteral("latenessTitle"));
    barRow->addWidget(title, 1);
    auto* add = tippedToolButton(bar, QStringLiteral("latenessAddButton"), QStringLiteral("add"), Qt::white, 24, m_tr,
                                 QStringLiteral("hr_manager.add_lateness_rule"));
    connect(add, &QToolButton::clicked, this, &HrLatenessSettingsPage::showAddDialog);
    barRow->addWidget(add);
    column->addWidget(bar);

    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("latenessProgress")));
    QLabel* empty = translatedLabel(m_tr, QStringLiteral("no_data"), m_body, QStringLiteral("latenessEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(empty);
    QScrollArea* scroll = framelessScroll(m_body);
    auto* list = new QWidget(scroll);
    m_cards = paddedColumn(list, 16);
    scroll->setWidget(list);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);
    followLanguage(*this, m_tr, [this] { render(); });
    initializeAllData();
}

QCoro::Task<void> HrLatenessSettingsPage::initializeAllData() {
    QPointer<HrLatenessSettingsPage> self(this);
    m_loading = true;
    render();
    try {
        QCoro::Task<QList<boost::json::object>> readingRules = m_service->getAll(m_businessId);
        QList<boost::json::object> rules = co_await readingRules;
        if (!self)
            co_return;
        QCoro::Task<QList<BranchModel>> readingBranches = m_client.userStorage().fetchBranches();
        const QList<BranchModel> stored = co_await readingBranches;
        if (!self)
            co_return;
        QCoro::Task<QList<boost::json::object>> readingRoles = m_service->fetchRoleList(m_businessId);
        const QList<boost::json::object> roles = co_await readingRoles;
        if (!self)
            co_return;
        m_rules = std::move(rules);
        m_branches.clear();
        for (const BranchModel& branch : stored)
            m_branches.append({branch.id, branch.name});
        m_roles.clear();
        for (const boost::json::object& role : roles)
            m_roles.append({textOf(role.if_contains("id")).value_or(QString()),
                            textOf(role.if_contains("name")).value_or(QString())});
        m_loading = false;
        render();
        Q_EMIT loaded();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcLateness).noquote() << "Xatolik yuklashda:" << error.what();
        m_loading = false;
        render();
        latenessNotice(
            this, m_tr.text(QStringLiteral("attendance.error_prefix")) + shownReason(std::current_exception(), m_tr),
            NoticeBar::kRed, 3000);
        Q_EMIT loaded();
    }
}

void HrLatenessSettingsPage::render() {
    deleteLayoutItems(*m_cards);
    if (showReadPage(*m_body, {.busy = m_body->widget(0), .empty = m_body->widget(1)},
                     {.loading = m_loading, .empty = m_rules.isEmpty()}))
        return;
    QWidget* list = m_cards->parentWidget();
    for (const boost::json::object& rule : std::as_const(m_rules)) {
        auto* card = new QFrame(list);
        card->setObjectName(QStringLiteral("latenessRuleCard"));
        auto* row = new QHBoxLayout(card);
        QLabel* icon = iconGlyph(card, QStringLiteral("timer"), QColor::fromRgb(0xFFFF9800), 22);
        icon->setFixedSize(40, 40);
        icon->setAlignment(Qt::AlignCenter);
        icon->setObjectName(QStringLiteral("latenessRuleIcon"));
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        const std::optional<QString> name = textOf(rule.if_contains("name"));
        QLabel* title = plainLabel(name ? *name : m_tr.text(QStringLiteral("attendance.lateness.unnamed")), card,
                                   QStringLiteral("latenessRuleName"));
        texts->addWidget(title);
        texts->addWidget(plainLabel(nestedName(rule, "branch") + QStringLiteral(" | ") + nestedName(rule, "role"), card,
                                    QStringLiteral("latenessRulePlace")));
        texts->addWidget(
            plainLabel(m_tr.text(QStringLiteral("attendance.lateness.rule_line"))
                               .arg(shownNumber(rule.if_contains("minute")), shownNumber(rule.if_contains("score"))) +
                           u' ' + m_tr.text(QStringLiteral("attendance.lateness.points")),
                       card, QStringLiteral("latenessRuleScore")));
        row->addLayout(texts, 1);
        auto* bin =
            tippedToolButton(card, QStringLiteral("latenessRuleDelete"), QStringLiteral("delete"),
                             QColor::fromRgb(0xFFF44336), 22, m_tr, QStringLiteral("attendance.lateness.delete"));
        const QString id = textOf(rule.if_contains("id")).value_or(QString());
        connect(bin, &QToolButton::clicked, this, [this, id, bin] {
            bin->setEnabled(false);
            deleteRule(id);
        });
        row->addWidget(bin);
        m_cards->addWidget(card);
    }
    m_cards->addStretch(1);
    m_body->setCurrentIndex(2);
}

QCoro::Task<void> HrLatenessSettingsPage::deleteRule(QString id) {
    QPointer<HrLatenessSettingsPage> self(this);
    bool removed = false;
    try {
        QCoro::Task<bool> removing = m_service->remove(id);
        removed = co_await removing;
    } catch (const std::exception& error) {
        qCWarning(lcLateness).noquote() << "rule not deleted:" << error.what();
    }
    if (!self)
        co_return;
    if (!removed) {
        // The rule stays; the user is told instead of being left to wonder.
        latenessNotice(this, m_tr.text(QStringLiteral("attendance.lateness.delete_failed")), NoticeBar::kRed, 3000);
        render();
        co_return;
    }
    QCoro::Task<void> reloading = initializeAllData();
    co_await reloading;
}

void HrLatenessSettingsPage::showAddDialog() {
    auto* dialog = new AddLatenessRuleDialog(*m_service, m_businessId, m_branches, m_roles, m_tr, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &AddLatenessRuleDialog::saved, this, [this] { initializeAllData(); });
    dialog->show();
}

AddLatenessRuleDialog::AddLatenessRuleDialog(LatenessService& service, QString businessId,
                                             const QList<RuleChoice>& branches, const QList<RuleChoice>& roles,
                                             const Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("hr_manager.add_lateness_rule")), parent),
      m_service(service),
      m_businessId(std::move(businessId)),
      m_tr(tr) {
    setObjectName(QStringLiteral("addLatenessRuleDialog"));
    QVBoxLayout* column = content();
    const auto labelled = [this, column](const QString& key, QWidget* field) {
        QLabel* caption = plainLabel(m_tr.text(key), this);
        column->addWidget(caption);
        column->addWidget(field);
    };
    m_branch = ruleChoiceBox(this, QStringLiteral("latenessBranch"), branches);
    labelled(QStringLiteral("branch"), m_branch);
    m_role = ruleChoiceBox(this, QStringLiteral("latenessRole"), roles);
    labelled(QStringLiteral("role.title"), m_role);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("latenessName"));
    labelled(QStringLiteral("name"), m_name);
    m_minute = new QLineEdit(this);
    m_minute->setObjectName(QStringLiteral("latenessMinute"));
    m_minute->setInputMethodHints(Qt::ImhDigitsOnly);
    labelled(QStringLiteral("minute"), m_minute);
    m_score = new QLineEdit(this);
    m_score->setObjectName(QStringLiteral("latenessScore"));
    m_score->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    labelled(QStringLiteral("score"), m_score);
    m_save = addCancelPrimaryRow(column, this, m_tr, {QStringLiteral("latenessCancel"), QStringLiteral("cancel")},
                                 {QStringLiteral("latenessSave"), QStringLiteral("save")});
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
}

LatenessRuleUpload AddLatenessRuleDialog::rule() const {
    LatenessRuleUpload rule;
    rule.businessId = m_businessId;
    rule.branchId = m_branch->currentData().toString();
    rule.roleId = m_role->currentData().toString();
    const std::optional<double> minutes = typedNumber(m_minute->text());
    rule.minute = minutes && *minutes == std::trunc(*minutes) && std::abs(*minutes) < 1e15 ? qint64(*minutes) : 0;
    rule.score = typedNumber(m_score->text()).value_or(0);
    rule.name = m_name->text();
    return rule;
}

QCoro::Task<void> AddLatenessRuleDialog::save() {
    QPointer<AddLatenessRuleDialog> self(this);
    if (!m_branch->currentData().isValid() || !m_role->currentData().isValid() || m_minute->text().isEmpty()) {
        latenessNotice(this, m_tr.text(QStringLiteral("attendance.lateness.fill_in")), NoticeBar::kOrange, 4000);
        co_return;
    }
    m_save->setEnabled(false);
    setClosable(false);
    bool added = false;
    try {
        QCoro::Task<bool> adding = m_service.add(rule());
        added = co_await adding;
    } catch (const std::exception& error) {
        qCWarning(lcLateness).noquote() << "rule not added:" << error.what();
    }
    if (!self)
        co_return;
    setClosable(true);
    m_save->setEnabled(true);
    if (!added) {
        latenessNotice(this, m_tr.text(QStringLiteral("attendance.lateness.save_failed")), NoticeBar::kRed, 3000);
        co_return;
    }
    Q_EMIT saved();
    accept();
}

}  // namespace kavsar::attendance
