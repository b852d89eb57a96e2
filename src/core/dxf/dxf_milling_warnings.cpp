/*
 * Turns the reading report and the writer's tallies into the job's warnings, in a fixed order with
 * one message for each kind of loss. Names taken from the file are cut short. Counts choose a
 * singular or plural word. Line indexes, which count from zero, are shown counting from one.
 */
#include "dxf/dxf_milling_warnings.h"

#include <string>

namespace tornel::core::dxf_milling {
namespace {

// Entity names in the warning are cut to this length: a foreign file may hold anything there.
constexpr std::size_t kShownNameLength = 40;

// For example, a name of 50 characters shows as its first 40 characters followed by three dots.
std::string shownName(const std::string& name) {
    if (name.size() <= kShownNameLength) return name;
    return name.substr(0, kShownNameLength) + "...";
}

// Only a count of 1 takes the singular, so 0 gives "0 points".
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string line(std::size_t index) { return "line " + std::to_string(index + 1); }

// "2 SPLINE (the first, line 40: its knots decrease)"
std::string refusedText(const RefusedEntities& refused) {
    // "the first, " appears only for more than one entity, because the line and the reason belong
    // to the first of the kind.
    return std::to_string(refused.count) + " " + refused.kind + " (" + (refused.count > 1 ? "the first, " : "") +
           line(refused.firstLine) + ": " + refused.reason + ")";
}

void warnOfInserts(std::string_view what, const DxfReadingReport::RefusedInserts& inserts, Job& job) {
    // An empty tally gives no warning.
    if (inserts.count == 0) return;
    job.warn("Not milled: " + std::to_string(inserts.count) + " INSERT " + std::string(what) + " (" +
             (inserts.count > 1 ? "the first, " : "") + line(inserts.firstLine) + ", places '" +
             shownName(inserts.firstBlock) + "')");
}

}  // namespace

void warnOfDrawing(const DxfReadingReport& report, const MillingWriter& writer, Job& job) {
    // One combined warning lists the passed-over kinds by name, then the refused kinds, joined by
    // commas. The total of the other kinds closes it with "and".
    if (!report.passedOverEntities.empty() || !writer.refused().empty()) {
        std::string text = "Not milled: ";
        for (std::size_t i = 0; i < report.passedOverEntities.size(); ++i) {
            const DxfReadingReport::Kind& kind = report.passedOverEntities[i];
            if (i > 0) text += ", ";
            text += std::to_string(kind.count) + " " + shownName(kind.name);
        }
        for (std::size_t i = 0; i < writer.refused().size(); ++i)
            text += (i > 0 || !report.passedOverEntities.empty() ? ", " : "") + refusedText(writer.refused()[i]);
        if (report.otherPassedOverEntities > 0)
            text += " and " + std::to_string(report.otherPassedOverEntities) + " of other kinds";
        job.warn(text);
    }
    // Each tally of inserts not placed gives its own warning, naming the block of the first one.
    warnOfInserts("of blocks the drawing does not define", report.ofUnknownBlocks, job);
    warnOfInserts("of a block inside itself", report.ofBlocksInsideThemselves, job);
    warnOfInserts("nested deeper than " + std::to_string(kDeepestInsert) + " blocks", report.nestedTooDeep, job);
    if (report.placingStoppedAt)
        job.warn("Not milled: the inserts from " + line(*report.placingStoppedAt) +
                 " on, which would place more than " + std::to_string(kMostPlacedEntities) + " entities");
    if (writer.pointsDrilled() > 0)
        job.warn(counted(writer.pointsDrilled(), "point", "points") +
                 (writer.pointsDrilled() == 1 ? " drilled as a plunge" : " drilled as plunges") +
                 " to the cutting depth");
    if (report.entitiesOnOtherLayers > 0)
        job.warn("Not milled: " + counted(report.entitiesOnOtherLayers, "entity", "entities") +
                 " on layers not chosen");
    if (report.strayLines > 0)
        job.warn("Passed over " + counted(report.strayLines, "line", "lines") +
                 " holding no group code (the first is line " + std::to_string(report.firstStrayLine + 1) + ")");
    // A single lost entity is named with its line. More are counted, and the first of them is
    // named.
    if (report.lostEntities > 0) {
        const std::string first =
            "the " + shownName(report.firstLostEntity) + " of line " + std::to_string(report.firstLostEntityLine + 1);
        job.warn(report.lostEntities == 1 ? "Not milled: " + first + ", which lost a group code and its value"
                                          : "Not milled: " + counted(report.lostEntities, "entity", "entities") +
                                                " that lost a group code and its value (the first is " + first + ")");
    }
    // The line shown is that of the first entity found too small.
    if (writer.entitiesTooSmall() > 0)
        job.warn("Passed over " + counted(writer.entitiesTooSmall(), "entity", "entities") +
                 " too small to cut (the first is line " + std::to_string(writer.firstTooSmallLine() + 1) + ")");
}

}  // namespace tornel::core::dxf_milling
