#pragma once

// The label printing pages of "/barcode": the product search with its selection, and the
// selected products with the template choice and the print button.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/labels/barcode_settings.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/labels/widgets/label_preview_card.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar {
class NumberFormatStore;
class PersistentStorage;
struct BranchModel;
}  // namespace kavsar

namespace kavsar::labels {

class BranchChoice;

struct LabelPageServices {
    ApiClient& client;
    const PersistentStorage& storage;
    const Tr& tr;
    const NumberFormatStore& formats;
};

// Cards of label records under the label settings, read again each time they are drawn.
class LabelCardList : public QWidget {
    Q_OBJECT
public:
    using ButtonFactory = std::function<QWidget*(qsizetype index)>;
    using QuantityHandler = std::function<void(qsizetype index, const QString& text, QLineEdit* field)>;

    LabelCardList(const PersistentStorage& storage, const Tr& tr, const NumberFormatStore& formats,
                  ButtonFactory button, QuantityHandler quantity, QWidget* parent = nullptr);

    void setRecords(QList<LabelRecord> records);
    bool settingsRead() const { return m_settings.has_value(); }

private:
    QCoro::Task<void> readSettingsAndDraw();
    void draw();

    const PersistentStorage& m_storage;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    ButtonFactory m_button;
    QuantityHandler m_quantity;
    QList<LabelRecord> m_records;
    std::optional<BarcodeSettings> m_settings;
    LatestLoad m_draws;
    QVBoxLayout* m_column;
    QWidget* m_spinner;
    QWidget* m_cards = nullptr;
};

class SelectedProductsPage : public QWidget {
    Q_OBJECT
public:
    // `onPrinted` runs once the print job has been started (the search page empties its
    // selection).
    SelectedProductsPage(LabelPageServices services, QList<LabelRecord> selection, std::function<void()> onPrinted,
                         QWidget* parent = nullptr);

    const QList<LabelRecord>& records() const { return m_records; }
    const QList<LabelTemplate>& templates() const { return m_templates; }

private:
    QCoro::Task<void> loadTemplates();
    void removeProduct(qsizetype index);
    void updateQuantity(qsizetype index, const QString& text, QLineEdit* field);
    void print();
    void render();

    LabelPageServices m_services;
    QList<LabelRecord> m_records;
    std::function<void()> m_onPrinted;
    QList<LabelTemplate> m_templates;
    std::optional<QString> m_chosenTemplateId;
    QComboBox* m_templateChoice;
    QLabel* m_noTemplates;
    QLabel* m_empty;
    LabelCardList* m_cards;
    QWidget* m_cardsArea;
    QToolButton* m_printButton;
};

class SearchProductsBarcodePage : public QWidget {
    Q_OBJECT
public:
    explicit SearchProductsBarcodePage(LabelPageServices services, QWidget* parent = nullptr);

    const QList<LabelRecord>& results() const { return m_results; }
    const QList<LabelRecord>& selection() const { return m_selection; }
    std::optional<QString> chosenBranchId() const;

    // Shows `page` over this one with a back button; going back deletes it.
    void pushPage(QWidget* page);

private:
    QCoro::Task<void> loadUserBranches();
    QCoro::Task<void> searchProducts(QString text);
    // Forgets the results and any search still on its way.
    void dropResults();
    void addProductToSelection(const LabelRecord& product, qint64 quantity);
    void setLoading(bool loading);
    // Under an empty result: what to type, or that the search found nothing.
    void renderHint();
    void updateBadge();
    void openDesigner();
    void openSelection();
    void popPage();

    LabelPageServices m_services;
    QList<LabelRecord> m_results;
    QList<LabelRecord> m_selection;
    // Only the answer of the latest search (or branch) is applied.
    LatestLoad m_searches;
    QStackedWidget* m_stack;
    BranchChoice* m_branchChoice;
    QLineEdit* m_search;
    QProgressBar* m_progress;
    QLabel* m_hint;
    bool m_searchFailed = false;
    LabelCardList* m_cards;
    QLabel* m_badge;
};

}  // namespace kavsar::labels
