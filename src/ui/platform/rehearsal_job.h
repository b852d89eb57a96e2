// A command run once before its real run, to learn what it will warn about before it asks the
// user anything: every prompt is answered with its default, as Cancel gives it, the warnings are
// kept, window messages run, and the bar stays where it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/job.h"

namespace tornel::platform {

class MessagePump;

class RehearsalJob : public core::Job {
public:
    explicit RehearsalJob(MessagePump& pump) : pump_(pump) {}

    void yield() override;
    void warn(std::string_view message) override { warnings_.emplace_back(message); }
    const std::vector<std::string>& warnings() const { return warnings_; }
    // How the source was read and what the short hole order saved, for the status bar.
    void inform(std::string_view message) override { informs_.emplace_back(message); }
    const std::vector<std::string>& informs() const { return informs_; }

private:
    MessagePump& pump_;
    std::vector<std::string> warnings_;
    std::vector<std::string> informs_;
};

}  // namespace tornel::platform
