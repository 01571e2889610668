#pragma once

// The transfer editor's state: the branches and statuses it offers, the document being
// written, and its save.

#include "core/api_client/load_guards.h"
#include "core/formats/number_format.h"
#include "core/repositories/lost_answer.h"
#include "features/transfers/transfer_document.h"
#include "features/transfers/transfer_list_bloc.h"
#include "toolkit/bloc/bloc.h"

#include <boost/json/object.hpp>

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kavsar {
class ApiClient;
}

namespace kavsar::transfers {

class ExchangeService;

// How products are picked: a typed search adds what it finds (quick), or lists it in a table
// where a quantity is typed per product (table).
enum class ProductSelectionMode { quick, table };

struct TransferEditorState {
    bool loading = true;
    bool loaded = false;  // the branches were read: only then can the document be saved
    bool saving = false;
    bool saved = false;  // the server took the document: the editor closes
    QList<TransferBranch> userBranches;
    QList<TransferBranch> businessBranches;
    std::vector<boost::json::object> statuses;
    TransferDocument document;
    TransferNotice notice;
    ProductSelectionMode selectionMode = ProductSelectionMode::quick;
    std::vector<boost::json::object> tableResults;  // what the table search found
    // Prices typed in the table for found products that are not chosen yet, by product key:
    // the line made for one starts at the price it shows.
    QHash<QString, double> typedPrices;

    bool operator==(const TransferEditorState&) const = default;
};

// What the opener gives the editor.
struct TransferEditorInput {
    ExchangeOperationMode mode = ExchangeOperationMode::transfer;
    std::optional<boost::json::object> transfer;  // set: edit it
    QList<TransferLine> initialLines;
    std::optional<QString> preferredSender;
    // The lines are all the document may hold (goods of one purchase): no product search.
    bool productsFixed = false;
    // Set (and no `transfer`): a new document starts from this draft kept when a session
    // ended. Whatever it holds, it is made a new transfer, never saved over a stored one.
    std::optional<TransferDocument> kept;
};

namespace transfer_editor_event {
struct Started {};
struct SenderChosen {
    QString id;
};
struct ReceiverChosen {
    QString id;
};
struct StatusChosen {
    QString id;
};
struct PriceTypeChosen {
    QString type;
};
struct CommentTyped {
    QString text;
};
struct QuantityTyped {
    int index = 0;
    QString text;
};
struct PriceTyped {
    int index = 0;
    double price = 0;
};
struct LineRemoved {
    int index = 0;
};
struct ProductsFound {
    QList<boost::json::object> entries;
};
struct SubmitWanted {};
struct SelectionModeChosen {
    ProductSelectionMode mode = ProductSelectionMode::quick;
};
// The table search for a text; only the answer of the latest search is shown.
struct TableSearchWanted {
    QString text;
};
// The search field was emptied: a table search under way no longer counts.
struct SearchEmptied {};
struct TableQuantityTyped {
    boost::json::object product;
    double quantity = 0;
};
struct TablePriceTyped {
    boost::json::object product;
    double price = 0;
};
}  // namespace transfer_editor_event

using TransferEditorEvent =
    std::variant<transfers::transfer_editor_event::Started, transfers::transfer_editor_event::SenderChosen,
                 transfers::transfer_editor_event::ReceiverChosen, transfers::transfer_editor_event::StatusChosen,
                 transfers::transfer_editor_event::PriceTypeChosen, transfers::transfer_editor_event::CommentTyped,
                 transfers::transfer_editor_event::QuantityTyped, transfers::transfer_editor_event::PriceTyped,
                 transfers::transfer_editor_event::LineRemoved, transfers::transfer_editor_event::ProductsFound,
                 transfers::transfer_editor_event::SubmitWanted, transfers::transfer_editor_event::SelectionModeChosen,
                 transfers::transfer_editor_event::TableSearchWanted, transfers::transfer_editor_event::SearchEmptied,
                 transfers::transfer_editor_event::TableQuantityTyped,
                 transfers::transfer_editor_event::TablePriceTyped>;

class TransferEditorBloc : public toolkit::bloc::Bloc<TransferEditorEvent, TransferEditorState> {
public:
    TransferEditorBloc(ApiClient& client, TransferEditorInput input, NumFormatConfig format, QObject* parent = nullptr);
    ~TransferEditorBloc() override;

    const NumFormatConfig& numberFormat() const { return m_format; }
    // Whether a save whose answer was lost may have made the transfer.
    bool holdsLostTransfer() const { return m_transfers.holdsLost(); }

private:
    QCoro::Task<void> onStarted(const transfers::transfer_editor_event::Started& event, Emitter& emit);
    QCoro::Task<void> onSubmitWanted(const transfers::transfer_editor_event::SubmitWanted& event, Emitter& emit);
    QCoro::Task<void> onTableSearchWanted(const transfers::transfer_editor_event::TableSearchWanted& event,
                                          Emitter& emit);
    void change(Emitter& emit, const std::function<void(TransferDocument&)>& edit);
    void notify(Emitter& emit, TransferEditorState next, QString text, quint32 color);

    ApiClient& m_client;
    std::unique_ptr<ExchangeService> m_service;
    // A new transfer carries nothing that tells a resend from a new one.
    WriteOnce m_transfers;
    TransferEditorInput m_input;
    NumFormatConfig m_format;
    // Every table search, emptied field and mode switch outdates the searches still out: an
    // answer acts only while its search is the latest.
    LatestLoad m_searches;
};

}  // namespace kavsar::transfers
