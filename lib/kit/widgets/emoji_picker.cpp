#include "kit/widgets/emoji_picker.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kColumns = 10;
constexpr int kCell = 40;

}  // namespace

const QStringList& EmojiPicker::emoji() {
    static const QStringList all = QString::fromUtf8(
                                       "😀 😃 😄 😁 😆 😅 😂 🤣 😊 😇 🙂 😉 😍 🥰 😘 😋 😎 🤩 🥳 😏 "
                                       "🤔 🤗 🤭 😐 😑 😶 🙄 😬 😌 😔 😴 😷 🤒 🤯 😢 😭 😤 😡 😱 😳 "
                                       "👍 👎 👌 🤞 🤝 👏 🙌 🙏 💪 👋 ✋ 👉 👈 👆 👀 🧠 💖 🧡 💛 💚 "
                                       "💙 💜 🖤 💔 💯 ✅ ❌ 🚨 ❓ ❗ 🔥 ⭐ 🌟 ✨ 🎉 🎁 🏆 💰 💵 💳 "
                                       "🛒 🎒 📦 🚚 🏪 📈 📉 📊 🧾 📝 📌 📍 📅 ⏰ 📞 📱 💬 📧 🔔 🔍")
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return all;
}

EmojiPicker::EmojiPicker(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("emojiPicker"));
    auto* column = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this, QStringLiteral("emojiPickerScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new QWidget(scroll);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(8, 8, 8, 8);
    cells->setSpacing(2);
    QFont font = this->font();
    font.setPixelSize(22);
    const QStringList& all = emoji();
    for (qsizetype at = 0; at < all.size(); ++at) {
        auto* cell = new QToolButton(grid);
        cell->setObjectName(QStringLiteral("emojiCell"));
        cell->setText(all[at]);
        cell->setFont(font);
        cell->setAutoRaise(true);
        cell->setFixedSize(kCell, kCell);
        connect(cell, &QToolButton::clicked, this, [this, picked = all[at]] { Q_EMIT emojiPicked(picked); });
        cells->addWidget(cell, static_cast<int>(at / kColumns), static_cast<int>(at % kColumns));
    }
    cells->setRowStretch(cells->rowCount(), 1);
    cells->setColumnStretch(kColumns, 1);
    scroll->setWidget(grid);
    column->addWidget(scroll);
}

}  // namespace kavsar
