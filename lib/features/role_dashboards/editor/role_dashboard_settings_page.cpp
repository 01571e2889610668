#include "features/role_dashboards/editor/role_dashboard_settings_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/role_dashboards/editor/dashboard_editor_colours.h"
#include "features/role_dashboards/editor/dashboard_item_dialog.h"
#include "features/role_dashboards/panels/widget_panel.h"
#include "features/role_dashboards/panels/zone_frame.h"
#include "features/staff/models/staff_models.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/error_and_retry.h"
#include "kit/style/material_colors.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <boost/json.hpp>

#include <chrono>

namespace kavsar::role_dashboards {

namespace {

constexpr int kEditorCellMaxWidth = 260;
constexpr int kEditorCellSpacing = 14;
constexpr double kEditorCellRatio = 1.35;
constexpr int kEditorChipWidth = 180;
const QColor kEditorRed = QColor::fromRgba(0xFFE53935);
const QColor kEditorGrey = QColor::fromRgba(0xFFBDBDBD);
const QString kEditorDashboardTarget = QStringLiteral("dashboard");
const QString kEditorMenuTarget = QStringLiteral("menu");
const QString kEditorRowTarget = QStringLiteral("row:");

QLabel* editorHeading(QWidget* parent, Tr& tr, const QString& key, const QString& objectName = QString()) {
    auto* heading = new QLabel(parent);
    if (!objectName.isEmpty())
        heading->setObjectName(objectName);
    makeBold(*heading);
    bindText(*heading, tr, key);
    return heading;
}

QToolButton* editorIconButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                              Tr& tr, const QString& toolTipKey) {
    QToolButton* button = iconToolButton(parent, objectName, icon, color, 18, tr, toolTipKey);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A text cut to `lines` lines of the label's width, the last ending in an ellipsis.
void editorElide(QLabel* label, const QString& text, int width, int lines) {
    const QFontMetrics metrics(label->font());
    QStringList shown;
    QString rest = text;
    for (int line = 0; line < lines && !rest.isEmpty(); ++line) {
        if (line == lines - 1) {
            shown.append(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        int fits = rest.size();
        while (fits > 0 && metrics.horizontalAdvance(rest.left(fits)) > width)
            fits = rest.lastIndexOf(u' ', fits - 1) > 0 ? rest.lastIndexOf(u' ', fits - 1) : fits - 1;
        fits = qMax(1, fits);
        shown.append(rest.left(fits).trimmed());
        rest = rest.mid(fits).trimmed();
    }
    label->setText(shown.join(u'\n'));
    label->setToolTip(shown.join(u' ') == text ? QString() : text);
}

// The width of a dashboard cell: as many columns as cells of at most the largest width need.
int editorCellWidth(int zoneWidth, int& columns) {
    const int inner = qMax(1, zoneWidth - 20);
    columns = qMax(1, (inner + kEditorCellSpacing + kEditorCellMaxWidth + kEditorCellSpacing - 1) /
                          (kEditorCellMaxWidth + kEditorCellSpacing));
    return qMin(kEditorCellMaxWidth, (inner - kEditorCellSpacing * (columns - 1)) / columns);
}

}  // namespace

RoleDashboardSettingsPage::RoleDashboardSettingsPage(ApiClient& client, Tr& tr, QString businessId,
                                                     DashboardPageSource source, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_service(client),
      m_widgetPanelService(client),
      m_source(std::move(source)),
      m_base(dashboardPageCatalog(client, m_source)),
      m_model(std::make_unique<DashboardEditorModel>(m_base)) {
    setObjectName(QStringLiteral("roleDashboardSettingsPage"));
    auto* layout = flushColumn(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("roleDashboardLoading")));
    m_drag = new CardDrag(
        this, CardDrag::Settings{QStringLiteral("dashboardPageChip"), kEditorChipWidth, 0},
        [this](const QPoint& globalPos) { return targetAt(globalPos); }, [](int, const QString&) { return true; },
        [this](const QString& target) {
            m_hoverTarget = target;
            renderZones();
        },
        [this](int number, const QString& target) {
            // Told while the release is still being delivered to the entry.
            QTimer::singleShot(0, this, [this, number, target] { drop(number, target); });
        });
    m_drag->setTapped(
        [this](int number) { QTimer::singleShot(0, this, [this, number] { drop(number, kEditorDashboardTarget); }); });
    m_drag->setPicture([this](int number, QWidget*) {
        const QString title = number >= 0 && number < m_model->catalog().size()
                                  ? shownCatalogueText(m_tr, m_model->catalog().at(number).title)
                                  : QString();
        QPixmap chip(QSize(kEditorChipWidth, 36) * devicePixelRatioF());
        chip.setDevicePixelRatio(devicePixelRatioF());
        chip.fill(Qt::transparent);
        QPainter painter(&chip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(editor_colours::blue);
        painter.drawRoundedRect(QRectF(0, 0, kEditorChipWidth, 36), 18, 18);
        painter.setPen(Qt::white);
        painter.drawText(QRect(12, 0, kEditorChipWidth - 24, 36), Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(title, Qt::ElideRight, kEditorChipWidth - 24));
        return chip;
    });
    buildBody();
    connect(&m_tr, &Tr::languageChanged, this, [this] {
        for (int i = 0; i < m_roleBox->count() && i < m_roles.size(); ++i) {
            const DashboardObject& role = m_roles[i];
            m_roleBox->setItemText(
                i, staff::shownRoleName(m_tr, role.contains("name") ? fieldText(role, "name") : QString()));
        }
        refresh();
    });
    loadRoles();
}

RoleDashboardSettingsPage::~RoleDashboardSettingsPage() = default;

void RoleDashboardSettingsPage::buildBody() {
    m_body = new QWidget(m_stack);
    m_body->setObjectName(QStringLiteral("roleDashboardBody"));
    auto* layout = insetColumn(m_body, 16, 12, 10);

    auto* bar = new QHBoxLayout();
    auto* title = new QLabel(m_body);
    title->setObjectName(QStringLiteral("roleDashboardTitle"));
    scaleFont(*title, 1.3, true);
    bindText(*title, m_tr, QStringLiteral("Role dashboard sozlamalari"));
    markPageTitle(*title, QColor(0x11, 0x18, 0x27));
    bar->addWidget(title, 1);
    auto* saveButton = editorIconButton(m_body, QStringLiteral("roleDashboardSave"), QStringLiteral("save"),
                                        editor_colours::blue, m_tr, QStringLiteral("Saqlash"));
    saveButton->setIconSize(QSize(24, 24));
    AppStyle::setIcon(*saveButton, QStringLiteral("save"), editor_colours::blue, 24);
    connect(saveButton, &QToolButton::clicked, this, [this] { save(); });
    bar->addWidget(saveButton);
    layout->addLayout(bar);

    layout->addWidget(editorHeading(m_body, m_tr, QStringLiteral("Lavozim")));
    m_roleBox = new QComboBox(m_body);
    m_roleBox->setObjectName(QStringLiteral("roleDashboardRole"));
    m_roleBox->setMinimumWidth(260);
    connect(m_roleBox, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_roleBox->itemData(index);
        selectRole(id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt);
    });
    layout->addWidget(m_roleBox, 0, Qt::AlignLeft);

    auto* columns = new QHBoxLayout();
    columns->setSpacing(16);
    auto* left = new QWidget(m_body);
    left->setObjectName(QStringLiteral("roleDashboardCatalogue"));
    left->setFixedWidth(270);
    auto* leftLayout = flushColumn(left);
    m_search = new QLineEdit(left);
    m_search->setObjectName(QStringLiteral("roleDashboardSearch"));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), AppColors::mutedText, 18), QLineEdit::LeadingPosition);
    QAction* clear = m_search->addAction(AppStyle::icon(QStringLiteral("clear"), AppColors::mutedText, 18),
                                         QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("roleDashboardSearchClear"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, m_search, &QLineEdit::clear);
    bindPlaceholder(*m_search, m_tr, QStringLiteral("Sahifani qidirish..."));
    connect(m_search, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
        m_query = text;
        clear->setVisible(!text.isEmpty());
        renderCatalogue();
    });
    leftLayout->addWidget(m_search);
    leftLayout->addWidget(editorHeading(left, m_tr, QStringLiteral("Sahifalar")));
    auto* catalogueScroll = framelessScroll(left);
    auto* catalogueHost = new QWidget(catalogueScroll);
    m_catalogueList = insetColumn(catalogueHost, QMargins(0, 0, 6, 0), 8);
    catalogueScroll->setWidget(catalogueHost);
    leftLayout->addWidget(catalogueScroll, 1);
    columns->addWidget(left);

