#include "features/sales_scripts/pages/sales_script_detail_page.h"

#include "core/translation/tr.h"
#include "features/sales_scripts/canvas/sales_script_flow_canvas.h"
#include "features/sales_scripts/pages/page_actions.h"
#include "features/sales_scripts/widgets/sales_script_ai_assist_panel.h"
#include "features/sales_scripts/widgets/sales_script_form.h"
#include "features/sales_scripts/widgets/sales_script_step_panel.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kavsar::sales_scripts {

namespace {

constexpr int kWideLayout = 980;
constexpr qint64 kMaxStepX = 1300;
constexpr qint64 kMaxStepY = 820;

QPushButton* detailButton(const Tr& tr, const QString& key, const QString& icon, const QString& objectName,
                          QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setIcon(AppStyle::icon(icon, QColor::fromRgba(0xFF2563EB), 18));
    bindText(*button, tr, key);
    return button;
}

QLabel* detailLabel(const QString& objectName, QWidget* parent) {
    return plainLabel(QString(), parent, objectName);
}

}  // namespace

SalesScriptDto normalizedScript(const SalesScriptDto& script) {
    SalesScriptDto normal = script;
    for (qsizetype index = 0; index < normal.steps.size(); ++index) {
        SalesScriptStepDto& step = normal.steps[index];
        if (step.sortOrder == 0)
            step.sortOrder = index;
        if (step.positionX == 0)
            step.positionX = gridX(index);
        if (step.positionY == 0)
            step.positionY = gridY(index);
    }
    return normal;
}

std::pair<qint64, qint64> movedPosition(const SalesScriptStepDto& step, QPointF delta) {
    // std::llround rounds halves away from zero.
    const qint64 x = std::clamp<qint64>(step.positionX + std::llround(delta.x()), 0, kMaxStepX);
    const qint64 y = std::clamp<qint64>(step.positionY + std::llround(delta.y()), 0, kMaxStepY);
    return {x, y};
}

