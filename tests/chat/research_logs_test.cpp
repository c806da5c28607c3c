// The research board's rules over bus frames: which notices it keeps, where each one lands in its
// list, and what its header counts, as tables of frames.

#include "features/chat/presentation/widgets/logs_board/research_logs.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

// The conversation the boards in these tests belong to; kOthers stands for a different one whose
// notices must be ignored.
constexpr qint64 kOurs = 41;
constexpr qint64 kOthers = 42;

// Wraps a payload the way the bus delivers it, with type and payload under "message"; a frame is a
// list of these.
Json notification(const char* type, Json payload)
{
    return Json{{"id", 1}, {"message", {{"type", type}, {"payload", std::move(payload)}}}};
}

// A notice of a step: progress ("logs") or report ("report"), named by its text.
Json log(const char* output, const char* content = "running_subquery_research", const char* type = "logs",
         std::optional<qint64> channel = kOurs)
{
    Json payload{{"type", type}, {"content", content}, {"output", output}, {"metadata", nullptr}};
    // Without a channel the key is left out altogether rather than set to null, which makes a
    // notice that names no conversation.
    if (channel) {
        payload["channel_id"] = *channel;
    }
    return notification("research/logs", std::move(payload));
}

Json report(const char* output)
{
    return log(output, "writing_report", "report");
}

// One scenario: the frames go in one after another, and the remaining fields are what the board
// must hold and show afterwards.
struct Case {
    const char* name;
    std::vector<std::vector<Json>> frames;
    std::vector<std::string> kept;
    // One entry for each notice kept, across all frames: the row it took in the visible list when
    // it arrived, or nullopt when it was kept without being shown.
    std::vector<std::optional<int>> rows;
    // The visible list once the last frame is in, which can be shorter than kept.
    std::vector<std::string> shown;
};

