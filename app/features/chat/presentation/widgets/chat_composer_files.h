#pragma once

#include "core/common/entity/attachment.h"
#include "core/error/failure.h"
#include "core/platform/file_picker.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace velmora {

class ChatBloc;
class ChatState;

// One file the composer shows for the next message, with its own upload.
struct ComposerFile {
    // Tells this entry from another of the same file.
    int key = 0;
    QString path;
    // The last segment of the path, after its last "/" or "\".
    QString name;
    qint64 size = 0;
    // Chosen from the pictures (and compressed); a document otherwise.
    bool image = false;
    // The temporary id of its upload, once asked for: only that upload's answer is its own.
    std::optional<qint64> uploadId;
    std::optional<Attachment> attachment;
    bool uploading = false;
    bool failed = false;
};

// The composer's files: the picking (pictures checked and compressed, documents within the size
// limit), one upload per file, and each answer matched to its file by the upload's id and the
// conversation. A file taken off the list takes its attachment with it, so the next message carries
// exactly the files shown; a pick uploads only the files it adds.
class ChatComposerFiles final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kSizeLimit = 512'000;
    static const QStringList& documentExtensions();
    static const QStringList& pictureExtensions();
    enum class PickKind { gallery, documents };

    ChatComposerFiles(std::shared_ptr<ChatBloc> chat, std::shared_ptr<FilePicker> picker, QObject* parent = nullptr);

    // The conversation the uploads go to; another one drops the files of the previous.
    void setChannel(qint64 channelId);

    // Lets the person choose, prepares what they chose and starts its uploads. Pictures join the
    // files shown; documents replace them (a cancelled choice of documents empties the list).
    QCoro::Task<> pickFiles(PickKind kind, QWidget* dialogParent, FilePickerRequest request);
    // The file at `index` leaves the list with its attachment; nothing while it uploads.
    void remove(int index);
    // After a send: the list starts empty.
    void clear();

    const std::vector<ComposerFile>& selectedFiles() const { return selectedFiles_; }
    // The attachments of the files shown, in their order.
    std::vector<Attachment> uploadedAttachments() const;
    // A pick is choosing or preparing files.
    bool isUploading() const { return isUploading_; }
    // A file shown has its upload under way.
    bool hasUploadRunning() const;

    // The last segment of a path, whichever separator it uses.
    static QString fileNameOf(const QString& path);

signals:
    void changed();
    void fileTooLarge(const QString& name);
    void documentsSelected(int count);
    void pickFailed();
    void uploadFailed(const Failure& failure);
    void uploaded(const QString& name);

private:
    QCoro::Task<std::vector<ComposerFile>> prepare(PickKind kind, QStringList chosen);
    QCoro::Task<> upload(qint64 channelId, int key);
    ComposerFile* fileWithKey(int key);
    void uploadNewFiles();
    void answered(const std::shared_ptr<const ChatState>& state);
    ComposerFile* fileOfUpload(qint64 uploadId, qint64 threadId);

    std::shared_ptr<ChatBloc> chat_;
    std::shared_ptr<FilePicker> picker_;
    qint64 channelId_ = 0;
    std::vector<ComposerFile> selectedFiles_;
    bool isUploading_ = false;
    int lastKey_ = 0;
};

} // namespace velmora
