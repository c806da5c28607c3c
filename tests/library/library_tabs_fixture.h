#pragma once

// The library tab in a window over LibraryBloc and the stand-in, for the templates and guidelines
// tabs: the searches the stand-in received, by model, and the tab shown by a click on the bar.

#include "library_pages_testbed.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/common/widgets/v_tab_bar.h"

#include "async.h"
#include "http/route_table.h"
#include "themed_window.h"

#include <QCoreApplication>
#include <QHttpServerRequest>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velmora::test {

class LibraryTabs : public ::testing::Test {
protected:
    LibraryTabs()
    {
        // Shared with the watcher: the stand-in may still answer calls while the fixture goes.
        bed.standin.server().routes().watch(QStringLiteral("/api/dataset/call_kw"),
                                            [received = received_](const QHttpServerRequest& request) {
                                                received->push_back(Json::parse(request.body().toStdString()).at("params"));
                                            });
    }

    // The tab in a window of the width, shown on `tab`.
    void open(LibraryPage::Tab tab, int width = 900, const QString& language = QStringLiteral("en"))
    {
        window = std::make_unique<ThemedWindow>(Brightness::light, language, QSize(width, 700));
        window->column->setContentsMargins(0, 0, 0, 0);
        page = bed.open(*window);
        ASSERT_TRUE(window->showReady());
        QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, page->tabBar()->tabRect(tab).center());
        QCoreApplication::processEvents();
    }

    // The searches of one model, in the order they reached the stand-in.
    std::vector<Json> searchesOf(const char* model) const
    {
        std::vector<Json> found;
        for (const Json& search : *received_) {
            if (search.is_object() && search.value("model", Json()) == model) {
                found.push_back(search);
            }
        }
        return found;
    }

    static void scrollToEnd(PagedListView* list)
    {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }

    std::shared_ptr<std::vector<Json>> received_ = std::make_shared<std::vector<Json>>();
    LibraryPagesTestbed bed;
    std::unique_ptr<ThemedWindow> window;
    LibraryPage* page = nullptr;
};

} // namespace velmora::test
