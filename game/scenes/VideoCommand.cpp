/*
 * Registers a script command that parses its code once and returns a step to run later.
 */
#include "scenes/VideoCommand.h"

#include "engine/ui/InputScript.h"
#include "foundation/MediumManager.h"

void RegisterVideoCommand() {
    engine::InputScript::RegisterCommand(
        "video", [](const engine::InputScript::Line& line, std::string& error) -> engine::InputScript::Step {
            int64_t code = 0;
            // Exactly one word that ParseCount accepts is required; otherwise the usage text and
            // an empty step go back.
            if (line.words.size() != 1 || !engine::InputScript::ParseCount(line.words[0], code)) {
                error = "video CODE";
                return {};
            }
            return [code](engine::InputScript::StepContext&) {
                MediumManager* medium = MediumManager::Instance();
                // Set before ShowVideo, so the code is already pending when the request is made.
                medium->WhitchAds = static_cast<int>(code);
                medium->ShowVideo();
                return engine::InputScript::Status::Next;
            };
        });
}
