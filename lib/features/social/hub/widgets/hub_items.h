#pragma once

// The cards of the AI-assistant dashboard: their keys, icons, colours and texts.

#include <QColor>
#include <QList>
#include <QString>

namespace kavsar::social {

enum class DashboardSection { social, crm };

struct HubPalette {
    QColor from;  // top-left of the gradient
    QColor to;    // bottom-right
    QColor shadow;
};

namespace palettes {
HubPalette green();
HubPalette blue();
HubPalette indigo();
HubPalette purple();
HubPalette sky();
HubPalette pink();
HubPalette yellow();
HubPalette lightGreen();
HubPalette orange();
HubPalette grey();
}  // namespace palettes

struct HubItem {
    QString key;
    QString icon;
    HubPalette palette;
    // Empty: the key is the base; the texts are base + ".title" and base + ".subtitle".
    QString translationBase;

    QString base() const { return translationBase.isEmpty() ? key : translationBase; }
};

// The eighteen cards of the social section and the nine of the CRM section, in display order.
const QList<HubItem>& socialHubItems();
const QList<HubItem>& crmHubItems();

}  // namespace kavsar::social
