#include "features/workflow/view/workflow_config_screen.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "features/workflow/widgets/workflow_canvas.h"
#include "features/workflow/widgets/workflow_property_panel.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::workflow {

namespace {

using namespace std::chrono_literals;

constexpr auto kNoticeTime = 3000ms;
const QColor kAccent = QColor::fromRgba(0xFF2196F3);

struct PaletteEntry {
    const char* key;
    const char* icon;
};
const PaletteEntry kPaletteEntries[] = {{"workflow.palette_simple", "ads_click"},
                                        {"workflow.palette_sale", "shopping_cart"},
                                        {"workflow.palette_delivery", "local_shipping"}};

// What follows the pointer while an entry is dragged: its text, white on a raised blue label.
QPixmap draggedLabel(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 28, metrics.height() + 16);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(2, 3, size.width() - 2, size.height() - 3), 8, 8);
    painter.setBrush(kAccent);
    painter.drawRoundedRect(QRectF(0, 0, size.width() - 2, size.height() - 3), 8, 8);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, size.width() - 2, size.height() - 3), Qt::AlignCenter, text);
    return picture;
}

// The small ring that stands in the save button's place while a save is out, white on the blue bar.
class SavingRing : public QWidget {
public:
    void setColor(const QColor& color) {
        m_color = color;
        update();
    }

    explicit SavingRing(QWidget* parent) : QWidget(parent), m_turn(new QTimer(this)) {
        setFixedSize(20, 20);
        m_turn->setInterval(40);
        connect(m_turn, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 12) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { m_turn->start(); }
    void hideEvent(QHideEvent*) override { m_turn->stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_color, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), -m_angle * 16, 270 * 16);
    }

private:
    QTimer* m_turn;
    int m_angle = 0;
    QColor m_color = Qt::white;
};

}  // namespace

WorkflowConfigScreen::WorkflowConfigScreen(ApiClient& client, const Tr& tr, QString branchId, QString businessId,
                                           QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_branchId(std::move(branchId)),
      m_businessId(std::move(businessId)),
      m_service(client),
      m_provider(new WorkflowProvider(this)),
      m_noticeTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("workflowConfigScreen"));
    auto* layout = flushColumn(this, 0);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("workflowTitleBar"));
    auto* barRow = insetRow(bar, QMargins(16, 8, 12, 8));
    QLabel* title = translatedLabel(tr, QStringLiteral("workflow.title"), bar, QStringLiteral("workflowTitle"));
    barRow->addWidget(title, 1);
    m_retry = new QToolButton(bar);
    m_retry->setObjectName(QStringLiteral("workflowRetry"));
    bindText(*m_retry, tr, QStringLiteral("workflow.retry"));
    barRow->addWidget(m_retry);
    m_save = iconToolButton(bar, QStringLiteral("workflowSave"), QStringLiteral("save"), Qt::white, 22, tr,
                            QStringLiteral("workflow.save"));
    barRow->addWidget(m_save);
    m_progress = new SavingRing(bar);
    m_progress->setObjectName(QStringLiteral("workflowSaving"));
    barRow->addWidget(m_progress);
    layout->addWidget(bar);
    // Under the window's blue title bar the page's own bar stands on the page's ground.
    for (QWidget* marked : {static_cast<QWidget*>(bar), static_cast<QWidget*>(title), static_cast<QWidget*>(m_retry)})
        markUnderShellTitleBar(*this, *marked);
    followShellTitleBar(*this, [this](bool under) {
        AppStyle::setIcon(*m_save, QStringLiteral("save"), under ? AppColors::text : QColor(Qt::white), 22);
        static_cast<SavingRing*>(m_progress)->setColor(under ? AppColors::text : QColor(Qt::white));
    });

    m_notice = plainLabel(QString(), this, QStringLiteral("workflowNotice"), LabelWrap::Words);
    m_notice->hide();
    layout->addWidget(m_notice);

    m_body = new QWidget(this);
    auto* row = flushRow(m_body, 0);
    row->addWidget(buildPalette());
    m_canvas = new WorkflowCanvas(*m_provider, m_body);
    row->addWidget(m_canvas, 1);
    row->addWidget(new WorkflowPropertyPanel(*m_provider, tr, m_body));
    layout->addWidget(m_body, 1);

    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::hide);
    connect(m_save, &QToolButton::clicked, this, &WorkflowConfigScreen::save);
    connect(m_retry, &QToolButton::clicked, this, &WorkflowConfigScreen::load);
    renderButtons();
    runWhenFirstShown(*this, [this] {
        m_started = true;
        // After the first frame: the page is on screen before its reads leave.
        QTimer::singleShot(0, this, &WorkflowConfigScreen::load);
    });
}