SalesScriptDetailPage::SalesScriptDetailPage(ApiClient& client, const Tr& tr, QString id, GoTo go, QWidget* parent)
    : BusyScriptPage(parent),
      m_client(client),
      m_tr(tr),
      m_id(std::move(id)),
      m_go(std::move(go)),
      m_service(client),
      m_stepWrites(m_service) {
    setObjectName(QStringLiteral("salesScriptDetailPage"));
    m_body = new QStackedLayout(this);
    m_progress = progressRing(this, QStringLiteral("salesScriptLoading"));

    m_notFound = new QWidget(this);
    m_notFound->setObjectName(QStringLiteral("salesScriptNotFound"));
    auto* notFoundColumn = new QVBoxLayout(m_notFound);
    notFoundColumn->setAlignment(Qt::AlignCenter);
    auto* notFoundIcon = iconGlyph(m_notFound, QStringLiteral("error_outline"), QColor::fromRgba(0xFFDC2626), 56);
    auto* notFoundText = detailLabel(QStringLiteral("salesScriptNotFoundText"), m_notFound);
    notFoundText->setAlignment(Qt::AlignCenter);
    bindText(*notFoundText, tr, QStringLiteral("Script topilmadi"));
    auto* backToList =
        translatedButton(tr, QStringLiteral("Ro‘yxatga qaytish"), m_notFound, QStringLiteral("salesScriptBackToList"));
    connect(backToList, &QPushButton::clicked, this, [this] {
        if (m_go)
            m_go(QStringLiteral("/sales-scripts"));
    });
    notFoundColumn->addWidget(notFoundIcon, 0, Qt::AlignHCenter);
    notFoundColumn->addWidget(notFoundText);
    notFoundColumn->addWidget(backToList, 0, Qt::AlignHCenter);

    m_content = new QWidget(this);
    auto* column = paddedColumn(m_content, 14, 14);
    auto* header = new QFrame(m_content);
    header->setObjectName(QStringLiteral("salesScriptHeader"));
    auto* headerColumn = new QVBoxLayout(header);
    auto* headerRow = new QHBoxLayout;
    auto* back = iconToolButton(header, QStringLiteral("salesScriptBack"), QStringLiteral("arrow_back"),
                                QColor::fromRgba(0xFF111827), 20, tr, QStringLiteral("Orqaga"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (m_go)
            m_go(QStringLiteral("/sales-scripts"));
    });
    auto* titles = new QVBoxLayout;
    m_name = detailLabel(QStringLiteral("salesScriptName"), header);
    QFont nameFont = m_name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() + 3);
    m_name->setFont(nameFont);
    m_name->setMinimumWidth(120);
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_summary = detailLabel(QStringLiteral("salesScriptSummary"), header);
    titles->addWidget(m_name);
    titles->addWidget(m_summary);
    m_reload = detailButton(tr, QStringLiteral("Yangilash"), QStringLiteral("refresh"),
                            QStringLiteral("salesScriptReload"), header);
    m_editScript = detailButton(tr, QStringLiteral("sales_scripts.script"), QStringLiteral("edit"),
                                QStringLiteral("salesScriptEdit"), header);
    m_addStep = detailButton(tr, QStringLiteral("sales_scripts.step"), QStringLiteral("add"),
                             QStringLiteral("salesScriptAddStep"), header);
    m_assist = detailButton(tr, QStringLiteral("AI assist"), QStringLiteral("psychology"),
                            QStringLiteral("salesScriptAssist"), header);
    m_regenerate = detailButton(tr, QStringLiteral("AI qayta yaratish"), QStringLiteral("auto_awesome"),
                                QStringLiteral("salesScriptRegenerate"), header);
    connect(m_reload, &QPushButton::clicked, this, [this] { load(); });
    connect(m_editScript, &QPushButton::clicked, this, [this] { editScript(); });
    connect(m_addStep, &QPushButton::clicked, this, [this] { addStep(); });
    connect(m_assist, &QPushButton::clicked, this, [this] { openAiAssist(); });
    connect(m_regenerate, &QPushButton::clicked, this, [this] { regenerate(); });
    headerRow->addWidget(back, 0, Qt::AlignTop);
    headerRow->addLayout(titles, 1);
    for (QPushButton* button : {m_reload, m_editScript, m_addStep, m_assist, m_regenerate})
        headerRow->addWidget(button);
    headerColumn->addLayout(headerRow);
    // The AI rewrites a script for up to two minutes; the page stays usable meanwhile.
    m_busyBar = scriptBusyBar(header, QStringLiteral("salesScriptBusy"));
    headerColumn->addWidget(m_busyBar);
    column->addWidget(header);

    auto* split = new QWidget(m_content);
    m_split = new QBoxLayout(QBoxLayout::LeftToRight, split);
    m_split->setContentsMargins(0, 0, 0, 0);
    m_split->setSpacing(14);
    m_canvas = new SalesScriptFlowCanvas(tr, split);
    connect(m_canvas, &SalesScriptFlowCanvas::stepTapped, this, [this](const SalesScriptStepDto& step) {
        m_selectedStepId = step.id;
        render();
    });
    connect(m_canvas, &SalesScriptFlowCanvas::stepDragged, this,
            [this](const SalesScriptStepDto& step, QPointF delta) { moveStepLocal(step, delta); });
    connect(m_canvas, &SalesScriptFlowCanvas::stepDragEnded, this,
            [this](const SalesScriptStepDto& step) { saveMovedStep(step); });
    connect(m_canvas, &SalesScriptFlowCanvas::addStepRequested, this, [this] { addStep(); });
    m_side = new QWidget(split);
    m_side->setObjectName(QStringLiteral("salesScriptSide"));
    m_sideColumn = flushColumn(m_side);
    m_hint = scriptPrompt(tr,
                          {QStringLiteral("salesScriptSelectStepHint"), QStringLiteral("touch_app"), 0xFF2563EB, 44,
                           QStringLiteral("salesScriptHintTitle"), QStringLiteral("Bosqich tanlang"),
                           QStringLiteral("salesScriptHintText"),
                           QStringLiteral("Canvasdagi kartalardan birini bosing yoki yangi bosqich qo‘shing."),
                           QStringLiteral("salesScriptHintAddStep"), QStringLiteral("Bosqich qo‘shish")},
                          m_side, [this] { addStep(); });
    m_sideColumn->addWidget(m_hint);
    m_split->addWidget(m_canvas, 1);
    m_split->addWidget(m_side);
    column->addWidget(split, 1);

    m_body->addWidget(m_progress);
    m_body->addWidget(m_notFound);
    m_body->addWidget(m_content);
    connect(&tr, &Tr::languageChanged, this, [this] { render(); });
    applyWidth();
    render();
    load();
}

