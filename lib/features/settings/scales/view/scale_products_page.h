#pragma once

// The products the program stored on one label scale: listed from the server, checked that
// the scale answers, added to a PLU slot and rewritten when their price changed. A write
// goes to the scale first and only then to the server record.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "core/records/products/product_for_trade_model.h"
#include "features/settings/scales/scale_connection_service.h"
#include "features/settings/scales/scale_repository.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include "kit/widgets/app_dialog.h"

#include <optional>

class QListWidget;
class QTimer;

namespace kavsar::settings {

class NoticeBar;
class ScaleSessionManager;

struct ScaleProductsServices {
    ApiClient& client;
    ScaleSessionManager& sessions;
    const Tr& tr;
};

// The answer of the add-product dialog.
struct ScaleProductSelection {
    ProductForTradeModel product;
    int plu = 0;
};

class AddScaleProductDialog : public AppDialog {
    Q_OBJECT

public:
    AddScaleProductDialog(ApiClient& client, const Tr& tr, QString branchId, QWidget* parent = nullptr);

    const std::optional<ScaleProductSelection>& selection() const { return m_answer; }
    const QList<ProductForTradeModel>& results() const { return m_results; }
    const std::optional<ProductForTradeModel>& selected() const { return m_selected; }
    // Selects the product of a result row, as a tap on it does.
    void selectRow(int row);
    QPushButton* sendButton() const { return m_send; }

private:
    QCoro::Task<void> search();
    void renderResults();
    void updateSend();

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_branchId;
    QLineEdit* m_search;
    QProgressBar* m_searching;
    QStackedWidget* m_resultsBox;
    QListWidget* m_list;
    QLineEdit* m_plu;
    QPushButton* m_send;
    QTimer* m_debounce;
    QList<ProductForTradeModel> m_results;
    std::optional<ProductForTradeModel> m_selected;
    std::optional<ScaleProductSelection> m_answer;
    LatestLoad m_searches;
};

class ScaleProductsPage : public QWidget {
    Q_OBJECT

public:
    ScaleProductsPage(ScaleProductsServices services, ScaleModel scale, QString businessId, QWidget* parent = nullptr);
    ~ScaleProductsPage() override;

    const QList<ScaleProductRecord>& records() const { return m_records; }
    bool isConnected() const { return m_connected; }
    bool isLoading() const { return m_loading; }
    NoticeBar* notice() const { return m_notice; }

    QCoro::Task<void> loadProducts();
    QCoro::Task<void> connectScale(bool showMessage = true);
    QCoro::Task<void> addProduct();
    QCoro::Task<void> updateProduct(ScaleProductRecord record);
    QCoro::Task<void> writeAndSave(std::optional<QString> recordId, int plu, ProductForTradeModel product,
                                   std::optional<int> itemCode = std::nullopt);
    // The product to write for a record: the search hit of the record's own product, or the
    // record's data when the search finds none.
    QCoro::Task<ProductForTradeModel> findProduct(ScaleProductRecord record);

Q_SIGNALS:
    void closeRequested();

private:
    void render();
    QWidget* buildProductCard(const ScaleProductRecord& record);

    ScaleProductsServices m_services;
    ScaleModel m_scale;
    QString m_businessId;
    ScaleRepository m_repository;
    ScaleConnectionService m_connection;
    QList<ScaleProductRecord> m_records;
    bool m_loading = true;
    bool m_connecting = false;
    bool m_connected = false;
    std::optional<QString> m_deviceName;

    QToolButton* m_refresh;
    QPushButton* m_connect;
    QPushButton* m_add;
    QWidget* m_summary;
    QProgressBar* m_progress;
    QVBoxLayout* m_cards;
    NoticeBar* m_notice;
};

}  // namespace kavsar::settings
