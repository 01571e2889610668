#include "features/learning/lessons/lesson_list_tab.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/business_lessons.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/lessons/lesson_card.h"
#include "features/learning/lessons/lesson_edit_dialog.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/lesson_service.h"
#include "features/learning/service/test_service.h"
#include "features/learning/tests/test_edit_dialog.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::learning {

LessonListTab::LessonListTab(const Tr& tr, ApiClient& client, QString businessId, VideoPlayerMaker makePlayer,
                             QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_client(client),
      m_businessId(std::move(businessId)),
      m_makePlayer(std::move(makePlayer)) {
    setObjectName(QStringLiteral("lessonListTab"));
    auto* column = paddedColumn(this, 12);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    QPushButton* refresh = translatedButton(tr, QStringLiteral("learning.refresh"), this,
                                            QStringLiteral("lessonListRefresh"), {}, QStringLiteral("refresh"));
    connect(refresh, &QPushButton::clicked, this, [this] { loadLessons(); });
    bar->addWidget(refresh);
    QPushButton* add = translatedButton(tr, QStringLiteral("Yangi darslik"), this, QStringLiteral("lessonListAdd"),
                                        QStringLiteral("primary"), QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { saveLesson(std::nullopt); });
    bar->addWidget(add);
    column->addLayout(bar);

    m_body = listBodyStack(this, QStringLiteral("lessonListLoading"));
    QLabel* empty =
        textLabel(tr, QStringLiteral("Hozircha darsliklar mavjud emas"), m_body, QStringLiteral("lessonListEmpty"));
    empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    empty->setContentsMargins(0, 120, 0, 0);
    m_body->addWidget(empty);
    QScrollArea* scroll = framelessScroll(m_body, QStringLiteral("lessonListScroll"));
    m_list = cardColumn(*scroll, 12);
    m_body->addWidget(scroll);
    column->addWidget(m_body, 1);
    render();
    loadLessons();
}

QList<LessonCard*> LessonListTab::cards() const {
    return findChildren<LessonCard*>();
}

void LessonListTab::render() {
    removeCards(*m_list);
    for (const LessonGet& lesson : m_lessons) {
        auto* card = new LessonCard(m_tr, lesson, m_makePlayer, m_pool, m_list->parentWidget());
        connect(card, &LessonCard::editRequested, this, [this, lesson] { saveLesson(lesson); });
        connect(card, &LessonCard::deleteRequested, this, [this, lesson] { askDelete(lesson); });
        connect(card, &LessonCard::testRequested, this, [this, id = lesson.id] { addTest(id); });
        m_list->insertWidget(m_list->count() - 1, card);
    }
    showListBody(*m_body, m_loading, m_lessons.isEmpty());
}

QCoro::Task<void> LessonListTab::loadLessons() {
    QPointer<LessonListTab> self(this);
    m_loading = true;
    m_body->setCurrentIndex(0);
    auto loading =
        readBusinessLessons(this, m_tr, m_client, m_businessId, QStringLiteral("Darsliklarni olishda xatolik: "));
    std::optional<QList<LessonGet>> lessons = co_await loading;
    if (!self)
        co_return;
    if (lessons)
        m_lessons = std::move(*lessons);
    m_loading = false;
    render();
}

QCoro::Task<void> LessonListTab::saveLesson(std::optional<LessonGet> lesson) {
    QPointer<LessonListTab> self(this);
    auto* dialog = new LessonEditDialog(m_tr, lesson, m_client, m_businessId, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const QPointer<LessonEditDialog> alive(dialog);
    DialogResult closed{dialog};
    co_await closed;
    if (!self || !alive || !alive->result())
        co_return;
    const LessonDtoReq saved = *alive->result();
    try {
        if (lesson) {
            auto editing = learning::editLesson(lesson->id, saved, m_client);
            co_await editing;
        } else {
            auto adding = learning::addLesson(saved, m_client);
            co_await adding;
        }
        if (!self)
            co_return;
        auto reloading = loadLessons();
        co_await reloading;
        if (!self)
            co_return;
        showBar(this, m_tr.text(lesson ? QStringLiteral("Darslik yangilandi") : QStringLiteral("Darslik qo‘shildi")),
                NoticeBar::kGreen, std::chrono::seconds(2));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        const QString failed = lesson ? QStringLiteral("Darslikni tahrirlashda xatolik: ")
                                      : QStringLiteral("Darslik qo‘shishda xatolik: ");
        showBar(this, m_tr.text(failed) + errorText(error, m_tr), NoticeBar::kRed);
    }
}

void LessonListTab::askDelete(const LessonGet& lesson) {
    AppDialog::Confirmation question;
    question.title = m_tr.text(QStringLiteral("O‘chirish"));
    question.message = QStringLiteral("“") + lesson.name + m_tr.text(QStringLiteral("” darsligini o‘chirilsinmi?"));
    question.confirmText = m_tr.text(QStringLiteral("O‘chirish"));
    question.cancelText = m_tr.text(QStringLiteral("learning.cancel"));
    question.destructive = true;
    QPointer<LessonListTab> self(this);
    AppDialog::confirm(this, question, [self, id = lesson.id] {
        if (self)
            self->deleteLesson(id);
    });
}

QCoro::Task<void> LessonListTab::deleteLesson(QString lessonId) {
    QPointer<LessonListTab> self(this);
    auto deleting = learning::deleteLesson(lessonId, m_client);
    const bool deleted = co_await deleting;
    if (!self)
        co_return;
    if (!deleted) {
        showBar(this, m_tr.text(QStringLiteral("O‘chirishda xatolik yuz berdi")), NoticeBar::kRed);
        co_return;
    }
    m_lessons.removeIf([&lessonId](const LessonGet& lesson) { return lesson.id == lessonId; });
    render();
    showBar(this, m_tr.text(QStringLiteral("Darslik o‘chirildi")), NoticeBar::kGreen, std::chrono::seconds(2));
}

QCoro::Task<void> LessonListTab::addTest(QString lessonId) {
    auto adding = askAndAddTest(this, m_tr, m_client, std::move(lessonId), std::chrono::seconds(2));
    co_await adding;
}

}  // namespace kavsar::learning
