#pragma once

// One application on the board: photo or initial, AI match, name, vacancy, the phone that
// dials, the interview time and the day the application came in. It only shows; the board
// moves it.

#include "features/recruiting/service/recruiting_models.h"
#include "features/recruiting/widgets/recruiting_ui.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace kavsar::recruiting {

// A 64 × 64 circle in a blue-to-purple ring: the photo, scaled to cover it, or the initial on
// grey; a small ring while the photo loads.
class CandidateAvatar : public QWidget {
    Q_OBJECT

public:
    CandidateAvatar(const QString& initial, QWidget* parent = nullptr);

    void showLoading();
    void showPhoto(const QImage& photo);
    void showInitial();
    bool hasPhoto() const { return !m_photo.isNull(); }
    QString initial() const { return m_initial; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_initial;
    QImage m_photo;
    bool m_loading = false;
};

class RecruitingApplicationCard : public QWidget {
    Q_OBJECT

public:
    RecruitingApplicationCard(RecruitingServices services, RecruitingApplicationDto application,
                              std::function<void()> onEye, QWidget* parent = nullptr);

    const RecruitingApplicationDto& application() const { return m_application; }

private:
    void dial();

    RecruitingServices m_services;
    RecruitingApplicationDto m_application;
};

}  // namespace kavsar::recruiting
