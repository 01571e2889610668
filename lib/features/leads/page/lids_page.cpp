#include "features/leads/page/lids_page.h"

#include "core/translation/tr.h"
#include "features/leads/board/lid_countdown_ticker.h"
#include "features/leads/board/lids_board.h"
#include "features/leads/page/lids_page_state.h"
#include "features/leads/toolbar/lids_toolbar.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::leads {

namespace {

QLabel* lidsPageLabel(QWidget* parent, const QString& name) {
    QLabel* label = plainLabel(QString(), parent, name, LabelWrap::Words);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

LidsPage::LidsPage(ApiClient& client, const Tr& tr, LidsPageServices services, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_state(std::make_unique<LidsPageState>(client, tr)),
      m_ticker(new LidCountdownTicker(this)) {
    setObjectName(QStringLiteral("lidsPage"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_state->setHost(this);
    m_cardActions.deleteLid = [state = m_state.get()](const LidItem& lid) { state->deleteLid(lid); };
    wireLidsPage({*this, *m_state, services, *m_ticker, m_cardActions, m_toolbarActions, m_afterFirstLoad});

    auto* layout = insetColumn(this, QMargins(16, 16, 16, 12), 12);
    m_toolbar = new LidsToolbar(*m_state, m_toolbarActions, tr, this);
    layout->addWidget(m_toolbar);

    m_stack = new QStackedWidget(this);
    auto* loading = new QWidget(m_stack);
    loading->setObjectName(QStringLiteral("lidsLoading"));
    auto* loadingLayout = new QVBoxLayout(loading);
    QProgressBar* spinner = busyBar(loading);
    spinner->setFixedWidth(160);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    loadingLayout->addStretch(1);
    m_stack->addWidget(loading);

    auto* failed = new QWidget(m_stack);
    failed->setObjectName(QStringLiteral("lidsError"));
    auto* failedLayout = new QVBoxLayout(failed);
    failedLayout->addStretch(1);
    m_errorText = lidsPageLabel(failed, QStringLiteral("lidsErrorText"));
    failedLayout->addWidget(m_errorText);
    QPushButton* retry =
        roleButton(failed, QStringLiteral("lidsRetry"), tr, QStringLiteral("Qayta urinish"), ButtonRole::primary);
    connect(retry, &QPushButton::clicked, this, [this] { m_state->load(); });
    failedLayout->addWidget(retry, 0, Qt::AlignCenter);
    failedLayout->addStretch(1);
    m_stack->addWidget(failed);

    m_empty = lidsPageLabel(m_stack, QStringLiteral("lidsEmpty"));
    bindText(*m_empty, tr, QStringLiteral("Lidlar topilmadi"));
    m_empty->setProperty("lidText", "muted");
    m_stack->addWidget(m_empty);

    // The board is first shown whole: its columns are made a turn of the event loop apart, each
    // polished and laid out in its turn, while the wait is still up.
    m_board = new LidsBoard(*m_state, m_cardActions, tr, m_stack, LidColumnPace::onePerTurn);
    m_stack->addWidget(m_board);
    connect(m_board, &LidsBoard::columnsMade, this, [this] {
        if (boardWanted())
            m_stack->setCurrentWidget(m_board);
    });
    layout->addWidget(m_stack, 1);

    m_totals = plainLabel(QString(), this, QStringLiteral("lidsTotals"));
    m_totals->setAlignment(Qt::AlignRight);
    m_totals->setProperty("lidText", "muted");
    layout->addWidget(m_totals);

    connect(m_state.get(), &LidsPageState::changed, this, [this] { redraw(); });
    connect(&tr, &Tr::languageChanged, this, [this] { redraw(); });
    redraw();
    start();
}

LidsPage::~LidsPage() = default;

QCoro::Task<void> LidsPage::start() {
    QPointer<LidsPage> self(this);
    QCoro::Task<void> loading = m_state->load();
    co_await loading;
    if (self && m_afterFirstLoad)
        m_afterFirstLoad();
}

bool LidsPage::boardWanted() const {
    const LidsPageState& state = *m_state;
    return !state.loading && !state.error && state.page &&
           (!state.visibleStatuses().isEmpty() || state.hasAnyKanbanItems());
}

void LidsPage::redraw() {
    const LidsPageState& state = *m_state;
    m_toolbar->refresh();
    if (state.loading) {
        m_stack->setCurrentIndex(0);
    } else if (state.error) {
        m_errorText->setText(*state.error);
        m_stack->setCurrentIndex(1);
    } else if (!boardWanted()) {
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_board->refresh();
        // A board already shown takes its new columns as they come.
        if (!m_board->makingColumns() || m_stack->currentWidget() == m_board)
            m_stack->setCurrentWidget(m_board);
    }
    m_totals->setVisible(!state.loading && state.page.has_value());
    if (state.page)
        m_totals->setText(m_tr.text(QStringLiteral("Jami: ")) + QString::number(state.page->totalItems) +
                          m_tr.text(QStringLiteral(" | Har bir status ustuni alohida yuklanadi")));
}

}  // namespace kavsar::leads
