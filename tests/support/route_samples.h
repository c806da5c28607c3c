/*
 * Maps a route's path to what a test needs to show that route: a location to go to, a factory for
 * the argument object, and a line expected on the placeholder page. A path found in the table gets
 * its listed sample, and one not listed gets a bare sample made from the path itself. The
 * arguments are kept as functions, so building the table creates no widgets or entities; they come
 * into being when a test calls the factory.
 */
#pragma once

// A location for each route of the application with arguments its page can be made from, for the
// tests that show every route: the routes reading arguments are listed, the others are shown bare.

#include "core/common/entity/article.h"
#include "core/common/entity/course.h"
#include "core/common/entity/invoice.h"
#include "core/common/entity/product.h"
#include "core/common/entity/project_milestone.h"
#include "core/common/entity/video.h"
#include "core/route/route_extra.h"

#include <QLabel>
#include <QString>

#include <functional>
#include <map>

namespace velmora::test {

// A location to show, with valid arguments, and a line the placeholder standing in for its page must
// have read from them (empty when the route reads none, or the feature's page is built).
struct RouteSample {
    QString location;
    // Called anew for each showing. The default yields an empty argument object, so a sample can
    // be written with its location alone.
    std::function<RouteExtra()> extra = [] { return RouteExtra(); };
    QString readLine;
};

// The path must be the bare route, since the lookup is exact: "/verify-email" finds its sample,
// while the same path with a query would fall through to the bare one.
inline RouteSample routeSampleOf(const QString& path)
{
    // Built on the first call and shared by later ones; callers get copies, so changing a sample
    // does not touch the table.
    static const std::map<QString, RouteSample> table{
        {"/verify-email", {"/verify-email?email=ada%40example.org"}},
        {"/reset-password", {"/reset-password?signup_token=t-1"}},
        {"/complete-profile", {"/complete-profile", [] { return RouteExtra(ArgumentMap{{"initialStep", 1}}); }}},
        {"/tasks",
         {"/tasks",
          [] {
              return RouteExtra(ArgumentMap{{"current_index", 1}, {"milestone", ProjectMilestone{.id = 4, .name = "Fieldwork"}}});
          }}},
        {"/article-detail",
         {"/article-detail", [] { return RouteExtra(ArgumentMap{{"article", Article{.title = "On method"}}}); },
          "article: On method"}},
        {"/edit-project",
         {"/edit-project",
          [] {
              // The label is a fresh one without a parent at each call, so a QApplication must
              // exist by then. The cast makes the argument a QWidget* and not a QLabel*.
              return RouteExtra(ArgumentMap{{"title", QStringLiteral("Objectives")},
                                            {"child", static_cast<QWidget*>(new QLabel(QStringLiteral("Editor")))},
                                            {"buttonText", QStringLiteral("Save")}});
          },
          "title: Objectives"}},
        {"/course-details",
         {"/course-details",
          [] {
              Course course;
              course.displayName = QStringLiteral("Academic writing");
              return RouteExtra::of(course);
          },
          "course: Academic writing"}},
        {"/video-player",
         {"/video-player",
          [] {
              return RouteExtra(ArgumentMap{{"video_url", QStringLiteral("https://www.youtube.com/watch?v=aaaaaaaaa01")},
                                            {"videos", std::vector<Video>{}},
                                            {"title", QStringLiteral("Introduction")}});
          },
          "title: Introduction"}},
        {"/service-checkout",
         {"/service-checkout", [] { return RouteExtra::of(std::vector<Product>{Product{.id = 1, .name = "Proofreading"}}); },
          "products: 1"}},
        {"/order-details", {"/order-details", [] { return RouteExtra(ArgumentMap{{"order_id", 12}}); }, "order_id: 12"}},
        {"/service-subscribe",
         {"/service-subscribe", [] { return RouteExtra(ArgumentMap{{"slug", QStringLiteral("writing")}}); },
          "slug: writing"}},
        {"/payment",
         {"/payment",
          [] { return RouteExtra(ArgumentMap{{"order_id", 9}, {"invoice", Invoice{.id = 2}}, {"amount", 25.0}}); },
          "amount: 25.00"}},
        {"/process-payment",
         {"/process-payment",
          [] {
              // The details are a map nested in the argument map, one level deeper than the order,
              // invoice and amount beside them.
              return RouteExtra(ArgumentMap{{"order_id", 9},
                                            {"invoice", Invoice{.id = 2}},
                                            {"amount", 25.0},
                                            {"payment_details", ArgumentMap{{"phone", QStringLiteral("+237600000000")}}}});
          },
          "payment_details: 1"}},
        {"/chat-room",
         {"/chat-room",
          [] {
              return RouteExtra(ArgumentMap{{"is_bot", true}, {"message", QStringLiteral("What is a literature review?")}});
          },
          "message: What is a literature review?"}},
    };
    const auto given = table.find(path);
    // For an unlisted path such as "/home" this gives location "/home", empty arguments and an
    // empty read line.
    return given != table.end() ? given->second : RouteSample{path};
}

} // namespace velmora::test
