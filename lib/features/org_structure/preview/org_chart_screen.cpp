#include "features/org_structure/preview/org_chart_screen.h"

#include "core/translation/tr.h"
#include "features/org_structure/preview/edit_role_sheet.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::org_structure {

namespace {

constexpr double kMaximumScale = 3.0;
constexpr double kContentMargin = 50;
constexpr double kDragBeyond = 500;
const QColor kTitleBlue = QColor(0x1E, 0x88, 0xE5);
const QColor kTitleOrange = QColor(0xFB, 0x8C, 0x00);

QPixmap cardIcon(const QString& name, const QColor& colour) {
    return AppStyle::icon(name, colour, 16).pixmap(16, 16);
}

QToolButton* iconButton(QWidget* parent, const QString& icon, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(36, 36);
    button->setProperty("chartRoundButton", true);
    button->setIcon(AppStyle::icon(icon, AppColors::text, 20));
    return button;
}

}  // namespace

OrgChartScreen::OrgChartScreen(const Tr& tr, std::shared_ptr<StructureVariant> variant, bool analysis,
                               std::shared_ptr<StructureVariant> compare, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_variant(std::move(variant)), m_analysis(analysis), m_compare(std::move(compare)) {
    setObjectName(QStringLiteral("orgChartScreen"));
    m_icons = {cardIcon(QStringLiteral("edit"), AppColors::text), cardIcon(QStringLiteral("person_add"), Qt::white),
               cardIcon(QStringLiteral("keyboard_arrow_down"), Qt::white),
               cardIcon(QStringLiteral("keyboard_arrow_up"), Qt::white)};
    // A card's press is still being handled when its action runs; the chart it lies in is
    // drawn anew only after that.
    m_actions = {[this](const RoleModel& role) { QTimer::singleShot(0, this, [this, role] { onEditRole(role); }); },
                 [this](const QString& roleId) { QTimer::singleShot(0, this, [this, roleId] { onAddRole(roleId); }); },
                 [this](const QString& roleId) {
                     QTimer::singleShot(0, this, [this, roleId] { toggleCollapse(roleId); });
                 }};

    auto* column = flushColumn(this, 0);
    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("orgChartTitleBar"));
    m_titleBar->setAutoFillBackground(true);
    auto* bar = insetRow(m_titleBar, QMargins(8, 8, 16, 8));
    auto* back = tippedToolButton(m_titleBar, QStringLiteral("orgChartBack"), QStringLiteral("arrow_back"), Qt::white,
                                  22, tr, QStringLiteral("org_preview.back"));
    connect(back, &QToolButton::clicked, this, &OrgChartScreen::closed);
    m_title = plainLabel(QString(), m_titleBar, QStringLiteral("orgChartTitle"));

    bar->addWidget(back);
    bar->addWidget(m_title, 1);
    column->addWidget(m_titleBar);

    auto* body = new QWidget(this);
    m_body = new QStackedLayout(body);
    m_incomplete =
        translatedLabel(tr, QStringLiteral("org_preview.incomplete"), body, QStringLiteral("orgChartIncomplete"));
    m_incomplete->setAlignment(Qt::AlignCenter);
    m_incomplete->setWordWrap(true);
    m_scene = new QGraphicsScene(this);
    // The chart is drawn anew on every change; for a large structure an index of its cards costs
    // more to build than it saves when painting.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_view = new QGraphicsView(m_scene, body);
    m_view->setObjectName(QStringLiteral("orgChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setTransformationAnchor(QGraphicsView::NoAnchor);
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setBackgroundBrush(AppColors::page);
    m_view->viewport()->installEventFilter(this);
    m_body->addWidget(m_incomplete);
    m_body->addWidget(m_view);
    column->addWidget(body, 1);

    m_zoomButtons = new QWidget(m_view);
    auto* zoomColumn = flushColumn(m_zoomButtons, 8);
    QToolButton* in = iconButton(m_zoomButtons, QStringLiteral("zoom_in"), QStringLiteral("orgChartZoomIn"));
    QToolButton* out = iconButton(m_zoomButtons, QStringLiteral("zoom_out"), QStringLiteral("orgChartZoomOut"));
    QToolButton* fit = iconButton(m_zoomButtons, QStringLiteral("refresh"), QStringLiteral("orgChartFit"));
    bindToolTip(*in, tr, QStringLiteral("org_preview.zoom_in"));
    bindToolTip(*out, tr, QStringLiteral("org_preview.zoom_out"));
    bindToolTip(*fit, tr, QStringLiteral("org_preview.fit"));
    connect(in, &QToolButton::clicked, this, &OrgChartScreen::zoomIn);
    connect(out, &QToolButton::clicked, this, &OrgChartScreen::zoomOut);
    connect(fit, &QToolButton::clicked, this, &OrgChartScreen::resetZoom);
    zoomColumn->addWidget(in);
    zoomColumn->addWidget(out);
    zoomColumn->addWidget(fit);
    m_zoomButtons->adjustSize();

    followLanguage(*m_title, tr, [this] { updateTitle(); });
    computeStructure();
    rebuild();
}

OrgChartScreen::~OrgChartScreen() = default;

EditRoleBottomSheet* OrgChartScreen::sheet() const {
    return m_sheet;
}

QList<RoleCardItem*> OrgChartScreen::cards() const {
    QList<RoleCardItem*> shown;
    for (QGraphicsItem* item : m_scene->items(Qt::AscendingOrder)) {
        if (auto* card = dynamic_cast<RoleCardItem*>(item))
            shown.append(card);
    }
    return shown;
}

double OrgChartScreen::scale() const {
    const QTransform transform = m_view->transform();
    return std::max(std::abs(transform.m11()), std::abs(transform.m22()));
}

void OrgChartScreen::computeStructure() {
    m_structure = org_structure::computeStructure(*m_variant);
}

void OrgChartScreen::rebuild() {
    m_scene->clear();
    m_layout = layOutChart(*m_variant, m_structure);
    const bool complete = m_structure.rootId.has_value() && !m_structure.isCollapsed.isEmpty();
    m_body->setCurrentWidget(complete ? static_cast<QWidget*>(m_view) : m_incomplete);
    updateTitle();
    if (!complete)
        return;
    QSet<QString> shared;
    if (m_analysis && m_compare) {
        for (const RoleModel& role : m_compare->roles)
            shared.insert(role.roleId);
    }
    auto* lines = new QGraphicsPathItem(m_layout.lines);
    lines->setPen(Qt::NoPen);
    lines->setBrush(QColor(0x9E, 0x9E, 0x9E));
    m_scene->addItem(lines);
    for (const PlacedCard& card : m_layout.cards)
        m_scene->addItem(new RoleCardItem(card, shared.contains(card.role.roleId), m_icons, m_actions));
}

void OrgChartScreen::updateTitle() {
    const bool complete = m_structure.rootId.has_value() && !m_structure.isCollapsed.isEmpty();
    QPalette palette = m_titleBar->palette();
    if (!complete) {
        m_title->setText(m_tr.text(QStringLiteral("org_preview.loading_title")));
        palette.setColor(QPalette::Window, kTitleBlue);
    } else if (m_analysis) {
        m_title->setText(m_tr.text(QStringLiteral("org_preview.analysis_title")));
        palette.setColor(QPalette::Window, kTitleOrange);
    } else {
        m_title->setText(m_tr.text(QStringLiteral("org_preview.title")) + shownVariantType(m_variant->type, m_tr));
        palette.setColor(QPalette::Window, kTitleBlue);
    }
    m_titleBar->setPalette(palette);
}

void OrgChartScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeZoomButtons();
    if (!m_fitted) {
        m_fitted = true;
        QTimer::singleShot(0, this, &OrgChartScreen::autoFit);
    }
}

bool OrgChartScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        placeZoomButtons();
    return QWidget::eventFilter(watched, event);
}

