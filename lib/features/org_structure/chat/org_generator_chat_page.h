#pragma once

// The generator chat: the manager names the kind of business and its head-count and gets the
// proposed structures as cards, each opening its chart. Everything happens on the computer and
// lives only as long as the page, or until the chat is reset.

#include "features/org_structure/chat/chat_types.h"
#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace kavsar {
class Tr;
}

namespace kavsar::org_structure {

class ChatControlsWidget;
class ChatListWidget;
class OrgChartScreen;

// A whole number as a person types it: blanks around it, an optional sign, decimal digits or
// "0x" and hexadecimal digits; none for anything else and for what does not fit 64 bits.
std::optional<qint64> readWholeNumber(const QString& text);

class OrgGeneratorChatPage : public QWidget {
    Q_OBJECT

public:
    explicit OrgGeneratorChatPage(const Tr& tr, QWidget* parent = nullptr);
    ~OrgGeneratorChatPage() override;

    ChatStep step() const { return m_step; }
    bool busy() const { return m_busy; }
    const QList<ChatMessage>& messages() const { return m_messages; }
    const std::vector<std::shared_ptr<StructureVariant>>& variants() const { return m_variants; }
    qint64 headCount() const { return m_headCount; }
    const QHash<QString, qint64>& analysisAnswers() const { return m_analysisAnswers; }
    // The chart of a variant, while one is open over the chat.
    OrgChartScreen* preview() const { return m_preview; }

    // The chat starts over with the greeting; an open variant's changes go with it.
    void reset();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void greet();
    void selectCategory(const BusinessCategory& category);
    void selectAnalysisType(const QString& type);
    void processInput(const QString& text);
    bool handleAnalysisInput(const QString& text);
    void generateOrgStructure();
    void addSystemMessage(const QString& key, const QString& text = {});
    void addUserMessage(const QString& text, const QString& key = {});
    void addVariantMessage(int index, const std::shared_ptr<StructureVariant>& variant);
    void append(const ChatMessage& message);
    void refreshControls();
    void viewVariant(const std::shared_ptr<StructureVariant>& variant, bool analysis,
                     const std::shared_ptr<StructureVariant>& compare);
    void closePreview();

    const Tr& m_tr;
    QList<BusinessCategory> m_categories;
    QList<ChatMessage> m_messages;
    ChatStep m_step = ChatStep::initialGreeting;
    bool m_busy = false;
    std::vector<std::shared_ptr<StructureVariant>> m_variants;
    std::optional<BusinessCategory> m_category;
    qint64 m_headCount = 0;
    std::optional<QString> m_analysisType;
    QHash<QString, qint64> m_analysisAnswers;

    QStackedWidget* m_stack;
    QWidget* m_chat;
    QWidget* m_title;
    ChatListWidget* m_list;
    ChatControlsWidget* m_controls;
    OrgChartScreen* m_preview = nullptr;
};

}  // namespace kavsar::org_structure
