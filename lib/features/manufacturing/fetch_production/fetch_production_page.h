#pragma once

#include "core/records/manufacturing/production_model.h"
#include "features/manufacturing/common/manufacture_services.h"
#include "features/manufacturing/fetch_production/fetch_production_bloc.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace kavsar::manufacturing {

// The runs of one branch, 20 at a time: the next page is asked for when the table is scrolled
// near its end. Only the answers of the latest query are taken, and runs already shown are
// left out of later pages.
class ProductionGrid : public QWidget {
    Q_OBJECT

public:
    // The money columns, whose cells keep their sum under `kSumRole`.
    static constexpr int kContentPriceColumn = 7;
    static constexpr int kTotalPriceColumn = 8;
    static constexpr int kSumRole = Qt::UserRole + 1;

    // `tr` and `formats` must outlive the grid.
    ProductionGrid(ManufactureRepository& manufacture, const Tr& tr, const NumberFormatStore& formats,
                   std::function<void(const QString&)> openDetails, QWidget* parent = nullptr);

    // Starts again from the first page when the branch or the search text differs.
    void setQuery(const QString& branchId, const std::optional<QString>& name);
    void reset();
    // Drops the runs and the query, and any answer still due; the next query starts anew.
    void clear();

    const QList<ProductionModel>& runs() const { return m_runs; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }
    bool moreAvailable() const { return m_more; }
    QTableWidget* table() const { return m_table; }

private:
    QCoro::Task<void> loadFirst();
    QCoro::Task<void> loadMore();
    void appendRows(const QList<ProductionModel>& runs, int offset);
    void updateFooter();
    void showFailure(std::exception_ptr error);
    void applyTexts();
    void fitTitles();
    // The money columns in the chosen number format.
    void writeSums();

    ManufactureRepository& m_manufacture;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    std::function<void(const QString&)> m_openDetails;
    QString m_branchId;
    std::optional<QString> m_name;
    bool m_queried = false;
    QList<ProductionModel> m_runs;
    int m_lastPage = 0;
    qint64 m_total = 0;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_more = true;
    quint64 m_generation = 0;
    QStackedWidget* m_stack;
    QTableWidget* m_table;
    QStringList m_titles;  // whole, as translated; the header shows them cut to their columns
    QLabel* m_count;
    QLabel* m_more_;
    // The kit's failure view of the first page's read, while it is shown.
    QWidget* m_failure = nullptr;
};

// The production list: branch, search, a button that starts a new run, and the grid.
class FetchProductionPage : public QWidget {
    Q_OBJECT

public:
    // `openEditor` opens the run editor and answers whether a run was saved.
    FetchProductionPage(const ManufactureServices& services, std::function<QCoro::Task<bool>()> openEditor,
                        QWidget* parent = nullptr);
    ~FetchProductionPage() override;

    FetchProductionsBloc& bloc() const { return *m_bloc; }
    ProductionGrid& grid() const { return *m_grid; }
    // Below this window width the first runs show as cards instead of the grid.
    static constexpr int kNarrowBelow = 600;
    bool isNarrow() const { return m_narrow; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QCoro::Task<void> addRun();
    QCoro::Task<void> loadCards();
    // The cards of the latest reading, in the current language.
    void renderCards();
    void showCards(QWidget* shown);
    QWidget* card(const ProductionModel& run, QWidget* parent);

    ManufactureServices m_services;
    std::function<QCoro::Task<bool>()> m_openEditor;
    FetchProductionsBloc* m_bloc;
    ChoiceField<BranchModel>* m_branch;
    QLineEdit* m_search;
    ProductionGrid* m_grid;
    QScrollArea* m_cards;
    bool m_narrow = false;
    int m_cardsLoad = 0;  // which reading of the cards is the latest
    std::optional<ProductionModelPageable> m_cardsPage;
    std::exception_ptr m_cardsFailure;
};

}  // namespace kavsar::manufacturing
