#include "features/org_structure/live/org_structure_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/org_structure/editor/role_edit_sheet.h"
#include "features/org_structure/live/org_chart_view.h"
#include "features/org_structure/services/org_http.h"
#include "features/org_structure/settings/chart_export.h"
#include "features/org_structure/settings/chart_options_sidebar.h"
#include "features/org_structure/widgets/org_dialogs.h"
#include "features/staff/models/staff_models.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::org_structure {

namespace {

Q_LOGGING_CATEGORY(lcOrgPage, "kavsar.org_structure")

constexpr std::chrono::milliseconds kMessageTime{4000};

enum BodyState { bodyLoading = 0, bodyError = 1, bodyChart = 2, bodyEmpty = 3 };

struct MenuEntry {
    QString value;
    QString key;
    QString icon;
};

const QList<MenuEntry>& menuEntries() {
    static const QList<MenuEntry> entries{
        {QStringLiteral("remove"), QStringLiteral("org_chart.remove_role"), QStringLiteral("delete_outline")},
        {QStringLiteral("view"), QStringLiteral("org_chart.view_role"), QStringLiteral("visibility")},
        {QStringLiteral("edit"), QStringLiteral("org_chart.edit_role"), QStringLiteral("edit")},
        {QStringLiteral("permissions"), QStringLiteral("org_chart.edit_permissions"), QStringLiteral("shield")},
        {QStringLiteral("add"), QStringLiteral("org_chart.add_child_role"), QStringLiteral("add_circle_outline")},
    };
    return entries;
}

QToolButton* titleButton(QWidget* parent, const Tr& tr, const QString& icon, const QString& tipKey,
                         const QString& name) {
    return iconToolButton(parent, name, icon, QColor::fromRgba(0xFF111827), 22, tr, tipKey);
}

}  // namespace

const QList<QColor>& nodePalette() {
    static const QList<QColor> palette{
        QColor::fromRgba(0xFF2196F3), QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFF4CAF50),
        QColor::fromRgba(0xFFFF9800), QColor::fromRgba(0xFF9C27B0), QColor::fromRgba(0xFF009688),
        QColor::fromRgba(0xFFFFC107), QColor::fromRgba(0xFF3F51B5), QColor::fromRgba(0xFFE91E63),
        QColor::fromRgba(0xFF00BCD4), QColor::fromRgba(0xFF795548), QColor::fromRgba(0xFFFF5722),
    };
    return palette;
}

ChartItems chartItemsOf(const QList<OrgRoleNode>& roles) {
    ChartItems items;
    items.reserve(roles.size());
    for (qsizetype i = 0; i < roles.size(); ++i)
        items << roles[i].toChartItem(nodePalette()[i % nodePalette().size()]);
    return items;
}

QStringList nodeMenuValues(const ChartItem& item) {
    QStringList values;
    for (const MenuEntry& entry : menuEntries()) {
        if (entry.value != QLatin1String("remove") || item.parent)
            values << entry.value;
    }
    return values;
}