    auto* right = framelessScroll(m_body, QStringLiteral("roleDashboardRight"));
    auto* rightHost = new QWidget(right);
    auto* rightLayout = insetColumn(rightHost, QMargins(0, 0, 8, 0), 10);
    rightLayout->addWidget(editorHeading(rightHost, m_tr, QStringLiteral("Dashboard (bosh sahifa) sozlamasi")));
    m_dashboardZone = new ZoneFrame(rightHost);
    m_dashboardZone->setObjectName(QStringLiteral("roleDashboardZone"));
    m_dashboardZone->installEventFilter(this);
    m_dashboardGrid = new QGridLayout(m_dashboardZone);
    m_dashboardGrid->setContentsMargins(10, 10, 10, 10);
    m_dashboardGrid->setSpacing(kEditorCellSpacing);
    m_dashboardGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rightLayout->addWidget(m_dashboardZone);
    rightLayout->addWidget(editorHeading(rightHost, m_tr, QStringLiteral("Menu tuzilmasi")));
    auto* hint = new QLabel(rightHost);
    hint->setWordWrap(true);
    hint->setProperty("muted", true);
    bindText(*hint, m_tr,
             QStringLiteral("Sahifani menyuga qo‘shing. Bir sahifani boshqasi ustiga tashlasangiz submenu bo‘ladi."));
    rightLayout->addWidget(hint);
    m_menuZone = new ZoneFrame(rightHost);
    m_menuZone->setObjectName(QStringLiteral("roleDashboardMenuZone"));
    m_menuList = paddedColumn(m_menuZone, 12, 8);
    rightLayout->addWidget(m_menuZone);
    rightLayout->addStretch();
    right->setWidget(rightHost);
    columns->addWidget(right, 1);
    layout->addLayout(columns, 1);
    m_stack->addWidget(m_body);
}

