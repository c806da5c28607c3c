#pragma once

#include "core/common/entity/message.h"
#include "core/common/widgets/v_paged_rows.h"
#include "features/notification/presentation/notification_groups.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>

class QTextDocument;

namespace velmora {

class ImageLoader;
struct AppTheme;

// The notification centre's day groups as painted rows: the day's label, then one card a
// notification (the author's picture, the subject on one line with the age at its end, the body as
// one flowing text of at most two lines). Every card is as tall as the others, so measuring a group
// costs nothing however many it holds; a body is built (sanitised HTML, the server's pictures only)
// when its card is first drawn and kept. A card fades in over 300 ms the first time it is drawn.
class NotificationCards final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 300;
    static constexpr int kBodyLines = 2;
    static constexpr int kAvatarSize = 40;

    struct Dependencies {
        // Pictures of authors and bodies; none: letters only and no pictures in bodies.
        std::shared_ptr<ImageLoader> images;
        // The server's address: the authors' pictures and the only origin a body's pictures load from.
        QString serverBaseUrl;
        // "Now", for the ages.
        std::function<QDateTime()> now;
    };

    explicit NotificationCards(Dependencies dependencies, QObject* parent = nullptr);
    ~NotificationCards() override;

    // The list's viewport, redrawn as pictures arrive and cards fade in.
    void setView(QWidget* view) { view_ = view; }

    VPagedRows<NotificationGroup> rows();

    static int cardHeight();
    static int groupHeight(const NotificationGroup& group);

    // Paints one card in `box`, its content at `opacity`.
    void paintCard(QPainter& painter, const QRect& box, const AppTheme& theme, const QWidget* widget,
                   const Message& message, qreal opacity);

    // Some card is still fading in.
    bool fading() const { return fadeTimer_.isActive(); }
    // Cards drawn so far, each counted once.
    std::size_t cardsShown() const { return shownAt_.size(); }

private:
    struct Body;

    void paintGroup(QPainter& painter, const VPagedRowContext& row, const NotificationGroup& group);
    qreal opacityOf(qint64 id);
    QTextDocument& bodyOf(const Message& message, const AppTheme& theme, int width);
    QImage avatarOf(const Message& message);
    void fetchBodyImages(qint64 id, QTextDocument& document);

    Dependencies dependencies_;
    QPointer<QWidget> view_;
    std::unordered_map<qint64, std::unique_ptr<Body>> bodies_;
    std::unordered_map<qint64, QImage> avatars_;
    std::set<qint64> avatarsAsked_;
    std::unordered_map<qint64, qint64> shownAt_;
    QElapsedTimer clock_;
    QTimer fadeTimer_;
};

} // namespace velmora
