#include "features/sales_scripts/widgets/sales_script_step_panel.h"

#include "core/translation/tr.h"
#include "features/sales_scripts/widgets/sales_script_labels.h"
#include "features/sales_scripts/widgets/sales_script_reply_editor.h"
#include "features/sales_scripts/widgets/script_field.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::sales_scripts {

namespace {

const QColor kPanelRed = QColor::fromRgba(0xFFDC2626);
const QColor kPanelGreen = QColor::fromRgba(0xFF16A34A);
const QColor kPanelBlue = QColor::fromRgba(0xFF2563EB);

}  // namespace

SalesScriptStepPanel::SalesScriptStepPanel(const Tr& tr, SalesScriptStepDto step, QList<SalesScriptStepDto> allSteps,
                                           StepPanelActions actions, QWidget* parent)
    : QScrollArea(parent),
      m_tr(tr),
      m_step(std::move(step)),
      m_allSteps(std::move(allSteps)),
      m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("salesScriptStepPanel"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("salesScriptStepPanelBody"));
    auto* column = new QVBoxLayout(body);
    column->setSpacing(10);

    auto* heading = new QHBoxLayout;
    auto* title = scriptLabel({}, QStringLiteral("salesScriptPanelHeading"), body);
    bindText(*title, tr, QStringLiteral("Bosqich sozlamasi"));
    auto* remove = iconToolButton(body, QStringLiteral("salesScriptDeleteStep"), QStringLiteral("delete"), kPanelRed,
                                  20, tr, QStringLiteral("O‘chirish"));
    connect(remove, &QToolButton::clicked, this, [this] {
        if (m_actions.deleteStep)
            m_actions.deleteStep(m_step);
    });
    heading->addWidget(title, 1);
    heading->addWidget(remove);
    column->addLayout(heading);

    m_title = new ScriptField(tr, QStringLiteral("Bosqich nomi"), QStringLiteral("Masalan: Ehtiyojni aniqlash"), 1,
                              true, QStringLiteral("salesScriptStepTitle"), body);
    m_goal =
        new ScriptField(tr, QStringLiteral("sales_scripts.goal"), QStringLiteral("Bu bosqichda nimaga erishiladi?"), 3,
                        false, QStringLiteral("salesScriptStepGoal"), body);
    m_sellerText =
        new ScriptField(tr, QStringLiteral("Sotuvchi matni"), QStringLiteral("Operator aytadigan asosiy gap"), 5, true,
                        QStringLiteral("salesScriptStepSellerText"), body);
    m_expectedReply =
        new ScriptField(tr, QStringLiteral("Kutiladigan mijoz javobi"), QStringLiteral("Mijoz odatda nima deydi?"), 3,
                        false, QStringLiteral("salesScriptStepExpectedReply"), body);
    m_aiCheck = new ScriptField(tr, QStringLiteral("AI tekshiradigan mezon"),
                                QStringLiteral("Masalan: mijoz muammoni tan oldimi, ehtiyoj aniqlandimi?"), 3, false,
                                QStringLiteral("salesScriptStepAiCheck"), body);
    m_transition = new ScriptField(tr, QStringLiteral("Keyingi bosqichga o‘tish sharti"),
                                   QStringLiteral("Masalan: mijoz og‘riqni tasdiqlasa Presentation bosqichiga o‘tadi"),
                                   3, false, QStringLiteral("salesScriptStepTransition"), body);
    m_sortOrder = new ScriptField(tr, QStringLiteral("Tartib raqami"), {}, 1, false,
                                  QStringLiteral("salesScriptStepSortOrder"), body);
    m_sortOrder->setNumeric();
    for (ScriptField* field : {m_title, m_goal, m_sellerText, m_expectedReply, m_aiCheck, m_transition, m_sortOrder})
        column->addWidget(field);

    m_save = roleButton(body, QStringLiteral("salesScriptSaveStep"), tr, QStringLiteral("Bosqichni saqlash"),
                        ButtonRole::primary);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);

    auto* repliesHeading = new QHBoxLayout;
    auto* repliesTitle = scriptLabel({}, QStringLiteral("salesScriptPanelHeading"), body);
    bindText(*repliesTitle, tr, QStringLiteral("Mijoz javoblari"));
    auto* addReply = new QPushButton(body);
    addReply->setObjectName(QStringLiteral("salesScriptAddReply"));
    AppStyle::setIcon(*addReply, QStringLiteral("add"), kPanelBlue, 18);
    bindText(*addReply, tr, QStringLiteral("sales_scripts.reply"));
    connect(addReply, &QPushButton::clicked, this, [this] { openReplyEditor(std::nullopt); });
    repliesHeading->addWidget(repliesTitle, 1);
    repliesHeading->addWidget(addReply);
    column->addLayout(repliesHeading);
    m_replies = new QVBoxLayout;
    m_replies->setSpacing(8);
    column->addLayout(m_replies);
    column->addStretch();
    setWidget(body);

    setSaving(false);
    fillFields();
    renderReplies();
    connect(&tr, &Tr::languageChanged, this, [this] { renderReplies(); });
}

SalesScriptStepPanel::~SalesScriptStepPanel() = default;

void SalesScriptStepPanel::setStep(SalesScriptStepDto step, QList<SalesScriptStepDto> allSteps) {
    const bool another = step.id != m_step.id;
    m_step = std::move(step);
    m_allSteps = std::move(allSteps);
    if (another)
        fillFields();
    renderReplies();
}