QCoro::Task<void> RoleDashboardSettingsPage::loadRoles() {
    QPointer<RoleDashboardSettingsPage> self(this);
    m_stack->setCurrentIndex(0);
    // A retry starts again from the catalogue alone, so panels are not listed twice.
    m_model = std::make_unique<DashboardEditorModel>(m_base);
    m_selectedRoleId.reset();
    try {
        QCoro::Task<QList<boost::json::object>> readingPanels = m_widgetPanelService.getPanels(m_businessId);
        const QList<boost::json::object> panels = co_await readingPanels;
        if (!self)
            co_return;
        m_model->appendPanels(panels);
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("widget panels not read for the dashboard editor"), error);
    }
    if (!self)
        co_return;
    DashboardObjects roles;
    try {
        QCoro::Task<DashboardObjects> readingRoles = m_service.getRoles(m_businessId);
        roles = co_await readingRoles;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (self)
            showFailure(failureText(m_tr.text(QStringLiteral("Lavozimlarni yuklab bo‘lmadi")), failure), true);
        co_return;
    }
    if (!self)
        co_return;
    m_roles = std::move(roles);
    if (!m_roles.isEmpty()) {
        const QString roleId = fieldText(m_roles.first(), "id");
        m_selectedRoleId = roleId;
        QCoro::Task<bool> reading = readConfiguration(roleId);
        const bool read = co_await reading;
        if (!self || !read)
            co_return;
    }
    showBody();
}

QCoro::Task<void> RoleDashboardSettingsPage::selectRole(std::optional<QString> roleId) {
    if (!roleId)
        co_return;
    QPointer<RoleDashboardSettingsPage> self(this);
    m_selectedRoleId = roleId;
    m_stack->setCurrentIndex(0);
    QCoro::Task<bool> reading = readConfiguration(*roleId);
    const bool read = co_await reading;
    if (!self || !read)
        co_return;
    showBody();
}

