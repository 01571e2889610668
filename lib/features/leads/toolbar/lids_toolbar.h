#pragma once

#include "features/leads/page/lid_page_hooks.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

namespace kavsar {
class Tr;
}

namespace kavsar::leads {

class LidsCompactToolbar;
class LidsPageState;
struct MetaLidFilterOption;

// The six values the drop-down filters and the date range hold: the page's own, or the
// working copy of the filter sheet until it is applied.
struct LidFilterValues {
    std::optional<QString> sourceId;
    std::optional<QString> metaFormId;
    std::optional<QString> metaAdId;
    std::optional<QString> statusId;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;

    static LidFilterValues of(const LidsPageState& state);
    void applyTo(LidsPageState& state) const;
    bool operator==(const LidFilterValues&) const = default;
};

// The four drop-down filters of either layout.
struct LidFilterBoxes {
    QComboBox* source = nullptr;
    QComboBox* form = nullptr;
    QComboBox* ad = nullptr;
    QComboBox* status = nullptr;
};

// What a drop-down shows for a chosen id that none of its items has (a source deleted since):
// no value on the desktop, "Barchasi" in the filter sheet. The id itself stays chosen.
enum class GoneLidFilter { NoValue, All };

// A drop-down named `name` under its caption `label`, added to `into`.
QComboBox* addLidFilterBox(QBoxLayout& into, QWidget* parent, const QString& name, const QString& label, const Tr& tr);
// The four drop-downs filled from the page's lists, each showing its value of `chosen`.
void fillLidFilterBoxes(const LidFilterBoxes& boxes, const LidsPageState& state, const LidFilterValues& chosen,
                        GoneLidFilter gone);
// The id of the drop-down's chosen item; none for "Barchasi" or no choice.
std::optional<QString> chosenLidFilter(const QComboBox& box);
// Calls `chosen` with the field of LidFilterValues a drop-down stands for and the id picked.
void onLidFilterChosen(const LidFilterBoxes& boxes, QObject* context,
                       const std::function<void(std::optional<QString> LidFilterValues::*, std::optional<QString>)>& chosen);

// The text of a Meta form or ad in its drop-down: the name and its lead count, or "ID: " and
// the id when it came without a name of its own.
QString metaOptionLabel(const MetaLidFilterOption& option);
// "Sana tanlash" until both ends are set, else the two days joined by " - ".
QString lidDateLabel(const LidsPageState& state, const Tr& tr);

// The platform's range picker between 1 January five years back and 1 January next year, on
// the range given when both ends are set; the first day from midnight, the last to 23:59:59.
// None when cancelled.
QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> pickLidDateRange(QWidget* context,
                                                                            std::optional<QDateTime> start,
                                                                            std::optional<QDateTime> end);

// The band above the board: the four drop-down filters, the global search, the date range,
// clearing everything, the Meta import, a new lead, the four managers, and the bar of actions
// on the selected leads. Every filter change reloads the board. Where it is given less than
// `kDesktopWidth` the compact row takes its place, on the same filters.
class LidsToolbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDesktopWidth = 720;

    LidsToolbar(LidsPageState& state, LidToolbarActions actions, const Tr& tr, QWidget* parent = nullptr);

    void refresh();
    bool isCompact() const { return m_isCompact; }
    LidsCompactToolbar* compact() const { return m_compact; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildDesktop(QVBoxLayout& layout);
    void buildBulkBar();
    void setCompact(bool compact);
    void placeManagers(int width);
    QCoro::Task<void> pickDates();

    LidsPageState& m_state;
    LidToolbarActions m_actions;
    const Tr& m_tr;
    QWidget* m_desktop;
    QVBoxLayout* m_desktopLayout;
    LidsCompactToolbar* m_compact;
    bool m_isCompact = false;
    LidFilterBoxes m_filters;
    QLineEdit* m_search;
    QToolButton* m_searchClear;
    QPushButton* m_dates;
    QPushButton* m_sync;
    QHBoxLayout* m_actionsRow = nullptr;
    QHBoxLayout* m_managersRow = nullptr;
    QWidget* m_managers = nullptr;
    QPushButton* m_create = nullptr;
    QWidget* m_bulk;
    QLabel* m_bulkCount;
    QPushButton* m_bulkDelete;
};

}  // namespace kavsar::leads
