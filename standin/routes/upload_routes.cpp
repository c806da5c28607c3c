#include "files/uploaded_file_name.h"
#include "files/uploaded_files.h"
#include "files/word_count.h"
#include "http/route_table.h"
#include "routes/routes.h"
#include "rpc_error.h"
#include "server_context.h"

namespace velmora::standin {
namespace {

// Keeps each document and answers its word count under "<attachment id>__<file name>"; a document
// whose words the stand-in cannot count is kept without a count.
Json countWords(ServerContext& context, const MultipartForm& form, const Caller& caller)
{
    const auto files = form.files(QStringLiteral("files"));
    if (files.empty()) {
        throw rpc_errors::invalidParams("No file was sent.");
    }
    Json counts = Json::object();
    for (const MultipartPart* file : files) {
        const QString name = uploadedFileName(*file->fileName);
        const RecordId id = storeUploadedFile(context.records, caller, name, file->body);
        if (const auto words = countDocumentWords(name, file->body)) {
            counts[std::to_string(id) + "__" + name.toStdString()] = *words;
        }
    }
    return Json{{"counts", counts}};
}

} // namespace

void registerUploadRoutes(RouteTable& routes, ServerContext& context)
{
    routes.addMultipart("file/word-count", [&context](const MultipartForm& form, const Caller& caller) {
        return countWords(context, form, caller);
    });
}

} // namespace velmora::standin