QCoro::Task<bool> RoleDashboardSettingsPage::readConfiguration(QString roleId) {
    QPointer<RoleDashboardSettingsPage> self(this);
    std::optional<DashboardObject> configuration;
    try {
        QCoro::Task<std::optional<DashboardObject>> reading = m_service.getConfigurationToEdit(roleId);
        configuration = co_await reading;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Nothing of the role is shown, so nothing can be saved over its stored dashboard.
        if (self)
            showFailure(failureText(m_tr.text(QStringLiteral("Dashboard sozlamasini yuklab bo‘lmadi")), failure),
                        false);
        co_return false;
    }
    if (!self || m_selectedRoleId != roleId)
        co_return false;
    m_model->setConfiguration(configuration);
    co_return true;
}

void RoleDashboardSettingsPage::showBody() {
    m_roleBox->clear();
    for (const DashboardObject& role : std::as_const(m_roles))
        m_roleBox->addItem(staff::shownRoleName(m_tr, role.contains("name") ? fieldText(role, "name") : QString()),
                           fieldText(role, "id"));
    m_roleBox->setCurrentIndex(m_selectedRoleId ? m_roleBox->findData(*m_selectedRoleId) : -1);
    refresh();
    m_stack->setCurrentWidget(m_body);
}

void RoleDashboardSettingsPage::showFailure(const QString& message, bool rolesFailed) {
    if (m_failure) {
        m_stack->removeWidget(m_failure);
        m_failure->deleteLater();
    }
    m_failure = new QWidget(m_stack);
    m_failure->setObjectName(QStringLiteral("roleDashboardFailure"));
    auto* layout = paddedColumn(m_failure, 24);
    auto* box = new ErrorAndRetry(
        message,
        [this, rolesFailed] {
            if (rolesFailed)
                loadRoles();
            else
                selectRole(m_selectedRoleId);
        },
        m_failure);
    layout->addWidget(box);
    layout->addStretch();
    m_stack->addWidget(m_failure);
    m_stack->setCurrentWidget(m_failure);
}

void RoleDashboardSettingsPage::refresh() {
    renderCatalogue();
    renderDashboard();
    renderMenu();
    renderZones();
}

void RoleDashboardSettingsPage::renderCatalogue() {
    m_drag->forget();
    retireLayoutItems(*m_catalogueList);
    QWidget* host = m_catalogueList->parentWidget();
    const DashboardPageList& catalog = m_model->catalog();
    for (int index : m_model->search(m_query)) {
        QWidget* tile = makeCatalogueTile(catalog.at(index), host);
        m_catalogueList->addWidget(tile);
        m_drag->watch(tile, index);
    }
    m_catalogueList->addStretch();
}

QWidget* RoleDashboardSettingsPage::makeCatalogueTile(const DashboardPageDefinition& entry, QWidget* parent) {
    auto* tile = new ZoneFrame(parent);
    tile->setObjectName(QStringLiteral("catalogueTile_") + entry.pageKey);
    tile->setLook(Qt::white, AppColors::border, 1);
    tile->setCursor(Qt::OpenHandCursor);
    auto* layout = insetRow(tile, 10, 8);
    QLabel* icon = iconGlyph(tile, entry.icon, QColor::fromRgba(entry.color), 24);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title =
        plainLabel(shownCatalogueText(m_tr, entry.title), tile, QStringLiteral("catalogueTileTitle"), LabelWrap::Words);
    makeBold(*title);
    texts->addWidget(title);
    auto* description = plainLabel(QString(), tile, QStringLiteral("catalogueTileDescription"));
    description->setProperty("muted", true);
    editorElide(description, shownCatalogueText(m_tr, entry.description), 200, 2);
    texts->addWidget(description);
    layout->addLayout(texts, 1);
    return tile;
}

