#pragma once

// The search box of the purchase form: finds products of the form's branch by name or barcode
// and turns a chosen one into a new line. Every search and every new line is an event to the
// editor's container; besides typing and picking it takes codes typed by a hand scanner, reads
// codes with the camera, creates a missing product in place, and carries the button that reads
// a whole purchase list from a photo or file.

#include "features/purchases/editor/view/purchase_services.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace kavsar::assistant {
class InlineProductCreation;
}

namespace kavsar::purchases {

class EditPurchaseBloc;
class PurchaseListRecognition;
class PurchaseScannerDialog;
struct EditPurchaseState;

class SelectProduct : public QWidget {
    Q_OBJECT

public:
    SelectProduct(const PurchaseServices& services, EditPurchaseBloc& bloc, QWidget* parent = nullptr);
    ~SelectProduct() override;

    void render(const EditPurchaseState& state);
    QLineEdit* field() const { return m_search; }
    // The camera dialog; it forgets the codes scanned while it was open before.
    void openScanner();
    PurchaseScannerDialog* scanner() const { return m_scanner; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PurchaseScannerDialog;

    void onSearchEdited(const QString& text);
    // Turns the result panel off; the creation form under it goes with it.
    void hideSuggestions();
    // The notice and the creation form for a search that found nothing.
    void showMissingProduct(const QString& text);
    // After a product was made for `text`: searches it again and puts the first product
    // whose name matches on a line, looking a few times while the search answers.
    QCoro::Task<void> attachCreatedProduct(QString text);
    // The creation dialog for an unmatched item of a recognised list; a product made there is
    // searched for, so the user picks it.
    QCoro::Task<void> createRecognisedProduct(QString rawName);
    QCoro::Task<void> openProductDialog();
    void renderResults(const EditPurchaseState& state);
    // The field's icons and fill: blue while it has the focus, orange and green otherwise.
    void paintFocus(bool focused);

    PurchaseServices m_services;
    EditPurchaseBloc& m_bloc;
    bool m_panel = false;  // the result panel under the search is on
    QLineEdit* m_search;
    QAction* m_searchIcon;
    QToolButton* m_scan;
    QToolButton* m_addProduct = nullptr;
    QListWidget* m_results;
    QWidget* m_missing;
    QPointer<assistant::InlineProductCreation> m_inlineCreation;
    QPointer<PurchaseScannerDialog> m_scanner;
};

// The camera dialog of the purchase search: a code is added once while the dialog stays open.
class PurchaseScannerDialog : public AppDialog {
    Q_OBJECT

public:
    PurchaseScannerDialog(SelectProduct& picker, std::unique_ptr<counter::CameraScanner> camera, QWidget* parent);
    ~PurchaseScannerDialog() override;

    // One picture's codes: the first one is taken, unless a code is still being handled.
    void handleDetection(const QStringList& rawValues);
    bool isHandling() const { return m_handling; }
    QString notice() const;
    bool lineIsGreen() const { return m_lineGreen; }

private:
    QCoro::Task<void> handleCode(QString code);
    // `tone` ("error", "warning" or "success") names the notice's colour in the sheet.
    void showNotice(const QString& text, const char* tone, int milliseconds);
    void setLineColor(bool green);

    SelectProduct& m_picker;
    std::unique_ptr<counter::CameraScanner> m_camera;
    QSet<QString> m_scannedCodes;
    bool m_handling = false;
    bool m_lineGreen = false;
    quint64 m_noticeGeneration = 0;
    quint64 m_lineGeneration = 0;
    QLabel* m_notice;
    QWidget* m_line;
};

}  // namespace kavsar::purchases
