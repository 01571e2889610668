#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kavsar {

// A small grid of common emoji under a text field; a tap hands one on. Emoji are drawn in
// the widget's own font, so the system's font fallback finds the colour emoji for them; each
// is one that shows as a picture without a variation selector, which that fallback ignores.
class EmojiPicker : public QWidget {
    Q_OBJECT

public:
    explicit EmojiPicker(QWidget* parent = nullptr);

    // The emoji offered, in their order.
    static const QStringList& emoji();

Q_SIGNALS:
    void emojiPicked(const QString& emoji);
};

}  // namespace kavsar
