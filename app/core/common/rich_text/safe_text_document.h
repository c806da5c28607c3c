#pragma once

#include <QImage>
#include <QSet>
#include <QTextDocument>
#include <QUrl>

namespace velmora {

// A document that loads nothing by itself: no file, no network address and no style sheet is read
// from where its text points. It shows pictures written inline as data: addresses, and those handed to
// it with addImage (the view fetches pictures of the server's origin through the image loader); every
// other picture is asked for once through `missingImages` and shows nothing.
class SafeTextDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit SafeTextDocument(QObject* parent = nullptr) : QTextDocument(parent) {}

    // A picture for `url`, shown from the next layout on.
    void addImage(const QUrl& url, const QImage& image);

    // The picture addresses the text asked for and that were neither inline nor added.
    const QSet<QUrl>& missingImages() const { return missing_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QSet<QUrl> missing_;
};

} // namespace velmora
