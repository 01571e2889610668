#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::tasks {

// Lets the user choose several files; answers their paths, empty when cancelled.
using PickFiles = std::function<QCoro::Task<QStringList>(QWidget* context)>;
QCoro::Task<QStringList> pickFilesWithDialog(QWidget* context);

// A button that adds picked files and a strip of 60 by 60 tiles, one per file, each with a
// red cross that removes it. Reports the whole list after every change.
class FilePickerWithPreview : public QWidget {
    Q_OBJECT

public:
    enum class TileState { plain, uploading, failed };

    FilePickerWithPreview(const Tr& tr, PickFiles pick, QWidget* parent = nullptr);

    QStringList files() const { return m_files; }
    // How a tile shows its upload: a failed one is outlined red with a tool tip that says so.
    void setTileState(const QString& path, TileState state);
    // Picks and adds files (what the button does).
    QCoro::Task<void> pickFiles();

Q_SIGNALS:
    void filesChanged(const QStringList& files);

private:
    void render();
    QWidget* buildFileThumbnail(const QString& path);

    const Tr& m_tr;
    PickFiles m_pick;
    QStringList m_files;
    QHash<QString, TileState> m_states;
    QScrollArea* m_strip;
    QHBoxLayout* m_tiles;
};

// The icon a tile shows for a file that is not a picture, by its name's ending; empty for
// pictures, which show themselves.
QString fileTileIcon(const QString& fileName);

}  // namespace kavsar::tasks
