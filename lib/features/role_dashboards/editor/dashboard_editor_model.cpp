#include "features/role_dashboards/editor/dashboard_editor_model.h"

#include "toolkit/json/json.h"

#include <QDateTime>

#include <boost/json.hpp>

namespace kavsar::role_dashboards {

namespace {

constexpr QRgb kPanelEntryColor = 0xFFEA580C;
const char* const kPanelIconName = "dashboard_customize_rounded";

boost::json::string editorJsonText(const QString& text) {
    return toolkit::json::toJsonString(text);
}

bool editorHasValue(const DashboardObject& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null();
}

}  // namespace

QRgb editedItemColor(const DashboardObject& item, QRgb fallback) {
    if (!editorHasValue(item, "color"))
        return fallback;
    QString text = fieldText(item, "color");
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0)
        text.remove(hash, 1);
    // colorOr drops one leading "#": a second one stays and does not read.
    return colorOr(QStringLiteral("#") + text.trimmed(), fallback);
}

DashboardEditorModel::DashboardEditorModel(DashboardPageList catalog, Clock microseconds)
    : m_catalog(std::move(catalog)), m_microseconds(std::move(microseconds)) {}

void DashboardEditorModel::appendPanels(const QList<boost::json::object>& panels) {
    for (const boost::json::object& panel : panels)
        m_catalog.append(panelDefinition(panel));
}

DashboardPageDefinition DashboardEditorModel::panelDefinition(const boost::json::object& panel) const {
    DashboardPageDefinition entry;
    const QString id = panel.contains("id") ? fieldText(panel, "id") : QString::number(m_microseconds());
    entry.pageKey = QStringLiteral("widget_panel_") + id;
    entry.title = panel.contains("name") ? fieldText(panel, "name") : QStringLiteral("Widgetli panel");
    entry.description = panel.contains("description") ? fieldText(panel, "description") : QString();
    entry.iconName = QString::fromLatin1(kPanelIconName);
    entry.icon = dashboardIcon(entry.iconName, QStringLiteral("dashboard_customize"));
    entry.color = kPanelEntryColor;
    // The editor lists panels as pages to place; it never opens one.
    return entry;
}

void DashboardEditorModel::setConfiguration(const std::optional<DashboardObject>& configuration) {
    if (!configuration) {
        m_items.clear();
        m_menu.clear();
        return;
    }
    // Items first: new menu entries take their defaults from them.
    m_items = normalizeItems(objectElements(configuration->if_contains("items")));
    m_menu = normalizeMenu(objectElements(configuration->if_contains("menu")));
}

const DashboardPageDefinition* DashboardEditorModel::definition(const QString& pageKey) const {
    return findDashboardPage(m_catalog, pageKey);
}

DashboardObjects DashboardEditorModel::normalizeItems(const DashboardObjects& items) const {
    DashboardObjects completed;
    for (const DashboardObject& item : items) {
        const DashboardPageDefinition* entry = definition(fieldText(item, "pageKey"));
        if (!entry) {
            completed.append(item);
            continue;
        }
        DashboardObject copy = item;
        copy["title"] = editorJsonText(textOr(item, "title", entry->title));
        copy["description"] = editorJsonText(textOr(item, "description", entry->description));
        if (!editorHasValue(item, "icon"))
            copy["icon"] = editorJsonText(entry->iconName);
        completed.append(std::move(copy));
    }
    return completed;
}

DashboardObjects DashboardEditorModel::normalizeMenu(const DashboardObjects& menu) const {
    DashboardObjects completed;
    for (const DashboardObject& stored : menu) {
        DashboardObject entry = menuNode(fieldText(stored, "pageKey"));
        for (const auto& field : stored)
            entry[field.key()] = field.value();
        boost::json::array children;
        for (const DashboardObject& child : objectElements(stored.if_contains("children")))
            children.push_back(child);
        entry["children"] = std::move(children);
        if (fieldText(entry, "pageKey").isEmpty())
            continue;
        completed.append(std::move(entry));
    }
    return completed;
}

