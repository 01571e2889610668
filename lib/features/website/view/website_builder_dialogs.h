#pragma once

// The builder's two small dialogs: choosing images of the site's library for the next prompt,
// and typing a video link.

#include "core/page_fwd.h"
#include "features/website/service/website_service.h"

#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QSet>
#include <QStringList>

class QNetworkAccessManager;

namespace kavsar::website {

class AssetLibraryDialog : public AppDialog {
    Q_OBJECT

public:
    AssetLibraryDialog(const Tr& tr, QList<WebsiteRecord> assets, QWidget* parent);

    // The "publicUrl" texts of the selected assets, in library order.
    QStringList chosenUrls() const;
    const QSet<QString>& selected() const { return m_selected; }
    void toggle(const QString& assetId);

private:
    void refresh();

    const Tr& m_tr;
    QList<WebsiteRecord> m_assets;
    QSet<QString> m_selected;
    QList<QWidget*> m_marks;
    QPushButton* m_add;
    QNetworkAccessManager* m_network;
};

class VideoUrlDialog : public AppDialog {
    Q_OBJECT

public:
    VideoUrlDialog(const Tr& tr, QWidget* parent);

    QString link() const;

private:
    QLineEdit* m_field;
};

}  // namespace kavsar::website
