#pragma once

// The parts of a multipart/form-data body as the demo server reads uploads (a workbook, a
// car's form with its photo).

#include "support/http/fake_http_server.h"

#include <QByteArray>
#include <QList>

namespace kavsar::demo {

struct UploadedPart {
    QByteArray name;
    QByteArray fileName;
    QByteArray data;
};

// The parts of a multipart/form-data body, by the boundary its Content-Type names.
inline QList<UploadedPart> uploadedParts(const testing::RecordedRequest& request) {
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    const QByteArray delimiter = "--" + type.mid(at + 9).trimmed();
    QList<UploadedPart> parts;
    qsizetype position = request.body.indexOf(delimiter);
    while (position >= 0) {
        position += delimiter.size();
        if (request.body.mid(position, 2) == "--")
            break;
        const qsizetype headEnd = request.body.indexOf("\r\n\r\n", position);
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, headEnd);
        if (headEnd < 0 || next < 0)
            return {};
        const QByteArray head = request.body.mid(position, headEnd - position);
        UploadedPart part;
        const auto quoted = [&head](const QByteArray& key) {
            const qsizetype start = head.indexOf(key + "=\"");
            if (start < 0)
                return QByteArray();
            const qsizetype from = start + key.size() + 2;
            return head.mid(from, head.indexOf('"', from) - from);
        };
        part.name = quoted("; name");
        part.fileName = quoted("filename");
        part.data = request.body.mid(headEnd + 4, next - headEnd - 4);
        parts.append(part);
        position = next + 2;
    }
    return parts;
}

inline const UploadedPart* partNamed(const QList<UploadedPart>& parts, const QByteArray& name) {
    for (const UploadedPart& part : parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

}  // namespace kavsar::demo
