#pragma once

// The generator chat's messages: the user's on the right, the assistant's on the left, and a
// card per proposed variant with a button that opens its chart.

#include "features/org_structure/chat/chat_types.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>

class QPropertyAnimation;

namespace kavsar {
class Tr;
}

namespace kavsar::org_structure {

// The assistant's text as the rich text of its bubble: each pair of "**" marks a bold run, an
// unpaired one stays as typed, and the rest is shown literally, line breaks and spaces included.
QString bubbleMarkup(const QString& text);

class ChatListWidget : public QScrollArea {
    Q_OBJECT

public:
    // Called with the variant, whether it is the analysis result, and the variant to compare it with.
    using ViewVariant = std::function<void(const std::shared_ptr<StructureVariant>&, bool,
                                           const std::shared_ptr<StructureVariant>&)>;
    // `variants` is the page's list, read when a card's button is pressed.
    ChatListWidget(const Tr& tr, const std::vector<std::shared_ptr<StructureVariant>>& variants, ViewVariant view,
                   QWidget* parent = nullptr);

    void append(const ChatMessage& message);
    void clear();
    // At the end of the current event, eases the list to its end.
    void scrollToBottom();
    // The variant cards show their variants again, after a chart added roles to one.
    void refreshVariants() { Q_EMIT variantsChanged(); }

Q_SIGNALS:
    void variantsChanged();

private:
    QWidget* bubble(const ChatMessage& message);
    QWidget* variantCard(const ChatMessage& message);

    void easeToEnd();

    const Tr& m_tr;
    const std::vector<std::shared_ptr<StructureVariant>>& m_variants;
    // Set while the list should end at its last message, also once new messages are laid out.
    bool m_toEnd = false;
    QPointer<QPropertyAnimation> m_ease;
    ViewVariant m_view;
    QVBoxLayout* m_column;
};

}  // namespace kavsar::org_structure
