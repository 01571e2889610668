#pragma once

// Links of the "velqora://" scheme that the system hands to the program (the Meta sign-in's
// return, for one). One program per user takes them: a second start with a link as its
// argument hands the link to the running one through a local socket named for the user and
// exits, and the running one passes it to the application. A link is data: it is checked and
// passed on, never opened or run.
//
// The socket belongs to the network stack, which the features library brings and registers
// here as it loads (shell/root/deep_link_entry.h loads it when needed), so the first window
// of an ordinary start pays nothing for it.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kavsar {

inline constexpr char kDeepLinkScheme[] = "velqora";

// Whether `text` is a link the program takes: "velqora://" with a host, no user or port, at
// most 2,048 characters, without blanks or control characters.
bool isAcceptedDeepLink(const QString& text);

// The first argument that is an accepted link, if any.
std::optional<QString> deepLinkArgument(const std::vector<std::string>& arguments);

// The local socket's name: one per user ("kavsar-links-" and the user's id);
// KAVSAR_DEEP_LINK_SERVER replaces it (tests run programs side by side).
QString deepLinkServerName();

// The running program's side: listens under a name and calls `deliver` with each accepted link
// another start hands over; the rest is refused. Destroying it stops listening.
class DeepLinkRelay : public QObject {
public:
    using QObject::QObject;
    // False when another running program listens under the name, or listening failed.
    virtual bool listen() = 0;
};

struct DeepLinkTransport {
    // Hands `link` to the program listening under `serverName`; true once it confirmed.
    bool (*handOver)(const QString& serverName, const QString& link, int timeoutMs) = nullptr;
    DeepLinkRelay* (*makeRelay)(const QString& serverName, std::function<void(const QString&)> deliver,
                                QObject* parent) = nullptr;
};
// Registered by the features library as it loads.
void registerDeepLinkTransport(DeepLinkTransport transport);
// What is registered; empty before the features library loaded.
const DeepLinkTransport& deepLinkTransport();

}  // namespace kavsar
