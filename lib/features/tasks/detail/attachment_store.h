#pragma once

#include "kit/images/image_source.h"
#include "kit/media/audio_devices.h"

#include <QByteArray>
#include <QString>

#include <boost/json/fwd.hpp>

#include <functional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::tasks {

// Where a task's attached files are saved and how a saved file is opened. The product's store
// is the user's Documents folder (KAVSAR_DOCUMENTS_DIR overrides it) and the system's default
// program; tests give a temporary folder and an opener that records. Audio files are played in
// place by `player` and employees' pictures come through `pictures`; without them audio files
// are only saved and opened and the person marks stay.
struct AttachmentStore {
    QString folder;
    std::function<bool(const QString& path)> open;
    AudioPlayerFactory player;
    ImageLoader pictures;

    static AttachmentStore standard(ApiClient& client);
};

// A file name from the server made safe to save under: its last path component, without
// control characters or characters a file system refuses, not "." or "..", not a reserved
// device name, at most 150 characters; "file.dat" when nothing is left.
QString safeAttachmentName(const QString& fileName);

// Whether the operating system would run a file of that name as a program when opened.
bool isExecutableName(const QString& fileName);

// The bytes of a file entry's "fileData", sent inline as Base64. Throws std::runtime_error when
// the entry has no such text or it is not Base64.
QByteArray attachmentBytes(const boost::json::object& entry);

struct SavedAttachment {
    QString path;
    bool opened = false;  // false for a program, which is saved but never launched
};

// Saves `bytes` under the safe form of `fileName` in the store's folder and gives the path: a
// file of that name with the same bytes is reused, one with other bytes is kept and the new
// file gets the first free name "name (1).ext", "name (2).ext", ... A failure throws
// std::runtime_error with its reason.
QString saveAttachment(const AttachmentStore& store, const QString& fileName, const QByteArray& bytes);

// Saves `bytes` under the safe form of `fileName` in the store's folder and opens it. A file of
// that name with the same bytes is reused; one with other bytes is kept, and the new file gets
// the first free name "name (1).ext", "name (2).ext", ... A failure to write or open throws
// std::runtime_error with its reason.
SavedAttachment saveAndOpenAttachment(const AttachmentStore& store, const QString& fileName, const QByteArray& bytes);

}  // namespace kavsar::tasks