SalesScriptDetailPage::~SalesScriptDetailPage() = default;

std::optional<SalesScriptStepDto> SalesScriptDetailPage::selectedStep() const {
    if (!m_script || m_script->steps.isEmpty())
        return std::nullopt;
    if (m_selectedStepId) {
        for (const SalesScriptStepDto& step : m_script->steps) {
            if (step.id == m_selectedStepId)
                return step;
        }
    }
    return m_script->steps.front();
}

void SalesScriptDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

void SalesScriptDetailPage::applyWidth() {
    if (width() - 28 >= kWideLayout) {
        m_split->setDirection(QBoxLayout::LeftToRight);
        m_side->setFixedWidth(420);
        m_canvas->setMinimumHeight(0);
        m_canvas->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_split->setDirection(QBoxLayout::TopToBottom);
        m_side->setMinimumWidth(0);
        m_side->setMaximumWidth(QWIDGETSIZE_MAX);
        m_canvas->setFixedHeight(520);
    }
}

void SalesScriptDetailPage::render() {
    if (showReadPage(*m_body, {.busy = m_progress, .empty = m_notFound}, {.loading = m_loading, .empty = !m_script}))
        return;
    m_body->setCurrentWidget(m_content);
    const SalesScriptDto& script = *m_script;
    m_name->setText(m_name->fontMetrics().elidedText(script.name, Qt::ElideRight, std::max(120, m_name->width())));
    m_name->setToolTip(script.name);
    m_summary->setText(
        countWords(m_tr, script.steps.size(), QStringLiteral("sales_scripts.steps_count")) + QStringLiteral(" • ") +
        m_tr.text(script.active ? QStringLiteral("sales_scripts.active") : QStringLiteral("sales_scripts.inactive")));
    const bool busy = isBusy();
    const std::optional<SalesScriptStepDto> selected = selectedStep();
    for (QPushButton* button : {m_reload, m_editScript, m_addStep, m_regenerate})
        button->setEnabled(!busy);
    m_assist->setEnabled(!busy && selected.has_value());
    m_busyBar->setVisible(busy);
    m_canvas->setSteps(script.steps, m_selectedStepId);
    renderSide();
}

void SalesScriptDetailPage::renderSide() {
    const std::optional<SalesScriptStepDto> selected = selectedStep();
    if (!selected) {
        // Later: the panel may be the one whose button led here.
        if (m_panel) {
            m_panel->hide();
            m_panel->deleteLater();
            m_panel = nullptr;
        }
        m_hint->show();
        return;
    }
    m_hint->hide();
    // A panel belongs to one step: another selected step gets a fresh one.
    if (m_panel && m_panel->step().id == selected->id) {
        m_panel->setStep(*selected, m_script->steps);
        return;
    }
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    QPointer<SalesScriptDetailPage> self(this);
    StepPanelActions actions;
    actions.saveStep = [self](SalesScriptStepDto step) -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto saving = self->saveStep(std::move(step));
        co_await saving;
    };
    actions.deleteStep = [self](SalesScriptStepDto step) {
        if (self)
            self->confirmDeleteStep(std::move(step));
    };
    actions.addReply = [self](SalesScriptReplyDto reply) -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto creating = self->createReply(std::move(reply));
        co_await creating;
    };
    actions.editReply = [self](SalesScriptReplyDto reply) -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto editing = self->editReply(std::move(reply));
        co_await editing;
    };
    actions.deleteReply = [self](SalesScriptReplyDto reply) {
        if (self)
            self->deleteReply(std::move(reply));
    };
    m_panel = new SalesScriptStepPanel(m_tr, *selected, m_script->steps, std::move(actions), m_side);
    m_sideColumn->addWidget(m_panel);
}