void OrgChartScreen::placeZoomButtons() {
    const QSize area = m_view->size();
    m_zoomButtons->move(area.width() - m_zoomButtons->width() - 20, area.height() - m_zoomButtons->height() - 20);
    m_zoomButtons->raise();
}

double OrgChartScreen::readableScale(const VariantChartLayout& layout) {
    double least = 0;
    for (const PlacedCard& card : layout.cards) {
        const double width = card.rect.width();
        if (width <= 0)
            continue;
        least = std::max({least, kReadableTitlePixels / RoleCardItem::titlePixelSize(width),
                          RoleCardItem::kLeastDrawnWidth / width});
    }
    return least;
}

void OrgChartScreen::autoFit() {
    const QSizeF content = m_layout.size;
    const QSizeF area = m_view->viewport()->size();
    if (content.isEmpty() || area.isEmpty())
        return;
    const double wholeChart = 0.9 * std::min(area.width() / content.width(), area.height() / content.height());
    // Zooming out still shows the whole chart at once.
    m_minimumScale = wholeChart * 0.5;
    // A large structure fitted whole draws its cards too small to read, most of them as bare
    // colour; the first view keeps every title readable, the head centred at the top, and the
    // rest of the chart a drag away.
    const double fitted = std::max(wholeChart, readableScale(m_layout));
    // Room beyond the content on every side, enough for the fitted position and for dragging.
    const double sideRoom = std::max(kDragBeyond, area.width() / fitted);
    const double topRoom = std::max(kDragBeyond, area.height() / fitted);
    m_scene->setSceneRect(QRectF(QPointF(0, 0), content).adjusted(-sideRoom, -topRoom, sideRoom, topRoom));
    m_view->setTransform(QTransform::fromScale(fitted, fitted));
    // The content's top left lands at ((view width - content width) / 2, 50) in the view.
    const QPointF origin((area.width() - content.width() * fitted) / 2, kContentMargin);
    const QPointF centre = QPointF(area.width() / 2, area.height() / 2);
    m_view->centerOn((centre - origin) / fitted);
}