void RoleDashboardSettingsPage::renderDashboard() {
    retireLayoutItems(*m_dashboardGrid);
    int columns = 1;
    m_cellWidth = editorCellWidth(m_dashboardZone->width(), columns);
    const QSize cell(m_cellWidth, qRound(m_cellWidth / kEditorCellRatio));
    const DashboardObjects& items = m_model->items();
    for (int position = 0; position <= items.size(); ++position) {
        QWidget* shown = nullptr;
        if (position < items.size()) {
            shown = makeItemCard(position, m_dashboardZone);
        } else {
            auto* add = new ZoneFrame(m_dashboardZone);
            add->setObjectName(QStringLiteral("roleDashboardAddCard"));
            add->setLook(editor_colours::lightBlue, editor_colours::lightBlue, 1);
            auto* addLayout = new QVBoxLayout(add);
            QLabel* plus = iconGlyph(add, QStringLiteral("add"), editor_colours::blue, 48);
            addLayout->addWidget(plus, 0, Qt::AlignCenter);
            shown = add;
        }
        shown->setFixedSize(cell);
        m_dashboardGrid->addWidget(shown, position / columns, position % columns);
    }
}

QWidget* RoleDashboardSettingsPage::makeItemCard(int position, QWidget* parent) {
    const DashboardObject& item = m_model->items().at(position);
    const DashboardPageDefinition* entry = m_model->definition(fieldText(item, "pageKey"));
    if (!entry) {
        auto* blank = new QWidget(parent);
        blank->setObjectName(QStringLiteral("roleDashboardBlankCard"));
        return blank;
    }
    const DashboardObject shown = localizedItem(item, m_tr.language());
    const QRgb color = colorOr(fieldText(item, "color"), entry->color);
    auto* card = new ZoneFrame(parent);
    card->setObjectName(QStringLiteral("roleDashboardCard"));
    card->setProperty("pageKey", entry->pageKey);
    card->setLook(Qt::white, AppColors::border, 1);
    auto* layout = insetColumn(card, QMargins(12, 8, 8, 10));
    auto* top = new QHBoxLayout();
    auto* remove = editorIconButton(card, QStringLiteral("roleDashboardCardRemove"), QStringLiteral("close"),
                                    kEditorRed, m_tr, QStringLiteral("O‘chirish"));
    connect(remove, &QToolButton::clicked, this, [this, key = entry->pageKey] {
        if (m_model->remove(key))
            refresh();
    });
    top->addWidget(remove);
    top->addStretch();
    auto* edit = editorIconButton(card, QStringLiteral("roleDashboardCardEdit"), QStringLiteral("edit"),
                                  MaterialColors::blueGrey, m_tr, QStringLiteral("Tahrirlash"));
    connect(edit, &QToolButton::clicked, this, [this, position] { editItem(position); });
    top->addWidget(edit);
    layout->addLayout(top);
    auto* icon = new QLabel(card);
    icon->setObjectName(QStringLiteral("roleDashboardCardIcon"));
    const QString iconName =
        item.contains("icon") && !item.at("icon").is_null() ? fieldText(item, "icon") : entry->iconName;
    AppStyle::setIcon(*icon, dashboardIcon(iconName, entry->icon), QColor::fromRgba(color), 32);
    icon->setProperty("color", colorText(color));
    layout->addWidget(icon);
    auto* title = plainLabel(shownCatalogueText(m_tr, textOr(shown, "title", entry->title)), card,
                             QStringLiteral("roleDashboardCardTitle"), LabelWrap::Words);
    makeBold(*title);
    layout->addWidget(title);
    auto* description = plainLabel(QString(), card, QStringLiteral("roleDashboardCardDescription"));
    description->setProperty("muted", true);
    editorElide(description, shownCatalogueText(m_tr, textOr(shown, "description", entry->description)),
                qMax(60, m_cellWidth - 24), 2);
    layout->addWidget(description);
    layout->addStretch();
    return card;
}

