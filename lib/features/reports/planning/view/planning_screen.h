#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class QPropertyAnimation;

namespace kavsar::reports {

// The first screen of sales planning for a business without a plan: three slides that
// introduce planning, the last of which starts the planning wizard. When the business turns
// out to have a plan, the plan-versus-fact page takes the screen's place.
class PlanningScreen : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        // Puts the plan-versus-fact page in this screen's place, with no way back to it.
        std::function<void()> showPlanPage;
        // Opens the planning wizard over this screen.
        std::function<void()> openWizard;
    };

    PlanningScreen(ApiClient& client, Tr& tr, Hooks hooks, QWidget* parent = nullptr);
    ~PlanningScreen() override;

    // True when the business has a sales plan; an answer without one is false. Without a stored
    // token nothing is asked (NoStoredToken); a refusal or a failure is thrown.
    QCoro::Task<bool> getBusinessPlanStatus();

    bool loading() const { return m_loading; }
    int slide() const { return m_slide; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> checkBusinessPlan();
    QWidget* buildPage(const QString& title, const QString& description, const QString& picture, bool showNext,
                       bool showStartButton);
    void nextPage();
    void render();
    void placeSlides();

    ApiClient& m_client;
    Tr& m_tr;
    Hooks m_hooks;
    bool m_loading = true;
    // Why the check failed: told in place of the slides, with a way to check again.
    std::exception_ptr m_failure;
    QWidget* m_failureView = nullptr;
    int m_slide = 0;
    QWidget* m_busy;
    QWidget* m_viewport;
    QWidget* m_strip;
    QWidget* m_slides[3] = {};
    QPropertyAnimation* m_sliding;
};

}  // namespace kavsar::reports
