#pragma once

#include <QString>

namespace kavsar {

// The routes that a signed-out user may see.
bool isAuthFreeRoute(const QString& path);
// The routes of the AI-assistant-only mode; "/sales-scripts/:id" stands for every detail location.
bool isAiAssistantAllowedRoute(const QString& path);
// The routes the AI assistant's frame opens with its CRM section.
bool isAiAssistantCrmRoute(const QString& path);
// False for the routes shown without the AI assistant's frame even in its mode.
bool shouldWrapAiAssistantShell(const QString& path);

struct PageTitle {
    QString text;
    bool translated = false;  // `text` is a translation key

    bool operator==(const PageTitle&) const = default;
};

// The title of a location (a path, with or without its query). The query plays a part only where
// one page both starts a record and changes one: the purchase editor without a purchase starts one.
PageTitle pageTitle(const QString& location);

}  // namespace kavsar
