#pragma once

#include "core/common/entity/article.h"

#include <QPropertyAnimation>
#include <QWidget>

#include <memory>

namespace velmora {

class AppInternetConnectionCubit;
class ArticleActionBar;
class ArticleReferences;
class ResearchService;
class VClampedText;
class VLabel;
class VLayout;
class VTruncateText;

// One research paper on a page of its own ("/article-detail"): its title, authors, journal and date,
// its abstract (cut at 800 characters with a toggle) and its numbered references, with a bar at the
// bottom that opens its abstract page and its full text in the browser. The content fades in once.
// It shows the paper it is given and asks nothing of the server.
class ProjectArticleDetailPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        // The server whose own pictures the abstract and the citations may show.
        std::shared_ptr<ResearchService> server;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
    };

    static constexpr int kMaxWidth = 800;
    static constexpr int kAbstractLength = 800;
    static constexpr int kFadeMs = 800;

    ProjectArticleDetailPage(Article article, Dependencies dependencies, QWidget* parent = nullptr);

    const Article& article() const { return article_; }
    VLayout* scaffold() const { return layout_; }
    // The content's fade, started when the page is made.
    QPropertyAnimation& fade() { return *fade_; }
    VLabel* titleLabel() const { return title_; }
    // Null when the authors text is empty.
    VLabel* authorsLabel() const { return authors_; }
    VClampedText* journalValue() const { return journal_; }
    VClampedText* publishedValue() const { return published_; }
    VTruncateText* abstractText() const { return abstract_; }
    // Null without references.
    ArticleReferences* references() const { return references_; }
    // Null without an address to open.
    ArticleActionBar* actionBar() const { return actionBar_; }

private:
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildMetadataCard(const QString& iconName, VLabel** label, VClampedText** value, QWidget* parent);
    QWidget* buildAbstractSection(QWidget* parent);

    Article article_;
    Dependencies dependencies_;
    VLayout* layout_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    VLabel* title_ = nullptr;
    VLabel* authors_ = nullptr;
    VLabel* journalLabel_ = nullptr;
    VClampedText* journal_ = nullptr;
    VLabel* publishedLabel_ = nullptr;
    VClampedText* published_ = nullptr;
    VLabel* abstractHeading_ = nullptr;
    VTruncateText* abstract_ = nullptr;
    ArticleReferences* references_ = nullptr;
    ArticleActionBar* actionBar_ = nullptr;
};

} // namespace velmora
