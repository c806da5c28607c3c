/*
 * Names the office format of a file by opening it as a zip archive and looking for the main part
 * of each format; content that cannot be opened gives an empty string, not an error.
 */
#include "files/office_document_type.h"

#include "files/refused_document.h"
#include "files/zip_entries.h"

namespace velmora::standin {

QString officeDocumentType(const QByteArray& content)
{
    if (!content.startsWith("PK\x03\x04")) {
        return {};
    }
    std::optional<ZipEntries> archive;
    try {
        archive = ZipEntries::open(content);
    } catch (const RefusedDocument&) {
        return {};
    }
    if (!archive) {
        return {};
    }
    const struct {
        const char* part;
        const char* type;
    } kinds[] = {
        {"word/document.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"ppt/presentation.xml", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    };
    // Needs the content types list that office packages carry, so a plain zip that merely holds a
    // word/document.xml stays untyped.
    bool typed = false;
    for (const auto& entry : archive->entries()) {
        typed = typed || entry.name == QLatin1String("[Content_Types].xml");
    }
    if (!typed) {
        return {};
    }
    // The order of `kinds` decides when an archive holds several main parts: Word comes before
    // PowerPoint, then Excel.
    for (const auto& kind : kinds) {
        for (const auto& entry : archive->entries()) {
            if (entry.name == QLatin1String(kind.part)) {
                return QString::fromLatin1(kind.type);
            }
        }
    }
    return {};
}

} // namespace velmora::standin
