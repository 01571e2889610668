#pragma once

#include "features/manufacturing/common/manufacture_services.h"
#include "features/manufacturing/edit_production/edit_production_bloc.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <functional>

class QResizeEvent;

namespace kavsar::manufacturing {

// The page on which one production run is recorded: branch, recipe or product made by hand,
// date, quantity, lines, description, costs, employees' salaries, defects with the products
// lost, and the shift. `close` is called with true once the run is saved.
class EditProductionPage : public QWidget {
    Q_OBJECT

public:
    EditProductionPage(const ManufactureServices& services, std::function<void(bool)> close,
                       std::function<QDateTime()> now = nullptr, QWidget* parent = nullptr);
    ~EditProductionPage() override;

    EditProductionBloc& bloc() const { return *m_bloc; }
    // True below 600 wide, where the fields stand two a row and the cost lines stacked.
    bool isNarrow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void render();
    // Reads the branch's recipes and cost types again after they failed.
    void reloadLists();
    // Each section keeps its widgets while its data allows, unless the page was `relaidOut`
    // across the narrow width.
    void renderLines(const EditProductionState& state, const EditProductionState& before, bool relaidOut = false);
    void renderCosts(const EditProductionState& state, const EditProductionState& before, bool relaidOut = false);
    void renderEmployees(const EditProductionState& state);
    void renderLost(const EditProductionState& state, const EditProductionState& before, bool relaidOut = false);
    // A sum in the chosen number format.
    QString money(double amount) const;
    // The amounts the sections put into their boxes reach the state only once the page is
    // drawn: sent while drawing, they redraw the page inside its own drawing, and the outer
    // drawing then writes the figures of the older state over the newer ones.
    void sendShownAmounts();
    // A text box that must not be left empty, with the message shown while it is.
    struct EmptyCheck {
        QLineEdit* box;
        QLabel* message;
    };
    // The boxes of the lines, the cost sums and (while there are defects) the lost lines.
    QList<EmptyCheck> emptyChecks() const;
    bool formPasses() const;
    // Shows the message of every form check that fails; the save waits for them all.
    void renderChecks();
    // Which search the shared result list answers.
    enum class Search { none, manualProduct, material, lost };
    // A field searching the branch's products for `search`: what is typed is searched, and the
    // shared result list then answers this field.
    QLineEdit* productSearch(QWidget* parent, const QString& objectName, const QString& placeholderKey, Search search);
    // A product of the shared result list chosen for the search that listed it.
    void chooseFound(int row);

    ManufactureServices m_services;
    std::function<void(bool)> m_close;
    EditProductionBloc* m_bloc;
    EditProductionState m_shown;
    bool m_manualMode = false;
    bool m_narrow = false;
    // Where a failed read of the branch's lists is told.
    QWidget* m_listsFailureSlot;
    QWidget* m_listsFailureView = nullptr;
    QGridLayout* m_top;
    QList<QWidget*> m_topFields;
    QWidget* m_staff;
    QComboBox* m_branch;
    QCheckBox* m_mode;
    QComboBox* m_content;
    QWidget* m_manualBox;
    QLineEdit* m_manualSearch;
    QLabel* m_manualChosen;
    QDateEdit* m_date;
    QLineEdit* m_quantity;
    QLabel* m_contentLabel;
    QLabel* m_contentCheck;
    QLabel* m_quantityCheck;
    QLabel* m_descriptionCheck;
    QLabel* m_shiftCheck;
    QWidget* m_materialBox;
    QLabel* m_materialTitle;
    QLabel* m_materialNote;
    QLineEdit* m_materialSearch;
    QListWidget* m_found;
    QTableWidget* m_lines;
    // The lines as cards, in place of the table on a narrow page.
    QWidget* m_lineCards;
    struct RunLineWidgets {
        QLineEdit* amount;
        QLabel* amountCheck;
        QWidget* kind;
        QLabel* price;
        QFrame* card;  // none in the table
    };
    QList<RunLineWidgets> m_lineWidgets;
    QList<EditProductionEvent> m_shownAmounts;
    QPlainTextEdit* m_description;
    QLabel* m_clean;
    QWidget* m_costBox;
    QVBoxLayout* m_costLayout;
    QList<EmptyCheck> m_costChecks;
    QLabel* m_costTotal;
    QLabel* m_salaryTotal;
    QLineEdit* m_employeeSearch;
    QListWidget* m_employeeFound;
    QTableWidget* m_employees;
    QLabel* m_noEmployees;
    QLineEdit* m_invalid;
    QWidget* m_lostBox;
    QLineEdit* m_lostSearch;
    QTableWidget* m_lost;
    // The lost lines as cards, in place of the table on a narrow page, and their prices.
    QWidget* m_lostCards;
    QList<QLabel*> m_lostPrices;
    QList<EmptyCheck> m_lostChecks;
    QLabel* m_total;
    QComboBox* m_shift;
    QPushButton* m_save;
    Search m_search = Search::none;
};

}  // namespace kavsar::manufacturing
