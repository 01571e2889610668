#pragma once

#include "features/counter/bloc/product_matches.h"
#include "features/counter/widgets/counter_context.h"
#include "kit/widgets/app_dialog.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class QToolButton;

namespace kavsar::counter {

class PagedResults;
class ScannerDialog;

// The counter's product search box. What a seller types and what a keyboard-wedge scanner
// types (the code, then Enter) arrive in the same field, which keeps the focus. A scanned
// code is taken out of the field the moment Enter arrives, so the next code's keystrokes are
// never wiped by the answer to the previous one; the controller numbers every answered
// lookup, and each answer with one product adds that product, however close together the
// scans come and even when the same product is scanned again.
class SelectProduct : public QWidget {
    Q_OBJECT

public:
    SelectProduct(CounterContext& context, bool backing, QWidget* parent = nullptr);
    ~SelectProduct() override;

    QLineEdit* field() const { return m_field; }
    // Empties the box, closes the result panel and takes the focus back.
    void forceClearAndRefocus();
    void openScanner();
    void openCatalogue();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ScannerDialog;

    void onTextEdited(const QString& text);
    void onTypingPaused();
    void onSubmit();
    void onStateChanged();
    // Sends AddProduct. `clearText`: the box holds the query that found the product.
    void addProduct(const ProductForTradeModel& product, double quantity, bool clearText);
    void refocus();
    void refocusAfter(int milliseconds);
    void setPanelOpen(bool open);
    void renderPanel();
    std::optional<ProductForTradeModel> offlineProductWithCode(const QString& code) const;

    CounterContext& m_context;
    bool m_backing;
    QLineEdit* m_field;
    QToolButton* m_scanButton;
    QToolButton* m_catalogueButton;
    QWidget* m_panel;
    QLabel* m_panelStatus;
    QListWidget* m_results;
    QTimer* m_typingTimer;
    bool m_panelOpen = false;
    PagedResults* m_shownResults;
    // The prices of the shown rows are written for this kind of sale.
    std::pair<bool, bool> m_shownFor{false, false};

    // What the listeners compare the next state with.
    qint64 m_lastScanSerial = 0;
    TradeStatus m_previousStatus = TradeStatus::initial;
    ProductMatches m_previousSearch;
    bool m_previousCartEmpty = true;
    // The weight of an offline code that went to the local search.
    std::optional<double> m_pendingQuantity;

    QPointer<ScannerDialog> m_scanner;
};

// The camera dialog of the search box: each code is taken once while it stays open.
class ScannerDialog : public AppDialog {
    Q_OBJECT

public:
    ScannerDialog(SelectProduct& box, std::unique_ptr<CameraScanner> camera, QWidget* parent);
    ~ScannerDialog() override;

    void handleDetection(const QStringList& rawValues);

private:
    // `tone`: "good", "bad" or "warning". `pause`: detections are ignored while the notice shows.
    void showNotice(const QString& text, const QString& tone, int milliseconds, bool pause);
    void setNoticeTone(const QString& tone);
    void setLineColor(bool green);

    SelectProduct& m_box;
    std::unique_ptr<CameraScanner> m_camera;
    const bool m_offline;
    QSet<QString> m_scannedCodes;
    bool m_noticeShown = false;
    QLabel* m_notice;
    QWidget* m_line;
    quint64 m_lineGeneration = 0;
};

}  // namespace kavsar::counter
