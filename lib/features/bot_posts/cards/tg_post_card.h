#pragma once

#include "core/page_fwd.h"

#include <QFrame>
#include <QString>

#include <boost/json/fwd.hpp>

#include <string_view>

namespace kavsar::bot_posts {

// The post's field `key` as text: a text as it stands, another value in its JSON form, empty
// when it is missing or null.
QString tgPostText(const boost::json::object& post, std::string_view key);
// "mediaType" upper-cased, "TEXT" when absent.
QString tgPostTypeLabel(const boost::json::object& post);
// A non-empty "mediaUrl" on a post whose type label is "PHOTO".
bool tgPostIsPicture(const boost::json::object& post);
// The translated name of a type label; an unknown label as it is.
QString tgPostTypeName(const QString& typeLabel, const Tr& tr);
// The date, "  •  " and the type's name.
QString tgPostMetaLine(const QString& dateText, const boost::json::object& post, const Tr& tr);
// The icon of a type label.
QString tgPostIconName(const QString& typeLabel);

// One post the bot has sent: its picture or type icon, its text, when and what it is, whether
// it has an AI prompt of its own, and four actions handed back to the posts page. It sends
// nothing itself. A tap elsewhere on the card asks for the comments.
class TgPostCard : public QFrame {
    Q_OBJECT

public:
    TgPostCard(const boost::json::object& post, const QString& dateText, bool hasPrompt, const Tr& tr,
               QWidget* parent = nullptr);

Q_SIGNALS:
    void commentsRequested();
    void promptRequested();
    void editRequested();
    void deleteRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_picture = nullptr;
};

}  // namespace kavsar::bot_posts