OrgStructurePage::OrgStructurePage(ApiClient& client, const Tr& tr, QString businessId, OrgPageHooks hooks,
                                   QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_hooks(std::move(hooks)),
      m_orgService(client),
      m_structureService(client),
      m_pages(new QStackedLayout(this)),
      m_body(nullptr),
      m_errorText(nullptr),
      m_view(nullptr),
      m_drawer(nullptr) {
    setObjectName(QStringLiteral("orgStructurePage"));
    auto* main = new QWidget(this);
    m_pages->addWidget(main);
    auto* column = flushColumn(main, 0);

    auto* titleBar = new QWidget(main);
    titleBar->setObjectName(QStringLiteral("orgStructureTitleBar"));

    auto* titleRow = insetRow(titleBar, QMargins(16, 8, 8, 8));
    QLabel* title =
        translatedLabel(tr, QStringLiteral("org_chart.title"), titleBar, QStringLiteral("orgStructureTitle"));
    markPageTitle(*title, QColor::fromRgba(0xFF111827));
    titleRow->addWidget(title, 1);
    QToolButton* reload = titleButton(titleBar, tr, QStringLiteral("refresh"), QStringLiteral("org_chart.reload"),
                                      QStringLiteral("orgReload"));
    QToolButton* options = titleButton(titleBar, tr, QStringLiteral("tune"), QStringLiteral("org_chart.chart_options"),
                                       QStringLiteral("orgChartOptions"));
    QToolButton* instructions =
        titleButton(titleBar, tr, QStringLiteral("info_outline"), QStringLiteral("org_chart.instructions"),
                    QStringLiteral("orgInstructions"));
    titleRow->addWidget(reload);
    titleRow->addWidget(options);
    titleRow->addWidget(instructions);
    column->addWidget(titleBar);
    connect(reload, &QToolButton::clicked, this, &OrgStructurePage::loadRoles);
    connect(options, &QToolButton::clicked, this, &OrgStructurePage::toggleDrawer);
    connect(instructions, &QToolButton::clicked, this, &OrgStructurePage::showInstructions);

    auto* row = flushRow(nullptr, 0);
    column->addLayout(row, 1);
    m_body = new QStackedWidget(main);
    m_body->setObjectName(QStringLiteral("orgStructureBody"));
    row->addWidget(m_body, 1);

    m_body->addWidget(progressRing(m_body, QStringLiteral("orgStructureProgress")));
    auto* errorPane = new QWidget(m_body);
    auto* errorColumn = new QVBoxLayout(errorPane);
    errorColumn->addStretch();
    m_errorText = plainLabel(QString(), errorPane, QStringLiteral("orgStructureError"), LabelWrap::Words);
    m_errorText->setAlignment(Qt::AlignCenter);

    errorColumn->addWidget(m_errorText);
    errorColumn->addSpacing(12);
    auto* retry = new QPushButton(errorPane);
    retry->setObjectName(QStringLiteral("orgStructureRetry"));
    AppStyle::setIcon(*retry, QStringLiteral("refresh"), QColor::fromRgba(0xFF337AFF), 18);
    bindText(*retry, tr, QStringLiteral("org_chart.retry"));
    connect(retry, &QPushButton::clicked, this, &OrgStructurePage::loadRoles);
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    m_body->addWidget(errorPane);
    m_view = new OrgChartView(m_body);
    m_view->setConfig(&m_config);
    QLabel* badge = m_view->focusBadge();
    followLanguage(*badge, tr, [badge, &tr] {
        badge->setText(tr.text(QStringLiteral("org_chart.focus_mode")));
        badge->adjustSize();
    });
    m_body->addWidget(m_view);
    QLabel* empty =
        translatedLabel(tr, QStringLiteral("org_chart.no_data"), m_body, QStringLiteral("orgStructureEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(empty);
    connect(m_view, &OrgChartView::nodeMenuRequested, this, &OrgStructurePage::showNodeMenu);
    connect(m_view, &OrgChartView::nodeDropped, this, &OrgStructurePage::onDropped);

    m_drawer = new QWidget(main);
    m_drawer->setObjectName(QStringLiteral("orgStructureDrawer"));
    m_drawer->setFixedWidth(344);
    flushColumn(m_drawer);
    m_drawer->hide();
    row->addWidget(m_drawer);

    followLanguage(*this, tr, [this] {
        render();
        m_view->viewport()->update();
    });
    loadRoles();
}

OrgStructurePage::~OrgStructurePage() = default;

void OrgStructurePage::loadRoles() {
    runLoad();
}

QCoro::Task<void> OrgStructurePage::runLoad() {
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    m_loaded = false;
    render();
    QPointer<OrgStructurePage> self(this);
    try {
        auto fetching = m_orgService.fetchRolesByBusiness(m_businessId);
        const QList<OrgRoleNode> roles = co_await fetching;
        if (!self || generation != m_loadGeneration)
            co_return;
        if (roles.isEmpty())
            throw PlainException(QStringLiteral("Lavozimlar topilmadi"));
        ChartController* previous = m_controller;
        m_controller = new ChartController(chartItemsOf(roles), m_config, this);
        // The server names the owner's role "admin"; the card says it as the staff pages do.
        m_controller->setShownName([this](const QString& name) { return staff::shownRoleName(m_tr, name); });
        m_view->setController(m_controller);
        delete previous;
        m_loaded = true;
        m_loading = false;
        render();
    } catch (const std::exception& error) {
        if (!self || generation != m_loadGeneration)
            co_return;
        const QString text = shownReason(std::current_exception(), m_tr);
        qCWarning(lcOrgPage).noquote() << "OrgStructurePage load error:" << text;
        m_loading = false;
        m_error = text;
        render();
    }
}

void OrgStructurePage::render() {
    if (m_loading)
        m_body->setCurrentIndex(bodyLoading);
    else if (m_error)
        m_body->setCurrentIndex(bodyError);
    else if (m_loaded)
        m_body->setCurrentIndex(bodyChart);
    else
        m_body->setCurrentIndex(bodyEmpty);
    m_errorText->setText(m_tr.text(QStringLiteral("org_chart.error_prefix")) + m_error.value_or(QString()));
    renderDrawer();
}

void OrgStructurePage::toggleDrawer() {
    m_drawer->setVisible(!m_drawer->isVisible());
    renderDrawer();
}

void OrgStructurePage::renderDrawer() {
    if (!m_drawer->isVisible())
        return;
    // Drawn afresh from the settings and the chart each time, as the panel keeps nothing.
    delete m_drawerContent;
    if (m_loaded && m_controller) {
        SidebarActions actions;
        actions.onConfigChanged = [this] { onConfigChanged(); };
        actions.onAddNode = [this] { showAddNodeDialog(); };
        actions.onResetLayout = [this] {
            if (m_controller)
                m_controller->relayout();
            showMessage(QStringLiteral("org_chart.layout_reset"));
        };
        m_drawerContent = new ChartOptionsSidebar(m_config, *m_controller, *m_view, m_tr, std::move(actions),
                                                  m_hooks.printer, m_drawer);
    } else {
        QLabel* notLoaded = plainLabel(QString(), m_drawer, QStringLiteral("orgDrawerNotLoaded"));
        notLoaded->setAlignment(Qt::AlignCenter);
        notLoaded->setText(m_tr.text(QStringLiteral("org_chart.not_loaded")));
        m_drawerContent = notLoaded;
    }
    m_drawer->layout()->addWidget(m_drawerContent);
}

void OrgStructurePage::onConfigChanged() {
    m_view->setConfig(&m_config);
    m_view->viewport()->update();
}

void OrgStructurePage::showNodeMenu(int index, const QPoint& globalPosition) {
    if (!m_controller || index < 0 || index >= m_controller->items().size())
        return;
    const ChartItem item = m_controller->items()[index];
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("orgNodeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList values = nodeMenuValues(item);
    for (const MenuEntry& entry : menuEntries()) {
        if (!values.contains(entry.value))
            continue;
        QAction* action =
            menu->addAction(AppStyle::icon(entry.icon, QColor::fromRgba(0xFF374151), 18), m_tr.text(entry.key));
        action->setData(entry.value);
        action->setObjectName(QStringLiteral("orgMenu_") + entry.value);
    }
    connect(menu, &QMenu::triggered, this,
            [this, item](QAction* action) { handleOptionSelect(item, action->data().toString()); });
    menu->popup(globalPosition);
}

void OrgStructurePage::handleOptionSelect(const ChartItem& item, const QString& value) {
    if (value == QLatin1String("remove")) {
        AppDialog::Confirmation question{m_tr.text(QStringLiteral("org_chart.remove_title")),
                                         m_tr.text(QStringLiteral("org_chart.remove_question")),
                                         m_tr.text(QStringLiteral("org_chart.remove_confirm")),
                                         m_tr.text(QStringLiteral("org_chart.remove_cancel")), true};
        QPointer<OrgStructurePage> self(this);
        AppDialog::confirm(this, question, [self, id = item.id] {
            if (self)
                self->removeRole(id);
        });
    } else if (value == QLatin1String("view")) {
        showRoleView(item);
    } else if (value == QLatin1String("edit")) {
        editNode(item);
    } else if (value == QLatin1String("permissions")) {
        openPermissions(item);
    } else if (value == QLatin1String("add")) {
        addChildNode(item);
    }
}

void OrgStructurePage::showRoleView(const ChartItem& item) {
    showRoleViewDialog(this, m_tr, item, m_controller ? m_controller->items() : ChartItems{});
}

void OrgStructurePage::editNode(const ChartItem& item) {
    auto* sheet = new RoleEditSheet(m_client, m_tr, item, m_controller ? m_controller->items() : ChartItems{}, this);
    connect(sheet, &RoleEditSheet::saved, this, [this](const ChartItem& updated) {
        if (!m_controller)
            return;
        m_controller->updateItem(updated);
        m_controller->relayout();
    });
    sheet->open();
}

void OrgStructurePage::openPermissions(const ChartItem& item) {
    if (!m_hooks.permissionEditor)
        return;
    std::unique_ptr<QWidget> editor = m_hooks.permissionEditor(item.id, item.name);
    if (!editor)
        return;
    // The editor stands over the chart under a bar with a way back; the chart is kept as it was.
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("orgPermissionsFrame"));
    auto* column = flushColumn(frame);
    auto* back = new QPushButton(frame);
    back->setObjectName(QStringLiteral("orgPermissionsBack"));
    AppStyle::setIcon(*back, QStringLiteral("arrow_back"), QColor::fromRgba(0xFF111827), 18);
    bindText(*back, m_tr, QStringLiteral("org_chart.back"));
    column->addWidget(back, 0, Qt::AlignLeft);
    editor->setParent(frame);
    column->addWidget(editor.release(), 1);
    m_pages->addWidget(frame);
    m_pages->setCurrentWidget(frame);
    connect(back, &QPushButton::clicked, frame, [this, frame] {
        m_pages->setCurrentIndex(0);
        frame->deleteLater();
    });
}

void OrgStructurePage::showAddNodeDialog() {
    auto* dialog = new NodeDialog(m_tr, QStringLiteral("org_chart.add_new_role"), std::nullopt,
                                  m_controller ? m_controller->items() : ChartItems{}, this);
    connect(dialog, &NodeDialog::chosen, this, [this](const QString& name, const std::optional<QString>& parentId) {
        createRole(name, parentId, m_tr.text(QStringLiteral("org_chart.add_role_failed")));
    });
    dialog->open();
}

void OrgStructurePage::addChildNode(const ChartItem& item) {
    auto* dialog = new NodeDialog(m_tr, QStringLiteral("org_chart.add_child_role"), item.id,
                                  m_controller ? m_controller->items() : ChartItems{}, this);
    connect(dialog, &NodeDialog::chosen, this,
            [this, id = item.id](const QString& name, const std::optional<QString>& parentId) {
                // "Root Node" here still means under the clicked role.
                createRole(name, parentId.value_or(id), m_tr.text(QStringLiteral("org_chart.add_child_failed")));
            });
    dialog->open();
}

QCoro::Task<void> OrgStructurePage::createRole(QString name, std::optional<QString> parentId, QString errorPrefix) {
    QPointer<OrgStructurePage> self(this);
    try {
        auto creating = m_orgService.createRole(m_businessId, name, parentId);
        co_await creating;
    } catch (const std::exception& error) {
        if (self)
            showError(errorPrefix + shownReason(std::current_exception(), m_tr));
        co_return;
    }
    if (self)
        loadRoles();
}

QCoro::Task<void> OrgStructurePage::removeRole(QString roleId) {
    QPointer<OrgStructurePage> self(this);
    try {
        auto deleting = m_orgService.deleteRole(roleId);
        co_await deleting;
    } catch (const std::exception& error) {
        if (self)
            showError(m_tr.text(QStringLiteral("org_chart.remove_failed")) +
                      shownReason(std::current_exception(), m_tr));
        co_return;
    }
    if (self)
        loadRoles();
}

void OrgStructurePage::onDropped(int dragged, int target) {
    if (!m_controller)
        return;
    const ChartItems& items = m_controller->items();
    if (dragged < 0 || target < 0 || dragged >= items.size() || target >= items.size())
        return;
    handleDrop(items[dragged], items[target], m_controller->layout().inSubtree(target, dragged));
}

void OrgStructurePage::handleDrop(const ChartItem& dragged, const ChartItem& target, bool inOwnSubtree) {
    if (inOwnSubtree) {
        showMessage(QStringLiteral("org_chart.drop_own_child"));
    } else if (dragged.parent != target.id && m_controller) {
        ChartItem moved = dragged;
        moved.parent = target.id;
        m_controller->updateItem(moved);
        moveRole(dragged, target.id);
    }
    if (m_controller)
        m_controller->relayout();
}

QCoro::Task<void> OrgStructurePage::moveRole(ChartItem dragged, QString targetId) {
    QPointer<OrgStructurePage> self(this);
    try {
        auto reading = m_structureService.getRoleStructure(dragged.id);
        RoleStructure structure = co_await reading;
        if (!self)
            co_return;
        structure.parentRoleId = targetId;
        auto writing = m_structureService.updateRoleStructure(structure);
        co_await writing;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        showError(m_tr.text(QStringLiteral("org_chart.move_failed")) + shownReason(std::current_exception(), m_tr));
        loadRoles();
    }
}

void OrgStructurePage::showError(const QString& text) {
    showErrorDialog(this, m_tr, text);
}

void OrgStructurePage::showInstructions() {
    showInstructionsDialog(this, m_tr);
}

void OrgStructurePage::showMessage(const QString& key) {
    AppNotice::show(this, m_tr.text(key), kMessageTime);
}

}  // namespace kavsar::org_structure
