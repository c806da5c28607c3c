#include "files/refused_document.h"
#include "files/upload_quota.h"
#include "files/uploaded_file_name.h"
#include "files/uploaded_files.h"
#include "files/word_count.h"
#include "http/route_table.h"
#include "records/record_store.h"
#include "routes/routes.h"
#include "rpc_error.h"
#include "server_context.h"

namespace velmora::standin {
namespace {

// The documents of one upload together, as they are sent.
constexpr qint64 kLargestUpload = 32 * 1024 * 1024;

struct CountedFile {
    QString name;
    const QByteArray* content;
    std::optional<int> words;
};

// Keeps each document and answers its word count under "<attachment id>__<file name>"; a document
// whose words the stand-in cannot count is kept without a count. A document it refuses to read
// refuses the whole upload, before anything is kept.
Json countWords(ServerContext& context, const MultipartForm& form, const Caller& caller)
{
    const auto files = form.files(QStringLiteral("files"));
    if (files.empty()) {
        throw rpc_errors::invalidParams("No file was sent.");
    }
    WordCounter counter;
    std::vector<CountedFile> counted;
    std::int64_t bytes = 0;
    for (const MultipartPart* file : files) {
        const QString name = uploadedFileName(*file->fileName);
        try {
            counted.push_back({name, &file->body, counter.count(name, file->body)});
        } catch (const RefusedDocument& refused) {
            throw rpc_errors::userError("The words of \"" + name.toStdString() + "\" cannot be counted: "
                                        + refused.what() + ".");
        }
        bytes += file->body.size();
    }
    Json counts = Json::object();
    context.records.transaction([&] {
        context.uploads.take(caller.partnerId, bytes);
        for (const CountedFile& file : counted) {
            const RecordId id = storeUploadedFile(context.records, caller, file.name, *file.content);
            if (file.words) {
                counts[std::to_string(id) + "__" + file.name.toStdString()] = *file.words;
            }
        }
    });
    return Json{{"counts", counts}};
}

} // namespace

void registerUploadRoutes(RouteTable& routes, ServerContext& context)
{
    routes.addMultipart("file/word-count", [&context](const MultipartForm& form, const Caller& caller) {
        return countWords(context, form, caller);
    });
    routes.limitBody("file/word-count", kLargestUpload);
}

} // namespace velmora::standin
