#pragma once

#include "core/common/entity/message.h"
#include "core/common/widgets/v_paged_rows.h"
#include "features/notification/presentation/notification_groups.h"

#include <QDateTime>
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

class Clock;
class ImageLoader;
struct AppTheme;

// The notification centre's day groups as painted rows: the day's label, then one card a
// notification (the author's picture, the subject on one line with the age at its end, the body
// whole, as one flowing text). A group is measured only as it comes into view (its cards' bodies
// laid out then), counting as a card of one line of body a notification until then; a body is built
// (sanitised HTML, the server's pictures only) when first measured or drawn and kept, and a card's
// height is kept per width. A card fades in over 300 ms the first time it is drawn, timed by the
// clock it is given.
class NotificationCards final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 300;
    static constexpr int kAvatarSize = 40;

    struct Dependencies {
        // Pictures of authors and bodies; none: letters only and no pictures in bodies.
        std::shared_ptr<ImageLoader> images;
        // The server's address: the authors' pictures and the only origin a body's pictures load from.
        QString serverBaseUrl;
        // "Now", for the ages.
        std::function<QDateTime()> now;
        // The time the fades run on; the wall clock when none.
        std::shared_ptr<const Clock> clock;
    };

    explicit NotificationCards(Dependencies dependencies, QObject* parent = nullptr);
    ~NotificationCards() override;

    // The list's viewport, redrawn as pictures arrive and cards fade in.
    void setView(QWidget* view) { view_ = view; }

    VPagedRows<NotificationGroup> rows();

    // A card of the whole body of `message` at `width` (the list's column), and a group of them
    // under its label.
    int cardHeight(const Message& message, const AppTheme& theme, int width);
    int groupHeight(const NotificationGroup& group, const AppTheme& theme, int width);
    // A card with one line of body (the skeleton's, and the guess for a card not measured yet).
    static int oneLineCardHeight();
    static int estimatedGroupHeight(const NotificationGroup& group);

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
    // The day's words as a screen reader reads its row: the day, then each card's subject, age and body.
    QString groupText(const NotificationGroup& group) const;
    qreal opacityOf(qint64 id);
    QTextDocument& bodyOf(const Message& message, const AppTheme& theme, int width);
    // The width of a card's texts in a card `width` wide.
    static int textWidth(int width);
    QImage avatarOf(const Message& message);
    void fetchBodyImages(qint64 id, QTextDocument& document);

    Dependencies dependencies_;
    QPointer<QWidget> view_;
    std::unordered_map<qint64, std::unique_ptr<Body>> bodies_;
    std::unordered_map<qint64, QImage> avatars_;
    std::set<qint64> avatarsAsked_;
    // Each card's height and the width it was measured at.
    std::unordered_map<qint64, std::pair<int, int>> heights_;
    std::unordered_map<qint64, qint64> shownAt_;
    QTimer fadeTimer_;
};

} // namespace velmora
