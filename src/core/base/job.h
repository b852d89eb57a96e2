// What a running command may ask of the front end: report progress, let window messages run,
// ask the user a question, pass on a warning. The default job is silent and answers Cancel.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tornel::core {

// What a prompt asks for: a front end that has no user to ask answers by kind, never by the
// prompt's text.
enum class PromptKind { SpindleSpeed, Feed };

class Job {
public:
    virtual ~Job() = default;

    virtual void setProgressMax(int /*maximum*/) {}
    // Where the bar stands: the line loop puts it at the 0-based index of each line before
    // reading it, a picture command at the pixels done; a command that ends puts it back at 0.
    virtual void setProgress(int /*position*/) {}
    // The line loop starts on the lines of the command's source number source (0, or 1 for the
    // drill file of a drawing made of a plot and a drill file): a front end that names files
    // says which one the warnings that follow are about.
    virtual void startSource(std::size_t /*source*/) {}
    // Lets pending window messages run; the window throttles it.
    virtual void yield() {}
    // An input box asking for kind: caption, prompt (lines separated by CR LF), pre-filled text;
    // all 8-bit program text. Returns the typed text on OK, nothing on Cancel or close.
    virtual std::optional<std::string> inputBox(PromptKind /*kind*/, std::string_view /*caption*/,
                                                std::string_view /*prompt*/, std::string_view /*initial*/) {
        return std::nullopt;
    }
    // Something in the source that the program skipped or had to guess (an entity it does not
    // mill, a unit it does not read): the program is still made, and the front end tells the
    // user once the command has ended. A command reports each kind of thing once, with a count,
    // never once per line. The text is 8-bit program text without the source file's name.
    virtual void warn(std::string_view /*message*/) {}
    // How the command reads its source where the source leaves a choice (the format of a drill
    // file): told once, before any prompt, and shown at once (the status bar, standard error).
    // Also what a choice of the user made of the program, told when the command ends (the rapid
    // travel the short hole order saved): no warning, since nothing was skipped or guessed.
    // The text is 8-bit program text and starts with the source file's name where the command
    // knows it.
    virtual void inform(std::string_view /*message*/) {}
};

}  // namespace tornel::core
