#include "kit/widgets/edge_notice.h"

#include "kit/widgets/host_resizes.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kavsar {

namespace {

class EdgeNoticeBar : public QLabel {
public:
    EdgeNoticeBar(const QString& text, const EdgeNoticeLook& look, QWidget& host)
        : QLabel(&host), m_edge(look.edge), m_margin(look.margin), m_minimumWidth(look.minimumWidth) {
        setObjectName(look.name);
        if (!look.property.isEmpty())
            setProperty(look.property.constData(), look.value);
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(true);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        runOnEachResize(host, *this, [this] { place(); });
        place();
        show();
        raise();
    }

private:
    void place() {
        const QWidget* host = parentWidget();
        setFixedWidth(qMax(host->width() - 2 * m_margin, m_minimumWidth));
        adjustSize();
        move(m_margin, m_edge == Qt::BottomEdge ? host->height() - height() - m_margin : m_margin);
    }

    Qt::Edge m_edge;
    int m_margin;
    int m_minimumWidth;
};

}  // namespace

void showEdgeNotice(QWidget& host, const QString& text, const EdgeNoticeLook& look,
                    std::chrono::milliseconds duration) {
    for (QLabel* shown : host.findChildren<QLabel*>(look.name, Qt::FindDirectChildrenOnly)) {
        // Renamed at once, so a search for the bar finds only the new one.
        shown->setObjectName(QString());
        shown->hide();
        shown->deleteLater();
    }
    QPointer<EdgeNoticeBar> bar = new EdgeNoticeBar(text, look, host);
    QTimer::singleShot(duration, bar, [bar] {
        if (bar)
            bar->deleteLater();
    });
}

}  // namespace kavsar
