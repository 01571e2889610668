#pragma once

#include "core/page_fwd.h"
#include "features/self_assessment/mission/mission_values_service.h"
#include "kit/web/video_player.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <optional>

namespace kavsar::self_assessment {

// The business's mission and values with their videos; a manager writes or changes them. A
// business that has saved nothing opens straight in edit mode.
class HrMissionValuesPage : public QWidget {
    Q_OBJECT

public:
    // `makePlayer` makes the player of a card's video; empty, the card offers the video in a
    // dialog that opens it in the browser.
    HrMissionValuesPage(const Tr& tr, ApiClient& client, QString businessId, VideoPlayerMaker makePlayer,
                        QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    bool editing() const { return m_editing; }
    const std::optional<MissionValuesModel>& record() const { return m_record; }

    // The save button of edit mode.
    QCoro::Task<void> save();
    // The title bar's button: edit mode on, or off without saving.
    void toggleEditing();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void render();
    void fillInputs();
    QWidget* editMode();
    QWidget* viewMode();

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_businessId;
    VideoPlayerMaker m_makePlayer;
    MissionValuesService m_service;
    bool m_loading = true;
    bool m_editing = false;
    std::optional<MissionValuesModel> m_record;
    QLabel* m_title;
    QToolButton* m_toggle;
    QStackedWidget* m_body;
    // The failed read shown in place of the record, and its view.
    std::exception_ptr m_failure;
    QWidget* m_failureView = nullptr;
    QWidget* m_view = nullptr;
    QTextEdit* m_missionText;
    QLineEdit* m_missionVideo;
    QTextEdit* m_valuesText;
    QLineEdit* m_valuesVideo;
};

}  // namespace kavsar::self_assessment
