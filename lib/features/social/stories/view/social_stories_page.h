#pragma once

// The imported stories of the business's connected accounts, newest first, 20 a page, with a
// platform filter: "Sync" imports new ones, each card keeps its story's AI prompt, and a story
// with its own address opens on its network. Only the newest load fills the grid.

#include "core/page_fwd.h"
#include "features/social/common/prompt_fields.h"
#include "features/social/stories/models/social_story_item.h"
#include "features/social/stories/service/social_stories_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar::social {

// 3 columns from 1100 units, 2 from 720, else 1.
int storyGridColumns(int width);
// The card's date lines: published and expires, or the "no date" text.
QString storyDateText(const SocialStoryItem& story, const Tr& tr);
// The card's media kind by its name: a video, a picture or a story; a kind this program does
// not know as the server named it.
QString storyKindText(const SocialStoryItem& story, const Tr& tr);

class SocialStoriesPage : public QWidget {
    Q_OBJECT

public:
    SocialStoriesPage(ApiClient& client, const Tr& tr, toolkit::channels::ChannelRegistry& channels, QString businessId,
                      QWidget* parent = nullptr);

    const QList<SocialStoryItem>& stories() const { return m_stories; }
    bool loading() const { return m_loading; }
    std::optional<QString> platformFilter() const { return m_platform; }

    QCoro::Task<void> loadFirst();
    QCoro::Task<void> loadMore();
    QCoro::Task<void> syncAndRefresh();
    QCoro::Task<void> savePrompt(QString storyId);
    void setPlatformFilter(std::optional<QString> platform);

Q_SIGNALS:
    void loadFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString t(const QString& key) const;
    void appendPage(const QList<SocialStoryItem>& stories);
    void render();
    // Reads page `asked` onto the list; the `first` page's failure takes the list's place.
    QCoro::Task<void> loadPage(qint64 asked, bool first);
    QWidget* card(const SocialStoryItem& story, QWidget* parent);
    void notify(const QString& message, bool error = false);
    void openStory(const QString& address);

    SocialStoriesService m_service;
    const Tr& m_tr;
    toolkit::channels::ChannelRegistry& m_channels;
    QString m_businessId;
    QList<SocialStoryItem> m_stories;
    PromptFields m_prompts;
    std::optional<QString> m_platform;
    qint64 m_page = 0;
    bool m_last = false;
    bool m_loading = true;
    bool m_syncing = false;
    std::optional<QString> m_error;
    quint64 m_load = 0;
    int m_columns = 0;

    QPushButton* m_sync = nullptr;
    QList<QPushButton*> m_chips;
    QWidget* m_body = nullptr;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_more = nullptr;
};

}  // namespace kavsar::social
