#pragma once

// The leads toolbar of a narrow window: one row of a filter button and three icon buttons,
// the search under it, the bulk bar, and the active filters as pills. The filters open in a
// bottom sheet that edits a copy of them, the managers in a settings sheet.

#include "core/page_fwd.h"
#include "features/leads/page/lid_page_hooks.h"
#include "features/leads/toolbar/lids_toolbar.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

namespace kavsar {
class ModalSheet;
}  // namespace kavsar

namespace kavsar::leads {

class LidsPageState;

// The name of the record with that id in the page's lists (hidden statuses included; the Meta
// options without their count); none when the id is none or not found.
std::optional<QString> lidStatusName(const LidsPageState& state, const std::optional<QString>& id);
std::optional<QString> lidSourceName(const LidsPageState& state, const std::optional<QString>& id);
std::optional<QString> lidMetaFormName(const LidsPageState& state, const std::optional<QString>& id);
std::optional<QString> lidMetaAdName(const LidsPageState& state, const std::optional<QString>& id);

// One active filter as its pill shows it.
struct LidFilterChip {
    QString icon;
    QString label;
    bool operator==(const LidFilterChip&) const = default;
};
// The active filters in the order the pills show them: source, Meta form, Meta ad, status,
// the date range (both ends set), the global search (not blank). Column searches do not count.
QList<LidFilterChip> activeLidFilters(const LidsPageState& state, const Tr& tr);

// A tappable tile of a sheet: the icon in the accent colour, the title over a grey subtitle,
// and a chevron.
class LidActionTile : public QFrame {
    Q_OBJECT

public:
    LidActionTile(const QString& icon, const QString& title, const QString& subtitle, const QColor& accent,
                  const Tr& tr, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The content of the filter sheet: the four drop-downs and the date range bound to a working
// copy of the page's filters. "Tozalash" empties the copy; only "Qo‘llash" hands it on.
class LidFilterSheet : public QWidget {
    Q_OBJECT

public:
    LidFilterSheet(const LidsPageState& state, const Tr& tr, QWidget* parent = nullptr);

    const LidFilterValues& values() const { return m_values; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void applied(const LidFilterValues& values);
    void closeRequested();

private:
    void refresh();
    QCoro::Task<void> pickDates();

    const LidsPageState& m_state;
    const Tr& m_tr;
    LidFilterValues m_values;
    LidFilterBoxes m_boxes;
    QWidget* m_frame;
    QPushButton* m_dates;
};

class LidsCompactToolbar : public QWidget {
    Q_OBJECT

public:
    LidsCompactToolbar(LidsPageState& state, const LidToolbarActions& actions, const Tr& tr, QWidget* parent = nullptr);

    void refresh();
    // Takes the bulk bar into its place under the search.
    void placeBulkBar(QWidget* bar);
    // The filter sheet over the window; an applied copy becomes the page's filters and reloads.
    ModalSheet* showMobileFilters();
    // The settings sheet: a tile per manager, which closes the sheet and opens its manager.
    ModalSheet* showMobileManageMenu();

private:
    void refreshPills(const QList<LidFilterChip>& chips);

    LidsPageState& m_state;
    const LidToolbarActions& m_actions;
    const Tr& m_tr;
    QVBoxLayout* m_layout;
    QPushButton* m_filters;
    QToolButton* m_sync;
    QLineEdit* m_search;
    QToolButton* m_searchClear;
    QScrollArea* m_pillScroll;
    QWidget* m_pillRow;
    QHBoxLayout* m_pillLayout;
    QList<LidFilterChip> m_shownPills;
};

}  // namespace kavsar::leads
