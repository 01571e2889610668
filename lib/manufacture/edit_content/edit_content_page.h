#pragma once

#include "manufacture/common/manufacture_services.h"
#include "manufacture/edit_content/edit_content_bloc.h"

#include <QCoroTask>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace kavsar::manufacture {

// The recipe editor: the lines with their amounts and kinds, the cost summary, the batch
// quantity, the salary cost and the cost lines. Accepted once the recipe is saved.
class EditContentPage : public QDialog {
    Q_OBJECT

public:
    EditContentPage(const ManufactureServices& services, QString branchId, std::optional<QString> contentId,
                    bool isEditing, std::optional<ProductForTradeModel> product, QWidget* parent = nullptr);
    ~EditContentPage() override;

    EditContentBloc& bloc() const { return *m_bloc; }

private:
    void render();
    void renderLines(const EditContentState& state);
    void renderCosts(const EditContentState& state);

    ManufactureServices m_services;
    EditContentBloc* m_bloc;
    EditContentState m_shown;
    bool m_firstRender = true;
    QLabel* m_title;
    QLineEdit* m_search;
    QListWidget* m_results;
    QTableWidget* m_lines;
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
class SelectContentDialog : public QDialog {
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
    QComboBox* m_branch;
    QLineEdit* m_search;
    QListWidget* m_results;
    QLabel* m_chosen;
    QComboBox* m_content;
    QPushButton* m_save;
};

QCoro::Task<bool> showEditContentDialog(QWidget* context, ManufactureServices services);

}  // namespace kavsar::manufacture
