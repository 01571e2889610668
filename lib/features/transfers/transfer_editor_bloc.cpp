#include "features/transfers/transfer_editor_bloc.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/repositories/failure_text.h"
#include "features/stock/stock_requests.h"
#include "features/transfers/exchange_service.h"

#include <QLoggingCategory>

namespace kavsar::transfers {

namespace {

Q_LOGGING_CATEGORY(lcTransferEditor, "kavsar.products.transfer_editor")

}  // namespace

TransferEditorBloc::TransferEditorBloc(ApiClient& client, TransferEditorInput input, NumFormatConfig format,
                                       QObject* parent)
    : Bloc(TransferEditorState{}, parent),
      m_client(client),
      m_service(std::make_unique<ExchangeService>(client)),
      m_transfers(client.writesInDoubt(), QStringLiteral("branch-transfer")),
      m_input(std::move(input)),
      m_format(std::move(format)) {
    namespace bloc = toolkit::bloc;
    namespace ev = transfer_editor_event;
    on(&TransferEditorBloc::onStarted, bloc::droppable());
    on(&TransferEditorBloc::onSubmitWanted, bloc::droppable());
    // Found products belong to the sender's stock: another sender empties them with the lines.
    on<ev::SenderChosen>([](const ev::SenderChosen& event, Emitter& emit) {
        TransferEditorState next = emit.state();
        if (next.saving)
            return;
        next.document.chooseSender(event.id, next.businessBranches);
        next.tableResults.clear();
        next.typedPrices.clear();
        emit(std::move(next));
    });
    on<ev::ReceiverChosen>([](const ev::ReceiverChosen& event, Emitter& emit) {
        TransferEditorState next = emit.state();
        if (next.saving)
            return;
        const std::optional<QString> sender = next.document.senderId;
        next.document.chooseReceiver(event.id, next.businessBranches);
        if (next.document.senderId != sender) {
            next.tableResults.clear();
            next.typedPrices.clear();
        }
        emit(std::move(next));
    });
    on(&TransferEditorBloc::onTableSearchWanted);
    on<ev::SelectionModeChosen>([this](const ev::SelectionModeChosen& event, Emitter& emit) {
        if (event.mode == emit.state().selectionMode)
            return;
        m_searches.supersede();
        TransferEditorState next = emit.state();
        next.selectionMode = event.mode;
        next.tableResults.clear();
        emit(std::move(next));
    });
    on<ev::SearchEmptied>([this](const ev::SearchEmptied&, Emitter& emit) {
        m_searches.supersede();
        if (emit.state().selectionMode != ProductSelectionMode::table)
            return;
        TransferEditorState next = emit.state();
        next.tableResults.clear();
        emit(std::move(next));
    });
    on<ev::TableQuantityTyped>([this](const ev::TableQuantityTyped& event, Emitter& emit) {
        const std::optional<QString> key = productSelectionKey(event.product);
        const QHash<QString, double>& typed = emit.state().typedPrices;
        const std::optional<double> price =
            key && typed.contains(*key) ? std::optional<double>(typed.value(*key)) : std::nullopt;
        change(emit,
               [&](TransferDocument& document) { document.setTableQuantity(event.product, event.quantity, price); });
    });
    on<ev::TablePriceTyped>([](const ev::TablePriceTyped& event, Emitter& emit) {
        TransferEditorState next = emit.state();
        if (next.saving)
            return;
        if (const int at = next.document.findLine(event.product); at >= 0)
            next.document.lines[at].distributedPrice = event.price;
        else if (const std::optional<QString> key = productSelectionKey(event.product))
            next.typedPrices.insert(*key, event.price);
        emit(std::move(next));
    });
    on<ev::StatusChosen>([this](const ev::StatusChosen& event, Emitter& emit) {
        change(emit, [&](TransferDocument& document) { document.statusId = event.id; });
    });
    on<ev::PriceTypeChosen>([this](const ev::PriceTypeChosen& event, Emitter& emit) {
        change(emit, [&](TransferDocument& document) { document.choosePriceType(event.type); });
    });
    on<ev::CommentTyped>([this](const ev::CommentTyped& event, Emitter& emit) {
        change(emit, [&](TransferDocument& document) { document.description = event.text; });
    });
    on<ev::QuantityTyped>([this](const ev::QuantityTyped& event, Emitter& emit) {
        change(emit, [&](TransferDocument& document) {
            if (event.index >= 0 && event.index < document.lines.size())
                document.lines[event.index].quantityText = event.text;
        });
    });
    on<ev::PriceTyped>([this](const ev::PriceTyped& event, Emitter& emit) {
        change(emit, [&](TransferDocument& document) {
            if (event.index >= 0 && event.index < document.lines.size())
                document.lines[event.index].distributedPrice = event.price;
        });
    });
    on<ev::LineRemoved>([this](const ev::LineRemoved& event, Emitter& emit) {
        change(emit, [&](TransferDocument& document) {
            if (event.index >= 0 && event.index < document.lines.size())
                document.lines.removeAt(event.index);
        });
    });
    on<ev::ProductsFound>([this](const ev::ProductsFound& event, Emitter& emit) {
        change(emit, [&](TransferDocument& document) {
            for (const boost::json::object& entry : event.entries)
                document.addProduct(entry, m_format);
        });
    });
}

TransferEditorBloc::~TransferEditorBloc() = default;

void TransferEditorBloc::change(Emitter& emit, const std::function<void(TransferDocument&)>& edit) {
    TransferEditorState next = emit.state();
    if (next.saving)
        return;
    edit(next.document);
    emit(std::move(next));
}

void TransferEditorBloc::notify(Emitter& emit, TransferEditorState next, QString text, quint32 color) {
    next.notice = {emit.state().notice.serial + 1, QString(), std::move(text), color, false};
    emit(std::move(next));
}

QCoro::Task<void> TransferEditorBloc::onStarted(const transfers::transfer_editor_event::Started&, Emitter& emit) {
    TransferEditorState next = emit.state();
    if (m_input.transfer) {
        next.document = TransferDocument::fromStoredTransfer(*m_input.transfer);
    } else if (m_input.kept) {
        next.document = *m_input.kept;
        next.document.editedId.reset();
        for (TransferLine& line : next.document.lines)
            line.productExchangeId.reset();
    } else {
        next.document.mode = m_input.mode;
        next.document.date = QDate::currentDate();
        next.document.lines = m_input.initialLines;
    }
    emit(next);
    try {
        QCoro::Task<QList<BranchModel>> readingBranches = m_client.userStorage().fetchBranches();
        const QList<BranchModel> stored = co_await readingBranches;
        if (!emit.isActive())
            co_return;
        QList<TransferBranch> userBranches;
        for (const BranchModel& branch : stored)
            userBranches.append({branch.id, branch.name});
        QCoro::Task<std::optional<QList<TransferBranch>>> readingBusiness = m_service->businessBranches();
        const std::optional<QList<TransferBranch>> business = co_await readingBusiness;
        if (!emit.isActive())
            co_return;
        QCoro::Task<QList<boost::json::object>> readingStatuses = m_service->statuses();
        const QList<boost::json::object> statuses = co_await readingStatuses;
        if (!emit.isActive())
            co_return;
        next = emit.state();
        next.userBranches = userBranches;
        next.businessBranches = business.value_or(userBranches);
        next.statuses.assign(statuses.begin(), statuses.end());
        if (!next.document.isEdit()) {
            const std::optional<QString> firstStatus =
                statuses.isEmpty() ? std::nullopt
                                   : std::optional<QString>(stock::shownValue(statuses.first().if_contains("id")));
            const TransferDocument typed = next.document;
            next.document.chooseDefaults(next.userBranches, next.businessBranches, m_input.preferredSender,
                                         firstStatus);
            if (m_input.kept) {
                QStringList statusIds;
                for (const boost::json::object& status : statuses)
                    statusIds.append(stock::shownValue(status.if_contains("id")));
                next.document.keepChoices(typed, next.userBranches, next.businessBranches, statusIds);
            }
        }
        next.loading = false;
        next.loaded = true;
        emit(next);
    } catch (const std::exception& error) {
        qCWarning(lcTransferEditor).noquote() << "the editor's branches did not load:" << error.what();
        if (!emit.isActive())
            co_return;
        next = emit.state();
        next.loading = false;
        emit(next);
    }
}

QCoro::Task<void> TransferEditorBloc::onTableSearchWanted(
    const transfers::transfer_editor_event::TableSearchWanted& event, Emitter& emit) {
    const std::optional<QString> sender = emit.state().document.senderId;
    if (!sender) {
        notify(emit, emit.state(), QStringLiteral("Avval jo‘natuvchi filialni tanlang!"), 0xFFFF9800);
        co_return;
    }
    const LatestLoad::Ticket generation = m_searches.start();
    std::optional<QList<boost::json::object>> found;
    try {
        QCoro::Task<std::optional<QList<boost::json::object>>> searching =
            stock::searchBranchProducts(m_client, *sender, event.text);
        found = co_await searching;
    } catch (const NoStoredToken&) {
        co_return;
    } catch (const std::exception& error) {
        qCWarning(lcTransferEditor).noquote() << "the table search failed:" << error.what();
        if (!emit.isActive() || !m_searches.isNewest(generation))
            co_return;
        TransferEditorState next = emit.state();
        next.tableResults.clear();
        notify(emit, std::move(next), QStringLiteral("⚠️ Qidirishda xatolik yuz berdi"), 0xFFF44336);
        co_return;
    }
    if (!emit.isActive() || !m_searches.isNewest(generation) ||
        emit.state().selectionMode != ProductSelectionMode::table)
        co_return;
    TransferEditorState next = emit.state();
    next.tableResults.clear();
    if (found)
        next.tableResults.assign(found->begin(), found->end());
    emit(std::move(next));
}

QCoro::Task<void> TransferEditorBloc::onSubmitWanted(const transfers::transfer_editor_event::SubmitWanted&,
                                                     Emitter& emit) {
    if (!emit.state().loaded || emit.state().saving || emit.state().saved)
        co_return;
    TransferEditorState next = emit.state();
    const std::variant<boost::json::object, QString> body = next.document.saveBody(kBusinessIdSlot, m_format);
    if (const QString* refusal = std::get_if<QString>(&body)) {
        notify(emit, next, *refusal, 0xFFFF9800);
        co_return;
    }
    next.saving = true;
    emit(next);
    try {
        // A new transfer carries nothing that tells a resend from a new one; an edit sets the
        // stored one as it stands.
        QCoro::Task<ExchangeAnswer> saving =
            next.document.editedId ? m_service->save(next.document.editedId, std::get<boost::json::object>(body))
                                   : m_service->createOnce(m_transfers, std::get<boost::json::object>(body));
        const ExchangeAnswer answer = co_await saving;
        if (!emit.isActive())
            co_return;
        next = emit.state();
        next.saving = false;
        if (answer.unknown) {
            // It may be made: the document stays, and its transfer is looked for first.
            notify(emit, next, QString::fromLatin1(kOutcomeUnknownKey), 0xFFF44336);
            co_return;
        }
        if (!answer.accepted) {
            notify(emit, next, QStringLiteral("❌ Xatolik: ") + answer.message.value_or(QString()), 0xFFF44336);
            co_return;
        }
        next.saved = true;
        notify(emit, next,
               next.document.isEdit() ? QStringLiteral("✅ Muvaffaqiyatli yangilandi!") : QStringLiteral("✅ Saqlandi!"),
               0xFF4CAF50);
    } catch (const NoStoredToken&) {
        if (!emit.isActive())
            co_return;
        next = emit.state();
        next.saving = false;
        notify(emit, next, QStringLiteral("❌ Token topilmadi!"), 0xFFF44336);
    } catch (const std::exception& error) {
        qCWarning(lcTransferEditor).noquote() << "the transfer was not saved:" << error.what();
        if (!emit.isActive())
            co_return;
        next = emit.state();
        next.saving = false;
        notify(emit, next, QStringLiteral("⚠️ Xatolik: ") + shownReason(std::current_exception()), 0xFFF44336);
    }
}

}  // namespace kavsar::transfers
