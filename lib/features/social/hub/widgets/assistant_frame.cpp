#include "features/social/hub/widgets/assistant_frame.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"
#include "shell/language/language_selector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::social {

namespace {

const QColor kBlue(0xFF2563EB);

QToolButton* menuTile(Tr& tr, const QString& key, const QString& icon, const QString& name, QWidget* parent) {
    auto* tile = new QToolButton(parent);
    tile->setObjectName(name);
    tile->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tile->setMinimumHeight(44);
    tile->setProperty("iconName", icon);
    bindText(*tile, tr, key, QStringLiteral("  "));
    return tile;
}

// A press outside the open drawer closes it.
class Scrim : public QWidget {
public:
    Scrim(std::function<void()> pressed, QWidget* parent) : QWidget(parent), m_pressed(std::move(pressed)) {
        setObjectName(QStringLiteral("assistantDrawerScrim"));
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { m_pressed(); }

private:
    std::function<void()> m_pressed;
};

}  // namespace

AssistantMenu::AssistantMenu(Tr& tr, bool inDrawer, QWidget* parent) : QWidget(parent) {
    setObjectName(inDrawer ? QStringLiteral("assistantDrawerMenu") : QStringLiteral("assistantSideMenu"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = insetColumn(this, 12, 16, 8);
    if (inDrawer) {
        auto* heading = new QLabel(this);
        heading->setObjectName(QStringLiteral("assistantMenuHeading"));
        heading->setTextFormat(Qt::PlainText);
        setPointFont(*heading, 13, QFont::Bold);
        bindText(*heading, tr, QStringLiteral("ai_assistant.dashboard.title"));
        column->addWidget(heading);
    }
    m_social = menuTile(tr, QStringLiteral("ai_assistant.menu.social"), QStringLiteral("hub"),
                        QStringLiteral("assistantMenuSocial"), this);
    m_crm = menuTile(tr, QStringLiteral("ai_assistant.menu.crm"), QStringLiteral("people"),
                     QStringLiteral("assistantMenuCrm"), this);
    connect(m_social, &QToolButton::clicked, this, [this] { Q_EMIT sectionChosen(DashboardSection::social); });
    connect(m_crm, &QToolButton::clicked, this, [this] { Q_EMIT sectionChosen(DashboardSection::crm); });
    column->addWidget(m_social);
    column->addWidget(m_crm);
    column->addStretch(1);
    column->addWidget(new LanguageSelector(tr, this));
    auto* logout = new QToolButton(this);
    logout->setObjectName(QStringLiteral("assistantLogout"));
    logout->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    logout->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    logout->setMinimumHeight(44);
    logout->setIcon(AppStyle::icon(QStringLiteral("logout"), QColor(0xFFDC2626), 20));
    bindText(*logout, tr, QStringLiteral("logout_label"), QStringLiteral("  "));
    connect(logout, &QToolButton::clicked, this, &AssistantMenu::logoutRequested);
    column->addWidget(logout);
    render();
}

void AssistantMenu::setSection(DashboardSection section) {
    m_section = section;
    render();
}

void AssistantMenu::render() {
    for (QToolButton* tile : {m_social, m_crm}) {
        const bool current = (tile == m_social) == (m_section == DashboardSection::social);
        tile->setProperty("current", current);
        tile->setIcon(AppStyle::icon(tile->property("iconName").toString(), current ? kBlue : QColor(0xFF6B7280), 20));
        repolish(*tile);
    }
}

AssistantFrame::AssistantFrame(Tr& tr, QWidget* parent) : QWidget(parent), m_tr(tr) {
    setObjectName(QStringLiteral("assistantFrame"));
    auto* column = flushColumn(this, 0);

    auto* bar = new QWidget(this);
    m_bar = bar;
    bar->setObjectName(QStringLiteral("assistantTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(52);
    auto* barRow = insetRow(bar, 8, 0);
    auto* drawerButton = tippedToolButton(bar, QStringLiteral("assistantDrawerButton"), QStringLiteral("menu"),
                                          Qt::white, 22, tr, QStringLiteral("ai_assistant.menu.open"));
    connect(drawerButton, &QToolButton::clicked, this, &AssistantFrame::openDrawer);
    barRow->addWidget(drawerButton);
    m_titleLabel = new QLabel(bar);
    m_titleLabel->setObjectName(QStringLiteral("assistantTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    barRow->addWidget(m_titleLabel, 1);
    barRow->addSpacing(drawerButton->sizeHint().width());
    column->addWidget(bar);

    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    m_side = new AssistantMenu(tr, false, this);
    m_side->setFixedWidth(kSideMenuWidth);
    row->addWidget(m_side);
    m_bodyHost = sheetDrawnWidget(this, QStringLiteral("assistantBody"));
    flushColumn(m_bodyHost);
    row->addWidget(m_bodyHost, 1);
    column->addLayout(row, 1);

    m_scrim = new Scrim([this] { closeDrawer(); }, this);
    m_scrim->hide();
    m_drawer = sheetDrawnWidget(this, QStringLiteral("assistantDrawer"));
    auto* drawerColumn = flushColumn(m_drawer);
    m_drawerMenu = new AssistantMenu(tr, true, m_drawer);
    drawerColumn->addWidget(m_drawerMenu);
    m_drawer->hide();

    connect(m_side, &AssistantMenu::sectionChosen, this, &AssistantFrame::sectionChosen);
    connect(m_side, &AssistantMenu::logoutRequested, this, &AssistantFrame::logoutRequested);
    connect(m_drawerMenu, &AssistantMenu::sectionChosen, this, [this](DashboardSection section) {
        closeDrawer();
        Q_EMIT sectionChosen(section);
    });
    connect(m_drawerMenu, &AssistantMenu::logoutRequested, this, [this] {
        closeDrawer();
        Q_EMIT logoutRequested();
    });
    followLanguage(*this, tr, [this] { retitle(); });
    arrange();
}

void AssistantFrame::setTitle(const QString& title) {
    m_title = title;
    retitle();
}

QString AssistantFrame::title() const {
    return m_titleLabel->text();
}

void AssistantFrame::retitle() {
    m_titleLabel->setText(m_title.isEmpty() ? m_tr.text(QStringLiteral("ai_assistant.dashboard.title")) : m_title);
}

void AssistantFrame::setSection(DashboardSection section) {
    m_side->setSection(section);
    m_drawerMenu->setSection(section);
}

void AssistantFrame::setBody(QWidget* body) {
    body->setParent(m_bodyHost);
    m_bodyHost->layout()->addWidget(body);
    body->show();
}

void AssistantFrame::setChromeShown(bool shown) {
    if (shown == m_chrome)
        return;
    m_chrome = shown;
    m_bar->setVisible(shown);
    if (!shown)
        closeDrawer();
    arrange();
}

bool AssistantFrame::sideMenuShown() const {
    return !m_side->isHidden();
}

bool AssistantFrame::drawerOpen() const {
    return !m_drawer->isHidden();
}

void AssistantFrame::openDrawer() {
    if (!m_chrome)
        return;
    arrange();
    m_scrim->show();
    m_scrim->raise();
    m_drawer->show();
    m_drawer->raise();
}

void AssistantFrame::closeDrawer() {
    m_drawer->hide();
    m_scrim->hide();
}

void AssistantFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void AssistantFrame::arrange() {
    m_side->setVisible(m_chrome && width() >= kSideMenuFrom);
    m_scrim->setGeometry(rect());
    m_drawer->setGeometry(0, 0, qMin(300, width()), height());
}

}  // namespace kavsar::social