WorkflowConfigScreen::~WorkflowConfigScreen() {
    // The canvas and the panel hold the provider, a child made before them: they go first.
    delete m_body;
}

QWidget* WorkflowConfigScreen::buildPalette() {
    auto* palette = new QFrame(m_body);
    palette->setObjectName(QStringLiteral("workflowPalette"));
    palette->setFixedWidth(kPaletteWidth);
    auto* column = flushColumn(palette, 8);
    QLabel* header =
        translatedLabel(m_tr, QStringLiteral("workflow.palette"), palette, QStringLiteral("workflowPaletteHeader"));
    column->addWidget(header);
    m_paletteDrag = new CardDrag(
        this, CardDrag::Settings{.ghostName = QStringLiteral("workflowPaletteGhost"), .ghostWidth = 180},
        [this](const QPoint& globalPos) {
            m_dropAt = globalPos;
            const QPoint at = m_canvas->viewport()->mapFromGlobal(globalPos);
            return m_canvas->viewport()->rect().contains(at) ? QStringLiteral("canvas") : QString();
        },
        [](int, const QString& target) { return target == QStringLiteral("canvas"); }, [](const QString&) {},
        [this](int entry, const QString&) {
            const QString text = m_tr.text(QString::fromLatin1(kPaletteEntries[entry].key));
            const QPoint at = m_dropAt;
            QTimer::singleShot(0, this, [this, text, at] { dropEntry(text, at); });
        });
    m_paletteDrag->setPicture([this](int entry, QWidget*) {
        return draggedLabel(m_tr.text(QString::fromLatin1(kPaletteEntries[entry].key)), font());
    });
    int number = 0;
    for (const PaletteEntry& entry : kPaletteEntries) {
        auto* card = new QFrame(palette);
        card->setObjectName(QStringLiteral("workflowPaletteEntry_%1").arg(number));
        card->setProperty("workflowPaletteEntry", true);
        card->setCursor(Qt::OpenHandCursor);
        auto* line = new QHBoxLayout(card);
        QLabel* icon = iconGlyph(card, QString::fromLatin1(entry.icon), kAccent, 22);
        line->addWidget(icon);
        QLabel* text = plainLabel(QString(), card, LabelWrap::Words);
        bindText(*text, m_tr, QString::fromLatin1(entry.key));
        line->addWidget(text, 1);
        auto* holder = insetRow(nullptr, 10, 0);
        holder->addWidget(card);
        column->addLayout(holder);
        m_paletteDrag->watch(card, number++);
    }
    column->addStretch(1);
    return palette;
}