void SalesScriptStepPanel::fillFields() {
    m_title->setText(m_step.title);
    m_goal->setText(m_step.goal);
    m_sellerText->setText(m_step.sellerText);
    m_expectedReply->setText(m_step.expectedCustomerReply);
    m_aiCheck->setText(m_step.aiCheckCriteria);
    m_transition->setText(m_step.transitionRule);
    m_sortOrder->setText(QString::number(m_step.sortOrder));
}

void SalesScriptStepPanel::setSaving(bool saving) {
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_save->setIcon(AppStyle::icon(saving ? QStringLiteral("hourglass_top") : QStringLiteral("save"), Qt::white, 18));
}

QCoro::Task<void> SalesScriptStepPanel::save() {
    if (m_saving)
        co_return;
    if (!validateAll({m_title, m_sellerText}) || !m_actions.saveStep)
        co_return;
    setSaving(true);
    SalesScriptStepDto copy = m_step;
    copy.title = m_title->text().trimmed();
    copy.goal = m_goal->text().trimmed();
    copy.sellerText = m_sellerText->text().trimmed();
    copy.expectedCustomerReply = m_expectedReply->text().trimmed();
    copy.aiCheckCriteria = m_aiCheck->text().trimmed();
    copy.transitionRule = m_transition->text().trimmed();
    copy.sortOrder = sortOrderFromText(m_sortOrder->text());
    QPointer<SalesScriptStepPanel> self(this);
    const auto saveStep = m_actions.saveStep;
    try {
        auto saving = saveStep(copy);
        co_await saving;
    } catch (const std::exception&) {
        // The page has reported it; the fields stay as the seller left them.
    }
    if (self)
        setSaving(false);
}

QCoro::Task<void> SalesScriptStepPanel::openReplyEditor(std::optional<SalesScriptReplyDto> reply) {
    const bool editing = reply.has_value();
    auto* editor = new SalesScriptReplyEditor(m_tr, std::move(reply), m_allSteps, window());
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->open();
    const QPointer<SalesScriptReplyEditor> alive(editor);
    QPointer<SalesScriptStepPanel> self(this);
    DialogResult closed{editor};
    const int closedWith = co_await closed;
    if (!self || closedWith != QDialog::Accepted || !alive)
        co_return;
    const std::optional<SalesScriptReplyDto> result = alive->submitted();
    if (!result)
        co_return;
    const auto action = editing ? m_actions.editReply : m_actions.addReply;
    if (!action)
        co_return;
    auto handing = action(*result);
    co_await handing;
}

void SalesScriptStepPanel::renderReplies() {
    retireLayoutItems(*m_replies);
    QWidget* body = widget();
    if (m_step.replies.isEmpty()) {
        auto* note = scriptLabel(
            m_tr.text(
                QStringLiteral("Hali reply qo‘shilmagan. Mijozning mumkin bo‘lgan javoblarini shu yerda yozing.")),
            QStringLiteral("salesScriptNoReplies"), body);
        m_replies->addWidget(note);
        return;
    }
    for (const SalesScriptReplyDto& reply : std::as_const(m_step.replies)) {
        auto* card = new QFrame(body);
        card->setObjectName(QStringLiteral("salesScriptReplyCard"));
        auto* column = new QVBoxLayout(card);
        auto* top = new QHBoxLayout;
        const QString intent =
            reply.customerIntent.isEmpty() ? m_tr.text(QStringLiteral("Niyat kiritilmagan")) : reply.customerIntent;
        auto* intentLabel = scriptLabel(intent, QStringLiteral("salesScriptReplyCardIntent"), card);
        makeBold(*intentLabel);
        auto* edit = iconToolButton(card, QStringLiteral("salesScriptEditReply"), QStringLiteral("edit"), kPanelBlue,
                                    18, m_tr, QStringLiteral("sales_scripts.edit"));
        connect(edit, &QToolButton::clicked, this, [this, reply] { openReplyEditor(reply); });
        auto* remove = iconToolButton(card, QStringLiteral("salesScriptDeleteReply"), QStringLiteral("delete"),
                                      kPanelRed, 18, m_tr, QStringLiteral("sales_scripts.delete"));
        connect(remove, &QToolButton::clicked, this, [this, reply] {
            if (m_actions.deleteReply)
                m_actions.deleteReply(reply);
        });
        top->addWidget(intentLabel, 1);
        top->addWidget(edit);
        top->addWidget(remove);
        column->addLayout(top);
        if (!reply.customerExample.isEmpty())
            column->addWidget(scriptLabel(reply.customerExample, QStringLiteral("salesScriptMutedText"), card));
        column->addWidget(scriptLabel(reply.sellerAnswer, QStringLiteral("salesScriptReplyCardAnswer"), card));
        auto* chips = new QHBoxLayout;
        if (reply.deadEnd) {
            chips->addWidget(scriptChip(m_tr.text(QStringLiteral("Yakunlanadi")), "red",
                                        QStringLiteral("salesScriptReplyEnds"), card));
        } else {
            chips->addWidget(scriptChip(m_tr.text(QStringLiteral("Davom etadi")), "green",
                                        QStringLiteral("salesScriptReplyGoesOn"), card));
        }
        if (reply.nextStepId) {
            for (const SalesScriptStepDto& step : std::as_const(m_allSteps)) {
                if (step.id && *step.id == *reply.nextStepId) {
                    chips->addWidget(scriptChip(m_tr.text(QStringLiteral("Keyingi: ")) + step.title, "blue",
                                                QStringLiteral("salesScriptReplyNext"), card));
                    break;
                }
            }
        }
        chips->addStretch();
        column->addLayout(chips);
        m_replies->addWidget(card);
    }
}

}  // namespace kavsar::sales_scripts
