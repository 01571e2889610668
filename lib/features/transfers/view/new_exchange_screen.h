#pragma once

// The transfer editor: a new transfer or request, or a stored transfer edited. It says when
// it is done through `finished`; whoever opened it closes this editor, and only it.
// Products are picked by a typed search that adds what it finds, or in a table of found
// products where a quantity is typed for each. A new document outlives a session the server
// ends, kept for the same user's next transfer list page to open again as a new document.

#include "core/page_fwd.h"
#include "features/counter/widgets/camera_scanner.h"
#include "features/transfers/transfer_editor_bloc.h"
#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QDialog;
class QTimer;

namespace kavsar {
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::transfers {

class TintedNote;

// The preference key under which a new transfer being entered is kept.
inline constexpr const char* kTransferDraftKey = "transfer_draft";

class NewExchangeScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClosePause = 1200;
    static constexpr int kSearchPause = 500;
    // From this width the selection table shows rows under a header, below it cards.
    static constexpr int kWideTable = 760;
    // After a scanned code is handled the camera is not heard for this long.
    static constexpr int kScanPause = 1200;
    // The picking panel's height, in the fields and where it stays at the top.
    static constexpr int kPickingHeight = 136;
    // How long a notice stands; a product a scan added and a save's confirmation are told briefly.
    static constexpr int kNoticeTime = 3000;
    static constexpr int kShortNotice = 1000;

    // With `drafts` a new document (not one of a purchase's goods) is kept when the server
    // ends the session.
    NewExchangeScreen(ApiClient& client, const Tr& tr, TransferEditorInput input, QWidget* parent = nullptr,
                      counter::CameraScannerFactory cameras = {}, SessionDrafts* drafts = nullptr);
    ~NewExchangeScreen() override;

    TransferEditorBloc& bloc() const { return *m_bloc; }
    // The notice shown, or the empty text.
    QString message() const;

Q_SIGNALS:
    void finished(bool saved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void renderLines();
    void renderTable();
    // The card of the chosen line at `index` in quick mode.
    QWidget* lineCard(int index, QWidget* parent);
    void placePicking();
    void searchNow();
    void chooseSelectionMode(ProductSelectionMode mode);
    void searchProducts(const QString& text);
    void openScanner();
    void showNotice(const QString& text, quint32 color, int shownFor = kNoticeTime);
    // One found product or chosen line of the selection table, as a wide row or a card.
    QWidget* tableRecord(const boost::json::object& record, bool selected, bool wide, QWidget* parent);
    QWidget* tableQuantityBox(const boost::json::object& record, const QString& key, bool selected, bool over,
                              QWidget* parent);
    QWidget* tablePriceControl(const boost::json::object& record, const QString& key, QWidget* parent);
    static void fillBranches(QComboBox* box, const QList<TransferBranch>& branches, const std::optional<QString>& id);

    ApiClient& m_client;
    const Tr& m_tr;
    std::unique_ptr<TransferEditorBloc> m_bloc;
    QLabel* m_title;
    TintedNote* m_operation;
    QComboBox* m_sender;
    QLabel* m_senderLabel = nullptr;
    QLabel* m_receiverLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QComboBox* m_receiver;
    QComboBox* m_status;
    QComboBox* m_priceType;
    QLineEdit* m_comment;
    QLineEdit* m_search;
    QPushButton* m_quickMode;
    QPushButton* m_tableMode;
    QTimer* m_searchTimer;
    QScrollArea* m_scroll;
    QWidget* m_pickingSlot;
    QWidget* m_picking;
    QWidget* m_cards;
    QVBoxLayout* m_cardRows;
    // Prices typed in the cards' cells, by line key, as typed.
    QHash<QString, QString> m_cardPriceTexts;
    QWidget* m_table;
    QVBoxLayout* m_tableRows;
    // The table's quantity and price boxes by product key, as typed: a found product and its
    // chosen line show the same text, which a rebuild of the table keeps. Forgotten when the
    // selection mode changes.
    QHash<QString, QString> m_quantityTexts;
    QHash<QString, QString> m_priceTexts;
    bool m_tableWide = false;
    counter::CameraScannerFactory m_cameras;
    QPushButton* m_scan;
    QDialog* m_scanner = nullptr;
    // A scanned code is being handled: the camera's detections meanwhile are dropped.
    bool m_scanBusy = false;
    QLabel* m_total;
    QLabel* m_message;
    QTimer* m_messageTimer;
    QWidget* m_busy;
    QWidget* m_footer;
    QPushButton* m_save;
    int m_noticeShown = 0;
    bool m_closing = false;
};

}  // namespace kavsar::transfers