DashboardObject DashboardEditorModel::menuNode(const QString& pageKey) const {
    const DashboardPageDefinition* entry = definition(pageKey);
    const DashboardObject* item = nullptr;
    for (const DashboardObject& candidate : m_items) {
        if (fieldText(candidate, "pageKey") == pageKey) {
            item = &candidate;
            break;
        }
    }
    DashboardObject node;
    node["pageKey"] = editorJsonText(pageKey);
    if (item && editorHasValue(*item, "title"))
        node["title"] = item->at("title");
    else
        node["title"] = editorJsonText(entry ? entry->title : pageKey);
    if (item && editorHasValue(*item, "icon"))
        node["icon"] = item->at("icon");
    else
        node["icon"] = entry ? boost::json::value(editorJsonText(entry->iconName)) : boost::json::value(nullptr);
    node["color"] = item && item->contains("color") ? item->at("color") : boost::json::value(nullptr);
    node["children"] = boost::json::array();
    return node;
}

bool DashboardEditorModel::menuContains(const QString& pageKey) const {
    for (const DashboardObject& entry : m_menu) {
        if (fieldText(entry, "pageKey") == pageKey)
            return true;
        for (const DashboardObject& child : objectElements(entry.if_contains("children"))) {
            if (fieldText(child, "pageKey") == pageKey)
                return true;
        }
    }
    return false;
}

bool DashboardEditorModel::add(const QString& pageKey) {
    const DashboardPageDefinition* entry = definition(pageKey);
    if (!entry)
        return false;
    for (const DashboardObject& item : m_items) {
        if (fieldText(item, "pageKey") == pageKey)
            return false;
    }
    DashboardObject item;
    item["pageKey"] = editorJsonText(pageKey);
    item["title"] = editorJsonText(entry->title);
    item["description"] = editorJsonText(entry->description);
    item["icon"] = editorJsonText(entry->iconName);
    item["color"] = editorJsonText(colorText(entry->color));
    m_items.append(std::move(item));
    return true;
}

bool DashboardEditorModel::remove(const QString& pageKey) {
    return m_items.removeIf([&pageKey](const DashboardObject& item) { return fieldText(item, "pageKey") == pageKey; }) >
           0;
}

bool DashboardEditorModel::addMenu(const QString& pageKey) {
    if (!definition(pageKey) || menuContains(pageKey))
        return false;
    m_menu.append(menuNode(pageKey));
    return true;
}

bool DashboardEditorModel::addSubmenu(int parent, const QString& pageKey) {
    if (parent < 0 || parent >= m_menu.size() || !definition(pageKey))
        return false;
    DashboardObject& entry = m_menu[parent];
    if (fieldText(entry, "pageKey") == pageKey || menuContains(pageKey))
        return false;
    boost::json::array children;
    for (const DashboardObject& child : objectElements(entry.if_contains("children")))
        children.push_back(child);
    children.push_back(menuNode(pageKey));
    entry["children"] = std::move(children);
    return true;
}

bool DashboardEditorModel::removeMenu(int entry) {
    if (entry < 0 || entry >= m_menu.size())
        return false;
    m_menu.removeAt(entry);
    return true;
}

bool DashboardEditorModel::removeSubmenu(int parent, int child) {
    if (parent < 0 || parent >= m_menu.size())
        return false;
    boost::json::value* children = m_menu[parent].if_contains("children");
    if (!children || !children->is_array())
        return false;
    boost::json::array& list = children->get_array();
    if (child < 0 || child >= static_cast<int>(list.size()))
        return false;
    list.erase(list.begin() + child);
    return true;
}

bool DashboardEditorModel::applyItemEdit(int position, const DashboardItemEdit& edit) {
    if (position < 0 || position >= m_items.size())
        return false;
    DashboardObject item = m_items.at(position);
    const QString pageKey = fieldText(item, "pageKey");
    const DashboardPageDefinition* entry = definition(pageKey);
    item["title"] = editorJsonText(edit.title.isEmpty() && entry ? entry->title : edit.title);
    item["icon"] = editorJsonText(edit.icon);
    item["color"] = editorJsonText(colorText(edit.color));
    item.stable_erase("translations");
    item.stable_erase("translationSourceLanguage");
    if (pageKey == QLatin1String(kVideoTutorialKey))
        item["videoUrl"] = editorJsonText(edit.videoUrl.value_or(QString()));
    m_items[position] = std::move(item);
    return true;
}

QList<int> DashboardEditorModel::search(const QString& query) const {
    QList<int> listed;
    const bool everything = query.trimmed().isEmpty();
    const QString needle = query.toLower();
    for (int index = 0; index < m_catalog.size(); ++index) {
        const DashboardPageDefinition& entry = m_catalog.at(index);
        if (everything || entry.title.toLower().contains(needle) || entry.description.toLower().contains(needle) ||
            entry.pageKey.toLower().contains(needle))
            listed.append(index);
    }
    return listed;
}

}  // namespace kavsar::role_dashboards
