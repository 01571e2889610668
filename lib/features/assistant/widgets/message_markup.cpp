#include "features/assistant/widgets/message_markup.h"

#include "kit/widgets/youtube_dialog_button.h"

#include <QRegularExpressionMatchIterator>

namespace kavsar::assistant {

namespace {

QString percentEncoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

struct ReferenceWord {
    MessageReference::Kind kind;
    const char* word;
};

constexpr ReferenceWord kReferenceWords[] = {
    {MessageReference::Kind::product, "product"},
    {MessageReference::Kind::customer, "customer"},
    {MessageReference::Kind::outlay, "outlay"},
    {MessageReference::Kind::trade, "trade"},
};

std::optional<MessageReference::Kind> referenceKindOf(const QString& word) {
    for (const ReferenceWord& entry : kReferenceWords) {
        if (word == QLatin1String(entry.word))
            return entry.kind;
    }
    return std::nullopt;
}

// Each pair of line breaks becomes one in a single pass, so three in a row leave two.
QString halveLineBreaks(QString text) {
    return text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
}

QUrl joinedLink(const QUrl& base, const QString& path, const QString& query) {
    QString address = base.toString(QUrl::FullyEncoded);
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return QUrl(address + path + query, QUrl::StrictMode);
}

}  // namespace

const QRegularExpression& locationPattern() {
    static const QRegularExpression pattern(QStringLiteral("lat:([-\\d.]+),\\s*lng:([-\\d.]+)"));
    return pattern;
}

const QRegularExpression& videoPattern() {
    static const QRegularExpression pattern(QStringLiteral("<v>(.*?)<\\/v>"));
    return pattern;
}

const QRegularExpression& referencePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("\\[(.*?)\\]\\(\\/(product|customer|outlay|trade)(?:\\/(.*?))?\\)"));
    return pattern;
}

const QRegularExpression& phonePattern() {
    static const QRegularExpression pattern(QStringLiteral("<tel>(.*?)<\\/tel>"));
    return pattern;
}

const QRegularExpression& highlightPattern() {
    static const QRegularExpression pattern(QStringLiteral("\\[(.*?)\\]"));
    return pattern;
}

QString cleanText(const QString& text) {
    static const QRegularExpression lineBreakRun(QStringLiteral("\\n{2,}"));
    QString cleaned = text;
    cleaned.replace(lineBreakRun, QStringLiteral("\n"));
    return cleaned.trimmed();
}

QString removeAndClean(const QString& text, const QRegularExpression& pattern) {
    QString removed = text;
    removed.remove(pattern);
    return cleanText(removed);
}

std::vector<InlineRun> highlightRuns(const QString& text) {
    std::vector<InlineRun> runs;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = highlightPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > from)
            runs.push_back({InlineRun::Kind::plain, text.mid(from, match.capturedStart() - from)});
        runs.push_back({InlineRun::Kind::highlight, match.captured(1)});
        from = match.capturedEnd();
    }
    if (from < text.size())
        runs.push_back({InlineRun::Kind::plain, text.mid(from)});
    return runs;
}

std::vector<InlineRun> inlineRuns(const QString& text) {
    std::vector<InlineRun> runs;
    auto addHighlighted = [&runs](const QString& piece) {
        if (piece.isEmpty())
            return;
        for (InlineRun& run : highlightRuns(piece))
            runs.push_back(std::move(run));
    };
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = phonePattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        addHighlighted(text.mid(from, match.capturedStart() - from));
        runs.push_back({InlineRun::Kind::phone, match.captured(1)});
        from = match.capturedEnd();
    }
    addHighlighted(text.mid(from));
    return runs;
}

NormalText normalText(const QString& text) {
    NormalText result;
    auto addRuns = [&result](const QString& piece) {
        for (InlineRun& run : inlineRuns(piece))
            result.runs.push_back(std::move(run));
    };
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = referencePattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        addRuns(text.mid(from, match.capturedStart() - from));
        MessageReference reference;
        reference.label = match.captured(1);
        reference.kind = referenceKindOf(match.captured(2)).value_or(MessageReference::Kind::product);
        if (match.capturedStart(3) >= 0)
            reference.id = match.captured(3);
        result.references.push_back(std::move(reference));
        from = match.capturedEnd();
    }
    addRuns(text.mid(from));
    return result;
}

MessageLayout layoutMessage(const QString& text) {
    MessageLayout layout;
    const QRegularExpressionMatch location = locationPattern().match(text);
    if (location.hasMatch()) {
        layout.location = MessageLocation{location.captured(1), location.captured(2)};
        layout.text = normalText(removeAndClean(text, locationPattern()));
        return layout;
    }
    const QRegularExpressionMatch video = videoPattern().match(text);
    if (video.hasMatch()) {
        if (const std::optional<QString> id = YouTubeDialogButton::videoIdFromLink(video.captured(1).trimmed())) {
            QString withoutVideos = text;
            withoutVideos.remove(videoPattern());
            layout.text = normalText(halveLineBreaks(withoutVideos).trimmed());
            layout.videoId = *id;
            return layout;
        }
    }
    layout.text = normalText(cleanText(text));
    return layout;
}

QString productLocation(const QString& productId) {
    return QStringLiteral("/info-product?productId=") + percentEncoded(productId);
}

QString referenceKindName(MessageReference::Kind kind) {
    for (const ReferenceWord& entry : kReferenceWords) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.word);
    }
    return {};
}

std::optional<QString> referenceLocation(const MessageReference& reference) {
    const bool hasId = reference.id.has_value() && !reference.id->isEmpty();
    switch (reference.kind) {
    case MessageReference::Kind::product:
        if (hasId)
            return std::nullopt;
        return QStringLiteral("/products");
    case MessageReference::Kind::customer:
        if (!hasId)
            return QStringLiteral("/c");
        return QStringLiteral("/c/customerDetail?customerId=") + percentEncoded(*reference.id);
    case MessageReference::Kind::trade:
        if (!hasId)
            return QStringLiteral("/trade-window");
        return QStringLiteral("/trade-window?customerId=") + percentEncoded(*reference.id);
    case MessageReference::Kind::outlay:
        return QStringLiteral("/outlays");
    }
    return std::nullopt;
}

QUrl googleMapsLink(const QUrl& base, const MessageLocation& location) {
    return joinedLink(base, QStringLiteral("/maps/search/"),
                      QStringLiteral("?api=1&query=") + location.latitude + QLatin1Char(',') + location.longitude);
}

QUrl yandexMapsLink(const QUrl& base, const MessageLocation& location) {
    return joinedLink(base, QStringLiteral("/maps/"),
                      QStringLiteral("?mode=routes&rtext=") + location.latitude + QLatin1Char(',') +
                          location.longitude + QStringLiteral("&rtt=auto&ruri=~&z=14"));
}

QUrl phoneLink(const QString& number) {
    QUrl link;
    link.setScheme(QStringLiteral("tel"));
    link.setPath(number);
    return link;
}

}  // namespace kavsar::assistant
