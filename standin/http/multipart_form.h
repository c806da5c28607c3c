#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmora::standin {

// A multipart/form-data body: text fields and file parts, in the order they came.
struct MultipartPart {
    QString name;
    std::optional<QString> fileName; // set for a file part
    QByteArray contentType;
    QByteArray body;
};

struct MultipartForm {
    std::vector<MultipartPart> parts;

    // Parses the body with the boundary of its Content-Type header; none when it is not a
    // well-formed multipart body.
    static std::optional<MultipartForm> parse(const QByteArray& contentType, const QByteArray& body);

    // The text of the first field of that name that is not a file.
    std::optional<QString> field(const QString& name) const;
    // Every file part of that name, in order.
    std::vector<const MultipartPart*> files(const QString& name) const;
};

} // namespace velmora::standin
