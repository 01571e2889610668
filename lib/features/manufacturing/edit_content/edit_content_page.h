#pragma once

#include "features/manufacturing/common/manufacture_services.h"
#include "features/manufacturing/edit_content/edit_content_bloc.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

namespace kavsar::manufacturing {

// The recipe editor: the lines with their amounts and kinds, the cost summary, the batch
// quantity, the salary cost and the cost lines. Accepted once the recipe is saved; it cannot
// be closed while the save is out.
class EditContentPage : public AppDialog {
    Q_OBJECT

public:
    EditContentPage(const ManufactureServices& services, QString branchId, std::optional<QString> contentId,
                    bool isEditing, std::optional<ProductForTradeModel> product, QWidget* parent = nullptr);
    ~EditContentPage() override;

    EditContentBloc& bloc() const { return *m_bloc; }
    // Below this width the lines show as cards instead of the table.
    static constexpr int kNarrowBelow = 600;
    bool isNarrow() const { return m_narrow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void renderSearch(const EditContentState& state);
    void renderLines(const EditContentState& state);
    void drawLineTable(const QList<ContentProductDtoList>& lines);
    void drawLineCards(const QList<ContentProductDtoList>& lines);
    QWidget* lineCard(const ContentProductDtoList& line, int row, QWidget* parent);
    void renderCosts(const EditContentState& state);
    // A sum in the chosen number format.
    QString money(double amount) const;

    ManufactureServices m_services;
    EditContentBloc* m_bloc;
    EditContentState m_shown;
    bool m_firstRender = true;
    QWidget* m_scroll;
    QWidget* m_loading;
    QLineEdit* m_search;
    QWidget* m_searchRing;
    QListWidget* m_results;
    // The search's results show from a press into the field or typing until a product is chosen.
    bool m_searchOpen = false;
    QTableWidget* m_lines;
    QWidget* m_cards;
    QVBoxLayout* m_cardsLayout;
    bool m_narrow = false;
    int m_drawnLines = 0;  // the lines drawn in the form shown
    QLabel* m_raw;
    QLabel* m_total;
    QLabel* m_expenses;
    QLabel* m_perPiece;
    QLineEdit* m_quantity;
    QLineEdit* m_salary;
    QWidget* m_costBox;
    QVBoxLayout* m_costLayout;
    QLabel* m_costTotal;
    QComboBox* m_eachOne;
    QPushButton* m_save;
    QPushButton* m_addCost = nullptr;
    QList<ContentProductDtoList> m_lastLines;
    QList<CostDtoList> m_lastCosts;
    QList<GetLessProduct> m_lastCostTypes;
    int m_costRows = -1;
};

// Opens the editor over `context`'s window; true once the recipe was saved.
QCoro::Task<bool> showEditContentPage(QWidget* context, ManufactureServices services, QString branchId,
                                      std::optional<QString> contentId, bool isEditing,
                                      std::optional<ProductForTradeModel> product);

// The pick dialog: branch, finished product and, optionally, a recipe to copy; then the editor
// opens for them. True when the editor saved a recipe.
class SelectContentDialog : public AppDialog {
    Q_OBJECT

public:
    SelectContentDialog(const ManufactureServices& services, QWidget* parent = nullptr);
    ~SelectContentDialog() override;

    SelectContentBloc& bloc() const { return *m_bloc; }

private:
    void render();

    ManufactureServices m_services;
    SelectContentBloc* m_bloc;
    SelectContentState m_shown;
    // The product and copy sections fold; both start folded.
    QToolButton* m_productHeader;
    QWidget* m_productBody;
    QToolButton* m_recipeHeader;
    QWidget* m_recipeBody;
    QComboBox* m_branch;
    QLineEdit* m_search;
    QWidget* m_searching;
    QListWidget* m_results;
    QComboBox* m_content;
    QPushButton* m_save;
};

QCoro::Task<bool> showEditContentDialog(QWidget* context, ManufactureServices services);

}  // namespace kavsar::manufacturing
