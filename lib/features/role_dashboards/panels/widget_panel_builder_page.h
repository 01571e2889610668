#pragma once

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/role_dashboards/panels/drag_zone_fwd.h"
#include "features/role_dashboards/panels/widget_palette.h"
#include "features/role_dashboards/panels/widget_panel_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <utility>

namespace kavsar::role_dashboards {

// Where a manager composes the business's widget panels: the saved panels, an editor of one
// panel's name, description and thirteen slots, and the report kinds, dragged onto the slots.
// A save sends the whole list.
class WidgetPanelBuilderPage : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    WidgetPanelBuilderPage(
        ApiClient& client, Tr& tr, QString businessId, QList<WidgetPaletteEntry> palette, QWidget* parent = nullptr,
        Clock now = [] { return QDateTime::currentDateTime(); });
    ~WidgetPanelBuilderPage() override;

    // The panel list as the page holds it, and the editor's slot assignments in order.
    const QList<boost::json::object>& panels() const;
    const QList<std::pair<QString, QString>>& slotAssignments() const { return m_slots; }
    std::optional<QString> currentId() const { return m_currentId; }
    // The drag controller of the palette tiles (tests press, move over a slot, let go).
    CardDrag& drag() const { return *m_drag; }

    void newPanel();
    void editPanel(const boost::json::object& panel);
    // Places `key` in `slot` unless another slot holds it already.
    void assign(const QString& slot, const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save();
    void toast(const QString& message, bool error);
    void buildBody();
    void arrangeColumns();
    void renderSaved();
    void renderSlots();
    void renderPalette();
    void renderHeading();
    void setSaving(bool saving);
    QString slotValue(const QString& slot) const;
    const WidgetPaletteEntry* widget(const QString& key) const;
    QString slotAt(const QPoint& globalPos) const;
    QWidget* makeSavedTile(const boost::json::object& panel, int index);
    QWidget* makeWidgetTile(const WidgetPaletteEntry& entry, QWidget* parent);

    Tr& m_tr;
    QString m_businessId;
    QList<WidgetPaletteEntry> m_palette;
    Clock m_now;
    WidgetPanelService m_service;
    // The stored list as read: after a failed read there is nothing a save could send over.
    LoadedForSave<QList<boost::json::object>> m_stored;
    QList<std::pair<QString, QString>> m_slots;
    std::optional<QString> m_currentId;
    QString m_searchText;
    bool m_saving = false;
    bool m_wide = false;
    QString m_hoveredSlot;

    QStackedWidget* m_stack = nullptr;
    QPushButton* m_saveButton = nullptr;
    QBoxLayout* m_columns = nullptr;
    QWidget* m_savedColumn = nullptr;
    QWidget* m_paletteColumn = nullptr;
    QScrollArea* m_editorScroll = nullptr;
    QLabel* m_heading = nullptr;
    QLineEdit* m_nameInput = nullptr;
    QPlainTextEdit* m_descriptionInput = nullptr;
    QLineEdit* m_searchInput = nullptr;
    QBoxLayout* m_inputs = nullptr;
    QVBoxLayout* m_savedList = nullptr;
    QVBoxLayout* m_paletteList = nullptr;
    QHash<QString, ZoneFrame*> m_slotFrames;
    QList<QWidget*> m_paletteTiles;
    CardDrag* m_drag = nullptr;
};

}  // namespace kavsar::role_dashboards
