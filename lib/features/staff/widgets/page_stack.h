#pragma once

// The HR pages open one another as a stack inside the page the router shows: a pushed page
// stands over the one that opened it, under a bar with its title and a back button, and
// leaving it shows the opener again as it was.

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

namespace kavsar {
class Tr;
}

namespace kavsar::staff {

class PageStack : public QWidget {
    Q_OBJECT

public:
    // What a page's opener hears when it leaves: the result it closed with, or an empty value
    // when the user went back.
    using Closed = std::function<void(const std::any& result)>;

    // Set on every pushed page: the bar over it names it, so a title of its own would repeat it.
    static constexpr const char* kTitledByStack = "titledByStack";

    PageStack(const Tr& tr, std::unique_ptr<QWidget> base, QWidget* parent = nullptr);

    // The stack `widget` stands in, or null.
    static PageStack* of(const QWidget* widget);

    // `titleKey` is looked up in the interface language and follows its changes; a text that
    // is not a key shows as written. A page that marked its own title (markPageTitle) keeps it
    // and takes the way back beside it instead of the bar. A stack standing in a page of another
    // stack pushes onto that one.
    void push(std::unique_ptr<QWidget> page, const QString& titleKey, Closed closed = {});
    // Closes the pushed page holding `widget` with `result`; false when it stands in none.
    bool close(const QWidget* widget, std::any result = {});
    // Shows or hides the bar over the pushed page holding `widget`: a page that shows a page of
    // its own, with its own header and way back, hides it meanwhile.
    void setBarShown(const QWidget* widget, bool shown);
    // Puts `page` in place of the pushed page holding `widget`; its opener hears nothing.
    void replace(const QWidget* widget, std::unique_ptr<QWidget> page, const QString& titleKey);

    int depth() const { return static_cast<int>(m_pages.size()); }
    QWidget* top() const;

private:
    struct Entry {
        QPointer<QWidget> frame;
        QWidget* page = nullptr;
        Closed closed;
    };
    QWidget* framed(std::unique_ptr<QWidget> page, const QString& titleKey);
    int indexOf(const QWidget* widget) const;
    void closeAt(int index, const std::any& result);

    const Tr& m_tr;
    QStackedLayout* m_layout;
    QList<Entry> m_pages;  // pushed pages, oldest first; the base is not among them
};

}  // namespace kavsar::staff
