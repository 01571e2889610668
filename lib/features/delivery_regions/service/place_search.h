#pragma once

#include "kit/map/position_provider.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace kavsar::delivery_regions {

// A place the address search found: its name and, when the service gave it as a polygon,
// the points of its outer ring (longitude and latitude pairs turned into map points).
struct Place {
    QString displayName;
    QList<GeoPoint> outline;

    bool operator==(const Place&) const = default;
};

// The outside address search ("/search" under its own base address, answered as a JSON list
// of places with their outlines). It is a third party: the server's bearer token never goes
// there, and every request names the program by the User-Agent of the settings. Typing is
// held back by `delay`, so one request goes for a pause in typing, and only the answer of the
// newest request is reported: an older one that arrives late is dropped.
class PlaceSearch : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDelay{400};

    PlaceSearch(QUrl base, QString userAgent, std::chrono::milliseconds delay = kDelay, QObject* parent = nullptr);
    ~PlaceSearch() override;

    // The field's text changed: an empty text drops what is pending and reports `cleared`;
    // any other is looked up after the delay.
    void search(const QString& text);

Q_SIGNALS:
    void cleared();
    void found(const QList<kavsar::delivery_regions::Place>& places);
    // Answered inside 201..299 with another status than 200.
    void refused(int status);
    // Not answered, answered outside 200..299, or answered with something that is no list.
    void failed(const QString& reason);

private:
    void send();
    void dropPending();
    void finish(QNetworkReply* reply);

    QUrl m_base;
    QByteArray m_userAgent;
    QNetworkAccessManager* m_network;
    QTimer m_delay;
    QString m_text;
    QPointer<QNetworkReply> m_pending;
};

}  // namespace kavsar::delivery_regions