void RoleDashboardSettingsPage::renderMenu() {
    retireLayoutItems(*m_menuList);
    m_menuRows.clear();
    const DashboardObjects& menu = m_model->menu();
    if (menu.isEmpty()) {
        auto* empty = new QLabel(m_menuZone);
        empty->setObjectName(QStringLiteral("roleDashboardMenuEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setProperty("muted", true);
        empty->setMinimumHeight(60);
        bindText(*empty, m_tr, QStringLiteral("Menyuga sahifalarni tashlang"));
        m_menuList->addWidget(empty);
        return;
    }
    for (int entry = 0; entry < menu.size(); ++entry) {
        if (QWidget* row = makeMenuRow(entry, m_menuZone))
            m_menuList->addWidget(row);
    }
}

QWidget* RoleDashboardSettingsPage::makeMenuRow(int entry, QWidget* parent) {
    const DashboardObject& node = m_model->menu().at(entry);
    const DashboardPageDefinition* definition = m_model->definition(fieldText(node, "pageKey"));
    if (!definition)
        return nullptr;
    auto* row = new ZoneFrame(parent);
    row->setObjectName(QStringLiteral("roleDashboardMenuRow"));
    row->setProperty("menuIndex", entry);
    row->setProperty("pageKey", definition->pageKey);
    m_menuRows.append(row);
    auto* layout = insetColumn(row, 10, 8, 4);
    auto* head = new QHBoxLayout();
    auto* icon = new QLabel(row);
    const QRgb color = colorOr(fieldText(node, "color"), definition->color);
    const QString drawn = dashboardIcon(fieldText(node, "icon"), definition->icon);
    AppStyle::setIcon(*icon, drawn, QColor::fromRgba(color), 24);
    head->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    auto* title = plainLabel(shownCatalogueText(m_tr, textOr(node, "title", definition->title)), row,
                             QStringLiteral("roleDashboardMenuTitle"));
    makeBold(*title);
    texts->addWidget(title);
    const DashboardObjects children = objectElements(node.if_contains("children"));
    auto* subtitle = new QLabel(row);
    subtitle->setObjectName(QStringLiteral("roleDashboardMenuSubtitle"));
    subtitle->setProperty("muted", true);
    subtitle->setText(children.isEmpty()
                          ? m_tr.text(QStringLiteral("Submenyu qo‘shish uchun sahifani shu yerga tashlang"))
                          : QString::number(children.size()) + m_tr.text(QStringLiteral(" ta submenu")));
    texts->addWidget(subtitle);
    head->addLayout(texts, 1);
    auto* remove = editorIconButton(row, QStringLiteral("roleDashboardMenuRemove"), QStringLiteral("delete"),
                                    kEditorRed, m_tr, QStringLiteral("O‘chirish"));
    connect(remove, &QToolButton::clicked, this, [this, entry] {
        if (m_model->removeMenu(entry))
            refresh();
    });
    head->addWidget(remove);
    layout->addLayout(head);
    for (int child = 0; child < children.size(); ++child) {
        const DashboardObject& node = children.at(child);
        const DashboardPageDefinition* childDefinition = m_model->definition(fieldText(node, "pageKey"));
        if (!childDefinition)
            continue;
        auto* childRow = new QWidget(row);
        childRow->setObjectName(QStringLiteral("roleDashboardSubmenuRow"));
        childRow->setProperty("pageKey", childDefinition->pageKey);
        auto* childLayout = insetRow(childRow, QMargins(28, 0, 0, 0));
        auto* childIcon = new QLabel(childRow);
        const QString childDrawn = dashboardIcon(fieldText(node, "icon"), childDefinition->icon);
        AppStyle::setIcon(*childIcon, childDrawn, MaterialColors::blueGrey, 18);
        childLayout->addWidget(childIcon);
        childLayout->addWidget(plainLabel(shownCatalogueText(m_tr, textOr(node, "title", childDefinition->title)),
                                          childRow, QStringLiteral("roleDashboardSubmenuTitle")),
                               1);
        auto* close = editorIconButton(childRow, QStringLiteral("roleDashboardSubmenuRemove"), QStringLiteral("close"),
                                       kEditorRed, m_tr, QStringLiteral("Submenyuni o‘chirish"));
        connect(close, &QToolButton::clicked, this, [this, entry, child] {
            if (m_model->removeSubmenu(entry, child))
                refresh();
        });
        childLayout->addWidget(close);
        layout->addWidget(childRow);
    }
    return row;
}

void RoleDashboardSettingsPage::renderZones() {
    const bool overDashboard = m_hoverTarget == kEditorDashboardTarget;
    m_dashboardZone->setLook(overDashboard ? editor_colours::lightBlue : QColor(Qt::white),
                             overDashboard ? editor_colours::blue : AppColors::border, overDashboard ? 2 : 1);
    m_dashboardZone->setProperty("held", overDashboard);
    const bool overMenu = m_hoverTarget == kEditorMenuTarget;
    m_menuZone->setLook(overMenu ? editor_colours::lightBlue : QColor(Qt::white),
                        overMenu ? editor_colours::blue : kEditorGrey, overMenu ? 2 : 1);
    m_menuZone->setProperty("held", overMenu);
    for (ZoneFrame* row : std::as_const(m_menuRows)) {
        const bool over = m_hoverTarget == kEditorRowTarget + QString::number(row->property("menuIndex").toInt());
        row->setLook(over ? editor_colours::lightBlue : QColor(Qt::white),
                     over ? editor_colours::blue : AppColors::border, over ? 2 : 1);
        row->setProperty("held", over);
    }
}

QString RoleDashboardSettingsPage::targetAt(const QPoint& globalPos) const {
    const auto under = [&globalPos](const QWidget* widget) {
        return widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(globalPos));
    };
    for (ZoneFrame* row : m_menuRows) {
        if (under(row))
            return kEditorRowTarget + QString::number(row->property("menuIndex").toInt());
    }
    if (under(m_menuZone))
        return kEditorMenuTarget;
    if (under(m_dashboardZone))
        return kEditorDashboardTarget;
    return {};
}

void RoleDashboardSettingsPage::drop(int catalogIndex, const QString& target) {
    if (catalogIndex < 0 || catalogIndex >= m_model->catalog().size())
        return;
    const QString key = m_model->catalog().at(catalogIndex).pageKey;
    bool changed = false;
    if (target == kEditorDashboardTarget)
        changed = m_model->add(key);
    else if (target == kEditorMenuTarget)
        changed = m_model->addMenu(key);
    else if (target.startsWith(kEditorRowTarget))
        changed = m_model->addSubmenu(target.mid(kEditorRowTarget.size()).toInt(), key);
    if (changed)
        refresh();
}

QCoro::Task<void> RoleDashboardSettingsPage::editItem(int position) {
    if (position < 0 || position >= m_model->items().size())
        co_return;
    const DashboardObject item = m_model->items().at(position);
    const DashboardPageDefinition* entry = m_model->definition(fieldText(item, "pageKey"));
    if (!entry)
        co_return;
    QPointer<RoleDashboardSettingsPage> self(this);
    const std::optional<QString> roleId = m_selectedRoleId;
    QCoro::Task<std::optional<DashboardItemEdit>> editing = editDashboardItem(this, m_tr, item, *entry);
    const std::optional<DashboardItemEdit> edit = co_await editing;
    // A role chosen meanwhile holds other items; the edit belongs to the one it was made on.
    if (!self || !edit || m_selectedRoleId != roleId || position >= m_model->items().size() ||
        fieldText(m_model->items().at(position), "pageKey") != fieldText(item, "pageKey"))
        co_return;
    if (m_model->applyItemEdit(position, *edit))
        refresh();
}

QCoro::Task<void> RoleDashboardSettingsPage::save() {
    if (!m_selectedRoleId)
        co_return;
    QPointer<RoleDashboardSettingsPage> self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<void> saving =
            m_service.saveConfig(*m_selectedRoleId, m_model->items(), m_model->menu(), m_tr.language());
        co_await saving;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        notice(m_tr.text(QStringLiteral("Dashboard saqlanmadi: ")) + saveFailureText(failure), true);
        co_return;
    }
    notice(m_tr.text(QStringLiteral("Dashboard saqlandi")), false);
}

void RoleDashboardSettingsPage::notice(const QString& message, bool error) {
    if (!isVisible())
        return;
    using namespace std::chrono_literals;
    NoticeBar::show(this, QString(), message, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Top,
                    error ? 4000ms : 3000ms, QStringLiteral("roleDashboardNotice"));
}

bool RoleDashboardSettingsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_dashboardZone && event->type() == QEvent::Resize && m_stack->currentWidget() == m_body) {
        int columns = 1;
        if (editorCellWidth(m_dashboardZone->width(), columns) != m_cellWidth)
            QTimer::singleShot(0, this, [this] { renderDashboard(); });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kavsar::role_dashboards
