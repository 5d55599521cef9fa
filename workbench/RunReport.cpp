/*
 * Turns the stage marks a run posts into per-stage times in its RunReport; once the run has
 * searched, only further set-ups are timed, and they add to the set-up time.
 */
#include "workbench/RunReport.hpp"

namespace TavWorkbench {

void NoteStage(RunReport& report, RunStage stage, std::chrono::steady_clock::time_point at) {
    const auto zero = std::chrono::steady_clock::duration::zero();
    if (report.searched) {
        if (stage == RunStage::SettingUpSearch) {
            // A second SettingUpSearch mark in a row keeps the first start, so that set-up is
            // timed once.
            if (!report.settingUpAgainSince) report.settingUpAgainSince = at;
        } else if (report.settingUpAgainSince) {
            report.setUpTime = report.setUpTime.value_or(zero) + (at - *report.settingUpAgainSince);
            report.settingUpAgainSince.reset();
        }
        return;
    }
    const auto took = at - report.stageStart;
    if (report.stage == RunStage::ReadingProblem) report.readTime = took;
    if (report.stage == RunStage::BuildingModel) report.buildTime = took;
    if (report.stage == RunStage::SettingUpSearch) report.setUpTime = report.setUpTime.value_or(zero) + took;
    report.stage = stage;
    report.stageStart = at;
    if (stage == RunStage::Searching) report.searched = true;
}

} // namespace TavWorkbench
