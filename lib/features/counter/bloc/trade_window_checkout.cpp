// A sale sent (new, edited, or a payment into a stored one), finished once it stands, and
// left for later.

#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/bloc/trade_window_steps.h"

#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/trade_payment_once.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace kavsar::counter {

using namespace trade_window_steps;

namespace {

QString decimalText(double value) {
    return QString::fromStdString(toolkit::json::toText(boost::json::value(value)));
}

QString isoLocal(const QDateTime& moment) {
    return moment.toString(Qt::ISODateWithMs);
}

// A payment row as the sale records define it: "paidSum" in som and "paidSumDollar" in
// dollars, a dollar payment carrying its dollars alone (as stored sales come back). The
// counter holds every row in the sale's currency, so a row typed in the other currency is
// turned back at the sale's rate.
PaymentUploadModel paymentToSend(PaymentUploadModel row, bool dollarSale, double rate) {
    const double inSaleCurrency = row.paidSum;
    if (row.isDollar) {
        row.paidSumDollar = dollarSale ? inSaleCurrency : roundMoney(inSaleCurrency / rate);
        row.paidSum = 0.0;
    } else {
        row.paidSum = dollarSale ? roundMoney(inSaleCurrency * rate) : inSaleCurrency;
        row.paidSumDollar = 0.0;
    }
    return row;
}

// A receipt that did not print is told through `failed`: the printer not reached, the sale
// not read back, the receipt not made.
QCoro::Task<void> printTradeReceipt(TradeRepository& trades, ApiClient& client, sales::TradeReceiptPrinter printer,
                                    QString tradeId, TradeUploadModel sale,
                                    std::function<void(std::exception_ptr)> failed) {
    auto info = std::make_unique<sales::TradeInfoBloc>(trades);
    info->add(sales::TradeInfoLaoded{tradeId});
    while (std::holds_alternative<sales::TradeInfoInitial>(info->state()) ||
           std::holds_alternative<sales::TradeInfoLaoding>(info->state())) {
        auto stateChangeCall = qCoro(info.get(), &toolkit::bloc::BlocBase::stateChanged);
        co_await stateChangeCall;
    }
    if (const auto* failure = std::get_if<sales::TradeInfoFailure>(&info->state())) {
        qCWarning(lcTradeWindow).noquote() << QStringLiteral("Chek uchun savdo o'qilmadi: ") + failure->text;
        failed(std::make_exception_ptr(std::runtime_error(failure->text.toStdString())));
        co_return;
    }
    info.reset();
    try {
        auto printerCall = printer(tradeId, client, std::move(sale));
        co_await printerCall;
    } catch (const std::exception& error) {
        // The full failure goes to the log; the page puts the printer's and the receipt's own
        // words in the user's language when it tells them.
        logFailure(QStringLiteral("Chek chiqarilmadi"), error);
        failed(std::current_exception());
    }
}

}  // namespace

PaymentStatusModel TradeWindowBloc::getTradesStatus(const TradeUploadModel& sale) const {
    const double paid = roundMoney(sale.paidSum);
    const double debt = roundMoney(sale.debtSum);
    const QString name = paid == 0   ? QStringLiteral("TOLANMAGAN")
                         : debt != 0 ? QStringLiteral("QISMAN_TOLANGAN")
                                     : QStringLiteral("TOLANGAN");
    for (const PaymentStatusModel& status : state().payStatuses) {
        if (status.status == name)
            return status;
    }
    throw std::runtime_error("pay status " + name.toStdString() + " is not among the server's statuses");
}

QList<ProductTraderDto> TradeWindowBloc::updateProductQuantities(const QList<ProductTraderDto>& loadedLines,
                                                                 const QList<ProductTraderDto>& cartLines) {
    QList<ProductTraderDto> lines;
    lines.reserve(cartLines.size());
    for (const ProductTraderDto& cartLine : cartLines) {
        const auto loaded = std::find_if(loadedLines.begin(), loadedLines.end(), [&](const ProductTraderDto& line) {
            return line.productId == cartLine.productId;
        });
        ProductTraderDto line = loaded != loadedLines.end() ? *loaded : cartLine;
        line.tradedQuantity = cartLine.tradedQuantity;
        lines.append(line);
    }
    return lines;
}

