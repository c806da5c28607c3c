/*
 * Holds the files picked for a chat message and uploads them to the current channel as soon as
 * they are chosen. pickFiles() opens the picker, prepare() checks the choice and shrinks pictures,
 * uploadNewFiles() starts one upload() per new entry, and that hands the content to the bloc as an
 * event. The reply comes back as a bloc state, which answered() matches to its entry by the upload
 * id. The coroutines can outlast this object or an entry of the list, which is why they carry a
 * QPointer and a key across their waits.
 */
#include "features/chat/presentation/widgets/chat_composer_files.h"

#include "core/utils/image_compressor.h"
#include "features/chat/presentation/bloc/chat_bloc.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

namespace velmora {

Q_LOGGING_CATEGORY(lcComposer, "velmora.chat.composer")

namespace {

const QString kThreadModel = QStringLiteral("discuss.channel");

} // namespace

// The extensions are lower case and carry no dot. The list is built on the first call, and the
// returned reference stays valid from then on.
const QStringList& ChatComposerFiles::documentExtensions()
{
    static const QStringList extensions{QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"),
                                        QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("csv")};
    return extensions;
}

const QStringList& ChatComposerFiles::pictureExtensions()
{
    static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
    return extensions;
}

ChatComposerFiles::ChatComposerFiles(std::shared_ptr<ChatBloc> chat, std::shared_ptr<FilePicker> picker, QObject* parent)
    : QObject(parent), chat_(std::move(chat)), picker_(std::move(picker))
{
    // The bloc is used right here, so it must not be null.
    chat_->listen(this, [this](const std::shared_ptr<const ChatState>& state) { answered(state); });
}

QString ChatComposerFiles::fileNameOf(const QString& path)
{
    // lastIndexOf() gives -1 when there is no separator, and cutting at -1 + 1 = 0 then keeps the
    // whole path. Taking the later of the two kinds turns "C:\docs/a.pdf" into "a.pdf".
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

void ChatComposerFiles::setChannel(qint64 channelId)
{
    // Setting the same channel again must keep the files; only a real change empties the list.
    // Uploads still under way for the old channel then find no entry and end quietly.
    if (channelId == channelId_) {
        return;
    }
    channelId_ = channelId;
    if (!selectedFiles_.empty()) {
        selectedFiles_.clear();
        emit changed();
    }
}

QCoro::Task<> ChatComposerFiles::pickFiles(PickKind kind, QWidget* dialogParent, FilePickerRequest request)
{
    // The flag spans the dialog and the preparation, not the uploads that follow, so a second pick
    // is refused only until the chosen files are in the list.
    if (isUploading_) {
        co_return;
    }
    QPointer<ChatComposerFiles> self(this);
    isUploading_ = true;
    emit changed();
    try {
        const QStringList chosen = co_await picker_->pickFiles(dialogParent, std::move(request));
        // The object may have been destroyed while the dialog was open. From here on no member may
        // be touched without this check.
        if (!self) {
            co_return;
        }
        std::vector<ComposerFile> result = co_await prepare(kind, chosen);
        if (!self) {
            co_return;
        }
        selectedFiles_ = std::move(result);
    } catch (const std::exception& error) {
        // On a failure the list stays as it was before the pick.
        if (!self) {
            co_return;
        }
        qCDebug(lcComposer).noquote() << "[Chat] Error picking files: " + QString::fromUtf8(error.what());
        emit pickFailed();
    }
    // Reached after a failure too; were the flag left set, the guard at the top would refuse each
    // later pick. The uploads are started before the signal, so listeners see the new entries
    // already marked as uploading.
    isUploading_ = false;
    uploadNewFiles();
    emit changed();
}

QCoro::Task<std::vector<ComposerFile>> ChatComposerFiles::prepare(PickKind kind, QStringList chosen)
{
    QPointer<ChatComposerFiles> self(this);
    std::vector<ComposerFile> result;
    if (kind == PickKind::documents) {
        int taken = 0;
        for (const QString& path : chosen) {
            const QFileInfo info(path);
            if (!info.isFile()) {
                qCDebug(lcComposer).noquote() << "[Chat] Skipping a chosen document that is no file";
                continue;
            }
            // A file of exactly the limit still passes. Documents are not compressed, so a larger
            // one is reported and left out while the others go on.
            if (info.size() > kSizeLimit) {
                emit fileTooLarge(fileNameOf(path));
                continue;
            }
            // Keys only count up and are not reused after a removal, so an old key cannot point to
            // a newer file.
            result.push_back({.key = ++lastKey_, .path = path, .name = fileNameOf(path), .size = info.size()});
            ++taken;
        }
        if (taken > 0) {
            emit documentsSelected(taken);
        }
        co_return result;
    }
    // Pictures join the entries already listed, while the documents above start from an empty
    // result and so replace the list.
    result = selectedFiles_;
    for (const QString& path : chosen) {
        if (!co_await ImageCompressionHelper::validateImageFile(path)) {
            qCDebug(lcComposer).noquote() << "[Chat] Skipping a chosen picture that cannot be read";
            continue;
        }
        const QString compressed = co_await ImageCompressionHelper::compressImageToSizeLimit(
            path, {.quality = 85, .maxWidth = 2000, .maxHeight = 2000, .sizeLimit = kSizeLimit});
        if (!self) {
            co_return {};
        }
        const qint64 before = QFileInfo(path).size();
        const qint64 after = QFileInfo(compressed).size();
        qCDebug(lcComposer).noquote() << "[Chat] Picture prepared: "
                                             + QString::fromStdString(
                                                 ImageCompressionHelper::getCompressionStats(before, after).dump());
        // A compressed copy is a JPEG under the picture's own name.
        const QString name = compressed == path ? fileNameOf(path)
                                                : QFileInfo(fileNameOf(path)).completeBaseName() + QStringLiteral(".jpg");
        // Path and size are those of the prepared file, which is the one upload() reads later. A
        // compressed "trip.day1.png" is listed as "trip.day1.jpg", since only the last extension
        // is replaced.
        result.push_back({.key = ++lastKey_, .path = compressed, .name = name, .size = after, .image = true});
    }
    co_return result;
}

void ChatComposerFiles::uploadNewFiles()
{
    for (ComposerFile& file : selectedFiles_) {
        // Only untouched entries qualify: one that is sent, under way or failed is skipped, so a
        // failed file is not tried again by a later pick. The mark is set before the coroutine
        // starts, which prevents a second start and makes remove() refuse the file. The empty
        // callback is enough because the outcome arrives through answered().
        if (!file.uploadId && !file.uploading && !file.failed) {
            file.uploading = true;
            QCoro::connect(upload(channelId_, file.key), this, [] {});
        }
    }
}

// The pointer goes into the vector and holds only until the list changes, so it has to be looked
// up again after a wait.
ComposerFile* ChatComposerFiles::fileWithKey(int key)
{
    const auto file = std::find_if(selectedFiles_.begin(), selectedFiles_.end(),
                                   [key](const ComposerFile& shown) { return shown.key == key; });
    return file == selectedFiles_.end() ? nullptr : &*file;
}

// The file is read off the UI thread; one taken off the list meanwhile is not sent.
QCoro::Task<> ChatComposerFiles::upload(qint64 channelId, int key)
{
    QPointer<ChatComposerFiles> self(this);
    const ComposerFile* picked = fileWithKey(key);
    if (!picked) {
        co_return;
    }
    // The path is copied into the task, so the worker thread touches no member. An empty optional
    // means the file could not be opened; an empty file gives empty content, which is still sent.
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([path = picked->path]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll().toBase64();
    });
    const std::optional<QByteArray> content = co_await reading;
    if (!self) {
        co_return;
    }
    ComposerFile* file = fileWithKey(key);
    // A file taken off the list during the reading, or a switch to another channel, ends the
    // upload before anything is sent.
    if (!file || channelId != channelId_) {
        co_return;
    }
    if (!content) {
        // An unreadable file stays in the list as failed, and with the uploading mark gone it can
        // be removed.
        file->uploading = false;
        file->failed = true;
        emit changed();
        emit uploadFailed(Failure{FailureKind::Storage, QStringLiteral("the file %1 cannot be read").arg(file->name)});
        co_return;
    }
    const auto event = std::make_shared<const ChatUploadFile>(channelId, QString::fromLatin1(*content), file->name);
    // The id is stored before the event is added, so that even an immediate answer finds its
    // entry.
    file->uploadId = event->temporalId;
    [[maybe_unused]] auto added = chat_->add(event);
}

ComposerFile* ChatComposerFiles::fileOfUpload(qint64 uploadId, qint64 threadId)
{
    // Answers for a channel that is no longer shown are dropped. An entry whose event has not been
    // made yet has no id and matches nothing.
    if (threadId != channelId_) {
        return nullptr;
    }
    const auto file = std::find_if(selectedFiles_.begin(), selectedFiles_.end(),
                                   [uploadId](const ComposerFile& shown) { return shown.uploadId == uploadId; });
    return file == selectedFiles_.end() ? nullptr : &*file;
}

void ChatComposerFiles::answered(const std::shared_ptr<const ChatState>& state)
{
    // States other than the two upload results are ignored, as are results whose id belongs to
    // none of the listed files.
    if (const auto* done = dynamic_cast<const ChatUploadFileSuccess*>(state.get())) {
        if (ComposerFile* file = fileOfUpload(done->temporalId, done->threadId)) {
            file->uploading = false;
            file->failed = false;
            file->attachment = done->attachment;
            emit changed();
            emit uploaded(file->name);
        }
    } else if (const auto* failed = dynamic_cast<const ChatUploadFileFailure*>(state.get())) {
        if (ComposerFile* file = fileOfUpload(failed->temporalId, failed->threadId)) {
            file->uploading = false;
            file->failed = true;
            emit changed();
            emit uploadFailed(failed->failure);
        }
    }
}

void ChatComposerFiles::remove(int index)
{
    // An index out of range is ignored, and so is a file still uploading, which stays until its
    // answer has come.
    if (index < 0 || index >= int(selectedFiles_.size()) || selectedFiles_[size_t(index)].uploading) {
        return;
    }
    selectedFiles_.erase(selectedFiles_.begin() + index);
    emit changed();
}

void ChatComposerFiles::clear()
{
    // Unlike remove(), this also drops files that are still uploading; their late answers then
    // find no entry.
    selectedFiles_.clear();
    emit changed();
}

std::vector<Attachment> ChatComposerFiles::uploadedAttachments() const
{
    std::vector<Attachment> attachments;
    for (const ComposerFile& file : selectedFiles_) {
        // An attachment is set only by a successful answer, so running and failed files are left
        // out, and the rest keep the order of the list.
        if (file.attachment) {
            attachments.push_back(*file.attachment);
        }
    }
    return attachments;
}

bool ChatComposerFiles::hasUploadRunning() const
{
    // The mark covers the reading of the file as well as the wait for the answer.
    return std::any_of(selectedFiles_.begin(), selectedFiles_.end(), [](const ComposerFile& file) { return file.uploading; });
}

} // namespace velmora
