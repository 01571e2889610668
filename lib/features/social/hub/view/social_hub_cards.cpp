#include "features/social/hub/view/social_hub_cards.h"

#include "core/translation/tr.h"
#include "features/audit/widgets/bouncing_image.h"
#include "features/social/hub/widgets/assistant_frame.h"
#include "features/social/hub/widgets/hub_card.h"
#include "kit/style/app_style.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::social {

namespace {

constexpr int kMaxContentWidth = 1240;
constexpr int kNarrowScreen = 640;

QLabel* textLabel(const Tr& tr, const QString& key, const QString& name, int pointSize, bool bold, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    setPointFont(*label, pointSize, bold ? QFont::Bold : QFont::Normal);
    bindText(*label, tr, key);
    return label;
}

}  // namespace

int hubGridColumns(int width) {
    if (width >= 1060)
        return 3;
    if (width >= 680)
        return 2;
    return 1;
}

SocialHubCards::SocialHubCards(Tr& tr, AssistantSession session, ItemHandler onItem, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_session(std::move(session)), m_onItem(std::move(onItem)) {
    setObjectName(QStringLiteral("socialHubCards"));
    auto* column = flushColumn(this);
    m_frame = new AssistantFrame(tr, this);
    column->addWidget(m_frame);

    m_scroll = framelessScroll(nullptr, QStringLiteral("socialHubScroll"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(m_scroll);
    canvas->setObjectName(QStringLiteral("socialHubCanvas"));
    auto* canvasRow = insetRow(canvas, QMargins(20, 20, 20, 28));
    m_content = new QWidget(canvas);
    m_content->setMaximumWidth(kMaxContentWidth);
    m_sections = flushColumn(m_content);
    m_sections->addWidget(buildSocial());
    m_sections->addStretch(1);
    canvasRow->addWidget(m_content, 1);
    m_scroll->setWidget(canvas);
    m_frame->setBody(m_scroll);

    connect(m_frame, &AssistantFrame::sectionChosen, this, &SocialHubCards::setSection);
    connect(m_frame, &AssistantFrame::logoutRequested, this, [this] { leaveAssistant(this, m_session); });
    followShellTitleBar(*this, [this](bool under) {
        if (m_frame->chromeShown() == !under)
            return;
        m_frame->setChromeShown(!under);
        m_columns = 0;
        arrange();
    });
    setSection(DashboardSection::social);
}

QWidget* SocialHubCards::buildSocial() {
    auto* page = new QWidget(m_content);
    page->setObjectName(QStringLiteral("socialHubSocial"));
    auto* column = flushColumn(page, 14);
    m_hero = new audit::BouncingImage(QStringLiteral("assets/images/asist.json"), page);
    m_hero->setObjectName(QStringLiteral("socialHubHero"));
    column->addWidget(m_hero, 0, Qt::AlignHCenter);
    QLabel* welcome = textLabel(m_tr, QStringLiteral("ai_assistant.dashboard.welcome"),
                                QStringLiteral("socialHubWelcome"), 20, true, page);
    welcome->setAlignment(Qt::AlignCenter);
    column->addWidget(welcome);
    m_socialGrid = addGrid(page, socialHubItems(), m_socialCards);
    column->addLayout(m_socialGrid);
    return page;
}

QWidget* SocialHubCards::buildCrm() {
    auto* page = new QWidget(m_content);
    page->setObjectName(QStringLiteral("socialHubCrm"));
    auto* column = flushColumn(page, 14);
    auto* intro = sheetDrawnWidget(page, QStringLiteral("crmIntro"));
    auto* introRow = insetRow(intro, 16, 14);
    auto* square = new QLabel(intro);
    square->setObjectName(QStringLiteral("crmIntroIcon"));
    square->setFixedSize(48, 48);
    square->setAlignment(Qt::AlignCenter);
    square->setPixmap(AppStyle::icon(QStringLiteral("people"), Qt::white, 26).pixmap(26, 26));
    introRow->addWidget(square, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(
        textLabel(m_tr, QStringLiteral("ai_assistant.crm.title"), QStringLiteral("crmIntroTitle"), 15, true, intro));
    texts->addWidget(textLabel(m_tr, QStringLiteral("ai_assistant.crm.subtitle"), QStringLiteral("crmIntroSubtitle"),
                               10, false, intro));
    introRow->addLayout(texts, 1);
    auto* back = new QPushButton(intro);
    back->setObjectName(QStringLiteral("crmBackButton"));
    back->setFlat(true);
    back->setIcon(AppStyle::icon(QStringLiteral("arrow_back"), QColor(0xFF2563EB), 18));
    bindText(*back, m_tr, QStringLiteral("ai_assistant.home"));
    connect(back, &QPushButton::clicked, this, [this] { setSection(DashboardSection::social); });
    introRow->addWidget(back, 0, Qt::AlignVCenter);
    column->addWidget(intro);
    m_crmGrid = addGrid(page, crmHubItems(), m_crmCards);
    column->addLayout(m_crmGrid);
    return page;
}

QGridLayout* SocialHubCards::addGrid(QWidget* parent, const QList<HubItem>& items, QList<HubCard*>& cards) {
    auto* grid = new QGridLayout();
    grid->setSpacing(12);
    for (const HubItem& item : items)
        cards << new HubCard(
            item, m_tr, [this](const QString& key) { tapped(key); }, parent);
    return grid;
}

QList<HubCard*> SocialHubCards::cards() const {
    return m_section == DashboardSection::social ? m_socialCards : m_crmCards;
}

void SocialHubCards::setSection(DashboardSection section) {
    m_section = section;
    m_frame->setSection(section);
    if (section == DashboardSection::crm && !m_crmPage) {
        m_crmPage = buildCrm();
        m_sections->insertWidget(1, m_crmPage);
    }
    m_content->findChild<QWidget*>(QStringLiteral("socialHubSocial"))->setVisible(section == DashboardSection::social);
    if (m_crmPage)
        m_crmPage->setVisible(section == DashboardSection::crm);
    m_columns = 0;
    arrange();
}

void SocialHubCards::tapped(const QString& key) {
    if (key == QLatin1String("crm_customers")) {
        setSection(DashboardSection::crm);
        return;
    }
    if (m_onItem) {
        const ItemHandler handler = m_onItem;
        handler(key);
    }
}

void SocialHubCards::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void SocialHubCards::arrange() {
    const int body = width() - (m_frame->sideMenuShown() ? AssistantFrame::kSideMenuWidth : 0);
    const int margin = width() >= 1280 ? 72 : 20;
    m_scroll->widget()->layout()->setContentsMargins(margin, 20, margin, 28);
    const int gridWidth = qMin(kMaxContentWidth, body - 2 * margin);
    const bool narrow = width() < kNarrowScreen;
    m_hero->setFixedSize(narrow ? 112 : 150, narrow ? 112 : 150);
    if (QLabel* welcome = findChild<QLabel*>(QStringLiteral("socialHubWelcome"))) {
        QFont font = welcome->font();
        font.setPointSize(narrow ? 16 : 20);
        welcome->setFont(font);
    }
    const int columns = hubGridColumns(gridWidth);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (auto [grid, cards] : {std::pair{m_socialGrid, &m_socialCards}, std::pair{m_crmGrid, &m_crmCards}}) {
        if (!grid)
            continue;
        for (HubCard* card : *cards)
            grid->removeWidget(card);
        for (qsizetype i = 0; i < cards->size(); ++i) {
            (*cards)[i]->setFixedHeight(columns == 1 ? 150 : 168);
            grid->addWidget((*cards)[i], int(i / columns), int(i % columns));
        }
        for (int c = 0; c < 3; ++c)
            grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

}  // namespace kavsar::social