QString WorkflowConfigScreen::notice() const {
    return m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

void WorkflowConfigScreen::showNotice(const QString& text, Tone tone, Notice kind) {
    m_notice->setText(text);
    const QString shade = tone == Tone::Good      ? QStringLiteral("good")
                          : tone == Tone::Warning ? QStringLiteral("warning")
                                                  : QStringLiteral("bad");
    if (m_notice->property("tone").toString() != shade) {
        m_notice->setProperty("tone", shade);
        repolish(*m_notice);
    }
    m_notice->show();
    if (kind == Notice::Lasting)
        m_noticeTimer->stop();
    else
        m_noticeTimer->start(kNoticeTime);
}

void WorkflowConfigScreen::renderButtons() {
    m_save->setVisible(!m_saving);
    m_save->setEnabled(m_loaded && !m_loading);
    m_progress->setVisible(m_saving);
    m_retry->setVisible(!m_loaded && !m_loading && m_started && !m_branchId.isEmpty());
    m_body->setEnabled(!m_saving && !m_loading);
}

void WorkflowConfigScreen::dropEntry(const QString& text, const QPoint& globalPos) {
    const QPoint at = m_canvas->viewport()->mapFromGlobal(globalPos);
    if (!m_loaded || !m_canvas->viewport()->rect().contains(at))
        return;
    m_provider->addNode(text, m_canvas->mapToScene(at));
}

void WorkflowConfigScreen::load() {
    if (m_loading || m_saving)
        return;
    if (m_branchId.isEmpty()) {
        // A workflow belongs to one branch; asking for none would only fetch the server's refusal.
        showNotice(m_tr.text(QStringLiteral("workflow.no_branch")), Tone::Warning, Notice::Lasting);
        return;
    }
    loadWorkflow();
}

QCoro::Task<void> WorkflowConfigScreen::loadWorkflow() {
    m_loading = true;
    m_loaded = false;
    renderButtons();
    QPointer<WorkflowConfigScreen> self(this);
    // Both leave at once; nothing is shown before both are in.
    QCoro::Task<WorkflowData> workflow = m_service.fetchFullWorkflow(m_branchId);
    QCoro::Task<WorkflowConfigOptions> options = m_service.fetchConfigOptions(m_businessId, m_branchId);
    std::optional<WorkflowData> data;
    std::exception_ptr unread;
    try {
        data = co_await std::move(workflow);
    } catch (...) {
        unread = std::current_exception();
    }
    std::exception_ptr failure;
    WorkflowConfigOptions choices;
    try {
        choices = co_await std::move(options);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    if (unread) {
        // An empty canvas here would be saved over the branch's workflow; the reason says
        // whether trying again can help.
        showNotice(failureText(m_tr.text(QStringLiteral("workflow.load_failed")), unread), Tone::Bad);
    } else if (failure) {
        showNotice(failureText(m_tr.text(QStringLiteral("workflow.error")), failure), Tone::Bad);
    } else {
        m_provider->setInitialData(std::move(data->statuses), data->transitions);
        m_provider->setConfigOptions(std::move(choices.roles), std::move(choices.users));
        m_loaded = true;
        m_canvas->showWorkflow();
    }
    renderButtons();
}

void WorkflowConfigScreen::save() {
    if (!m_loaded || m_loading || m_saving)
        return;
    saveWorkflow();
}

QCoro::Task<void> WorkflowConfigScreen::saveWorkflow() {
    m_saving = true;
    renderButtons();
    m_provider->recalculateOrder();
    const auto sales =
        std::count_if(m_provider->statuses().cbegin(), m_provider->statuses().cend(),
                      [](const StepStatusModel& status) { return WorkflowProvider::hasCreateTrade(status); });
    if (sales >= 2) {
        showNotice(m_tr.text(QStringLiteral("workflow.one_trade")), Tone::Warning);
        m_saving = false;
        renderButtons();
        co_return;
    }
    QPointer<WorkflowConfigScreen> self(this);
    std::exception_ptr failure;
    int status = 0;
    try {
        QCoro::Task<int> sending =
            m_service.saveAll(workflowSaveBody(m_businessId, m_branchId, m_provider->statuses(), m_provider->canvas()));
        status = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_saving = false;
    if (failure) {
        showNotice(failureText(m_tr.text(QStringLiteral("workflow.error")), failure), Tone::Bad);
    } else if (StepStatusService::accepted(status)) {
        showNotice(m_tr.text(QStringLiteral("workflow.saved")), Tone::Good);
        // The statuses made here have their server ids only in the stored workflow.
        loadWorkflow();
        co_return;
    } else {
        showNotice(m_tr.text(QStringLiteral("workflow.not_saved")) + QStringLiteral(": ") + QString::number(status),
                   Tone::Warning);
    }
    renderButtons();
}

}  // namespace kavsar::workflow