namespace {

// The same sale, whenever it is dated and however it is paid: its branch, seller, customer,
// currency, lines and total.
QString saleIdentity(const TradeUploadModel& sale) {
    boost::json::array lines;
    for (const ProductTraderDto& line : sale.productTraderDto)
        lines.push_back(line.toJson());
    const boost::json::object identity{{"branchId", toolkit::json::toJsonString(sale.branchId)},
                                       {"userId", toolkit::json::toJsonString(sale.userId)},
                                       {"customerId", toolkit::json::toJsonString(sale.customerId)},
                                       {"dollarTrade", sale.dollarTrade},
                                       {"totalSum", sale.totalSum},
                                       {"lines", std::move(lines)}};
    return QString::fromStdString(toolkit::json::toText(identity));
}

// POST trade; the new sale's id, empty when the answer names none.
QCoro::Task<QString> postSale(TradeRepository& trades, TradeUploadModel request) {
    const boost::json::object answer = co_await trades.addTrade(std::move(request));
    const boost::json::value* object = objectIn(&answer);
    if (!object || !object->is_object())
        throw std::runtime_error("the answer to a new sale holds no record");
    const QString tradeId = toolkit::json::Reader(*object).anyAsText("tradeId");
    co_return tradeId;
}

}  // namespace

void TradeWindowBloc::startReceipt(QString tradeId, TradeUploadModel sale) {
    if (!m_receiptPrinter) {
        qCWarning(lcTradeWindow).noquote() << QStringLiteral("Chek printeri sozlanmagan, savdo: ") + tradeId;
        return;
    }
    const QPointer<TradeWindowBloc> self(this);
    printTradeReceipt(m_trades, m_apiClient, m_receiptPrinter, std::move(tradeId), std::move(sale),
                      [self](std::exception_ptr failure) {
                          if (self)
                              self->add(ReceiptNotPrinted{std::move(failure)});
                      });
}

void TradeWindowBloc::finishSale(const QString& tradeId, const SentSale& sale, Emitter& emit) {
    if (tradeId.isEmpty())
        qCWarning(lcTradeWindow) << "the accepted sale has no tradeId: no receipt";
    else if (sale.printReceipt)
        startReceipt(tradeId, sale.request);
    emit(emit.state().copyWith({.status = TradeStatus::submitSuccess}));
    // The sale stands: its cart goes now, and the debt is written beside the next sale, so that
    // lines scanned meanwhile are neither cleared with it nor waiting on it.
    add(ClearTrade{});
    if (sale.booking)
        add(BookSaleDebt{sale.customerId, *sale.booking});
}

QCoro::Task<void> TradeWindowBloc::onBookSaleDebt(const BookSaleDebt& event, Emitter& emit) {
    CustomerRepaymentModel booking = event.booking;
    booking.payDate = isoLocal(now());
    CustomerRepository& customers = m_customers;
    const QString customerId = event.customerId;
    auto bookingCall = m_bookings.sendWhole(
        CustomerRepository::repaymentIdentity(customerId, booking),
        [&customers, customerId, booking]() -> QCoro::Task<QString> {
            const bool booked = co_await customers.addCustomerRepayment(customerId, booking);
            if (!booked)
                throw PlainException(QStringLiteral("server qabul qilmadi"));
            co_return QString();
        },
        [&customers, customerId, booking](qint64 sentAtMs) -> FindWrite {
            return [&customers, customerId, booking, sentAtMs] {
                return customers.findLostRepayment(customerId, booking, sentAtMs);
            };
        });
    const WriteResult booked = co_await bookingCall;
    if (!emit.isActive())
        co_return;
    if (booked.outcome == WriteOutcome::Unknown) {
        qCWarning(lcTradeWindow) << "the customer's debt may or may not be written";
        emit(emit.state().copyWith(
            {.status = TradeStatus::failure, .errorText = QString::fromLatin1(kFollowUpUnknownKey)}));
        co_return;
    }
    // The sale stands; the seller must know that the customer's debt was not written.
    if (booked.outcome == WriteOutcome::Failed) {
        const QString text = QStringLiteral("Qarzni yozishda xatolik: ") + failureText(booked.failure);
        qCWarning(lcTradeWindow).noquote() << text;
        emit(emit.state().copyWith({.status = TradeStatus::failure, .errorText = text}));
    }
}

QCoro::Task<void> TradeWindowBloc::onManyPaymentsSubmited(const ManyPaymentsSubmited& event, Emitter& emit) {
    if (emit.state().status == TradeStatus::loading)
        co_return;
    if (event.addOnly && !event.tradeId.trimmed().isEmpty()) {
        auto addPaymentOnlyCall = addPaymentOnly(event, emit);
        co_await addPaymentOnlyCall;
        co_return;
    }
    auto submitSaleCall = submitSale(event, emit);
    co_await submitSaleCall;
}

