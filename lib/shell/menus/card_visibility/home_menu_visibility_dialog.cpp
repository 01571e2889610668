#include "shell/menus/card_visibility/home_menu_visibility_dialog.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/window_fit.h"
#include "shell/menus/card_visibility/home_menu_visibility.h"
#include "shell/menus/home_grid/menu_opener.h"
#include "shell/menus/service/menu_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr WindowFit kVisibilityDialogFit{.maxWidth = 540, .wide = {32, 32, 0.76}, .narrow = {14, 20, 0.86}};

QFrame* divider(QWidget* parent) {
    QFrame* line = horizontalRule(parent);
    line->setObjectName(QStringLiteral("visibilityDivider"));
    return line;
}

}  // namespace

HomeMenuVisibilityDialog::HomeMenuVisibilityDialog(const Tr& tr, HomeMenuVisibilityController& controller,
                                                   QList<MenuCategory> entries, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_controller(controller), m_entries(std::move(entries)) {
    setObjectName(QStringLiteral("homeMenuVisibilityDialog"));
    setModal(true);
    setTitleIcon(QStringLiteral("dashboard_customize"), AppColors::blue);
    followLanguage(*this, m_tr, [this] { setTitle(m_tr.text(QStringLiteral("menu_visibility.title"))); });
    QVBoxLayout* layout = content();
    auto* subtitle = new QLabel(this);
    subtitle->setObjectName(QStringLiteral("visibilitySubtitle"));
    subtitle->setWordWrap(true);
    bindText(*subtitle, m_tr, QStringLiteral("menu_visibility.subtitle"));
    layout->addWidget(subtitle);
    layout->addWidget(divider(this));

    QScrollArea* scroll = framelessScroll(this);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(18, 4, 18, 4);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const MenuCategory& entry = m_entries[i];
        if (i > 0)
            rows->addWidget(divider(list));
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("visibilityRow"));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 8, 0, 8);
        rowLayout->setSpacing(12);
        rowLayout->addWidget(pictureTile(row, QStringLiteral("entryTile"), 42,
                                         menuEntryGlyph(entry, 30, QColor::fromRgba(0xFF1565C0), 24)));
        auto* texts = new QVBoxLayout;
        QLabel* name = plainLabel(entry.title, row, QStringLiteral("entryTitle"), LabelWrap::Words);
        // Two lines of the sheet's font: polished first, so the height is measured in it.
        name->ensurePolished();
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(name);
        auto* state = new QLabel(row);
        state->setObjectName(QStringLiteral("entryState"));
        texts->addWidget(state);
        rowLayout->addLayout(texts, 1);
        auto* check = new QCheckBox(row);
        check->setObjectName(QStringLiteral("entryCheck"));
        connect(check, &QCheckBox::clicked, this,
                [this, i](bool checked) { m_controller.setVisible(m_entries[i], checked); });
        rowLayout->addWidget(check);
        rows->addWidget(row);
        m_checks.append(check);
        m_states.append(state);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    layout->addWidget(divider(this));
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* done = new QPushButton(this);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setProperty("role", QStringLiteral("primary"));
    bindText(*done, m_tr, QStringLiteral("menu_visibility.done"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    footer->addWidget(done);
    layout->addLayout(footer);

    connect(&m_controller, &HomeMenuVisibilityController::changed, this, &HomeMenuVisibilityDialog::refresh);
    connect(&m_tr, &Tr::languageChanged, this, &HomeMenuVisibilityDialog::refresh);
    refresh();
    fitToWindow();
}

void HomeMenuVisibilityDialog::refresh() {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const bool visible = m_controller.isVisible(m_entries[i]);
        m_checks[i]->setChecked(visible);
        m_states[i]->setText(
            m_tr.text(visible ? QStringLiteral("menu_visibility.visible") : QStringLiteral("menu_visibility.hidden")));
        m_states[i]->setProperty("shown", visible);
        repolish(*m_states[i]);
    }
}

void HomeMenuVisibilityDialog::showEvent(QShowEvent* event) {
    AppDialog::showEvent(event);
    fitToWindow();
}

void HomeMenuVisibilityDialog::fitToWindow() {
    resize(fittedSize(*this, kVisibilityDialogFit));
}

HomeMenuVisibilityButton::HomeMenuVisibilityButton(ApiClient& client, const Tr& tr, QWidget* parent,
                                                   HomeMenuVisibilityController* controller)
    : QToolButton(parent),
      m_client(client),
      m_tr(tr),
      m_controller(controller ? *controller : HomeMenuVisibilityController::instance()) {
    setObjectName(QStringLiteral("homeMenuVisibilityButton"));
    setAutoRaise(true);
    setIcon(AppStyle::icon(QStringLiteral("dashboard_customize"), AppColors::white, 21));
    setIconSize(QSize(21, 21));
    bindToolTip(*this, m_tr, QStringLiteral("menu_visibility.tooltip"));
    connect(this, &QToolButton::clicked, this, [this] { showVisibilityDialog(); });
}

QCoro::Task<void> HomeMenuVisibilityButton::showVisibilityDialog() {
    QPointer<HomeMenuVisibilityButton> self(this);
    const QString userId = co_await m_client.userStorage().fetchUserId();
    if (!self)
        co_return;
    co_await m_controller.initialize(userId);
    if (!self)
        co_return;
    QCoro::Task<std::optional<QList<MenuCategory>>> reading = MenuServices::getTranslatedMenu(m_client, m_tr, this);
    std::optional<QList<MenuCategory>> menu = co_await reading;
    if (!self || !menu || m_dialog)
        co_return;
    m_dialog = new HomeMenuVisibilityDialog(m_tr, m_controller, std::move(*menu), window());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->open();
    DialogResult closed{QPointer<QDialog>(m_dialog.data())};
    co_await closed;
}

}  // namespace kavsar