QCoro::Task<void> SalesScriptDetailPage::load() {
    m_loading = true;
    render();
    QPointer<SalesScriptDetailPage> self(this);
    const SalesScriptApiService service = m_service;
    const QString id = m_id;
    try {
        auto fetching = service.getById(id);
        const SalesScriptDto answer = co_await fetching;
        if (!self)
            co_return;
        m_script = normalizedScript(answer);
        if (!m_selectedStepId && !m_script->steps.isEmpty())
            m_selectedStepId = m_script->steps.front().id;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        toast(salesScriptFailureText(error), true);
    }
    if (!self)
        co_return;
    m_loading = false;
    render();
}

void SalesScriptDetailPage::replaceStep(const SalesScriptStepDto& step, bool silent) {
    if (!m_script)
        return;
    QList<SalesScriptStepDto> steps = m_script->steps;
    for (SalesScriptStepDto& existing : steps) {
        if (existing.id == step.id)
            existing = step;
    }
    std::stable_sort(steps.begin(), steps.end(), [](const SalesScriptStepDto& left, const SalesScriptStepDto& right) {
        return left.sortOrder < right.sortOrder;
    });
    m_script->steps = steps;
    if (!silent)
        m_selectedStepId = step.id;
}

void SalesScriptDetailPage::changeStepOfReply(const std::optional<QString>& replyId,
                                              const std::function<void(SalesScriptStepDto&, qsizetype)>& change) {
    if (!m_script)
        return;
    for (const SalesScriptStepDto& current : m_script->steps) {
        const auto found = std::find_if(current.replies.cbegin(), current.replies.cend(),
                                        [&replyId](const SalesScriptReplyDto& held) { return held.id == replyId; });
        if (found == current.replies.cend())
            continue;
        SalesScriptStepDto changed = current;
        change(changed, found - current.replies.cbegin());
        replaceStep(changed);
        return;
    }
}

QCoro::Task<void> SalesScriptDetailPage::addStep() {
    if (!m_script || !m_script->id)
        co_return;
    const qsizetype count = m_script->steps.size();
    SalesScriptStepDto step;
    // The new step's texts are the user's to edit, so they are written in the user's language.
    step.title = m_tr.text(QStringLiteral("Yangi bosqich"));
    step.sellerText = m_tr.text(QStringLiteral("Mijoz bilan suhbatni davom ettiring."));
    step.sortOrder = count;
    step.positionX = gridX(count);
    step.positionY = gridY(count);
    QPointer<SalesScriptDetailPage> self(this);
    const SalesScriptApiService service = m_service;
    const QString scriptId = *m_script->id;
    auto running = runBusy([self, service, scriptId, step]() -> QCoro::Task<void> {
        auto creating = service.createStep(scriptId, step);
        const SalesScriptStepDto created = co_await creating;
        // Appended to the script as it stands now, so a change made meanwhile is kept.
        if (!self || !self->m_script)
            co_return;
        self->m_script->steps.push_back(created);
        self->m_selectedStepId = created.id;
        self->toast(self->m_tr.text(QStringLiteral("Bosqich qo‘shildi")));
    });
    co_await running;
}

QCoro::Task<void> SalesScriptDetailPage::saveStep(SalesScriptStepDto step) {
    if (!step.id)
        co_return;
    QPointer<SalesScriptDetailPage> self(this);
    StepWriteQueue* writes = &m_stepWrites;
    auto running = runBusy([self, writes, step]() -> QCoro::Task<void> {
        auto writing = writes->write(
            *step.id, [step] { return step; }, false);
        const std::optional<SalesScriptStepDto> saved = co_await writing;
        if (!self || !saved)
            co_return;
        self->replaceStep(*saved);
        self->toast(self->m_tr.text(QStringLiteral("Bosqich saqlandi")));
    });
    co_await running;
}

