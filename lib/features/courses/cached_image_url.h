#pragma once

// A course picture by its address, drawn to cover its box. The server's own attachments are
// asked for with the signed-in user's bearer token; any other http(s) address is fetched
// without it, and other addresses are not fetched at all.

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

namespace kavsar {
class ApiClient;
}

namespace kavsar::courses {

class CachedImageUrl : public QWidget {
    Q_OBJECT

public:
    enum class State { loading, shown, failed };

    // `failedIcon` stands in the box when the picture cannot be had.
    CachedImageUrl(ApiClient& client, QString imageUrl, qreal height, qreal width,
                   QString failedIcon = QStringLiteral("error"), QWidget* parent = nullptr);

    State state() const { return m_state; }
    const QString& imageUrl() const { return m_imageUrl; }

    // True when `address` lies below the REST base address: same scheme, host and port, a
    // path under the base's, no user name or password and no "." or ".." segment.
    static bool isOwnAddress(const QUrl& base, const QUrl& address);
    // Forgets the pictures kept in memory (tests).
    static void clearCache();

Q_SIGNALS:
    void settled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    void askOutside(const QUrl& address);
    void finish(const QImage& image);

    ApiClient& m_client;
    QString m_imageUrl;
    QString m_failedIcon;
    State m_state = State::loading;
    QImage m_image;
};

}  // namespace kavsar::courses