QCoro::Task<void> TradeWindowBloc::addPaymentOnly(const ManyPaymentsSubmited& event, Emitter& emit) {
    const QList<PaymentUploadModel> rows = emit.state().manyPayments;
    if (rows.isEmpty())
        co_return;
    const auto withAmount = std::find_if(rows.begin(), rows.end(), [](const PaymentUploadModel& row) {
        return row.paidSum > 0 || row.paidSumDollar > 0;
    });
    const PaymentUploadModel row = withAmount != rows.end() ? *withAmount : rows.first();
    const TradeWindowState& current = emit.state();
    const PaymentUploadModel sent = paymentToSend(row, isDollarSale(current), current.exchangeRate);
    emit(emit.state().copyWith({.status = TradeStatus::loading}));
    // A like payment whose answer was lost, from this counter, the instalments page or before a
    // restart, is looked for among the sale's payments first.
    auto paying = payIntoTradeOnce(m_payments, m_trades, event.tradeId.trimmed(), sent.toJson());
    const WriteResult result = co_await paying;
    if (!emit.isActive())
        co_return;
    switch (result.outcome) {
    case WriteOutcome::Done:
        emit(emit.state().copyWith({.status = TradeStatus::submitSuccess}));
        break;
    case WriteOutcome::Unknown:
        emit(emit.state().copyWith(
            {.status = TradeStatus::submitFailure, .errorText = QString::fromLatin1(kOutcomeUnknownKey)}));
        break;
    case WriteOutcome::Failed:
        emit(emit.state().copyWith({.status = TradeStatus::submitFailure, .errorText = failureText(result.failure)}));
        break;
    }
}