void SalesScriptDetailPage::confirmDeleteStep(SalesScriptStepDto step) {
    if (!step.id)
        return;
    const QString message = QStringLiteral("“") + step.title + QStringLiteral("” ") +
                            m_tr.text(QStringLiteral("scriptdan olib tashlanadi."));
    QPointer<SalesScriptDetailPage> self(this);
    const SalesScriptApiService service = m_service;
    const QString id = *step.id;
    confirmThenRun(m_tr, m_tr.text(QStringLiteral("Bosqich o‘chirilsinmi?")), message,
                   [self, service, id]() -> QCoro::Task<void> {
                       auto deleting = service.deleteStep(id);
                       co_await deleting;
                       if (!self || !self->m_script)
                           co_return;
                       QList<SalesScriptStepDto>& steps = self->m_script->steps;
                       steps.erase(std::remove_if(steps.begin(), steps.end(),
                                                  [&id](const SalesScriptStepDto& step) { return step.id == id; }),
                                   steps.end());
                       self->m_selectedStepId = steps.isEmpty() ? std::nullopt : steps.front().id;
                       self->toast(self->m_tr.text(QStringLiteral("Bosqich o‘chirildi")));
                   });
}

QCoro::Task<void> SalesScriptDetailPage::createReply(SalesScriptReplyDto reply) {
    const std::optional<SalesScriptStepDto> step = selectedStep();
    if (!step || !step->id)
        co_return;
    QPointer<SalesScriptDetailPage> self(this);
    const SalesScriptApiService service = m_service;
    const QString stepId = *step->id;
    auto running = runBusy([self, service, stepId, reply]() -> QCoro::Task<void> {
        auto creating = service.createReply(stepId, reply);
        const SalesScriptReplyDto created = co_await creating;
        if (!self || !self->m_script)
            co_return;
        for (const SalesScriptStepDto& current : self->m_script->steps) {
            if (current.id == stepId) {
                SalesScriptStepDto changed = current;
                changed.replies.push_back(created);
                self->replaceStep(changed);
                break;
            }
        }
        self->toast(self->m_tr.text(QStringLiteral("Reply qo‘shildi")));
    });
    co_await running;
}

QCoro::Task<void> SalesScriptDetailPage::editReply(SalesScriptReplyDto reply) {
    if (!reply.id)
        co_return;
    QPointer<SalesScriptDetailPage> self(this);
    const SalesScriptApiService service = m_service;
    auto running = runBusy([self, service, reply]() -> QCoro::Task<void> {
        auto editing = service.editReply(*reply.id, reply);
        const SalesScriptReplyDto saved = co_await editing;
        if (!self)
            co_return;
        self->changeStepOfReply(saved.id, [&saved](SalesScriptStepDto& step, qsizetype at) { step.replies[at] = saved; });
        self->toast(self->m_tr.text(QStringLiteral("Reply saqlandi")));
    });
    co_await running;
}

QCoro::Task<void> SalesScriptDetailPage::deleteReply(SalesScriptReplyDto reply) {
    if (!reply.id)
        co_return;
    QPointer<SalesScriptDetailPage> self(this);
    const SalesScriptApiService service = m_service;
    const QString id = *reply.id;
    auto running = runBusy([self, service, id]() -> QCoro::Task<void> {
        auto deleting = service.deleteReply(id);
        co_await deleting;
        if (!self)
            co_return;
        self->changeStepOfReply(id, [](SalesScriptStepDto& step, qsizetype at) { step.replies.removeAt(at); });
        self->toast(self->m_tr.text(QStringLiteral("Reply o‘chirildi")));
    });
    co_await running;
}

QCoro::Task<void> SalesScriptDetailPage::editScript() {
    if (!m_script || !m_script->id)
        co_return;
    QPointer<SalesScriptDetailPage> self(this);
    auto asking = askSalesScriptForm(m_tr, *m_script, false, window());
    const std::optional<SalesScriptFormResult> submitted = co_await asking;
    if (!self || !submitted || !m_script)
        co_return;
    const SalesScriptDto changed = withFormEntries(*m_script, *submitted);
    const SalesScriptApiService service = m_service;
    auto running = runBusy([self, service, changed]() -> QCoro::Task<void> {
        auto editing = service.edit(*changed.id, changed);
        const SalesScriptDto saved = co_await editing;
        // Only the header data is taken: the steps as they stand now are kept.
        if (!self || !self->m_script)
            co_return;
        self->m_script->name = saved.name;
        self->m_script->productPrompt = saved.productPrompt;
        self->m_script->aiInstruction = saved.aiInstruction;
        self->m_script->active = saved.active;
        self->toast(self->m_tr.text(QStringLiteral("Script yangilandi")));
    });
    co_await running;
}

