#pragma once

// The sheet in which a manager edits one role's structure: name, parent, colour, icon, its
// purposes and key responsibilities. It loads the structure, saves it in one request and
// hands back the chart item brought up to date.

#include "core/page_fwd.h"
#include "features/org_structure/models/chart_item.h"
#include "features/org_structure/models/role_structure.h"
#include "features/org_structure/services/role_structure_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace kavsar::org_structure {

// The ids the parent choice offers for role `id`: every item but the role itself and the
// roles under it, so a save can never close a loop in the tree.
QStringList parentChoicesFor(const QString& id, const ChartItems& items);

class RoleEditSheet : public AppDialog {
    Q_OBJECT

public:
    RoleEditSheet(ApiClient& client, const Tr& tr, ChartItem item, ChartItems items, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    const std::optional<RoleStructure>& loaded() const { return m_loaded; }
    void setChosenColour(const std::optional<QColor>& colour);
    void setChosenIcon(const QString& key);
    void save();

Q_SIGNALS:
    // After a successful save, just before the sheet closes.
    void saved(const ChartItem& item);

private:
    struct Entry {
        QWidget* row;
        QPlainTextEdit* text;
        QLabel* label;
    };
    QCoro::Task<void> load();
    QCoro::Task<void> runSave();
    void fillForm();
    void setBusy(bool busy);
    void setError(const std::optional<QString>& text);
    void addEntry(QList<Entry>& entries, QVBoxLayout* column, const QString& labelKey, const QString& text);
    void removeEntry(QList<Entry>& entries, QWidget* row, const QString& labelKey);
    void renumber(QList<Entry>& entries, const QString& labelKey);
    void showColour();
    void showIcon();
    void pickIcon();
    void pickColour();
    ChartItem resultItem() const;

    const Tr& m_tr;
    RoleStructureService m_service;
    const ChartItem m_item;
    const ChartItems m_items;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<RoleStructure> m_loaded;
    std::optional<QString> m_chosenParent;
    std::optional<QColor> m_chosenColour;
    std::optional<QString> m_chosenIconKey;

    QStackedWidget* m_pages;
    QLabel* m_errorText;
    QLineEdit* m_name;
    QComboBox* m_parent;
    QLabel* m_swatch;
    QLineEdit* m_colourText;
    QLabel* m_iconGlyph;
    QLineEdit* m_iconText;
    QVBoxLayout* m_purposeColumn;
    QVBoxLayout* m_responsibilityColumn;
    QList<Entry> m_purposes;
    QList<Entry> m_responsibilities;
    QPushButton* m_save;
};

// The colour dialog of the sheet: a preview and red, green and blue sliders.
class RoleColourDialog : public AppDialog {
    Q_OBJECT

public:
    RoleColourDialog(const Tr& tr, const std::optional<QColor>& start, QWidget* parent = nullptr);
    QColor colour() const { return m_colour; }
    void setChannel(int channel, double value);

Q_SIGNALS:
    void chosen(const QColor& colour);

private:
    void renew();
    QColor m_colour;
    double m_channels[3];
    QWidget* m_preview;
    QList<QLabel*> m_values;
};

// The icon picker of the sheet: a search over the catalogue and a grid of four columns.
class RoleIconDialog : public AppDialog {
    Q_OBJECT

public:
    RoleIconDialog(const Tr& tr, const std::optional<QString>& chosenKey, QWidget* parent = nullptr);
    void applyFilter(const QString& query);
    QStringList shownKeys() const;

Q_SIGNALS:
    void chosen(const QString& key);

private:
    std::optional<QString> m_chosenKey;
    QStackedWidget* m_area;
    QStringList m_shown;
};

}  // namespace kavsar::org_structure
