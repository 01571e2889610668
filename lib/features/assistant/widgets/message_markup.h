#pragma once

#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace kavsar::assistant {

// The small mark-up that assistant answers and staff chat messages may carry, read into what
// a message shows. Every form lies within one line except the white space of a location.

// "lat:41.3,lng:69.2": both numbers exactly as written, never parsed.
struct MessageLocation {
    QString latitude;
    QString longitude;

    bool operator==(const MessageLocation&) const = default;
};

// "[label](/kind)" or "[label](/kind/id)": an in-app reference that becomes a button.
struct MessageReference {
    enum class Kind { product, customer, outlay, trade };

    QString label;
    Kind kind = Kind::product;
    // None when no "/" follows the kind; empty when one follows it directly.
    std::optional<QString> id;

    bool operator==(const MessageReference&) const = default;
};

// One piece of a paragraph: plain text, a highlighted "[word]" without its brackets, or a
// "<tel>number</tel>" chip with the number as written.
struct InlineRun {
    enum class Kind { plain, highlight, phone };

    Kind kind = Kind::plain;
    QString text;

    bool operator==(const InlineRun&) const = default;
};

// A paragraph and the buttons of the references taken out of it, in order.
struct NormalText {
    std::vector<InlineRun> runs;
    std::vector<MessageReference> references;

    bool operator==(const NormalText&) const = default;
};

// What a whole message shows, top to bottom: the location card (when there is one), the
// paragraph with its buttons, and the video card (only without a location).
struct MessageLayout {
    std::optional<MessageLocation> location;
    NormalText text;
    std::optional<QString> videoId;

    bool operator==(const MessageLayout&) const = default;
};

// The patterns of the forms, shared so that every reader finds the same matches.
const QRegularExpression& locationPattern();
const QRegularExpression& videoPattern();
const QRegularExpression& referencePattern();
const QRegularExpression& phonePattern();
const QRegularExpression& highlightPattern();

// Runs of two or more line breaks become one, then the ends are trimmed.
QString cleanText(const QString& text);
// Every match of `pattern` removed, then cleaned.
QString removeAndClean(const QString& text, const QRegularExpression& pattern);

MessageLayout layoutMessage(const QString& text);
NormalText normalText(const QString& text);
// Phone chips, highlights and plain runs of a piece of text without references.
std::vector<InlineRun> inlineRuns(const QString& text);
// Highlights and plain runs only.
std::vector<InlineRun> highlightRuns(const QString& text);

// The word that names a reference's kind in its path ("product" for "/product/7").
QString referenceKindName(MessageReference::Kind kind);

// The location a reference's tap opens on top of the chat; none for a product with an id,
// whose record is read first (productLocation then gives its card).
std::optional<QString> referenceLocation(const MessageReference& reference);
QString productLocation(const QString& productId);

// The search page of the first map service and the route page of the second for a location,
// on the services' bases; the coordinates are the digits, "-" and "." the pattern allows.
QUrl googleMapsLink(const QUrl& base, const MessageLocation& location);
QUrl yandexMapsLink(const QUrl& base, const MessageLocation& location);
// "tel:" and the number as written (spaces and signs kept, encoded for the address).
QUrl phoneLink(const QString& number);

}  // namespace kavsar::assistant