QCoro::Task<void> SalesScriptDetailPage::regenerate() {
    if (!m_script || !m_script->id)
        co_return;
    QPointer<SalesScriptDetailPage> self(this);
    auto asking = askSalesScriptForm(m_tr, *m_script, true, window());
    const std::optional<SalesScriptFormResult> submitted = co_await asking;
    if (!self || !submitted || !m_script)
        co_return;
    SalesScriptAiGenerateRequest request = aiRequestFor(*submitted);
    request.replaceExisting = true;
    const SalesScriptApiService service = m_service;
    const QString id = *m_script->id;
    auto running = runBusy([self, service, id, request]() -> QCoro::Task<void> {
        auto generating = service.regenerateAi(id, request);
        const SalesScriptDto rewritten = co_await generating;
        if (!self)
            co_return;
        self->m_script = normalizedScript(rewritten);
        self->m_selectedStepId = self->m_script->steps.isEmpty() ? std::nullopt : self->m_script->steps.front().id;
        self->toast(self->m_tr.text(QStringLiteral("AI scriptni qayta yaratdi")));
    });
    co_await running;
}

QCoro::Task<void> SalesScriptDetailPage::openAiAssist() {
    if (!m_script || !m_script->id)
        co_return;
    const SalesScriptApiService service = m_service;
    const QString id = *m_script->id;
    AssistOperation assist = [service, id](SalesScriptAiAssistRequest request) {
        return service.aiAssist(id, std::move(request));
    };
    auto* panel = new SalesScriptAiAssistPanel(m_tr, m_script->steps, m_selectedStepId, std::move(assist), window());
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->open();
    QPointer<SalesScriptDetailPage> self(this);
    DialogResult closed{panel};
    const int closedWith = co_await closed;
    if (!self || closedWith != QDialog::Accepted)
        co_return;
    auto reloading = load();
    co_await reloading;
}

void SalesScriptDetailPage::moveStepLocal(const SalesScriptStepDto& step, QPointF delta) {
    // The movement applies to the page's own record: the card handed over stands where the
    // canvas drew it, pulled towards the origin, and adding the movement to that place would
    // leave the card behind the pointer by the pull at every movement.
    SalesScriptStepDto moved = step;
    if (m_script && step.id) {
        for (const SalesScriptStepDto& held : std::as_const(m_script->steps)) {
            if (held.id == step.id)
                moved = held;
        }
    }
    const auto [x, y] = movedPosition(moved, delta);
    moved.positionX = x;
    moved.positionY = y;
    replaceStep(moved, true);
    render();
}

QCoro::Task<void> SalesScriptDetailPage::saveMovedStep(SalesScriptStepDto step) {
    if (!m_script || !step.id)
        co_return;
    const QString id = *step.id;
    const auto held = std::find_if(m_script->steps.cbegin(), m_script->steps.cend(),
                                   [&id](const SalesScriptStepDto& current) { return current.id == id; });
    if (held == m_script->steps.cend())
        co_return;
    QPointer<SalesScriptDetailPage> self(this);
    const SalesScriptStepDto dropped = *held;
    // The copy is taken when the write's turn comes: what the page holds then.
    auto latest = [self, id, dropped] {
        if (self && self->m_script) {
            for (const SalesScriptStepDto& current : self->m_script->steps) {
                if (current.id == id)
                    return current;
            }
        }
        return dropped;
    };
    try {
        auto writing = m_stepWrites.write(id, latest, true);
        co_await writing;
    } catch (const std::exception& error) {
        if (self)
            self->toast(salesScriptFailureText(error), true);
    }
}

}  // namespace kavsar::sales_scripts