// The indices point into logs.logs(), which is also what shown() returns, so the same helper reads
// both the kept and the shown notices.
std::vector<std::string> outputsOf(const ResearchLogs& logs, const std::vector<int>& indices)
{
    std::vector<std::string> outputs;
    for (const int index : indices) {
        outputs.push_back(ResearchLogs::outputOf(logs.logs()[std::size_t(index)]).toStdString());
    }
    return outputs;
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ResearchLogsRules : public ::testing::TestWithParam<Case> {};

TEST_P(ResearchLogsRules, KeepsAndPlacesTheNotices)
{
    const Case& c = GetParam();
    ResearchLogs logs(kOurs);
    std::vector<std::optional<int>> rows;
    // The same board takes every frame, so state from one carries into the next, while the rows
    // are gathered into a single list.
    for (const std::vector<Json>& frame : c.frames) {
        for (const std::optional<int>& row : logs.takeFrame(Json(frame))) {
            rows.push_back(row);
        }
    }
    // Listing every index turns the complete log into the form outputsOf expects.
    std::vector<int> all;
    for (int i = 0; i < int(logs.logs().size()); ++i) {
        all.push_back(i);
    }
    EXPECT_EQ(outputsOf(logs, all), c.kept);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(outputsOf(logs, logs.shown()), c.shown);
}

// Shared by the last two cases, which deliver the same notices in five frames and in one and must
// end alike. Progress p1 and p2 take rows 0 and 1; the first report replaces the progress list and
// takes row 0 again; p3 is kept but gets no row; r2 takes row 1.
const std::vector<Json> kProgressThenReports{log("p1"), log("p2"), report("r1"), log("p3"), report("r2")};

// An end marker is not kept itself and drops the rest of its frame: of first, done and third only
// first remains. The next frame is read as usual, and a marker from another conversation has no
// effect. A notice naming no conversation counts as ours.
INSTANTIATE_TEST_SUITE_P(
    Frames, ResearchLogsRules,
    ::testing::Values(
        Case{"report_written_ends_the_frame",
             {{log("first"), log("done", "report_written"), log("third")}},
             {"first"}, {0}, {"first"}},
        Case{"research_step_finalized_ends_the_frame_not_the_next",
             {{log("first"), log("step", "research_step_finalized"), log("lost")}, {log("next frame")}},
             {"first", "next frame"}, {0, 1}, {"first", "next frame"}},
        Case{"another_notice_type_beside_a_notice",
             {{notification("mail.record/insert", {{"discuss.channel.member", Json::array()}}), log("kept")}},
             {"kept"}, {0}, {"kept"}},
        Case{"another_conversations_notice_and_one_naming_none",
             {{log("theirs", "running_subquery_research", "logs", kOthers), log("unnamed", "added_source_url", "logs", std::nullopt),
               log("ours")}},
             {"unnamed", "ours"}, {0, 1}, {"unnamed", "ours"}},
        Case{"another_conversations_end_marker_leaves_ours_going",
             {{log("done", "report_written", "logs", kOthers), log("ours")}},
             {"ours"}, {0}, {"ours"}},
        Case{"a_payload_that_is_no_map_is_passed_over",
             {{notification("research/logs", "text"), notification("research/logs", Json::array()), log("kept")}},
             {"kept"}, {0}, {"kept"}},
        Case{"progress_progress_report_progress_report_one_frame_each",
             {{kProgressThenReports[0]}, {kProgressThenReports[1]}, {kProgressThenReports[2]}, {kProgressThenReports[3]},
              {kProgressThenReports[4]}},
             {"p1", "p2", "r1", "p3", "r2"}, {0, 1, 0, std::nullopt, 1}, {"r1", "r2"}},
        Case{"progress_progress_report_progress_report_in_one_frame",
             {kProgressThenReports},
             {"p1", "p2", "r1", "p3", "r2"}, {0, 1, 0, std::nullopt, 1}, {"r1", "r2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResearchLogs, TheHeaderCountsEverySourceAndGathersEveryPicture)
{
    ResearchLogs logs(kOurs);
    Json pictures = log("two pictures", "scraping_images");
    pictures["message"]["payload"]["metadata"] = Json::array({"https://a.test/1.png", "https://b.test/2.png"});
    Json numbered = log("a numbered picture", "scraping_images");
    // A number in the picture list is not skipped but read as text, here "7".
    numbered["message"]["payload"]["metadata"] = Json::array({7});
    Json unlisted = log("no pictures", "scraping_images");
    // This notice has no metadata key at all, whereas log() on its own would set it to null; it
    // must add no picture.
    unlisted["message"]["payload"].erase("metadata");
    // The report sits in the middle, with one source and one picture after it, because from there
    // on progress is no longer shown but still has to be counted.
    logs.takeFrame(Json::array({log("s1", "added_source_url"), pictures, report("r1"), log("s2", "added_source_url"),
                                numbered, unlisted}));

    // Sources and pictures that came after the report began count too.
    EXPECT_EQ(logs.sourcesFound(), 2);
    // Pictures keep the order in which their notices arrived, and within a notice the order of its
    // list.
    EXPECT_EQ(logs.headerImages(), QStringList({"https://a.test/1.png", "https://b.test/2.png", "7"}));
    EXPECT_TRUE(ResearchLogs::imagesOf(unlisted["message"]["payload"]).isEmpty());
}

TEST(ResearchLogs, ANoticeWithoutTextReadsEmpty)
{
    ResearchLogs logs(kOurs);
    Json silent = log("", "running_subquery_research");
    // Removing the key tests a missing output, which is not the same as the empty text passed to
    // log().
    silent["message"]["payload"].erase("output");
    logs.takeFrame(Json::array({silent}));

    // The notice is kept although it has nothing to say.
    ASSERT_EQ(logs.logs().size(), 1u);
    // Qt treats a null and an empty QString as equal, so either result satisfies this.
    EXPECT_EQ(ResearchLogs::outputOf(logs.logs()[0]), QString());
}

} // namespace
} // namespace velmora
