#pragma once

// Where the business publishes its employees' bookable slots: the form that previews and
// writes one schedule record per slot, and the saved schedules of yesterday to 30 days ahead.

#include "core/page_fwd.h"
#include "features/ai_sales/appointments/models/appointment_slots.h"
#include "features/ai_sales/appointments/service/appointment_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QSet>
#include <QWidget>

#include <optional>

namespace kavsar::ai_sales {

class AppointmentSchedulePage : public QWidget {
    Q_OBJECT

public:
    AppointmentSchedulePage(ApiClient& client, const Tr& tr, QString businessId,
                            AppointmentClock clock = systemAppointmentClock(), QWidget* parent = nullptr);
    ~AppointmentSchedulePage() override;

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    const std::optional<QString>& loadError() const { return m_loadError; }
    const QList<AppointmentSchedule>& schedules() const { return m_schedules; }
    const QList<AppointmentEmployee>& employees() const { return m_employees; }
    const std::optional<AppointmentEmployee>& selectedEmployee() const { return m_employee; }
    const std::optional<AppointmentBranch>& selectedBranch() const { return m_branch; }
    const std::optional<AppointmentSchedule>& editedSchedule() const { return m_edited; }
    int interval() const { return m_interval; }
    QDate startDate() const { return m_startDate; }
    QTime startTime() const { return m_startTime; }
    QTime endTime() const { return m_endTime; }
    // What the preview shows and a create would write.
    QList<AppointmentSlot> previewSlots() const;
    QList<QDate> previewDates() const;

    // The date picker's and the time pickers' answers.
    void setStartDate(const QDate& date);
    void applyPreset(const QTime& start, const QTime& end);
    void edit(const AppointmentSchedule& schedule);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save();
    QCoro::Task<void> saveCreated();
    QCoro::Task<void> saveEdited();
    void confirmDelete(const AppointmentSchedule& schedule);
    QCoro::Task<void> deactivate(AppointmentSchedule schedule);
    // One slot's change (or its deactivation): a refusal is said, a success said and the list reloaded.
    QCoro::Task<void> sendEdit(AppointmentSchedule schedule, bool deactivating);
    QCoro::Task<void> pickDate();
    QCoro::Task<void> pickTime(bool isStart);
    void changeFilter(std::optional<AppointmentEmployee> employee);
    void clearForm(bool clearEmployee);
    void notify(const QString& text, bool error = false);
    void buildForm(QVBoxLayout* column);
    // A drop-down of whole numbers whose choice is kept in target and redraws the preview.
    QComboBox* choiceBox(const QString& objectName, const QList<int>& values, int& target, QWidget* parent);
    void buildList(QVBoxLayout* column);
    void render();
    void renderForm();
    void renderPreview();
    void renderList();
    void renderCombos();

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    AppointmentClock m_clock;
    AppointmentScheduleService m_service;

    QList<AppointmentEmployee> m_employees;
    QList<AppointmentBranch> m_branches;
    QList<AppointmentSchedule> m_schedules;
    std::optional<AppointmentEmployee> m_employee;
    std::optional<AppointmentEmployee> m_filter;
    std::optional<AppointmentBranch> m_branch;
    QDate m_startDate;
    QTime m_startTime{9, 0};
    QTime m_endTime{18, 0};
    int m_interval = 60;
    int m_days = 1;
    QSet<int> m_excluded{6, 7};
    std::optional<AppointmentSchedule> m_edited;
    bool m_loading = true;
    bool m_saving = false;
    std::optional<QString> m_loadError;
    quint64 m_loadGeneration = 0;
    // The slots this form already wrote since it was last cleared: a save repeated after a
    // refusal part-way writes only the rest. Employee, branch, day, start and end.
    QSet<QString> m_written;

    QToolButton* m_refresh;
    QPushButton* m_newSchedule;
    QStackedLayout* m_body;
    QLabel* m_errorText;
    QBoxLayout* m_split;
    QWidget* m_formScroll;
    QWidget* m_listScroll;
    QLabel* m_formTitle;
    QPushButton* m_otherEmployee;
    QComboBox* m_employeeBox;
    QComboBox* m_branchBox;
    QPushButton* m_dateTile;
    QPushButton* m_startTile;
    QPushButton* m_endTile;
    QComboBox* m_intervalBox;
    QWidget* m_createOnly;
    QComboBox* m_daysBox;
    QList<QPushButton*> m_weekdayChips;
    QLabel* m_previewTitle;
    QLabel* m_previewCount;
    QLabel* m_previewDates;
    QGridLayout* m_previewSlots;
    QLabel* m_previewNote;
    QWidget* m_previewBox;
    QPlainTextEdit* m_description;
    QPushButton* m_save;
    QPushButton* m_cancelEdit;
    QLabel* m_listSubtitle;
    QLabel* m_listCount;
    QComboBox* m_filterBox;
    QVBoxLayout* m_cards;
};

}  // namespace kavsar::ai_sales
