#include "shell/registration/view/colored_text.h"

#include "kit/style/app_colors.h"

#include <QRegularExpression>

namespace kavsar {

QList<TextSpan> parseColoredText(const QString& text) {
    // "." stops at a line break, so a tag pair never spans lines.
    static const QRegularExpression tags(QStringLiteral("<color>(.*?)</color>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<TextSpan> spans;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = tags.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > last)
            spans.append({text.mid(last, match.capturedStart() - last), false});
        spans.append({match.captured(1), true});
        last = match.capturedEnd();
    }
    if (last < text.size())
        spans.append({text.mid(last), false});
    return spans;
}

QString coloredTextHtml(const QString& text) {
    QString html = QStringLiteral("<div style=\"white-space: pre-wrap; color: rgba(0, 0, 0, 0.87);\">");
    for (const TextSpan& span : parseColoredText(text)) {
        const QString escaped = span.text.toHtmlEscaped();
        if (span.highlighted)
            html += QStringLiteral("<span style=\"color: %1; font-weight: bold;\">%2</span>")
                        .arg(AppColors::blue.name(QColor::HexRgb), escaped);
        else
            html += escaped;
    }
    return html + QStringLiteral("</div>");
}

}  // namespace kavsar