void OrgChartScreen::autoFitLater() {
    QTimer::singleShot(100, this, &OrgChartScreen::autoFit);
}

void OrgChartScreen::zoomRelative(double factor) {
    const double current = scale();
    if (current <= 0)
        return;
    const double target = std::clamp(current * factor, m_minimumScale, kMaximumScale);
    m_view->scale(target / current, target / current);
}

void OrgChartScreen::zoomIn() {
    zoomRelative(1.2);
}

void OrgChartScreen::zoomOut() {
    zoomRelative(1 / 1.2);
}

void OrgChartScreen::resetZoom() {
    autoFit();
}

void OrgChartScreen::toggleCollapse(const QString& roleId) {
    m_structure.isCollapsed[roleId] = !m_structure.isCollapsed.value(roleId, false);
    rebuild();
    autoFitLater();
}

void OrgChartScreen::openSheet(const RoleModel& role, std::function<void(const RoleModel&)> apply) {
    if (m_sheet)
        return;
    m_sheet = new EditRoleBottomSheet(m_tr, role, this);
    connect(m_sheet, &EditRoleBottomSheet::saved, this, [this, apply = std::move(apply)](const RoleModel& result) {
        apply(result);
        computeStructure();
        rebuild();
        autoFitLater();
    });
    m_sheet->open();
}

void OrgChartScreen::onAddRole(const QString& superiorId) {
    const RoleModel draft{QUuid::createUuid().toString(QUuid::WithoutBraces),
                          QStringLiteral("Yangi Lavozim"),
                          QStringLiteral("Qisqa ta'rif"),
                          {QStringLiteral("Mas'uliyat")},
                          QStringLiteral("Talablar"),
                          QStringLiteral("Vakolatlar"),
                          superiorId,
                          1};
    openSheet(draft, [this, superiorId](const RoleModel& result) {
        RoleModel added = result;
        added.reportsTo = superiorId;
        m_variant->roles.push_back(std::move(added));
    });
}

void OrgChartScreen::onEditRole(const RoleModel& role) {
    openSheet(role, [this, role](const RoleModel& result) {
        const auto found = std::find_if(m_variant->roles.begin(), m_variant->roles.end(),
                                        [&role](const RoleModel& entry) { return entry.roleId == role.roleId; });
        if (found == m_variant->roles.end())
            return;
        RoleModel replaced = result;
        replaced.roleId = role.roleId;
        replaced.reportsTo = role.reportsTo;
        *found = std::move(replaced);
    });
}

}  // namespace kavsar::org_structure
