#pragma once

// "/socialdash": the AI-assistant dashboard. The social section's eighteen cards or the CRM
// section's nine, in a grid under the assistant's hero or the CRM intro; a card hands its key
// to the owner's handler, except "crm_customers", which switches to the CRM section here.

#include "core/page_fwd.h"
#include "features/social/hub/view/assistant_logout.h"
#include "features/social/hub/widgets/hub_items.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace kavsar::social {

class AssistantFrame;
class HubCard;

// The columns of a dashboard grid of the given width.
int hubGridColumns(int width);

class SocialHubCards : public QWidget {
    Q_OBJECT

public:
    using ItemHandler = std::function<void(const QString& key)>;

    SocialHubCards(Tr& tr, AssistantSession session, ItemHandler onItem, QWidget* parent = nullptr);

    DashboardSection section() const { return m_section; }
    void setSection(DashboardSection section);
    AssistantFrame* frame() const { return m_frame; }
    int columns() const { return m_columns; }
    // The cards of the section shown, in order.
    QList<HubCard*> cards() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSocial();
    QWidget* buildCrm();
    QGridLayout* addGrid(QWidget* parent, const QList<HubItem>& items, QList<HubCard*>& cards);
    void tapped(const QString& key);
    void arrange();

    Tr& m_tr;
    AssistantSession m_session;
    ItemHandler m_onItem;
    DashboardSection m_section = DashboardSection::social;
    AssistantFrame* m_frame;
    QScrollArea* m_scroll;
    QWidget* m_content;
    // The CRM section is made when it is first opened: most visits never open it.
    QBoxLayout* m_sections = nullptr;
    QWidget* m_crmPage = nullptr;
    QList<HubCard*> m_socialCards;
    QList<HubCard*> m_crmCards;
    QGridLayout* m_socialGrid = nullptr;
    QGridLayout* m_crmGrid = nullptr;
    QWidget* m_hero = nullptr;
    int m_columns = 0;
};

}  // namespace kavsar::social
