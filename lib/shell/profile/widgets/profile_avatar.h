#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace kavsar {
class ApiClient;
}

namespace kavsar {

// The user's photo in a circle: the picture at the photo address when it is an http(s)
// address of the server's own attachments, the application's logo otherwise (and while it
// loads, or when it cannot be loaded). Of overlapping loads only the newest is shown.
class ProfileAvatar : public QWidget {
    Q_OBJECT

public:
    static constexpr char kLogo[] = ":/profil/app_logo.svg";

    ProfileAvatar(ApiClient& client, int radius, QWidget* parent = nullptr);

    void setPhotoUrl(const QString& url);
    const QString& photoUrl() const { return m_url; }
    // True while the logo stands in for a photo.
    bool showsLogo() const { return m_photo.isNull(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> load(QString path, quint64 generation);

    ApiClient& m_client;
    int m_radius;
    QString m_url;
    QImage m_photo;
    quint64 m_generation = 0;
};

}  // namespace kavsar
