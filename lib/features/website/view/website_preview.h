#pragma once

// The preview of the business's site: the generated code in the locked-down web view, or,
// before there is code, a sketch drawn from the site description (a menu bar and one block
// per section: hero banners, an auto-advancing slider, a product grid).

#include "core/page_fwd.h"
#include "features/website/view/website_document.h"
#include "features/website/view/website_html_preview.h"
#include "kit/widgets/widget_fwd.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QPropertyAnimation;

namespace kavsar::website {

class _WebsiteSliderPreview : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kAdvanceEvery{4000};
    static constexpr int kHeight = 360;

    _WebsiteSliderPreview(const Tr& tr, const boost::json::object& config, QColor primary, QColor secondary,
                          QWidget* parent = nullptr);

    int position() const { return m_position; }
    qsizetype slideCount() const { return _slides.size(); }
    const QTimer& timer() const { return m_timer; }
    // One tick of the timer: the next slide (wrapping) when the pager is on screen and there
    // are two or more.
    void advance();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(int position, bool animated);

    QList<boost::json::object> _slides;
    QScrollArea* m_pager;
    QList<QWidget*> m_pages;
    QPropertyAnimation* m_animation;
    QTimer m_timer;
    int m_position = 0;
    int m_pressX = 0;
};

class WebsitePreview : public QWidget {
    Q_OBJECT

public:
    WebsitePreview(const Tr& tr, OpenExternal openExternal, QWidget* parent = nullptr);

    // Draws the preview of this record and artifact; the loaded web page stays while its code
    // is unchanged.
    void present(const std::optional<WebsiteRecord>& website, const std::optional<WebsiteRecord>& artifact);

    // The web view's preview, none while the sketch is drawn.
    _WebsiteHtmlPreview* htmlPreview() const { return m_html; }
    // The sketch, none while the web view is shown.
    QWidget* nativePreview() const { return m_native; }

private:
    QWidget* _visualSection(const boost::json::object& section, const boost::json::object& theme, QWidget* parent);
    QWidget* nativeFrame(const std::optional<WebsiteRecord>& website);

    const Tr& m_tr;
    OpenExternal m_openExternal;
    _WebsiteHtmlPreview* m_html = nullptr;
    QWidget* m_native = nullptr;
};

}  // namespace kavsar::website
