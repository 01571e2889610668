#pragma once

#include "features/leads/page/lid_page_hooks.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kavsar {
class Tr;
}

namespace kavsar::leads {

class LidsPageState;
struct MetaLidFilterOption;

// The text of a Meta form or ad in its drop-down: the name and its lead count, or "ID: " and
// the id when it came without a name of its own.
QString metaOptionLabel(const MetaLidFilterOption& option);
// "Sana tanlash" until both ends are set, else the two days joined by " - ".
QString lidDateLabel(const LidsPageState& state, const Tr& tr);

// The band above the board: the four drop-down filters, the global search, the date range,
// clearing everything, the Meta import, a new lead, the four managers, and the bar of actions
// on the selected leads. Every filter change reloads the board.
class LidsToolbar : public QWidget {
    Q_OBJECT

public:
    LidsToolbar(LidsPageState& state, LidToolbarActions actions, const Tr& tr, QWidget* parent = nullptr);

    void refresh();

private:
    QComboBox* addFilter(const QString& name, int width);
    void fillFilters();
    QCoro::Task<void> pickDates();

    LidsPageState& m_state;
    LidToolbarActions m_actions;
    const Tr& m_tr;
    QComboBox* m_source;
    QComboBox* m_form;
    QComboBox* m_ad;
    QComboBox* m_status;
    QLineEdit* m_search;
    QToolButton* m_searchClear;
    QPushButton* m_dates;
    QPushButton* m_sync;
    QWidget* m_bulk;
    QLabel* m_bulkCount;
    QPushButton* m_bulkDelete;
};

}  // namespace kavsar::leads