QCoro::Task<void> TradeWindowBloc::submitSale(const ManyPaymentsSubmited& event, Emitter& emit) {
    emit(emit.state().copyWith({.status = TradeStatus::loading}));
    if (emit.state().manyPayments.isEmpty()) {
        emit(emit.state().copyWith(
            {.status = TradeStatus::submitFailure, .errorText = QStringLiteral("To'lovlar kiritilmadi!")}));
        co_return;
    }
    try {
        QString sellerId;
        if (emit.state().selectedTrader) {
            sellerId = emit.state().selectedTrader->id;
        } else {
            auto getUserIdCall = m_users.getUserId();
            sellerId = co_await getUserIdCall;
            if (!emit.isActive())
                co_return;
        }
        // The state at the moment of sending: the cart, rows and customer as the seller saw them.
        const TradeWindowState sent = emit.state();
        const bool dollarSale = isDollarSale(sent);
        const QList<PaymentUploadModel> rows = sent.manyPayments;
        double dollarRows = 0.0;
        double somRows = 0.0;
        bool anyDollar = false;
        QList<PaymentUploadModel> payments;
        for (const PaymentUploadModel& row : rows) {
            (row.isDollar ? dollarRows : somRows) += row.paidSum;
            anyDollar = anyDollar || row.isDollar;
            payments.append(paymentToSend(row, dollarSale, sent.exchangeRate));
        }
        dollarRows = roundMoney(dollarRows);
        somRows = roundMoney(somRows);
        const double paid = roundMoney(dollarRows + somRows);
        const double due = sent.amountDue();
        // Both sides are whole tiyin, so a remainder under 0.01 cannot survive as a debt.
        const double debt = paid < due ? roundMoney(due - paid) : 0.0;
        const double balance = event.changeGiven ? roundMoney(due - paid) : roundMoney(-somRows);

        TradeUploadModel request = sent.tradeUploadModel;
        request.customerId = sent.customer ? sent.customer->id : QString();
        request.userId = sellerId;
        request.branchId = sent.branch ? sent.branch->id : QString();
        request.payDate = isoLocal(now());
        // The label is the currency of the sums sent (the lines, the total, what was paid),
        // which is the sale's: a dollar note taken for a som sale does not make it a dollar sale.
        request.dollarTrade = dollarSale;
        request.dollar = dollarSale ? QStringLiteral("DOLLAR") : QStringLiteral("SOM");
        request.paidSum = paid;
        request.debdSum = balance;
        request.debtSum = debt;
        request.invoice = sent.invoice;
        // The dollars handed over.
        request.dollarPrice = decimalText(dollarSale ? dollarRows : roundMoney(dollarRows / sent.exchangeRate));
        request.paymentDtoList = payments;
        request.productTraderDto =
            updateProductQuantities(sent.tradeUploadModel.productTraderDto, sent.selectedProducts);
        request.totalSum = sent.totalSum();
        request.tradeDescription = QString();
        request.backing = sent.tradeId.has_value();
        request.isSuccess = anyDollar && std::isfinite(debt);
        request.paymentStatusId = getTradesStatus(request).id;

        if (sent.tradeId) {
            std::exception_ptr refused;
            try {
                auto editTradeCall = m_trades.editTrade(*sent.tradeId, request);
                co_await editTradeCall;
            } catch (...) {
                refused = std::current_exception();
            }
            if (!emit.isActive())
                co_return;
            // A refused edit is a failure of the edit: sending the body again as a new sale
            // would leave the stored sale in place and book the goods twice.
            if (refused) {
                emit(emit.state().copyWith(
                    {.status = TradeStatus::submitFailure,
                     .errorText = kavsar::failureText(QStringLiteral("Savdoni tahrirlab bo'lmadi"), refused)}));
                co_return;
            }
            emit(emit.state().copyWith({.status = TradeStatus::submitSuccess}));
            add(ClearTrade{});
            co_return;
        }

        // The customer's debt (or what was left with the customer) is written once the sale stands.
        std::optional<CustomerRepaymentModel> booking;
        if (!event.changeGiven && request.totalSum > 0) {
            if (!sent.customer || !sent.branch) {
                qCDebug(lcTradeWindow) << "no customer or branch: nothing booked";
            } else {
                booking.emplace();
                booking->repayment = roundMoney(paid - due);
                booking->description = QStringLiteral("Savdo orqali qarz");
                booking->branchId = sent.branch->id;
            }
        }
        const SentSale sale{request, sent.printReceipt, sent.customer ? sent.customer->id : QString(), booking};
        const QString identity = saleIdentity(request);
        m_saleOut = SaleOut{identity, now().toMSecsSinceEpoch()};
        TradeRepository& trades = m_trades;
        // A sale whose answer said nothing is looked for first, from this counter or any other,
        // before this run of the program or in it. Found, and the same cart, it is the one
        // finished; a cart changed since is another sale and still goes out.
        auto sending = m_sales.sendWhole(
            identity, [&trades, request] { return postSale(trades, request); },
            [&trades, request](qint64 sentAtMs) -> FindWrite {
                return [&trades, request, sentAtMs] { return trades.findLostTrade(request, sentAtMs); };
            });
        const WriteResult result = co_await sending;
        if (!emit.isActive())
            co_return;
        m_saleOut.reset();
        // The sale found is finished as it was sent, receipt and booking included, when this
        // counter sent it; one sent elsewhere is finished as this cart would be.
        const SentSale done =
            result.earlier && m_lostSale && m_lostSale->identity == identity ? m_lostSale->sale : sale;
        if (result.sent && result.askBeforeResend)
            m_lostSale = LostSale{identity, sale};
        else if (!m_sales.holdsLost())
            m_lostSale.reset();
        if (result.outcome == WriteOutcome::Unknown) {
            emit(emit.state().copyWith(
                {.status = TradeStatus::failure, .errorText = QString::fromLatin1(kOutcomeUnknownKey)}));
            co_return;
        }
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        finishSale(result.id, done, emit);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!emit.isActive())
            co_return;
        m_saleOut.reset();
        try {
            std::rethrow_exception(failure);
        } catch (const TradeBackendFailure& error) {
            emit(emit.state().copyWith(
                {.statusCode = error.statusCode(), .status = TradeStatus::failure, .errorText = error.message()}));
        } catch (...) {
            emit(withErrorStep(emit.state(), failure));
        }
    }
}

std::optional<KeptCart> TradeWindowBloc::leave() {
    const TradeWindowState& current = state();
    if (current.selectedProducts.isEmpty())
        return std::nullopt;
    // Its answer may still come and say the server holds it; the cart sent again must not
    // book it twice.
    if (m_saleOut)
        m_apiClient.writesInDoubt().addDoubt(QString::fromLatin1(TradeRepository::kTradeWrites), m_saleOut->identity,
                                             m_saleOut->sentAtMs);
    return KeptCart{current.branch ? current.branch->id : QString(),
                    current.customer,
                    current.selectedProducts,
                    current.tradeUploadModel,
                    current.manyPayments,
                    current.manyPayMethods,
                    current.priceType,
                    current.printReceipt,
                    current.selectedTrader};
}

}  // namespace kavsar::counter
