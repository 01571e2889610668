#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

namespace kavsar {

class Tr;

// One page of rows as a row source answers it.
struct TablePage {
    int total = 0;     // rows in the whole data set
    int rowCount = 0;  // rows of this page
    // Builds the widget of one cell of this page; `row` counts from 0 within the page.
    std::function<QWidget*(int row, int column, QWidget* parent)> cell;
};

struct TableColumn {
    QString title;
    int width = 0;  // 0: the column shares the free width
};

// A table that asks its row source for one range of rows at a time (a start index and a row
// count) and shows that page, with the page size to choose and buttons to turn the page.
// Only the answer of the newest request is shown, so a slow older answer never replaces the
// page asked for later. A failed page shows the error view in place of the rows.
class AsyncPagedTable : public QWidget {
    Q_OBJECT

public:
    // A coroutine lambda may read its captures after its co_await: a request keeps its copy
    // of the loader until it ends, also when the table is destroyed meanwhile.
    using Loader = std::function<QCoro::Task<TablePage>(int startIndex, int count)>;
    // The widget shown in place of the rows when a page cannot be loaded.
    using ErrorView = std::function<QWidget*(std::exception_ptr error, QWidget* parent)>;

    struct Options {
        QList<TableColumn> columns;
        bool showHeader = true;
        int rowHeight = 60;
        int minimumWidth = 0;  // narrower tables scroll sideways
        QList<int> rowsPerPageChoices{10, 20, 100};
        int rowsPerPage = 10;
        // The footer's texts follow this language; none: they stay in Uzbek.
        const Tr* tr = nullptr;
    };

    // The first page is asked for once control returns to the event loop, unless refresh()
    // asked for it before.
    AsyncPagedTable(Options options, Loader loader, ErrorView errorView, QWidget* parent = nullptr);
    ~AsyncPagedTable() override;

    // Asks for the current page again (the same start index and row count).
    void refresh();
    // Asks for the first page (a new filter starts there).
    void showFirstPage() { goTo(0); }
    void setRowsPerPage(int count);

    int rowsPerPage() const { return m_rowsPerPage; }
    int startIndex() const { return m_start; }
    int total() const { return m_total; }
    bool isLoading() const { return m_loading; }
    bool hasError() const { return m_failed; }
    int shownRows() const { return m_shownRows; }
    // A cell of the page shown, or null.
    QWidget* cellAt(int row, int column) const;
    // New titles for the header, column by column (as after a language change); titles past
    // the last column are ignored.
    void setColumnTitles(const QStringList& titles);

Q_SIGNALS:
    void pageShown();
    void pageFailed();

private:
    QCoro::Task<void> load(int startIndex, int count);
    void goTo(int startIndex);
    void showPage(const TablePage& page);
    void showError(std::exception_ptr error);
    void updateControls();

    Options m_options;
    std::shared_ptr<const Loader> m_loader;
    ErrorView m_errorView;
    int m_rowsPerPage;
    int m_start = 0;
    int m_total = 0;
    int m_shownRows = 0;
    bool m_loading = false;
    bool m_failed = false;
    quint64 m_generation = 0;

    QStackedWidget* m_stack;
    QWidget* m_rowsPage;
    QGridLayout* m_grid;
    QWidget* m_errorHolder;
    QPointer<QWidget> m_errorWidget;
    QWidget* m_spinner;
    QList<QList<QWidget*>> m_cells;
    QList<QLabel*> m_headers;
    QLabel* m_range;
    QComboBox* m_sizeChoice;
    QPushButton* m_previous;
    QPushButton* m_next;
};

}  // namespace kavsar
