// Test helpers: a program text split into its lines, and scripted jobs.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/command_error.h"
#include "base/cp1251.h"
#include "base/job.h"
#include "base/program_text.h"
#include "support/program_safety.h"

namespace tornel::testing {

// The lines of a program text; fails the calling test through the returned marker line when a
// line does not end in CR LF.
inline std::vector<std::string> programLines(const core::ProgramText& program) {
    std::vector<std::string> lines;
    const std::string& text = program.text();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back("<missing CR LF after: " + text.substr(start) + ">");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Expected lines are written in UTF-8 in the tests; programs hold Windows-1251.
inline std::vector<std::string> cp1251Lines(const std::vector<std::string>& utf8Lines) {
    std::vector<std::string> lines;
    for (const std::string& line : utf8Lines) lines.push_back(core::utf8ToCp1251(line));
    return lines;
}

// A job that answers prompts from a script (nothing = Cancel) and records what it was asked.
class ScriptedJob : public core::Job {
public:
    struct Prompt {
        core::PromptKind kind;
        std::string caption, prompt, initial;  // in UTF-8, for readable comparisons
    };

    explicit ScriptedJob(std::deque<std::optional<std::string>> answers = {}) : answers_(std::move(answers)) {}

    std::optional<std::string> inputBox(core::PromptKind kind, std::string_view caption, std::string_view prompt,
                                        std::string_view initial) override {
        prompts.push_back({kind, core::cp1251ToUtf8(caption), core::cp1251ToUtf8(prompt), core::cp1251ToUtf8(initial)});
        if (answers_.empty()) return std::nullopt;
        std::optional<std::string> answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void setProgressMax(int maximum) override { progressMax = maximum; }
    void setProgress(int position) override { progress.push_back(position); }
    void startSource(std::size_t source) override { sources.push_back(source); }
    void yield() override { ++yields; }
    void warn(std::string_view message) override { warnings.push_back(core::cp1251ToUtf8(message)); }

    std::vector<Prompt> prompts;
    int progressMax = -1;
    std::vector<int> progress;
    std::vector<std::size_t> sources;  // each source the line loop started on, in order
    int yields = 0;
    std::vector<std::string> warnings;  // in UTF-8

private:
    std::deque<std::optional<std::string>> answers_;
};

// Fails the calling test when the program breaks the machine-safety rule (program_safety.h).
inline void expectSafeProgram(const core::ProgramText& program) {
    std::string fault = programSafetyFault(program.text());
    EXPECT_EQ("", fault) << "a program must never move rapidly at cutting depth nor cut before a height is set";
}

// Runs a command (make(program, job)) with a job that answers Cancel; returns the lines written,
// after checking them against the machine-safety rule.
template <typename Make>
std::vector<std::string> runProgram(Make make) {
    core::ProgramText program;
    ScriptedJob job;
    make(program, job);
    expectSafeProgram(program);
    return programLines(program);
}

// The same, keeping the warnings the command passed on.
template <typename Make>
std::vector<std::string> runProgram(Make make, std::vector<std::string>& warnings) {
    core::ProgramText program;
    ScriptedJob job;
    make(program, job);
    expectSafeProgram(program);
    warnings = job.warnings;
    return programLines(program);
}

// Runs a command that must fail; returns its message ("<no error>" when it did not fail) and
// leaves the lines written before the failure in written.
template <typename Make>
std::string runFailingProgram(Make make, std::vector<std::string>& written) {
    core::ProgramText program;
    ScriptedJob job;
    std::string message = "<no error>";
    try {
        make(program, job);
    } catch (const core::CommandError& error) {
        message = error.message();
    }
    expectSafeProgram(program);
    written = programLines(program);
    return message;
}

}  // namespace tornel::testing
