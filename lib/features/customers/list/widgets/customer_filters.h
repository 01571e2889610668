#pragma once

// The controls at the top of the customer list: the search box and the collapsible filter
// panel with its three drop-downs, which read and write the nearest list state.

#include "core/page_fwd.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kavsar::customers {

class FetchCustomersBloc;

// A caption over a combo box whose first entry is the placeholder "all"; a cross clears the
// choice. The entries and the choice follow the state container.
class FilterDropDown : public QWidget {
    Q_OBJECT

public:
    enum class Kind { branch, group, balance };

    FilterDropDown(Kind kind, FetchCustomersBloc& bloc, Tr& tr, std::function<void()> onChanged,
                   QWidget* parent = nullptr);

    QComboBox* comboBox() const { return m_combo; }
    QToolButton* clearButton() const { return m_clear; }

private:
    void render();
    void choose(int index);

    Kind m_kind;
    FetchCustomersBloc& m_bloc;
    Tr& m_tr;
    std::function<void()> m_onChanged;
    QComboBox* m_combo;
    QToolButton* m_clear;
};

// The "Filter" button with the count of active filters, and the three drop-downs under it
// while open. A choice recounts the filters and closes the panel.
class TransformDropdown : public QWidget {
    Q_OBJECT

public:
    TransformDropdown(FetchCustomersBloc& bloc, Tr& tr, QWidget* parent = nullptr);

    int activeFilters() const { return m_activeFilters; }
    bool isExpanded() const { return m_expanded; }

private:
    void toggleExpand();
    void checkFilters();
    int calculateActiveFilters() const;
    void render();

    FetchCustomersBloc& m_bloc;
    QToolButton* m_button;
    QLabel* m_badge;
    QWidget* m_panel;
    bool m_expanded = false;
    int m_activeFilters = 0;
};

// The filter toggle and the search box side by side; the search callback hears every
// change of the text.
class DynamicSearchAndFilter : public QWidget {
    Q_OBJECT

public:
    DynamicSearchAndFilter(FetchCustomersBloc& bloc, Tr& tr, std::function<void(const QString&)> onSearch,
                           QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }

private:
    void toggle();

    FetchCustomersBloc& m_bloc;
    Tr& m_tr;
    QToolButton* m_toggle;
    QWidget* m_filterSide;
    TransformDropdown* m_dropdown = nullptr;
    QLineEdit* m_search;
    bool m_expanded = false;
};

}  // namespace kavsar::customers
