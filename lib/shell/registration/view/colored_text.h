#pragma once

#include <QList>
#include <QString>

namespace kavsar {

// A piece of a bot text: plain, or highlighted ("<color>" ... "</color>").
struct TextSpan {
    QString text;
    bool highlighted = false;

    bool operator==(const TextSpan&) const = default;
};

// The pieces of a bot text. Each shortest "<color>...</color>" on one line (tags in any
// letter case) becomes a highlighted piece without its tags; everything else stays plain,
// including a "<color>" whose closing tag is not on the same line.
QList<TextSpan> parseColoredText(const QString& text);

// The pieces as rich text for a label: dark grey, highlighted pieces bold in blue, line
// breaks and spaces kept. Every piece is escaped, so server or user text inside a bot
// message can never become markup.
QString coloredTextHtml(const QString& text);

}  // namespace kavsar
