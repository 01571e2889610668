#pragma once

// The document of the transfer editor: the operation, the two branches, status, date,
// comment, price type and lines, how lines are priced, and the body a save sends.

#include "core/formats/number_format.h"

#include <boost/json/object.hpp>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace kavsar::transfers {

enum class ExchangeOperationMode { request, transfer };

inline const QString kPriceBuy = QStringLiteral("BUY_PRICE");
inline const QString kPriceSale = QStringLiteral("SALE_PRICE");
inline const QString kPriceWholesale = QStringLiteral("WHOLESALE_PRICE");
inline const QString kPriceCustom = QStringLiteral("CUSTOM");

struct PriceTypeChoice {
    QString id;
    QString label;
};
// The price type dropdown's entries, in their order.
const QList<PriceTypeChoice>& transferPriceTypes();

// {"id", "name"} of a branch.
struct TransferBranch {
    QString id;
    QString name;
    bool operator==(const TransferBranch&) const = default;
};

// One product of the document.
struct TransferLine {
    std::optional<QString> productId;
    std::optional<QString> productTypePriceId;  // an empty id names no variant
    std::optional<QString> productExchangeId;   // only in lines read from a stored transfer
    QString name;
    QString measurementName;
    double amount = 0;  // the sender's stock when the product was found
    QString barcode;
    double buyPrice = 0;
    double salePrice = 0;
    double grossPrice = 0;
    double distributedPrice = 0;
    QString quantityText;  // as typed, or as the editor set it

    // A line of a product search entry, at `quantity`.
    static TransferLine fromSearchEntry(const boost::json::object& entry, const QString& quantity);
    // A line of a stored transfer (its stock is unknown: 0).
    static TransferLine fromStoredLine(const boost::json::object& line);

    bool operator==(const TransferLine&) const = default;
};

// The key the selection table knows a product or line by: the first of its variant id,
// product id, id, barcode and name that it has, as text; none when it has none of them.
std::optional<QString> productSelectionKey(const boost::json::object& product);
// A selected line in the shape of a product search entry, so that the table shows found
// products and chosen lines alike.
boost::json::object lineRecord(const TransferLine& line);

// The unit price of the price type for a line's own prices.
double priceOfType(const QString& priceType, double buy, double sale, double gross);

struct TransferDocument {
    ExchangeOperationMode mode = ExchangeOperationMode::transfer;
    std::optional<QString> editedId;  // set: a stored transfer is edited
    std::optional<QString> senderId;
    std::optional<QString> receiverId;
    std::optional<QString> statusId;
    QDate date;
    QString description;
    QString priceType = kPriceBuy;
    QList<TransferLine> lines;

    bool isEdit() const { return editedId.has_value(); }

    // Fills the document from a stored transfer. "operationType" is compared without regard
    // to letter case, so a request stays a request when it is saved again.
    static TransferDocument fromStoredTransfer(const boost::json::object& transfer);

    // The defaults of a new document once the branches are known.
    void chooseDefaults(const QList<TransferBranch>& userBranches, const QList<TransferBranch>& businessBranches,
                        const std::optional<QString>& preferredSender, const std::optional<QString>& firstStatus);
    // A sender choice empties the lines: stock and found products belong to the sender.
    void chooseSender(const QString& id, const QList<TransferBranch>& businessBranches);
    void chooseReceiver(const QString& id, const QList<TransferBranch>& businessBranches);
    void choosePriceType(const QString& priceType);

    // The selected line that a search entry or line stands for, or -1.
    int findLine(const boost::json::object& product) const;
    double priceFor(const boost::json::object& product) const;
    // Adds one of a found product, or one more of a line already chosen.
    void addProduct(const boost::json::object& entry, const NumFormatConfig& format);
    // A quantity typed for a product of the selection table: a new line at `quantity` (priced
    // at `typedPrice` when one was typed for the product), the quantity of its line, or, at 0
    // or less, no line.
    void setTableQuantity(const boost::json::object& product, double quantity, std::optional<double> typedPrice);
    // The quantity of the product's line as it reads in `format`; 0 without a line.
    double selectedQuantity(const boost::json::object& product, const NumFormatConfig& format) const;

    // The sum of quantity × unit price, rounded to the so'm's cents; a quantity that does
    // not read counts 0.
    double total(const NumFormatConfig& format) const;

    // The body of a save, or the message that blocks it. Quantities are sent as the numbers
    // they read as in the chosen format; a quantity that does not read, or is 0 or less,
    // blocks the save.
    std::variant<boost::json::object, QString> saveBody(const QString& businessId, const NumFormatConfig& format) const;

    // The document as a draft kept when the server ends the session, and back. A draft is of
    // a new document: it names no stored transfer and none of a stored transfer's lines.
    // fromDraft throws for what is no draft.
    boost::json::object draftJson() const;
    static TransferDocument fromDraft(const boost::json::value& json);
    // After chooseDefaults, the choices of the kept draft `typed` wherever they are still
    // offered: the user's own side (the sender of a transfer, the receiver of a request) among
    // `userBranches`, the other among `businessBranches`, the status among `statusIds`. The
    // lines go when the sender is no longer theirs: found stock belongs to its branch.
    void keepChoices(const TransferDocument& typed, const QList<TransferBranch>& userBranches,
                     const QList<TransferBranch>& businessBranches, const QStringList& statusIds);

    bool operator==(const TransferDocument&) const = default;
};

}  // namespace kavsar::transfers
