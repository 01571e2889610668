#pragma once

// The right-hand column of the designer: the selected status's name, who may see it,
// whether it starts or ends the workflow, and its actions in the order they run. Every edit
// goes into the provider at once; nothing is sent before the designer saves.

#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QPoint>
#include <QScrollArea>
#include <QString>

#include <functional>

namespace kavsar {
class CardDrag;
class Tr;
enum class WorkflowActionType;
struct WorkflowAudienceModel;
}  // namespace kavsar

namespace kavsar::workflow {

class WorkflowProvider;

class WorkflowPropertyPanel : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kWidth = 320;

    WorkflowPropertyPanel(WorkflowProvider& provider, const Tr& tr, QWidget* parent = nullptr);

    // An action's title and one-line description in the interface language; an action the
    // panel does not offer is titled by its name.
    static QString actionTitle(const Tr& tr, WorkflowActionType action);
    static QString actionDescription(const Tr& tr, WorkflowActionType action);

private:
    void render();
    QWidget* buildBody(QWidget* parent);
    void addAudiences(QVBoxLayout* layout, QWidget* parent, const QString& statusId);
    // Edits the role's audience in the status where it has one; the provider is told unless the
    // status has gone.
    void editAudience(const QString& statusId, const QString& roleId,
                      const std::function<void(WorkflowAudienceModel&)>& edit);
    void addActionOrder(QVBoxLayout* layout, QWidget* parent, const QString& statusId);
    void addActionGroups(QVBoxLayout* layout, QWidget* parent, const QString& statusId);
    void tickAction(const QString& statusId, WorkflowActionType action, bool ticked);

    WorkflowProvider& m_provider;
    const Tr& m_tr;
    QWidget* m_content;
    QLabel* m_empty;
    QWidget* m_head;
    QLabel* m_title;
    QLineEdit* m_name;
    QVBoxLayout* m_layout;
    QWidget* m_body = nullptr;
    CardDrag* m_drag = nullptr;
    QString m_shownId;
    std::function<QString(const QPoint&)> m_gapAt;  // the drop gap of the action rows shown
    // Audience cards opened or closed by hand, by "status id/role id"; the others are open
    // when only some users of the role see the status.
    QHash<QString, bool> m_open;
};

}  // namespace kavsar::workflow
